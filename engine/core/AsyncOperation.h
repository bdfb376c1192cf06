#pragma once

#include <functional>
#include <memory>

#include "base/Event.h"
#include "engine/core/Routine.h"

namespace engine {

// A long operation that routines can await (co_await op). Producers (bundle loads, scene loads,
// web requests) derive from it or drive one, set the progress and call Complete once.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    // Scene loads hold at 0.9 while this is false.
    bool allowSceneActivation() const { return allowSceneActivation_; }
    virtual void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

    // Raised once, when the operation completes.
    base::Event<AsyncOperation*>& completed() { return completed_; }
    // Calls at once when already done, else on completion.
    void OnCompleted(std::function<void(AsyncOperation*)> fn);

    void SetProgress(float progress) { progress_ = progress; }
    // Marks done (progress 1) and raises completed; later calls do nothing.
    void Complete();

    struct Awaiter {
        std::shared_ptr<AsyncOperation> op;
        bool await_ready() const noexcept { return op == nullptr || op->isDone(); }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };

private:
    base::Event<AsyncOperation*> completed_;
    float progress_ = 0.0f;
    int priority_ = 0;
    bool done_ = false;
    bool allowSceneActivation_ = true;
};

// Resumes at step 4 of the first frame at which the operation is done (at once if it already is).
inline AsyncOperation::Awaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) {
    return AsyncOperation::Awaiter{op};
}
inline AsyncOperation::Awaiter operator co_await(AsyncOperation& op) {
    return AsyncOperation::Awaiter{op.shared_from_this()};
}

}  // namespace engine
