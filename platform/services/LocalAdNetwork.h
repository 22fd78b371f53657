#pragma once
// A local ad network: the ad mediation service of AdNetwork.h, served on this machine so that
// the game's ads can be seen and played through offline. Its behaviour comes from
// AdNetworkSettings (fill, delays, failures, revenue).
//
// What it does:
// - initialize() answers with the initialised notification `initializeSeconds` later;
// - a load request brings an ad `loadSeconds` later, or none (the first `failedLoads` loads, and
//   otherwise a share 1 - fillRate of them); nothing is told about a load that failed, as the ad
//   manager relies on (the next request finds no ad and asks again);
// - a shown interstitial, rewarded or app-open ad is put on the AdScreen for the game to draw,
//   one at a time (a show while another ad is up waits for it to close). Interstitial and
//   app-open: the close button appears after `closeAfterSeconds`. Rewarded: the reward
//   notification comes when its countdown of `rewardedSeconds` ends, while the ad is still up;
//   it can be closed at any moment, and closed early it earns nothing;
// - every shown ad (and a shown banner, again every `bannerRefreshSeconds`) raises the
//   revenue-paid notification of its format with revenue ecpm / 1000;
// - closing an interstitial or a rewarded ad raises its closed notification.
// What it does not do: MREC ads, ad placements or custom data, targeting, frequency caps of its
// own, real creatives (the game draws a card).
//
// Threads: the timed work runs on the service thread (ServiceScheduler); every notification is
// posted to the main-thread queue and calls the handlers subscribed when it runs there. The
// AdNetwork and AdScreen calls are for the main thread.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "platform/services/AdNetwork.h"
#include "platform/services/AdNetworkSettings.h"
#include "platform/services/AdScreen.h"
#include "platform/services/MainThreadPost.h"

namespace wr {

class ServiceScheduler;

struct AdNetworkStats {
    std::map<std::string, int> shown;  // by format label, banners counted once per show
    int rewards = 0;                   // reward notifications raised
    int loadsFilled = 0;
    int loadsUnfilled = 0;             // failed or not filled
};

class LocalAdNetwork : public AdNetwork, public AdScreen {
public:
    LocalAdNetwork(AdNetworkSettings settings, ServiceScheduler& scheduler, MainThreadPost toMainThread);

    // --- AdNetwork ---
    void setUserConsent(bool consent) override;
    void setSdkKey(std::string_view key) override;
    void setTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) override;
    void initialize() override;
    void loadInterstitial(std::string_view adUnitId) override { load(adUnitId, "INTER"); }
    bool isInterstitialReady(std::string_view adUnitId) const override { return ready(adUnitId, "INTER"); }
    void showInterstitial(std::string_view adUnitId) override { show(adUnitId, "INTER"); }
    void loadRewarded(std::string_view adUnitId) override { load(adUnitId, "REWARDED"); }
    bool isRewardedReady(std::string_view adUnitId) const override { return ready(adUnitId, "REWARDED"); }
    void showRewarded(std::string_view adUnitId) override { show(adUnitId, "REWARDED"); }
    void loadAppOpen(std::string_view adUnitId) override { load(adUnitId, "APPOPEN"); }
    bool isAppOpenReady(std::string_view adUnitId) const override { return ready(adUnitId, "APPOPEN"); }
    void showAppOpen(std::string_view adUnitId) override { show(adUnitId, "APPOPEN"); }
    void createBanner(std::string_view adUnitId, BannerPosition position) override;
    void setBannerExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) override;
    void showBanner(std::string_view adUnitId) override;
    void hideBanner(std::string_view adUnitId) override;
    int subscribeInitialized(InitializedHandler handler) override;
    int subscribeInterstitialHidden(AdHandler handler) override;
    int subscribeRewardedHidden(AdHandler handler) override;
    int subscribeRewardReceived(RewardHandler handler) override;
    int subscribeRevenuePaid(AdRevenueFormat format, AdHandler handler) override;
    void unsubscribe(int subscriptionId) override;

    // --- AdScreen ---
    std::optional<ScreenAd> fullScreenAd() const override;
    bool bannerShown() const override;
    void closeFullScreenAd() override;

    const AdNetworkSettings& settings() const { return settings_; }
    AdNetworkStats stats() const;
    bool initialized() const;
    bool consentGiven() const;
    std::string sdkKey() const;
    // The banner as created: its unit, position and extra parameters.
    std::optional<BannerPosition> bannerPosition() const;
    std::map<std::string, std::string> bannerParameters() const;

private:
    struct Unit {
        std::string format;
        bool ready = false;
        bool loading = false;
    };
    struct Showing {
        std::uint64_t id = 0;
        std::string format;
        std::string adUnitId;
        double shownAt = 0;
        bool rewardEarned = false;
    };

    void load(std::string_view adUnitId, const std::string& format);
    bool ready(std::string_view adUnitId, const std::string& format) const;
    void show(std::string_view adUnitId, const std::string& format);
    void finishLoad(const std::string& adUnitId);
    void putOnScreenLocked(Showing ad);
    void payLocked(const std::string& adUnitId, const std::string& format);
    void earnReward(std::uint64_t id);
    void refreshBanner(std::uint64_t generation);
    AdInfo info(const std::string& adUnitId, const std::string& format) const;
    void post(std::function<void()> task);
    int nextId() { return nextSubscription_++; }

    AdNetworkSettings settings_;
    ServiceScheduler& scheduler_;
    MainThreadPost toMainThread_;

    mutable std::mutex mutex_;
    bool consent_ = false;
    std::string sdkKey_;
    std::vector<std::string> testDevices_;
    bool initialized_ = false;
    std::map<std::string, Unit, std::less<>> units_;
    int loads_ = 0;
    std::mt19937 random_;
    std::optional<Showing> showing_;
    std::deque<Showing> waiting_;
    std::uint64_t nextShow_ = 1;
    std::string bannerUnit_;
    std::optional<BannerPosition> bannerPosition_;
    std::map<std::string, std::string> bannerParameters_;
    bool bannerShown_ = false;
    std::uint64_t bannerGeneration_ = 0;
    AdNetworkStats stats_;

    // Subscriptions: main thread only.
    int nextSubscription_ = 1;
    std::map<int, InitializedHandler> onInitialized_;
    std::map<int, AdHandler> onInterstitialHidden_;
    std::map<int, AdHandler> onRewardedHidden_;
    std::map<int, RewardHandler> onReward_;
    std::map<int, std::pair<AdRevenueFormat, AdHandler>> onRevenue_;
};

} // namespace wr
