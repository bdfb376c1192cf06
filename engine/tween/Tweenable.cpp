#include "engine/tween/Tweenable.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

Tweenable* Tweenable::Start() {
    Prepare();
    TweenRunner::Instance().Add(shared_from_this());
    return this;
}

void Tweenable::Prepare() {
    Reset();
    started_ = true;
    hasTarget_ = static_cast<bool>(target);
}

void Tweenable::Reset() {
    elapsed_ = 0.0f;
    loopsDone_ = 0;
    begun_ = false;
    paused_ = false;
    finished_ = false;
    completed_ = false;
}

void Tweenable::Kill(bool complete) {
    if (finished_) return;
    if (complete) {
        if (!begun_) {
            begun_ = true;
            OnBegin();
        }
        const bool yoyoBack = loopType == TweenLoopType::Yoyo && loops > 0 && loops % 2 == 0;
        Apply(EvaluateEase(ease, yoyoBack ? 0.0f : 1.0f), yoyoBack ? 0.0f : 1.0f);
        Complete();
    } else {
        finished_ = true;
    }
}

void Tweenable::Complete() {
    finished_ = true;
    completed_ = true;
    if (onComplete) onComplete();
}

float Tweenable::Advance(float dt) {
    if (finished_) return dt;
    if (paused_) return 0.0f;
    if (hasTarget_ && TweenSettings::targetGuard && !target) {
        finished_ = true;
        return 0.0f;
    }
    elapsed_ += dt;
    if (elapsed_ < delay) return 0.0f;
    if (!begun_) {
        begun_ = true;
        OnBegin();
    }
    const float d = Duration();
    float local = elapsed_ - delay;
    // Loops finished in this advance; a zero duration completes each loop at once.
    while (!finished_) {
        const bool lastLoop = loops >= 0 && loopsDone_ + 1 >= loops;
        if (d > 0.0f && local < d) break;
        if (lastLoop || loops == 0) {
            const bool backwards = loopType == TweenLoopType::Yoyo && loopsDone_ % 2 == 1;
            Apply(EvaluateEase(ease, backwards ? 0.0f : 1.0f), backwards ? 0.0f : 1.0f);
            if (onUpdate) onUpdate();
            const float left = d > 0.0f ? local - d : local;
            Complete();
            return left;
        }
        ++loopsDone_;
        local -= d;
        elapsed_ -= d;
        if (d <= 0.0f) break;
    }
    float raw = d > 0.0f ? local / d : 1.0f;
    if (loopType == TweenLoopType::Yoyo && loopsDone_ % 2 == 1) raw = 1.0f - raw;
    Apply(EvaluateEase(ease, raw), raw);
    if (onUpdate) onUpdate();
    return 0.0f;
}

TweenRunner& TweenRunner::Instance() {
    static TweenRunner runner;
    return runner;
}

void TweenRunner::Add(std::shared_ptr<Tweenable> tween) {
    if (!hooked_) {
        hooked_ = true;
        Runtime::Instance().AddHook(Phase::AfterUpdate, [this] { Tick(Time::deltaTime(), Time::unscaledDeltaTime()); });
    }
    auto& list = ticking_ ? pending_ : running_;
    if (std::find(running_.begin(), running_.end(), tween) != running_.end()) return;
    if (std::find(pending_.begin(), pending_.end(), tween) != pending_.end()) return;
    list.push_back(std::move(tween));
}

void TweenRunner::KillAll(const Object* target, bool complete) {
    auto snapshot = running_;
    snapshot.insert(snapshot.end(), pending_.begin(), pending_.end());
    for (auto& t : snapshot) {
        if (target == nullptr || t->target.get() == target) t->Kill(complete);
    }
}

void TweenRunner::Tick(float scaledDt, float unscaledDt) {
    ticking_ = true;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        // Held across the call: a callback may start or kill other tweens.
        std::shared_ptr<Tweenable> t = running_[i];
        if (!t->finished_) t->Advance(t->unscaledTime ? unscaledDt : scaledDt);
    }
    ticking_ = false;
    std::erase_if(running_, [](const std::shared_ptr<Tweenable>& t) { return t->finished_; });
    running_.insert(running_.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace engine
