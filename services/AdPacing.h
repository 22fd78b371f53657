#pragma once
// The arithmetic of the ad manager's two pauses, on UTC date-times. A pause starts at the
// earliest representable date-time, which stands for "never": the time since it is then longer
// than any pause (subtracting it from now would overflow).
#include <chrono>

namespace wr {

struct AdPacing {
    using Utc = std::chrono::system_clock::time_point;

    // Fractional seconds from `since` to `now`; +infinity when `since` is the earliest date-time.
    static double secondsSince(Utc since, Utc now);
    // The pause since `since` is over: strictly more than `seconds` have passed.
    static bool over(Utc since, Utc now, double seconds) { return secondsSince(since, now) > seconds; }
};

} // namespace wr
