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
        MarkFinished();
    }
}

void Tweenable::MarkFinished() {
    finished_ = true;
    ++TweenRunner::finishes_;
}

void Tweenable::Complete() {
    MarkFinished();
    completed_ = true;
    if (onComplete) onComplete();
}

// Inlined into the runner's pass, which advances every started tween every frame.
[[gnu::always_inline]] inline float Tweenable::Step(float dt) {
    if (finished_) return dt;
    if (paused_) return 0.0f;
    if (hasTarget_ && TweenSettings::targetGuard && !target) {
        MarkFinished();
        return 0.0f;
    }
    elapsed_ += dt;
    if (elapsed_ < delay) return 0.0f;
    if (!begun_) {
        begun_ = true;
        OnBegin();
    }
    const float d = ownDuration_ ? Duration() : duration;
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

float Tweenable::Advance(float dt) { return Step(dt); }

TweenRunner& TweenRunner::Instance() {
    static TweenRunner runner;
    return runner;
}

TweenRunner::~TweenRunner() {
    // Lets go of the tweens still enrolled (each holds itself while it is).
    for (auto* list : {&running_, &pending_}) {
        std::vector<Tweenable*> left;
        left.swap(*list);
        for (Tweenable* t : left) std::shared_ptr<Tweenable> owner = std::move(t->self_);
    }
}

void TweenRunner::Add(std::shared_ptr<Tweenable> tween) {
    if (!hooked_) {
        hooked_ = true;
        Runtime::Instance().AddHook(Phase::AfterUpdate, [this] { Tick(Time::deltaTime(), Time::unscaledDeltaTime()); });
    }
    if (tween->enrolled_) return;
    tween->enrolled_ = true;
    if (tween->finished_) ++finishes_;
    Tweenable* t = tween.get();
    t->self_ = std::move(tween);
    (ticking_ ? pending_ : running_).push_back(t);
}

void TweenRunner::KillAll(const Object* target, bool complete) {
    // Held copies: a kill's callbacks may start, kill or drop other tweens.
    std::vector<std::shared_ptr<Tweenable>> snapshot;
    snapshot.reserve(running_.size() + pending_.size());
    for (const auto* list : {&running_, &pending_}) {
        for (Tweenable* t : *list) {
            if (t->self_) snapshot.push_back(t->self_);
        }
    }
    for (auto& t : snapshot) {
        if (target == nullptr || t->target.get() == target) t->Kill(complete);
    }
}

// Marks a tween busy across its advance, without touching its reference count: only a nested
// pass can drop it from the list meanwhile, and that pass retires it instead (see Tick).
class TweenRunner::StepScope {
public:
    StepScope(TweenRunner& runner, Tweenable& t) : runner_(runner), t_(t) { ++t.busy_; }
    ~StepScope() {
        if (--t_.busy_ == 0 && !runner_.retired_.empty()) runner_.Release(t_);
    }

private:
    TweenRunner& runner_;
    Tweenable& t_;
};

void TweenRunner::Release(const Tweenable& t) {
    auto it = std::find_if(retired_.begin(), retired_.end(), [&](const auto& p) { return p.get() == &t; });
    if (it == retired_.end()) return;
    std::shared_ptr<Tweenable> last = std::move(*it);
    retired_.erase(it);
}

namespace {
constexpr std::size_t kAhead = 8;
constexpr std::size_t kCached = 4096;
// The lines a step reads: the timing fields, then the value and setter of a typed tween.
inline void Prefetch(const Tweenable* t) {
    const char* p = reinterpret_cast<const char*>(t);
    for (int line = 0; line < 4; ++line) __builtin_prefetch(p + 64 * line);
}
}  // namespace

void TweenRunner::Tick(float scaledDt, float unscaledDt) {
    ticking_ = true;
    // Each tween is its own heap object: past what the caches hold, ask for one a few places ahead
    // while this one steps (below that the requests only cost).
    const bool ahead = running_.size() > kCached;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (ahead && i + kAhead < running_.size()) Prefetch(running_[i + kAhead]);
        Tweenable* t = running_[i];
        if (t->finished_) continue;
        const StepScope step(*this, *t);
        t->Step(t->unscaledTime ? unscaledDt : scaledDt);
    }
    ticking_ = false;
    // Only a pass after some tween finished has entries to sweep out.
    if (finishes_ != 0) Sweep();
    running_.insert(running_.end(), pending_.begin(), pending_.end());
    for (const auto& t : pending_) {
        if (t->finished_) ++finishes_;
    }
    pending_.clear();
}

void TweenRunner::Sweep() {
    finishes_ = 0;
    std::size_t kept = 0;
    for (Tweenable* t : running_) {
        if (!t->finished_) {
            running_[kept++] = t;
            continue;
        }
        t->enrolled_ = false;
        std::shared_ptr<Tweenable> owner = std::move(t->self_);
        if (t->busy_ > 0) retired_.push_back(std::move(owner));
    }
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(kept), running_.end());
}

}  // namespace engine
