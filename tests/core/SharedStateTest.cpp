#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/LevelFlow.h"
#include "core/SharedState.h"
#include "platform/scene/Component.h"
#include "spelling/LetterPick.h"

namespace wr {
namespace {

struct Probe : Component {
    static inline InstanceRef<Probe> Instance;
};

// The names game code uses write into the one shared state, and one reset puts back every start
// value and clears every declared singleton slot, including one this test declares itself.
TEST(SharedStateTest, OneResetRestoresEveryStartValueAndClearsEverySingleton) {
    resetSharedState();
    const SharedState fresh;
    auto probe = std::make_shared<Probe>();
    Probe::Instance = Ref<Probe>(probe);
    Constants::StopRunning = false;
    Constants::IsJumping = true;
    Constants::SceneToLoad = "MainMenu";
    Constants::InterDelay = 90;
    Constants::MinWordLength = 5;
    Constants::RewardCoinsOnLevelComplete = 400;
    Constants::CurrentTrackIndex = 7;
    LetterPick::LetterCount = 4;
    EXPECT_FALSE(sharedState().StopRunning);
    EXPECT_EQ(sharedState().SceneToLoad, "MainMenu");
    EXPECT_EQ(sharedState().LetterCount, 4);

    resetSharedState();

    EXPECT_EQ(Constants::StopRunning, fresh.StopRunning);
    EXPECT_TRUE(Constants::StopRunning);
    EXPECT_FALSE(Constants::IsJumping);
    EXPECT_EQ(Constants::SceneToLoad, Constants::GameScene);
    EXPECT_EQ(Constants::InterDelay, 20);
    EXPECT_EQ(Constants::MinWordLength, 3);
    EXPECT_EQ(Constants::RewardCoinsOnLevelComplete, 0);
    EXPECT_EQ(Constants::CurrentTrackIndex, 0);
    EXPECT_EQ(LetterPick::LetterCount, 0);
    EXPECT_FALSE(Probe::Instance);
    EXPECT_TRUE(probe);  // the slot is cleared, its former target is untouched
}

} // namespace
} // namespace wr
