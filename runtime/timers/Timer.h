#pragma once
// A delayed, held or repeating action measured in seconds, and the list that its owner advances
// once per engine frame with that frame's time step.
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "lua/Delegate.h"

namespace GameBase {

class TimerMgr;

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
    Multicast(const Multicast& o) : one_(o.one_) {
        if (o.more_) more_ = std::make_unique<std::vector<Handler>>(*o.more_);
    }
    Multicast(Multicast&& o) { Take(o); }
    Multicast& operator=(const Multicast& o) {
        if (this != &o) {
            RetireAll();
            one_ = o.one_;
            if (o.more_) {
                more_ = std::make_unique<std::vector<Handler>>(*o.more_);
            } else {
                more_.reset();
            }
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
        if (!h) return;
        if (more_) {
            more_->push_back(h);
        } else if (!one_) {
            one_ = h;
        } else {
            more_ = std::make_unique<std::vector<Handler>>();
            more_->reserve(2);
            more_->push_back(std::move(one_));
            more_->push_back(h);
            one_ = Handler();
        }
    }
    // Takes out the last handler equal to `h`.
    bool Remove(const Handler& h) {
        if (!more_) {
            if (!one_ || !(one_ == h)) return false;
            Retire(std::move(one_));
            one_ = Handler();
            return true;
        }
        auto& items = *more_;
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (*it == h) {
                const auto at = std::next(it).base();
                Retire(std::move(*at));
                items.erase(at);
                return true;
            }
        }
        return false;
    }
    bool empty() const { return more_ ? more_->empty() : !one_; }
    // No more than one handler, kept in place.
    bool single() const { return !more_; }
    std::size_t size() const { return more_ ? more_->size() : (one_ ? 1 : 0); }
    [[gnu::always_inline]] void Invoke(A... args) const {
        if (!more_) {
            if (!one_) return;
            const CallScope call(this);
            one_(args...);
            return;
        }
        if (more_->empty()) return;
        if (more_->size() == 1) {
            const CallScope call(this);
            more_->front()(args...);
            return;
        }
        const auto copy = *more_;
        for (const auto& h : copy) h(args...);
    }

private:
    // A list's pass calls a lean timer's lone handler under a call scope of its own.
    friend class TimerMgr;
    // The lone handler, known to be there.
    void CallOne(A... args) const {
        reinterpret_cast<typename Handler::Invoke>(one_.invoke)(one_.target.get(), args...);
    }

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
    void Retire(Handler&& h) {
        if (CallScope* call = OutermostCall()) call->Keep(std::move(h));
    }
    void RetireAll() {
        CallScope* call = OutermostCall();
        if (call == nullptr) return;
        if (one_) call->Keep(std::move(one_));
        if (more_) {
            for (auto& h : *more_) call->Keep(std::move(h));
        }
    }
    // A list in the middle of a call keeps what it held until the call returns.
    void Take(Multicast& o) {
        if (o.OutermostCall() == nullptr) {
            one_ = std::move(o.one_);
            o.one_ = Handler();
            more_ = std::move(o.more_);
            return;
        }
        one_ = o.one_;
        more_ = o.more_ ? std::make_unique<std::vector<Handler>>(*o.more_) : nullptr;
        o.RetireAll();
        o.one_ = Handler();
        o.more_.reset();
    }

    // The list is `one_` (empty or one handler) until a second handler comes; from then on it is
    // `more_`. The common single handler so lives in the field itself, with nothing to chase.
    Handler one_;
    std::unique_ptr<std::vector<Handler>> more_;
};

class Timer {
public:
    using EventHandler = lua::Delegate<void()>;
    using EventHandlerPara = lua::Delegate<void(engine::Object*)>;

    Timer(float triggerTime, float holdTime);
    Timer(float triggerTime, float holdTime, float interval);
    virtual ~Timer();
    // The fields below refer into this timer's own state record.
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Back to waiting with every counter reset; callbacks and ParaObject stay.
    void Restart(float triggerTime, float holdTime, float interval);
    // Delay, hold and interval arithmetic of one pass of the owning list.
    void Update(float delta);
    // One step with its hooks.
    void Do(float step);
    virtual void Stop() { Running = false; }
    bool IsFinish() const { return !state_->Running; }

    float GetTriggerTime() const { return state_->TriggerTime; }
    float GetTriggerReleaseTime() const { return state_->TriggerTime - state_->TriggerElapsed; }
    float GetHoldReleaseTime() const { return state_->HoldTime - state_->HoldElapsed; }
    void ResetTriggerTime(float seconds) {
        TriggerTime = seconds;
        TriggerElapsed = 0.0f;
    }
    void ResetHoldTime(float seconds) {
        HoldTime = seconds;
        HoldElapsed = 0.0f;
    }

    // What a pass reads and writes of a timer, in one record of its own: records of timers made
    // one after another lie side by side (a slab each), so a list's pass reads them in order
    // without reaching the timer objects themselves. The public fields read and write it.
    struct State {
        // What the last pass found: a lean timer's step is the call of its one handler. No timer
        // is ever None: a pass that must take every step in full looks for that.
        enum class Kind : std::uint8_t { Unknown, Lean, None };

        float TriggerElapsed = 0.0f;
        float TriggerTime = 0.0f;
        float HoldTime = 0.0f;
        float HoldElapsed = 0.0f;
        float Interval = -1.0f;
        float IntervalElapsed = -1.0f;
        bool Running = true;
        bool Inited = false;
        bool Ended = false;
        // Set by a list for a timer of this very class, whose hooks do nothing: its pass skips them.
        bool plain = false;
        // Any change made from outside the pass sets it back to Unknown.
        Kind kind = Kind::Unknown;
        // Passes of a list now stepping this timer, lean steps aside. Small, so that the record
        // stays at 80 bytes: the pass streams through them.
        std::uint16_t busy = 0;
        Multicast<void()> EventUpdate;
        // Made with its first handler: most timers never have one.
        std::unique_ptr<Multicast<void(engine::Object*)>> EventUpdatePara;
        Timer* owner = nullptr;

        // The delay is over: from this update on, each one steps.
        bool Due() const {
            return static_cast<double>(TriggerElapsed) + 0.00001 >= static_cast<double>(TriggerTime);
        }
        // Running past its init and its delay, endless and stepping once per update with one
        // handler, a plain timer's step is that call. Stays so while nothing else changes it and
        // the time only moves forward.
        bool Lean() const {
            return Running && Inited && !Ended && plain && HoldTime + 0.0001f < 0.0f && !(Interval > 0.0001f) &&
                   EventUpdate.single() && !EventUpdate.empty() && !HasPara() && Due();
        }
        bool HasPara() const { return EventUpdatePara && !EventUpdatePara->empty(); }
        void Classify() { kind = Lean() ? Kind::Lean : Kind::Unknown; }
    };

    // A public field: reads and writes go to the state record; a write makes the next pass
    // classify the timer afresh.
    template <class T, T State::*M>
    class Field {
    public:
        explicit Field(State* s) : s_(s) {}
        Field(const Field&) = delete;
        operator T() const { return s_->*M; }
        Field& operator=(T v) {
            s_->*M = v;
            s_->kind = State::Kind::Unknown;
            return *this;
        }
        Field& operator=(const Field& o) { return *this = static_cast<T>(o); }
        Field& operator+=(T v) { return *this = s_->*M + v; }
        Field& operator-=(T v) { return *this = s_->*M - v; }

    private:
        State* s_;
    };

    // An event field of the state record, with the same effect of a change. The record holds the
    // event itself or, for one most timers never use, a pointer made with its first handler.
    template <class Sig, auto M>
    class EventField {
    public:
        using Event = Multicast<Sig>;
        using Handler = typename Event::Handler;
        explicit EventField(State* s) : s_(s) {}
        EventField(const EventField&) = delete;
        EventField& operator=(const EventField& o) {
            if (const Event* e = o.Peek()) {
                Changed() = *e;
            } else if (Peek() != nullptr) {
                Changed() = Event();
            }
            return *this;
        }
        EventField& operator=(const Event& m) {
            Changed() = m;
            return *this;
        }
        EventField& operator=(Event&& m) {
            Changed() = std::move(m);
            return *this;
        }
        void Add(const Handler& h) { Changed().Add(h); }
        bool Remove(const Handler& h) { return Peek() != nullptr && Changed().Remove(h); }
        bool empty() const { return Peek() == nullptr || Peek()->empty(); }
        std::size_t size() const { return Peek() == nullptr ? 0 : Peek()->size(); }
        template <class... A>
        void Invoke(A&&... args) const {
            if (const Event* e = Peek()) e->Invoke(std::forward<A>(args)...);
        }

    private:
        const Event* Peek() const {
            if constexpr (std::is_same_v<decltype(s_->*M), Event&>) {
                return &(s_->*M);
            } else {
                return (s_->*M).get();
            }
        }
        Event& Changed() {
            s_->kind = State::Kind::Unknown;
            if constexpr (std::is_same_v<decltype(s_->*M), Event&>) {
                return s_->*M;
            } else {
                if (!(s_->*M)) s_->*M = std::make_unique<Event>();
                return *(s_->*M);
            }
        }
        State* s_;
    };

private:
    friend class TimerMgr;
    // The arithmetic of Update and the calls of Do, inlined into a list's pass.
    static void Advance(Timer& t, State& s, float delta);
    static void Step(Timer& t, State& s, float step);
    // What a step does after the update event: the parameter event, and the end once stopped.
    static void Tail(Timer& t, State& s);

    State* state_;

public:
    Field<bool, &State::Running> Running;
    Field<bool, &State::Inited> Inited;
    Field<bool, &State::Ended> Ended;
    Field<float, &State::TriggerElapsed> TriggerElapsed;
    Field<float, &State::TriggerTime> TriggerTime;
    // Below -0.0001: no end.
    Field<float, &State::HoldTime> HoldTime;
    Field<float, &State::HoldElapsed> HoldElapsed;
    // 0.0001 or less: one step per update with that update's delta.
    Field<float, &State::Interval> Interval;
    Field<float, &State::IntervalElapsed> IntervalElapsed;
    EventField<void(), &State::EventUpdate> EventUpdate;
    EventField<void(engine::Object*), &State::EventUpdatePara> EventUpdatePara;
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

    // One entry of the list: the timer it holds and that timer's state record, which the pass
    // walks without reaching the timer.
    struct Entry {
        TimerPtr timer;
        Timer::State* state = nullptr;

        Timer* get() const { return timer.get(); }
        Timer* operator->() const { return timer.get(); }
        Timer& operator*() const { return *timer; }
        explicit operator bool() const { return timer != nullptr; }
    };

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

    std::vector<Entry> Timers;

private:
    class StepScope;
    class Pass;
    // Whether a pass is in the middle of a lean step of this timer's.
    static bool InLeanStep(const Timer::State& s);
    // Lets go of the retired timers no step holds any more.
    void ReleaseIdle();
    // Keeps aside the timer of an entry about to go when it is in the middle of its own step.
    void Retire(Entry& e);
    // Removes the entry; a timer in the middle of its own step is kept until the step ends.
    void Drop(std::vector<Entry>::iterator it);
    // Lets go of a retired timer once its step has ended.
    void Release(const Timer& t);

    std::vector<TimerPtr> retired_;
};

}  // namespace GameBase
