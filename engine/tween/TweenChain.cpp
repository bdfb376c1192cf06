/*
 * Plays a list of items in order along one time line. Apply turns the chain's raw progress into
 * seconds, and RunTo spends the time since the last call on the current item, passing whatever is
 * left to the next. The index, item time and position hold the place between frames, and Reset
 * rewinds them. ActionTask is a separate delayed call built on the same base.
 */
#include "engine/tween/TweenChain.h"

namespace engine {

TweenChain* TweenChain::Append(std::shared_ptr<Tweenable> tween) {
    if (tween) items_.push_back(Item{std::move(tween), 0.0f, {}});
    return this;
}

TweenChain* TweenChain::AppendInterval(float seconds) {
    items_.push_back(Item{nullptr, seconds > 0.0f ? seconds : 0.0f, {}});
    return this;
}

TweenChain* TweenChain::AppendCallback(Callback action) {
    items_.push_back(Item{nullptr, 0.0f, std::move(action)});
    return this;
}

// Endless loops count once. A 0.5 s tween with 2 loops and a 0.5 s pause give 1.5.
float TweenChain::Duration() const {
    float total = 0.0f;
    for (const auto& it : items_) {
        if (!it.tween) {
            total += it.interval;
            continue;
        }
        const int loops = it.tween->loops();
        total += it.tween->delay() + it.tween->Duration() * static_cast<float>(loops < 1 ? 1 : loops);
    }
    return total;
}

void TweenChain::Reset() {
    Tweenable::Reset();
    index_ = 0;
    itemTime_ = 0.0f;
    position_ = 0.0f;
}

// Uses `raw`, so an ease set on the chain does not bend the items' times.
void TweenChain::Apply(float, float raw) { RunTo(raw * Duration()); }

void TweenChain::RunTo(float t) {
    float dt = t - position_;
    position_ = t;
    while (index_ < items_.size()) {
        // Copies: an item's callbacks may append to the chain, moving its items.
        if (std::shared_ptr<Tweenable> tween = items_[index_].tween) {
            // Items restart with the chain.
            if (itemTime_ == 0.0f && !tween->isPlaying()) tween->Prepare();
            const float left = tween->Advance(dt);
            itemTime_ += dt - left;
            if (!tween->isComplete()) return;
            dt = left;
        } else {
            const float need = items_[index_].interval - itemTime_;
            // A callback needs 0 s, so it runs in the same step that ended the item before it.
            if (dt < need) {
                itemTime_ += dt;
                return;
            }
            dt -= need;
            if (Callback action = items_[index_].action) action();
        }
        ++index_;
        itemTime_ = 0.0f;
    }
}

std::shared_ptr<ActionTask> ActionTask::Delay(float seconds, Callback action, Object* context) {
    auto task = std::make_shared<ActionTask>();
    task->SetDelay(seconds);
    task->action = std::move(action);
    task->target = context;
    task->Start();
    return task;
}

void ActionTask::Apply(float, float raw) {
    if (raw < 1.0f) return;
    // A destroyed context cancels the call whatever the target guard says.
    if (target.get() == nullptr && hadTarget()) return;
    if (action) action();
}

}  // namespace engine
