#include "engine/tween/Tweenable.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

Tweenable::Tweenable() {
    own_.tween = this;
    own_.apply = &ApplyVirtual;
    own_.ease = TweenSettings::defaultEase;
}

TweenRecord& Tweenable::Record() {
    return slot_ == kOwn ? own_ : TweenRunner::Instance().RecordAt(slot_);
}

Tweenable* Tweenable::Start() {
    Prepare();
    TweenRunner::Instance().Add(shared_from_this());
    return this;
}

void Tweenable::Prepare() {
    Reset();
    TweenRecord& r = Record();
    r.Set(TweenRecord::kStarted, true);
    r.Set(TweenRecord::kHasTarget, static_cast<bool>(target));
}

void Tweenable::Reset() {
    TweenRecord& r = Record();
    r.elapsed = 0.0f;
    r.loopsDone = 0;
    r.flags = static_cast<std::uint16_t>(r.flags & ~(TweenRecord::kBegun | TweenRecord::kPaused |
                                                     TweenRecord::kFinished | TweenRecord::kCompleted));
}

Tweenable* Tweenable::OnUpdate(Callback cb) {
    onUpdate_ = std::move(cb);
    Record().Set(TweenRecord::kHasUpdate, static_cast<bool>(onUpdate_));
    return this;
}

void Tweenable::Kill(bool complete) {
    if (Record().Has(TweenRecord::kFinished)) return;
    if (complete) {
        if (!Record().Has(TweenRecord::kBegun)) {
            Record().Set(TweenRecord::kBegun, true);
            OnBegin();
        }
        const TweenRecord& r = Record();
        const bool yoyoBack = r.loopType == TweenLoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
        Apply(EvaluateEase(r.ease, yoyoBack ? 0.0f : 1.0f), yoyoBack ? 0.0f : 1.0f);
        Complete();
    } else {
        MarkFinished();
    }
}

void Tweenable::MarkFinished() {
    Record().Set(TweenRecord::kFinished, true);
    ++TweenRunner::finishes_;
}

void Tweenable::Complete() {
    MarkFinished();
    Record().Set(TweenRecord::kCompleted, true);
    if (onComplete) onComplete();
}

// Inlined into the runner's pass, which advances every started tween every frame: a tween that
// runs inside a loop takes the first branch; delays, starts, loop ends and the rest go on in
// Continue. Callbacks may start, kill or drop tweens and so move records: after each, the record
// is found again unless none moved.
[[gnu::always_inline]] inline float Tweenable::Step(TweenRecord& r, float dt) {
    using R = TweenRecord;
    constexpr unsigned kSpecial = R::kFinished | R::kPaused | R::kHasTarget | R::kOwnDuration | R::kBegun;
    if ((r.flags & kSpecial) == R::kBegun) {
        r.elapsed += dt;
        const float local = r.elapsed - r.delay;
        if (local >= 0.0f && local < r.duration) {
            float raw = local / r.duration;
            if (r.loopType == TweenLoopType::Yoyo && r.loopsDone % 2 == 1) raw = 1.0f - raw;
            ApplyAt(r, raw);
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

[[gnu::always_inline]] inline void Tweenable::ApplyAt(TweenRecord& r, float raw) {
    const auto moves = TweenRunner::moves_;
    r.apply(*this, r.ease, raw);
    const TweenRecord& now = TweenRunner::moves_ == moves ? r : Record();
    if (now.Has(TweenRecord::kHasUpdate)) onUpdate_();
}

float Tweenable::Continue(TweenRecord& r) {
    using R = TweenRecord;
    if (r.elapsed < r.delay) return 0.0f;
    R* s = &r;
    if (!s->Has(R::kBegun)) {
        s->Set(R::kBegun, true);
        const auto moves = TweenRunner::moves_;
        OnBegin();
        if (TweenRunner::moves_ != moves) s = &Record();
    }
    const float d = s->Has(R::kOwnDuration) ? Duration() : s->duration;
    float local = s->elapsed - s->delay;
    // Loops finished in this advance; a zero duration completes each loop at once.
    while (!s->Has(R::kFinished)) {
        const bool lastLoop = s->loops >= 0 && s->loopsDone + 1 >= s->loops;
        if (d > 0.0f && local < d) break;
        if (lastLoop || s->loops == 0) {
            const bool backwards = s->loopType == TweenLoopType::Yoyo && s->loopsDone % 2 == 1;
            s->apply(*this, s->ease, backwards ? 0.0f : 1.0f);
            if (Record().Has(R::kHasUpdate)) onUpdate_();
            const float left = d > 0.0f ? local - d : local;
            Complete();
            return left;
        }
        ++s->loopsDone;
        local -= d;
        s->elapsed -= d;
        if (d <= 0.0f) break;
    }
    float raw = d > 0.0f ? local / d : 1.0f;
    if (s->loopType == TweenLoopType::Yoyo && s->loopsDone % 2 == 1) raw = 1.0f - raw;
    ApplyAt(*s, raw);
    return 0.0f;
}

float Tweenable::Advance(float dt) { return Step(Record(), dt); }

// One pass under way: the tween it is advancing, so that a nested pass keeps that one alive.
class TweenRunner::Pass {
public:
    explicit Pass(TweenRunner& runner) : runner_(runner), outer_(runner.passes_) { runner.passes_ = this; }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    // Also when a callback threw: the advance it was in has ended.
    ~Pass() {
        runner_.passes_ = outer_;
        if (current != nullptr) runner_.Ended(*current, outer_);
    }

    Tweenable* current = nullptr;

private:
    friend class TweenRunner;
    TweenRunner& runner_;
    Pass* outer_;
};

TweenRunner& TweenRunner::Instance() {
    static TweenRunner runner;
    return runner;
}

TweenRunner::~TweenRunner() {
    // Lets go of the tweens still enrolled (each holds itself while it is).
    for (auto* list : {&running_, &pending_}) {
        std::vector<TweenRecord> left;
        left.swap(*list);
        std::vector<std::shared_ptr<Tweenable>> owners;
        for (TweenRecord& r : left) {
            Tweenable* t = r.tween;
            Leave(r);
            owners.push_back(std::move(t->self_));
        }
        ++moves_;
    }
}

void TweenRunner::Leave(TweenRecord& r) {
    Tweenable* t = r.tween;
    t->own_ = r;
    t->slot_ = Tweenable::kOwn;
}

void TweenRunner::Add(std::shared_ptr<Tweenable> tween) {
    if (!hooked_) {
        hooked_ = true;
        Runtime::Instance().AddHook(Phase::AfterUpdate, [this] { Tick(Time::deltaTime(), Time::unscaledDeltaTime()); });
    }
    Tweenable* t = tween.get();
    if (t->slot_ != Tweenable::kOwn) return;
    if (t->own_.Has(TweenRecord::kFinished)) ++finishes_;
    ++moves_;
    if (ticking_) {
        t->slot_ = Tweenable::kPendingSlot | static_cast<std::uint32_t>(pending_.size());
        pending_.push_back(t->own_);
    } else {
        t->slot_ = static_cast<std::uint32_t>(running_.size());
        running_.push_back(t->own_);
    }
    t->self_ = std::move(tween);
}

void TweenRunner::KillAll(const Object* target, bool complete) {
    // Held copies: a kill's callbacks may start, kill or drop other tweens.
    std::vector<std::shared_ptr<Tweenable>> snapshot;
    snapshot.reserve(running_.size() + pending_.size());
    for (const auto* list : {&running_, &pending_}) {
        for (const TweenRecord& r : *list) {
            if (r.tween->self_) snapshot.push_back(r.tween->self_);
        }
    }
    for (auto& t : snapshot) {
        if (target == nullptr || t->target.get() == target) t->Kill(complete);
    }
}

bool TweenRunner::Busy(const Tweenable& t, const Pass* passes) {
    for (const Pass* p = passes; p != nullptr; p = p->outer_) {
        if (p->current == &t) return true;
    }
    return false;
}

void TweenRunner::Ended(const Tweenable& t, const Pass* outer) {
    if (!retired_.empty() && !Busy(t, outer)) Release(t);
}

void TweenRunner::Release(const Tweenable& t) {
    auto it = std::find_if(retired_.begin(), retired_.end(), [&](const auto& p) { return p.get() == &t; });
    if (it == retired_.end()) return;
    std::shared_ptr<Tweenable> last = std::move(*it);
    retired_.erase(it);
}

namespace {
constexpr std::size_t kAhead = 8;
constexpr std::size_t kCached = 4096;
// The lines a step reads in the tween itself: the applier's data (a typed tween's ends, value and
// setter).
inline void Prefetch(const TweenRecord& r) {
    const char* p = reinterpret_cast<const char*>(r.tween) + r.hotOffset;
    __builtin_prefetch(p);
    __builtin_prefetch(p + 63);
}
}  // namespace

void TweenRunner::Tick(float scaledDt, float unscaledDt) {
    ticking_ = true;
    {
        Pass pass(*this);
        const float dts[2] = {scaledDt, unscaledDt};
        static_assert(TweenRecord::kUnscaled == 1);
        // Each tween's own data is a heap object of its own: past what the caches hold, ask for one
        // a few places ahead while this one steps (below that the requests only cost).
        const bool ahead = running_.size() > kCached;
        for (std::size_t i = 0; i < running_.size(); ++i) {
            if (ahead && i + kAhead < running_.size()) Prefetch(running_[i + kAhead]);
            TweenRecord& r = running_[i];
            Tweenable& t = *r.tween;
            // Set for the step's callbacks (a nested pass reads it); no callback runs between steps.
            pass.current = &t;
            t.Step(r, dts[r.flags & TweenRecord::kUnscaled]);
            if (!retired_.empty()) Ended(t, pass.outer_);
        }
        pass.current = nullptr;
    }
    ticking_ = false;
    // Only a pass after some tween finished has entries to sweep out.
    if (finishes_ != 0) Sweep();
    if (!pending_.empty()) {
        ++moves_;
        for (TweenRecord& r : pending_) {
            r.tween->slot_ = static_cast<std::uint32_t>(running_.size());
            running_.push_back(r);
            if (r.Has(TweenRecord::kFinished)) ++finishes_;
        }
        pending_.clear();
    }
}

void TweenRunner::Sweep() {
    finishes_ = 0;
    ++moves_;
    std::vector<std::shared_ptr<Tweenable>> dropped;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        TweenRecord& r = running_[i];
        Tweenable* t = r.tween;
        if (!r.Has(TweenRecord::kFinished)) {
            if (kept != i) {
                running_[kept] = r;
                t->slot_ = static_cast<std::uint32_t>(kept);
            }
            ++kept;
            continue;
        }
        Leave(r);
        (Busy(*t, passes_) ? retired_ : dropped).push_back(std::move(t->self_));
    }
    running_.resize(kept);
    // Let go only now: a tween's last release may run code that starts or kills others.
    for (auto& owner : dropped) owner.reset();
}

}  // namespace engine
