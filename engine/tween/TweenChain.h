#pragma once
// Runs tweens, pauses and callbacks one after another as one tween.
#include <memory>
#include <vector>

#include "engine/tween/Tweenable.h"

namespace engine {

class TweenChain final : public Tweenable {
public:
    TweenChain() {
        SetEase(TweenEase::Linear);
        UseOwnDuration();
    }

    // Items are driven by the chain; they must not be started on their own.
    TweenChain* Append(std::shared_ptr<Tweenable> tween);
    TweenChain* AppendInterval(float seconds);
    TweenChain* AppendCallback(Callback action);
    std::size_t Count() const { return items_.size(); }

    float Duration() const override;

protected:
    void Apply(float eased, float raw) override;
    void Reset() override;

private:
    struct Item {
        std::shared_ptr<Tweenable> tween;  // null for a pause or a callback
        float interval = 0.0f;
        Callback action;
    };
    // Runs items up to chain time `t`.
    void RunTo(float t);

    std::vector<Item> items_;
    std::size_t index_ = 0;
    float itemTime_ = 0.0f;
    float position_ = 0.0f;
};

// Runs an action once after a delay; skipped when its context object was destroyed meanwhile.
class ActionTask final : public Tweenable {
public:
    static std::shared_ptr<ActionTask> Delay(float seconds, Callback action, Object* context);

    Callback action;

protected:
    void Apply(float, float raw) override;
};

}  // namespace engine
