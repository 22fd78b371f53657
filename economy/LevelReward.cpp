#include "economy/LevelReward.h"

#include <cmath>

#include "core/Constants.h"

namespace wr {

int LevelReward::forLevel(int shownLevel) {
    const float level = static_cast<float>(shownLevel);
    const float reward = Constants::ConstantFactor * level + std::pow(level, Constants::ProgressionFactor);
    return static_cast<int>(std::nearbyint(reward));
}

} // namespace wr
