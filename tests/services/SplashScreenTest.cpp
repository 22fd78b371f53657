// The start-up scene: the consent gate, the start-up routine's waits, texts and ad chances, the
// percentage bar of the gameplay scene's load, and the remote values it asks for.
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/LoadProgress.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsManagerWrapper.h"
#include "services/SplashScreen.h"
#include "tests/services/StartupScenes.h"
#include "tests/support/ServicesFixture.h"

namespace wr::test {
namespace {

// Runs the start-up scene on a simulated clock from the consent question to the gameplay scene. A
// test first stores a consent value or remote values, then calls open(), which writes both scenes
// and loads the first, and finally moves time to the moments just before and after a step. Consent
// starts the ad service and the routine, which shows its messages, gives the app-open ad and the
// banner one chance each, and loads the game. Objects of the start-up scene can be looked up by
// name only while it is loaded.
class SplashScreenTest : public ::testing::Test {
protected:
    explicit SplashScreenTest(AdNetworkSettings ads = quickAds()) : sw(std::move(ads)) {}

    // Opens no scene, because stored consent and remote values must be in place before the
    // start-up scene reads them.
    void SetUp() override { resetSharedState(); }
    void TearDown() override { resetSharedState(); }

    // The gameplay scene is written too, since the routine loads it at its end. With no messages
    // the steps come sooner: the app-open chance at 2 s and the banner at 3 s.
    void open(const std::vector<std::string>& messages = {}) {
        sw.tw.writeAsset("Scenes/Splash.json", startupScene(messages));
        sw.tw.writeAsset("Scenes/Gameplay.json", kEmptyGameplay);
        ASSERT_TRUE(sw.tw.world->loadSceneNow("Splash"));
        sw.frames(1);
    }
    SplashScreen& splash() { return *sw.tw.object("Splash").getComponent<SplashScreen>(); }
    bool active(const std::string& name) { return sw.tw.object(name).activeSelf(); }
    std::string loadingText() { return sw.tw.object("Loading Text").getComponent<Text>()->text; }

    ServicesWorld sw;
};

// Twenty seconds would be enough for the whole start-up, so the untouched services show that the
// routine is really held by the panel.
TEST_F(SplashScreenTest, AFirstLaunchWaitsForConsentAndAsksNothingOfAnyServiceBeforeIt) {
    open();
    sw.seconds(20);
    EXPECT_TRUE(active("Consent Panel"));
    EXPECT_FALSE(active("Loading Panel"));
    EXPECT_FALSE(sw.network().consentGiven());
    EXPECT_FALSE(sw.network().initialized());
    EXPECT_EQ(sw.network().stats().loadsFilled + sw.network().stats().loadsUnfilled, 0);
    EXPECT_FALSE(sw.services->analytics().initialized());
    EXPECT_TRUE(sw.reports().empty());
    EXPECT_FALSE(sw.tw.prefs->hasKey(Constants::UserConsentKey));

    // Accepting acts within the call: panels, stored value, consent and the request to start the
    // ad service are all checked before another frame runs.
    splash().btnAcceptConsent();
    EXPECT_FALSE(active("Consent Panel"));
    EXPECT_TRUE(active("Loading Panel"));
    EXPECT_EQ(sw.tw.prefs->getInt(Constants::UserConsentKey, 0), 1);
    EXPECT_TRUE(sw.network().consentGiven());
    EXPECT_EQ(sw.network().sdkKey(), "key-1");
    EXPECT_EQ(sw.tw.logCount("InitCalled"), 1);
    sw.seconds(6);
    EXPECT_EQ(sw.tw.world->activeSceneName(), "Gameplay");
    EXPECT_TRUE(AdsManagerWrapper::Instance) << "the ad manager survives the start-up scene";
}

class StoredConsentTest : public SplashScreenTest, public ::testing::WithParamInterface<int> {};

// The stored number is compared with 0, not with 1, so 7 and -1 count as consent as well.
TEST_P(StoredConsentTest, AnyNonZeroStoredConsentSkipsThePanelAndStartsAtOnce) {
    sw.tw.prefs->setInt(Constants::UserConsentKey, GetParam());
    open();
    EXPECT_FALSE(active("Consent Panel"));
    EXPECT_TRUE(active("Loading Panel"));
    EXPECT_TRUE(sw.network().consentGiven());
    EXPECT_EQ(sw.tw.logCount("InitCalled"), 1);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredConsentTest, ::testing::Values(1, 7, -1));

// Each message holds for 3 s after a first wait of 1 s: the texts change at 1, 4 and 7 s, the ad
// chance follows at 8 s and the banner at 9 s. The checks sit closely on either side of a step.
// The test leaves the app-open ad alone, and the banner and the scene change still come.
TEST_F(SplashScreenTest, WithTwoMessagesTheAppOpenChanceComesAt8SecondsAndTheBannerAt9) {
    sw.tw.prefs->setInt(Constants::UserConsentKey, 1);
    open({"Warming up", "Spreading letters"});
    sw.until(1.1);
    EXPECT_EQ(loadingText(), "Warming up");
    EXPECT_TRUE(active("Loop Bar"));
    EXPECT_TRUE(sw.services->analytics().initialized());
    sw.until(4.1);
    EXPECT_EQ(loadingText(), "Spreading letters");
    sw.until(7.1);
    EXPECT_EQ(loadingText(), "LOADING AD");
    sw.until(7.95);
    EXPECT_FALSE(sw.adOnScreen());
    sw.until(8.05);  // 1 + 3 x 2 + 1 s from the start: the app-open ad, loaded since 1.5 s, shows
    ASSERT_TRUE(sw.adOnScreen());
    EXPECT_EQ(sw.adOnScreen()->format, "APPOPEN");
    EXPECT_EQ(loadingText(), "LOADING GAME 0%");
    EXPECT_FALSE(active("Loop Bar"));
    EXPECT_TRUE(active("Progress Bar"));
    EXPECT_EQ(sw.tw.object("Progress Bar").getComponent<Image>()->fillAmount, 0);
    sw.until(8.95);
    EXPECT_FALSE(sw.network().bannerShown());
    sw.until(9.05);
    EXPECT_TRUE(sw.network().bannerShown());
    EXPECT_TRUE(active("Banner Bar"));
    EXPECT_EQ(sw.network().bannerPosition(), BannerPosition::BottomCenter);
    sw.until(9.7);
    EXPECT_EQ(sw.tw.world->activeSceneName(), "Gameplay");
}

class LateAdServiceTest : public SplashScreenTest {
protected:
    static AdNetworkSettings slowStart() {
        AdNetworkSettings s = quickAds();
        // The answer comes long after the banner step at 3 s, so both ad chances pass while the
        // service is not ready.
        s.initializeSeconds = 20;
        return s;
    }
    LateAdServiceTest() : SplashScreenTest(slowStart()) {}
};

// A missed chance is not made up for later. The manager survives into the game and finishes its
// start there at 20 s, but the earlier requests are gone.
TEST_F(LateAdServiceTest, AnAdServiceStartedAfterTheBannerStepNeverShowsTheBanner) {
    sw.tw.prefs->setInt(Constants::UserConsentKey, 1);
    open();
    sw.seconds(60);
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    ASSERT_TRUE(ads);
    EXPECT_TRUE(ads->InitSucceded);
    EXPECT_FALSE(sw.network().bannerShown());
    EXPECT_FALSE(ads->BannerBar->activeSelf());
    EXPECT_FALSE(sw.adOnScreen()) << "nor the app-open ad asked for before it started";
    EXPECT_EQ(sw.tw.world->activeSceneName(), "Gameplay") << "the start-up does not wait for it";
}

// The second change arrives when the start-up scene is no longer active, so the callback must work
// without the object that registered it.
TEST_F(SplashScreenTest, TheRemoteValuesApplyOnceFetchedAndAgainWhenTheyChangeDuringTheGame) {
    sw.tw.prefs->setInt(Constants::UserConsentKey, 1);
    sw.writeRemoteConfig(R"({"InterDelay": "45", "MinWordLength": "4"})");
    open();
    sw.until(1.4);  // registered at 1 s (no messages), fetched half a second later
    EXPECT_EQ(Constants::InterDelay, 20);
    sw.until(1.6);
    EXPECT_EQ(Constants::InterDelay, 45);
    EXPECT_EQ(Constants::MinWordLength, 4);
    sw.seconds(5);
    ASSERT_EQ(sw.tw.world->activeSceneName(), "Gameplay");
    sw.writeRemoteConfig(R"({"InterDelay": "60"})");
    sw.seconds(1.5);
    // The new file names only InterDelay. The callback applies both settings each time, so
    // MinWordLength goes from 4 back to 3 instead of keeping its last value.
    EXPECT_EQ(Constants::InterDelay, 60);
    EXPECT_EQ(Constants::MinWordLength, 3) << "a key no longer given falls back to its default text";
}

TEST_F(SplashScreenTest, WithoutRemoteValuesTheDefaultTextsGiveTwentyAndThree) {
    sw.tw.prefs->setInt(Constants::UserConsentKey, 1);
    open();
    // Set after opening but before the fetch at 1.5 s. The later 20 and 3 therefore come from the
    // callback and are not values left from the reset.
    Constants::InterDelay = 33;
    Constants::MinWordLength = 5;
    sw.seconds(4);
    EXPECT_EQ(Constants::InterDelay, 20);
    EXPECT_EQ(Constants::MinWordLength, 3);
}

// The load's progress is divided by 0.9 and capped at 1: 0.45 gives a bar of 0.5 and the text 50%,
// while 0.9 and 1.0 both give 100%.
TEST(SplashProgressTest, TheBarIsFullAtNinetyPerCentOfTheLoadAndHalvesRoundToEven) {
    struct Case {
        float progress;
        const char* text;
        float bar;
    };
    for (const Case& c : {Case{0.0f, "LOADING GAME 0%", 0.0f}, Case{0.45f, "LOADING GAME 50%", 0.5f},
                          Case{0.9f, "LOADING GAME 100%", 1.0f}, Case{1.0f, "LOADING GAME 100%", 1.0f}}) {
        EXPECT_EQ(SplashScreen::progressText(c.progress), c.text) << c.progress;
        EXPECT_FLOAT_EQ(LoadProgress::bar(c.progress), c.bar) << c.progress;
    }
    // percent takes the bar value, not the load progress. 0.125 and 0.375 are exact in binary, so
    // they give true halves: 12.5 goes down to 12 and 37.5 up to 38.
    EXPECT_EQ(LoadProgress::percent(0.125f), 12);
    EXPECT_EQ(LoadProgress::percent(0.375f), 38);
}

} // namespace
} // namespace wr::test
