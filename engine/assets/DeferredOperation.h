#pragma once

#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace engine {

// An operation whose work runs at step 4 of a later frame than the one that asked for it (never
// inside the request), or at once when a caller needs its result early (ForceComplete).
class DeferredOperation : public AsyncOperation {
public:
    // Queues `op`; its work runs in the first AfterUpdate pass of a later frame.
    static void Schedule(const std::shared_ptr<DeferredOperation>& op, std::function<void()> work);
    // Runs the work now if it has not run yet, and completes.
    void ForceComplete();

private:
    friend struct DeferredQueue;
    std::function<void()> work_;
    bool running_ = false;
};

}  // namespace engine
