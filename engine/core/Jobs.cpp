/*
 * Runs index ranges in batches on a small shared set of threads. The handle and the pool's queue
 * share one State: workers and the thread in Complete claim batches from it through an atomic
 * counter, and a count under its mutex tells when the last batch has finished. Claiming and
 * finishing are tracked apart, because a job can have nothing left to take while batches are still
 * running.
 */
#include "engine/core/Jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct JobHandle::State {
    std::function<void(std::size_t)> body;
    std::size_t count = 0;
    std::size_t batch = 1;
    std::atomic<std::size_t> next{0};
    std::size_t batchesLeft = 0;  // guarded by mutex
    std::exception_ptr error;     // guarded by mutex
    std::mutex mutex;
    std::condition_variable done;

    // Takes one batch; false when none is left to take.
    bool RunBatch() {
        // The atomic add gives each caller its own range. With count 10 and batch 4 the claims are
        // [0, 4), [4, 8) and [8, 10); the next one starts at 12 and returns false.
        const std::size_t from = next.fetch_add(batch);
        if (from >= count) return false;
        const std::size_t to = std::min(count, from + batch);
        std::exception_ptr failure;
        try {
            for (std::size_t i = from; i < to; ++i) body(i);
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(mutex);
        // A throw skips the rest of its own batch only. The batch still counts as finished, or
        // Complete would wait forever.
        if (failure && !error) error = failure;
        if (--batchesLeft == 0) done.notify_all();
        return true;
    }
};

namespace {

// A few long-lived workers shared by every job; they sleep while there is no work.
class Pool {
public:
    Pool() {
        // hardware_concurrency may return 0, so at least 2 is assumed: that gives 1 worker, and 8
        // cores give 4.
        const unsigned hw = std::max(2u, std::thread::hardware_concurrency());
        const unsigned n = std::min(4u, hw - 1);
        for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { Loop(); });
    }
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : workers_) t.join();
    }
    void Push(std::shared_ptr<JobHandle::State> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_all();
    }
    std::size_t size() const { return workers_.size(); }

private:
    void Loop() {
        while (true) {
            std::shared_ptr<JobHandle::State> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                // The job stays at the front so that other workers can join in on it.
                job = jobs_.front();
            }
            if (!job->RunBatch()) {
                std::lock_guard lock(mutex_);
                // Another worker may have removed the job already, so the front is compared before
                // popping.
                if (!jobs_.empty() && jobs_.front() == job) jobs_.pop_front();
            }
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<JobHandle::State>> jobs_;
    std::vector<std::thread> workers_;
    bool stop_ = false;
};

Pool& SharedPool() {
    static Pool pool;
    return pool;
}

}  // namespace

void JobHandle::Complete() {
    if (!state_) return;
    // The caller helps with what is left instead of only sleeping.
    while (state_->RunBatch()) {
    }
    std::unique_lock lock(state_->mutex);
    state_->done.wait(lock, [this] { return state_->batchesLeft == 0; });
    // Taking the error out means that it is thrown once, even if several handles share this state.
    if (auto error = std::exchange(state_->error, nullptr)) std::rethrow_exception(error);
}

bool JobHandle::IsCompleted() const {
    if (!state_) return true;
    std::lock_guard lock(state_->mutex);
    return state_->batchesLeft == 0;
}

JobHandle JobSystem::ScheduleParallelFor(std::size_t count, std::size_t batchSize,
                                         std::function<void(std::size_t)> body, JobHandle dependsOn) {
    // Blocks the calling thread, and an error from the dependency leaves here before the new job
    // exists.
    dependsOn.Complete();
    auto state = std::make_shared<JobHandle::State>();
    state->body = std::move(body);
    state->count = count;
    state->batch = std::max<std::size_t>(1, batchSize);
    // Rounds up: 10 indices in fours give 13 / 4 = 3 batches. A count of 0 gives 0, so the handle
    // is complete without being queued.
    state->batchesLeft = (count + state->batch - 1) / state->batch;
    if (count > 0) SharedPool().Push(state);
    return JobHandle(std::move(state));
}

std::size_t JobSystem::WorkerCount() { return SharedPool().size(); }

}  // namespace engine
