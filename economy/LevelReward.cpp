#include "economy/LevelReward.h"

#include <climits>
#include <cmath>

#include "core/Constants.h"

namespace wr {

int LevelReward::forLevel(int shownLevel) {
    if (shownLevel <= 0) return 0;  // a fractional power of a negative number is not a number
    const float level = static_cast<float>(shownLevel);
    const float reward = std::nearbyint(Constants::ConstantFactor * level + std::pow(level, Constants::ProgressionFactor));
    return reward >= 2147483648.0f ? INT_MAX : static_cast<int>(reward);  // held at the top of int
}

} // namespace wr
