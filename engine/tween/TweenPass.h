#pragma once
// The runner's pass over the records of one kind of tween, compiled for each kind so that a tween's
// step, ease and write are one piece of code without a call between them. Included where the kinds
// are made (TypedTweens.h, Tweenable.cpp).
#include "engine/tween/Tweenable.h"

namespace engine {

// One pass under way: the tween it is advancing, so that a nested pass keeps that one alive.
class TweenRunner::Pass {
public:
    explicit Pass(TweenRunner& runner) : runner_(runner), outer_(runner.passes_) { runner.passes_ = this; }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    // Also when a callback threw: the advance it was in has ended.
    ~Pass() {
        runner_.passes_ = outer_;
        // The pass may have cleared the mark (below) while the step it runs in holds a record.
        TweenRunner::moved_ = true;
        if (current != nullptr) runner_.Ended(*current, outer_);
    }

    // Set for each step's callbacks (a nested pass reads it); no callback runs between steps.
    Tweenable* current = nullptr;

private:
    friend class TweenRunner;
    TweenRunner& runner_;
    Pass* outer_;
};

// A tween that runs inside a loop takes the first branch; delays, starts, loop ends and the rest
// go on in Continue. Callbacks may start, kill or drop tweens and so move records: after each, the
// record is found again unless none moved.
// How a pass eases: by each record's ease, or by one known curve for a run of records that share it.
struct TweenRunner::AnyCurve {
    static bool Holds(TweenEase) { return true; }
    template <class Writer>
    static void Write(Tweenable& t, const TweenRecord& r, float raw) {
        Writer::Write(t, r, raw);
    }
};
template <TweenEase E>
struct TweenRunner::FixedCurve {
    static bool Holds(TweenEase e) { return e == E; }
    template <class Writer>
    static void Write(Tweenable& t, const TweenRecord& r, float raw) {
        Writer::WriteEased(t, r, EvaluateEaseWithin(E, raw));
    }
};

template <class Writer, class Curve>
[[gnu::always_inline]] inline float Tweenable::Step(TweenRecord& r, float dt) {
    using R = TweenRecord;
    constexpr unsigned kSpecial = R::kFinished | R::kPaused | R::kHasTarget | R::kOwnDuration | R::kBegun;
    // The common way is laid out straight: a frame takes many branches, and each taken one costs.
    if (__builtin_expect((r.flags & kSpecial) == R::kBegun, 1)) {
        r.elapsed += dt;
        const float local = r.elapsed - r.delay;
        if (__builtin_expect(local >= 0.0f && local < r.duration, 1)) {
            float raw = local / r.duration;
            if (__builtin_expect(r.loopType == TweenLoopType::Yoyo, 0) && r.loopsDone % 2 == 1) raw = 1.0f - raw;
            Curve::template Write<Writer>(*this, r, raw);
            Updated(r);
            return 0.0f;
        }
        return Continue(r);
    }
    if (r.Has(R::kFinished)) return dt;
    if (r.Has(R::kPaused)) return 0.0f;
    if (r.Has(R::kHasTarget) && TweenSettings::targetGuard && !target) {
        MarkFinished();
        return 0.0f;
    }
    r.elapsed += dt;
    return Continue(r);
}

inline void Tweenable::Updated(TweenRecord& r) {
    const TweenRecord& now = __builtin_expect(TweenRunner::moved_, 0) ? Record() : r;
    if (now.Has(TweenRecord::kHasUpdate)) onUpdate_();
}

template <class Writer, class Curve>
std::size_t TweenRunner::RunCurve(TweenRunner& runner, std::size_t first, const float* dts) {
    Pass& pass = *runner.passes_;
    auto& running = runner.running_;
    const float scaled = dts[0];
    const float unscaled = dts[1];
    // Each tween's own data is a block of its own: past what the caches hold, ask for its lines a
    // few places ahead while this one steps (below that the requests only cost).
    const bool ahead = running.size() > kCached;
    const std::uint8_t kind = Writer::Kind();
    // Records move only where the mark is set, so the walk keeps its place until it is.
    std::size_t i = first;
    TweenRecord* r = running.data() + i;
    TweenRecord* end = running.data() + running.size();
    do {
        if (__builtin_expect(ahead, 0) && end - r > static_cast<std::ptrdiff_t>(kAhead)) {
            const char* p = static_cast<const char*>(r[kAhead].hot);
            __builtin_prefetch(p);
            __builtin_prefetch(p + Writer::kBytes - 1);
        }
        Tweenable& t = *r->tween;
        pass.current = &t;
        // A branch rather than a lookup: the time then waits for no load of the flags.
        t.Step<Writer, Curve>(*r, __builtin_expect(r->Has(TweenRecord::kUnscaled), 0) ? unscaled : scaled);
        ++i;
        if (__builtin_expect(moved_, 0)) {
            moved_ = false;
            // Only a sweep retires tweens, and it marks records moved.
            if (!runner.retired_.empty()) runner.Ended(t, pass.outer_);
            if (i >= running.size()) break;
            r = running.data() + i;
            end = running.data() + running.size();
        } else {
            ++r;
        }
    } while (__builtin_expect(r != end && r->kind == kind && Curve::Holds(r->ease), 1));
    return i;
}

// The two curves tweens get unless told otherwise (the library's default and the one the game
// sets) have passes of their own for the typed kinds, with the curve compiled in.
template <class Writer>
std::size_t TweenRunner::Run(TweenRunner& runner, std::size_t first, const float* dts) {
    if constexpr (Writer::kFixedCurves) {
        switch (runner.running_[first].ease) {
            case TweenEase::Linear: return RunCurve<Writer, FixedCurve<TweenEase::Linear>>(runner, first, dts);
            case TweenEase::OutQuad: return RunCurve<Writer, FixedCurve<TweenEase::OutQuad>>(runner, first, dts);
            default: break;
        }
    }
    return RunCurve<Writer, AnyCurve>(runner, first, dts);
}

}  // namespace engine
