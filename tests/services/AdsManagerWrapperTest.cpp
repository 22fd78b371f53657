// The ad manager on the local ad network: nothing before the service has started, the
// interstitial pause counted from the close of the last one, rewards run once on the frame loop,
// the no-ads panel, the banner, the foreground check and the three revenue reports.
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "platform/app/Application.h"
#include "services/AdPacing.h"
#include "services/AdsManagerWrapper.h"
#include "services/MetrixAnalytics.h"
#include "tests/services/StartupScenes.h"
#include "tests/support/ServicesFixture.h"

namespace wr::test {
namespace {

// Runs the ad manager in a simulated world and checks what it shows, reports and logs. SetUp loads
// the ad scene, which gives AdsManagerWrapper::Instance its object, and starts analytics; most
// tests then call started() so that the first ads are loaded before they ask for one. From there a
// test sends requests or notifications, moves the clock with frames, seconds or until, and reads
// the network's counters and the recorded reports. Derived fixtures pass other network or
// analytics settings through the constructor. Static state is reset on both sides of a test
// because it outlives the fixture.
class AdsManagerTest : public ::testing::Test {
protected:
    // The settings have to arrive here because sw is built from them before SetUp runs. Both are
    // taken by value and moved on.
    explicit AdsManagerTest(AdNetworkSettings ads = quickAds(), AnalyticsSettings analytics = quickAnalytics())
        : sw(std::move(ads), std::move(analytics)) {}

    // The order matters: the reset comes before anything new is created, and the scene file must
    // exist before it is loaded. The closing frame lets the loaded objects take a step before a
    // test uses them. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        resetSharedState();
        sw.tw.writeAsset("Scenes/Ads.json", kAdsScene);
        ASSERT_TRUE(sw.tw.world->loadSceneNow("Ads"));
        sw.services->analytics().initialize();  // as the start-up does after consent
        sw.frames(1);
    }
    // Runs while sw is still alive, since members are destroyed only after TearDown. A pause of 45
    // s set by one test would otherwise reach the next one.
    void TearDown() override { resetSharedState(); }

    // Dereferences the static handle without a check, so it is valid only after SetUp has loaded
    // the scene.
    AdsManagerWrapper& ads() { return *AdsManagerWrapper::Instance; }
    // Starts the ad service and waits until its first ads are loaded.
    void started() {
        // The call only asks for the start. The answer takes 0.5 s and a load about 1 s more, so 2
        // s cover both.
        ads().initialize(false);
        sw.until(sw.now() + 2);
        // This ASSERT leaves only started(); the calling test goes on after a failure.
        ASSERT_TRUE(ads().InitSucceded);
    }
    // Shows an interstitial and closes it as soon as it can be closed; returns when it closed.
    double showAndCloseInterstitial() {
        // The checks here are EXPECT because gtest's ASSERT macros need a function that returns
        // void. The returned time is the moment from which the pause is counted.
        ads().ShowInterstitial();
        EXPECT_TRUE(sw.adOnScreen());
        sw.closeAd();
        return sw.now();
    }
    // Works on a copy of the counters. A format that has not been shown has no entry, and at()
    // would throw for it, so the count is asked first and 0 returned.
    int shown(const std::string& format) {
        const auto s = sw.network().stats().shown;
        return s.count(format) ? s.at(format) : 0;
    }
    // Compares whole report lines, not parts of them. The list is kept in a local so that both
    // iterators belong to the same container.
    int count(const std::string& report) {
        const auto all = sw.reports();
        return static_cast<int>(std::count(all.begin(), all.end(), report));
    }
    bool noAdsPanel() { return ads().NoAdsAvailablePanel->activeSelf(); }

    ServicesWorld sw;
};

// Five frames do not reach the 0.5 s answer, so all four requests come too early. They are
// dropped, not queued: ten seconds later the service is up, yet no ad, banner, reward or report
// has followed.
TEST_F(AdsManagerTest, BeforeTheServiceHasStartedEveryRequestIsIgnored) {
    ads().initialize(false);
    sw.frames(5);  // the service answers after 0.5 s
    int rewards = 0;
    ads().ShowInterstitial();
    ads().ShowRewardedVideo([&] { ++rewards; });
    ads().ShowBanner(BannerPosition::BottomCenter);
    ads().ShowAppOpen();
    // A rewarded request this early does not even open the panel, unlike one made after the start
    // with no ad loaded.
    EXPECT_FALSE(noAdsPanel());
    EXPECT_FALSE(ads().BannerBar->activeSelf());
    sw.seconds(10);
    EXPECT_TRUE(ads().InitSucceded);
    EXPECT_FALSE(sw.adOnScreen());
    EXPECT_FALSE(sw.network().bannerShown());
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(sw.reports().empty());
    EXPECT_EQ(sw.tw.logCount("InitSuccess"), 1);
}

// With the default pause of 20 s, requests at 5 s and 19.9 s are refused and the one at 20.5 s
// passes. The refused request at 19.9 s also shows that a refusal does not restart the pause, or
// 20.5 s would be far too soon.
TEST_F(AdsManagerTest, InterstitialsAreMoreThanInterDelaySecondsApartCountedFromTheClose) {
    started();
    const double closed = showAndCloseInterstitial();
    for (double after : {5.0, 19.9}) {
        sw.until(closed + after);
        ads().ShowInterstitial();
        EXPECT_FALSE(sw.adOnScreen()) << after << " s after the close";
    }
    sw.until(closed + 20.5);
    ads().ShowInterstitial();
    ASSERT_TRUE(sw.adOnScreen());
    EXPECT_EQ(sw.adOnScreen()->format, "INTER");
    EXPECT_EQ(count("Analytics custom InterAd"), 2) << "no report for a request held back by the pause";
}

// The 30 s request tells the two settings apart: it would pass the default 20 s but is refused
// under 45 s. At 45.5 s the pause is over.
TEST_F(AdsManagerTest, AnInterDelayFromTheRemoteConfigurationPacesTheNextDecision) {
    sw.writeRemoteConfig(R"({"InterDelay": "45"})");
    // The callback runs later, while started() moves the clock, so the new value is checked only
    // after that. Remote values are text and are converted here; "20" is used if the key is
    // missing.
    sw.services->analytics().requestRemoteValues([this] {
        Constants::InterDelay = std::stoi(sw.services->analytics().readRemoteValue("InterDelay", "20"));
    });
    started();
    ASSERT_EQ(Constants::InterDelay, 45);
    const double closed = showAndCloseInterstitial();
    sw.until(closed + 30);
    ads().ShowInterstitial();
    EXPECT_FALSE(sw.adOnScreen());
    sw.until(closed + 45.5);
    ads().ShowInterstitial();
    EXPECT_TRUE(sw.adOnScreen());
}

// The three loads made at the start use up the failures, so the first load a test causes
// afterwards is filled. Right after started() the service is running but has no ad ready.
class NoFirstLoadsTest : public AdsManagerTest {
protected:
    // Static because it is called to build the argument of the base constructor, before the base
    // object exists.
    static AdNetworkSettings firstThreeFail() {
        AdNetworkSettings s = quickAds();
        s.failedLoads = 3;  // the interstitial, rewarded and app-open loads of the start
        return s;
    }
    NoFirstLoadsTest() : AdsManagerTest(firstThreeFail()) {}
};

// No interstitial has been closed yet, so the pause lets the first request through, but nothing is
// loaded and the request turns into a load. That takes about 1 s, so the second request 1.1 s
// later finds an ad. Had the first one started the 20 s pause, the second would be refused.
TEST_F(NoFirstLoadsTest, AnInterstitialThatPassesThePauseButIsNotReadyOnlyAsksForALoad) {
    started();
    ads().ShowInterstitial();
    EXPECT_FALSE(sw.adOnScreen());
    sw.until(sw.now() + 1.1);
    ads().ShowInterstitial();
    EXPECT_TRUE(sw.adOnScreen()) << "the pause did not start without a shown ad";
}

// The reward belongs to the refused request and is not kept for the ad that loads afterwards. That
// ad becomes available within 1.1 s but does not open by itself, and ten more seconds bring
// neither a reward nor a report. The panel stays open until its button handler is called.
TEST_F(NoFirstLoadsTest, ARewardedRequestWithoutAnAdShowsTheNoAdsPanelAndItsRewardNeverRuns) {
    started();
    int rewards = 0;
    ads().ShowRewardedVideo([&] { ++rewards; });
    EXPECT_TRUE(noAdsPanel());
    EXPECT_FALSE(sw.adOnScreen());
    sw.until(sw.now() + 1.1);
    EXPECT_TRUE(ads().IsRewardedVideoAvailable()) << "the panel asked for a load";
    sw.seconds(10);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(count("Analytics custom RewardedAd"), 0);
    ads().BtnDisbaleNoAdsPanel();
    EXPECT_FALSE(noAdsPanel());
}

// The network reports the reward 5 s into the ad. The report raises a flag and the manager's next
// frame step runs the callback, so the reward does not wait for the ad to close.
TEST_F(AdsManagerTest, AnEarnedRewardRunsOnceOnTheFirstFrameAfterTheReportWhileTheAdIsStillUp) {
    started();
    int rewards = 0;
    ads().ShowRewardedVideo([&] { ++rewards; });
    ASSERT_TRUE(sw.adOnScreen());
    EXPECT_EQ(count("Analytics custom RewardedAd"), 1);
    const double shownAt = sw.now();
    while (!sw.adOnScreen()->rewardEarned) sw.frames(1);
    EXPECT_NEAR(sw.now() - shownAt, 5.0, 0.05);
    // Within one frame the report can come before or after the manager's own step. Either the flag
    // is still up or the callback has already run, and one more frame settles both cases at a
    // single reward.
    EXPECT_TRUE(ads().isRewarded || rewards == 1);
    sw.frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(sw.adOnScreen()) << "the ad is still up";
    // A second report before a frame runs it still only once; the handle is used up.
    ads().OnRewardedAdReceivedRewardEvent("rewarded", {}, {});
    ads().OnRewardedAdReceivedRewardEvent("rewarded", {}, {});
    sw.frames(3);
    EXPECT_EQ(rewards, 1);
    // The manager's own counter agrees with the callback's: the two late reports found no callback
    // left to run and were not counted.
    EXPECT_EQ(ads().RewardsDelivered, 1);
}

// Calls the handler directly, without waiting for the network. Two reports before a frame raise
// the same flag, so they merge into one reward, which runs in the frame that follows.
TEST_F(AdsManagerTest, AReportOnlyRaisesTheFlagAndTheFrameStepRunsTheReward) {
    started();
    int rewards = 0;
    ads().ShowRewardedVideo([&] { ++rewards; });
    ads().OnRewardedAdReceivedRewardEvent("rewarded", {}, {});
    ads().OnRewardedAdReceivedRewardEvent("rewarded", {}, {});
    EXPECT_EQ(rewards, 0) << "never inside the notification";
    sw.frames(1);
    EXPECT_EQ(rewards, 1);
    // Closes at once instead of through closeAd, which waits until the ad can be closed. The 8 s
    // after it pass the 5 s mark at which the network would have reported its own reward.
    sw.network().closeFullScreenAd();  // closed early: the network's own reward never comes
    sw.seconds(8);
    EXPECT_EQ(rewards, 1);
}

// Each false and true pair is one trip to the background and back. The return 10 s after the close
// is refused. The one 25 s later is at least 35 s past the first offer and passes, which also
// shows that a refused return does not restart the 30 s.
TEST_F(AdsManagerTest, ReturningToTheForegroundTwiceWithin30SecondsOffersOneAppOpenAd) {
    started();
    Application& app = sw.tw.world->app();
    app.notifyFocus(false);
    app.notifyFocus(true);  // the first return after launch passes
    EXPECT_EQ(shown("APPOPEN"), 1);
    sw.closeAd();
    sw.until(sw.now() + 10);
    app.notifyFocus(false);
    app.notifyFocus(true);
    EXPECT_EQ(shown("APPOPEN"), 1);
    sw.until(sw.now() + 25);
    app.notifyFocus(false);
    app.notifyFocus(true);
    EXPECT_EQ(shown("APPOPEN"), 2);
}

// The first return after launch would normally show an app-open ad, so a count of 0 means the flag
// held it back. The flag is used up by that one return.
TEST_F(AdsManagerTest, WithAdShownSetTheNextReturnOnlyClearsIt) {
    started();
    ads().AdShown = true;
    sw.tw.world->app().notifyFocus(false);
    sw.tw.world->app().notifyFocus(true);
    EXPECT_FALSE(ads().AdShown);
    EXPECT_EQ(shown("APPOPEN"), 0);
}

TEST_F(AdsManagerTest, TheBannerShowsOnceUntilHiddenAndThenAgain) {
    started();
    ads().ShowBanner(BannerPosition::BottomCenter);
    // Asks for another position so that an ignored call can be told from a repeated one: the
    // banner stays at the bottom and the count stays 1. HideBanner has to come before a new show
    // takes effect.
    ads().ShowBanner(BannerPosition::TopCenter);
    EXPECT_EQ(shown("BANNER"), 1);
    EXPECT_EQ(sw.network().bannerPosition(), BannerPosition::BottomCenter);
    EXPECT_EQ(sw.network().bannerParameters().at("adaptive_banner"), "true");
    EXPECT_TRUE(ads().BannerBar->activeSelf());
    ads().HideBanner();
    EXPECT_FALSE(sw.network().bannerShown());
    EXPECT_FALSE(ads().BannerBar->activeSelf());
    ads().ShowBanner(BannerPosition::BottomCenter);
    EXPECT_TRUE(sw.network().bannerShown());
    EXPECT_EQ(shown("BANNER"), 2);
}

// For a pause of 20 s, exactly 20 s is not yet over and 20.5 s is.
TEST(AdPacingTest, APauseIsOverOnlyStrictlyAfterItsSecondsAndTheEarliestDateTimeMeansNever) {
    using namespace std::chrono;
    const AdPacing::Utc closed = system_clock::now();
    EXPECT_FALSE(AdPacing::over(closed, closed + seconds(5), 20));
    EXPECT_FALSE(AdPacing::over(closed, closed + seconds(20), 20));
    EXPECT_TRUE(AdPacing::over(closed, closed + milliseconds(20500), 20));
    // Subtracting the earliest time from a present one would not fit the clock's integer ticks, so
    // this value has to be recognised before any arithmetic.
    EXPECT_TRUE(AdPacing::over(AdPacing::Utc::min(), closed, 86400)) << "no overflow from the earliest date-time";
    // No real distance between two times reaches 1e300 s, so the result can come only from
    // treating the earliest time as never.
    EXPECT_TRUE(AdPacing::over(AdPacing::Utc::min(), AdPacing::Utc::max(), 1e300));
}

// The comparison is case-sensitive: "INTER" is an interstitial while "inter" falls back to the
// banner type, as the unlisted "NATIVE" does.
TEST(AdTypeTest, FormatLabelsMapToTheirTypesAndAnythingElseToBanner) {
    const std::pair<const char*, AdType> cases[] = {
        {"BANNER", AdType::Banner},    {"INTER", AdType::Interstitial}, {"MREC", AdType::Mrec},
        {"APPOPEN", AdType::AppOpen}, {"REWARDED", AdType::Reward},    {"NATIVE", AdType::Banner},
        {"inter", AdType::Banner},    {"", AdType::Banner}};
    for (const auto& [label, type] : cases) EXPECT_EQ(AdsManagerWrapper::GetAdType(label), type) << label;
}

TEST_F(AdsManagerTest, EveryPaidAdGivesTheImpressionTheAttributionAndTheAdEventInOrder) {
    // Without this wait the event row would be missing, because events are dropped until the
    // dependency check has succeeded.
    sw.frames(20);  // the bridge's dependency check has answered
    ASSERT_TRUE(MetrixAnalytics::metrixInitialized);
    started();
    ads().ShowInterstitial();
    sw.frames(1);
    const auto rows = sw.rows();
    // The whole list is asserted first, so the indexes 1 to 3 below are read only when the order
    // is known.
    ASSERT_EQ(sw.reports(), (std::vector<std::string>{"Analytics custom InterAd", "EventAnalytics event ad_impression",
                                                      "Attribution adRevenue LocalAdNetwork",
                                                      "Analytics ad Interstitial"}));
    // The parameters are compared as exact text, so key order and number format count too. The
    // same revenue of 0.008 must appear in all three reports.
    EXPECT_EQ(rows[1].parameters,
              R"({"ad_platform":"LocalAdNetwork","ad_source":"LocalAds","ad_unit_name":"inter","ad_format":"INTER",)"
              R"("value":0.008,"currency":"USD"})");
    EXPECT_EQ(rows[2].parameters,
              R"({"mediationNetwork":"LocalAdNetwork","revenue":0.008,"currency":"USD","parameters":{"country":"US",)"
              R"("ad_unit":"inter","ad_type":"INTER","placement":"place","ecpm_payload":"encrypt","custom":"foo",)"
              R"("custom_2":"bar","af_quantity":"1"}})");
    EXPECT_EQ(rows[3].parameters, R"({"provider":"LocalAdNetwork","adUnitName":"inter","revenue":0.008})");
}

// The dependency check ends with a missing dependency, so metrixInitialized stays false while the
// other services work as usual.
class FailedDependenciesTest : public AdsManagerTest {
protected:
    static AnalyticsSettings missing() {
        AnalyticsSettings s = quickAnalytics();
        s.dependencyStatus = DependencyStatus::UnavailableMissing;
        return s;
    }
    FailedDependenciesTest() : AdsManagerTest(quickAds(), missing()) {}
};

// The expected list is that of the successful case without its event row. A failed check must not
// hold back the two reports that do not depend on it.
TEST_F(FailedDependenciesTest, RevenueWithoutTheEventServiceGoesToAttributionAndTheAdEventOnly) {
    sw.frames(20);
    EXPECT_EQ(sw.tw.logCount("Could not resolve all Metrix dependencies: UnavailableMissing"), 1);
    EXPECT_FALSE(MetrixAnalytics::metrixInitialized);
    started();
    ads().ShowInterstitial();
    sw.frames(1);
    EXPECT_EQ(sw.reports(), (std::vector<std::string>{"Analytics custom InterAd", "Attribution adRevenue LocalAdNetwork",
                                                      "Analytics ad Interstitial"}));
}

// The first manager survives the scene change, so loading the scene again briefly gives two. The
// extra frames let the second one be removed before the roots are counted.
TEST_F(AdsManagerTest, ASecondCopyRemovesItselfAndTheFirstStaysTheInstance) {
    AdsManagerWrapper* first = &ads();
    ASSERT_TRUE(sw.tw.world->loadSceneNow("Ads"));
    sw.frames(2);
    int managers = 0;
    for (const auto& root : sw.tw.world->roots()) managers += root->getComponent<AdsManagerWrapper>() != nullptr;
    EXPECT_EQ(managers, 1);
    // Compares addresses. If the second copy had taken over the handle, callers would be left with
    // an object that is about to go.
    EXPECT_EQ(AdsManagerWrapper::Instance.get(), first);
}

} // namespace
} // namespace wr::test
