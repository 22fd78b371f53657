/*
 * Paces frames by sleeping towards a deadline and yielding for the last stretch.
 */
#include "app/window/FramePacer.h"

#include <thread>

namespace wr {

FramePacer::Clock::time_point FramePacer::nextDeadline(Clock::time_point previous, Clock::time_point now,
                                                       Clock::duration period) {
    const Clock::time_point next = previous + period;
    // With a 16 ms period and a previous deadline of 100, a frame at 130 keeps 116, while one at
    // 133 is 17 late and restarts at 133.
    return now - next > period ? now : next;
}

FramePacer::Clock::time_point FramePacer::wait(Clock::duration period) {
    const Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        deadline_ = now;
        return deadline_;
    }
    deadline_ = nextDeadline(deadline_, now, period);
    // A deadline already past skips both waits.
    if (deadline_ - now > margin_) std::this_thread::sleep_until(deadline_ - margin_);
    while (Clock::now() < deadline_) std::this_thread::yield();
    return deadline_;
}

} // namespace wr
