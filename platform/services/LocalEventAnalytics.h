#pragma once
// The event analytics service of EventAnalytics.h, kept on this machine: its dependency check
// answers `checkSeconds` later with the status of the settings (AnalyticsSettings), from the
// service thread through the main-thread queue; once collection is switched on, every event is a
// row of the event store (service "EventAnalytics", kind "event", its parameters as a JSON
// object in their order). Events logged while collection is off are dropped, as the real
// service does. It sends nothing anywhere else.
//
// Main thread only (the answer of the check arrives there too).
#include <atomic>

#include "platform/services/EventAnalytics.h"
#include "platform/services/MainThreadPost.h"

namespace wr {

class EventStore;
class ServiceScheduler;

class LocalEventAnalytics : public EventAnalytics {
public:
    LocalEventAnalytics(DependencyStatus answer, double checkSeconds, ServiceScheduler& scheduler,
                        MainThreadPost toMainThread, EventStore& store);

    void checkAndFixDependencies(std::function<void(DependencyStatus)> onAnswer) override;
    void setAnalyticsCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void logEvent(std::string_view name) override;
    void logEvent(std::string_view name, const std::vector<EventParameter>& parameters) override;

    bool collectionEnabled() const { return enabled_; }

private:
    DependencyStatus answer_;
    double checkSeconds_;
    ServiceScheduler& scheduler_;
    MainThreadPost toMainThread_;
    EventStore& store_;
    bool enabled_ = false;
};

} // namespace wr
