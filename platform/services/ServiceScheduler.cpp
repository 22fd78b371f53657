#include "platform/services/ServiceScheduler.h"

#include <algorithm>

namespace wr {

ServiceScheduler::ServiceScheduler(ServiceClock& clock) : clock_(clock), thread_([this] { run(); }) {}

ServiceScheduler::~ServiceScheduler() { stop(); }

void ServiceScheduler::after(double delaySeconds, Task task) {
    if (!task) return;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // From a running task the delay counts from that task's due time: on a stepped clock the
        // time may have moved well past it in one step.
        const double base = std::this_thread::get_id() == thread_.get_id() ? runningDue_ : clock_.now();
        tasks_.emplace(Key{base + std::max(0.0, delaySeconds), nextOrder_++}, std::move(task));
    }
    wake_.notify_all();
}

void ServiceScheduler::advanceTo(double seconds) {
    if (clock_.mode() != ServiceClock::Mode::Stepped) return;
    std::unique_lock lock(mutex_);
    clock_.advanceTo(seconds);
    // Most frames bring nothing due: the service thread is then left asleep (waking it costs two
    // thread switches a frame).
    if (stopping_ || (!running_ && !dueLocked())) return;
    wake_.notify_all();
    idle_.wait(lock, [this] { return stopping_ || (!running_ && !dueLocked()); });
}

void ServiceScheduler::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool ServiceScheduler::dueLocked() const { return !tasks_.empty() && tasks_.begin()->first.first <= clock_.now(); }

void ServiceScheduler::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        if (!dueLocked()) {
            idle_.notify_all();
            if (clock_.mode() == ServiceClock::Mode::Real) wake_.wait_until(lock, clock_.steadyAt(tasks_.begin()->first.first));
            else wake_.wait(lock);
            continue;
        }
        Task task = std::move(tasks_.begin()->second);
        runningDue_ = tasks_.begin()->first.first;
        tasks_.erase(tasks_.begin());
        running_ = true;
        lock.unlock();
        task();
        lock.lock();
        running_ = false;
    }
    idle_.notify_all();
}

} // namespace wr
