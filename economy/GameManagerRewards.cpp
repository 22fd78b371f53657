// The level reward.
#include <cmath>

#include "core/Constants.h"
#include "core/GameManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Host.h"

namespace wr {

// ConstantFactor * L + L^ProgressionFactor in single precision, rounded half to even (the default
// rounding mode of nearbyint): level 1 gives 31, level 10 gives 306.
void GameManager::SetLevelReward() {
    const float level = static_cast<float>(world().prefs().getInt(Constants::LevelNumberToShowKey, 1));
    const float reward = Constants::ConstantFactor * level + std::pow(level, Constants::ProgressionFactor);
    Constants::RewardCoinsOnLevelComplete = static_cast<int>(std::nearbyint(reward));
}

// The coin payout comes with the coin animation.
void GameManager::AnimateCoins() {}

// The double reward comes with the ad manager's rewarded videos.
void GameManager::Btn2xReward() {}

} // namespace wr
