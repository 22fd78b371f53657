/*
 * Turns custom, progression and ad events into rows of the event store and answers remote-value
 * reads from the remote configuration. The event methods all end in append(), which stamps the
 * time and drops the row until initialize() has run. The two remote-value methods have no such
 * gate and work before it.
 */
#include "platform/services/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include "platform/services/EventStore.h"
#include "platform/services/RemoteConfigFile.h"
#include "platform/services/ReportTime.h"

namespace wr {

LocalAnalyticsService::LocalAnalyticsService(EventStore& store, RemoteConfigFile& remote, const ServiceClock& clock)
    : store_(store), remote_(remote), clock_(clock) {}

const char* LocalAnalyticsService::statusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Started: return "Started";
    case ProgressionStatus::Completed: return "Completed";
    case ProgressionStatus::Failed: return "Failed";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. As the switch has
    // no default label, compilers can warn when a new enumerator has no case.
    return "Started";
}

const char* LocalAnalyticsService::typeName(AdType type) {
    switch (type) {
    case AdType::Interstitial: return "Interstitial";
    case AdType::Reward: return "Reward";
    case AdType::Banner: return "Banner";
    case AdType::Mrec: return "Mrec";
    case AdType::AppOpen: return "AppOpen";
    }
    return "Banner";
}

void LocalAnalyticsService::append(const char* kind, std::string_view name, std::string parameters) {
    if (!initialized_) return;
    store_.append(Report{reportTimeMs(clock_), "Analytics", kind, std::string(name), std::move(parameters)});
}

void LocalAnalyticsService::customEvent(std::string_view name) { append("custom", name, "{}"); }

void LocalAnalyticsService::progressionEvent(ProgressionStatus status, std::string_view environment,
                                             std::string_view stage) {
    // append() would drop the event anyway; leaving here saves building the JSON for it.
    if (!initialized_) return;
    // Keys keep this order: environment "Forest" and stage "3" become
    // {"environment":"Forest","stage":"3"}. The text must be valid UTF-8, or dump() throws.
    nlohmann::ordered_json j{{"environment", environment}, {"stage", stage}};
    append("progression", statusName(status), j.dump());
}

void LocalAnalyticsService::adEvent(AdType type, std::string_view provider, std::string_view adUnitName,
                                    double revenue) {
    if (!initialized_) return;
    nlohmann::ordered_json j{{"provider", provider}, {"adUnitName", adUnitName}, {"revenue", revenue}};
    append("ad", typeName(type), j.dump());
}

void LocalAnalyticsService::requestRemoteValues(std::function<void()> onUpdated) {
    remote_.subscribe(std::move(onUpdated));
}

std::string LocalAnalyticsService::readRemoteValue(std::string_view key, std::string_view defaultValue) const {
    // The default is copied into an owned string, so the result stays valid after the caller's
    // view has gone.
    return remote_.value(key).value_or(std::string(defaultValue));
}

} // namespace wr
