/*
 * Checks that each index runs once, that threads are reused, that a dependency finishes first, and
 * that an error in a body comes out of Complete.
 */
#include "engine/core/Jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(Jobs, ParallelForRunsEveryIndexOnceOnTheSharedPool) {
    // In batches of 4 these counts give 0, 1, 1, 2 and 26 batches, covering empty, partial, exact
    // and many.
    for (std::size_t count : {0u, 1u, 4u, 5u, 103u}) {
        std::vector<std::atomic<int>> hits(count);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        auto job = engine::JobSystem::ScheduleParallelFor(count, 4, [&](std::size_t i) {
            hits[i]++;
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
        job.Complete();
        EXPECT_TRUE(job.IsCompleted());
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(hits[i].load(), 1) << count << " at " << i;
        // The extra one is the calling thread, which runs batches itself inside Complete.
        EXPECT_LE(threads.size(), engine::JobSystem::WorkerCount() + 1) << "no thread per job";
    }
}

TEST(Jobs, ABodyErrorReachesCompleteAndDependenciesRunFirst) {
    std::atomic<int> first{0};
    auto a = engine::JobSystem::ScheduleParallelFor(8, 4, [&](std::size_t) { first++; });
    // A plain int is enough: it is read only after Complete, which synchronises with the finished
    // batch through the job's mutex.
    int seen = -1;
    auto b = engine::JobSystem::ScheduleParallelFor(1, 4, [&](std::size_t) { seen = first.load(); }, a);
    b.Complete();
    EXPECT_EQ(seen, 8);
    auto bad = engine::JobSystem::ScheduleParallelFor(10, 4, [](std::size_t i) {
        if (i == 7) throw std::runtime_error("boom");
    });
    EXPECT_THROW(bad.Complete(), std::runtime_error);
}

}  // namespace
