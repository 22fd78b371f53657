// The local ad network on a stepped service clock: what it answers, when, and through which
// notifications, as the ad manager relies on it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/app/MainThreadQueue.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/ServiceScheduler.h"

namespace wr {
namespace {

AdNetworkSettings quickSettings() {
    AdNetworkSettings s;
    s.initializeSeconds = 0.5;
    s.loadSeconds = 1.0;
    s.closeAfterSeconds = 3.0;
    s.rewardedSeconds = 5.0;
    s.bannerRefreshSeconds = 30.0;
    return s;
}

// The network with its clock, thread and main-thread queue; at(t) moves the clock to t seconds
// and then runs what reached the main thread, as a frame does.
class NetworkTest : public ::testing::Test {
protected:
    // The network gets the queue as a function to post to, so a test can stop between the moment a
    // notification is sent and the moment it is heard.
    explicit NetworkTest(AdNetworkSettings settings = quickSettings())
        : net(settings, scheduler, [this](std::function<void()> task) { queue.post(std::move(task)); }) {}
    // The service thread ends before the network it runs tasks of goes.
    ~NetworkTest() override { scheduler.stop(); }

    // advanceTo() comes back once the due tasks have run, so what they posted is already in the
    // queue when it is drained. The other way round, it would wait for the next call.
    void at(double seconds) {
        scheduler.advanceTo(seconds);
        queue.drain();
    }
    // Leaves the clock at 0.5 s with the network ready, which is the starting point for the times
    // in the tests that call it.
    void started() {
        net.subscribeInitialized([this](const AdSdkConfiguration&) { ++initialized; });
        net.initialize();
        at(0.5);
    }

    // The order of these members matters: each is built from the ones above it, and they are
    // destroyed in reverse, so the network goes before the queue and scheduler it uses.
    ServiceClock clock{ServiceClock::Mode::Stepped};
    ServiceScheduler scheduler{clock};
    MainThreadQueue queue;
    LocalAdNetwork net;
    int initialized = 0;
};

TEST_F(NetworkTest, InitialisesAfterItsDelayOnTheMainThreadAndLoadsNothingBefore) {
    net.loadInterstitial("inter");
    net.subscribeInitialized([this](const AdSdkConfiguration&) { ++initialized; });
    net.initialize();
    at(0.49);
    EXPECT_EQ(initialized, 0);
    // Moves the clock without draining, to show that the delay being over is not enough for the
    // handler to be called.
    scheduler.advanceTo(0.5);
    EXPECT_EQ(initialized, 0) << "called before the main thread ran its queue";
    queue.drain();
    EXPECT_EQ(initialized, 1);
    at(5);
    EXPECT_FALSE(net.isInterstitialReady("inter")) << "a load asked for before the start is not remembered";
    net.loadInterstitial("inter");
    // The load was asked for at 5 s and takes 1 s, so it is still out at 5.99 and there at 6.
    at(5.99);
    EXPECT_FALSE(net.isInterstitialReady("inter"));
    at(6);
    EXPECT_TRUE(net.isInterstitialReady("inter"));
    EXPECT_FALSE(net.isRewardedReady("inter")) << "an ad is ready only for its own format";
}

// One row of the table: the two settings that decide whether a load succeeds, and for each load in
// turn whether an ad should be ready after it. The length of the list sets the number of loads.
struct FillCase {
    const char* name;
    double fillRate;
    int failedLoads;
    std::vector<bool> readyAfterEachLoad;
};

class FillTest : public NetworkTest, public ::testing::WithParamInterface<FillCase> {
protected:
    // Static because it runs while the base class is still being constructed, before this object
    // can be used; GetParam() is static as well.
    static AdNetworkSettings settings() {
        AdNetworkSettings s = quickSettings();
        s.fillRate = GetParam().fillRate;
        s.failedLoads = GetParam().failedLoads;
        return s;
    }
    FillTest() : NetworkTest(settings()) {}
};

TEST_P(FillTest, EachLoadBringsAnAdOrNone) {
    started();
    std::vector<bool> ready;
    double t = 1;
    for (std::size_t i = 0; i < GetParam().readyAfterEachLoad.size(); ++i) {
        net.loadRewarded("rewarded");
        // The first load is asked for at 0.5 s and looked at at 2 s. Each later one is asked for
        // at t and looked at at t + 1, exactly when its load time ends.
        at(t += 1.0);
        ready.push_back(net.isRewardedReady("rewarded"));
        if (ready.back()) {
            net.showRewarded("rewarded");  // uses it up, so the next load loads again
            net.closeFullScreenAd();
        }
    }
    EXPECT_EQ(ready, GetParam().readyAfterEachLoad);
}

// failedLoads makes that many loads fail first, even at a fill rate of 1: with 1 the results are
// false, true, true, and with 2 they are false, false, true.
INSTANTIATE_TEST_SUITE_P(Settings, FillTest,
                         ::testing::Values(FillCase{"AlwaysFilled", 1.0, 0, {true, true, true}},
                                           FillCase{"NoFill", 0.0, 0, {false, false, false}},
                                           FillCase{"FailedLoadThenRetry", 1.0, 1, {false, true, true}},
                                           FillCase{"TwoFailedLoads", 1.0, 2, {false, false, true}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(NetworkTest, InterstitialShowsItsCloseButtonAfterItsDelayAndTellsOfItsRevenueAndItsClose) {
    started();
    std::vector<AdInfo> paid;
    int hidden = 0;
    // Both formats feed the same list, so its size of 1 further down also proves that the
    // interstitial was not paid as a rewarded ad.
    net.subscribeRevenuePaid(AdRevenueFormat::Interstitial, [&](const std::string&, const AdInfo& i) { paid.push_back(i); });
    net.subscribeRevenuePaid(AdRevenueFormat::Rewarded, [&](const std::string&, const AdInfo& i) { paid.push_back(i); });
    net.subscribeInterstitialHidden([&](const std::string& unit, const AdInfo&) { hidden += unit == "inter"; });
    net.loadInterstitial("inter");
    at(2);
    net.showInterstitial("inter");
    EXPECT_FALSE(net.isInterstitialReady("inter"));
    std::optional<ScreenAd> ad = net.fullScreenAd();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->format, "INTER");
    EXPECT_FALSE(ad->closable);
    EXPECT_DOUBLE_EQ(ad->secondsLeft, 3.0);
    at(2.01);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].format, "INTER");
    EXPECT_EQ(paid[0].adUnitId, "inter");
    EXPECT_EQ(paid[0].networkName, "LocalAds");
    EXPECT_DOUBLE_EQ(paid[0].revenue, 8.0 / 1000);
    net.closeFullScreenAd();
    EXPECT_TRUE(net.fullScreenAd()) << "no close before its button is there";
    at(5);
    EXPECT_TRUE(net.fullScreenAd()->closable);
    net.closeFullScreenAd();
    EXPECT_FALSE(net.fullScreenAd());
    // closeFullScreenAd() takes the ad down at once but does not call the handler itself. The
    // notice waits in the queue, so at(5) is called again without the clock moving.
    EXPECT_EQ(hidden, 0);
    at(5);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(net.stats().shown.at("INTER"), 1);
}

TEST_F(NetworkTest, RewardedEarnsItsRewardWhenItsCountdownEndsAndNothingWhenClosedEarly) {
    started();
    int rewards = 0, hidden = 0;
    net.subscribeRewardReceived([&](const std::string&, const AdReward&, const AdInfo&) { ++rewards; });
    net.subscribeRewardedHidden([&](const std::string&, const AdInfo&) { ++hidden; });
    net.loadRewarded("rewarded");
    at(2);
    net.showRewarded("rewarded");
    EXPECT_TRUE(net.fullScreenAd()->closable) << "a rewarded ad can always be closed";
    at(6.99);
    EXPECT_EQ(rewards, 0);
    // Shown at 2 s with a countdown of 5 s, so the reward is due at 7 s and not at 6.99.
    at(7);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(net.fullScreenAd()->rewardEarned) << "still on screen when the reward comes";
    net.closeFullScreenAd();
    at(7);
    EXPECT_EQ(hidden, 1);

    net.loadRewarded("rewarded");
    at(8);
    net.showRewarded("rewarded");
    at(10);
    net.closeFullScreenAd();  // 2 s into its 5 s
    // The second ad came up at 8 s and would have paid at 13 s. Going well past that shows the
    // early close really cancelled its reward.
    at(20);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(hidden, 2);
}

TEST_F(NetworkTest, AShowWhileAnotherAdIsUpComesRightAfterItCloses) {
    started();
    net.loadRewarded("rewarded");
    net.loadInterstitial("inter");
    at(2);
    net.showRewarded("rewarded");
    net.showInterstitial("inter");
    EXPECT_EQ(net.fullScreenAd()->format, "REWARDED");
    // The interstitial was asked for at 2 s but has waited until now. Had its 3 s run since then,
    // nothing would be left of them at 7 s.
    at(7);
    net.closeFullScreenAd();
    ASSERT_TRUE(net.fullScreenAd());
    EXPECT_EQ(net.fullScreenAd()->format, "INTER");
    EXPECT_DOUBLE_EQ(net.fullScreenAd()->secondsLeft, 3.0) << "its countdown starts when it comes up";
}

TEST_F(NetworkTest, ABannerPaysWhenShownAndAtEachRefreshUntilHidden) {
    started();
    int paid = 0;
    net.subscribeRevenuePaid(AdRevenueFormat::Banner, [&](const std::string&, const AdInfo&) { ++paid; });
    net.createBanner("banner", BannerPosition::BottomCenter);
    net.setBannerExtraParameter("banner", "adaptive_banner", "true");
    net.showBanner("banner");
    // Showing a banner that is already up must not pay a second time, which is why paid is 1
    // below.
    net.showBanner("banner");
    at(1);
    EXPECT_TRUE(net.bannerShown());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(net.bannerPosition(), BannerPosition::BottomCenter);
    EXPECT_EQ(net.bannerParameters().at("adaptive_banner"), "true");
    // Shown at 0.5 s and refreshed every 30 s, it pays at 0.5, 30.5 and 60.5, which makes 3. The
    // next payment would come at 90.5, but the banner is hidden at 61.
    at(61);
    EXPECT_EQ(paid, 3);
    net.hideBanner("banner");
    at(200);
    EXPECT_FALSE(net.bannerShown());
    EXPECT_EQ(paid, 3);
}

TEST_F(NetworkTest, AnUnsubscribedHandlerHearsNothingMore) {
    int calls = 0;
    const int id = net.subscribeInitialized([&](const AdSdkConfiguration&) { ++calls; });
    net.initialize();
    // The start is over by now but its notice has not been delivered. Unsubscribing in this gap
    // must still silence the handler, so subscriptions have to be looked at on delivery.
    scheduler.advanceTo(1);
    net.unsubscribe(id);
    queue.drain();
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace wr
