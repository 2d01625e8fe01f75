// Work handed to the main thread from other threads.

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "platform/MainThreadQueue.h"

namespace qm::test {
namespace {

TEST(MainThreadQueue, WorkFromOtherThreadsRunsOnTheDrainingThreadInPostOrder) {
    MainThreadQueue queue;
    const std::thread::id main = std::this_thread::get_id();
    // Neither this vector nor the flag below has a lock. The workers only pass references to them
    // into the posted pieces, and the pieces touch them on the draining thread.
    std::vector<std::pair<int, int>> ran;  // (thread, piece)
    bool everyPieceOnMain = true;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&queue, &ran, &everyPieceOnMain, main, t] {
            for (int i = 0; i < 100; ++i)
                queue.Post([&ran, &everyPieceOnMain, main, t, i] {
                    everyPieceOnMain = everyPieceOnMain && std::this_thread::get_id() == main;
                    ran.emplace_back(t, i);
                });
        });
    }
    // Joining first puts all 4 x 100 pieces in the queue, so one Drain has an exact count to
    // return.
    for (std::thread& w : workers) w.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";
    EXPECT_EQ(queue.Drain(), 400);
    EXPECT_TRUE(everyPieceOnMain);
    ASSERT_EQ(ran.size(), 400u);
    int next[4] = {0, 0, 0, 0};
    // The four threads may interleave freely; only the order within each is fixed. next[t] is the
    // piece expected from thread t: (0,0), (2,0), (0,1) passes, while (0,1) ahead of (0,0) fails.
    for (const auto& [t, i] : ran) EXPECT_EQ(i, next[t]++) << "thread " << t;
    EXPECT_TRUE(queue.empty());
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsAndAThrowingPieceStopsNothingElse) {
    LogCapture log;
    MainThreadQueue queue;
    std::vector<int> ran;
    // This piece posts from inside Drain, so Post has to be callable while the queue is being
    // drained.
    queue.Post([&] {
        ran.push_back(1);
        queue.Post([&] { ran.push_back(3); });
    });
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { ran.push_back(2); });
    // The piece that throws counts as run, and the one posted during the drain does not, which
    // gives 3 here and 1 next time.
    EXPECT_EQ(queue.Drain(), 3);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Platform callback failed: boom"));
    EXPECT_FALSE(queue.empty());
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace qm::test
