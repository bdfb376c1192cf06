/*
 * Checks the spline on rows of points one unit apart along x, where the expected position can be
 * worked out by hand. The cases cover too few points, the walk across segments to its single end,
 * points added on the way, and tangents that are NaN or zero.
 */
#include "fx/CatmullRomSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using Flexo::CatmullRomSpline;

std::vector<MySplineVector> Row(int n) {
    std::vector<MySplineVector> points;
    for (int i = 0; i < n; ++i) points.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    return points;
}

TEST(CatmullRomSpline, RefusesFewerThanFourPoints) {
    for (int n : {0, 1, 3}) {
        const auto points = Row(n);
        try {
            CatmullRomSpline spline(points);
            ADD_FAILURE() << n << " points were accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Null or not enough control points.");
        }
    }
    EXPECT_NO_THROW(CatmullRomSpline(Row(4)));
}

TEST(CatmullRomSpline, WalksSegmentsDroppingPointsAndEndsOnce) {
    auto points = Row(5);
    int ends = 0;
    CatmullRomSpline spline(points, [&] { ++ends; });
    points.clear();  // the spline has its own copy
    // Evenly spaced points have a tangent of length 1: the time grows by 2 × 1 × dt a step.
    constexpr float dt = 0.0625f;
    engine::Vector3 p = spline.UpdateCurveAtSpeed(dt, 1.0f);
    // The segment starts at the second point, x = 1, and one step adds 2 × 1 × 0.0625 = 0.125.
    EXPECT_FLOAT_EQ(p.x, 1.125f);
    // Seven more steps make eight, and 8 × 0.0625 × 2 is exactly 1 in floating point. The spline
    // moves on only above 1, so no point has been dropped yet.
    for (int i = 0; i < 7; ++i) p = spline.UpdateCurveAtSpeed(dt, 1.0f);
    EXPECT_FLOAT_EQ(p.x, 2.0f) << "time 1 is still the first segment";
    EXPECT_EQ(spline.points().size(), 5u);
    p = spline.UpdateCurveAtSpeed(dt, 1.0f);
    EXPECT_FLOAT_EQ(p.x, 2.0f) << "past 1 the next segment starts where the first ended";
    EXPECT_EQ(spline.points().size(), 4u);
    EXPECT_EQ(spline.segmentTime(), 0.0f);
    // Eight steps bring the time to 1 again and the ninth passes it, leaving three points, too few
    // for a segment.
    for (int i = 0; i < 9; ++i) p = spline.UpdateCurveAtSpeed(dt, 1.0f);
    ASSERT_TRUE(spline.ended());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(p.x, 3.0f) << "after the end the second of the remaining points";
    // This makes four points again, but an ended curve stays ended.
    spline.AddVector(MySplineVector(engine::Vector3{9, 9, 9}));
    EXPECT_EQ(spline.UpdateCurveAtSpeed(0.1f, 1.0f).x, 3.0f);
    EXPECT_EQ(ends, 1);
}

TEST(CatmullRomSpline, AddedPointsExtendTheWalk) {
    CatmullRomSpline spline(Row(4));
    spline.AddVector(MySplineVector(4, 0, 0));
    engine::Vector3 p;
    // Nine steps use up the first segment and the tenth goes 0.125 into the one starting at x = 2.
    for (int i = 0; i < 10; ++i) p = spline.UpdateCurveAtSpeed(0.0625f, 1.0f);
    EXPECT_FALSE(spline.ended());
    EXPECT_FLOAT_EQ(p.x, 2.125f);
}

TEST(CatmullRomSpline, NonFiniteTangentGivesTheSecondToLastPoint) {
    // The NaN sits in the third point, so it spoils the first tangent; the fallback is index 5 - 2
    // = 3.
    std::vector<MySplineVector> points{{0, 0, 0}, {1, 0, 0}, {NAN, 0, 0}, {3, 0, 0}, {4, 5, 6}};
    CatmullRomSpline spline(points);
    const engine::Vector3 p = spline.UpdateCurveAtSpeed(0.1f, 1.0f);
    EXPECT_EQ(p.x, 3.0f);
    EXPECT_EQ(spline.segmentTime(), 0.0f);
}

TEST(CatmullRomSpline, ZeroLengthTangentDoesNotDivideByZero) {
    std::vector<MySplineVector> points(4, MySplineVector(2, 2, 2));
    CatmullRomSpline spline(points);
    const engine::Vector3 p = spline.UpdateCurveAtSpeed(0.0f, 1.0f);
    EXPECT_EQ(p.x, 2.0f);
    EXPECT_TRUE(std::isfinite(spline.segmentTime()));
}

}  // namespace
