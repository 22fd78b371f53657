/*
 * Builds the local services in order of dependence, hands them out as plain pointers and shuts
 * them down. Error lines from all of them meet in one shared target, which stop() turns from the
 * main-thread queue to stderr. The destructor calls stop() again, so it runs twice when the owner
 * has already called it.
 */
#include "platform/services/LocalServices.h"

#include <cstdio>
#include <mutex>

#include "platform/services/EventStore.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalAttribution.h"
#include "platform/services/LocalEventAnalytics.h"
#include "platform/services/RemoteConfigFile.h"
#include "platform/services/ServiceScheduler.h"

namespace wr {

// Where error lines from any thread go: the game's log on the main thread, or stderr after stop().
struct LocalServices::ErrorTarget {
    // Guards toMainThread, which stop() empties while another thread may be reporting.
    std::mutex mutex;
    MainThreadPost toMainThread;  // empty after stop()
    ErrorReport report;

    void operator()(const std::string& text) {
        std::lock_guard lock(mutex);
        if (!toMainThread) {
            std::fprintf(stderr, "%s\n", text.c_str());
            return;
        }
        // The task carries its own copies, since it may run after this target has gone. The post
        // is made with the mutex held: a queue that ran the task in place would deadlock if the
        // report raised another error here.
        toMainThread([report = report, text] { report(text); });
    }
};

LocalServices::LocalServices(const LocalServicesConfig& config, MainThreadPost toMainThread, ErrorReport reportError) {
    errorTarget_ = std::make_shared<ErrorTarget>();
    errorTarget_->toMainThread = toMainThread;
    errorTarget_->report = std::move(reportError);
    // Each copy of this function shares ownership of the target, so it stays usable for as long as
    // a service holds one.
    std::function<void(const std::string&)> errors = [target = errorTarget_](const std::string& text) {
        (*target)(text);
    };
    std::string error;
    AdNetworkSettings adSettings =
        config.adSettings ? *config.adSettings : AdNetworkSettings::load(config.adSettingsFile, error);
    if (!error.empty()) errors(error);
    // Cleared so that a message about the ad settings is not taken for one about the analytics
    // settings.
    error.clear();
    AnalyticsSettings analyticsSettings = config.analyticsSettings
                                              ? *config.analyticsSettings
                                              : AnalyticsSettings::load(config.analyticsSettingsFile, error);
    if (!error.empty()) errors(error);

    // Each object from here on takes references to earlier ones. The members are declared in the
    // same order and so destroyed in reverse, the clock last.
    clock_ = std::make_unique<ServiceClock>(config.clock);
    scheduler_ = std::make_unique<ServiceScheduler>(*clock_);
    store_ = std::make_unique<EventStore>(config.dataDir / EventStore::kFileName, errors);
    const auto remoteFile =
        config.remoteConfigFile.empty() ? config.dataDir / "remote-config.json" : config.remoteConfigFile;
    remote_ = std::make_unique<RemoteConfigFile>(remoteFile, analyticsSettings.remoteFetchSeconds,
                                                 analyticsSettings.remotePollSeconds, *scheduler_, toMainThread, errors);
    ads_ = std::make_unique<LocalAdNetwork>(std::move(adSettings), *scheduler_, toMainThread);
    events_ = std::make_unique<LocalEventAnalytics>(analyticsSettings.dependencyStatus,
                                                    analyticsSettings.dependencyCheckSeconds, *scheduler_, toMainThread,
                                                    *store_);
    analytics_ = std::make_unique<LocalAnalyticsService>(*store_, *remote_, *clock_);
    attribution_ = std::make_unique<LocalAttribution>(*store_, *clock_);
}

LocalServices::~LocalServices() { stop(); }

OutsideServices LocalServices::services() {
    // The pointers stay owned here and are valid only during this object's life. One ad network
    // object fills both ads and adScreen.
    OutsideServices s;
    s.ads = ads_.get();
    s.eventAnalytics = events_.get();
    s.analytics = analytics_.get();
    s.attribution = attribution_.get();
    s.adScreen = ads_.get();
    s.clock = clock_.get();
    return s;
}

void LocalServices::advanceTo(double seconds) { scheduler_->advanceTo(seconds); }

void LocalServices::stop() {
    // The scheduler stops first, so that its timed work adds no rows behind the flush. The lock
    // comes after the flush, because an error raised while flushing takes the same mutex and still
    // goes to the main-thread queue.
    scheduler_->stop();
    store_->flush();
    std::lock_guard lock(errorTarget_->mutex);
    errorTarget_->toMainThread = nullptr;
}

} // namespace wr
