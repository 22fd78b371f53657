/*
 * Measures elapsed time as fractional seconds, testing for "never" before it subtracts.
 */
#include "services/AdPacing.h"

#include <limits>

namespace wr {

double AdPacing::secondsSince(Utc since, Utc now) {
    if (since == Utc::min()) return std::numeric_limits<double>::infinity();
    return std::chrono::duration<double>(now - since).count();
}

} // namespace wr
