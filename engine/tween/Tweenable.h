#pragma once
// Base of everything the tween library runs: timing, easing, loops, completion callbacks and the
// per-frame runner that advances every started tween once a frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenEase.h"
#include <functional>

namespace engine {

enum class TweenLoopType : std::int32_t { Restart = 0, Yoyo = 1 };

// Process-wide options.
struct TweenSettings {
    // Ease given to every tween made from now on.
    static inline TweenEase defaultEase = TweenEase::OutQuad;
    // When on, a tween whose target object was destroyed stops without writing to it.
    static inline bool targetGuard = false;
};

class Tweenable : public std::enable_shared_from_this<Tweenable> {
public:
    using Callback = std::function<void()>;

    virtual ~Tweenable() = default;

    // Hands the tween to the runner (from its start); a second call restarts it.
    Tweenable* Start();
    // Rewinds for a driver other than the runner (a chain advances its items itself).
    void Prepare();
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    // Stops without completion callbacks; with complete, jumps to the end and completes.
    void Kill(bool complete = false);

    Tweenable* SetDelay(float seconds) { delay = seconds; return this; }
    Tweenable* SetEase(TweenEase e) { ease = e; return this; }
    // -1 loops for ever.
    Tweenable* SetLoops(int count, TweenLoopType type = TweenLoopType::Restart) {
        loops = count;
        loopType = type;
        return this;
    }
    Tweenable* SetUnscaledTime(bool on) { unscaledTime = on; return this; }
    Tweenable* SetTarget(Object* t) { target = t; return this; }
    Tweenable* OnComplete(Callback cb) { onComplete = std::move(cb); return this; }
    Tweenable* OnUpdate(Callback cb) { onUpdate = std::move(cb); return this; }

    bool isPlaying() const { return started_ && !finished_ && !paused_; }
    bool isComplete() const { return completed_; }
    bool isKilled() const { return finished_ && !completed_; }
    // Total time the tween takes once, without delay.
    virtual float Duration() const { return duration; }

    // Advances by dt seconds; returns the time left over after completion (0 while running).
    float Advance(float dt);

    // The fields a pass reads every frame come first, with the pass's own state right after them,
    // so that a running tween's step touches one line besides its callbacks.
    float duration = 0.0f;
    float delay = 0.0f;
    TweenEase ease = TweenSettings::defaultEase;
    int loops = 1;
    TweenLoopType loopType = TweenLoopType::Restart;
    bool unscaledTime = false;

private:
    friend class TweenRunner;
    int busy_ = 0;           // runner passes now advancing this tween
    float elapsed_ = 0.0f;
    int loopsDone_ = 0;
    bool enrolled_ = false;  // in the runner's running or pending list
    bool started_ = false;
    bool begun_ = false;
    bool paused_ = false;
    bool finished_ = false;
    bool completed_ = false;
    bool hasTarget_ = false;

protected:
    // Set by a class that overrides Duration: the runner's pass reads `duration` itself otherwise.
    bool ownDuration_ = false;

public:
    Callback onUpdate;
    Ref<Object> target;
    Callback onComplete;

protected:
    // Captures start values; called at the first advance past the delay.
    virtual void OnBegin() {}
    // `eased` is the eased position of the current loop, `raw` the linear one.
    virtual void Apply(float eased, float raw) = 0;
    virtual void Reset();
    // A target was given at the start (so a null target now means it was destroyed).
    bool hadTarget() const { return hasTarget_; }

private:
    // Advance's body, inlined into the runner's pass.
    float Step(float dt);
    void Complete();
    void MarkFinished();

    // Held while enrolled, so that the runner's lists are plain pointers.
    std::shared_ptr<Tweenable> self_;
};

// Advances every started tween once a frame, after Update.
class TweenRunner {
public:
    static TweenRunner& Instance();
    void Add(std::shared_ptr<Tweenable> tween);
    // Kills every running tween whose target is `target` (all when null).
    void KillAll(const Object* target = nullptr, bool complete = false);
    std::size_t RunningCount() const { return running_.size(); }
    // One pass with explicit deltas (the frame hook passes the engine's).
    void Tick(float scaledDt, float unscaledDt);

private:
    class StepScope;
    TweenRunner() = default;
    ~TweenRunner();
    friend class Tweenable;
    // Lets go of a retired tween once its advance has ended.
    void Release(const Tweenable& t);
    // Takes the finished tweens out of the running list.
    void Sweep();
    // Enrolled tweens, each kept alive by its own `self_`.
    std::vector<Tweenable*> running_;
    // Finished tweens taken out by a nested pass while an outer one is still advancing them.
    std::vector<std::shared_ptr<Tweenable>> retired_;
    std::vector<Tweenable*> pending_;
    bool hooked_ = false;
    bool ticking_ = false;
    // Tweens finished since the last sweep (each time one finishes; see Tweenable::MarkFinished).
    static inline std::uint64_t finishes_ = 0;
};

}  // namespace engine
