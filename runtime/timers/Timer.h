#pragma once
// A delayed, held or repeating action measured in seconds, and the list that its owner advances
// once per engine frame with that frame's time step.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/SlabPool.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "lua/Delegate.h"

namespace GameBase {

// A multicast callback field: handlers run in the order they were combined, over the handlers the
// field held when the call began, so a handler may change the field (or take itself out). What a
// change takes out while a call of the field runs is kept until the outermost call returns. The
// first handler is kept in place, as most fields have one. Main thread only, as the timers are.
template <class Sig>
class Multicast;
template <class... A>
class Multicast<void(A...)> {
public:
    using Handler = lua::Delegate<void(A...)>;

    Multicast() = default;
    Multicast(const Multicast& o) : first_(o.first_), rest_(o.rest_ ? std::make_unique<List>(*o.rest_) : nullptr) {}
    Multicast(Multicast&& o) : Multicast(o) { o.Assign({}); }
    Multicast& operator=(const Multicast& o) {
        if (this != &o) Assign(o.Handlers());
        return *this;
    }
    Multicast& operator=(Multicast&& o) {
        if (this != &o) {
            Assign(o.Handlers());
            o.Assign({});
        }
        return *this;
    }

    void Add(const Handler& h) {
        if (!h) return;
        auto all = Handlers();
        all.push_back(h);
        Assign(std::move(all));
    }
    // Takes out the last handler equal to `h`.
    bool Remove(const Handler& h) {
        auto all = Handlers();
        for (std::size_t i = all.size(); i-- > 0;) {
            if (all[i] == h) {
                all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
                Assign(std::move(all));
                return true;
            }
        }
        return false;
    }
    bool empty() const { return !first_; }
    std::size_t size() const { return first_ ? 1 + (rest_ ? rest_->size() : 0) : 0; }

    // Inlined: a list's pass makes this call for every timer it steps.
    [[gnu::always_inline]] void Invoke(A... args) const {
        if (!first_) return;
        const Call call(*this);
        const List* rest = rest_.get();
        first_(args...);
        if (rest != nullptr) {
            for (const Handler& h : *rest) h(args...);
        }
    }

private:
    using List = std::vector<Handler>;
    struct Kept {
        List handlers;
        std::vector<std::unique_ptr<List>> lists;
    };
    struct Call {
        [[gnu::always_inline]] explicit Call(const Multicast& m) : m(m) { ++m.calls_; }
        [[gnu::always_inline]] ~Call() {
            if (--m.calls_ == 0 && m.kept_) m.ReleaseKept();
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        const Multicast& m;
    };

    [[gnu::noinline]] void ReleaseKept() const { kept_.reset(); }
    List Handlers() const {
        List all;
        if (first_) all.push_back(first_);
        if (rest_) all.insert(all.end(), rest_->begin(), rest_->end());
        return all;
    }
    void Assign(List all) {
        Handler oldFirst = std::move(first_);
        std::unique_ptr<List> oldRest = std::move(rest_);
        first_ = Handler();
        if (!all.empty()) {
            first_ = std::move(all.front());
            if (all.size() > 1) {
                rest_ = std::make_unique<List>(std::make_move_iterator(all.begin() + 1),
                                               std::make_move_iterator(all.end()));
            }
        }
        if (calls_ > 0) {
            if (!kept_) kept_ = std::make_unique<Kept>();
            if (oldFirst) kept_->handlers.push_back(std::move(oldFirst));
            if (oldRest) kept_->lists.push_back(std::move(oldRest));
        }
        // What is not kept goes here, with the field already changed.
    }

    Handler first_;
    std::unique_ptr<List> rest_;
    mutable std::uint32_t calls_ = 0;
    mutable std::unique_ptr<Kept> kept_;
};

class TimerMgr;

class Timer {
public:
    using EventHandler = lua::Delegate<void()>;
    using EventHandlerPara = lua::Delegate<void(engine::Object*)>;

    Timer(float triggerTime, float holdTime);
    Timer(float triggerTime, float holdTime, float interval);
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Back to waiting with every counter reset; callbacks and ParaObject stay.
    void Restart(float triggerTime, float holdTime, float interval);
    // Delay, hold and interval arithmetic of one pass of the owning list.
    void Update(float delta);
    // One step with its hooks.
    void Do(float step);
    virtual void Stop() { s_->running = false; }
    bool IsFinish() const { return !s_->running; }

    float GetTriggerTime() const { return s_->triggerTime; }
    float GetTriggerReleaseTime() const { return s_->triggerTime - s_->triggerElapsed; }
    float GetHoldReleaseTime() const { return s_->holdTime - s_->holdElapsed; }
    void ResetTriggerTime(float seconds) {
        s_->triggerTime = seconds;
        s_->triggerElapsed = 0.0f;
    }
    void ResetHoldTime(float seconds) {
        s_->holdTime = seconds;
        s_->holdElapsed = 0.0f;
    }

    bool Running() const { return s_->running; }
    void SetRunning(bool on) { s_->running = on; }
    bool Inited() const { return s_->inited; }
    void SetInited(bool on) { s_->inited = on; }
    bool Ended() const { return s_->ended; }
    void SetEnded(bool on) { s_->ended = on; }
    float TriggerElapsed() const { return s_->triggerElapsed; }
    void SetTriggerElapsed(float seconds) { s_->triggerElapsed = seconds; }
    float TriggerTime() const { return s_->triggerTime; }
    void SetTriggerTime(float seconds) { s_->triggerTime = seconds; }
    // Below -0.0001: no end.
    float HoldTime() const { return s_->holdTime; }
    void SetHoldTime(float seconds) { s_->holdTime = seconds; }
    float HoldElapsed() const { return s_->holdElapsed; }
    void SetHoldElapsed(float seconds) { s_->holdElapsed = seconds; }
    // 0.0001 or less: one step per update with that update's delta.
    float Interval() const { return s_->interval; }
    void SetInterval(float seconds) { s_->interval = seconds; }
    float IntervalElapsed() const { return s_->intervalElapsed; }
    void SetIntervalElapsed(float seconds) { s_->intervalElapsed = seconds; }
    Multicast<void()>& EventUpdate() { return s_->eventUpdate; }
    Multicast<void(engine::Object*)>& EventUpdatePara() { return Para().handlers; }
    Multicast<void()>& EventInit() { return eventInit_; }
    Multicast<void()>& EventEnd() { return eventEnd_; }
    engine::Object* ParaObject() const { return s_->para ? s_->para->object.get() : nullptr; }
    void SetParaObject(engine::Object* obj) { Para().object = obj; }

protected:
    virtual void OnEnd() {}
    virtual void OnInit() {}
    virtual void OnUpdate(float /*step*/) {}

private:
    friend class TimerMgr;

    // The parameter call: its handlers with their object, made with the first use (most timers
    // have none), so the step reaches both in one place; from a slab, as the step records are.
    struct ParaCall {
        Multicast<void(engine::Object*)> handlers;
        engine::Ref<engine::Object> object;

        static void* operator new(std::size_t) { return base::SlabPool<sizeof(ParaCall), alignof(ParaCall)>::Take(); }
        static void operator delete(void* p) noexcept {
            base::SlabPool<sizeof(ParaCall), alignof(ParaCall)>::Give(p);
        }
    };
    ParaCall& Para() {
        if (!s_->para) s_->para = std::make_unique<ParaCall>();
        return *s_->para;
    }

    // What a step reads and writes, in a record of its own: records of timers made one after
    // another lie side by side, so a list's pass reads one run of memory, as `uTweener`'s do.
    struct State {
        float triggerElapsed = 0.0f;
        float triggerTime = 0.0f;
        float holdTime = 0.0f;
        float holdElapsed = 0.0f;
        float interval = -1.0f;
        float intervalElapsed = -1.0f;
        bool running = true;
        bool inited = false;
        bool ended = false;
        // Of the class Timer itself, whose hooks are empty (known once a list has the timer).
        bool plain = false;
        Multicast<void()> eventUpdate;
        std::unique_ptr<ParaCall> para;
        Timer* owner = nullptr;
    };
    // Update's arithmetic and Do's calls on a record, for a list's pass and for Update and Do.
    static void Advance(State& s, float delta);
    static void Step(State& s, float step);
    [[gnu::noinline]] static void Init(State& s);
    [[gnu::noinline]] static void End(State& s);

    State* s_;
    Multicast<void()> eventInit_;
    Multicast<void()> eventEnd_;
};

class TimerMgr {
public:
    using ForeachFunc = std::function<void(Timer*)>;
    using TimerPtr = std::shared_ptr<Timer>;

    // A timer of the list, with its step record, which the pass reads without reaching the timer.
    struct Entry {
        TimerPtr timer;
        Timer::State* state = nullptr;

        Timer* get() const { return timer.get(); }
        Timer* operator->() const { return timer.get(); }
        Timer& operator*() const { return *timer; }
        explicit operator bool() const { return timer != nullptr; }
    };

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

    // Most owners' lists are empty most frames: those take no call.
    void OnUpdate(float delta) {
        if (!Timers.empty()) Pass(delta);
    }
    // Removal does not stop the timers.
    void Clear();
    void Clear(const Timer* timer);
    // Stops and removes every timer whose remaining delay is at least `remaining`.
    void Clear(float remaining);
    void Foreach(const ForeachFunc& fn);
    void ForceExecuteNow();

    // In the order added. Take timers out with Clear, which keeps a timer a walk may be stepping.
    std::vector<Entry> Timers;

private:
    class Walk;
    void Pass(float delta);
    // Takes the entry out of the list; while a walk is on, the list holds the timer until the
    // outermost walk ends, so no step in progress loses its timer.
    void Drop(std::size_t at);
    // What walks took out, let go once the outermost walk has ended.
    [[gnu::noinline]] void ReleaseDropped();

    int walks_ = 0;
    std::vector<TimerPtr> dropped_;
};

}  // namespace GameBase
