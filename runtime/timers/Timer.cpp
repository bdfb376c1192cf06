#include "runtime/timers/Timer.h"

#include <algorithm>
#include <typeinfo>

#include "base/SlabPool.h"

namespace GameBase {

namespace {
using StatePool = base::SlabPool<sizeof(Timer::State), alignof(Timer::State)>;
}  // namespace

Timer::Timer(float triggerTime, float holdTime) : Timer(triggerTime, holdTime, -1.0f) {}

Timer::Timer(float triggerTime, float holdTime, float interval)
    : state_(new (StatePool::Take()) State()),
      Running(state_),
      Inited(state_),
      Ended(state_),
      TriggerElapsed(state_),
      TriggerTime(state_),
      HoldTime(state_),
      HoldElapsed(state_),
      Interval(state_),
      IntervalElapsed(state_),
      EventUpdate(state_),
      EventUpdatePara(state_) {
    state_->owner = this;
    Restart(triggerTime, holdTime, interval);
}

Timer::~Timer() {
    state_->~State();
    StatePool::Give(state_);
}

void Timer::Restart(float triggerTime, float holdTime, float interval) {
    Running = true;
    TriggerTime = triggerTime;
    HoldTime = holdTime;
    TriggerElapsed = 0.0f;
    HoldElapsed = 0.0f;
    Interval = interval;
    IntervalElapsed = interval;
    Inited = false;
    Ended = false;
}

// Inlined into the list's pass, which steps every timer every frame. It works on the state
// record; the timer object is reached only for its hooks, its init and end events and its
// parameter object.
[[gnu::always_inline]] inline void Timer::Advance(Timer& t, State& s, float delta) {
    if (!s.Running) return;
    if (s.Due()) {
        if (s.HoldTime + 0.0001f >= 0.0f) {
            // Tested on the hold before this update's delta, so both ends of the hold count.
            if (s.HoldElapsed + 0.0001f >= s.HoldTime) {
                s.Running = false;
                s.IntervalElapsed -= s.HoldElapsed - s.HoldTime;
            }
            s.HoldElapsed += delta;
        }
        if (s.Interval > 0.0001f) {
            while (s.IntervalElapsed + 0.0001f >= s.Interval) {
                s.IntervalElapsed -= s.Interval;
                Step(t, s, s.Interval);
            }
            s.IntervalElapsed += delta;
        } else {
            Step(t, s, delta);
        }
    }
    s.TriggerElapsed += delta;
}

// The hooks of the class itself do nothing, so a plain timer skips their calls.
[[gnu::always_inline]] inline void Timer::Step(Timer& t, State& s, float step) {
    if (!s.Inited) {
        s.Inited = true;
        if (!s.plain) t.OnInit();
        t.EventInit.Invoke();
    }
    if (!s.plain) t.OnUpdate(step);
    s.EventUpdate.Invoke();
    Tail(t, s);
}

[[gnu::always_inline]] inline void Timer::Tail(Timer& t, State& s) {
    if (s.HasPara()) s.EventUpdatePara->Invoke(t.ParaObject.get());
    if (!s.Ended && !s.Running) {
        s.Ended = true;
        if (!s.plain) t.OnEnd();
        t.EventEnd.Invoke();
    }
}

// Outside a list's pass: whatever the step changed, the next pass looks at afresh.
void Timer::Update(float delta) {
    state_->kind = State::Kind::Unknown;
    Advance(*this, *state_, delta);
    state_->kind = State::Kind::Unknown;
}

void Timer::Do(float step) {
    state_->kind = State::Kind::Unknown;
    Step(*this, *state_, step);
    state_->kind = State::Kind::Unknown;
}

void TimerMgr::AddTimer(TimerPtr timer) {
    if (!timer) return;
    const Timer& t = *timer;
    Timer::State* state = timer->state_;
    state->plain = typeid(t) == typeid(Timer);
    state->kind = Timer::State::Kind::Unknown;
    Timers.push_back(Entry{std::move(timer), state});
}

namespace {
TimerMgr::TimerPtr Make(float trigger, float hold, float interval) {
    // Slab-made like their state records, so the handlers' own objects made between them stay
    // together too.
    return std::allocate_shared<Timer>(base::SlabAllocator<Timer>(), trigger, hold, interval);
}
}  // namespace

TimerMgr::TimerPtr TimerMgr::Wait(float trigger, Timer::EventHandler handler) {
    return Wait(trigger, 0.0f, -1.0f, std::move(handler));
}

TimerMgr::TimerPtr TimerMgr::Wait(float trigger, float hold, Timer::EventHandler handler) {
    return Wait(trigger, hold, -1.0f, std::move(handler));
}

TimerMgr::TimerPtr TimerMgr::Wait(float trigger, float hold, float interval, Timer::EventHandler handler) {
    auto t = Make(trigger, hold, interval);
    t->EventUpdate.Add(handler);
    AddTimer(t);
    return t;
}

TimerMgr::TimerPtr TimerMgr::Wait(float trigger, engine::Object* obj, Timer::EventHandlerPara handler) {
    return Wait(trigger, 0.0f, -1.0f, obj, std::move(handler));
}

TimerMgr::TimerPtr TimerMgr::Wait(float trigger, float hold, engine::Object* obj, Timer::EventHandlerPara handler) {
    return Wait(trigger, hold, -1.0f, obj, std::move(handler));
}

TimerMgr::TimerPtr TimerMgr::Wait(float trigger, float hold, float interval, engine::Object* obj,
                                  Timer::EventHandlerPara handler) {
    auto t = Make(trigger, hold, interval);
    t->ParaObject = obj;
    t->EventUpdatePara.Add(handler);
    AddTimer(t);
    return t;
}

// Marks a timer busy across its step, without touching its reference count: a hook that clears
// it from the list only moves its entry to retired_, released when the step ends (as a held copy
// would have been).
class TimerMgr::StepScope {
public:
    StepScope(TimerMgr& mgr, Timer& t, Timer::State& s) : mgr_(mgr), t_(t), s_(s) { ++s.busy; }
    ~StepScope() {
        if (--s_.busy == 0 && !mgr_.retired_.empty() && !InLeanStep(s_)) mgr_.Release(t_);
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    TimerMgr& mgr_;
    Timer& t_;
    Timer::State& s_;
};

// A pass in progress. Its call scope stands for the lone-handler call of each lean step: the pass
// points it at the timer's update event for that call, so a handler the call retires is kept by it
// and a timer cleared in its own step is kept aside (InLeanStep) without counting each step.
class TimerMgr::Pass {
public:
    using Scope = Multicast<void()>::CallScope;
    explicit Pass(TimerMgr& mgr) : mgr_(mgr), scope(nullptr) {}
    ~Pass() {
        // Left by a throw in a lean step: what it retired goes as the step would have let it go.
        scope.list = nullptr;
        if (scope.retired != nullptr) scope.Drop();
        if (!mgr_.retired_.empty()) mgr_.ReleaseIdle();
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    // Out of line: after a lean call that changed its timer (or retired handlers). What the step
    // has still to do, as a full step would do it.
    [[gnu::noinline]] void Finish(Timer& t, Timer::State& s, float delta) {
        // The timer stays in a step until its end, as a counted step keeps it.
        const StepScope step(mgr_, t, s);
        // The handlers the call retired go as it returns, before the events after it.
        scope.list = nullptr;
        if (scope.retired != nullptr) scope.Drop();
        Timer::Tail(t, s);
        s.TriggerElapsed += delta;
        s.Classify();
    }

    // Out of line too, so that the walk keeps what it needs in registers: a full step.
    [[gnu::noinline]] void Full(Timer& t, Timer::State& s, float delta) {
        scope.list = nullptr;
        const StepScope step(mgr_, t, s);
        Timer::Advance(t, s, delta);
        s.Classify();
    }

    template <bool Forward>
    void Run(float delta);

    TimerMgr& mgr_;
    Scope scope;
};

bool TimerMgr::InLeanStep(const Timer::State& s) {
    for (auto* c = Multicast<void()>::current; c != nullptr; c = c->outer) {
        if (c->list == &s.EventUpdate) return true;
    }
    return false;
}

// Forward: time moves forward (or stands), which keeps a lean timer due; otherwise every timer
// takes the full step.
template <bool Forward>
void TimerMgr::Pass::Run(float delta) {
    auto& timers = mgr_.Timers;
    // Counted in bytes into the list's storage, which a call may move, grow or shrink: the bound
    // is then a subtraction, not a division by the entry's size.
    const auto bytes = [&timers] {
        return static_cast<std::size_t>(reinterpret_cast<const char*>(std::to_address(timers.end())) -
                                        reinterpret_cast<const char*>(timers.data()));
    };
    const auto at = [&timers](std::size_t offset) -> const Entry& {
        return *reinterpret_cast<const Entry*>(reinterpret_cast<const char*>(timers.data()) + offset);
    };
    std::size_t offset = 0;
    while (offset < bytes()) {
        const Entry& e = at(offset);
        Timer::State& s = *e.state;
        if (Forward && s.kind == Timer::State::Kind::Lean) {
            scope.list = &s.EventUpdate;
            s.EventUpdate.CallOne();
            // Whatever the call changed of its timer or event (retiring a handler included) went
            // through the timer's fields, which set the kind back.
            if (s.kind != Timer::State::Kind::Lean) [[unlikely]] {
                Finish(*s.owner, s, delta);
            } else {
                s.TriggerElapsed += delta;
            }
            offset += sizeof(Entry);
        } else if (s.Running) {
            if (!s.Due()) {
                // Still in its delay: only its time moves, nothing is called, so no step to guard.
                s.TriggerElapsed += delta;
            } else {
                Full(*e.timer, s, delta);
            }
            offset += sizeof(Entry);
        } else {
            scope.list = nullptr;
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(offset / sizeof(Entry)));
        }
    }
}

void TimerMgr::OnUpdate(float delta) {
    Pass pass(*this);
    if (delta >= 0.0f) {
        pass.Run<true>(delta);
    } else {
        pass.Run<false>(delta);
    }
}

void TimerMgr::Release(const Timer& t) {
    auto it = std::find_if(retired_.begin(), retired_.end(), [&](const TimerPtr& p) { return p.get() == &t; });
    if (it == retired_.end()) return;
    TimerPtr last = std::move(*it);
    retired_.erase(it);
}

void TimerMgr::ReleaseIdle() {
    for (std::size_t i = 0; i < retired_.size();) {
        const Timer::State& s = *retired_[i]->state_;
        if (s.busy > 0 || InLeanStep(s)) {
            ++i;
            continue;
        }
        TimerPtr last = std::move(retired_[i]);
        retired_.erase(retired_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TimerMgr::Retire(Entry& e) {
    Timer::State& s = *e.state;
    if (s.busy > 0 || InLeanStep(s)) {
        // Its lean step, if any, finishes the full way and lets it go at the end.
        s.kind = Timer::State::Kind::Unknown;
        retired_.push_back(std::move(e.timer));
    }
}

void TimerMgr::Drop(std::vector<Entry>::iterator it) {
    Retire(*it);
    Timers.erase(it);
}

void TimerMgr::Clear() {
    for (auto& e : Timers) Retire(e);
    Timers.clear();
}

void TimerMgr::Clear(const Timer* timer) {
    auto it = std::find_if(Timers.begin(), Timers.end(), [&](const Entry& e) { return e.get() == timer; });
    if (it != Timers.end()) Drop(it);
}

void TimerMgr::Clear(float remaining) {
    for (std::size_t i = Timers.size(); i-- > 0;) {
        if (i >= Timers.size()) continue;
        TimerPtr t = Timers[i].timer;
        if (t->GetTriggerReleaseTime() >= remaining) {
            t->Stop();
            auto it = std::find_if(Timers.begin(), Timers.end(), [&](const Entry& e) { return e.timer == t; });
            if (it != Timers.end()) Drop(it);
        }
    }
}

void TimerMgr::Foreach(const ForeachFunc& fn) {
    if (!fn) return;
    for (std::size_t i = 0; i < Timers.size(); ++i) {
        TimerPtr t = Timers[i].timer;
        fn(t.get());
    }
}

void TimerMgr::ForceExecuteNow() {
    Foreach([](Timer* t) { t->Do(9999.0f); });
}

}  // namespace GameBase
