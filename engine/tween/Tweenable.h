#pragma once
// Base of everything the tween library runs: timing, easing, loops, completion callbacks and the
// per-frame runner that advances every started tween once a frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenEase.h"

namespace engine {

enum class TweenLoopType : std::int32_t { Restart = 0, Yoyo = 1 };

// Process-wide options.
struct TweenSettings {
    // Ease given to every tween made from now on.
    static inline TweenEase defaultEase = TweenEase::OutQuad;
    // When on, a tween whose target object was destroyed stops without writing to it.
    static inline bool targetGuard = false;
};

class Tweenable;

// What a frame's step reads and writes for one tween: its timing and, for a typed tween, its ends,
// value and setter (TypedTweens.h). Each tween owns one, taken from a slab of its class as the tween
// is made, so the states of tweens made one after another sit next to each other and a pass walks
// them without reading the tween objects.
class TweenState {
    // Ahead of the fields below, so that a typed state's values start in the padding after them.
    Tweenable* owner_;

public:
    enum Flag : std::uint16_t {
        kUnscaled = 1 << 0,
        kStarted = 1 << 1,
        kBegun = 1 << 2,
        kPaused = 1 << 3,
        kFinished = 1 << 4,
        kCompleted = 1 << 5,
        kHasTarget = 1 << 6,   // a target was given at the start
        kOwnDuration = 1 << 7, // the class overrides Duration
        kHasUpdate = 1 << 8,   // an update callback is set
        kEnrolled = 1 << 9,    // listed by the runner (running, or joining after the pass)
    };

    explicit TweenState(Tweenable& owner) : owner_(&owner) {}
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;
    virtual ~TweenState() = default;

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    bool Has(Flag f) const { return (flags & f) != 0; }
    void Set(Flag f, bool on) { flags = static_cast<std::uint16_t>(on ? (flags | f) : (flags & ~f)); }
    Tweenable& owner() const { return *owner_; }

    float elapsed = 0.0f;
    float delay = 0.0f;
    float duration = 0.0f;
    std::int32_t loops = 1;
    std::int32_t loopsDone = 0;
    TweenEase ease = TweenEase::Linear;
    TweenLoopType loopType = TweenLoopType::Restart;
    // Counts starts and stops: a step that sees it change across a callback was overtaken by a
    // restart or a kill from inside, and ends there.
    std::uint32_t runs = 0;
    std::uint16_t flags = 0;

protected:
    // Writes the value at the eased position `eased` (`raw` is the linear one); a typed tween's
    // state writes its value, this one hands both to the tween's Apply.
    virtual void Write(float eased, float raw);
    // The one step every tween takes, from the runner or from a chain (Tweenable::Advance): counts
    // the frame's time (unscaled if the tween asked for it), begins, ends loops, writes the eased
    // value and calls the callbacks. Returns the time left over after completion (0 while running,
    // all of the time once finished). Each final state class compiles it with its own Write in
    // place (`Step(*this, ...)`).
    virtual float Advance(float scaledDt, float unscaledDt);
    template <class S>
    static float Step(S& s, float scaledDt, float unscaledDt);

    // What the runner's pass hands the states it steps.
    struct Pass {
        TweenState* const* end;
        float scaledDt;
        float unscaledDt;
        // Ask for the state some places ahead (a long list outgrows the caches).
        bool prefetch;
    };
    // Steps the state at `at` (this one) and those after it of the same class, each by Step, and
    // returns where it stopped: a list made by the same code holds long runs of one class, and
    // these take no call each. Each final state class runs it as `StepRun<Self>`.
    virtual TweenState* const* AdvanceRun(TweenState* const* at, const Pass& pass);
    template <class S>
    static TweenState* const* StepRun(TweenState* const* at, const Pass& pass);
    // The same class has the same type information; a copy of it in another library only ends a
    // run early.
    template <class S>
    static bool Same(const TweenState& s) {
        return &typeid(s) == &typeid(S);
    }

private:
    friend class Tweenable;
    friend class TweenRunner;
    // Writes the end of the loop just finished and completes the tween.
    float Finish(float left, std::uint32_t run);
};

class Tweenable : public std::enable_shared_from_this<Tweenable> {
public:
    using Callback = std::function<void()>;

    Tweenable();
    Tweenable(const Tweenable&) = delete;
    Tweenable& operator=(const Tweenable&) = delete;
    virtual ~Tweenable();

    // Hands the tween to the runner (from its start); a second call restarts it where it is listed.
    Tweenable* Start();
    // Rewinds for a driver other than the runner (a chain advances its items itself).
    void Prepare();
    void Pause() { state_->Set(TweenState::kPaused, true); }
    void Resume() { state_->Set(TweenState::kPaused, false); }
    // Stops without completion callbacks; with complete, jumps to the end and completes.
    void Kill(bool complete = false);

    Tweenable* SetDuration(float seconds) {
        state_->duration = seconds;
        return this;
    }
    Tweenable* SetDelay(float seconds) {
        state_->delay = seconds;
        return this;
    }
    Tweenable* SetEase(TweenEase e) {
        state_->ease = e;
        return this;
    }
    // -1 loops for ever.
    Tweenable* SetLoops(int count, TweenLoopType type = TweenLoopType::Restart) {
        state_->loops = count;
        state_->loopType = type;
        return this;
    }
    Tweenable* SetUnscaledTime(bool on) {
        state_->Set(TweenState::kUnscaled, on);
        return this;
    }
    Tweenable* SetTarget(Object* t) {
        target = t;
        return this;
    }
    Tweenable* OnComplete(Callback cb) {
        onComplete = std::move(cb);
        return this;
    }
    Tweenable* OnUpdate(Callback cb);

    float duration() const { return state_->duration; }
    float delay() const { return state_->delay; }
    TweenEase ease() const { return state_->ease; }
    int loops() const { return state_->loops; }
    TweenLoopType loopType() const { return state_->loopType; }
    bool unscaledTime() const { return state_->Has(TweenState::kUnscaled); }

    bool isPlaying() const {
        return state_->Has(TweenState::kStarted) && !state_->Has(TweenState::kFinished) &&
               !state_->Has(TweenState::kPaused);
    }
    bool isComplete() const { return state_->Has(TweenState::kCompleted); }
    bool isKilled() const { return state_->Has(TweenState::kFinished) && !state_->Has(TweenState::kCompleted); }
    // Total time the tween takes once, without delay.
    virtual float Duration() const { return duration(); }

    // Advances by dt seconds; returns the time left over after completion (0 while running).
    float Advance(float dt);

    Ref<Object> target;
    Callback onComplete;

protected:
    // For a class whose state holds more than the timing (a typed tween's ends and setter).
    explicit Tweenable(std::unique_ptr<TweenState> state);
    // Captures start values; called at the first advance past the delay.
    virtual void OnBegin() {}
    // `eased` is the eased position of the current loop, `raw` the linear one. Reached through
    // the state's Write, which a typed tween's state does itself.
    virtual void Apply(float eased, float raw) = 0;
    virtual void Reset();
    // A target was given at the start (so a null target now means it was destroyed).
    bool hadTarget() const { return state_->Has(TweenState::kHasTarget); }
    // For a class that overrides Duration: the step reads `duration` itself otherwise.
    void UseOwnDuration() { state_->Set(TweenState::kOwnDuration, true); }
    TweenState& state() const { return *state_; }

private:
    friend class TweenState;
    friend class TweenRunner;
    void Complete();
    void MarkFinished();

    std::unique_ptr<TweenState> state_;
    // Held while enrolled, so that a tween runs on with no other owner.
    std::shared_ptr<Tweenable> self_;
    Callback onUpdate_;
};

// Advances every started tween once a frame, after Update.
//
// Its list holds still while a pass is under way (a callback may run a pass inside another): a
// tween started meanwhile waits to join until the outermost pass ends, and a tween killed or
// completed is only marked (its step does nothing more) and leaves the list then, when the runner
// lets go of it. A tween restarted meanwhile keeps its place. So every state a pass reaches stays
// alive and in place until the pass is over.
class TweenRunner {
public:
    static TweenRunner& Instance();
    // Lists a started tween (no more than once).
    void Add(std::shared_ptr<Tweenable> tween);
    // Kills every listed tween whose target is `target` (all when null).
    void KillAll(const Object* target = nullptr, bool complete = false);
    std::size_t RunningCount() const { return running_.size(); }
    // One pass with explicit deltas (the frame hook passes the engine's).
    void Tick(float scaledDt, float unscaledDt);

private:
    friend class Tweenable;
    TweenRunner() = default;
    ~TweenRunner();
    // After the outermost pass: the tweens started during it join, the finished ones leave.
    void Settle();

    // The states of the listed tweens, in start order.
    std::vector<TweenState*> running_;
    // Started while a pass was under way.
    std::vector<TweenState*> joining_;
    // Past this many listed tweens a pass asks for the state some places ahead.
    static constexpr std::size_t kCached = 4096;
    // Passes under way.
    int passes_ = 0;
    // Listed tweens finished since the last settle (none: nothing to sweep).
    std::size_t finished_ = 0;
    bool hooked_ = false;
};

// Compiled into each run's loop: a call per tween would cost about as much as the step.
template <class S>
[[gnu::always_inline]] inline float TweenState::Step(S& s, float scaledDt, float unscaledDt) {
    const float dt = s.Has(kUnscaled) ? unscaledDt : scaledDt;
    if ((s.flags & (kFinished | kPaused | kHasTarget)) != 0) {
        if (s.Has(kFinished)) return dt;
        if (s.Has(kPaused)) return 0.0f;
        if (TweenSettings::targetGuard && !s.owner_->target) {
            s.owner_->MarkFinished();
            return 0.0f;
        }
    }
    // In a local, so that the step goes on without loading what it just stored; only a restart
    // from a callback changes it, and then the step ends.
    const float elapsed = s.elapsed + dt;
    s.elapsed = elapsed;
    if (elapsed < s.delay) return 0.0f;
    const std::uint32_t run = s.runs;
    if (!s.Has(kBegun)) {
        s.Set(kBegun, true);
        s.owner_->OnBegin();
        if (s.runs != run) return 0.0f;
    }
    float d = s.duration;
    if (s.Has(kOwnDuration)) d = s.owner_->Duration();
    // Never negative: the delay is over.
    float local = elapsed - s.delay;
    float raw;
    if (local < d) {
        raw = local / d;
    } else {
        // Loops ended in this advance; a zero duration completes each loop at once.
        for (;;) {
            if (s.loops == 0 || (s.loops > 0 && s.loopsDone + 1 >= s.loops)) {
                return s.Finish(d > 0.0f ? local - d : local, run);
            }
            ++s.loopsDone;
            local -= d;
            s.elapsed -= d;
            if (d <= 0.0f) {
                raw = 1.0f;
                break;
            }
            if (local < d) {
                raw = local / d;
                break;
            }
        }
    }
    if (s.loopType == TweenLoopType::Yoyo && s.loopsDone % 2 == 1) raw = 1.0f - raw;
    // Within 0..1 already: the delay is over and the loop not.
    s.Write(EvaluateEaseWithin(s.ease, raw), raw);
    if (s.Has(kHasUpdate) && s.runs == run) s.owner_->onUpdate_();
    return 0.0f;
}

template <class S>
TweenState* const* TweenState::StepRun(TweenState* const* at, const Pass& pass) {
    constexpr std::ptrdiff_t kAhead = 16;
    // Copies: callbacks could reach the pass for all the compiler knows, so it would load it again
    // after each.
    const Pass p = pass;
    do {
        if (p.prefetch && p.end - at > kAhead) {
            // Its first two lines: the timing, then a typed tween's values.
            const char* next = reinterpret_cast<const char*>(at[kAhead]);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
        }
        Step(static_cast<S&>(**at), p.scaledDt, p.unscaledDt);
        ++at;
    } while (at != p.end && Same<S>(**at));
    return at;
}

}  // namespace engine
