#pragma once
// The ad manager: the only component that talks to the ad mediation service. It starts the
// service once the player's consent is known, keeps one interstitial, one rewarded and one
// app-open ad loaded, paces interstitials by Constants::InterDelay (counted from the close of the
// last one), shows rewarded ads for callers and runs their reward on the frame loop, shows the
// banner and its bar, offers an app-open ad on return to the foreground (at most once every 30
// seconds) and turns every paid-revenue notification into the three ad-revenue reports.
//
// It lives on the start-up scene and survives every scene load; a second copy removes itself.
// Until the service reports its initialisation every ad request is ignored. No ad operation
// reports a failure to its caller; a rewarded request without a ready ad shows
// NoAdsAvailablePanel instead. The service is reached through World::app().services().ads; a run
// without one ignores every request, as before initialisation.
//
// Main thread only: the service's notifications arrive through the main-thread queue.
#include <functional>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Text.h"

namespace wr {

class AdsManagerWrapper : public Component {
public:
    static inline InstanceRef<AdsManagerWrapper> Instance;

    std::string SdkKey;
    std::string InterID;
    std::string RewardedID;
    std::string BannerID;
    std::string AppOpenID;
    std::vector<std::string> TestDevices;
    Ref<Text> _log;
    std::function<void()> RewardHandle;  // set at run time
    bool isRewarded = false;             // set at run time
    bool InitSucceded = false;           // set at run time
    bool AdShown = false;

private:
    static inline auto& Time1ForAds = sharedState().Time1ForAds;
    static inline auto& TimeForInterAds = sharedState().TimeForInterAds;

public:
    Ref<Object> BannerBar;
    Ref<Object> NoAdsAvailablePanel;

private:
    bool BannerShown = false;

public:
    // The mediation platform's name in the revenue reports (a project setting).
    std::string MediationPlatform = "LocalAdNetwork";
    // Rewards run so far in this run (for reports; not read by any behaviour).
    int RewardsDelivered = 0;

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

    void initialize(bool agree);
    void Log(const std::string& text);
    void ShowInterstitial();
    void ShowRewardedVideo(std::function<void()> _Reward);
    bool IsRewardedVideoAvailable() const;
    void ShowBanner(BannerPosition position);
    void HideBanner();
    void ShowAppOpen();
    bool isDealayCompleteForAds();
    void setTime1ForAds();
    bool isDealayCompleteForInterAds() const;
    void setTimeForInterAds();
    static AdType GetAdType(const std::string& AdFormat);
    void BtnDisbaleNoAdsPanel();
    bool bannerShown() const { return BannerShown; }

    // Handlers of the service's notifications.
    void OnSdkInitialized(const AdSdkConfiguration& configuration);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward, const AdInfo& adInfo);
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& impressionData);

    static void reflect(TypeBuilder<AdsManagerWrapper>& t) {
        t.field("SdkKey", &AdsManagerWrapper::SdkKey)
            .field("InterID", &AdsManagerWrapper::InterID)
            .field("RewardedID", &AdsManagerWrapper::RewardedID)
            .field("BannerID", &AdsManagerWrapper::BannerID)
            .field("AppOpenID", &AdsManagerWrapper::AppOpenID)
            .field("TestDevices", &AdsManagerWrapper::TestDevices)
            .field("_log", &AdsManagerWrapper::_log)
            .field("AdShown", &AdsManagerWrapper::AdShown)
            .field("BannerBar", &AdsManagerWrapper::BannerBar)
            .field("NoAdsAvailablePanel", &AdsManagerWrapper::NoAdsAvailablePanel)
            .field("MediationPlatform", &AdsManagerWrapper::MediationPlatform)
            .method("ShowInterstitial", &AdsManagerWrapper::ShowInterstitial)
            .method("ShowAppOpen", &AdsManagerWrapper::ShowAppOpen)
            .method("HideBanner", &AdsManagerWrapper::HideBanner)
            .method("BtnDisbaleNoAdsPanel", &AdsManagerWrapper::BtnDisbaleNoAdsPanel);
    }

private:
    AdNetwork* sdk() const;
    std::chrono::system_clock::time_point now() const;
    void onFocus(bool inForeground);
    void subscribe(int id) { subscriptions_.push_back(id); }

    std::vector<int> subscriptions_;
    int rewardSubscription_ = 0;
    int focusListener_ = 0;
    bool initializeCalled_ = false;
};

} // namespace wr
