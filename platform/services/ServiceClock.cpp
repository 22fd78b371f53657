/*
 * Keeps time in seconds from construction, either by the steady clock or by a counter that
 * advanceTo() raises. Both starting moments are captured together, so stepped UTC is the launch
 * moment plus the counter.
 */
#include "platform/services/ServiceClock.h"

namespace wr {

ServiceClock::ServiceClock(Mode mode)
    : mode_(mode), startSteady_(std::chrono::steady_clock::now()), startUtc_(std::chrono::system_clock::now()) {}

double ServiceClock::now() const {
    if (mode_ == Mode::Stepped) return stepped_.load();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startSteady_).count();
}

ServiceClock::Utc ServiceClock::utcNow() const {
    if (mode_ == Mode::Real) return std::chrono::system_clock::now();
    return startUtc_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(stepped_.load()));
}

void ServiceClock::advanceTo(double seconds) {
    if (mode_ != Mode::Stepped) return;
    double current = stepped_.load();
    // A failed exchange reloads `current`, so the test is repeated against the latest value. At 5,
    // advanceTo(3) leaves 5.
    while (seconds > current && !stepped_.compare_exchange_weak(current, seconds)) {
    }
}

std::chrono::steady_clock::time_point ServiceClock::steadyAt(double seconds) const {
    return startSteady_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(seconds));
}

} // namespace wr
