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
      Running(state_->Running),
      Inited(state_->Inited),
      Ended(state_->Ended),
      TriggerElapsed(state_->TriggerElapsed),
      TriggerTime(state_->TriggerTime),
      HoldTime(state_->HoldTime),
      HoldElapsed(state_->HoldElapsed),
      Interval(state_->Interval),
      IntervalElapsed(state_->IntervalElapsed),
      EventUpdate(state_->EventUpdate),
      EventUpdatePara(state_->EventUpdatePara) {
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
    if (!s.EventUpdatePara.empty()) s.EventUpdatePara.Invoke(t.ParaObject.get());
    if (!s.Ended && !s.Running) {
        s.Ended = true;
        if (!s.plain) t.OnEnd();
        t.EventEnd.Invoke();
    }
}

void Timer::Update(float delta) { Advance(*this, *state_, delta); }

void Timer::Do(float step) { Step(*this, *state_, step); }

void TimerMgr::AddTimer(TimerPtr timer) {
    if (!timer) return;
    const Timer& t = *timer;
    Timer::State* state = timer->state_;
    state->plain = typeid(t) == typeid(Timer);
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
        if (--s_.busy == 0 && !mgr_.retired_.empty()) mgr_.Release(t_);
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    TimerMgr& mgr_;
    Timer& t_;
    Timer::State& s_;
};

void TimerMgr::OnUpdate(float delta) {
    std::size_t i = 0;
    while (i < Timers.size()) {
        const Entry& e = Timers[i];
        Timer::State& s = *e.state;
        if (s.Running) {
            if (!s.Due()) {
                // Still in its delay: only its time moves, nothing is called, so no step to guard.
                s.TriggerElapsed += delta;
            } else {
                // The entry may move while the step runs (a hook adds or clears timers); the
                // timer and its record do not.
                Timer& t = *e.timer;
                const StepScope step(*this, t, s);
                Timer::Advance(t, s, delta);
            }
            ++i;
        } else {
            Timers.erase(Timers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void TimerMgr::Release(const Timer& t) {
    auto it = std::find_if(retired_.begin(), retired_.end(), [&](const TimerPtr& p) { return p.get() == &t; });
    if (it == retired_.end()) return;
    TimerPtr last = std::move(*it);
    retired_.erase(it);
}

void TimerMgr::Drop(std::vector<Entry>::iterator it) {
    if (it->state->busy > 0) retired_.push_back(std::move(it->timer));
    Timers.erase(it);
}

void TimerMgr::Clear() {
    for (auto& e : Timers) {
        if (e.state->busy > 0) retired_.push_back(std::move(e.timer));
    }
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
