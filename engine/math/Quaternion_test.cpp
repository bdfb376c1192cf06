/*
 * Pins down the conventions of the quaternion type: left-handed turns, the Z, X, Y Euler order,
 * degrees in and out, and equality that depends on sign. Results are compared as rotations or by
 * the vector they turn, since several Euler triples can name one rotation. Table rows and single
 * checks are picked to reach the special branches too, such as gimbal lock, parallel or opposite
 * directions and zero-length input. Loops stream the failing input into the message.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/math/testing/TestSupport.h"

namespace engine {
namespace {

using engine::testing::Near;
using engine::testing::SameRotation;

TEST(QuaternionEuler, SingleAxesTurnTheLeftHandedWay) {
    struct Case { Vector3 euler; Vector3 input; Vector3 output; };
    for (const Case& c : std::vector<Case>{
             {{90, 0, 0}, Vector3::forward(), Vector3::down()},
             {{0, 90, 0}, Vector3::forward(), Vector3::right()},
             {{0, 0, 90}, Vector3::right(), Vector3::up()},
             {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
             {{0, 180, 0}, Vector3::right(), Vector3::left()},
             {{0, 0, 90}, Vector3::up(), Vector3::left()},
         }) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.output)) << c.euler.ToString();
    }
}

TEST(QuaternionEuler, AppliesZThenXThenY) {
    for (const Vector3& e : std::vector<Vector3>{{30, 45, 60}, {-20, 170, 95}, {80, -30, 10}}) {
        // Written as the product that Euler expands in closed form, so a wrong sign or a swapped
        // factor there shows up here. The rows use three non-zero angles because a single axis
        // cannot reveal the order.
        Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::up()) *
                              Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), expected)) << e.ToString();
    }
    // Rotating a vector in three steps matches the composed rotation.
    Vector3 v(0.3f, -0.5f, 0.8f);
    Vector3 stepwise = Quaternion::Euler(0, 45, 0) * (Quaternion::Euler(30, 0, 0) *
                                                      (Quaternion::Euler(0, 0, 60) * v));
    EXPECT_TRUE(Near(Quaternion::Euler(30, 45, 60) * v, stepwise));
}

TEST(QuaternionEuler, EulerAnglesRoundTripInZeroTo360) {
    struct Case { Vector3 in; Vector3 out; };
    // x comes back from asin and so lies within 90 degrees of zero before wrapping. The inputs
    // keep x in that range; x = 100 would return as a different triple for the same rotation.
    for (const Case& c : std::vector<Case>{
             {{0, 0, 0}, {0, 0, 0}},
             {{10, 20, 30}, {10, 20, 30}},
             {{-10, -20, -30}, {350, 340, 330}},
             {{45, 400, 0}, {45, 40, 0}},
             {{0, 180, 0}, {0, 180, 0}},
             {{60, 270, 359}, {60, 270, 359}},
             {{90, 30, 0}, {90, 30, 0}},    // gimbal: y and z merge, z reads 0
             {{90, 50, 20}, {90, 30, 0}},   // x = +90: only y - z is defined
             {{-90, 50, 20}, {270, 70, 0}}, // x = -90: only y + z is defined
         }) {
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 e = q.eulerAngles();
        EXPECT_TRUE(Near(e, c.out, 2e-2f)) << c.in.ToString() << " -> " << e.ToString();
        // A value like -0.001 is within the 2e-2 tolerance of 0, so the range needs its own check.
        for (float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
        // Holds for the gimbal rows as well: (90, 50, 20) and (90, 30, 0) differ as angles but are
        // one rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << c.in.ToString();
    }
}

TEST(QuaternionLook, LookRotationPointsForwardAndKeepsUp) {
    struct Case { Vector3 forward; Vector3 up; Quaternion expected; };
    // Facing back gives a basis with trace -1, so that row leaves the first branch of FromBasis.
    // Facing down takes forward as its up, because the default up would be parallel to it.
    for (const Case& c : std::vector<Case>{
             {Vector3::forward(), Vector3::up(), Quaternion::identity()},
             {Vector3::right(), Vector3::up(), Quaternion::Euler(0, 90, 0)},
             {Vector3::back(), Vector3::up(), Quaternion::Euler(0, 180, 0)},
             {Vector3::down(), Vector3::forward(), Quaternion::Euler(90, 0, 0)},
             {Vector3::forward(), Vector3::right(), Quaternion::Euler(0, 0, -90)},
             {{0, 0, 5}, {0, 3, 0}, Quaternion::identity()},  // lengths do not matter
             {Vector3::zero(), Vector3::up(), Quaternion::identity()},
         }) {
        EXPECT_TRUE(SameRotation(Quaternion::LookRotation(c.forward, c.up), c.expected))
            << c.forward.ToString() << " up " << c.up.ToString();
    }
    // Forward along up still faces forward.
    Quaternion q = Quaternion::LookRotation(Vector3::up(), Vector3::up());
    EXPECT_TRUE(Near(q * Vector3::forward(), Vector3::up()));
    // A general direction: forward maps onto it, up stays in the plane of forward and up.
    Vector3 dir = Vector3(1, 2, 3).normalized();
    Quaternion look = Quaternion::LookRotation(dir);
    EXPECT_TRUE(Near(look * Vector3::forward(), dir));
    // right is built perpendicular to upwards, so it stays horizontal, which means the look has no
    // roll.
    EXPECT_NEAR(Vector3::Dot(look * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);
}

TEST(QuaternionLook, FromToRotationIncludingOpposites) {
    struct Case { Vector3 from; Vector3 to; };
    // The rows cover the three ways through FromToRotation: the general half-angle form, equal
    // directions with a dot of 1, and opposite ones with a dot of -1. For opposites the turning
    // axis is arbitrary, so the test looks at where the vector lands and not at the quaternion.
    for (const Case& c : std::vector<Case>{{Vector3::forward(), Vector3::right()},
                                           {{1, 2, 3}, {-2, 0.5f, 1}},
                                           {Vector3::up(), Vector3::up()},
                                           {Vector3::up(), Vector3::down()},
                                           {Vector3::right(), Vector3::left()}}) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from.ToString();
    }
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()),
                             Quaternion::identity()));
}

TEST(QuaternionInterpolate, SlerpAndLerpMidpoints) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));  // clamped
    // With theta at 45 degrees the weights are -1 and 1.414, which bring w to 0 and y to 1: a half
    // turn.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // Lerp agrees with Slerp at the midpoint by symmetry, but at t = 0.25 the two would differ
    // slightly.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Both take the short way even when b is given with the opposite sign.
    Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Lerp stays unit length.
    Quaternion l = Quaternion::Lerp(a, Quaternion::Euler(0, 170, 0), 0.5f);
    // Without the final normalise the blend of these two would have a squared length of about
    // 0.54.
    EXPECT_NEAR(Quaternion::Dot(l, l), 1.0f, 1e-5f);
}

TEST(QuaternionMeasure, AngleInverseAndRotateTowards) {
    Quaternion a = Quaternion::Euler(0, 30, 0);
    Quaternion b = Quaternion::Euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 70.0f, 1e-3f);
    // Exact zero is expected even if rounding leaves the dot just under 1, because Angle cuts off
    // at kEqualDot. RotateTowards compares against this zero before dividing by the angle.
    EXPECT_EQ(Quaternion::Angle(a, a), 0.0f);
    // 20 of the 70 degrees gives t = 0.286, which moves the yaw from 30 to 50; the next check asks
    // for 500 and must stop at b.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 20.0f), Quaternion::Euler(0, 50, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 500.0f), b));

    Quaternion q = Quaternion::Euler(12, 34, 56);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    Vector3 v(1, 2, 3);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    // The right factor acts first, the same order as for matrices.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
}

TEST(QuaternionMeasure, ToAngleAxisAndEquality) {
    float angle = 0;
    Vector3 axis;
    // The axis has length 2 on purpose: AngleAxis must normalise it, or the recovered angle would
    // be wrong.
    Quaternion::AngleAxis(75.0f, Vector3(0, 0, 2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::forward()));
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // Identity has no axis of its own, so this pins the fallback direction.
    EXPECT_TRUE(Near(axis, Vector3::right()));

    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.0001f));
    // One degree apart gives a dot of cos(0.5 degrees) = 0.99996, below the 0.999999 limit, while
    // the 0.0001 degree difference above stays well over it.
    EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
    EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));  // dot rule: the sign matters
    EXPECT_TRUE(Quaternion() == Quaternion::identity());
    EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity()));
    EXPECT_THROW(q[4], std::out_of_range);
}

}  // namespace
}  // namespace engine
