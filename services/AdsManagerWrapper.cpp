/*
 * Runs the ads of the whole app from one object that survives scene changes. initialize starts the
 * network; its answer arrives in OnSdkInitialized, which requests the first ads, subscribes to the
 * ad events and opens the gate, InitSucceded, that the show methods test. A reward passes from
 * ShowRewardedVideo through RewardHandle and the isRewarded flag to onUpdate, which runs it. Two
 * separate pauses limit interstitials and the app-open ads shown on return to the foreground, and
 * paid impressions are forwarded to up to three reporting services.
 */
#include "services/AdsManagerWrapper.h"

#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "core/SceneHelpers.h"
#include "platform/app/Application.h"
#include "platform/scene/Host.h"
#include "platform/services/Attribution.h"
#include "platform/services/EventAnalytics.h"
#include "services/AdPacing.h"
#include "services/MetrixAnalytics.h"

namespace wr {

namespace {

// Seconds that must pass before another return to the foreground may ask for an app-open ad.
constexpr double kForegroundPause = 30.0;

} // namespace

AdNetwork* AdsManagerWrapper::sdk() const { return world().app().services().ads; }

std::chrono::system_clock::time_point AdsManagerWrapper::now() const { return world().app().services().utcNow(); }

// ---------------------------------------------------------------- life

void AdsManagerWrapper::onCreate() {
    // A second manager destroys its whole object and returns before it registers anything, so the
    // first one keeps its state and its focus listener.
    if (AdsManagerWrapper* other = Instance.get(); other && other != this) {
        world().destroy(object());
        return;
    }
    Instance = ref<AdsManagerWrapper>();
    world().dontDestroyOnLoad(object());
    // The listener holds a reference that is resolved on each call instead of a raw this, so a
    // call after the manager is gone does nothing.
    focusListener_ = world().app().addFocusListener([self = ref<AdsManagerWrapper>()](bool inForeground) {
        if (AdsManagerWrapper* ads = self.get()) ads->onFocus(inForeground);
    });
}

void AdsManagerWrapper::onDestroy() {
    // A duplicate removed in onCreate also passes through here; its listener id was not set and
    // its subscription list is empty.
    if (focusListener_) world().app().removeFocusListener(focusListener_);
    if (AdNetwork* network = sdk()) {
        for (int id : subscriptions_) network->unsubscribe(id);
        if (rewardSubscription_) network->unsubscribe(rewardSubscription_);
    }
}

// The reward runs here, never inside the service's notification. It is taken out of RewardHandle
// before it runs, so a reward that asks for the next rewarded ad keeps that ad's reward.
void AdsManagerWrapper::onUpdate() {
    if (!isRewarded) return;
    // Cleared before the handler test and the call, so one notification runs at most one reward,
    // even if the reward itself starts another ad.
    isRewarded = false;
    if (!RewardHandle) return;
    std::function<void()> reward = std::move(RewardHandle);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; the test
    // above relies on that.
    RewardHandle = nullptr;
    ++RewardsDelivered;
    reward();
}

// ---------------------------------------------------------------- start-up

void AdsManagerWrapper::initialize(bool agree) {
    AdNetwork* network = sdk();
    // Returns before initializeCalled_ is set, so a run without a service reports the error on
    // each call.
    if (!network) {
        world().log().engineError("AdsManagerWrapper: this run has no ad mediation service; every ad request is ignored");
        return;
    }
    if (initializeCalled_) return;  // once per launch
    initializeCalled_ = true;
    network->setUserConsent(true);
    Log("InitCalled");
    // Subscribed before network->initialize() is called, so the answer is not missed even if it
    // comes during that call.
    subscribe(network->subscribeInitialized([self = ref<AdsManagerWrapper>()](const AdSdkConfiguration& c) {
        if (AdsManagerWrapper* ads = self.get()) ads->OnSdkInitialized(c);
    }));
    network->setSdkKey(SdkKey);
    network->setTestDeviceAdvertisingIdentifiers(TestDevices);
    network->initialize();
}

void AdsManagerWrapper::OnSdkInitialized(const AdSdkConfiguration&) {
    AdNetwork* network = sdk();
    if (!network) return;
    // Until this is set, the show methods return at their first test and request nothing.
    InitSucceded = true;
    Log("InitSuccess");
    network->loadInterstitial(InterID);
    network->loadRewarded(RewardedID);
    network->loadAppOpen(AppOpenID);
    auto self = ref<AdsManagerWrapper>();
    subscribe(network->subscribeInterstitialHidden([self](const std::string& unit, const AdInfo& info) {
        if (AdsManagerWrapper* ads = self.get()) ads->OnInterstitialHiddenEvent(unit, info);
    }));
    // One handler serves all five formats; the format is read later from the impression data.
    auto revenue = [self](const std::string& unit, const AdInfo& info) {
        if (AdsManagerWrapper* ads = self.get()) ads->OnAdRevenuePaidEvent(unit, info);
    };
    for (AdRevenueFormat format : {AdRevenueFormat::Rewarded, AdRevenueFormat::Banner, AdRevenueFormat::Mrec,
                                   AdRevenueFormat::Interstitial, AdRevenueFormat::AppOpen})
        subscribe(network->subscribeRevenuePaid(format, revenue));
    subscribe(network->subscribeRewardedHidden([self](const std::string& unit, const AdInfo& info) {
        if (AdsManagerWrapper* ads = self.get()) ads->OnRewardedAdHiddenEvent(unit, info);
    }));
}

void AdsManagerWrapper::Log(const std::string& text) {
    // Goes to the log and, if a label is set, to the screen, where each message replaces the
    // previous one.
    world().log().info(text);
    if (Text* label = _log.get()) label->text = text;
}

// ---------------------------------------------------------------- interstitial

void AdsManagerWrapper::ShowInterstitial() {
    AdNetwork* network = sdk();
    if (!InitSucceded || !network) return;
    // During the pause the call is dropped, not queued: nothing is shown or loaded.
    if (!isDealayCompleteForInterAds()) return;
    if (network->isInterstitialReady(InterID)) {
        network->showInterstitial(InterID);
        if (AnalyticsService* analytics = world().app().services().analytics) analytics->customEvent("InterAd");
    } else {
        // With no ad ready, this call shows nothing and only requests one for a later call.
        network->loadInterstitial(InterID);
    }
}

bool AdsManagerWrapper::isDealayCompleteForInterAds() const {
    // The pause counts from the moment the last interstitial was hidden, not shown, so time spent
    // watching the ad does not shorten it.
    return AdPacing::over(TimeForInterAds, now(), Constants::InterDelay);
}

void AdsManagerWrapper::setTimeForInterAds() { TimeForInterAds = now(); }

void AdsManagerWrapper::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
    setTimeForInterAds();
    // The next interstitial is requested as soon as one closes, so it can load during the pause.
    if (AdNetwork* network = sdk()) network->loadInterstitial(InterID);
}

// ---------------------------------------------------------------- rewarded

void AdsManagerWrapper::ShowRewardedVideo(std::function<void()> _Reward) {
    AdNetwork* network = sdk();
    if (!InitSucceded || !network) return;
    // Subscribed on the first request only; a new subscription per call would notify several times
    // for one ad. The id is kept apart from subscriptions_, and onDestroy releases it separately.
    if (!rewardSubscription_)
        rewardSubscription_ = network->subscribeRewardReceived(
            [self = ref<AdsManagerWrapper>()](const std::string& unit, const AdReward& reward, const AdInfo& info) {
                if (AdsManagerWrapper* ads = self.get()) ads->OnRewardedAdReceivedRewardEvent(unit, reward, info);
            });
    if (network->isRewardedReady(RewardedID)) {
        // Stored before the ad is shown, so it is in place whenever the reward notification comes.
        // If the ad ends without a reward, the handler stays here unrun until the next shown ad
        // replaces it.
        RewardHandle = std::move(_Reward);
        network->showRewarded(RewardedID);
        if (AnalyticsService* analytics = world().app().services().analytics) analytics->customEvent("RewardedAd");
    } else {
        // No ad is ready: the player sees the panel, _Reward is discarded with this call, and a
        // new ad is requested. The player has to ask again.
        setActive(NoAdsAvailablePanel, true);
        network->loadRewarded(RewardedID);
    }
}

bool AdsManagerWrapper::IsRewardedVideoAvailable() const {
    const AdNetwork* network = sdk();
    return InitSucceded && network && network->isRewardedReady(RewardedID);
}

void AdsManagerWrapper::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
    // Only raises the flag; onUpdate runs the reward on a later pass.
    isRewarded = true;
}

void AdsManagerWrapper::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    // Runs whether or not a reward was earned, and leaves RewardHandle alone, since the reward may
    // still be waiting for onUpdate.
    if (AdNetwork* network = sdk()) network->loadRewarded(RewardedID);
}

void AdsManagerWrapper::BtnDisbaleNoAdsPanel() {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayButtonSound();
    setActive(NoAdsAvailablePanel, false);
}

// ---------------------------------------------------------------- banner

void AdsManagerWrapper::ShowBanner(BannerPosition position) {
    AdNetwork* network = sdk();
    // A repeated call is ignored while the banner is up, even with another position; moving it
    // takes HideBanner first.
    if (!InitSucceded || !network || BannerShown) return;
    network->createBanner(BannerID, position);
    network->setBannerExtraParameter(BannerID, "adaptive_banner", "true");
    network->showBanner(BannerID);
    setActive(BannerBar, true);
    BannerShown = true;
}

void AdsManagerWrapper::HideBanner() {
    AdNetwork* network = sdk();
    if (!InitSucceded || !BannerShown || !network) return;
    // Hides the banner without destroying it; the next ShowBanner calls createBanner again with
    // the same id.
    network->hideBanner(BannerID);
    setActive(BannerBar, false);
    BannerShown = false;
}

// ---------------------------------------------------------------- app-open

void AdsManagerWrapper::ShowAppOpen() {
    AdNetwork* network = sdk();
    if (!InitSucceded || !network) return;
    if (network->isAppOpenReady(AppOpenID)) network->showAppOpen(AppOpenID);
    // Requested whether or not an ad was shown, because no hidden event is subscribed for app-open
    // ads that could request the next one.
    network->loadAppOpen(AppOpenID);
}

void AdsManagerWrapper::onFocus(bool inForeground) {
    if (!inForeground) return;
    // A set AdShown uses up this return to the foreground: the flag is cleared, no ad is shown and
    // the 30-second pause is not restarted.
    if (AdsManagerWrapper* instance = Instance.get(); instance && instance->AdShown) {
        instance->AdShown = false;
        return;
    }
    if (isDealayCompleteForAds()) ShowAppOpen();
}

bool AdsManagerWrapper::isDealayCompleteForAds() {
    // This query has a side effect: a true answer restarts the pause, so it must not be called
    // just to look. With the pause started at 12:00:00, a return at 12:00:20 is refused and
    // changes nothing; one at 12:00:31 is accepted and the next 30 seconds count from there.
    if (!AdPacing::over(Time1ForAds, now(), kForegroundPause)) return false;
    setTime1ForAds();
    return true;
}

void AdsManagerWrapper::setTime1ForAds() { Time1ForAds = now(); }

// ---------------------------------------------------------------- revenue

AdType AdsManagerWrapper::GetAdType(const std::string& AdFormat) {
    // Matches are exact and case-sensitive; a format not listed here is reported as a banner.
    if (AdFormat == "BANNER") return AdType::Banner;
    if (AdFormat == "INTER") return AdType::Interstitial;
    if (AdFormat == "MREC") return AdType::Mrec;
    if (AdFormat == "APPOPEN") return AdType::AppOpen;
    if (AdFormat == "REWARDED") return AdType::Reward;
    return AdType::Banner;
}

void AdsManagerWrapper::OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& impressionData) {
    const OutsideServices& services = world().app().services();
    // The three reports are independent: a missing service skips its own report and not the
    // others. This one also waits until Metrix has been initialized.
    if (MetrixAnalytics::metrixInitialized && services.eventAnalytics)
        services.eventAnalytics->logEvent("ad_impression", {{"ad_platform", MediationPlatform},
                                                            {"ad_source", impressionData.networkName},
                                                            {"ad_unit_name", impressionData.adUnitId},
                                                            {"ad_format", impressionData.format},
                                                            {"value", impressionData.revenue},
                                                            {"currency", std::string("USD")}});
    if (services.attribution)
        services.attribution->logAdRevenue(MediationPlatform, MediationNetwork::LocalAdNetwork, impressionData.revenue,
                                           "USD",
                                           {{"country", "US"},
                                            {"ad_unit", adUnitId},
                                            {"ad_type", impressionData.format},
                                            {"placement", "place"},
                                            {"ecpm_payload", "encrypt"},
                                            {"custom", "foo"},
                                            {"custom_2", "bar"},
                                            {"af_quantity", "1"}});
    // This service takes the format as an AdType, while the two above receive the network's own
    // string.
    if (services.analytics)
        services.analytics->adEvent(GetAdType(impressionData.format), MediationPlatform, adUnitId,
                                    impressionData.revenue);
}

} // namespace wr
