/*
 * Checks the deadline arithmetic on made-up times, with no clock or sleep involved, then real
 * waits, comparing each returned deadline with the one before.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/window/FramePacer.h"

namespace wr {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacerTest, NextDeadlineKeepsTheScheduleUnlessAFrameIsMoreThanAPeriodLate) {
    const Clock::time_point t0{};
    struct Case {
        const char* what;
        // Both offsets count from the previous deadline, so with the 16ms period 25ms means 9ms
        // late.
        Clock::duration nowAfterPrevious;
        Clock::duration expectedAfterPrevious;
    };
    const Case cases[] = {
        {"ready early: one period after the previous deadline", 3ms, 16ms},
        {"ready just at the deadline", 16ms, 16ms},
        {"late by less than a period: the deadline is kept, so the lost time is made up", 25ms, 16ms},
        {"late by exactly a period: still on the schedule", 32ms, 16ms},
        {"late by more than a period: a new schedule starts now", 40ms, 40ms},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePacer::nextDeadline(t0, t0 + c.nowAfterPrevious, 16ms), t0 + c.expectedAfterPrevious) << c.what;
}

TEST(FramePacerTest, WaitNeverReturnsBeforeItsDeadlineAndDeadlinesArePeriodsApart) {
    FramePacer pacer(1ms);
    // The first deadline is only the baseline for the loop's comparisons.
    Clock::time_point previous = pacer.wait(4ms);
    for (int i = 0; i < 5; ++i) {
        const Clock::time_point deadline = pacer.wait(4ms);
        EXPECT_GE(Clock::now(), deadline);
        // A busy machine may make a frame more than a period late; then a new schedule starts.
        if (deadline - previous != 4ms) {
            // A new schedule starts only when now is over one period past the due time, so the gap
            // must exceed two periods, 2 x 4ms.
            EXPECT_GT(deadline - previous, 8ms);
        }
        previous = deadline;
    }
}

} // namespace
} // namespace wr
