/*
 * Reads the services' UTC time, or the system clock's when none is set.
 */
#include "platform/services/OutsideServices.h"

#include "platform/services/ServiceClock.h"

namespace wr {

std::chrono::system_clock::time_point OutsideServices::utcNow() const {
    return clock ? clock->utcNow() : std::chrono::system_clock::now();
}

} // namespace wr
