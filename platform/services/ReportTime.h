#pragma once
// The time of a report in the event store: UTC milliseconds since 1970 on the service clock.
#include <chrono>

#include "platform/services/ServiceClock.h"

namespace wr {

inline long long reportTimeMs(const ServiceClock& clock) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock.utcNow().time_since_epoch()).count();
}

} // namespace wr
