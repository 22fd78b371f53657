/*
 * Collects tasks under a mutex and runs them in batches outside it, so a running task can post
 * without deadlock.
 */
#include "platform/app/MainThreadQueue.h"

#include <iterator>

namespace wr {

void MainThreadQueue::post(Task task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    std::size_t ran = 0;
    try {
        for (; ran < batch.size(); ++ran) batch[ran]();
    } catch (...) {
        std::lock_guard lock(mutex_);
        // The throwing task is dropped: if B of A, B, C throws, C goes ahead of anything posted
        // meanwhile.
        tasks_.insert(tasks_.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(ran) + 1),
                      std::make_move_iterator(batch.end()));
        throw;
    }
    return ran;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

} // namespace wr
