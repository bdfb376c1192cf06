#include "runtime/tweens/uTweener.h"

#include <cxxabi.h>

#include <any>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "base/Compact.h"
#include "base/SlabPool.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace uTools {

uTweener* uTweener::current = nullptr;

namespace {
// A wrapped failure is logged as its deepest cause, the error that actually happened.
std::exception_ptr Innermost(std::exception_ptr e) {
    for (;;) {
        try {
            std::rethrow_exception(e);
        } catch (const std::nested_exception& n) {
            if (!n.nested_ptr()) return e;
            e = n.nested_ptr();
        } catch (...) {
            return e;
        }
    }
}
}  // namespace

engine::AnimationCurve uTweener::DefaultCurve() {
    return engine::AnimationCurve({engine::Keyframe(0.0f, 0.0f, 0.0f, 1.0f), engine::Keyframe(1.0f, 1.0f, 1.0f, 0.0f)});
}

std::string uTweener::TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string full = status == 0 && name ? std::string(name.get()) : std::string(type.name());
    // Written as the scripts name the class: "uTools.uTweenAlpha".
    std::string dotted;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += full[i];
        }
    }
    return dotted;
}

// ---- runs: the kit's places on the engine's Update list

// Stands in, on the Update list, for the tweens that went live one after another with nothing
// else registered for Update in between, and walks their states in that order: the engine's
// order of calls is kept while the frame reads one dense block per tween.
class TweenRun final : public engine::Behaviour {
public:
    void Update() override;

    std::vector<TweenState*> members;
    std::size_t holes = 0;
    bool walking = false;
    std::uint32_t number = 0;  // its place among all runs, counted from 1
};

namespace {
using StatePool = base::SlabPool<sizeof(TweenState), alignof(TweenState)>;
using RestPool = base::SlabPool<sizeof(TweenRest), alignof(TweenRest)>;

struct Runs {
    // Every run made, kept for reuse. Not shared: an object without a shared owner is invisible to
    // the engine's Find functions, which a stand-in must be.
    std::vector<std::unique_ptr<TweenRun>> all;
    std::vector<TweenRun*> spare;
    TweenRun* tail = nullptr;  // the run the last tween joined
};
Runs& TheRuns() {
    static Runs* runs = new Runs();  // never destroyed: tweens may go after static destruction
    return *runs;
}

void Close(TweenRun* r) {
    engine::Runtime::Instance().RemoveUpdateStandIn(r);
    r->members.clear();
    r->holes = 0;
    Runs& runs = TheRuns();
    if (runs.tail == r) runs.tail = nullptr;
    runs.spare.push_back(r);
}

void Join(TweenState& s) {
    Runs& runs = TheRuns();
    engine::Runtime& rt = engine::Runtime::Instance();
    TweenRun* r = runs.tail;
    if (r == nullptr || !rt.IsLastForUpdate(r)) {
        if (runs.spare.empty()) {
            runs.all.push_back(std::make_unique<TweenRun>());
            r = runs.all.back().get();
            r->number = static_cast<std::uint32_t>(runs.all.size());
        } else {
            r = runs.spare.back();
            runs.spare.pop_back();
        }
        rt.AddUpdateStandIn(r);
        runs.tail = r;
    }
    s.rest->run = r->number;
    s.rest->slot = static_cast<std::uint32_t>(r->members.size());
    r->members.push_back(&s);
}

void Leave(TweenState& s) {
    TweenRest& rest = *s.rest;
    if (rest.run == 0) return;
    TweenRun* r = TheRuns().all[rest.run - 1].get();
    rest.run = 0;
    r->members[rest.slot] = nullptr;
    if (++r->holes == r->members.size() && !r->walking) Close(r);
}
}  // namespace

void TweenRun::Update() {
    if (holes != 0) {
        // Stable, so the walk keeps the order the tweens went live in.
        base::CloseHoles(members, [](TweenState& s, std::size_t slot) { s.rest->slot = static_cast<std::uint32_t>(slot); });
        holes = 0;
    }
    walking = true;
    const uTweener::Clock clock = uTweener::Clock::Read();
    // Tweens cannot join a run during its walk (they go to a new one), so the list neither grows
    // nor moves; one that leaves has its slot emptied at once, so it is not reached again.
    TweenState* const* const slots = members.data();
    const std::size_t n = members.size();
    // Past what the core's own caches hold, the state a few tweens ahead is asked for while this
    // one steps (a hint: an emptied slot's null is not read).
    constexpr std::size_t kAhead = 16;
    const std::size_t prefetchEnd = n > 4096 ? n - kAhead : 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i < prefetchEnd) __builtin_prefetch(slots[i + kAhead]);
        TweenState* s = slots[i];
        if (s == nullptr) continue;
        if (!s->started) {
            if (!s->rest->owner->started()) continue;
            s->started = true;
        }
        try {
            uTweener::Step(*s, clock);
        } catch (...) {
            engine::Runtime::LogCurrentException(s->rest->owner);
        }
    }
    walking = false;
    if (holes != 0 && holes == members.size()) Close(this);
}

// ---- the component

uTweener::uTweener() : s_(*new (StatePool::Take()) TweenState()) {
    s_.rest = new (RestPool::Take()) TweenRest();
    s_.rest->owner = this;
}

uTweener::~uTweener() {
    Leave(s_);
    TweenRest* rest = s_.rest;
    s_.~TweenState();
    StatePool::Give(&s_);
    rest->~TweenRest();
    RestPool::Give(rest);
}

void uTweener::OnEnable() { Join(s_); }

void uTweener::OnDisable() {
    Leave(s_);
    s_.hasStarted = false;
}

void uTweener::Start() { Advance(); }

uTweener::Clock uTweener::Clock::Read() {
    return {engine::Time::deltaTime(), engine::Time::unscaledDeltaTime(), engine::Time::time(),
            engine::Time::unscaledTime()};
}

float uTweener::RecomputeRate() {
    s_.rest->lastDuration = s_.duration;
    s_.rateStale = !(s_.duration == s_.rest->lastDuration);  // a NaN duration is recomputed every time
    const float speed = s_.duration > 0.0f ? 1.0f / s_.duration : 1000.0f;
    s_.signedRate = s_.signedRate < 0.0f ? -std::fabs(speed) : std::fabs(speed);
    return s_.signedRate;
}

void uTweener::SetOnUpdate(const Callback& cb) {
    Callback next = cb;  // `cb` may be the listener itself
    if (s_.listening != 0) {
        replacedListeners_.push_back(std::move(s_.onUpdate));
        s_.replacedWhileListening = true;
    }
    s_.onUpdate = std::move(next);
}

[[gnu::always_inline]] inline void uTweener::CallOnUpdate(TweenState& s) {
    ++s.listening;
    try {
        s.onUpdate();
    } catch (...) {
        EndListening(s);
        throw;
    }
    EndListening(s);
}

void uTweener::EndListening(TweenState& s) {
    if (--s.listening == 0 && s.replacedWhileListening) [[unlikely]] {
        s.replacedWhileListening = false;
        s.rest->owner->replacedListeners_.clear();
    }
}

[[gnu::always_inline]] inline void uTweener::SampleAt(TweenState& s, float f, bool finished) {
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    // Linear, the default, without the call: the very arithmetic EasingFromType does for it.
    const auto method = static_cast<EaseType>(s.method);
    const float v = method == EaseType::linear ? 0.0f + (1.0f - 0.0f) * f
                    : method != EaseType::none ? EaseManager::EasingFromType(0.0f, 1.0f, f, method)
                                               : s.rest->owner->animationCurve.Evaluate(s.rest->owner->animationCurve.Evaluate(f));
    switch (s.inPlace) {
        case TweenState::InPlace::Float: s.value = s.from + (s.to - s.from) * v; break;
        case TweenState::InPlace::Vector3: {
            auto& vs = s.rest->vectors;
            vs.value = vs.from + (vs.to - vs.from) * v;
            break;
        }
        case TweenState::InPlace::No: s.rest->owner->ApplyFactor(v, finished); break;
    }
    if (s.onUpdate) CallOnUpdate(s);
}

[[gnu::always_inline]] inline void uTweener::Step(TweenState& s, const Clock& clock) {
    const float delta = s.ignoreTimeScale ? clock.unscaledDelta : clock.delta;
    const float now = s.ignoreTimeScale ? clock.unscaledNow : clock.now;
    if (!s.hasStarted) [[unlikely]] {
        s.hasStarted = true;
        s.startTime = now + s.rest->delay;
    }
    if (now < s.startTime) return;
    const float rate = s.rateStale ? s.rest->owner->RecomputeRate() : s.signedRate;
    float f = s.factor + rate * delta;
    const auto style = static_cast<Style>(s.style);
    if (style == Style::Loop) {
        if (f > 1.0f) f -= std::floor(f);
    } else if (style == Style::PingPong) {
        if (f > 1.0f) {
            f = 1.0f - (f - std::floor(f));
            s.signedRate = -s.signedRate;
        } else if (f < 0.0f) {
            f = -f;
            f -= std::floor(f);
            s.signedRate = -s.signedRate;
        }
    } else if (style == Style::Once && (s.duration == 0.0f || f > 1.0f || f < 0.0f)) [[unlikely]] {
        s.factor = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
        s.rest->owner->Finish();
        return;
    }
    s.factor = f;
    SampleAt(s, f, false);
}

// The end of a once tween: its last sample, then it stops and tells its listeners.
[[gnu::noinline]] void uTweener::Finish() {
    SampleAt(s_, s_.factor, true);
    SetEnabled(false);
    NotifyFinished();
}

void uTweener::Advance() { Step(s_, Clock::Read()); }

void uTweener::NotifyFinished() {
    if (current == this) return;
    uTweener* previous = current;
    current = this;
    onFinished.Invoke();
    const auto actions = onActionWhenFinished;
    for (const auto& action : actions) {
        try {
            action();
        } catch (...) {
            engine::Debug::LogException(Innermost(std::current_exception()), this);
        }
    }
    if (eventReceiver && callWhenFinished && !callWhenFinished->empty()) {
        eventReceiver->SendMessage(*callWhenFinished, std::any(this), engine::SendMessageOptions::DontRequireReceiver);
    }
    current = previous;
}

void uTweener::Sample(float f, bool finished) { SampleAt(s_, f, finished); }

void uTweener::Play(bool forward) {
    const float rate = std::fabs(amountPerDelta());
    s_.signedRate = forward ? rate : -rate;
    SetEnabled(true);
    Advance();
}

void uTweener::Play(bool forward, bool restart) {
    if (restart) ResetToBeginning();
    Play(forward);
}

void uTweener::ResetToBeginning() {
    s_.hasStarted = false;
    s_.factor = amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(s_.factor, false);
}

void uTweener::Toggle() {
    if (s_.factor > 0.0f) {
        s_.signedRate = -amountPerDelta();
    } else {
        s_.signedRate = std::fabs(amountPerDelta());
    }
    SetEnabled(true);
}

void uTweener::SetActionOnFinished(const Callback& action) {
    onActionWhenFinished.clear();
    if (action) onActionWhenFinished.push_back(action);
}

void uTweener::AddActionOnFinished(const Callback& action) {
    if (action) onActionWhenFinished.push_back(action);
}

void uTweener::Prime(float d) {
    s_.hasStarted = false;
    SetDuration(d);
    s_.factor = 0.0f;
    s_.signedRate = std::fabs(amountPerDelta());
    SetStyle(Style::Once);
    animationCurve = DefaultCurve();
    eventReceiver = nullptr;
    callWhenFinished.reset();
    SetEnabled(true);
}

}  // namespace uTools
