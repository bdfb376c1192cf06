/*
 * Runs tweens from start to completion: a start rewinds the state and lists it with the runner, a
 * pass steps the listed states, and the step writes values and calls callbacks through the owning
 * tween. Callbacks may start, restart or kill tweens in the middle of a pass, so the run count
 * tells a step or a kill that its tween has moved on, and finished tweens are only flagged until
 * the outermost pass settles the list. Leaving the list drops the runner's hold, which may destroy
 * the tween.
 */
#include "engine/tween/Tweenable.h"

#include <utility>

#include "base/SlabPool.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
using StatePool = base::SlabPool<sizeof(TweenState), alignof(TweenState)>;
}  // namespace

// A derived state without a slab of its own gets the ordinary heap.
void* TweenState::operator new(std::size_t size) {
    return size == sizeof(TweenState) ? StatePool::Take() : ::operator new(size);
}
// The virtual destructor makes size that of the object's real class, so memory returns to the
// source it came from.
void TweenState::operator delete(void* p, std::size_t size) noexcept {
    if (size == sizeof(TweenState)) {
        StatePool::Give(p);
    } else {
        ::operator delete(p);
    }
}

void TweenState::Write(float eased, float raw) { owner_->Apply(eased, raw); }

float TweenState::Advance(float scaledDt, float unscaledDt) { return Step(*this, scaledDt, unscaledDt); }
TweenState* const* TweenState::AdvanceRun(TweenState* const* at, const Pass& pass) { return StepRun<TweenState>(at, pass); }

// loopsDone leaves out the loop now ending: with Yoyo and two loops it is 1 here, so the value
// ends at 0.
float TweenState::Finish(float left, std::uint32_t run) {
    const float end = loopType == TweenLoopType::Yoyo && loopsDone % 2 == 1 ? 0.0f : 1.0f;
    Write(EvaluateEase(ease, end), end);
    if (runs != run) return 0.0f;
    if (Has(kHasUpdate)) {
        owner_->onUpdate_();
        if (runs != run) return 0.0f;
    }
    owner_->Complete();
    return left;
}

// Both clocks get the same dt, so kUnscaled has no effect here and the caller picks the clock.
float Tweenable::Advance(float dt) { return state_->Advance(dt, dt); }

Tweenable::Tweenable() : Tweenable(std::make_unique<TweenState>(*this)) {}

Tweenable::Tweenable(std::unique_ptr<TweenState> state) : state_(std::move(state)) {
    state_->ease = TweenSettings::defaultEase;
}

Tweenable::~Tweenable() = default;

Tweenable* Tweenable::Start() {
    Prepare();
    // A shared_ptr must own the tween already, or shared_from_this throws.
    TweenRunner::Instance().Add(shared_from_this());
    return this;
}

void Tweenable::Prepare() {
    Reset();
    TweenState& s = *state_;
    ++s.runs;
    s.Set(TweenState::kStarted, true);
    s.Set(TweenState::kHasTarget, static_cast<bool>(target));
}

// Keeps the settings and kEnrolled; without that flag a restart would be listed twice.
void Tweenable::Reset() {
    TweenState& s = *state_;
    s.elapsed = 0.0f;
    s.loopsDone = 0;
    s.flags = static_cast<std::uint16_t>(s.flags & ~(TweenState::kBegun | TweenState::kPaused | TweenState::kFinished |
                                                     TweenState::kCompleted));
}

Tweenable* Tweenable::OnUpdate(Callback cb) {
    onUpdate_ = std::move(cb);
    // The step tests this flag instead of the callback, so the two must agree: calling an empty
    // std::function throws.
    state_->Set(TweenState::kHasUpdate, static_cast<bool>(onUpdate_));
    return this;
}

void Tweenable::Kill(bool complete) {
    TweenState& s = *state_;
    if (s.Has(TweenState::kFinished)) return;
    if (!complete) {
        MarkFinished();
        return;
    }
    const std::uint32_t run = s.runs;
    // A tween killed during its delay has not captured its start values yet, so that happens
    // before the end is written.
    if (!s.Has(TweenState::kBegun)) {
        s.Set(TweenState::kBegun, true);
        OnBegin();
        if (s.runs != run) return;
    }
    // Four Yoyo loops end at 0, three at 1; endless loops have no last one and end at 1.
    const bool yoyoBack = s.loopType == TweenLoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    const float end = yoyoBack ? 0.0f : 1.0f;
    s.Write(EvaluateEase(s.ease, end), end);
    if (s.runs == run) Complete();
}

void Tweenable::MarkFinished() {
    TweenState& s = *state_;
    s.Set(TweenState::kFinished, true);
    ++s.runs;
    if (s.Has(TweenState::kEnrolled)) ++TweenRunner::Instance().finished_;
}

void Tweenable::Complete() {
    MarkFinished();
    // Both flags are set before the callback, because a restart from inside it clears them and
    // must have the last word.
    state_->Set(TweenState::kCompleted, true);
    if (onComplete) onComplete();
}

TweenRunner& TweenRunner::Instance() {
    static TweenRunner runner;
    return runner;
}

TweenRunner::~TweenRunner() {
    // Lets go of the tweens still listed (each holds itself while it is).
    std::vector<std::shared_ptr<Tweenable>> owners;
    for (auto* list : {&running_, &joining_}) {
        for (TweenState* s : *list) {
            // Cleared so that a later kill no longer counts itself with the runner.
            s->Set(TweenState::kEnrolled, false);
            owners.push_back(std::move(s->owner().self_));
        }
        list->clear();
    }
}

void TweenRunner::Add(std::shared_ptr<Tweenable> tween) {
    if (!hooked_) {
        hooked_ = true;
        Runtime::Instance().AddHook(Phase::AfterUpdate, [this] { Tick(Time::deltaTime(), Time::unscaledDeltaTime()); });
    }
    TweenState& s = *tween->state_;
    if (s.Has(TweenState::kEnrolled)) return;
    s.Set(TweenState::kEnrolled, true);
    if (s.Has(TweenState::kFinished)) ++finished_;
    (passes_ > 0 ? joining_ : running_).push_back(&s);
    tween->self_ = std::move(tween);
}

void TweenRunner::KillAll(const Object* target, bool complete) {
    // Held copies: a kill's callbacks may start, kill or drop other tweens.
    std::vector<std::shared_ptr<Tweenable>> snapshot;
    snapshot.reserve(running_.size() + joining_.size());
    for (const auto* list : {&running_, &joining_}) {
        for (TweenState* s : *list) snapshot.push_back(s->owner().self_);
    }
    for (auto& t : snapshot) {
        if (target == nullptr || t->target.get() == target) t->Kill(complete);
    }
}

void TweenRunner::Tick(float scaledDt, float unscaledDt) {
    {
        ++passes_;
        // Also when a callback threw.
        struct Ended {
            int& passes;
            ~Ended() { --passes; }
        } ended{passes_};
        // The list holds still until the pass is over, so the walk keeps its place and its end.
        const TweenState::Pass pass{running_.data() + running_.size(), scaledDt, unscaledDt, running_.size() > kCached};
        for (TweenState* const* at = running_.data(); at != pass.end;) at = (*at)->AdvanceRun(at, pass);
    }
    // The block has closed, so a nested pass still sees the outer one counted and leaves the list
    // alone. After a throw this is skipped, and the next outermost pass settles instead.
    if (passes_ == 0) Settle();
}

void TweenRunner::Settle() {
    // Joining comes before the sweep, so a tween both started and killed during the pass leaves
    // now too.
    running_.insert(running_.end(), joining_.begin(), joining_.end());
    joining_.clear();
    if (finished_ == 0) return;
    finished_ = 0;
    std::vector<std::shared_ptr<Tweenable>> released;
    std::size_t kept = 0;
    for (TweenState* s : running_) {
        if (!s->Has(TweenState::kFinished)) {
            // Packs the kept states forward in order: with B finished, A B C becomes A C and kept
            // is 2.
            running_[kept++] = s;
            continue;
        }
        s->Set(TweenState::kEnrolled, false);
        released.push_back(std::move(s->owner().self_));
    }
    running_.resize(kept);
    // Let go only now: a tween's last release may run code that starts or kills others.
    released.clear();
}

}  // namespace engine
