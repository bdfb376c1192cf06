#include "engine/tween/Tweenable.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenPass.h"

namespace engine {

Tweenable::Tweenable() {
    own_.tween = this;
    own_.hot = this;  // what the virtual kind's pass reads first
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

struct Tweenable::KindWriter {
    // The object's first lines, where its virtual table pointer is.
    static constexpr std::size_t kBytes = 128;
    static constexpr bool kFixedCurves = false;
    static std::uint8_t Kind() { return 0; }
    static void Write(Tweenable& t, const TweenRecord& r, float raw) { TweenRunner::KindOf(r).apply(t, r.ease, raw); }
};

const TweenKind Tweenable::kVirtualKind{&Tweenable::ApplyVirtual, TweenRunner::RunOf<Tweenable::KindWriter>()};
const TweenKind* TweenRunner::kinds_[256]{&Tweenable::kVirtualKind};
std::size_t TweenRunner::kindCount_ = 1;

std::uint8_t TweenRunner::AddKind(const TweenKind* kind) {
    if (kindCount_ == std::size(kinds_)) throw std::length_error("too many kinds of tweens");
    kinds_[kindCount_] = kind;
    return static_cast<std::uint8_t>(kindCount_++);
}

float Tweenable::Continue(TweenRecord& r) {
    using R = TweenRecord;
    if (r.elapsed < r.delay) return 0.0f;
    R* s = &r;
    if (!s->Has(R::kBegun)) {
        s->Set(R::kBegun, true);
        OnBegin();
        if (TweenRunner::moved_) s = &Record();
    }
    const float d = s->Has(R::kOwnDuration) ? Duration() : s->duration;
    float local = s->elapsed - s->delay;
    // Loops finished in this advance; a zero duration completes each loop at once.
    while (!s->Has(R::kFinished)) {
        const bool lastLoop = s->loops >= 0 && s->loopsDone + 1 >= s->loops;
        if (d > 0.0f && local < d) break;
        if (lastLoop || s->loops == 0) {
            const bool backwards = s->loopType == TweenLoopType::Yoyo && s->loopsDone % 2 == 1;
            TweenRunner::KindOf(*s).apply(*this, s->ease, backwards ? 0.0f : 1.0f);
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
    TweenRunner::KindOf(*s).apply(*this, s->ease, raw);
    Updated(*s);
    return 0.0f;
}

float Tweenable::Advance(float dt) { return Step<KindWriter, TweenRunner::AnyCurve>(Record(), dt); }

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
        moved_ = true;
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
    moved_ = true;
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

void TweenRunner::Tick(float scaledDt, float unscaledDt) {
    ticking_ = true;
    {
        Pass pass(*this);
        const float dts[2] = {scaledDt, unscaledDt};
        static_assert(TweenRecord::kUnscaled == 1);
        // Each kind's pass steps its records as long as they come one after another.
        for (std::size_t i = 0; i < running_.size();) i = KindOf(running_[i]).run(*this, i, dts);
        pass.current = nullptr;
    }
    ticking_ = false;
    // Only a pass after some tween finished has entries to sweep out.
    if (finishes_ != 0) Sweep();
    if (!pending_.empty()) {
        moved_ = true;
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
    moved_ = true;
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
