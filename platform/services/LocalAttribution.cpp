/*
 * Packs each ad-revenue call into one JSON object and appends it to the event store at once,
 * stamped from the service clock. There is no switch-on step, so the first call already counts.
 */
#include "platform/services/LocalAttribution.h"

#include <nlohmann/json.hpp>

#include "platform/services/EventStore.h"
#include "platform/services/ReportTime.h"

namespace wr {

const char* LocalAttribution::networkName(MediationNetwork network) {
    return network == MediationNetwork::LocalAdNetwork ? "LocalAdNetwork" : "Custom";
}

void LocalAttribution::logAdRevenue(std::string_view monetizationNetwork, MediationNetwork mediationNetwork,
                                    double revenue, std::string_view currencyCode,
                                    const AttributionParameters& additionalParameters) {
    // Made an object explicitly, so that a report without additional parameters holds {} and not
    // null. A key met twice keeps its first place and takes the last value.
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    for (const auto& [key, value] : additionalParameters) extra[key] = value;
    nlohmann::ordered_json j{{"mediationNetwork", networkName(mediationNetwork)},
                             {"revenue", revenue},
                             {"currency", currencyCode},
                             {"parameters", extra}};
    store_.append(Report{reportTimeMs(clock_), "Attribution", "adRevenue", std::string(monetizationNetwork), j.dump()});
}

} // namespace wr
