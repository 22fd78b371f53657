#pragma once
// Holds frames to a steady rate when the display gives no vsync (Window::vsync() is false).
//
// Each deadline is one period after the previous deadline, not after the frame's own start, so
// the pace does not drift by what a frame costs or by how late a sleep wakes. A sleep on a busy
// machine can wake a millisecond or more late, so wait() sleeps only until shortly before the
// deadline and then yields the processor until the deadline has passed. A frame that is more
// than a period late starts a new schedule from now instead of rushing through frames to catch
// up.
#include <chrono>

namespace wr {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // `margin`: how long before the deadline the sleep ends and the precise wait begins.
    explicit FramePacer(Clock::duration margin = std::chrono::microseconds(2000)) : margin_(margin) {}

    // Waits for the next deadline of frames `period` long and returns it; never returns before it.
    // The first call only starts the schedule.
    Clock::time_point wait(Clock::duration period);

    // The deadline after `previous` for a frame that is ready at `now`.
    static Clock::time_point nextDeadline(Clock::time_point previous, Clock::time_point now, Clock::duration period);

private:
    Clock::duration margin_;
    Clock::time_point deadline_{};
    bool started_ = false;
};

} // namespace wr
