// The game manager's level lifecycle: menu state, play, the end of a level, its end panels and
// the saved level numbers across the reload through the loading scene.
#include <climits>
#include <cmath>

#include "platform/prefs/PreferenceStore.h"
#include "tests/support/GameplayFixture.h"

namespace wr::test {
namespace {

// The test scene has neither an ads nor an analytics manager, so a request to one leaves its line
// in the log. The tests count these lines to count the requests.
const std::string kNoAds = "AdsManagerWraper Is Not Initialized";
const std::string kNoAnalytics = "MetrixAnalytics Is Not Initialized!!!!";

// Compares where the object's z axis points instead of the angles, so equal turns written
// differently, such as 180 and -180 about y, match. A roll about that axis goes unnoticed.
void expectEuler(const Object& o, Vec3 expected) {
    const Vec3 fwd = o.forward();
    const Vec3 want = quatFromEuler(expected) * Vec3(0, 0, 1);
    EXPECT_NEAR(glm::length(fwd - want), 0.0f, 1e-4f) << o.name;
}

using LifecycleTest = GameplayTest;

TEST_F(LifecycleTest, SceneOpensInMenuStateWithTheSavedLevelAndTheFirstRunGift) {
    tw.prefs->setInt(Constants::LevelNumberKey, 3);
    // The two saved numbers are independent: the first picks the template, Level3, and the second
    // is only what the header prints, 9.
    tw.prefs->setInt(Constants::LevelNumberToShowKey, 9);
    // Stands for a slowed clock from before the load; opening the scene has to put it back to 1.
    tw.world->time().timeScale = 0.5f;
    load();

    EXPECT_EQ(GameManager::Instance.get(), &gm());
    EXPECT_EQ(tw.world->time().timeScale, 1.0f);
    EXPECT_EQ(prefInt(Constants::FirstTimeCheckKey, 0), 1);
    EXPECT_EQ(prefInt("Purchased Character0", 0), 1);
    EXPECT_EQ(prefInt("Purchased Character1", 0), 1);
    // The gift covers characters 0 and 1 only; 2 has to be bought.
    EXPECT_FALSE(tw.prefs->hasKey("Purchased Character2"));

    EXPECT_EQ(levels().LevelNumber, 3);
    ASSERT_NE(levels().level(), nullptr);
    EXPECT_EQ(levels().level()->name, "Level3");
    EXPECT_EQ(levels().level()->parent(), &obj("Levels"));
    EXPECT_FALSE(levels().level()->activeSelf()) << "the level waits for play";
    EXPECT_EQ(text("Header"), "Level : 9");
    EXPECT_EQ(text("Instructions"), "Spell word 3");

    EXPECT_TRUE(active("MenuCamera"));
    EXPECT_FALSE(active("GameplayCamera"));
    EXPECT_TRUE(active("Runner0"));
    EXPECT_FALSE(active("Runner1"));
    EXPECT_FALSE(active("Runner2"));
    EXPECT_EQ(text("SelectedLabel"), "Selected");
    EXPECT_TRUE(Constants::StopRunning);
}

TEST_F(LifecycleTest, FirstRunGiftIsGivenOnlyOnce) {
    // With this key already 1 the scene takes the install for an old one and skips the gift,
    // although no character is stored as owned.
    tw.prefs->setInt(Constants::FirstTimeCheckKey, 1);
    load();
    EXPECT_FALSE(tw.prefs->hasKey("Purchased Character0"));
}

TEST_F(LifecycleTest, StartGameRunsTheSelectedCharacterOnTheLevel) {
    tw.prefs->setInt(Constants::SelectedCharacterKey, 1);
    tw.prefs->setInt(Constants::LevelNumberToShowKey, 10);
    load();
    // Turned away beforehand, so that the zero rotation checked below must come from StartGame.
    obj("Runner1").setEulerAngles({0, 90, 0});

    gm().StartGame();

    EXPECT_FALSE(Constants::StopRunning);
    // The reward follows the shown level, not the template: 30 x 10 + 10^0.8 = 306.3, rounded to
    // 306, while the template number is still 1.
    EXPECT_EQ(Constants::RewardCoinsOnLevelComplete, 306);
    EXPECT_TRUE(active("Runner1"));
    EXPECT_FALSE(active("Runner0"));
    expectEuler(obj("Runner1"), {0, 0, 0});
    EXPECT_EQ(state("Runner1"), "Run");
    EXPECT_EQ(gm().CharacterIndex, 1);
    EXPECT_TRUE(levels().level()->activeSelf());
    EXPECT_FALSE(active("MainMenuPanel"));
    EXPECT_FALSE(active("CharacterPanel"));
    EXPECT_FALSE(active("MenuCamera"));
    EXPECT_TRUE(active("GameplayCamera"));
    EXPECT_TRUE(active("GamePlay"));
    EXPECT_TRUE(logged("Start Sound Not Assigned in Gameplay Scene!!!!!"));
    EXPECT_EQ(logCount(kNoAnalytics), 1);
}

TEST_F(LifecycleTest, SavedCharacterWithoutAModelFallsBackToCharacterZero) {
    // The scene has models 0 to 2, so 7 is out of range, as a save can be when there are fewer
    // models than it expects.
    tw.prefs->setInt(Constants::SelectedCharacterKey, 7);
    load();
    gm().StartGame();

    EXPECT_TRUE(logged("Selected Character 7 has no model under 'CharacterHolder' (3 characters); character 0 is used"));
    EXPECT_TRUE(active("Runner0"));
    EXPECT_EQ(state("Runner0"), "Run");
    EXPECT_EQ(prefInt(Constants::SelectedCharacterKey, 0), 7) << "the saved choice is left as it is";
}

// The saved template and shown numbers before NextLevel, then the same pair as expected after it.
struct NumbersCase {
    int savedLevel, savedShown;
    int nextLevel, nextShown;
};

// GameplayTest has no parameter of its own, so WithParamInterface adds one. The other
// parameterized fixtures built on it do the same.
class NextLevelTest : public GameplayTest, public ::testing::WithParamInterface<NumbersCase> {};

TEST_P(NextLevelTest, AdvancesTheSavedNumbersAndReloadsThroughTheLoadingScene) {
    const NumbersCase c = GetParam();
    tw.prefs->setInt(Constants::LevelNumberKey, c.savedLevel);
    tw.prefs->setInt(Constants::LevelNumberToShowKey, c.savedShown);
    load();
    gm().StartGame();

    gm().NextLevel();
    EXPECT_TRUE(Constants::StopRunning);
    EXPECT_EQ(Constants::SceneToLoad, "Gameplay");
    EXPECT_EQ(logCount(kNoAds), 1);
    EXPECT_TRUE(logged("Button Sound Not Assigned in Gameplay Scene!!!!!"));
    // Read before the reload: the new scene takes its level from the preferences, so NextLevel has
    // to save both numbers first.
    EXPECT_EQ(prefInt(Constants::LevelNumberKey, 1), c.nextLevel);
    EXPECT_EQ(prefInt(Constants::LevelNumberToShowKey, 1), c.nextShown);

    reloadCycle();
    EXPECT_EQ(levels().LevelNumber, c.nextLevel);
    EXPECT_EQ(levels().level()->name, "Level" + std::to_string(c.nextLevel));
    EXPECT_EQ(text("Header"), "Level : " + std::to_string(c.nextShown));
    EXPECT_TRUE(active("MenuCamera")) << "the reloaded scene is back in its menu state";
}

// The template number wraps from 6 to 1 while the shown number keeps counting, so 6 and 12 become
// 1 and 13. In the last row the shown number stays at INT_MAX instead of overflowing, and the
// template still moves from 2 to 3.
INSTANTIATE_TEST_SUITE_P(Levels, NextLevelTest,
                         ::testing::Values(NumbersCase{1, 1, 2, 2}, NumbersCase{5, 5, 6, 6},
                                           NumbersCase{6, 6, 1, 7}, NumbersCase{6, 12, 1, 13},
                                           NumbersCase{2, INT_MAX, 3, INT_MAX}));

TEST_F(LifecycleTest, TestModeRepeatsTheTestLevel) {
    tw.prefs->setInt(Constants::LevelNumberKey, 2);
    tw.prefs->setInt(Constants::LevelNumberToShowKey, 9);
    // The text is spliced into the scene's JSON, hence the leading comma. Test mode overwrites
    // both saved numbers, 2 and 9, with 4 as the scene loads.
    load(R"(, "TestLevel": true, "TestLevelNumber": 4)");
    EXPECT_EQ(prefInt(Constants::LevelNumberKey, 1), 4);
    EXPECT_EQ(prefInt(Constants::LevelNumberToShowKey, 1), 4);
    EXPECT_EQ(levels().level()->name, "Level4");

    // In test mode the next level is the test level again, so neither number advances and the
    // reload brings back Level4.
    gm().NextLevel();
    EXPECT_EQ(prefInt(Constants::LevelNumberKey, 1), 4);
    EXPECT_EQ(prefInt(Constants::LevelNumberToShowKey, 1), 4);
    reloadCycle();
    EXPECT_EQ(levels().level()->name, "Level4");
    EXPECT_EQ(text("Header"), "Level : 4");
}

// The parameter is the button handler itself, so Retry and btnMainMenu go through the same checks.
class LeaveLevelTest : public GameplayTest, public ::testing::WithParamInterface<void (GameManager::*)()> {};

TEST_P(LeaveLevelTest, RetryAndBackToMenuReloadTheSameLevel) {
    tw.prefs->setInt(Constants::LevelNumberKey, 3);
    tw.prefs->setInt(Constants::LevelNumberToShowKey, 8);
    load();
    gm().StartGame();

    (gm().*GetParam())();
    EXPECT_TRUE(Constants::StopRunning);
    EXPECT_EQ(logCount(kNoAds), 1);
    EXPECT_TRUE(logged("Button Sound Not Assigned in Gameplay Scene!!!!!"));
    reloadCycle();
    // Neither button may touch the saved numbers; the reload finds the same 3 and 8 and so builds
    // the same level.
    EXPECT_EQ(prefInt(Constants::LevelNumberKey, 1), 3);
    EXPECT_EQ(prefInt(Constants::LevelNumberToShowKey, 1), 8);
    EXPECT_EQ(levels().level()->name, "Level3");
    EXPECT_TRUE(active("MenuCamera"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveLevelTest, ::testing::Values(&GameManager::Retry, &GameManager::btnMainMenu));

TEST_F(LifecycleTest, GameOverShowsTheFailPanelAfterThePanelDelay) {
    load();
    gm().StartGame();
    // Set by hand, so that the false below can only come from GameOver clearing it.
    SlideArea::Instance->Tapped = true;

    gm().GameOver();
    EXPECT_TRUE(Constants::StopRunning);
    EXPECT_FALSE(active("SlideArea"));
    EXPECT_FALSE(SlideArea::Instance->Tapped);
    EXPECT_TRUE(obj("Runner0").getComponent<PlayerHealthManager>()->CanSlide) << "game over leaves CanSlide alone";
    EXPECT_EQ(state("Runner0"), "Defeat");
    expectEuler(obj("Runner0"), {0, 180, 0});
    EXPECT_TRUE(logged("Stop RunningTrue"));
    EXPECT_TRUE(logged("Level Fail Sound Not Assigned in Gameplay Scene!!!!!"));
    EXPECT_EQ(logCount(kNoAnalytics), 2) << "started and failed";

    // The two steps, to 0.95 s and then 1.05 s, close in on the delay from both sides without
    // relying on the exact frame at which it ends.
    tw.seconds(0.95);  // PanelDelay is 1 s
    EXPECT_FALSE(active("LevelFailPanel"));
    EXPECT_TRUE(active("GamePlay"));
    tw.seconds(0.1);
    EXPECT_TRUE(active("LevelFailPanel"));
    EXPECT_FALSE(active("GamePlay"));
    EXPECT_FALSE(active("LevelCompletePanel"));
    EXPECT_EQ(logCount(kNoAds), 0);
    // Brings the total to 1.25 s, past the 1.2 s at which the ad is requested.
    tw.seconds(0.2);
    EXPECT_EQ(logCount(kNoAds), 1) << "the interstitial request 0.2 s after the panel";
}

TEST_F(LifecycleTest, CompleteColliderTurnsTheCharacterAndOpensTheCompletePanel) {
    load();
    tw.seconds(0.4);  // the particle pool gets ready
    gm().StartGame();
    obj("Runner0").setPosition({1, 0, 12});

    gm().CompleteColliderFunction();
    EXPECT_TRUE(Constants::StopRunning);
    // Asserted, not just expected, because child(0) on the next line needs a child to be there.
    ASSERT_EQ(obj("Particles").childCount(), 1u);
    const Object& confetti = *obj("Particles").child(0);
    EXPECT_TRUE(confetti.activeSelf());
    EXPECT_NEAR(glm::length(confetti.position() - Vec3(1, 1.5f, 12)), 0.0f, 1e-5f) << "1.5 above the character";
    EXPECT_EQ(state("Runner0"), "Dance");
    expectEuler(obj("Runner0"), {0, 180, 0});
    EXPECT_TRUE(logged("Level Complete Sound Not Assigned in Gameplay Scene!!!!!"));
    // A second call adds another 180 degrees, which makes a full turn back to 0. It also starts a
    // second panel routine, hence the two ad requests at the end.
    gm().CompleteColliderFunction();
    expectEuler(obj("Runner0"), {0, 0, 0});  // a relative turn, not an absolute angle

    tw.seconds(1.05);
    EXPECT_TRUE(active("LevelCompletePanel"));
    EXPECT_FALSE(active("GamePlay"));
    tw.seconds(0.2);
    EXPECT_EQ(logCount(kNoAds), 2) << "each end event runs its own panel routine";
}

TEST_F(LifecycleTest, FinishLineStopsTheRunAndOpensTheSpellingPanel) {
    load();
    gm().StartGame();
    // A static counter that the letters normally raise; a value set here can be recognised in the
    // log line written with the panel.
    LetterPick::LetterCount = 4;

    gm().FinishLineFunc();
    EXPECT_TRUE(Constants::StopRunning);
    EXPECT_FALSE(active("SlideArea"));
    // Unlike GameOver, which leaves CanSlide as it was, the finish line takes it away.
    EXPECT_FALSE(obj("Runner0").getComponent<PlayerHealthManager>()->CanSlide);
    EXPECT_EQ(state("Runner0"), "Thinking");
    expectEuler(obj("Runner0"), {0, 180, 0});
    EXPECT_TRUE(logged("Spelling Panel Sound Not Assigned in Gameplay Scene!!!!!"));

    // The checks at 1.4 s and 1.55 s bracket the moment the panel opens, which is later than the 1
    // s delay of the end panels.
    tw.seconds(1.4);
    EXPECT_FALSE(active("SpellingPanel"));
    tw.seconds(0.15);
    EXPECT_TRUE(active("SpellingPanel"));
    EXPECT_TRUE(logged("Letter Count : 4"));
}

TEST_F(LifecycleTest, PodiumPlacesTheCharacterAndStopsTheCamera) {
    // The second argument adds objects to the scene; the stand is the place to which the character
    // is moved.
    load("", R"(, {"id": "stand", "name": "Stand", "position": [2, 0, 40]})");
    gm().StartGame();

    gm().OnEnterPodium(obj("Stand").ref());
    EXPECT_NEAR(glm::length(obj("Runner0").position() - Vec3(2, 0, 40)), 0.0f, 1e-5f);
    EXPECT_TRUE(CameraScript::Instance->StopFollow);
    EXPECT_FALSE(active("SlideArea"));
    EXPECT_FALSE(obj("Runner0").getComponent<PlayerHealthManager>()->CanSlide);
}

TEST_F(LifecycleTest, PauseStopsTheTimerAndResumeRestartsIt) {
    load();
    gm().StartGame();
    tw.frames(2);
    auto* timer = levels().level()->getComponent<TimeManager>();
    ASSERT_NE(timer, nullptr);

    gm().btnPause();
    EXPECT_TRUE(Constants::StopRunning);
    EXPECT_TRUE(active("PausePanel"));
    EXPECT_TRUE(active("GamePlay"));
    EXPECT_EQ(state("Runner0"), "Idle");
    EXPECT_FALSE(timer->TimerOn);
    EXPECT_EQ(logCount(kNoAds), 1);
    const float left = timer->TotalSeconds;
    tw.seconds(2);
    // Compared exactly, since a paused countdown must not lose even a fraction of a second.
    EXPECT_EQ(timer->TotalSeconds, left);
    // Pausing works through StopRunning and the timer's own flag, not through the time scale, so
    // world time goes on behind the pause panel.
    EXPECT_EQ(tw.world->time().timeScale, 1.0f);

    gm().btnResume();
    EXPECT_FALSE(Constants::StopRunning);
    EXPECT_FALSE(active("PausePanel"));
    EXPECT_EQ(state("Runner0"), "Run");
    EXPECT_TRUE(timer->TimerOn);
    tw.seconds(1);
    // The tolerance allows for the countdown advancing in whole frames.
    EXPECT_NEAR(timer->TotalSeconds, left - 1.0f, 0.02f);
}

// A level whose countdown is off (level 1 has none) shows none after a pause either.
TEST_F(LifecycleTest, ResumeLeavesAStoppedCountdownStopped) {
    load();
    gm().StartGame();
    auto* timer = levels().level()->getComponent<TimeManager>();
    ASSERT_NE(timer, nullptr);
    // Switched off before the pause. Resume may turn on only a countdown that the pause itself
    // stopped, so it must not simply set the flag to true.
    timer->TimerOn = false;
    const float left = timer->TotalSeconds;
    gm().btnPause();
    gm().btnResume();
    EXPECT_FALSE(timer->TimerOn);
    tw.seconds(1);
    EXPECT_EQ(timer->TotalSeconds, left);
}

TEST_F(LifecycleTest, SkipLevelWithoutAnAdManagerChangesNothing) {
    tw.prefs->setInt(Constants::LevelNumberKey, 2);
    tw.prefs->setInt(Constants::LevelNumberToShowKey, 2);
    load();
    // The scene name alone cannot show that nothing was reloaded, because a reloaded gameplay
    // scene has the same name. The manager's address is compared as well.
    GameManager* before = &gm();

    gm().BtnSkipLevel();
    tw.frames(10);
    EXPECT_EQ(logCount(kNoAds), 1);
    EXPECT_EQ(tw.world->activeSceneName(), "Gameplay");
    EXPECT_EQ(&gm(), before);
    EXPECT_EQ(prefInt(Constants::LevelNumberKey, 1), 2);
    EXPECT_EQ(prefInt(Constants::LevelNumberToShowKey, 1), 2);
}

} // namespace
} // namespace wr::test
