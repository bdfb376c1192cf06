/*
 * Checks the scalar helpers mostly through tables of inputs and expected results, with the failing
 * input or case name streamed into many of the messages. The damping tests differ in that they
 * simulate successive frames: each call's position and velocity become the next call's input, so
 * the order of the expected steps matters.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(MathfRounding, RoundIsHalfToEven) {
    struct Case { float in; float out; };
    // The values next to 2.5 show that just the exact tie goes to even. 8388609 is 2^23 + 1, where
    // adding 0.5 in single precision would round to 8388610.
    for (Case c : std::vector<Case>{{0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {3.5f, 4.0f},
                                    {-0.5f, -0.0f}, {-1.5f, -2.0f}, {-2.5f, -2.0f},
                                    {2.4999998f, 2.0f}, {2.5000002f, 3.0f}, {-2.6f, -3.0f},
                                    {8388609.0f, 8388609.0f}}) {
        // EXPECT_EQ treats 0 and -0 as equal, so the -0.0f entry does not check the sign of zero.
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

TEST(MathfRounding, IntConversionsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // 3e9 lies beyond the int range but is an ordinary float, so this covers saturation separately
    // from the infinity case below.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), 2147483647);
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), -2147483647 - 1);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), 2147483647);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(MathfCompare, ApproximatelyScalesWithMagnitude) {
    struct Case { float a; float b; bool equal; };
    // Near 1e6 the tolerance is about 1, so a gap of 0.5 passes and 2 fails. Near zero, 1e-44f is
    // stored as 7 of the smallest subnormal steps, just under the limit of 8.
    for (Case c : std::vector<Case>{{1.0f, 1.0f + 5e-7f, true},
                                    {1.0f, 1.0f + 2e-6f, false},
                                    {1e6f, 1e6f + 0.5f, true},   // 1e-6 relative
                                    {1e6f, 1e6f + 2.0f, false},
                                    {0.0f, 1e-44f, true},        // below Epsilon * 8
                                    {0.0f, 1e-30f, false},
                                    {-1.0f, 1.0f, false}}) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as non-negative here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathfWrap, RepeatAndPingPongHandleNegatives) {
    struct Case { float t; float length; float repeat; float pingPong; };
    // For t = -4 and length 3, Repeat adds 6 to reach 2; PingPong folds over 6, also gets 2, and
    // returns 3 - |2 - 3| = 2. The last row pins an exact multiple to 0 rather than to length.
    for (Case c : std::vector<Case>{{0.0f, 3.0f, 0.0f, 0.0f},
                                    {4.0f, 3.0f, 1.0f, 2.0f},
                                    {-1.0f, 3.0f, 2.0f, 1.0f},
                                    {-4.0f, 3.0f, 2.0f, 2.0f},
                                    {7.5f, 3.0f, 1.5f, 1.5f},
                                    {-7.5f, 3.0f, 1.5f, 1.5f},
                                    {6.0f, 3.0f, 0.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
    }
}

TEST(MathfWrap, AnglesTakeTheShortWay) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    // A half turn is ambiguous, and both directions must report +180: -540 folds to 180, which is
    // not greater than 180 and so keeps its sign.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, -540.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    // A partial step continues from the current angle, while the full step below returns the
    // target as given, not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfInterpolate, ClampedAndUnclampedForms) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);  // no division by zero
    // The eased fraction at 0.25 is 3/16 - 2/64 = 0.15625, which is then scaled by 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
}

// State expected after one simulated frame, used by both the linear and the angle test.
struct DampStep { float position; float velocity; };

// Expected values worked through the engine formula step by step (dt = 0.1).
TEST(MathfSmoothDamp, FollowsTheEngineFormula) {
    struct Case {
        const char* name;
        float current, target, velocity, smoothTime, maxSpeed;
        std::vector<DampStep> steps;
    };
    // Starting from rest, the speed limit cuts the distance from 10 to 2, so the first limited
    // step is one fifth of the free one: 0.172634 / 5 = 0.034527. The last case crosses the target
    // at once, and its second step checks that the value then stays at rest there.
    std::vector<Case> cases = {
        {"free", 0.0f, 10.0f, 0.0f, 1.0f, Mathf::Infinity,
         {{0.172634f, 3.275789f}, {0.610558f, 5.365396f}, {1.212049f, 6.590963f}}},
        {"speed limited", 0.0f, 10.0f, 0.0f, 1.0f, 2.0f,
         {{0.034527f, 0.655158f}, {0.122708f, 1.084389f}, {0.246040f, 1.365604f}}},
        {"overshoot clamps to target", 9.99f, 10.0f, 5.0f, 0.3f, Mathf::Infinity,
         {{10.0f, 0.0f}, {10.0f, 0.0f}}},
    };
    for (const Case& c : cases) {
        float position = c.current;
        float velocity = c.velocity;
        for (const DampStep& expected : c.steps) {
            position = Mathf::SmoothDamp(position, c.target, velocity, c.smoothTime, c.maxSpeed, 0.1f);
            EXPECT_NEAR(position, expected.position, 1e-5f) << c.name;
            EXPECT_NEAR(velocity, expected.velocity, 1e-4f) << c.name;
        }
    }
}

TEST(MathfSmoothDamp, ZeroStepKeepsVelocityFinite) {
    float velocity = 3.0f;
    // A zero step must leave both the position and the caller's velocity as they were.
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
    // At the target with a paused clock the overshoot branch runs; it must not divide by zero.
    velocity = -1.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, AngleGoesAcrossThreeSixty) {
    float angle = 350.0f;
    float velocity = 0.0f;
    // The positions climb past 350 instead of falling toward 10, which shows that the short way
    // was taken.
    std::vector<DampStep> expected = {{351.231231f, 21.450021f}, {353.824489f, 28.756464f},
                                      {356.747862f, 28.913755f}};
    for (const DampStep& step : expected) {
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.5f, Mathf::Infinity, 0.1f);
        EXPECT_NEAR(angle, step.position, 1e-4f);
        EXPECT_NEAR(velocity, step.velocity, 1e-3f);
    }
    // 200 frames of 0.1 cover 40 smoothing times, enough for the spring to settle. The angle is
    // never folded, so it rests at 370.
    for (int i = 0; i < 200; ++i)
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.5f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(angle, 370.0f, 1e-3f);  // the same heading as 10
}

TEST(MathfPowers, PowersOfTwo) {
    struct Case { int value; int next; int closest; bool isPower; };
    // 5 is nearer to 4 than to 8, while 3 and 6 are ties that go up. For 0 and -4 the next power
    // is reported as 0 but the closest as 1.
    for (Case c : std::vector<Case>{{0, 0, 1, false}, {1, 1, 1, true}, {3, 4, 4, false},
                                    {5, 8, 4, false}, {6, 8, 8, false}, {64, 64, 64, true},
                                    {100, 128, 128, false}, {-4, 0, 1, false}}) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
    }
}

}  // namespace
}  // namespace engine
