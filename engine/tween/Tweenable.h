#pragma once
// Base of everything the tween library runs: timing, easing, loops, completion callbacks and the
// per-frame runner that advances every started tween once a frame.
#include <cstdint>
#include <functional>
#include <memory>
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
class TweenRunner;
struct TweenKind;

// A tween's timing and pass state. While the tween is enrolled the runner keeps it in a dense list
// of its own, in start order, so that a pass reads one record after another; the tween keeps it
// otherwise.
struct TweenRecord {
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
    };

    Tweenable* tween = nullptr;
    // What a running step of this kind reads besides the record (a typed tween's ends, value and
    // setter), for the pass to reach without the tween and to ask for ahead.
    void* hot = nullptr;
    float elapsed = 0.0f;
    float delay = 0.0f;
    float duration = 0.0f;
    std::int32_t loops = 1;
    std::int32_t loopsDone = 0;
    TweenEase ease = TweenEase::Linear;
    TweenLoopType loopType = TweenLoopType::Restart;
    std::uint16_t flags = 0;
    // The tween's kind, an index in TweenRunner's table (0: through the virtual Apply).
    std::uint8_t kind = 0;

    bool Has(Flag f) const { return (flags & f) != 0; }
    void Set(Flag f, bool on) { flags = static_cast<std::uint16_t>(on ? (flags | f) : (flags & ~f)); }
};

// What the runner calls for one class of tweens.
struct TweenKind {
    // Eases the linear position `raw` by `ease` and writes the value there.
    void (*apply)(Tweenable&, TweenEase ease, float raw);
    // Steps the running records from `first` on, while they are of this kind (see TweenPass.h);
    // returns the index after the last.
    std::size_t (*run)(TweenRunner&, std::size_t first, const float* dts);
};

class Tweenable : public std::enable_shared_from_this<Tweenable> {
public:
    using Callback = std::function<void()>;

    Tweenable();
    // The runner's record points back at the tween.
    Tweenable(const Tweenable&) = delete;
    Tweenable& operator=(const Tweenable&) = delete;
    virtual ~Tweenable() = default;

    // Hands the tween to the runner (from its start); a second call restarts it.
    Tweenable* Start();
    // Rewinds for a driver other than the runner (a chain advances its items itself).
    void Prepare();
    void Pause() { Record().Set(TweenRecord::kPaused, true); }
    void Resume() { Record().Set(TweenRecord::kPaused, false); }
    // Stops without completion callbacks; with complete, jumps to the end and completes.
    void Kill(bool complete = false);

    Tweenable* SetDuration(float seconds) {
        Record().duration = seconds;
        return this;
    }
    Tweenable* SetDelay(float seconds) {
        Record().delay = seconds;
        return this;
    }
    Tweenable* SetEase(TweenEase e) {
        Record().ease = e;
        return this;
    }
    // -1 loops for ever.
    Tweenable* SetLoops(int count, TweenLoopType type = TweenLoopType::Restart) {
        TweenRecord& r = Record();
        r.loops = count;
        r.loopType = type;
        return this;
    }
    Tweenable* SetUnscaledTime(bool on) {
        Record().Set(TweenRecord::kUnscaled, on);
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

    float duration() const { return Record().duration; }
    float delay() const { return Record().delay; }
    TweenEase ease() const { return Record().ease; }
    int loops() const { return Record().loops; }
    TweenLoopType loopType() const { return Record().loopType; }
    bool unscaledTime() const { return Record().Has(TweenRecord::kUnscaled); }

    bool isPlaying() const {
        const TweenRecord& r = Record();
        return r.Has(TweenRecord::kStarted) && !r.Has(TweenRecord::kFinished) && !r.Has(TweenRecord::kPaused);
    }
    bool isComplete() const { return Record().Has(TweenRecord::kCompleted); }
    bool isKilled() const {
        const TweenRecord& r = Record();
        return r.Has(TweenRecord::kFinished) && !r.Has(TweenRecord::kCompleted);
    }
    // Total time the tween takes once, without delay.
    virtual float Duration() const { return duration(); }

    // Advances by dt seconds; returns the time left over after completion (0 while running).
    float Advance(float dt);

    Ref<Object> target;
    Callback onComplete;

protected:
    // Captures start values; called at the first advance past the delay.
    virtual void OnBegin() {}
    // `eased` is the eased position of the current loop, `raw` the linear one.
    virtual void Apply(float eased, float raw) = 0;
    virtual void Reset();
    // A target was given at the start (so a null target now means it was destroyed).
    bool hadTarget() const { return Record().Has(TweenRecord::kHasTarget); }
    // For a class that overrides Duration: the pass reads `duration` itself otherwise.
    void UseOwnDuration() { own_.Set(TweenRecord::kOwnDuration, true); }
    // For a class whose Apply has a direct form (a kind from TweenRunner::AddKind); `hot` is the
    // data its pass reads, at an address that stays while the tween lives.
    void UseKind(std::uint8_t kind, void* hot) {
        own_.kind = kind;
        own_.hot = hot;
    }

private:
    friend class TweenRunner;
    static constexpr std::uint32_t kOwn = 0xffffffffu;
    static constexpr std::uint32_t kPendingSlot = 0x80000000u;

    // The record wherever it is now: the tween's own, or the runner's while enrolled.
    TweenRecord& Record();
    const TweenRecord& Record() const { return const_cast<Tweenable*>(this)->Record(); }
    static void ApplyVirtual(Tweenable& t, TweenEase ease, float raw) { t.Apply(EvaluateEase(ease, raw), raw); }
    // Writes through the record's kind.
    struct KindWriter;
    static const TweenKind kVirtualKind;
    // Advance's body, compiled into each kind's pass (TweenPass.h); `r` is this tween's record and
    // `Writer` writes the value at a position within 0..1.
    template <class Writer, class Curve>
    float Step(TweenRecord& r, float dt);
    // The rest of a step once the frame's time was counted.
    float Continue(TweenRecord& r);
    // Calls the update callback if it is set after a write (which may have moved records).
    void Updated(TweenRecord& r);
    void Complete();
    void MarkFinished();

    // An index in the runner's running list, or one in its pending list with kPendingSlot set,
    // or kOwn.
    std::uint32_t slot_ = kOwn;
    TweenRecord own_;
    // Held while enrolled, so that the runner's records need no owning pointer.
    std::shared_ptr<Tweenable> self_;
    Callback onUpdate_;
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

    // The pass of one kind of tween: `Writer::Write(tween, record, raw)` writes a value,
    // `Writer::Kind()` is the kind's index and `Writer::kBytes` the size of the record's `hot` data
    // to ask for ahead; with `Writer::kFixedCurves`, `Writer::WriteEased(tween, record, eased)`
    // writes an eased position.
    template <class Writer>
    static constexpr std::size_t (*RunOf())(TweenRunner&, std::size_t, const float*) { return &Run<Writer>; }
    // Enters a kind in the table the records name their kind by (a byte, to keep records small).
    static std::uint8_t AddKind(const TweenKind* kind);

private:
    class Pass;
    struct AnyCurve;
    template <TweenEase E>
    struct FixedCurve;
    template <class Writer>
    static std::size_t Run(TweenRunner& runner, std::size_t first, const float* dts);
    template <class Writer, class Curve>
    static std::size_t RunCurve(TweenRunner& runner, std::size_t first, const float* dts);
    TweenRunner() = default;
    ~TweenRunner();
    friend class Tweenable;
    TweenRecord& RecordAt(std::uint32_t slot) {
        return (slot & Tweenable::kPendingSlot) != 0 ? pending_[slot & ~Tweenable::kPendingSlot] : running_[slot];
    }
    // One of `passes` (a pass and those it runs in) is advancing `t`.
    static bool Busy(const Tweenable& t, const Pass* passes);
    // An advance of `t` in the pass inside `outer` ended: lets go of `t` if a nested pass retired
    // it and no outer pass is advancing it too.
    void Ended(const Tweenable& t, const Pass* outer);
    // Lets go of a retired tween once its advance has ended.
    void Release(const Tweenable& t);
    // Takes the finished tweens out of the running list.
    void Sweep();
    // Gives a record back to its tween.
    static void Leave(TweenRecord& r);

    static const TweenKind& KindOf(const TweenRecord& r) { return *kinds_[r.kind]; }

    // The kinds by index; the first is the virtual Apply's.
    static const TweenKind* kinds_[256];
    static std::size_t kindCount_;
    // Records of the enrolled tweens, each tween kept alive by its own `self_`.
    std::vector<TweenRecord> running_;
    // Started during a pass; they join after it.
    std::vector<TweenRecord> pending_;
    // Finished tweens taken out by a nested pass while an outer one is still advancing them.
    std::vector<std::shared_ptr<Tweenable>> retired_;
    // The passes under way, innermost first.
    Pass* passes_ = nullptr;
    // Past this many running tweens a pass asks for the tween some places ahead.
    static constexpr std::size_t kCached = 4096;
    static constexpr std::size_t kAhead = 8;
    bool hooked_ = false;
    bool ticking_ = false;
    // Tweens finished since the last sweep (each time one finishes; see Tweenable::MarkFinished).
    static inline std::uint64_t finishes_ = 0;
    // Set whenever records move (enrolment, sweep, joining) and when a pass ends, so that a step
    // whose callbacks moved none keeps using the record it holds. Only a pass clears it, after a
    // step, which no step of its own holds a record across; the steps it runs inside see it set
    // again when it ends.
    static inline bool moved_ = true;
};

}  // namespace engine
