// The level loader: which template comes into the scene, and what happens when it cannot.
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/GameplayFixture.h"

namespace wr::test {
namespace {

using LevelManagerTest = GameplayTest;

// With nothing saved, both the template number and the shown number default to 1.
TEST_F(LevelManagerTest, FreshInstallLoadsLevelOne) {
    load();
    EXPECT_EQ(levels().LevelNumber, 1);
    EXPECT_EQ(levels().level()->name, "Level1");
    EXPECT_EQ(text("Header"), "Level : 1");
    EXPECT_EQ(text("Instructions"), "Spell word 1");
}

struct BadTemplate {
    // Only labels the row for the reader; the test uses content alone.
    const char* what;
    const char* content;  // nullptr: the file is missing
};

class LevelFallbackTest : public GameplayTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(LevelFallbackTest, ATemplateThatCannotLoadIsReplacedByLevelOne) {
    // For the null row nothing is written, so Level9.json does not exist when the loader looks for
    // it.
    if (GetParam().content) tw.writeAsset("Resources/Levels/Level9.json", GetParam().content);
    tw.prefs->setInt(Constants::LevelNumberKey, 9);
    tw.prefs->setInt(Constants::LevelNumberToShowKey, 14);
    load();

    EXPECT_TRUE(logged("Level template \"Levels/Level9\" could not be loaded; \"Levels/Level1\" is loaded instead"));
    ASSERT_NE(levels().level(), nullptr);
    EXPECT_EQ(levels().level()->name, "Level1");
    // The loader's own number follows the level really loaded, while the header keeps the saved
    // 14.
    EXPECT_EQ(levels().LevelNumber, 1);
    EXPECT_EQ(text("Header"), "Level : 14");
    EXPECT_EQ(prefInt(Constants::LevelNumberKey, 1), 9) << "the loader does not rewrite the saved number";

    gm().StartGame();
    EXPECT_TRUE(levels().level()->activeSelf());
    // Counts on from the loaded level, 1 to 2, and not from the saved 9. This also replaces the
    // unusable number in the preferences.
    gm().NextLevel();
    EXPECT_EQ(prefInt(Constants::LevelNumberKey, 1), 2) << "play goes on from the level that was loaded";
}

// Three different ways to fail: no file, JSON that breaks off in the middle, and valid JSON with a
// string where a number belongs.
INSTANTIATE_TEST_SUITE_P(Templates, LevelFallbackTest,
                         ::testing::Values(BadTemplate{"missing", nullptr},
                                           BadTemplate{"broken", R"({"format": 1, "objects": [)"},
                                           BadTemplate{"bad field", R"({"format": 1, "objects": [{"id": "r",
                                               "components": [{"type": "TimeManager", "TotalSeconds": "long"}]}]})"}));

TEST_F(LevelManagerTest, WithoutAnyLoadableTemplateTheSceneStillRuns) {
    // Removes Level1 too, so that both the saved level 2 and its fallback fail to load.
    for (int n = 1; n <= Constants::TotalLevels; ++n)
        std::filesystem::remove(tw.assetsDir() / ("Resources/Levels/Level" + std::to_string(n) + ".json"));
    tw.prefs->setInt(Constants::LevelNumberKey, 2);
    load();

    EXPECT_TRUE(logged("Level template \"Levels/Level1\" could not be loaded: no level to play"));
    EXPECT_EQ(levels().level(), nullptr);
    EXPECT_EQ(text("Header"), "Level : 1");
    // level() is null from here on, so starting, pausing and resuming must all work without a
    // level or its timer.
    gm().StartGame();
    gm().btnPause();
    gm().btnResume();
    tw.frames(5);
    EXPECT_FALSE(Constants::StopRunning);
}

TEST_F(LevelManagerTest, ALevelRootWithoutItsComponentsIsReported) {
    // The file is valid, so there is no fallback to level 1; the root merely lacks the two
    // components that the manager looks for.
    tw.writeAsset("Resources/Levels/Level2.json", R"({"format": 1, "objects": [{"id": "r", "name": "Bare"}]})");
    tw.prefs->setInt(Constants::LevelNumberKey, 2);
    load();

    EXPECT_TRUE(logged("Level template \"Levels/Level2\" has no LevelInstructions on its root"));
    EXPECT_TRUE(logged("Level template \"Levels/Level2\" has no TimeManager on its root"));
    // The name comes from the object inside the template, not from the file name.
    EXPECT_EQ(levels().level()->name, "Bare");
    EXPECT_EQ(text("Instructions"), "");
    gm().StartGame();
    gm().btnPause();  // no timer to stop: nothing happens
    EXPECT_TRUE(active("PausePanel"));
}

} // namespace
} // namespace wr::test
