#pragma once
// Work handed to the main thread: any thread posts a task, the main loop drains the queue once a
// frame. Service callbacks (ads, analytics, remote configuration) reach the game this way, so game
// code only ever runs on the main thread.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace wr {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Safe from any thread. An empty task is ignored.
    void post(Task task);

    // Main thread only. Runs, in posting order, every task queued when the call began; tasks posted
    // meanwhile (also by a running task) wait for the next drain. If a task throws, the tasks after
    // it go back to the front of the queue and the exception propagates. Returns the number run.
    std::size_t drain();

    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

} // namespace wr
