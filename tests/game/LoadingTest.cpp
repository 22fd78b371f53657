// The loading screen: its bar and percentage, and the scene it switches to.
#include "game/Loading.h"
#include "tests/support/GameplayFixture.h"

namespace wr::test {
namespace {

// Checks the loading screen at two levels. Parameterized cases call the static barProgress and
// progressText directly, and a scene test runs the switch from LoadingScene to Target frame by
// frame. The scene test passes the target through the shared Constants::SceneToLoad, so it resets
// shared state before it starts and after it ends.
struct BarCase {
    float load;
    float bar;
};

class LoadingBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(LoadingBarTest, BarIsFullAtNinetyPercentOfTheLoad) {
    EXPECT_FLOAT_EQ(Loading::barProgress(GetParam().load), GetParam().bar);
}

// The load is divided by 0.9: 0.45 / 0.9 = 0.5. A load of 1.0 would give about 1.11, so the last
// case shows that the result is capped at 1.
INSTANTIATE_TEST_SUITE_P(Progress, LoadingBarTest,
                         ::testing::Values(BarCase{0.0f, 0.0f}, BarCase{0.45f, 0.5f}, BarCase{0.9f, 1.0f},
                                           BarCase{1.0f, 1.0f}));

struct TextCase {
    float progress;
    const char* text;
};

class LoadingTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LoadingTextTest, PercentRoundsHalvesToEven) {
    EXPECT_EQ(Loading::progressText(GetParam().progress), GetParam().text);
}

// 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties and go to the even 12 and
// 38. 0.994 must stay at 99.
INSTANTIATE_TEST_SUITE_P(Progress, LoadingTextTest,
                         ::testing::Values(TextCase{Loading::barProgress(0.45f), "LOADING50%"},
                                           TextCase{0.125f, "LOADING12%"}, TextCase{0.375f, "LOADING38%"},
                                           TextCase{0.994f, "LOADING99%"}, TextCase{1.0f, "LOADING100%"}));

TEST(LoadingSceneTest, ShowsTheProgressUntilTheNextSceneTakesOver) {
    resetSharedState();
    TestWorld tw(registerGameplayComponents);
    tw.writeAsset("Scenes/LoadingScene.json", kLoadingScene);
    tw.writeAsset("Scenes/Target.json", R"({"format": 1, "objects": [{"id": "t", "name": "Arrived"}]})");
    Constants::SceneToLoad = "Target";
    ASSERT_TRUE(tw.world->loadSceneNow("LoadingScene"));
    // The progress widgets are kept through the switch so that their last state can be read.
    tw.world->dontDestroyOnLoad(*tw.world->find("Bar"));
    tw.world->dontDestroyOnLoad(*tw.world->find("Text"));
    Image* bar = tw.world->find("Bar")->getComponent<Image>();
    Text* text = tw.world->find("Text")->getComponent<Text>();

    tw.frames(1);
    EXPECT_EQ(bar->fillAmount, 0.0f);
    std::vector<std::string> shown{text->text};
    std::vector<float> fills{bar->fillAmount};
    // The limit of 30 frames ends the loop if the switch never comes. A text is noted only when it
    // changes, together with the fill of the same frame.
    for (int i = 0; i < 30 && tw.world->activeSceneName() == "LoadingScene"; ++i) {
        tw.frames(1);
        if (shown.back() != text->text) {
            shown.push_back(text->text);
            fills.push_back(bar->fillAmount);
        }
    }
    EXPECT_EQ(tw.world->activeSceneName(), "Target");
    EXPECT_NE(tw.world->find("Arrived"), nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"Please wait", "LOADING0%", "LOADING100%"}));
    EXPECT_EQ(fills, (std::vector<float>{0.0f, 0.0f, 1.0f}));
    resetSharedState();
}

} // namespace
} // namespace wr::test
