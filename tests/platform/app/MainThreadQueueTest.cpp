/*
 * Checks that posted tasks run in order on the thread that calls drain, and that drain returns how
 * many it ran. Tasks may be posted from other threads or from inside a running task. The tests
 * compare what the tasks recorded with the counts from drain and pending.
 */
#include "platform/app/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace wr {
namespace {

TEST(MainThreadQueue, DrainRunsInOrderAndLeavesNewTasksForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.post([&] {
        ran.push_back("a");
        queue.post([&] { ran.push_back("posted by a"); });
    });
    // An empty function is dropped when posted, so the first drain counts 2 and not 3.
    queue.post({}); // ignored
    queue.post([&] { ran.push_back("b"); });

    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(queue.pending(), 1u);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(ran.back(), "posted by a");
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(MainThreadQueue, ATaskThatThrowsKeepsTheRestQueued) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] { ran.push_back(1); });
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { ran.push_back(3); });
    queue.post([&] { ran.push_back(4); });
    // The throwing task is used up, not retried. Tasks 3 and 4 stay at the front, so 5 queues
    // behind them and the next drain runs three.
    EXPECT_THROW(queue.drain(), std::runtime_error);
    EXPECT_EQ(ran, std::vector<int>{1});
    queue.post([&] { ran.push_back(5); });
    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 5}));
}

TEST(MainThreadQueue, TasksFromManyThreadsAllRunOnTheDrainingThreadInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kTasksEach = 2000;
    MainThreadQueue queue;
    const auto mainThread = std::this_thread::get_id();
    // One list per poster. Sized up front and filled only inside drain, so it needs no lock.
    std::vector<std::vector<int>> seen(kThreads); // touched only by the draining thread
    std::atomic<int> offThread{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kTasksEach; ++i)
                queue.post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offThread;
                    seen[t].push_back(i);
                });
        });
    std::size_t total = 0;
    // Drains while the posters are still adding, until all 8000 tasks have run. A lost task would
    // keep this loop going forever.
    while (total < kThreads * kTasksEach) {
        total += queue.drain();
        std::this_thread::yield();
    }
    for (auto& p : posters) p.join();

    EXPECT_EQ(offThread.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kTasksEach)) << t;
        // Order is promised within one poster only; tasks of different threads may interleave
        // freely.
        for (int i = 0; i < kTasksEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(queue.pending(), 0u);
}

} // namespace
} // namespace wr
