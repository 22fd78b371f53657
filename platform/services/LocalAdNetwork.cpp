/*
 * Plays an ad service with timers in place of real requests. A load makes its unit ready after a
 * delay or leaves it unfilled; a show uses up that ad and puts it on screen, or queues it behind
 * the one there, and closing brings on the next. The ad and banner state is guarded by mutex_,
 * while handlers run in tasks posted to the main thread, without that lock, so they may call back
 * in. The handler maps are not guarded by it, so subscribing and unsubscribing belong on the main
 * thread too.
 */
#include "platform/services/LocalAdNetwork.h"

#include <algorithm>

#include "platform/services/ServiceScheduler.h"

namespace wr {

namespace {

// An unknown format gives no value, and payLocked() then notifies nobody.
std::optional<AdRevenueFormat> revenueFormat(const std::string& format) {
    if (format == "INTER") return AdRevenueFormat::Interstitial;
    if (format == "REWARDED") return AdRevenueFormat::Rewarded;
    if (format == "BANNER") return AdRevenueFormat::Banner;
    if (format == "MREC") return AdRevenueFormat::Mrec;
    if (format == "APPOPEN") return AdRevenueFormat::AppOpen;
    return std::nullopt;
}

// Calls every handler of a copy of `handlers` (a handler may unsubscribe while it runs).
template <class Map, class... Args>
void callAll(const Map& handlers, const Args&... args) {
    // A handler removed by an earlier one in the same round is still called, since the round runs
    // over the copy.
    const Map copy = handlers;
    for (const auto& [id, handler] : copy) handler(args...);
}

} // namespace

// The generator is seeded from the settings, so the same seed and the same order of loads give the
// same fills.
LocalAdNetwork::LocalAdNetwork(AdNetworkSettings settings, ServiceScheduler& scheduler, MainThreadPost toMainThread)
    : settings_(std::move(settings)), scheduler_(scheduler), toMainThread_(std::move(toMainThread)),
      random_(static_cast<std::mt19937::result_type>(settings_.seed)) {}

void LocalAdNetwork::post(std::function<void()> task) { toMainThread_(std::move(task)); }

// ---------------------------------------------------------------- set-up

void LocalAdNetwork::setUserConsent(bool consent) {
    std::lock_guard lock(mutex_);
    consent_ = consent;
}

void LocalAdNetwork::setSdkKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    sdkKey_ = key;
}

void LocalAdNetwork::setTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) {
    std::lock_guard lock(mutex_);
    testDevices_ = ids;
}

void LocalAdNetwork::initialize() {
    scheduler_.after(settings_.initializeSeconds, [this] {
        {
            std::lock_guard lock(mutex_);
            // With initialize() called twice, two timers arrive here; the second stops, so the
            // notification goes out once.
            if (initialized_) return;
            initialized_ = true;
        }
        // Posted after the lock's scope has ended, and the handlers are looked up only when the
        // task runs, so one subscribed in the meantime is called too.
        post([this] { callAll(onInitialized_, AdSdkConfiguration{}); });
    });
}

bool LocalAdNetwork::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

bool LocalAdNetwork::consentGiven() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

std::string LocalAdNetwork::sdkKey() const {
    std::lock_guard lock(mutex_);
    return sdkKey_;
}

// ---------------------------------------------------------------- loading

void LocalAdNetwork::load(std::string_view adUnitId, const std::string& format) {
    {
        std::lock_guard lock(mutex_);
        if (!initialized_) return;  // nothing loads before the network has started
        Unit& unit = units_[std::string(adUnitId)];
        unit.format = format;
        // A unit holds at most one ad and one pending load, so repeated requests neither stack up
        // nor restart the delay.
        if (unit.ready || unit.loading) return;
        unit.loading = true;
    }
    scheduler_.after(settings_.loadSeconds, [this, id = std::string(adUnitId)] { finishLoad(id); });
}

void LocalAdNetwork::finishLoad(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    Unit& unit = units_[adUnitId];
    unit.loading = false;
    ++loads_;
    // The count covers all units together and already includes this load: with failedLoads at 2,
    // loads 1 and 2 fail and load 3 goes on to the draw.
    const bool failed = loads_ <= settings_.failedLoads;
    // The draw is from 0 up to 1, so a fill rate of 0 fills nothing. Loads that fail by count, or
    // with servesAds off, take no random number and do not shift the later draws.
    const bool filled = !failed && settings_.servesAds &&
                        std::uniform_real_distribution<double>(0.0, 1.0)(random_) < settings_.fillRate;
    unit.ready = filled;
    ++(filled ? stats_.loadsFilled : stats_.loadsUnfilled);
}

bool LocalAdNetwork::ready(std::string_view adUnitId, const std::string& format) const {
    std::lock_guard lock(mutex_);
    auto it = units_.find(adUnitId);
    // The format must match as well: a unit loaded as an interstitial is not ready as a rewarded
    // ad.
    return it != units_.end() && it->second.format == format && it->second.ready;
}

// ---------------------------------------------------------------- full-screen ads

void LocalAdNetwork::show(std::string_view adUnitId, const std::string& format) {
    std::lock_guard lock(mutex_);
    auto it = units_.find(adUnitId);
    if (it == units_.end() || it->second.format != format || !it->second.ready) return;
    // The ad is used up here even if it has to queue, so the unit can load its next one while this
    // one waits.
    it->second.ready = false;
    Showing ad{nextShow_++, format, std::string(adUnitId), 0, false};
    if (showing_) waiting_.push_back(std::move(ad));
    else putOnScreenLocked(std::move(ad));
}

// Needs the lock held. The clock, the payment and the reward countdown start here and not in
// show(), so an ad that waited in the queue still gets its full time on screen.
void LocalAdNetwork::putOnScreenLocked(Showing ad) {
    ad.shownAt = scheduler_.clock().now();
    ++stats_.shown[ad.format];
    payLocked(ad.adUnitId, ad.format);
    // The timer carries the id of this showing, not the unit, because the same unit may be on
    // screen again when it fires.
    if (ad.format == "REWARDED") scheduler_.after(settings_.rewardedSeconds, [this, id = ad.id] { earnReward(id); });
    showing_ = std::move(ad);
}

void LocalAdNetwork::earnReward(std::uint64_t id) {
    std::string unit;
    {
        std::lock_guard lock(mutex_);
        // Example: showing 1 is closed after 2 of 5 seconds and showing 2 follows; the first timer
        // finds id 2 and gives nothing.
        if (!showing_ || showing_->id != id) return;  // closed before the end of its countdown
        showing_->rewardEarned = true;
        ++stats_.rewards;
        unit = showing_->adUnitId;
    }
    post([this, unit] { callAll(onReward_, unit, AdReward{"coins", 1}, info(unit, "REWARDED")); });
}

std::optional<ScreenAd> LocalAdNetwork::fullScreenAd() const {
    std::lock_guard lock(mutex_);
    if (!showing_) return std::nullopt;
    // Worked out from the clock at each call. An interstitial shown 2 seconds ago with
    // closeAfterSeconds 3 has 1 second left and cannot be closed; a rewarded ad with 5 has 3 left
    // and can.
    const double since = scheduler_.clock().now() - showing_->shownAt;
    ScreenAd ad;
    ad.format = showing_->format;
    ad.adUnitId = showing_->adUnitId;
    ad.rewardEarned = showing_->rewardEarned;
    if (ad.format == "REWARDED") {
        // rewardEarned is set by the timer and not by this sum, so 0 seconds left can be seen
        // shortly before the reward is marked.
        ad.secondsLeft = ad.rewardEarned ? 0 : std::max(0.0, settings_.rewardedSeconds - since);
        ad.closable = true;
    } else {
        ad.secondsLeft = std::max(0.0, settings_.closeAfterSeconds - since);
        ad.closable = since >= settings_.closeAfterSeconds;
    }
    return ad;
}

void LocalAdNetwork::closeFullScreenAd() {
    // fullScreenAd() takes mutex_ itself, so it is called before the lock below. showing_ is
    // emptied only in this method, and its main-thread rule keeps it filled between the two locks.
    std::optional<ScreenAd> ad = fullScreenAd();
    if (!ad || !ad->closable) return;
    std::lock_guard lock(mutex_);
    // Copied before the reset, because the notification still needs them once the next ad has
    // taken showing_.
    const std::string unit = showing_->adUnitId;
    const std::string format = showing_->format;
    showing_.reset();
    if (!waiting_.empty()) {
        Showing next = std::move(waiting_.front());
        waiting_.pop_front();
        // The next waiting ad is on screen before the hidden notification of the closed one is
        // delivered.
        putOnScreenLocked(std::move(next));
    }
    if (format == "APPOPEN") return;  // the interface has no closed notification for app-open ads
    // A zero delay hands the posting to the scheduler, so it is not done here under the lock.
    scheduler_.after(0, [this, unit, format] {
        post([this, unit, format] {
            callAll(format == "INTER" ? onInterstitialHidden_ : onRewardedHidden_, unit, info(unit, format));
        });
    });
}

// ---------------------------------------------------------------- banner

void LocalAdNetwork::createBanner(std::string_view adUnitId, BannerPosition position) {
    std::lock_guard lock(mutex_);
    // One banner is kept; creating another replaces its unit and position.
    bannerUnit_ = adUnitId;
    bannerPosition_ = position;
}

void LocalAdNetwork::setBannerExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    // Parameters for any unit but the created one are ignored, so createBanner() has to come
    // first.
    if (adUnitId == bannerUnit_) bannerParameters_[std::string(key)] = value;
}

void LocalAdNetwork::showBanner(std::string_view adUnitId) {
    std::lock_guard lock(mutex_);
    // The banner makes no random draw: a fill rate of 0.3 shows it, 0 does not. A banner already
    // shown is left alone, so it neither pays twice nor gets a second refresh chain.
    if (!initialized_ || adUnitId != bannerUnit_ || bannerShown_ || !settings_.servesAds || settings_.fillRate <= 0)
        return;
    bannerShown_ = true;
    ++stats_.shown["BANNER"];
    payLocked(bannerUnit_, "BANNER");
    // A refresh time of 0 starts no chain, so the banner pays only for being shown.
    if (settings_.bannerRefreshSeconds > 0)
        scheduler_.after(settings_.bannerRefreshSeconds, [this, g = ++bannerGeneration_] { refreshBanner(g); });
}

void LocalAdNetwork::refreshBanner(std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    // Ends chains left over from before a hide. If a show takes generation 1, hiding makes it 2
    // and the next show 3, so the timer still holding 1 stops and only the new chain pays.
    if (!bannerShown_ || generation != bannerGeneration_) return;
    payLocked(bannerUnit_, "BANNER");
    scheduler_.after(settings_.bannerRefreshSeconds, [this, generation] { refreshBanner(generation); });
}

void LocalAdNetwork::hideBanner(std::string_view adUnitId) {
    std::lock_guard lock(mutex_);
    if (adUnitId != bannerUnit_) return;
    bannerShown_ = false;
    // Invalidates the pending refresh, which is not cancelled and still fires.
    ++bannerGeneration_;
}

bool LocalAdNetwork::bannerShown() const {
    std::lock_guard lock(mutex_);
    return bannerShown_;
}

std::optional<BannerPosition> LocalAdNetwork::bannerPosition() const {
    std::lock_guard lock(mutex_);
    return bannerPosition_;
}

std::map<std::string, std::string> LocalAdNetwork::bannerParameters() const {
    std::lock_guard lock(mutex_);
    return bannerParameters_;
}

// ---------------------------------------------------------------- revenue and notifications

// Called with the lock held: the notification goes out from the service thread.
void LocalAdNetwork::payLocked(const std::string& adUnitId, const std::string& format) {
    scheduler_.after(0, [this, adUnitId, format] {
        post([this, adUnitId, format] {
            const auto wanted = revenueFormat(format);
            // Copied for the same reason as in callAll(); the loop is written out here because
            // each entry also carries the format it wants.
            const auto copy = onRevenue_;
            const AdInfo paid = info(adUnitId, format);
            for (const auto& [id, entry] : copy)
                if (wanted && entry.first == *wanted) entry.second(adUnitId, paid);
        });
    });
}

AdInfo LocalAdNetwork::info(const std::string& adUnitId, const std::string& format) const {
    // Reads only settings_, so it needs no lock and can run inside the posted tasks.
    return AdInfo{adUnitId, format, settings_.networkName, settings_.revenue(format)};
}

AdNetworkStats LocalAdNetwork::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

int LocalAdNetwork::subscribeInitialized(InitializedHandler handler) {
    const int id = nextId();
    onInitialized_[id] = std::move(handler);
    return id;
}

int LocalAdNetwork::subscribeInterstitialHidden(AdHandler handler) {
    const int id = nextId();
    onInterstitialHidden_[id] = std::move(handler);
    return id;
}

int LocalAdNetwork::subscribeRewardedHidden(AdHandler handler) {
    const int id = nextId();
    onRewardedHidden_[id] = std::move(handler);
    return id;
}

int LocalAdNetwork::subscribeRewardReceived(RewardHandler handler) {
    const int id = nextId();
    onReward_[id] = std::move(handler);
    return id;
}

int LocalAdNetwork::subscribeRevenuePaid(AdRevenueFormat format, AdHandler handler) {
    const int id = nextId();
    // The format is stored with the handler, so a caller interested in several formats subscribes
    // once for each.
    onRevenue_[id] = {format, std::move(handler)};
    return id;
}

// The id is tried in every map, because it does not say which kind it belongs to; this relies on
// ids being unique across all of them. An unknown id changes nothing.
void LocalAdNetwork::unsubscribe(int id) {
    onInitialized_.erase(id);
    onInterstitialHidden_.erase(id);
    onRewardedHidden_.erase(id);
    onReward_.erase(id);
    onRevenue_.erase(id);
}

} // namespace wr
