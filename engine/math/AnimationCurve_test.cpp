#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

struct Sample { float time; float value; };

void ExpectSamples(const AnimationCurve& curve, const std::vector<Sample>& samples) {
    for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "t=" << s.time;
}

TEST(AnimationCurveEvaluate, HermiteSegmentsUseTangentsScaledBySpan) {
    // Span 2: out-tangent 2 on the first key, in-tangent -1 on the second.
    AnimationCurve curve({Keyframe(0, 0, 0, 2), Keyframe(2, 1, -1, 0)});
    // At the middle: h10 = 0.125, h01 = 0.5, h11 = -0.125 -> 0.5 + 0.5 + 0.25.
    ExpectSamples(curve, {{0, 0}, {1, 1.25f}, {2, 1}, {-5, 0}, {9, 1}});

    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1),
                  {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
    ExpectSamples(AnimationCurve::Linear(1, 10, 3, 20), {{1, 10}, {1.5f, 12.5f}, {2.8f, 19}});
    ExpectSamples(AnimationCurve::Constant(0, 5, 7), {{-1, 7}, {2.5f, 7}, {6, 7}});
}

TEST(AnimationCurveEvaluate, DegenerateCurvesAndSteps) {
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(4, 9)}).Evaluate(-100), 9.0f);
    EXPECT_EQ(AnimationCurve::Linear(2, 3, 2, 8).length(), 1);

    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve stepped({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0), Keyframe(2, 3, inf, 0)});
    ExpectSamples(stepped, {{0, 1}, {0.99f, 1}, {1, 5}, {1.5f, 5}, {2, 3}});
}

TEST(AnimationCurveEvaluate, WrapModesPerSide) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 4);
    ExpectSamples(curve, {{-1, 0}, {3, 4}});  // clamp by default
    curve.SetPostWrapMode(WrapMode::Loop);
    ExpectSamples(curve, {{2.5f, 1}, {3, 2}, {5.5f, 3}, {-1, 0}});
    curve.SetPostWrapMode(WrapMode::PingPong);
    ExpectSamples(curve, {{2.5f, 3}, {3, 2}, {4.5f, 1}});
    curve.SetPreWrapMode(WrapMode::Loop);
    ExpectSamples(curve, {{-0.5f, 3}, {-2, 0}});
    curve.SetPreWrapMode(WrapMode::PingPong);
    ExpectSamples(curve, {{-0.5f, 1}, {-3, 2}});
}

TEST(AnimationCurveKeys, AddMoveRemoveKeepTimeOrder) {
    AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0)});
    EXPECT_EQ(curve[0].time, 0.0f);  // sorted on construction
    EXPECT_EQ(curve.AddKey(Keyframe(1, 10)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 99)), -1);  // a key already sits at t = 1
    EXPECT_EQ(curve.AddKey(3, 30), 3);
    EXPECT_EQ(curve.length(), 4);

    // A key added between neighbours follows their slope.
    AnimationCurve line = AnimationCurve::Linear(0, 0, 4, 8);
    int index = line.AddKey(2, 4);
    EXPECT_EQ(line[index].inTangent, 2.0f);
    EXPECT_NEAR(line.Evaluate(1), 2.0f, 1e-5f);

    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.5f, 25)), 2);
    EXPECT_EQ(curve[2].value, 25.0f);
    // Moving onto an occupied time keeps the old time.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, -1)), 0);
    EXPECT_EQ(curve[0].time, 1.0f);
    EXPECT_EQ(curve[0].value, -1.0f);

    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_THROW(curve.RemoveKey(3), std::out_of_range);
    EXPECT_THROW(curve.MoveKey(-1, Keyframe()), std::out_of_range);
}

}  // namespace
}  // namespace engine
