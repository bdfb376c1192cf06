#include "runtime/timers/Timer.h"

#include <algorithm>

namespace GameBase {

Timer::Timer(float triggerTime, float holdTime) : Timer(triggerTime, holdTime, -1.0f) {}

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

void Timer::Update(float delta) {
    if (!Running) return;
    if (static_cast<double>(TriggerElapsed) + 0.00001 >= static_cast<double>(TriggerTime)) {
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
                Do(Interval);
            }
            IntervalElapsed += delta;
        } else {
            Do(delta);
        }
    }
    TriggerElapsed += delta;
}

void Timer::Do(float step) {
    if (!Inited) {
        Inited = true;
        OnInit();
        EventInit.Invoke();
    }
    OnUpdate(step);
    EventUpdate.Invoke();
    if (!EventUpdatePara.empty()) EventUpdatePara.Invoke(ParaObject.get());
    if (!Ended && !Running) {
        Ended = true;
        OnEnd();
        EventEnd.Invoke();
    }
}

void TimerMgr::AddTimer(TimerPtr timer) {
    if (timer) Timers.push_back(std::move(timer));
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

// A walk over the list (a pass, Foreach, Clear by remaining time): what it takes out stays held
// until the outermost walk ends, also when a hook throws.
class TimerMgr::Walk {
public:
    explicit Walk(TimerMgr& mgr) : mgr_(mgr) { ++mgr_.walks_; }
    ~Walk() {
        if (--mgr_.walks_ == 0 && !mgr_.dropped_.empty()) {
            // Their handlers' releases may reach the list again, which is no longer walked.
            const auto gone = std::move(mgr_.dropped_);
            mgr_.dropped_.clear();
        }
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

private:
    TimerMgr& mgr_;
};

void TimerMgr::Drop(std::size_t at) {
    const auto it = Timers.begin() + static_cast<std::ptrdiff_t>(at);
    if (walks_ > 0) dropped_.push_back(std::move(*it));
    Timers.erase(it);
}

void TimerMgr::OnUpdate(float delta) {
    const Walk walk(*this);
    for (std::size_t i = 0; i < Timers.size();) {
        Timer& t = *Timers[i];
        if (t.Running) {
            t.Update(delta);
            ++i;
        } else {
            Drop(i);
        }
    }
}

void TimerMgr::Clear() {
    if (walks_ > 0) {
        for (auto& t : Timers) dropped_.push_back(std::move(t));
    }
    Timers.clear();
}

void TimerMgr::Clear(const Timer* timer) {
    const auto it = std::find_if(Timers.begin(), Timers.end(), [&](const TimerPtr& t) { return t.get() == timer; });
    if (it != Timers.end()) Drop(static_cast<std::size_t>(it - Timers.begin()));
}

void TimerMgr::Clear(float remaining) {
    const Walk walk(*this);
    for (std::size_t i = Timers.size(); i-- > 0;) {
        if (i >= Timers.size()) continue;
        Timer* t = Timers[i].get();
        if (t->GetTriggerReleaseTime() >= remaining) {
            t->Stop();
            Clear(t);
        }
    }
}

void TimerMgr::Foreach(const ForeachFunc& fn) {
    if (!fn) return;
    const Walk walk(*this);
    for (std::size_t i = 0; i < Timers.size(); ++i) fn(Timers[i].get());
}

void TimerMgr::ForceExecuteNow() {
    Foreach([](Timer* t) { t->Do(9999.0f); });
}

}  // namespace GameBase
