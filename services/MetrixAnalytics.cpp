/*
 * Gates analytics events behind an asynchronous dependency check. onStart settles which instance
 * stays and requests the check, onDependencies takes the answer, and LogEvent forwards text only
 * once that answer has set the shared metrixInitialized flag.
 */
#include "services/MetrixAnalytics.h"

#include "platform/app/Application.h"
#include "platform/scene/Host.h"

namespace wr {

void MetrixAnalytics::onStart() {
    // The duplicate leaves before Instance is written and before a second check is requested.
    if (MetrixAnalytics* other = Instance.get(); other && other != this) {
        world().destroy(object());
        return;
    }
    Instance = ref<MetrixAnalytics>();
    // The answer comes later, so the callback holds a reference and looks the component up again
    // instead of keeping a raw pointer.
    if (EventAnalytics* events = world().app().services().eventAnalytics)
        events->checkAndFixDependencies([self = ref<MetrixAnalytics>()](DependencyStatus status) {
            if (MetrixAnalytics* bridge = self.get()) bridge->onDependencies(status);
        });
    world().dontDestroyOnLoad(object());
}

void MetrixAnalytics::onDependencies(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        if (EventAnalytics* events = world().app().services().eventAnalytics) events->setAnalyticsCollectionEnabled(true);
        metrixInitialized = true;
        return;
    }
    world().log().info("Could not resolve all Metrix dependencies: " + std::string(dependencyStatusName(status)));
}

void MetrixAnalytics::LogEvent(const std::string& info) {
    if (!metrixInitialized) return;
    if (EventAnalytics* events = world().app().services().eventAnalytics) events->logEvent(info);
}

} // namespace wr
