#pragma once
// The local stand-ins of every outside service for one run, made and owned together: the
// service clock and thread, the event store (<data folder>/analytics.db), the local ad network,
// the event analytics service, the analytics service with its remote-configuration file, and
// the attribution service. services() is what the runner hands to the game.
//
// Errors of the services (their settings files, the remote configuration, the event store) go
// to `reportError` (the game's log as engine errors), always called on the main thread.
//
// Shutting down: stop() ends the service thread and writes what the store still holds; after it,
// the services still answer calls (the world's last components may call them as they go) but
// nothing more happens in the background, and errors go to stderr instead of the game's log.
// Call stop() before the world goes, and destroy this after it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/services/AdNetworkSettings.h"
#include "platform/services/AnalyticsSettings.h"
#include "platform/services/MainThreadPost.h"
#include "platform/services/OutsideServices.h"
#include "platform/services/ServiceClock.h"

namespace wr {

class EventStore;
class LocalAdNetwork;
class LocalAnalyticsService;
class LocalAttribution;
class LocalEventAnalytics;
class RemoteConfigFile;
class ServiceScheduler;

struct LocalServicesConfig {
    std::filesystem::path dataDir;             // the event store goes here
    std::filesystem::path adSettingsFile;      // the local ad network's settings
    std::filesystem::path analyticsSettingsFile;
    std::filesystem::path remoteConfigFile;    // default: <dataDir>/remote-config.json
    ServiceClock::Mode clock = ServiceClock::Mode::Real;
    // Set instead of the files (tests): used as they are.
    std::optional<AdNetworkSettings> adSettings;
    std::optional<AnalyticsSettings> analyticsSettings;
};

class LocalServices {
public:
    using ErrorReport = std::function<void(const std::string&)>;

    LocalServices(const LocalServicesConfig& config, MainThreadPost toMainThread, ErrorReport reportError);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    OutsideServices services();
    // Stepped clock: moves the services' time to `seconds` (call it before each frame with the
    // game's time) and waits for what fell due.
    void advanceTo(double seconds);
    void stop();

    ServiceClock& clock() { return *clock_; }
    EventStore& store() { return *store_; }
    LocalAdNetwork& adNetwork() { return *ads_; }
    LocalEventAnalytics& eventAnalytics() { return *events_; }
    LocalAnalyticsService& analytics() { return *analytics_; }
    RemoteConfigFile& remoteConfig() { return *remote_; }

private:
    struct ErrorTarget;
    std::shared_ptr<ErrorTarget> errorTarget_;
    std::unique_ptr<ServiceClock> clock_;
    std::unique_ptr<ServiceScheduler> scheduler_;
    std::unique_ptr<EventStore> store_;
    std::unique_ptr<RemoteConfigFile> remote_;
    std::unique_ptr<LocalAdNetwork> ads_;
    std::unique_ptr<LocalEventAnalytics> events_;
    std::unique_ptr<LocalAnalyticsService> analytics_;
    std::unique_ptr<LocalAttribution> attribution_;
};

} // namespace wr
