#pragma once
// The analytics service that also serves the remote configuration: custom, progression and ad
// events, and remote values read as text with a default. Reports are fire-and-forget.
#include <functional>
#include <string>
#include <string_view>

namespace wr {

enum class ProgressionStatus { Started, Completed, Failed };

enum class AdType { Interstitial, Reward, Banner, Mrec, AppOpen };

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Uses the service's own settings; called once, before any other operation.
    virtual void initialize() = 0;
    virtual void customEvent(std::string_view name) = 0;
    virtual void progressionEvent(ProgressionStatus status, std::string_view environment, std::string_view stage) = 0;
    virtual void adEvent(AdType type, std::string_view provider, std::string_view adUnitName, double revenue) = 0;
    // Fetches the remote values and calls onUpdated on the main thread after each update of them,
    // possibly more than once.
    virtual void requestRemoteValues(std::function<void()> onUpdated) = 0;
    // The remote text of a key, or defaultValue when the key has none.
    virtual std::string readRemoteValue(std::string_view key, std::string_view defaultValue) const = 0;
};

} // namespace wr
