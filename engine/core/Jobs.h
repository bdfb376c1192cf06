#pragma once
// The engine's job system: a parallel-for over an index range, handed out in batches to a small
// shared pool of worker threads (no thread per job), with a blocking Complete.
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class JobHandle {
public:
    JobHandle() = default;
    // Blocks until every index of the job has run; the first error of a job body is rethrown.
    void Complete();
    bool IsCompleted() const;

    struct State;

private:
    friend class JobSystem;
    explicit JobHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

class JobSystem {
public:
    // Runs body(i) for i in [0, count) on the workers, batchSize indices at a time, after
    // dependsOn has completed. A count of 0 gives a completed handle.
    static JobHandle ScheduleParallelFor(std::size_t count, std::size_t batchSize,
                                         std::function<void(std::size_t)> body, JobHandle dependsOn = {});
    static std::size_t WorkerCount();
};

}  // namespace engine
