// The analytics bridge and the level reports: dropped silently before the dependency check has
// answered and for the rest of the run after a failed one, replaced by the error line without a
// bridge; the paired progression report goes out in every case.
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "game/GameManager.h"
#include "services/MetrixAnalytics.h"
#include "tests/services/StartupScenes.h"
#include "tests/support/GameplayFixture.h"
#include "tests/support/ServicesFixture.h"

namespace wr::test {
namespace {

// Plays the start and end of a level and compares the reports sent in each state of the event
// service: not yet answered, available, failed, or with no bridge at all. This helper fixes how
// the dependency check ends and after how many seconds, and the fixture's constructor hands that
// to the world. A test then opens the gameplay scene with or without the bridge, calls StartGame
// and GameOver on the game manager, and runs a frame before it reads the reports.
AnalyticsSettings answer(DependencyStatus status, double seconds) {
    AnalyticsSettings s = quickAnalytics();
    s.dependencyStatus = status;
    s.dependencyCheckSeconds = seconds;
    return s;
}

class LevelReportsTest : public ::testing::Test {
protected:
    // Five seconds leave room to start a level before the check has answered.
    explicit LevelReportsTest(AnalyticsSettings analytics = answer(DependencyStatus::Available, 5))
        : sw(quickAds(), std::move(analytics)) {}

    // Writes every scene and level file before any scene is opened, and starts analytics, which
    // receives the progression reports whatever the state of the bridge.
    void SetUp() override {
        resetSharedState();
        sw.tw.writeAsset("Resources/Animations/Runner.json", kRunnerAnimations);
        for (int n = 1; n <= Constants::TotalLevels; ++n)
            sw.tw.writeAsset("Resources/Levels/Level" + std::to_string(n) + ".json", levelTemplate(n));
        sw.tw.writeAsset("Scenes/Gameplay.json", gameplayScene());
        sw.tw.writeAsset("Scenes/Ads.json", kAdsScene);
        sw.services->analytics().initialize();
    }
    void TearDown() override { resetSharedState(); }

    // The surviving bridge (and ad manager) first, as the start-up scene leaves them.
    void openWithBridge() {
        // The ad scene must come first: its bridge survives the change to the gameplay scene.
        // Opening only the gameplay scene leaves the game without one.
        ASSERT_TRUE(sw.tw.world->loadSceneNow("Ads"));
        sw.frames(1);
        openGameplay();
    }
    void openGameplay() {
        ASSERT_TRUE(sw.tw.world->loadSceneNow("Gameplay"));
        sw.frames(1);
    }
    GameManager& gm() { return *GameManager::Instance; }

    ServicesWorld sw;
};

// The start falls before the 5 s answer and the end after it. The early event is lost, not queued:
// once the service is ready, no Level_1_Started turns up, only Level_1_Failed.
TEST_F(LevelReportsTest, BeforeTheCheckHasAnsweredTheEventIsDroppedSilentlyAndTheProgressionSent) {
    openWithBridge();
    gm().StartGame();
    sw.frames(1);
    EXPECT_EQ(sw.reports(), (std::vector<std::string>{"Analytics progression Started"}));
    // The error line is for a missing bridge. Here the bridge exists and is merely not ready, so
    // nothing is logged.
    EXPECT_EQ(sw.tw.logCount("MetrixAnalytics Is Not Initialized!!!!"), 0);
    sw.seconds(5);
    ASSERT_TRUE(MetrixAnalytics::metrixInitialized);
    EXPECT_TRUE(sw.services->eventAnalytics().collectionEnabled());
    gm().GameOver();
    sw.frames(1);
    EXPECT_EQ(sw.reports(), (std::vector<std::string>{"Analytics progression Started", "EventAnalytics event Level_1_Failed",
                                                      "Analytics progression Failed"}))
        << "with no shown level stored, level reports carry the number 1";
}

// The number is stored before the scene opens, and 6 s take the test past the check. The event
// joins it into one name, Level_7_Started, while the progression report keeps "Level_" and "7" as
// separate texts.
TEST_F(LevelReportsTest, TheShownLevelNumberIsReadWhenEachReportIsBuilt) {
    sw.tw.prefs->setInt(Constants::LevelNumberToShowKey, 7);
    openWithBridge();
    sw.seconds(6);
    gm().StartGame();
    sw.frames(1);
    const auto rows = sw.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Level_7_Started");
    EXPECT_EQ(rows[1].parameters, R"({"environment":"Level_","stage":"7"})");
}

// One start and one end give two error lines, one for each level report that found no bridge.
TEST_F(LevelReportsTest, WithoutABridgeEachLevelReportIsTheErrorLineAndTheProgressionStillGoes) {
    openGameplay();
    gm().StartGame();
    gm().GameOver();
    sw.frames(1);
    EXPECT_EQ(sw.tw.logCount("MetrixAnalytics Is Not Initialized!!!!"), 2);
    EXPECT_EQ(sw.reports(), (std::vector<std::string>{"Analytics progression Started", "Analytics progression Failed"}));
}

class FailedCheckTest : public LevelReportsTest {
protected:
    FailedCheckTest() : LevelReportsTest(answer(DependencyStatus::UnavailableUpdateRequired, 0.2)) {}
};

// The check fails after 0.2 s, so 1 s is enough to see the outcome. Level reports and a direct
// LogEvent call are both dropped, and only the progression report remains.
TEST_F(FailedCheckTest, AFailedCheckLeavesTheEventServiceOutForTheRunWithOneInfoLine) {
    openWithBridge();
    sw.seconds(1);
    EXPECT_EQ(sw.tw.logCount("Could not resolve all Metrix dependencies: UnavailableUpdateRequired"), 1);
    EXPECT_EQ(MetrixAnalytics::Instance->status(), DependencyStatus::UnavailableUpdateRequired);
    gm().StartGame();
    MetrixAnalytics::Instance->LogEvent("Anything");
    sw.frames(1);
    EXPECT_EQ(sw.reports(), (std::vector<std::string>{"Analytics progression Started"}));
    EXPECT_FALSE(MetrixAnalytics::metrixInitialized);
    EXPECT_FALSE(sw.services->eventAnalytics().collectionEnabled());
}

} // namespace
} // namespace wr::test
