/*
 * Feeds ticks directly to both timer modules and records what the shared callback reports. Step
 * advances the unscaled module and, if asked, the scaled one, which has its own tick count, so
 * three steps make one script frame in each module that took part. The fixture owns the modules,
 * so frames and points start anew with every test.
 */
#include "runtime/timers/ScriptTimer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/LogCapture.h"

namespace {

struct Fired {
    double point;
    bool scalable;
    bool operator==(const Fired&) const = default;
};

struct ScriptTimerFixture : ::testing::Test {
    NormalScriptTimer normal;
    ScalableScriptTimer scalable;
    std::vector<Fired> fired;
    std::uint64_t tick = 0;
    ScriptTimerFixture() {
        ScriptTimer::RegisterOnTimeCallback(
            ScriptTimer::TimeCallback::From([this](double p, bool s) { fired.push_back({p, s}); }));
    }
    // The callback is static and captures this fixture, so it must not outlive it.
    ~ScriptTimerFixture() override { ScriptTimer::RegisterOnTimeCallback(nullptr); }
    // One logic step; the scaled step runs only when the time scale is not 0.
    void Step(bool scaledToo = true) {
        ++tick;
        normal.OnUnscaledFixedUpdate(tick);
        if (scaledToo) scalable.OnScaledFixedUpdate(scaledTick += 1);
    }
    std::uint64_t scaledTick = 0;
    std::uint64_t RegisterDelay(ScriptTimer& m, int frame, std::int32_t delay) {
        // Sign extension makes a negative sum huge: -5 becomes 2^64 - 5, a frame number the tests
        // do not reach.
        return m.Register(static_cast<std::uint64_t>(static_cast<std::int64_t>(frame + delay)));
    }
};

TEST_F(ScriptTimerFixture, ScriptFramesBeginEveryThirdTick) {
    for (int i = 0; i < 2; ++i) Step();
    EXPECT_EQ(normal.GetLogicFrame(), 0);
    Step();
    EXPECT_EQ(normal.GetLogicFrame(), 1);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(normal.GetLogicFrame(), 2);
    EXPECT_EQ(scalable.GetBattleLogicFrame(), 2);
}

TEST_F(ScriptTimerFixture, DelaysFireAtCounterPlusDelayOnce) {
    struct Case { std::int32_t delay; int firesAtFrame; };
    // Delay 0 fires one frame later, just like delay 1: the next check comes at base + 1, where
    // both numbers are due.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{4, 4}}) {
        SCOPED_TRACE(c.delay);
        fired.clear();
        const int base = normal.GetLogicFrame();
        const auto p = RegisterDelay(normal, base, c.delay);
        RegisterDelay(normal, base, c.delay);  // twice: fires once
        while (fired.empty()) Step();
        EXPECT_EQ(normal.GetLogicFrame() - base, c.firesAtFrame);
        EXPECT_EQ(fired, (std::vector<Fired>{{static_cast<double>(p), false}}));
    }
}

TEST_F(ScriptTimerFixture, NegativeSumNeverFiresAndResetDropsRegistrations) {
    RegisterDelay(normal, normal.GetLogicFrame(), -5);
    normal.Register(2);
    normal.Reset();
    // 30 ticks make 10 frames, well past the dropped point 2.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(normal.GetLogicFrame(), 10);  // counters go on
}

TEST_F(ScriptTimerFixture, ScalableWaitsWhileTimeStandsStill) {
    normal.Register(2);
    scalable.Register(2);
    // Six unscaled ticks bring one module to frame 2 while the other has had none.
    for (int i = 0; i < 6; ++i) Step(false);
    EXPECT_EQ(fired, (std::vector<Fired>{{2.0, false}}));
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_EQ(fired.back(), (Fired{2.0, true}));
}

TEST_F(ScriptTimerFixture, CallbackMayRegisterForTheCurrentFrame) {
    ScriptTimer::RegisterOnTimeCallback(ScriptTimer::TimeCallback::From([this](double p, bool s) {
        fired.push_back({p, s});
        // 0 is below the running frame 1, so the same OnUpdate picks it up once 1 is erased.
        if (p == 1.0) normal.Register(0);
        normal.Register(static_cast<std::uint64_t>(p));  // re-registered while firing: removed after
    }));
    normal.Register(1);
    for (int i = 0; i < 9; ++i) Step(false);
    EXPECT_EQ(fired, (std::vector<Fired>{{1.0, false}, {0.0, false}}));
}

TEST_F(ScriptTimerFixture, ThrowingCallbackIsNotOfferedTheSameNumberAgain) {
    int calls = 0;
    ScriptTimer::RegisterOnTimeCallback(ScriptTimer::TimeCallback::From([&](double, bool) {
        ++calls;
        throw std::runtime_error("script error");
    }));
    normal.Register(1);
    // The first two ticks begin no frame; the third starts frame 1 and runs the callback.
    for (int i = 0; i < 2; ++i) Step(false);
    EXPECT_THROW(Step(false), std::runtime_error);
    // Two more frames pass, in which a point left in the set would be offered again.
    for (int i = 0; i < 6; ++i) Step(false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(normal.TimePoints.empty());
}

TEST_F(ScriptTimerFixture, MissingCallbackSkipsWithAWarning) {
    engine::LogCapture logs;
    ScriptTimer::RegisterOnTimeCallback(nullptr);
    normal.Register(1);
    // One frame is enough: the point is dropped with the warning, not kept for a callback
    // registered later.
    for (int i = 0; i < 3; ++i) Step(false);
    EXPECT_TRUE(normal.TimePoints.empty());
    EXPECT_EQ(logs.Count(engine::LogType::Warning), 1u);
}

}  // namespace
