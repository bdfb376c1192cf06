/*
 * Checks when coroutines start, resume and stop by driving the one Runtime a frame at a time and
 * comparing counters or an ordered string log. The fixture gives each test a live host behaviour
 * and a real-time source that moves only with its own Step, so waits end on known frames and
 * nothing sleeps. A body runs inside StartCoroutine up to its first unfinished wait; from then on
 * it moves only when a frame reaches the matching routine phase. Counters and logs are handed to
 * the bodies by reference, so they must outlive the routine's last resume.
 */
#include <gtest/gtest.h>

#include "engine/core/testing/TestSupport.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class Host : public Behaviour {};

// Endless, so only a stop ends it. The wait comes before the increment: ticks stays 0 through the
// start call and then counts the frames that resumed the routine.
Routine Ticker(int& ticks) {
    for (;;) {
        co_await NextFrame{};
        ++ticks;
    }
}

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        Time::SetTimeScale(1.0f);
        // The source reads the member at each call, so changing realtime is all it takes to move
        // the clock.
        Time::SetRealtimeSource([this] { return realtime; });
        host = GameObject::Create("host")->AddComponent<Host>();
    }

    // One frame of `dt` with the real-time source moving the same amount.
    void Step(float dt = 0.1f) {
        // Moved before the frame runs, because Runtime::Step reads the real-time clock when it
        // reaches its routine phase.
        realtime += dt;
        Runtime::Instance().Step(dt);
    }
    double realtime = 0.0;
    Host* host = nullptr;
    std::vector<std::string> log;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNextFrameResumesAtStepFour) {
    auto body = [](std::vector<std::string>& log) -> Routine {
        log.push_back("first");
        co_await NextFrame{};
        log.push_back("second");
    };
    Coroutine c = host->StartCoroutine(body(log));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(c.running());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // Running off the end of the body is enough to clear running(); no further frame is needed.
    EXPECT_FALSE(c.running());
}

TEST_F(RoutineTest, APendingRoutineRunsNothingUntilStartedAndStartsOnce) {
    int ticks = 0;
    // Calling Ticker only creates the coroutine; not even the code before its first wait has run.
    // The frame below therefore finds nothing to resume.
    PendingRoutine pending(Ticker(ticks));
    Step();
    EXPECT_EQ(ticks, 0) << "made, not started";
    ASSERT_TRUE(pending.valid());
    // Take moves the routine out and leaves pending empty. A second Take yields an empty routine,
    // which StartCoroutine answers with a handle that is not running.
    Coroutine c = host->StartCoroutine(pending.Take());
    EXPECT_FALSE(pending.valid());
    Step();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(host->StartCoroutine(pending.Take()).running()) << "nothing left to start";
    host->StopCoroutine(c);
}

// Both routines start in Update of the same frame, the NextFrame one first. That frame's step 4
// still lies ahead, yet NextFrame passes it over and waits for the following frame. So frame 0
// logs "late 0" and then "end of frame" at step 7, and frame 1 logs "next frame" at step 4 before
// "late 1".
TEST_F(RoutineTest, EndOfFrameComesBeforeNextFrame) {
    struct Updater : Behaviour {
        std::vector<std::string>* log = nullptr;
        static Routine Body(std::vector<std::string>& log, bool endOfFrame) {
            if (endOfFrame) {
                co_await WaitForEndOfFrame{};
                log.push_back("end of frame");
            } else {
                co_await NextFrame{};
                log.push_back("next frame");
            }
        }
        void Update() override {
            if (Time::frameCount() != startFrame) return;
            StartCoroutine(Body(*log, false));
            StartCoroutine(Body(*log, true));
        }
        void LateUpdate() override {
            if (log) log->push_back("late " + std::to_string(Time::frameCount() - startFrame));
        }
        int startFrame = 0;
    };
    auto* u = GameObject::Create("u")->AddComponent<Updater>();
    u->log = &log;
    // Step raises frameCount before Update runs, so the first frame's Update sees the present
    // count plus one.
    u->startFrame = Time::frameCount() + 1;
    Step();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late 0", "end of frame", "next frame", "late 1"}));
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndParentResumesWhenItEnds) {
    auto child = [](std::vector<std::string>& log, int frames) -> Routine {
        log.push_back("child start");
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        log.push_back("child end");
    };
    // A lambda coroutine reaches its captures through the lambda object, not through a copy in its
    // frame, so parent and child must stay named locals while the routine runs.
    auto parent = [&](std::vector<std::string>& log) -> Routine {
        log.push_back("parent start");
        co_await child(log, 0);  // ends inside its first step: the parent goes straight on
        log.push_back("after instant child");
        co_await child(log, 2);
        log.push_back("parent end");
    };
    host->StartCoroutine(parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "after instant child",
                                             "child start"}));
    Step();
    // The second child waits twice. This frame only takes it from its first wait to its second, so
    // nothing is logged; the next frame ends it and resumes the parent.
    EXPECT_EQ(log.size(), 5u);
    const int frame = Time::frameCount();
    Step();
    EXPECT_EQ(log.back(), "parent end");
    EXPECT_EQ(Time::frameCount(), frame + 1) << "same frame as the child's end";
}

TEST_F(RoutineTest, StopAllStopsNestedRoutinesAndStopCoroutineStopsOne) {
    int ticks = 0;
    auto outer = [&](int& ticks) -> Routine { co_await Ticker(ticks); };
    host->StartCoroutine(outer(ticks));
    Coroutine single = host->StartCoroutine(Ticker(ticks));
    Step();
    // One tick from the nested Ticker and one from the single one. After single is stopped only
    // the nested one counts, giving 3.
    EXPECT_EQ(ticks, 2);
    host->StopCoroutine(single);
    EXPECT_FALSE(single.running());
    Step();
    EXPECT_EQ(ticks, 3);
    host->StopAllCoroutines();
    Step();
    EXPECT_EQ(ticks, 3);
    // Zero live routines means the outer routine went as well as the Ticker it was awaiting.
    EXPECT_EQ(Runtime::Instance().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, RoutineStoppingItsOwnHostFromInside) {
    auto self = [](Host* h, int& after) -> Routine {
        co_await NextFrame{};
        h->StopAllCoroutines();
        ++after;  // runs: the routine is on the stack; it stops at its next wait
        co_await NextFrame{};
        ++after;
    };
    int after = 0;
    host->StartCoroutine(self(host, after));
    Step();
    Step();
    EXPECT_EQ(after, 1);
    // The stop asked for from inside takes full effect at the second wait: the routine is gone,
    // not merely skipped.
    EXPECT_EQ(Runtime::Instance().routines().liveCount(), 0u);
}

// With steps of 0.1 a wait of 0.25 ends on the third frame, at 0.3, well clear of rounding. At
// time scale 0 only the real clock moves, so the real wait ends while the scaled one has gained
// nothing and needs three more frames once the scale is back to 1.
TEST_F(RoutineTest, ScaledAndRealtimeWaitsAtTimeScaleZero) {
    bool scaled = false, real = false;
    auto waitScaled = [](bool& done) -> Routine {
        co_await WaitForSeconds(0.25f);
        done = true;
    };
    auto waitReal = [](bool& done) -> Routine {
        co_await WaitForSecondsRealtime(0.25f);
        done = true;
    };
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(waitScaled(scaled));
    host->StartCoroutine(waitReal(real));
    Step();
    Step();
    EXPECT_FALSE(real);
    Step();
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Time::SetTimeScale(1.0f);
    Step();
    Step();
    EXPECT_FALSE(scaled);
    Step();
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, WaitUntilContinuesAtOnceWhenAlreadyTrueAndTestsOncePerFrame) {
    int tests = 0;
    bool flag = true;
    auto body = [](int& tests, bool& flag, std::vector<std::string>& log) -> Routine {
        co_await WaitUntil([&] {
            ++tests;
            return flag;
        });
        log.push_back("passed 1");
        // Cleared inside the body, so the second wait finds its condition unmet and has to
        // suspend.
        flag = false;
        // WaitWhile goes on when its predicate turns false, which here means when flag is true.
        co_await WaitWhile([&] {
            ++tests;
            return !flag;
        });
        log.push_back("passed 2");
    };
    host->StartCoroutine(body(tests, flag, log));
    EXPECT_EQ(log, (std::vector<std::string>{"passed 1"}));
    // One test for the wait that passed at once and one for the wait that suspended, both inside
    // the start call. Each of the two frames below adds one more, giving 4.
    EXPECT_EQ(tests, 2);
    Step();
    Step();
    EXPECT_EQ(tests, 4);
    flag = true;
    Step();
    EXPECT_EQ(log.back(), "passed 2");
}

Routine WaitOnSharedNamed(std::shared_ptr<int> token) {
    // The predicate holds its own share of token. As a named local the wait lives in the coroutine
    // frame, so that share goes when the body ends.
    WaitUntil ready([token] { return *token > 0; });
    co_await ready;
}

// The named form of a wait whose predicate owns its captures releases them once (the temporary
// form, `co_await WaitUntil([token] {...})`, releases them twice under GCC 12).
TEST_F(RoutineTest, ANamedWaitReleasesItsPredicatesCapturesOnce) {
    auto token = std::make_shared<int>(0);
    host->StartCoroutine(WaitOnSharedNamed(token));
    Step();
    EXPECT_EQ(token.use_count(), 3) << "ours, the routine's argument and the predicate's copy";
    *token = 1;
    Step();
    EXPECT_EQ(token.use_count(), 1) << "the routine is over";
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    int ticks = 0;
    host->StartCoroutine(Ticker(ticks));
    // Disabling the behaviour leaves its routines running; only deactivating the object ends them.
    host->SetEnabled(false);
    Step();
    EXPECT_EQ(ticks, 1);
    host->gameObject()->SetActive(false);
    // Activating again does not bring the stopped routine back, so ticks stays at 1.
    host->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(ticks, 1);

    LogCapture capture;
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(Ticker(ticks)).running());
    EXPECT_TRUE(capture.Contains(LogType::Error, "Coroutine couldn't be started because the the game object 'host' is inactive!"));
}

TEST_F(RoutineTest, DestroyingTheHostStopsRoutines) {
    int ticks = 0;
    host->StartCoroutine(Ticker(ticks));
    // Destruction is only queued here. It is carried out at step 7, after the routine phase, which
    // is why the routine still gets one tick.
    Object::Destroy(host->gameObject());
    Step();
    EXPECT_EQ(ticks, 1) << "runs until the end of the frame that destroys it";
    Step();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(Runtime::Instance().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    LogCapture capture;
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    };
    auto parent = [&](std::vector<std::string>& log) -> Routine {
        // The child's exception is logged and not passed on: the parent resumes as if the child
        // had ended normally, in the same frame.
        co_await failing();
        log.push_back("parent goes on");
    };
    host->StartCoroutine(parent(log));
    Step();
    EXPECT_TRUE(capture.Contains(LogType::Exception, "routine failed"));
    EXPECT_EQ(log, (std::vector<std::string>{"parent goes on"}));
}

TEST_F(RoutineTest, FixedUpdateWaitResumesAfterTheNextFixedStep) {
    Time::SetFixedDeltaTime(0.02f);
    int resumed = 0;
    auto body = [](int& resumed) -> Routine {
        for (;;) {
            co_await WaitForFixedUpdate{};
            ++resumed;
            // Fixed-step routines are resumed before the frame loop clears this flag.
            EXPECT_TRUE(Time::inFixedTimeStep());
        }
    };
    host->StartCoroutine(body(resumed));
    // Game time reaches 0.01, short of the 0.02 step. The next call brings it to 0.05, which
    // covers the steps at 0.02 and 0.04 and carries 0.01 over.
    Step(0.01f);
    EXPECT_EQ(resumed, 0);
    Step(0.04f);  // two fixed steps: once after each
    EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, AwaitingAnAsyncOperation) {
    auto op = std::make_shared<AsyncOperation>();
    auto body = [](std::shared_ptr<AsyncOperation> op, std::vector<std::string>& log) -> Routine {
        co_await op;
        log.push_back("done");
    };
    int completions = 0;
    op->completed().Subscribe([&](AsyncOperation*) { ++completions; });
    host->StartCoroutine(body(op, log));
    Step();
    EXPECT_TRUE(log.empty());
    op->Complete();
    // Completing twice notifies subscribers once.
    op->Complete();
    EXPECT_EQ(completions, 1);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    // Already done: continues inside the start call.
    host->StartCoroutine(body(op, log));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, InvokeInvokeRepeatingAndCancel) {
    int once = 0, repeated = 0, lambda = 0;
    host->RegisterMessage("Once", [&] { ++once; });
    host->RegisterMessage("Tick", [&] { ++repeated; });
    host->Invoke("Once", 0.25f);
    host->InvokeRepeating("Tick", 0.1f, 0.2f);
    host->Invoke([&] { ++lambda; }, 0.0f);
    EXPECT_TRUE(host->IsInvoking("Once"));
    Step();  // t=0.1: Tick, lambda
    EXPECT_EQ(lambda, 1);
    EXPECT_EQ(repeated, 1);
    Step();  // t=0.2
    Step();  // t=0.3: Once, Tick
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 2);
    EXPECT_FALSE(host->IsInvoking("Once"));
    host->CancelInvoke("Tick");
    Step();
    Step();
    // Two more frames reach t=0.5, when Tick would have fired a third time, so the count of 2
    // shows that the cancel took hold.
    EXPECT_EQ(repeated, 2);
    EXPECT_FALSE(host->IsInvoking());

    LogCapture capture;
    // An unregistered name is reported by the call itself; no frame runs before the check.
    host->Invoke("Missing", 0.0f);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Missing"));
}

TEST_F(RoutineTest, ZeroRepeatRateFiresOncePerFrame) {
    int calls = 0;
    host->RegisterMessage("Tick", [&] { ++calls; });
    // With a zero interval the next call is due as soon as one is made, so the limit of one call
    // per frame is what ends the pass.
    host->InvokeRepeating("Tick", 0.0f, 0.0f);
    Step();
    Step();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine
