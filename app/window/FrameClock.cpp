/*
 * Measures frame steps on the steady clock, which changes to the system time do not move.
 */
#include "app/window/FrameClock.h"

#include <algorithm>

namespace wr {

// Time above the cap is dropped, not carried over: a 2.5 s stall gives 0.1, and the next tick
// counts from now.
double FrameClock::tick() {
    auto now = std::chrono::steady_clock::now();
    double step = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::clamp(step, 0.0, maxStep_);
}

double FrameClock::elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

} // namespace wr
