/*
 * Checks the timers' timing rules and what happens when handlers change timers, events or the list
 * in the middle of a pass. The first tests drive single timers or a small list and compare steps
 * and hook order. The table tests build each case on a fresh rig, whose handlers write to one text
 * log when they are called and when they are released, and compare that log with an expected
 * string. The rig keeps plain pointers to its timers, so the manager alone decides when they die
 * and the log shows that moment.
 */
#include "runtime/timers/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace GameBase {
namespace {

// Records which updates (1-based) produced a step, the step lengths, and the hook order.
struct Probe : Timer {
    using Timer::Timer;
    // The hooks use this without a null check, so a test must set it before the first step.
    std::vector<std::string>* log = nullptr;
    std::vector<float> steps;
    int update = 0;
    std::vector<int> stepUpdates;
    void OnInit() override { log->push_back("init"); }
    void OnUpdate(float step) override {
        steps.push_back(step);
        stepUpdates.push_back(update);
        log->push_back("update");
    }
    void OnEnd() override { log->push_back("end"); }
};

struct TimingCase {
    const char* name;
    float trigger, hold, interval, delta;
    int updates;
    std::vector<int> stepUpdates;  // which updates stepped
    int endUpdate;                  // update in which Running became false (0: never)
};

TEST(TimerTest, DelayHoldAndIntervalTable) {
    const std::vector<TimingCase> cases = {
        {"zero delay, one step", 0, 0, -1, 0.1f, 3, {1}, 1},
        {"delay 0.5 by quarters", 0.5f, 0, -1, 0.25f, 4, {3}, 3},
        {"delay never hit exactly", 0.3f, 0, -1, 0.1f, 6, {4}, 4},
        {"hold 1 by halves: both ends", 0, 1, -1, 0.5f, 5, {1, 2, 3}, 3},
        {"interval 0.5 hold 1 by 0.4", 0, 1, 0.5f, 0.4f, 6, {1, 3, 4}, 4},
        {"hold 0 with interval", 0, 0, 0.2f, 0.1f, 3, {1}, 1},
        {"endless hold", 0, -1, -1, 0.5f, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Probe t(c.trigger, c.hold, c.interval);
        t.log = &log;
        int endedAt = 0;
        for (int u = 1; u <= c.updates; ++u) {
            t.update = u;
            t.Update(c.delta);
            if (!t.Running() && endedAt == 0) endedAt = u;
        }
        EXPECT_EQ(t.stepUpdates, c.stepUpdates);
        EXPECT_EQ(endedAt, c.endUpdate);
        if (c.endUpdate != 0) {
            EXPECT_EQ(log.back(), "end");
        }
    }
}

// The clock starts at 0.1 and gives one step, then gains 0.35. The second update takes three steps
// and carries 0.05, so the third finds 0.4 and takes four.
TEST(TimerTest, IntervalStepsCarryRemainders) {
    std::vector<std::string> log;
    Probe t(0, -1, 0.1f);
    t.log = &log;
    std::vector<std::size_t> perUpdate;
    for (int u = 0; u < 3; ++u) {
        const auto before = t.steps.size();
        t.Update(0.35f);
        perUpdate.push_back(t.steps.size() - before);
    }
    EXPECT_EQ(perUpdate, (std::vector<std::size_t>{1, 3, 4}));
    for (float s : t.steps) EXPECT_FLOAT_EQ(s, 0.1f);  // the interval, not the delta
}

TEST(TimerTest, HoldZeroRunsInitUpdateEndInOneUpdateAndRestartRearms) {
    std::vector<std::string> log;
    Probe t(0, 0);
    t.log = &log;
    t.Update(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "update", "end"}));
    t.Update(0.016f);
    EXPECT_EQ(log.size(), 3u);
    // Restart clears the init and end marks too, so the next update runs all three hooks again;
    // without it the stopped timer does nothing, as the second update showed.
    t.Restart(0, 0, -1);
    t.Update(0.016f);
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log[3], "init");
}

TEST(TimerTest, ForceExecuteNowStepsAWaitingTimerWithoutEndingIt) {
    std::vector<std::string> log;
    auto t = std::make_shared<Probe>(5.0f, 0.0f);
    t->log = &log;
    TimerMgr mgr;
    mgr.AddTimer(t);
    mgr.ForceExecuteNow();
    EXPECT_EQ(log, (std::vector<std::string>{"init", "update"}));
    EXPECT_FLOAT_EQ(t->steps.back(), 9999.0f);
    // The forced step did not touch the delay, so the timer sees 0 to 5 seconds in these six
    // passes and steps in the last. Init is not repeated, and the zero hold ends it there.
    for (int i = 0; i < 6; ++i) mgr.OnUpdate(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "update", "update", "end"}));
}

TEST(TimerMgrTest, ZeroWaitRunsNextPassAndIsDroppedThePassAfter) {
    TimerMgr mgr;
    int calls = 0;
    mgr.Wait(0.0f, Timer::EventHandler::From([&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    mgr.OnUpdate(0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mgr.Timers.size(), 1u);
    mgr.OnUpdate(0.016f);
    EXPECT_TRUE(mgr.Timers.empty());
}

TEST(TimerMgrTest, WaitIssuedFromAHandlerRunsInTheSamePass) {
    TimerMgr mgr;
    std::vector<int> order;
    mgr.Wait(0.0f, Timer::EventHandler::From([&] {
        order.push_back(1);
        mgr.Wait(0.0f, Timer::EventHandler::From([&] { order.push_back(2); }));
    }));
    mgr.OnUpdate(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// When b clears a, b and c move down to places 0 and 1 while the pass goes on with place 2, so c
// has to wait for the next pass.
TEST(TimerMgrTest, ClearingAnEarlierTimerMidPassSkipsTheNextOne) {
    TimerMgr mgr;
    std::vector<std::string> seen;
    TimerMgr::TimerPtr first;
    first = mgr.Wait(0, -1, Timer::EventHandler::From([&] { seen.push_back("a"); }));
    mgr.Wait(0, -1, Timer::EventHandler::From([&] {
        seen.push_back("b");
        mgr.Clear(first.get());
    }));
    mgr.Wait(0, -1, Timer::EventHandler::From([&] { seen.push_back("c"); }));
    mgr.OnUpdate(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(mgr.Timers.size(), 2u);
    EXPECT_TRUE(first->Running());  // removal does not stop
}

TEST(TimerMgrTest, ClearByRemainingTimeStopsOnlyTimersDueLater) {
    TimerMgr mgr;
    auto soon = mgr.Wait(0.5f, Timer::EventHandler());
    auto late = mgr.Wait(3.0f, Timer::EventHandler());
    auto now = mgr.Wait(0.0f, Timer::EventHandler());
    // The remaining delays are 0.5, 3 and 0, and only the 3 reaches the limit of 1. The waits were
    // given empty handlers, which their events do not store.
    mgr.Clear(1.0f);
    ASSERT_EQ(mgr.Timers.size(), 2u);
    EXPECT_FALSE(late->Running());
    EXPECT_TRUE(soon->Running());
    mgr.Clear(0.0f);  // a zero-delay timer not yet advanced has exactly 0 left
    EXPECT_TRUE(mgr.Timers.empty());
    EXPECT_FALSE(now->Running());
}

TEST(TimerMgrTest, ParameterHandlerReceivesItsObjectAndStopFromOutsideSkipsEnd) {
    TimerMgr mgr;
    int ends = 0;
    std::vector<engine::Object*> got;
    engine::GameObject* obj = engine::GameObject::Create("para");
    auto t = mgr.Wait(0, -1, obj, Timer::EventHandlerPara::From([&](engine::Object* o) { got.push_back(o); }));
    t->EventEnd().Add(Timer::EventHandler::From([&] { ++ends; }));
    mgr.OnUpdate(0.1f);
    EXPECT_EQ(t->ParaObject(), obj);
    // A destroyed object is handed as none, as every reference to it reads.
    engine::Object::DestroyImmediate(obj);
    mgr.OnUpdate(0.1f);
    EXPECT_EQ(got, (std::vector<engine::Object*>{obj, nullptr}));
    EXPECT_EQ(t->ParaObject(), nullptr);
    // Stopped between passes, the timer is dropped at the next one without a step, and only a step
    // can call the end event.
    t->Stop();
    mgr.OnUpdate(0.1f);
    EXPECT_TRUE(mgr.Timers.empty());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(got.size(), 2u);
}

}  // namespace
}  // namespace GameBase

namespace GameBase {
namespace {

// What a pass does when its own handlers change the list, the events or the timers' lifetimes:
// every case logs the handler calls ("a"), each handler's release ("~a", from the destructor of
// what it captured) and the list size after each pass ("|2"). A timer taken out during a pass goes
// when the pass ends, so every step finishes on a live timer.
struct Tracer {
    Tracer(std::string* log, std::string name) : log(log), name(std::move(name)) {}
    ~Tracer() { *log += "~" + name + " "; }
    std::string* log;
    std::string name;
};

struct MutationRig {
    std::string log;  // outlives the list, whose releases it records
    TimerMgr mgr;
    // Plain pointers that keep no timer alive. An entry stays in the map after its timer is gone,
    // so an action may follow one only while the timer still exists.
    std::map<std::string, Timer*> timers;
    int pass = 0;
    // Run from outside the list before the pass of that number; a pass's time step, 0.1 if unset.
    std::map<int, std::function<void()>> before;
    std::map<int, float> deltas;

    // An endless timer named `name`; `action` runs after the name is logged.
    Timer::EventHandler Handler(const std::string& name, std::function<void()> action = nullptr) {
        // Copies of the handler share this tracer, so the release is logged once, when the last
        // copy goes.
        auto tracer = std::make_shared<Tracer>(&log, name);
        return Timer::EventHandler::From([this, tracer, action, name] {
            log += name + " ";
            if (action) action();
        });
    }
    void Endless(const std::string& name, std::function<void()> action = nullptr) {
        timers[name] = mgr.Wait(0.0f, -1.0f, Handler(name, std::move(action))).get();
    }
    void Once(const std::string& name, float delay, std::function<void()> action = nullptr) {
        timers[name] = mgr.Wait(delay, Handler(name, std::move(action))).get();
    }
    // "a", whose handler takes itself out of its event in pass `at`, then "b".
    void RemovingItself(int at) {
        // The handler has to name itself to be removed, so it reads itself from this shared cell.
        // That makes a ring of references, broken by emptying the cell in the same call; otherwise
        // the release would never be logged.
        auto h = std::make_shared<Timer::EventHandler>();
        *h = Handler("a", [this, h, at] {
            if (pass != at) return;
            timers["a"]->EventUpdate().Remove(*h);
            h->invoke = nullptr;
            h->target.reset();
        });
        timers["a"] = mgr.Wait(0.0f, -1.0f, *h).get();
        Endless("b");
    }
    // "a", whose handler runs a nested pass (numbered 10) in pass `at`, in which "b" clears "a".
    void NestingAPassThatClearsIt(int at) {
        Endless("a", [this, at] {
            if (pass == at) {
                // Number 10 keeps the inner call of this handler from nesting again and tells b to
                // act. It is not put back, so Run's next pass is 11.
                pass = 10;
                mgr.OnUpdate(0.1f);
                log += "] ";
            }
        });
        Endless("b", [this] {
            if (pass == 10) mgr.Clear(timers["a"]);
        });
    }
    void Run(int passes) {
        for (int i = 0; i < passes; ++i) {
            ++pass;
            // The hook runs after the number goes up and outside any walk, so this pass sees its
            // changes from the first timer on.
            if (before.count(pass) != 0) before[pass]();
            try {
                mgr.OnUpdate(deltas.count(pass) != 0 ? deltas[pass] : 0.1f);
            } catch (const std::runtime_error& e) {
                log += std::string("!") + e.what() + " ";
            }
            log += "|" + std::to_string(mgr.Timers.size()) + " ";
        }
    }
};

struct MutationCase {
    const char* name;
    std::function<void(MutationRig&)> build;
    int passes;
    const char* expected;
};

// Builds each case on a fresh rig, runs its passes and compares the log, releases included.
void ExpectLogs(const std::vector<MutationCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log;
        {
            MutationRig rig;
            c.build(rig);
            rig.Run(c.passes);
            // Copied while the rig still lives, so releases from its teardown are not part of the
            // comparison.
            log = rig.log;
            rig.log.clear();
        }
        EXPECT_EQ(log, c.expected);
    }
}

TEST(TimerMgrTest, ChangesMadeDuringAPassTable) {
    const std::vector<MutationCase> cases = {
        {"one-shots run once and are released the pass after",
         [](MutationRig& r) {
             r.Once("a", 0.0f);
             r.Once("b", 0.15f);
         },
         4, "a |2 ~a |1 b |1 ~b |0 "},
        {"a timer clears itself: released after its step, and the next one is skipped",
         [](MutationRig& r) {
             r.Endless("a", [&r] {
                 if (r.pass == 2) r.mgr.Clear(r.timers["a"]);
             });
             r.Endless("b");
         },
         3, "a b |2 a ~a |1 b |1 "},
        {"clearing a later timer: it does not run and goes when the pass ends",
         [](MutationRig& r) {
             r.Endless("a", [&r] {
                 if (r.pass == 1) r.mgr.Clear(r.timers["c"]);
             });
             r.Endless("b");
             r.Endless("c");
         },
         2, "a b ~c |2 a b |2 "},
        {"clearing an earlier timer shifts the list under the pass",
         [](MutationRig& r) {
             r.Endless("a");
             r.Endless("b", [&r] {
                 // The list becomes b, c, d while the pass moves on to place 2, which is d; c is
                 // back in pass 2.
                 if (r.pass == 1) r.mgr.Clear(r.timers["a"]);
             });
             r.Endless("c");
             r.Endless("d");
         },
         2, "a b d ~a |3 b c d |3 "},
        {"clearing the whole list mid-pass ends the pass",
         [](MutationRig& r) {
             r.Endless("a");
             // The size is now 0, so the loop ends before c. All three are held in list order and
             // released in that order, b's own handler included.
             r.Endless("b", [&r] { r.mgr.Clear(); });
             r.Endless("c");
         },
         2, "a b ~a ~b ~c |0 |0 "},
        {"clearing by remaining time mid-pass, the running timer included",
         [](MutationRig& r) {
             r.Endless("a", [&r] {
                 r.mgr.Wait(5.0f, r.Handler("late"));
                 // The walk goes from the back, hence late, b, a. The running a counts as having 0
                 // left, since its elapsed time grows only after its step.
                 r.mgr.Clear(0.0f);
             });
             r.Endless("b");
         },
         2, "a ~late ~b ~a |0 |0 "},
        {"a handler removes itself from its event", [](MutationRig& r) { r.RemovingItself(1); }, 2, "a ~a b |2 b |2 "},
        {"a handler replaces its event",
         [](MutationRig& r) {
             r.Endless("a", [&r] {
                 Multicast<void()> fresh;
                 fresh.Add(r.Handler("a2"));
                 r.timers["a"]->EventUpdate() = fresh;
             });
         },
         3, "a ~a |1 a2 |1 a2 |1 "},
        {"a handler adds a second handler to its own event",
         [](MutationRig& r) {
             r.Endless("a", [&r] {
                 // A call takes its handlers as they were at its start, so a2 is first heard in
                 // pass 2.
                 if (r.pass == 1) r.timers["a"]->EventUpdate().Add(r.Handler("a2"));
             });
         },
         2, "a |1 a a2 |1 "},
        {"timers waited from a handler run in the same pass",
         [](MutationRig& r) {
             r.Endless("a", [&r] {
                 if (r.pass == 1) r.Once("n", 0.0f);
             });
         },
         3, "a n |2 a ~n |1 a |1 "},
        {"a throwing handler leaves the list usable",
         [](MutationRig& r) {
             r.Endless("a", [&r] {
                 // The throw leaves the pass before b. Its walk is still counted out: if not, b,
                 // cleared in pass 2, would stay held and ~b would be missing from the log.
                 if (r.pass == 1) throw std::runtime_error("boom");
             });
             r.Endless("b", [&r] {
                 if (r.pass == 2) r.mgr.Clear(r.timers["b"]);
             });
         },
         3, "a !boom |2 a b ~b |1 a |1 "},
        {"a nested pass from a handler", [](MutationRig& r) { r.NestingAPassThatClearsIt(1); }, 2, "a a b ] ~a |1 b |1 "},
    };
    ExpectLogs(cases);
}

}  // namespace
}  // namespace GameBase

namespace GameBase {
namespace {

// What handlers do to waiting timers and to their own events mid-pass, logged as in the table
// above: a handler an event's call takes out stays alive until that call returns.
TEST(TimerMgrTest, WaitingTimersAndRetiredHandlersTable) {
    const std::vector<MutationCase> cases = {
        {"a handler brings a later timer's delay forward: it steps in the same pass",
         [](MutationRig& r) {
             r.Endless("a", [&r] {
                 if (r.pass == 1) r.timers["b"]->ResetTriggerTime(0.0f);
             });
             r.Once("b", 5.0f);
         },
         2, "a b |2 a ~b |1 "},
        {"a handler puts an earlier timer back into a delay",
         [](MutationRig& r) {
             r.Endless("a");
             r.Endless("b", [&r] {
                 // Elapsed goes back to 0 as well, so a sees 0, 0.1, 0.2 and 0.3 in passes 2 to 5
                 // and steps again in the last.
                 if (r.pass == 1) r.timers["a"]->ResetTriggerTime(0.25f);
             });
         },
         5, "a b |2 b |2 b |2 b |2 a b |2 "},
        {"a waiting timer stopped from a handler leaves unrun",
         [](MutationRig& r) {
             r.Endless("a", [&r] {
                 if (r.pass == 1) r.timers["b"]->Stop();
             });
             r.Once("b", 0.15f);
         },
         2, "a ~b |1 a |1 "},
        {"a handler retires two handlers in one call: both go when it returns, in order",
         [](MutationRig& r) {
             auto h = std::make_shared<Timer::EventHandler>();
             *h = r.Handler("a", [&r, h] {
                 if (r.pass != 1) return;
                 Timer* a = r.timers["a"];
                 a->EventUpdate().Add(r.Handler("b2"));
                 // Takes out the very handler that is running. Its captures are still used below,
                 // which works because the event keeps what is removed during a call.
                 a->EventUpdate().Remove(*h);
                 h->invoke = nullptr;
                 h->target.reset();
                 Multicast<void()> fresh;
                 fresh.Add(r.Handler("a3"));
                 // Takes out b2, which was never called: this call began with a alone. Both
                 // releases follow once it returns, a before b2.
                 a->EventUpdate() = fresh;
             });
             r.timers["a"] = r.mgr.Wait(0.0f, -1.0f, *h).get();
             r.Endless("b");
         },
         2, "a ~a ~b2 b |2 a3 b |2 "},
        {"a handler calls its event again: the outer call keeps what the inner one retires",
         [](MutationRig& r) {
             auto h = std::make_shared<Timer::EventHandler>();
             auto depth = std::make_shared<int>(0);
             *h = r.Handler("a", [&r, h, depth] {
                 if (r.pass != 1) return;
                 if (*depth == 0) {
                     ++*depth;
                     // The inner call removes the handler, but the outer one is still counted, so
                     // nothing is released until after the bracket is logged.
                     r.timers["a"]->EventUpdate().Invoke();
                     r.log += ") ";
                     return;
                 }
                 r.timers["a"]->EventUpdate().Remove(*h);
                 h->invoke = nullptr;
                 h->target.reset();
             });
             r.timers["a"] = r.mgr.Wait(0.0f, -1.0f, *h).get();
         },
         2, "a a ) ~a |1 |1 "},
    };
    ExpectLogs(cases);
}

// A pass runs a derived timer's hooks around the events, in the same order as a standalone update.
TEST(TimerMgrTest, APassRunsADerivedTimersHooksAndAPlainTimersEvents) {
    std::vector<std::string> log;
    TimerMgr mgr;
    // A zero hold puts init, update and end in a single pass. The list marks the Probe as derived
    // and calls its hooks before the event handlers; the second timer is a bare Timer, so only its
    // events are heard.
    auto probe = std::make_shared<Probe>(0.0f, 0.0f);
    probe->log = &log;
    probe->EventUpdate().Add(Timer::EventHandler::From([&] { log.push_back("probe event"); }));
    mgr.AddTimer(probe);
    auto plain = mgr.Wait(0.0f, Timer::EventHandler::From([&] { log.push_back("plain update"); }));
    plain->EventInit().Add(Timer::EventHandler::From([&] { log.push_back("plain init"); }));
    plain->EventEnd().Add(Timer::EventHandler::From([&] { log.push_back("plain end"); }));
    mgr.OnUpdate(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "update", "probe event", "end", "plain init", "plain update",
                                             "plain end"}));
}

}  // namespace
}  // namespace GameBase

namespace GameBase {
namespace {

// An endless timer past its first step: a change made from outside between passes, by the handler
// during a step, or a pass that moves time back, each takes effect at its next step.
TEST(TimerMgrTest, ChangesToATimerPastItsFirstStepTable) {
    const auto endAt = [](MutationRig& r, const std::string& name) {
        r.timers[name]->EventEnd().Add(Timer::EventHandler::From([&r, name] { r.log += "end:" + name + " "; }));
    };
    const std::vector<MutationCase> cases = {
        {"a hold set from outside ends it",
         [endAt](MutationRig& r) {
             r.Endless("a");
             endAt(r, "a");
             // An endless timer counts no hold time, so the new hold starts from 0: passes 3, 4
             // and 5 see 0, 0.1 and 0.2, and the last is past 0.15.
             r.before[3] = [&r] { r.timers["a"]->SetHoldTime(0.15f); };
         },
         6, "a |1 a |1 a |1 a |1 a end:a |1 ~a |0 "},
        {"an interval set from outside spaces its steps",
         [](MutationRig& r) {
             r.Endless("a");
             r.before[3] = [&r] {
                 r.timers["a"]->SetInterval(0.25f);
                 // Needed because the clock stands at -1, copied from the interval of -1: left
                 // there, it would have to climb 1.25 seconds to the next step. From 0, pass 6
                 // sees 0.3 and steps.
                 r.timers["a"]->SetIntervalElapsed(0.0f);
             };
         },
         6, "a |1 a |1 |1 |1 |1 a |1 "},
        {"a parameter handler added from outside runs after the update",
         [](MutationRig& r) {
             r.Endless("a");
             r.before[2] = [&r] {
                 // This first use makes the parameter record, with no object in it, so the handler
                 // is given null. The step calls it after the update event, hence a before p.
                 r.timers["a"]->EventUpdatePara().Add(
                     Timer::EventHandlerPara::From([&r](engine::Object*) { r.log += "p "; }));
             };
         },
         3, "a |1 a p |1 a p |1 "},
        {"a second handler added from outside",
         [](MutationRig& r) {
             r.Endless("a");
             r.before[3] = [&r] { r.timers["a"]->EventUpdate().Add(r.Handler("a2")); };
         },
         4, "a |1 a |1 a a2 |1 a a2 |1 "},
        {"stopped through its field from outside: dropped unended",
         [endAt](MutationRig& r) {
             r.Endless("a");
             endAt(r, "a");
             r.Endless("b");
             // The pass drops a without a step, so no end is logged, and b moves into its place
             // and still runs.
             r.before[3] = [&r] { r.timers["a"]->SetRunning(false); };
         },
         3, "a b |2 a b |2 b ~a |1 "},
        {"its delay moved through its field from outside",
         [](MutationRig& r) {
             r.Endless("a");
             // Unlike ResetTriggerTime, this keeps the elapsed time, 0.2 by now: passes 3 and 4
             // see 0.2 and 0.3 and wait, and pass 5, at 0.4, steps.
             r.before[3] = [&r] { r.timers["a"]->SetTriggerTime(0.35f); };
         },
         5, "a |1 a |1 |1 |1 a |1 "},
        {"a pass moving time back puts it back into its delay",
         [](MutationRig& r) {
             r.Endless("a");
             // Pass 3 still steps at 0.2 and then falls to -0.05. Pass 4 is below the zero delay
             // and waits; pass 5 sees 0.05 and steps.
             r.deltas[3] = -0.25f;
         },
         5, "a |1 a |1 a |1 |1 a |1 "},
        {"it stops itself: its end runs in that step and the next pass drops it",
         [endAt](MutationRig& r) {
             r.Endless("a", [&r] {
                 // Stopped inside its own step, so the end follows in the same step, unlike a stop
                 // from outside.
                 if (r.pass == 2) r.timers["a"]->Stop();
             });
             endAt(r, "a");
         },
         3, "a |1 a end:a |1 ~a |0 "},
        {"it removes its own handler: released as the call returns", [](MutationRig& r) { r.RemovingItself(2); }, 3, "a b |2 a ~a b |2 b |2 "},
        {"its handler throws: the pass ends there and the list stays usable",
         [](MutationRig& r) {
             r.Endless("a", [&r] {
                 if (r.pass == 2) throw std::runtime_error("boom");
             });
             r.Endless("b");
         },
         3, "a b |2 a !boom |2 a b |2 "},
        {"a nested pass from its handler, in which a later timer clears it",
         [](MutationRig& r) { r.NestingAPassThatClearsIt(2); }, 3, "a b |2 a a b ] ~a |1 b |1 "},
    };
    ExpectLogs(cases);
}

}  // namespace
}  // namespace GameBase

namespace GameBase {
namespace {

// Timers taken out of the list while a step of theirs is still running, in this pass or an outer
// one: each step must finish on a live timer (its end hooks run after the handler returns), and
// the timer goes when the outermost pass ends. The rig holds no timer of its own, so a timer
// freed early is a use after free the sanitizer build reports.
TEST(TimerMgrTest, TimersTakenOutInTheirOwnStepTable) {
    const auto endAt = [](MutationRig& r, const std::string& name) {
        r.timers[name]->EventEnd().Add(Timer::EventHandler::From([&r, name] { r.log += "end:" + name + " "; }));
    };
    // Runs a nested pass, numbered 10, from a handler.
    const auto nested = [](MutationRig& r) {
        // Unlike the rig's own nesting, the outer number is put back, so the outer pass goes on
        // under it. Inside, 10 makes the handlers' tests for pass 1 fail and stops further
        // nesting.
        const int outer = r.pass;
        r.pass = 10;
        r.mgr.OnUpdate(0.1f);
        r.log += "] ";
        r.pass = outer;
    };
    const std::vector<MutationCase> cases = {
        {"it stops itself and runs a nested pass, which drops it",
         [endAt, nested](MutationRig& r) {
             r.Endless("a", [&r, nested] {
                 if (r.pass != 1) return;
                 // The inner pass finds a stopped and drops it while its step is still running.
                 // The outer step then calls the end event on the held timer, so ~a comes after
                 // end:a.
                 r.timers["a"]->Stop();
                 nested(r);
             });
             endAt(r, "a");
             r.Endless("b");
         },
         2, "a b ] end:a ~a |1 b |1 "},
        {"it stops an earlier timer and runs a nested pass, which drops that one",
         [nested](MutationRig& r) {
             r.Endless("a");
             r.Endless("b", [&r, nested] {
                 if (r.pass != 1) return;
                 // Here a has already finished its step, so the inner pass drops it without an
                 // end. It is held all the same until the outer pass is over, which puts ~a after
                 // the bracket.
                 r.timers["a"]->Stop();
                 nested(r);
             });
         },
         2, "a b b ] ~a |1 b |1 "},
        {"it clears itself and stops, and a nested pass runs the timer after it",
         [endAt, nested](MutationRig& r) {
             r.Endless("a", [&r, nested] {
                 if (r.pass != 1) return;
                 // Taken out of the list first, so the inner pass runs only b; the stop then lets
                 // the outer step run a's end.
                 r.mgr.Clear(r.timers["a"]);
                 r.timers["a"]->Stop();
                 nested(r);
             });
             endAt(r, "a");
             r.Endless("b");
         },
         2, "a b ] end:a ~a |1 b |1 "},
        {"a later timer's handler clears it in a nested pass its own handler runs",
         [endAt](MutationRig& r) {
             r.NestingAPassThatClearsIt(1);
             endAt(r, "a");
         },
         2, "a a b ] ~a |1 b |1 "},
        {"it adds timers, which grow the list under the pass",
         [endAt](MutationRig& r) {
             r.Once("a", 0.0f, [&r] {
                 // The additions may move the list's storage while a is in its step. The pass
                 // holds a reference to the step record, not to the list entry, so the end still
                 // runs and the new timers follow.
                 for (int i = 0; i < 3; ++i) r.Once("n" + std::to_string(i), 0.0f);
             });
             endAt(r, "a");
         },
         2, "a end:a n0 n1 n2 |4 ~a ~n0 ~n1 ~n2 |0 "},
        {"it clears the manager, itself included, and stops itself",
         [endAt](MutationRig& r) {
             r.Endless("a", [&r] {
                 // The list is empty from here on, yet the step completes on the held timer; b is
                 // released without having run.
                 r.mgr.Clear();
                 r.timers["a"]->Stop();
             });
             endAt(r, "a");
             r.Endless("b");
         },
         2, "a end:a ~a ~b |0 |0 "},
    };
    ExpectLogs(cases);
}

}  // namespace
}  // namespace GameBase
