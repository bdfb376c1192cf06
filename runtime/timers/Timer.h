#pragma once
// A delayed, held or repeating action measured in seconds, and the list that its owner advances
// once per engine frame with that frame's time step.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "lua/Delegate.h"

namespace GameBase {

// A multicast callback field: handlers run in the order they were combined. A call runs over the
// list as it was when the call began: a change made during a call (by a handler, or a nested call)
// goes to a fresh copy, and the list the call walks, with every handler in it, is kept until the
// outermost call of this field returns.
template <class Sig>
class Multicast;
template <class... A>
class Multicast<void(A...)> {
public:
    using Handler = lua::Delegate<void(A...)>;

    Multicast() = default;
    Multicast(const Multicast& o) : handlers_(o.handlers_) {}
    Multicast& operator=(const Multicast& o) {
        if (this != &o) Change() = o.handlers_;
        return *this;
    }
    // Moves copy: either side may be in the middle of a call.
    Multicast(Multicast&& o) : handlers_(o.handlers_) { o.Change().clear(); }
    Multicast& operator=(Multicast&& o) {
        if (this != &o) {
            Change() = o.handlers_;
            o.Change().clear();
        }
        return *this;
    }

    void Add(const Handler& h) {
        if (h) Change().push_back(h);
    }
    // Takes out the last handler equal to `h`.
    bool Remove(const Handler& h) {
        for (std::size_t i = handlers_.size(); i-- > 0;) {
            if (handlers_[i] == h) {
                auto& list = Change();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    void Invoke(A... args) const {
        const Handler* h = handlers_.data();
        const Handler* const end = h + handlers_.size();
        if (h == end) return;
        const Call call(*this);
        for (; h != end; ++h) (*h)(args...);
    }

private:
    struct Call {
        explicit Call(const Multicast& m) : m(m) { ++m.calls_; }
        ~Call() {
            if (--m.calls_ == 0 && m.kept_) m.kept_.reset();
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        const Multicast& m;
    };

    // The list to change: during a call, a copy, the walked list being kept.
    std::vector<Handler>& Change() {
        if (calls_ > 0) {
            if (!kept_) kept_ = std::make_unique<std::vector<std::vector<Handler>>>();
            kept_->push_back(std::move(handlers_));
            handlers_ = kept_->back();
        }
        return handlers_;
    }

    std::vector<Handler> handlers_;
    mutable std::uint32_t calls_ = 0;
    mutable std::unique_ptr<std::vector<std::vector<Handler>>> kept_;
};

// The fields are the timer's state, read and written as they are: the list's pass reads them
// afresh at every step.
class Timer {
public:
    using EventHandler = lua::Delegate<void()>;
    using EventHandlerPara = lua::Delegate<void(engine::Object*)>;

    Timer(float triggerTime, float holdTime);
    Timer(float triggerTime, float holdTime, float interval);
    virtual ~Timer() = default;

    // Back to waiting with every counter reset; callbacks and ParaObject stay.
    void Restart(float triggerTime, float holdTime, float interval);
    // Delay, hold and interval arithmetic of one pass of the owning list.
    void Update(float delta);
    // One step with its hooks.
    void Do(float step);
    virtual void Stop() { Running = false; }
    bool IsFinish() const { return !Running; }

    float GetTriggerTime() const { return TriggerTime; }
    float GetTriggerReleaseTime() const { return TriggerTime - TriggerElapsed; }
    float GetHoldReleaseTime() const { return HoldTime - HoldElapsed; }
    void ResetTriggerTime(float seconds) {
        TriggerTime = seconds;
        TriggerElapsed = 0.0f;
    }
    void ResetHoldTime(float seconds) {
        HoldTime = seconds;
        HoldElapsed = 0.0f;
    }

    // What every step reads comes first, so that a pass reads few bytes of each timer.
    bool Running = true;
    bool Inited = false;
    bool Ended = false;
    float TriggerElapsed = 0.0f;
    float TriggerTime = 0.0f;
    // Below -0.0001: no end.
    float HoldTime = 0.0f;
    float HoldElapsed = 0.0f;
    // 0.0001 or less: one step per update with that update's delta.
    float Interval = -1.0f;
    float IntervalElapsed = -1.0f;
    Multicast<void()> EventUpdate;
    Multicast<void(engine::Object*)> EventUpdatePara;
    Multicast<void()> EventInit;
    Multicast<void()> EventEnd;
    engine::Ref<engine::Object> ParaObject;

protected:
    virtual void OnEnd() {}
    virtual void OnInit() {}
    virtual void OnUpdate(float /*step*/) {}
};

class TimerMgr {
public:
    using ForeachFunc = std::function<void(Timer*)>;
    using TimerPtr = std::shared_ptr<Timer>;

    TimerMgr() = default;
    TimerMgr(const TimerMgr&) = delete;
    TimerMgr& operator=(const TimerMgr&) = delete;

    void AddTimer(TimerPtr timer);
    TimerPtr Wait(float trigger, Timer::EventHandler handler);
    TimerPtr Wait(float trigger, float hold, Timer::EventHandler handler);
    TimerPtr Wait(float trigger, float hold, float interval, Timer::EventHandler handler);
    TimerPtr Wait(float trigger, engine::Object* obj, Timer::EventHandlerPara handler);
    TimerPtr Wait(float trigger, float hold, engine::Object* obj, Timer::EventHandlerPara handler);
    TimerPtr Wait(float trigger, float hold, float interval, engine::Object* obj, Timer::EventHandlerPara handler);

    void OnUpdate(float delta);
    // Removal does not stop the timers.
    void Clear();
    void Clear(const Timer* timer);
    // Stops and removes every timer whose remaining delay is at least `remaining`.
    void Clear(float remaining);
    void Foreach(const ForeachFunc& fn);
    void ForceExecuteNow();

    // In the order added. Take timers out with Clear, which keeps a timer a walk may be stepping.
    std::vector<TimerPtr> Timers;

private:
    class Walk;
    // Takes the entry out of the list; while a walk is on, the list holds the timer until the
    // outermost walk ends, so no step in progress loses its timer.
    void Drop(std::size_t at);

    int walks_ = 0;
    std::vector<TimerPtr> dropped_;
};

}  // namespace GameBase
