#include "runtime/timers/Timer.h"

#include <algorithm>
#include <typeinfo>

namespace GameBase {

Timer::Timer(float triggerTime, float holdTime) { Restart(triggerTime, holdTime, -1.0f); }

Timer::Timer(float triggerTime, float holdTime, float interval) { Restart(triggerTime, holdTime, interval); }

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

// Inlined into the list's pass, which steps every timer every frame.
[[gnu::always_inline]] inline void Timer::Advance(float delta) {
    if (!Running) return;
    if (Due()) {
        if (HoldTime + 0.0001f >= 0.0f) {
            // Tested on the hold before this update's delta, so both ends of the hold count.
            if (HoldElapsed + 0.0001f >= HoldTime) {
                Running = false;
                IntervalElapsed -= HoldElapsed - HoldTime;
            }
            HoldElapsed += delta;
        }
        if (Interval > 0.0001f) {
            while (IntervalElapsed + 0.0001f >= Interval) {
                IntervalElapsed -= Interval;
                Step(Interval);
            }
            IntervalElapsed += delta;
        } else {
            Step(delta);
        }
    }
    TriggerElapsed += delta;
}

// The hooks of the class itself do nothing, so a plain timer skips their calls.
[[gnu::always_inline]] inline void Timer::Step(float step) {
    if (!Inited) {
        Inited = true;
        if (!plain_) OnInit();
        EventInit.Invoke();
    }
    if (!plain_) OnUpdate(step);
    EventUpdate.Invoke();
    if (!EventUpdatePara.empty()) EventUpdatePara.Invoke(ParaObject.get());
    if (!Ended && !Running) {
        Ended = true;
        if (!plain_) OnEnd();
        EventEnd.Invoke();
    }
}

void Timer::Update(float delta) { Advance(delta); }

void Timer::Do(float step) { Step(step); }

void TimerMgr::AddTimer(TimerPtr timer) {
    if (!timer) return;
    const Timer& t = *timer;
    timer->plain_ = typeid(t) == typeid(Timer);
    Timers.push_back(std::move(timer));
}

namespace {
TimerMgr::TimerPtr Make(float trigger, float hold, float interval) {
    return std::make_shared<Timer>(trigger, hold, interval);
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
    StepScope(TimerMgr& mgr, Timer& t) : mgr_(mgr), t_(t) { ++t.busy_; }
    ~StepScope() {
        if (--t_.busy_ == 0 && !mgr_.retired_.empty()) mgr_.Release(t_);
    }

private:
    TimerMgr& mgr_;
    Timer& t_;
};

namespace {
constexpr std::size_t kAhead = 8;
}  // namespace

void TimerMgr::OnUpdate(float delta) {
    std::size_t i = 0;
    while (i < Timers.size()) {
        Timer* t = Timers[i].get();
        if (t->Running) {
            if (!t->Due()) {
                // Still in its delay: only its time moves, nothing is called, so no step to guard.
                // So short a turn waits on memory: each timer is its own heap object, so ask for a
                // later one's first line meanwhile.
                if (i + kAhead < Timers.size()) __builtin_prefetch(Timers[i + kAhead].get());
                t->TriggerElapsed += delta;
            } else {
                const StepScope step(*this, *t);
                t->Advance(delta);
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

void TimerMgr::Drop(std::vector<TimerPtr>::iterator it) {
    if ((*it)->busy_ > 0) retired_.push_back(std::move(*it));
    Timers.erase(it);
}

void TimerMgr::Clear() {
    for (auto& t : Timers) {
        if (t->busy_ > 0) retired_.push_back(std::move(t));
    }
    Timers.clear();
}

void TimerMgr::Clear(const Timer* timer) {
    auto it = std::find_if(Timers.begin(), Timers.end(), [&](const TimerPtr& t) { return t.get() == timer; });
    if (it != Timers.end()) Drop(it);
}

void TimerMgr::Clear(float remaining) {
    for (std::size_t i = Timers.size(); i-- > 0;) {
        if (i >= Timers.size()) continue;
        TimerPtr t = Timers[i];
        if (t->GetTriggerReleaseTime() >= remaining) {
            t->Stop();
            auto it = std::find(Timers.begin(), Timers.end(), t);
            if (it != Timers.end()) Drop(it);
        }
    }
}

void TimerMgr::Foreach(const ForeachFunc& fn) {
    if (!fn) return;
    for (std::size_t i = 0; i < Timers.size(); ++i) {
        TimerPtr t = Timers[i];
        fn(t.get());
    }
}

void TimerMgr::ForceExecuteNow() {
    Foreach([](Timer* t) { t->Do(9999.0f); });
}

}  // namespace GameBase
