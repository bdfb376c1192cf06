/*
 * Counts timers through their delay, hold and interval and calls their handlers, one pass per
 * OnUpdate of a list that is not empty. A pass drops entries that are already stopped and sends
 * the others through Advance, which decides whether a step is due; Step then runs the init, update
 * and end callbacks in that order. Handlers may change the list during a pass, so walks are
 * counted and removed timers are held until the outermost walk ends.
 */
#include "runtime/timers/Timer.h"

#include <algorithm>
#include <typeinfo>

#include "base/SlabPool.h"

namespace GameBase {

Timer::Timer(float triggerTime, float holdTime) : Timer(triggerTime, holdTime, -1.0f) {}

Timer::Timer(float triggerTime, float holdTime, float interval)
    : s_(new (base::SlabPool<sizeof(State), alignof(State)>::Take()) State()) {
    s_->owner = this;
    Restart(triggerTime, holdTime, interval);
}

Timer::~Timer() {
    // The record was built by placement new in a slab slot, so its destructor is called by hand,
    // before the slot goes back to the pool.
    s_->~State();
    base::SlabPool<sizeof(State), alignof(State)>::Give(s_);
}

void Timer::Restart(float triggerTime, float holdTime, float interval) {
    State& s = *s_;
    s.running = true;
    s.triggerTime = triggerTime;
    s.holdTime = holdTime;
    s.triggerElapsed = 0.0f;
    s.holdElapsed = 0.0f;
    s.interval = interval;
    // The interval clock starts full, so the first step comes as soon as the delay is over, not
    // one interval later.
    s.intervalElapsed = interval;
    s.inited = false;
    s.ended = false;
}

// Inlined into the list's pass, which takes this step for every timer every frame.
[[gnu::always_inline]] inline void Timer::Advance(State& s, float delta) {
    if (!s.running) return;
    // The delay is tested before this update's delta is added, so a 0.5 delay advanced by 0.25
    // steps in the third update.
    if (static_cast<double>(s.triggerElapsed) + 0.00001 >= static_cast<double>(s.triggerTime)) {
        if (s.holdTime + 0.0001f >= 0.0f) {
            // Tested on the hold before this update's delta, so both ends of the hold count.
            if (s.holdElapsed + 0.0001f >= s.holdTime) {
                s.running = false;
                // Takes the overshoot off the interval clock, so that no step due after the hold's
                // end is made up: a hold of 1 seen at 1.2 turns a clock of 0.7 into 0.5.
                s.intervalElapsed -= s.holdElapsed - s.holdTime;
            }
            s.holdElapsed += delta;
        }
        if (s.interval > 0.0001f) {
            while (s.intervalElapsed + 0.0001f >= s.interval) {
                s.intervalElapsed -= s.interval;
                Step(s, s.interval);
            }
            s.intervalElapsed += delta;
        } else {
            Step(s, delta);
        }
    }
    s.triggerElapsed += delta;
}

[[gnu::always_inline]] inline void Timer::Step(State& s, float step) {
    if (!s.inited) [[unlikely]] Init(s);
    if (!s.plain) s.owner->OnUpdate(step);
    s.eventUpdate.Invoke();
    if (s.para && !s.para->handlers.empty()) s.para->handlers.Invoke(s.para->object.get());
    // Reached when the hold ran out or a handler stopped the timer in this step. A timer that a
    // pass finds already stopped is dropped unstepped, without end callbacks.
    if (!s.ended && !s.running) [[unlikely]] End(s);
}

// Once in a timer's life each, so kept out of the pass.
void Timer::Init(State& s) {
    // Set before the callbacks, so a step nested in one of them does not run init again.
    s.inited = true;
    if (!s.plain) s.owner->OnInit();
    s.owner->eventInit_.Invoke();
}

void Timer::End(State& s) {
    s.ended = true;
    if (!s.plain) s.owner->OnEnd();
    s.owner->eventEnd_.Invoke();
}

void Timer::Update(float delta) { Advance(*s_, delta); }

void Timer::Do(float step) { Step(*s_, step); }

void TimerMgr::AddTimer(TimerPtr timer) {
    if (!timer) return;
    Timer::State* state = timer->s_;
    state->plain = typeid(*timer) == typeid(Timer);
    Timers.push_back(Entry{std::move(timer), state});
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
    t->EventUpdate().Add(handler);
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
    t->SetParaObject(obj);
    t->EventUpdatePara().Add(handler);
    AddTimer(t);
    return t;
}

// A walk over the list (a pass, Foreach, Clear by remaining time): what it takes out stays held
// until the outermost walk ends, also when a hook throws.
class TimerMgr::Walk {
public:
    explicit Walk(TimerMgr& mgr) : mgr_(mgr) { ++mgr_.walks_; }
    // Inlined: every owner walks its own list every frame, most of them holding a timer or two.
    [[gnu::always_inline]] ~Walk() {
        if (--mgr_.walks_ == 0 && !mgr_.dropped_.empty()) [[unlikely]] mgr_.ReleaseDropped();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

private:
    TimerMgr& mgr_;
};

void TimerMgr::ReleaseDropped() {
    // Their handlers' releases may reach the list again, which is no longer walked.
    const auto gone = std::move(dropped_);
    dropped_.clear();
}

void TimerMgr::Drop(std::size_t at) {
    const auto it = Timers.begin() + static_cast<std::ptrdiff_t>(at);
    if (walks_ > 0) dropped_.push_back(std::move(it->timer));
    Timers.erase(it);
}

void TimerMgr::Pass(float delta) {
    const Walk walk(*this);
    // Index and size are read anew each turn, as handlers may grow the list, whose new timers then
    // run in this pass. Removing the running entry or an earlier one moves the rest down, so the
    // next timer is skipped until the next pass.
    for (std::size_t i = 0; i < Timers.size();) {
        Timer::State& s = *Timers[i].state;
        if (s.running) {
            Timer::Advance(s, delta);
            ++i;
        } else {
            Drop(i);
        }
    }
}

void TimerMgr::Clear() {
    if (walks_ > 0) {
        for (auto& e : Timers) dropped_.push_back(std::move(e.timer));
    }
    Timers.clear();
}

void TimerMgr::Clear(const Timer* timer) {
    const auto it = std::find_if(Timers.begin(), Timers.end(), [&](const Entry& e) { return e.get() == timer; });
    if (it != Timers.end()) Drop(static_cast<std::size_t>(it - Timers.begin()));
}

void TimerMgr::Clear(float remaining) {
    const Walk walk(*this);
    // Goes from the back, so a removal leaves the lower indexes unchanged. Time past the delay
    // counts as negative, so a limit of 0 spares a timer whose delay ended some time ago.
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

// Steps listed timers whatever their delay and moves no clock; one still running after its step is
// not ended.
void TimerMgr::ForceExecuteNow() {
    Foreach([](Timer* t) { t->Do(9999.0f); });
}

}  // namespace GameBase
