#include "engine/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation*)> fn) {
    if (!fn) return;
    if (done_) {
        fn(this);
    } else {
        completed_.Subscribe(std::move(fn));
    }
}

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    completed_.Raise(this);
}

}  // namespace engine
