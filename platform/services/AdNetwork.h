#pragma once
// The ad mediation service the ad manager talks to: consent and key set-up, initialisation,
// loading and showing interstitial, rewarded and app-open ads, the banner, and the notifications
// it raises. Implementations deliver every notification on the main thread (through the engine's
// main-thread queue), and call each subscribed handler once per notification.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wr {

// What the service tells about one shown ad.
struct AdInfo {
    std::string adUnitId;
    std::string format;      // "INTER", "REWARDED", "BANNER", "MREC", "APPOPEN"
    std::string networkName; // the network that served the ad
    double revenue = 0;      // US dollars
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// Handed to the initialised notification; the game does not read it.
struct AdSdkConfiguration {};

enum class BannerPosition {
    TopLeft, TopCenter, TopRight,
    CenterLeft, Centered, CenterRight,
    BottomLeft, BottomCenter, BottomRight,
};

// The formats for which the service reports paid revenue.
enum class AdRevenueFormat { Interstitial, Rewarded, Banner, Mrec, AppOpen };

class AdNetwork {
public:
    using InitializedHandler = std::function<void(const AdSdkConfiguration&)>;
    using AdHandler = std::function<void(const std::string& adUnitId, const AdInfo& info)>;
    using RewardHandler = std::function<void(const std::string& adUnitId, const AdReward& reward, const AdInfo& info)>;

    virtual ~AdNetwork() = default;

    // Set-up, all before initialize().
    virtual void setUserConsent(bool consent) = 0;
    virtual void setSdkKey(std::string_view key) = 0;
    virtual void setTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) = 0;
    // Raises the initialised notification once, later.
    virtual void initialize() = 0;

    // Full-screen formats. is-ready answers at once; show takes no placement and no custom data.
    virtual void loadInterstitial(std::string_view adUnitId) = 0;
    virtual bool isInterstitialReady(std::string_view adUnitId) const = 0;
    virtual void showInterstitial(std::string_view adUnitId) = 0;
    virtual void loadRewarded(std::string_view adUnitId) = 0;
    virtual bool isRewardedReady(std::string_view adUnitId) const = 0;
    virtual void showRewarded(std::string_view adUnitId) = 0;
    virtual void loadAppOpen(std::string_view adUnitId) = 0;
    virtual bool isAppOpenReady(std::string_view adUnitId) const = 0;
    virtual void showAppOpen(std::string_view adUnitId) = 0;

    // Banner.
    virtual void createBanner(std::string_view adUnitId, BannerPosition position) = 0;
    virtual void setBannerExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) = 0;
    virtual void showBanner(std::string_view adUnitId) = 0;
    virtual void hideBanner(std::string_view adUnitId) = 0;

    // Notifications. Each subscribe returns an id for unsubscribe(); the same handler subscribed
    // twice is called twice, so a caller that must subscribe once keeps the id.
    virtual int subscribeInitialized(InitializedHandler handler) = 0;
    virtual int subscribeInterstitialHidden(AdHandler handler) = 0;
    virtual int subscribeRewardedHidden(AdHandler handler) = 0;
    virtual int subscribeRewardReceived(RewardHandler handler) = 0;
    virtual int subscribeRevenuePaid(AdRevenueFormat format, AdHandler handler) = 0;
    virtual void unsubscribe(int subscriptionId) = 0;
};

} // namespace wr
