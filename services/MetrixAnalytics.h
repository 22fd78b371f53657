#pragma once
// The analytics bridge: the small component in front of the event analytics service. When it
// starts it becomes the singleton, asks the service to check what it depends on (answered later,
// on the main thread) and survives every scene load; a second copy removes itself. Once the check
// answers "available" collection is switched on and metrixInitialized is set for the rest of the
// run; any other answer leaves the service out for the run (one info line). LogEvent before that
// is dropped silently.
//
// The service is reached through World::app().services().eventAnalytics; a run without one never
// becomes ready.
#include <string>

#include "core/SharedState.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/services/EventAnalytics.h"

namespace wr {

class MetrixAnalytics : public Component {
public:
    static inline InstanceRef<MetrixAnalytics> Instance;
    static inline bool& metrixInitialized = sharedState().metrixInitialized;

    void onStart() override;
    void LogEvent(const std::string& info);
    DependencyStatus status() const { return dependencyStatus; }

    static void reflect(TypeBuilder<MetrixAnalytics>& t) { t.method("LogEvent", &MetrixAnalytics::LogEvent); }

private:
    void onDependencies(DependencyStatus status);

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
};

} // namespace wr
