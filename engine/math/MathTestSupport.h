/*
 * Wraps vector and rotation comparisons as gtest assertion results, so a failed check prints both
 * values along with the mismatch.
 */
#pragma once

// Assertions shared by this folder's tests (not part of the library).

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::testing {

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-4f) {
    // A NaN distance makes this comparison false, so a vector with NaN components ends in the
    // failure message rather than passing.
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation: q and -q count as equal.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float toleranceDegrees = 0.01f) {
    // Both sides are normalized first because the check is about direction of rotation, not
    // quaternion length. The tolerance is in degrees, unlike the distance used by Near.
    float angle = Quaternion::Angle(actual.normalized(), expected.normalized());
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees: got "
                                         << actual.ToString() << ", expected "
                                         << expected.ToString();
}

}  // namespace engine::testing
