// The service thread on a stepped clock: tasks run in the order of their due time once the clock
// reaches it, and advanceTo() returns only when everything due has run.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ServiceScheduler.h"

namespace wr {
namespace {

// Checks when and where the scheduler runs its tasks. Tasks on the service thread add entries to a
// locked journal, and the test thread compares the entries after moving the clock. Most tests use
// a stepped clock and so need no sleeping; the last one uses real time and waits on a condition
// variable instead.
class Journal {
public:
    void add(std::string entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }
    std::vector<std::string> entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

TEST(ServiceSchedulerTest, TasksRunOffTheCallersThreadInDueOrderWhenTheClockReachesThem) {
    ServiceClock clock(ServiceClock::Mode::Stepped);
    ServiceScheduler scheduler(clock);
    Journal journal;
    const auto caller = std::this_thread::get_id();
    // A plain bool is enough: the task writes it before advanceTo() returns and the test reads it
    // afterwards. Its starting value would also pass if the task had not run, but the journal
    // entry "a" rules that out.
    bool onCaller = false;
    // Handed in before "a" though due after it, so the result shows sorting by due time and not by
    // the order of the calls.
    scheduler.after(2.0, [&] { journal.add("b"); });
    scheduler.after(1.0, [&] {
        journal.add("a");
        onCaller = std::this_thread::get_id() == caller;
    });
    scheduler.after(2.0, [&] { journal.add("c"); });  // same due time: after b

    scheduler.advanceTo(0.99);
    EXPECT_TRUE(journal.entries().empty());
    scheduler.advanceTo(1.0);
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(onCaller);
    scheduler.advanceTo(5.0);
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ServiceSchedulerTest, AdvanceWaitsForTasksThatDueTasksScheduleForTheSameMoment) {
    ServiceClock clock(ServiceClock::Mode::Stepped);
    ServiceScheduler scheduler(clock);
    Journal journal;
    scheduler.after(1.0, [&] {
        journal.add("first");
        // A delay of 0 from inside a running task is due at 1.0 s as well, so advanceTo(1.0) has
        // to wait for it too. "later" is due at 1.5 s and must stay out until then.
        scheduler.after(0, [&] {
            journal.add("second");
            scheduler.after(0.5, [&] { journal.add("later"); });
        });
    });
    scheduler.advanceTo(1.0);
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"first", "second"}));
    scheduler.advanceTo(1.5);
    EXPECT_EQ(journal.entries().back(), "later");
}

TEST(ServiceSchedulerTest, StopDropsWhatIsNotYetDueAndRefusesNewTasks) {
    ServiceClock clock(ServiceClock::Mode::Stepped);
    ServiceScheduler scheduler(clock);
    Journal journal;
    scheduler.after(1.0, [&] { journal.add("dropped"); });
    scheduler.stop();
    scheduler.after(0, [&] { journal.add("refused"); });
    // Besides running nothing, advanceTo() has to return after stop() and not wait for the dropped
    // task.
    scheduler.advanceTo(10);
    EXPECT_TRUE(journal.entries().empty());
}

TEST(ServiceSchedulerTest, RealClockRunsATaskOnItsOwnAfterItsDelay) {
    ServiceClock clock(ServiceClock::Mode::Real);
    ServiceScheduler scheduler(clock);
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
    const double start = clock.now();
    double at = 0;
    scheduler.after(0.05, [&] {
        std::lock_guard lock(mutex);
        at = clock.now();
        done = true;
        ran.notify_all();
    });
    std::unique_lock lock(mutex);
    // The condition also covers a task that finished before the wait began, when the notification
    // is already gone. The five seconds are just a limit for a failure; normally the wait ends
    // much sooner.
    ASSERT_TRUE(ran.wait_for(lock, std::chrono::seconds(5), [&] { return done; }));
    // start is read before the task is handed in, so a slow machine can only make this difference
    // larger.
    EXPECT_GE(at - start, 0.05);
}

} // namespace
} // namespace wr
