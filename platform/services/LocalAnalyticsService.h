#pragma once
// The analytics service with remote configuration of AnalyticsService.h, kept on this machine:
// after initialize(), every custom, progression and ad event is a row of the event store
// (service "Analytics"; kind "custom", "progression" or "ad"). Reports before initialize() are
// dropped: the service is started only once the player has consented. The remote values come
// from a RemoteConfigFile. It sends nothing anywhere else.
//
// Main thread only.
#include "platform/services/AnalyticsService.h"

namespace wr {

class EventStore;
class RemoteConfigFile;
class ServiceClock;

class LocalAnalyticsService : public AnalyticsService {
public:
    LocalAnalyticsService(EventStore& store, RemoteConfigFile& remote, const ServiceClock& clock);

    void initialize() override { initialized_ = true; }
    void customEvent(std::string_view name) override;
    void progressionEvent(ProgressionStatus status, std::string_view environment, std::string_view stage) override;
    void adEvent(AdType type, std::string_view provider, std::string_view adUnitName, double revenue) override;
    void requestRemoteValues(std::function<void()> onUpdated) override;
    std::string readRemoteValue(std::string_view key, std::string_view defaultValue) const override;

    bool initialized() const { return initialized_; }
    static const char* statusName(ProgressionStatus status);
    static const char* typeName(AdType type);

private:
    void append(const char* kind, std::string_view name, std::string parameters);

    EventStore& store_;
    RemoteConfigFile& remote_;
    const ServiceClock& clock_;
    bool initialized_ = false;
};

} // namespace wr
