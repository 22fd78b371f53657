// The game's own scenes with the local services, played as a player would through the buttons:
// a first launch from the consent panel through two levels (a right word, then a loss and a
// skip), with the ads of the start-up and of the level ends, the double reward and the skip. The event store then holds exactly the
// reports of the design, in its order, with the level numbers shown to the player.
#include <gtest/gtest.h>

#include <functional>

#include "core/Constants.h"
#include "economy/CoinPayout.h"
#include "game/GameManager.h"
#include "spelling/LetterPick.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIRect.h"
#include "services/AdOverlay.h"
#include "services/AdsManagerWrapper.h"
#include "platform/services/AdScreen.h"
#include "tests/support/ServicesFixture.h"

namespace wr::test {
namespace {

// Plays the game's scenes frame by frame in one ServicesWorld and compares the stored reports, the
// preferences and the screens with fixed expectations. The helpers build on each other: visit
// walks the active objects, press uses it to find a button by the method name in its onClick
// calls, and closeTheAd waits for the ad and then presses its close button. State shared outside
// the world is reset before and after each test of the fixture. A flow through the game loads
// Splash first and reaches the gameplay scene before it touches the game manager.
class StartupFlowTest : public ::testing::Test {
protected:
    // The ad settings are a parameter so that a derived fixture can run the same helpers with
    // other ads. The world is built here, before SetUp runs its reset.
    explicit StartupFlowTest(AdNetworkSettings ads = quickAds()) : sw(std::move(ads), quickAnalytics(), WR_ASSETS_DIR) {}
    void SetUp() override { resetSharedState(); }
    void TearDown() override { resetSharedState(); }

    // Parents come before their children, and an inactive object ends the walk for everything
    // below it.
    static void visit(Object& o, const std::function<void(Object&)>& fn) {
        if (!o.activeInHierarchy()) return;
        fn(o);
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), fn);
    }
    // Presses the active button wired to `method`, as a finger would (the press goes to whatever
    // is on top there), and runs the frame that delivers it.
    void press(const std::string& method) {
        // The walk does not stop at a match, so the null check below keeps the first button found,
        // in root order and depth first.
        Object* button = nullptr;
        for (const auto& root : sw.tw.world->roots())
            visit(*root, [&](Object& o) {
                if (auto* b = o.getComponent<Button>(); b && !button)
                    for (const auto& call : b->onClick.calls)
                        if (call.method == method) button = &o;
            });
        // A failed assertion leaves only this helper; the calling test goes on, already marked as
        // failed.
        ASSERT_NE(button, nullptr) << "no active button for " << method;
        ASSERT_TRUE(sw.tw.world->ui().click(*button));
        sw.frames(1);
    }
    void closeTheAd() {
        ASSERT_TRUE(sw.adOnScreen());
        // A rewarded ad must be both closable and earned before the press, because the callers go
        // on to check what the reward did.
        while (!sw.adOnScreen()->closable || (sw.adOnScreen()->format == "REWARDED" && !sw.adOnScreen()->rewardEarned))
            sw.frames(1);
        press("BtnCloseAd");
        // press has already run one frame, so what the close sets off gets two frames before the
        // caller looks.
        sw.frames(1);
    }
    void waitForScene(const std::string& name) {
        // The limit of 600 frames makes a scene that never comes fail the assertion below instead
        // of hanging the run. If the named scene is already active, the loop runs no frame and
        // only the two at the end pass.
        for (int i = 0; i < 600 && sw.tw.world->activeSceneName() != name; ++i) sw.frames(1);
        ASSERT_EQ(sw.tw.world->activeSceneName(), name);
        sw.frames(2);
    }
    // Instance is read on each call, so a scene change cannot leave the tests with an old manager.
    // It must be set, which is why the tests wait for the gameplay scene first.
    GameManager& gm() { return *GameManager::Instance; }
    // A key that was never saved reads as 1, the first level.
    int prefInt(const std::string& key) { return sw.tw.prefs->getInt(key, 1); }

    ServicesWorld sw;
};

TEST_F(StartupFlowTest, AFirstLaunchThroughTwoLevelsReportsExactlyWhatTheDesignLists) {
    ASSERT_TRUE(sw.tw.world->loadSceneNow("Splash"));
    sw.seconds(3);
    EXPECT_TRUE(sw.reports().empty()) << "nothing before consent";
    EXPECT_FALSE(sw.network().initialized());
    press("btnAcceptConsent");

    waitForScene(Constants::GameScene);  // the app-open ad came up over the start-up, and the banner
    ASSERT_TRUE(sw.adOnScreen());
    EXPECT_EQ(sw.adOnScreen()->format, "APPOPEN");
    EXPECT_TRUE(sw.network().bannerShown());
    closeTheAd();

    press("StartGame");  // level 1
    sw.frames(2);  // the level's letters have started
    for (char c : std::string("STAR")) {
        // The slot is the count before the increment: with a count of 0 at the start, S gets 0 and
        // R gets 3.
        const int slot = LetterPick::LetterCount++;
        // The callback can run after this turn of the loop, so it copies the letter and the slot.
        gm().letterCollected(slot, c, [this, c, slot] { gm().letterPressed(c, slot); });  // as a pickup does
    }
    gm().FinishLineFunc();
    sw.seconds(1.6);  // the spelling panel opens
    ASSERT_TRUE(gm().SpellingBeeArea.SpellingPanel->activeInHierarchy());
    for (char c : std::string("STAR")) ASSERT_TRUE(gm().typeLetter(c)) << c;
    press("BtnCheckWord");  // a right word: the runner heads for its completer
    ASSERT_TRUE(gm().Get2xBtn->activeSelf());
    gm().CompleteColliderFunction();  // the completer's trigger
    // The interstitial follows the panel by 0.2 s, so 0.3 s covers both with 0.1 s to spare.
    sw.seconds(gm().PanelDelay + 0.3);
    ASSERT_TRUE(gm().LevelCompletePanel->activeSelf());
    ASSERT_TRUE(sw.adOnScreen()) << "the interstitial 0.2 s after the panel";
    closeTheAd();
    sw.seconds(3);  // the first payout's icons land
    // Read only after the first payout has landed, so that the difference below holds the second
    // payout alone.
    const int coins = sw.tw.prefs->getInt(Constants::CoinsKey, 0);
    press("Btn2xReward");
    closeTheAd();
    sw.seconds(2);  // the second payout's icons land
    EXPECT_FALSE(gm().Get2xBtn->activeSelf());
    // The label shows twice the level's reward, while the balance grows by just one more payout,
    // as the first is already in it.
    EXPECT_EQ(gm().RewardText->text, std::to_string(2 * Constants::RewardCoinsOnLevelComplete) + "+");
    EXPECT_EQ(sw.tw.prefs->getInt(Constants::CoinsKey, 0) - coins,
              CoinPayout::forReward(Constants::RewardCoinsOnLevelComplete).total());

    press("NextLevel");  // the interstitial pause is not over: no ad
    waitForScene(Constants::GameScene);
    EXPECT_FALSE(sw.adOnScreen());
    EXPECT_EQ(prefInt(Constants::LevelNumberToShowKey), 2);
    press("StartGame");  // level 2
    gm().GameOver();
    sw.seconds(22);  // on the fail panel until the interstitial pause is over
    ASSERT_TRUE(gm().LevelFailPanel->activeSelf());
    press("BtnSkipLevel");
    ASSERT_TRUE(sw.adOnScreen());
    EXPECT_EQ(sw.adOnScreen()->format, "REWARDED");
    closeTheAd();  // the reward ran NextLevel, whose interstitial comes right after the rewarded ad
    ASSERT_TRUE(sw.adOnScreen());
    EXPECT_EQ(sw.adOnScreen()->format, "INTER");
    closeTheAd();
    waitForScene(Constants::GameScene);
    EXPECT_EQ(prefInt(Constants::LevelNumberToShowKey), 3);

    // Each paid ad leaves three lines in a row; only the ad type at the end of the third differs.
    const std::vector<std::string> revenue = {"EventAnalytics event ad_impression", "Attribution adRevenue LocalAdNetwork"};
    auto paid = [&](const char* type) {
        return std::vector<std::string>{revenue[0], revenue[1], std::string("Analytics ad ") + type};
    };
    // The groups are added in the order of play and the whole list is compared, so a missing,
    // extra or swapped report fails. It comes to 30 lines, 18 of them from the six paid ads.
    std::vector<std::string> expected;
    auto add = [&](const std::vector<std::string>& more) { expected.insert(expected.end(), more.begin(), more.end()); };
    add(paid("AppOpen"));
    add(paid("Banner"));
    add({"EventAnalytics event Level_1_Started", "Analytics progression Started"});
    add({"EventAnalytics event Level_1_Completed_Right", "Analytics progression Completed"});
    add({"Analytics custom InterAd"});
    add(paid("Interstitial"));
    add({"Analytics custom RewardedAd"});
    add(paid("Reward"));
    add({"EventAnalytics event Level_2_Started", "Analytics progression Started"});
    add({"EventAnalytics event Level_2_Failed", "Analytics progression Failed"});
    // The skip's rewarded ad is reported before the interstitial, because its reward is what
    // starts NextLevel.
    add({"Analytics custom RewardedAd"});
    add(paid("Reward"));
    add({"Analytics custom InterAd"});
    add(paid("Interstitial"));
    EXPECT_EQ(sw.reports(), expected);

    // The progression lines above carry no level number, so the stored rows are checked for it
    // here.
    std::vector<std::string> stages;
    for (const StoredReport& r : sw.rows())
        if (r.kind == "progression") stages.push_back(r.name + " " + r.parameters);
    EXPECT_EQ(stages, (std::vector<std::string>{R"(Started {"environment":"Level_","stage":"1"})",
                                                R"(Completed {"environment":"Level_","stage":"1"})",
                                                R"(Started {"environment":"Level_","stage":"2"})",
                                                R"(Failed {"environment":"Level_","stage":"2"})"}));
    // One reward for the doubled coins and one for the skipped level.
    EXPECT_EQ(AdsManagerWrapper::Instance->RewardsDelivered, 2);
}

TEST_F(StartupFlowTest, TheFullScreenAdIsDrawnWithItsCountdownAndCanBeClosedWithinFiveSeconds) {
    // With the consent already stored, the start-up goes on without a press on the consent panel.
    sw.tw.prefs->setInt(Constants::UserConsentKey, 1);
    ASSERT_TRUE(sw.tw.world->loadSceneNow("Splash"));
    while (!sw.adOnScreen()) sw.frames(1);
    sw.frames(1);
    Object& screen = sw.tw.object("Ad Screen");
    EXPECT_TRUE(screen.activeInHierarchy());
    EXPECT_EQ(sw.tw.object("Countdown").getComponent<Text>()->text, "Close in 3");
    EXPECT_FALSE(sw.tw.object("Close").activeSelf());
    // The five seconds are counted from the first look at the drawn ad, not from the start of the
    // scene.
    const double shown = sw.now();
    while (!sw.tw.object("Close").activeSelf()) sw.frames(1);
    EXPECT_LE(sw.now() - shown, 5.0);
    EXPECT_EQ(sw.tw.object("Countdown").getComponent<Text>()->text, "");
    press("BtnCloseAd");
    EXPECT_FALSE(screen.activeInHierarchy());
    EXPECT_FALSE(sw.adOnScreen());
}

TEST_F(StartupFlowTest, TheGameplayButtonsStayAboveTheBannerAndThoseOfTheMenuArePressable) {
    sw.tw.prefs->setInt(Constants::UserConsentKey, 1);
    ASSERT_TRUE(sw.tw.world->loadSceneNow("Splash"));
    waitForScene(Constants::GameScene);
    closeTheAd();
    ASSERT_TRUE(sw.tw.object("Banner").activeInHierarchy());
    // Canvas y grows downwards here: a button is clear of the banner when its lower edge, y + h,
    // is not past the banner's top.
    const Rect banner = sw.tw.object("Banner Bar").getComponent<UIRect>()->canvasRect();
    // Unlike visit, this walk also enters inactive objects, so hidden panels are measured too. It
    // is a std::function because the lambda calls itself.
    std::function<void(Object&)> everyButton = [&](Object& o) {
        if (o.getComponent<Button>() && o.getComponent<UIRect>()) {
            const Rect r = o.getComponent<UIRect>()->canvasRect();
            EXPECT_LE(r.y + r.h, banner.y) << o.name << " of " << o.parent()->name << " reaches under the banner";
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) everyButton(*o.child(i));
    };
    int pressable = 0;
    for (const auto& root : sw.tw.world->roots()) {
        if (root->name == "AdsManager") continue;
        everyButton(*root);  // every panel's, shown or not
        visit(*root, [&](Object& o) {
            if (!o.getComponent<Button>()) return;
            // The topmost object at the button's centre must be the button itself, so one covered
            // by something else fails.
            EXPECT_EQ(sw.tw.world->ui().pointerTarget(o.getComponent<UIRect>()->canvasRect().center()), &o) << o.name;
            ++pressable;
        });
    }
    // Without a minimum, a walk that found no button would pass.
    EXPECT_GE(pressable, 7);
}

// The seconds left are rounded up: 4.2 reads as 5, and 0.01 still reads as 1 rather than 0.
TEST(AdOverlayTextTest, ARewardedAdCountsDownToItsRewardAndThenSaysItIsEarned) {
    ScreenAd ad{"REWARDED", "rewarded", 4.2, true, false};
    EXPECT_EQ(AdOverlay::textsFor(ad).countdown, "Reward in 5");
    ad.secondsLeft = 0.01;
    EXPECT_EQ(AdOverlay::textsFor(ad).countdown, "Reward in 1");
    ad.rewardEarned = true;
    EXPECT_EQ(AdOverlay::textsFor(ad).title, "REWARD EARNED!");
    EXPECT_EQ(AdOverlay::textsFor(ad).countdown, "");
}

class NoFillFlowTest : public StartupFlowTest {
protected:
    // Static, because it is called for the base constructor's argument, before the fixture itself
    // exists.
    static AdNetworkSettings noFill() {
        AdNetworkSettings s = quickAds();
        s.fillRate = 0;
        return s;
    }
    NoFillFlowTest() : StartupFlowTest(noFill()) {}
};

TEST_F(NoFillFlowTest, WithoutAnyAdSkipLevelShowsTheNoAdsPanelAndTheLevelStays) {
    sw.tw.prefs->setInt(Constants::UserConsentKey, 1);
    ASSERT_TRUE(sw.tw.world->loadSceneNow("Splash"));
    waitForScene(Constants::GameScene);
    EXPECT_FALSE(sw.adOnScreen());
    EXPECT_FALSE(sw.network().bannerShown()) << "no banner without fill";
    EXPECT_TRUE(AdsManagerWrapper::Instance->BannerBar->activeSelf()) << "the bar shows as the design asks";
    press("StartGame");
    gm().GameOver();
    sw.seconds(gm().PanelDelay + 0.3);
    EXPECT_FALSE(sw.adOnScreen());
    press("BtnSkipLevel");
    EXPECT_TRUE(AdsManagerWrapper::Instance->NoAdsAvailablePanel->activeSelf());
    sw.seconds(10);
    EXPECT_EQ(sw.tw.world->activeSceneName(), Constants::GameScene);
    EXPECT_EQ(prefInt(Constants::LevelNumberToShowKey), 1);
    press("BtnDisbaleNoAdsPanel");
    EXPECT_FALSE(AdsManagerWrapper::Instance->NoAdsAvailablePanel->activeSelf());
    // No word was spelled in this level, so the button is switched on by hand and its handler
    // called directly. The panel was closed just before, so seeing it again proves a second
    // refusal.
    gm().Get2xBtn->setActive(true);
    const int coins = sw.tw.prefs->getInt(Constants::CoinsKey, 0);
    gm().Btn2xReward();
    EXPECT_TRUE(AdsManagerWrapper::Instance->NoAdsAvailablePanel->activeSelf());
    sw.seconds(3);
    EXPECT_TRUE(gm().Get2xBtn->activeSelf()) << "the button stays for another try";
    EXPECT_EQ(sw.tw.prefs->getInt(Constants::CoinsKey, 0), coins);
}

} // namespace
} // namespace wr::test
