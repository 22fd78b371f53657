// The level countdown: its display and when it loses the level.
#include "tests/support/GameplayFixture.h"

namespace wr::test {
namespace {

// Runs a level countdown in fixed frames of a quarter second and checks the text it shows and the
// frame on which it loses the level. load() builds the scene from a start time and an on/off flag,
// and display() and losses() read the outcome. A loss is seen through a line in the log, so the
// scene needs a GameManager beside the timer.
class TimeManagerTest : public ::testing::Test {
protected:
    TimeManagerTest() : tw(registerGameplayComponents) {}
    void SetUp() override { resetSharedState(); }
    void TearDown() override { resetSharedState(); }

    // A game manager (to hear the loss) and one timer with its display.
    TimeManager& load(float totalSeconds, bool timerOn) {
        tw.writeAsset("Scenes/Timer.json", R"({"format": 1, "objects": [
          {"id": "gm", "name": "GameManager", "components": [{"type": "GameManager"}]},
          {"id": "level", "name": "Level", "components": [{"type": "TimeManager", "Timer": "#display",
             "TotalSeconds": )" + std::to_string(totalSeconds) + R"(, "TimerOn": )" + (timerOn ? "true" : "false") + R"(}]},
          {"id": "display", "name": "Display", "components": [{"type": "Text", "text": "--"}]}]})");
        EXPECT_TRUE(tw.world->loadSceneNow("Timer"));
        // The timer removes itself when it loses, so this reference must not be used after a loss.
        return *tw.world->find("Level")->getComponent<TimeManager>();
    }
    std::string display() { return tw.world->find("Display")->getComponent<Text>()->text; }
    int losses() { return tw.logCount("Stop RunningTrue"); }

    TestWorld tw;
};

struct DisplayCase {
    float start;  // one frame of 0.25 s is taken off before the display
    const char* shown;
};

class TimerDisplayTest : public TimeManagerTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(TimerDisplayTest, ShowsWholeMinutesAndSeconds) {
    load(GetParam().start, true);
    tw.frames(1, 0.25f);
    EXPECT_EQ(display(), GetParam().shown);
    EXPECT_EQ(losses(), 0);
}

// Seconds are cut off, not rounded: 83.65 - 0.25 = 83.4 shows 01 : 23, and 60.0 becomes 59.75 and
// shows 00 : 59. Minutes do not wrap into hours: 6000 s is 100 : 00. The start of 1.2 is above
// 0.9, so it still counts down to 0.95 without a loss.
INSTANTIATE_TEST_SUITE_P(Times, TimerDisplayTest,
                         ::testing::Values(DisplayCase{83.65f, "01 : 23"}, DisplayCase{60.25f, "01 : 00"},
                                           DisplayCase{60.0f, "00 : 59"}, DisplayCase{6000.25f, "100 : 00"},
                                           DisplayCase{6659.75f, "110 : 59"}, DisplayCase{1.2f, "00 : 00"}));

TEST_F(TimeManagerTest, LosesOnTheFirstFrameThatBeginsWithAtMostPointNineSeconds) {
    load(1.5f, true);
    tw.frames(3, 0.25f);  // 1.25, 1.0, 0.75 left
    EXPECT_EQ(display(), "00 : 00");
    EXPECT_EQ(losses(), 0);

    // The limit is tested before time is taken off. The third frame began with 1.0 and passed
    // although it ended at 0.75; the fourth begins with 0.75 and loses.
    tw.frames(1, 0.25f);  // begins with 0.75 s
    EXPECT_EQ(losses(), 1);
    EXPECT_EQ(display(), "00 : 00") << "the display is left as it was";
    EXPECT_EQ(tw.world->find("Level")->getComponent<TimeManager>(), nullptr) << "the timer removed itself";
    tw.frames(20, 0.25f);
    EXPECT_EQ(losses(), 1);
}

// The limit includes 0.9 itself. The losing frame does not write the display, so the scene's own
// text remains.
TEST_F(TimeManagerTest, ExactlyPointNineLeftLosesAtOnce) {
    load(0.9f, true);
    tw.frames(1, 0.25f);
    EXPECT_EQ(losses(), 1);
    EXPECT_EQ(display(), "--");
}

// 0.5 is already under the limit, so a running timer would lose on its first frame.
TEST_F(TimeManagerTest, ATimerThatIsOffNeverCountsNorExpires) {
    TimeManager& timer = load(0.5f, false);
    tw.frames(100, 0.25f);
    EXPECT_EQ(losses(), 0);
    EXPECT_EQ(timer.TotalSeconds, 0.5f);
    EXPECT_EQ(display(), "--");
}

} // namespace
} // namespace wr::test
