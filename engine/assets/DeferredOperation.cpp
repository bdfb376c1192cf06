/*
 * Parks work in one process-wide queue that an AfterUpdate hook drains in a later frame, with
 * ForceComplete as the shared path to completion for the queue and for callers who cannot wait.
 */
#include "engine/assets/DeferredOperation.h"

#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

struct DeferredQueue {
    struct Entry {
        std::shared_ptr<DeferredOperation> op;
        std::uint64_t frame;
    };
    std::vector<Entry> entries;
    Runtime::HookId hook = 0;

    static DeferredQueue& Instance() {
        static DeferredQueue* q = new DeferredQueue();
        return *q;
    }

    void Run() {
        const std::uint64_t now = Runtime::Instance().frame();
        // Work may queue more operations: those wait for the next frame.
        std::vector<Entry> due;
        // Due entries leave the list before any work runs, since that work may call Schedule and
        // grow the vector. An operation queued in frame 10 stays while now is 10 and runs when it
        // is 11.
        std::erase_if(entries, [&](const Entry& e) {
            if (e.frame >= now) return false;
            due.push_back(e);
            return true;
        });
        for (const auto& e : due) e.op->ForceComplete();
    }
};

void DeferredOperation::Schedule(const std::shared_ptr<DeferredOperation>& op, std::function<void()> work) {
    op->work_ = std::move(work);
    DeferredQueue& q = DeferredQueue::Instance();
    q.entries.push_back({op, Runtime::Instance().frame()});
    if (q.hook == 0) q.hook = Runtime::Instance().AddHook(Phase::AfterUpdate, [] { DeferredQueue::Instance().Run(); });
}

void DeferredOperation::ForceComplete() {
    // Covers an operation forced early whose queue entry comes due later, and work that forces its
    // own operation.
    if (isDone() || running_) return;
    running_ = true;
    auto work = std::move(work_);
    work_ = nullptr;
    if (work) Runtime::Guard(nullptr, work);  // a failing load still completes (with no result)
    running_ = false;
    Complete();
}

}  // namespace engine
