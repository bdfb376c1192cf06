/*
 * Pins down the numeric behaviour of the vector types: when two vectors count as equal, what
 * becomes of tiny or zero input, how text is rounded and how the geometric helpers clamp.
 * EXPECT_EQ on vectors goes through their tolerant operator==, so expected vectors there need to
 * be close rather than bit-exact. Rotated results go through Near instead, which allows a wider
 * error. The smoothing test feeds position and velocity from one call into the next and compares
 * the vector form with the scalar one.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <vector>

#include "engine/math/testing/TestSupport.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

using engine::testing::Near;

TEST(VectorBasics, EqualityUsesTheSquaredDistanceThreshold) {
    Vector3 a(1, 2, 3);
    EXPECT_TRUE(a == Vector3(1, 2, 3.000009f));   // squared distance ~8e-11
    EXPECT_FALSE(a == Vector3(1, 2, 3.000011f));  // ~1.2e-10
    // Two errors of about 7e-6 add up to 9.9e-11, just inside the threshold, while the single
    // error of 1e-5 on the next line comes to slightly over 1e-10 and is outside.
    EXPECT_TRUE(Vector2(1, 1) == Vector2(1.000007f, 1.000007f));
    EXPECT_TRUE(Vector2(1, 1) != Vector2(1.00001f, 1));
    EXPECT_TRUE(Vector4(0, 0, 0, 1) != Vector4(0, 0, 0, 1.0001f));
}

TEST(VectorBasics, NormalizeZeroesTinyVectors) {
    EXPECT_EQ(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f));
    // The cutoff lies between the two lengths tried here: 1e-6 collapses to zero, while 2e-5 still
    // scales up to a full unit vector.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_NEAR(Vector3(2e-5f, 0, 0).normalized().x, 1.0f, 1e-6f);
    Vector2 v(0, -5);
    v.Normalize();
    EXPECT_EQ(v, Vector2::down());
    EXPECT_EQ(Vector4(0, 0, 0, 0).normalized(), Vector4::zero());
}

TEST(VectorBasics, IndexerConversionsAndText) {
    Vector3 v(1, 2, 3);
    v[2] = 9;
    EXPECT_EQ(v.z, 9.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    // A negative index has to throw as well, so a check against the upper bound alone would not
    // pass.
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
    EXPECT_THROW(Vector4()[4], std::out_of_range);

    // These conversions are implicit: widening fills the new component with 0, narrowing drops the
    // last one. A Vector3 therefore becomes a Vector4 with w = 0, not 1.
    Vector3 fromTwo = Vector2(4, 5);
    Vector2 fromThree = Vector3(4, 5, 6);
    Vector4 fromThreeToFour = Vector3(1, 2, 3);
    Vector3 fromFour = Vector4(7, 8, 9, 10);
    EXPECT_EQ(fromTwo, Vector3(4, 5, 0));
    EXPECT_EQ(fromThree, Vector2(4, 5));
    EXPECT_EQ(fromThreeToFour, Vector4(1, 2, 3, 0));
    EXPECT_EQ(Vector3(Vector4(7, 8, 9, 10)), fromFour);

    // Shortest digits rounded half away from zero, and no "-0.00".
    EXPECT_EQ(Vector3(1.005f, -2.5f, 1000).ToString(), "(1.01, -2.50, 1000.00)");
    // 0.125 is exact in binary, so it is a true tie and goes to 0.13 where half-to-even would give
    // 0.12. 9.999 carries over into another integer digit.
    EXPECT_EQ(Vector3(0.125f, -0.001f, 9.999f).ToString(), "(0.13, 0.00, 10.00)");
    EXPECT_EQ(Vector2(-0.995f, 123456.7f).ToString(), "(-1.00, 123456.70)");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.00, 2.00, 3.00, 4.00)");
    // The text does not follow the process locale.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        // German formatting would print a decimal comma. Where that locale is not installed,
        // setlocale returns null and the check is skipped.
        EXPECT_EQ(Vector3(1.5f, 0, 0).ToString(), "(1.50, 0.00, 0.00)");
        // The locale is process-wide, so it is put back before other tests run.
        std::setlocale(LC_NUMERIC, "C");
    }
}

TEST(VectorGeometry, AnglesProjectionsAndReflections) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::forward()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(1, 1, 0), Vector3(2, 2, 0)), 0.0f);  // clamped dot
    // A zero vector has no direction; the answer is 0 instead of the NaN a division by its length
    // would give.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // The sign follows the axis: forward x right points along up, which makes this turn positive.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);

    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    // The dot product is 8 and the squared length of the axis is 4, so the axis is scaled by 2.
    // Its own length cancels out.
    EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::up()), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up()), Vector2(1, 1));
}

TEST(VectorGeometry, MovementAndClamping) {
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
    // A negative step moves away from the target.
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(0, 4), -1), Vector2(0, -1));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 1), 5), Vector3(0, 1, 1));
    // The factor 2 is clamped to 1 here, whereas the unclamped form below extrapolates past the
    // end.
    EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3::one(), 2), Vector3::one());
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero(), Vector3::one(), 2), Vector3(2, 2, 2));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(4, 5, 6));
    EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 2, -1)), Vector3(2, 4, -3));
}

TEST(VectorGeometry, SlerpTurnsDirectionAndBlendsLength) {
    struct Case { Vector3 a; Vector3 b; float t; Vector3 expected; };
    // Sine and cosine of 45 degrees, the components of a unit vector halfway between two axes.
    float r = 0.70710678f;
    for (const Case& c : std::vector<Case>{
             {Vector3::right(), Vector3::forward(), 0.5f, {r, 0, r}},
             {Vector3::right() * 2, Vector3::forward() * 4, 0.5f, Vector3(r, 0, r) * 3},
             {Vector3::right(), Vector3::forward(), 1.5f, Vector3::forward()},  // clamped
             {Vector3::up(), Vector3::up() * 3, 0.5f, Vector3::up() * 2},
         }) {
        EXPECT_TRUE(Near(Vector3::Slerp(c.a, c.b, c.t), c.expected)) << c.a.ToString();
    }
    // Opposite directions still turn through 90 degrees at the middle.
    Vector3 middle = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    // Opposite vectors leave the plane of the turn open, so only the length and the right angle
    // are checked, not one particular direction.
    EXPECT_NEAR(middle.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(middle, Vector3::right()), 0.0f, 1e-5f);

    // Angle and length have separate limits: the direction turns by 45 degrees while the length
    // grows from 1 toward 2 by at most 0.5, giving 1.5.
    Vector3 turned = Vector3::RotateTowards(Vector3::right(), Vector3::forward() * 2,
                                            45 * Mathf::Deg2Rad, 0.5f);
    EXPECT_TRUE(Near(turned, Vector3(r, 0, r) * 1.5f));
}

TEST(VectorSmoothDamp, LimitsByLengthAndStopsAtTheTarget) {
    // Along one axis the vector form matches the scalar one.
    Vector3 position = Vector3::zero();
    // Passed by reference and updated by the call, so it must survive from one iteration to the
    // next.
    Vector3 velocity = Vector3::zero();
    float scalar = 0, scalarVelocity = 0;
    for (int i = 0; i < 5; ++i) {
        position = Vector3::SmoothDamp(position, Vector3(10, 0, 0), velocity, 1, 2, 0.1f);
        scalar = Mathf::SmoothDamp(scalar, 10, scalarVelocity, 1, 2, 0.1f);
        EXPECT_NEAR(position.x, scalar, 1e-5f);
        EXPECT_NEAR(velocity.x, scalarVelocity, 1e-5f);
    }
    // The speed limit applies to the length, not per component.
    Vector2 p2 = Vector2::zero();
    Vector2 v2 = Vector2::zero();
    // The target is 14.14 away along the diagonal. A limit applied per axis would let the point
    // travel faster than the scalar run over that same distance.
    p2 = Vector2::SmoothDamp(p2, Vector2(10, 10), v2, 1, 2, 0.1f);
    float along = 0, alongVelocity = 0;
    along = Mathf::SmoothDamp(along, 10 * 1.41421356f, alongVelocity, 1, 2, 0.1f);
    EXPECT_NEAR(p2.magnitude(), along, 1e-5f);
    // Passing the target snaps onto it with zero velocity.
    Vector3 near(9.99f, 0, 0);
    // 50 units per second for 0.1 seconds would overshoot the remaining 0.01 many times over.
    Vector3 fast(50, 0, 0);
    EXPECT_EQ(Vector3::SmoothDamp(near, Vector3(10, 0, 0), fast, 0.3f, Mathf::Infinity, 0.1f),
              Vector3(10, 0, 0));
    EXPECT_EQ(fast, Vector3::zero());
}

}  // namespace
}  // namespace engine
