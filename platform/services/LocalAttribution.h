#pragma once
// The attribution service of Attribution.h, kept on this machine: every ad-revenue report is a
// row of the event store (service "Attribution", kind "adRevenue", named after the monetisation
// network; parameters: mediation network, revenue, currency and the additional parameters in
// their order). It sends nothing anywhere else.
//
// Main thread only.
#include "platform/services/Attribution.h"

namespace wr {

class EventStore;
class ServiceClock;

class LocalAttribution : public Attribution {
public:
    LocalAttribution(EventStore& store, const ServiceClock& clock) : store_(store), clock_(clock) {}

    void logAdRevenue(std::string_view monetizationNetwork, MediationNetwork mediationNetwork, double revenue,
                      std::string_view currencyCode, const AttributionParameters& additionalParameters) override;

    static const char* networkName(MediationNetwork network);

private:
    EventStore& store_;
    const ServiceClock& clock_;
};

} // namespace wr
