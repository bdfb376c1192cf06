#pragma once
// A delayed, held or repeating action measured in seconds, and the list that its owner advances
// once per engine frame with that frame's time step.
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "lua/Delegate.h"

namespace GameBase {

// A multicast callback field: handlers run in the order they were combined, over a snapshot so a
// handler may change the field. The common single handler runs in place, without copying it:
// whatever that call removes or replaces is kept (retired) by the call until it returns. The calls
// in progress are a chain on the stack, so the field itself stays as small as its list.
template <class Sig>
class Multicast;
template <class... A>
class Multicast<void(A...)> {
public:
    using Handler = lua::Delegate<void(A...)>;

    Multicast() = default;
    Multicast(const Multicast& o) = default;
    Multicast(Multicast&& o) { Take(o); }
    Multicast& operator=(const Multicast& o) {
        if (this != &o) {
            RetireAll();
            items_ = o.items_;
        }
        return *this;
    }
    Multicast& operator=(Multicast&& o) {
        if (this != &o) {
            RetireAll();
            Take(o);
        }
        return *this;
    }

    void Add(const Handler& h) {
        if (h) items_.push_back(h);
    }
    // Takes out the last handler equal to `h`.
    bool Remove(const Handler& h) {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (*it == h) {
                const auto at = std::next(it).base();
                if (CallScope* call = OutermostCall()) call->Keep(std::move(*at));
                items_.erase(at);
                return true;
            }
        }
        return false;
    }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    [[gnu::always_inline]] void Invoke(A... args) const {
        if (items_.empty()) return;
        if (items_.size() == 1) {
            const CallScope call(this);
            items_.front()(args...);
            return;
        }
        const auto copy = items_;
        for (const auto& h : copy) h(args...);
    }

private:
    // One single-handler call in progress; the handlers it retires die with it. What it keeps is
    // allocated only when something is retired, so a plain call costs two pointer moves.
    struct CallScope {
        explicit CallScope(const Multicast* m) : list(m), outer(current) { current = this; }
        ~CallScope() {
            current = outer;
            if (retired != nullptr) Drop();
        }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;
        void Keep(Handler h) {
            if (retired == nullptr) retired = new std::vector<Handler>();
            retired->push_back(std::move(h));
        }
        // Out of line: the common call never gets here.
        [[gnu::noinline]] void Drop() {
            delete retired;
            retired = nullptr;
        }
        const Multicast* list;
        CallScope* outer;
        std::vector<Handler>* retired = nullptr;
    };
    static inline thread_local CallScope* current = nullptr;

    // The first call of this list still running, which outlives any nested one.
    CallScope* OutermostCall() const {
        CallScope* found = nullptr;
        for (CallScope* c = current; c != nullptr; c = c->outer) {
            if (c->list == this) found = c;
        }
        return found;
    }
    void RetireAll() {
        CallScope* call = OutermostCall();
        if (call == nullptr) return;
        for (auto& h : items_) call->Keep(std::move(h));
    }
    // A list in the middle of a call keeps what it held until the call returns.
    void Take(Multicast& o) {
        if (o.OutermostCall() == nullptr) {
            items_ = std::move(o.items_);
            return;
        }
        items_ = o.items_;
        o.RetireAll();
        o.items_.clear();
    }

    std::vector<Handler> items_;
};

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

private:
    friend class TimerMgr;
    // The arithmetic of Update and the calls of Do, inlined into a list's pass.
    void Advance(float delta);
    void Step(float step);
    // The delay is over: from this update on, each one steps.
    bool Due() const { return static_cast<double>(TriggerElapsed) + 0.00001 >= static_cast<double>(TriggerTime); }

    // Passes of a list now stepping this timer. It and the fields below up to EventUpdatePara are
    // what a pass reads of a timer that steps, laid out together on the object's first line.
    int busy_ = 0;
    // Set by a list for a timer of this very class, whose hooks do nothing: its pass skips them.
    bool plain_ = false;

public:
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

    std::vector<TimerPtr> Timers;

private:
    class StepScope;
    // Removes the entry; a timer in the middle of its own step is kept until the step ends.
    void Drop(std::vector<TimerPtr>::iterator it);
    // Lets go of a retired timer once its step has ended.
    void Release(const Timer& t);

    std::vector<TimerPtr> retired_;
};

}  // namespace GameBase
