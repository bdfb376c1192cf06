/*
 * Gives tests tolerance checks for vectors and rotations that report both values on failure, plus
 * a macro that copies its arguments into locals so that their expressions run once.
 */
#pragma once

// Assertions shared by the engine's tests (not part of any library).

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::testing {

// The tolerance bounds the length of the difference, not single components. A NaN distance fails
// the comparison and so reports a failure.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation: q and -q count as equal.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float toleranceDegrees = 0.01f) {
    // Both sides are normalized first, so a difference in quaternion length alone does not count
    // as a difference in rotation.
    float angle = Quaternion::Angle(actual.normalized(), expected.normalized());
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees: got "
                                         << actual.ToString() << ", expected "
                                         << expected.ToString();
}

}  // namespace engine::testing

// Component-wise closeness, reporting the failing component.
#define EXPECT_VEC3_NEAR(a, b, tol)        \
    do {                                   \
        const ::engine::Vector3 va_ = (a); \
        const ::engine::Vector3 vb_ = (b); \
        EXPECT_NEAR(va_.x, vb_.x, tol);    \
        EXPECT_NEAR(va_.y, vb_.y, tol);    \
        EXPECT_NEAR(va_.z, vb_.z, tol);    \
    } while (0)
