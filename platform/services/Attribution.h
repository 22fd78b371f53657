#pragma once
// The attribution service, which receives the revenue of every paid ad.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wr {

// The attribution service's own names for ad mediation services.
enum class MediationNetwork { LocalAdNetwork, Custom };

// Text parameters in the order they were added.
using AttributionParameters = std::vector<std::pair<std::string, std::string>>;

class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void logAdRevenue(std::string_view monetizationNetwork, MediationNetwork mediationNetwork, double revenue,
                              std::string_view currencyCode, const AttributionParameters& additionalParameters) = 0;
};

} // namespace wr
