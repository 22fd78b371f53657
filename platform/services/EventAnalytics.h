#pragma once
// The event analytics service: a dependency check that must pass before use, the collection
// switch, and named events with or without parameters. Reports are fire-and-forget.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wr {

// The answer of the dependency check: available, or the reason it is not.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdateRequired,
    UnavailableOther, // any other reason; also what the game assumes before the answer arrives
};

// The status's name as the game writes it in its log line.
constexpr std::string_view dependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

struct EventParameter {
    std::string name;
    std::variant<std::string, double> value;
};

class EventAnalytics {
public:
    virtual ~EventAnalytics() = default;

    // Checks (and where possible repairs) what the service needs, in the background; answers once,
    // later, on the main thread.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> onAnswer) = 0;
    virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void logEvent(std::string_view name) = 0;
    virtual void logEvent(std::string_view name, const std::vector<EventParameter>& parameters) = 0;
};

} // namespace wr
