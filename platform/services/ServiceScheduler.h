#pragma once
// The background thread of the local outside services: where a real SDK would do its work off
// the game's thread (initialising, loading an ad, counting an ad down, fetching remote values),
// the local services schedule a task here. A task that has something to tell the game posts it
// to the main-thread queue; nothing scheduled here touches game objects.
//
// Tasks run one at a time, in the order of their due time (ties in the order scheduled), once
// the service clock reaches it. A task that schedules another counts its delay from its own due
// time, so a repeating task keeps its period however far one step moves a stepped clock. On a stepped clock, advanceTo() moves the clock and returns only
// when every task due by then has run (including tasks those tasks schedule for the same
// moment), so what they post is in the queue before the next frame drains it.
//
// Thread-safe. stop() (also the destructor) ends the thread; tasks not yet run are dropped.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/services/ServiceClock.h"

namespace wr {

class ServiceScheduler {
public:
    using Task = std::function<void()>;

    explicit ServiceScheduler(ServiceClock& clock);
    ~ServiceScheduler();
    ServiceScheduler(const ServiceScheduler&) = delete;
    ServiceScheduler& operator=(const ServiceScheduler&) = delete;

    // Runs `task` on the service thread `delaySeconds` (at least 0) from now on the service clock.
    void after(double delaySeconds, Task task);
    // Stepped clock: moves it to `seconds` and waits for every task due by then. Real clock: nothing.
    void advanceTo(double seconds);
    void stop();

    ServiceClock& clock() { return clock_; }

private:
    using Key = std::pair<double, std::uint64_t>;  // due time, order of scheduling
    void run();
    bool dueLocked() const;

    ServiceClock& clock_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<Key, Task> tasks_;
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;  // a task is running now
    double runningDue_ = 0; // and the time it was due
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace wr
