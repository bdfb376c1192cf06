/*
 * Checks the matrix type against hand-worked numbers and against the same math done with vectors
 * and quaternions. The tests begin with element layout, then go on to TRS composition, inversion,
 * projection and LookAt. Rounded results are compared within a tolerance, while exact ones, such
 * as the determinant of a flattened scale, use EXPECT_EQ. The tests share no state, so their order
 * does not matter.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/math/testing/TestSupport.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

using engine::testing::Near;
using engine::testing::SameRotation;

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    // The flat index is column-major, so i is row i % 4 of column i / 4: a failure at element 6
    // points at m21.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a[i] - b[i]) > tolerance)
            return ::testing::AssertionFailure() << "element " << i << ": " << a[i] << " vs " << b[i]
                                                 << "\n" << a.ToString();
    return ::testing::AssertionSuccess();
}

TEST(Matrix4x4Layout, ColumnMajorAccessors) {
    Matrix4x4 m = Matrix4x4::Translate(Vector3(1, 2, 3));
    EXPECT_EQ(m[12], 1.0f);  // column 3 starts at index 12
    EXPECT_EQ(m(1, 3), 2.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(m.GetRow(2), Vector4(0, 0, 1, 3));
    m.SetColumn(0, Vector4(5, 6, 7, 8));
    EXPECT_EQ(m.m30, 8.0f);
    EXPECT_EQ(m.transpose().GetRow(0), Vector4(5, 6, 7, 8));
    EXPECT_THROW(m.GetColumn(4), std::out_of_range);
    EXPECT_THROW(m[16], std::out_of_range);
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FALSE(Matrix4x4().isIdentity());
}

TEST(Matrix4x4Transform, TrsAppliesScaleThenRotationThenTranslation) {
    Vector3 position(1, -2, 5);
    Quaternion rotation = Quaternion::Euler(20, 75, -40);
    Vector3 scale(2, 0.5f, 3);
    Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    Vector3 p(0.7f, -1.1f, 2.3f);
    EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p)));
    EXPECT_TRUE(Near(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p)));
    // The product applies its rightmost factor first, so this spells out scale, then rotation,
    // then translation; swapping factors would let the scale act on already rotated axes.
    Matrix4x4 composed = Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) *
                         Matrix4x4::Scale(scale);
    EXPECT_TRUE(NearMatrix(composed, trs, 1e-5f));
    EXPECT_TRUE(SameRotation(trs.rotation(), rotation));
    EXPECT_TRUE(Near(trs.lossyScale(), scale));
    EXPECT_TRUE(trs.ValidTRS());
    // A rotation has determinant 1 and translation adds nothing, which leaves the product of the
    // scales: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(trs.determinant(), 3.0f, 1e-4f);
}

TEST(Matrix4x4Transform, InverseUndoesTrs) {
    // The last scale mirrors x, giving a determinant of -1.5, so a negative determinant must still
    // invert.
    for (const Vector3& s : std::vector<Vector3>{{1, 1, 1}, {2, 0.25f, 7}, {-1, 3, 0.5f}}) {
        Matrix4x4 trs = Matrix4x4::TRS(Vector3(10, -3, 4), Quaternion::Euler(33, -120, 8), s);
        EXPECT_TRUE(NearMatrix(trs.inverse() * trs, Matrix4x4::identity(), 1e-5f)) << s.ToString();
        EXPECT_TRUE(NearMatrix(trs * trs.inverse(), Matrix4x4::identity(), 1e-4f)) << s.ToString();
    }
    Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 0, 1));
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Projection, PerspectiveMapsTheFrustumToClipCube) {
    float fov = 60.0f, aspect = 16.0f / 9.0f, zNear = 0.3f, zFar = 1000.0f;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    float halfHeight = std::tan(30.0f * Mathf::Deg2Rad);
    struct Case { Vector3 view; Vector3 ndc; };
    // Depth is not linear after the divide: at 10 units it is (1000.3 * 10 - 600) / (999.7 * 10) =
    // 0.9405822, already close to the far value of 1.
    for (const Case& c : std::vector<Case>{
             {{0, 0, -zNear}, {0, 0, -1}},
             {{0, 0, -zFar}, {0, 0, 1}},
             {{0, 10 * halfHeight, -10}, {0, 1, 0.9405822f}},
             {{-10 * halfHeight * aspect, 0, -10}, {-1, 0, 0.9405822f}},
         }) {
        EXPECT_TRUE(Near(p.MultiplyPoint(c.view), c.ndc, 1e-4f)) << c.view.ToString();
    }
    Vector4 clip = p * Vector4(0, 0, -10, 1);
    EXPECT_FLOAT_EQ(clip.w, 10.0f);  // w carries the view depth
}

TEST(Matrix4x4Projection, OrthoAndLookAt) {
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.1f, 100);
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(4, -2, -0.1f)), Vector3(1, -1, -1)));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(0, 0, -100)), Vector3(0, 0, 1)));

    // The target lies straight along +z, so the pose has no rotation and the origin maps to the
    // eye position. A view matrix would do the reverse and map the eye to the origin.
    Matrix4x4 look = Matrix4x4::LookAt(Vector3(1, 1, 1), Vector3(1, 1, 6), Vector3::up());
    EXPECT_TRUE(Near(look.MultiplyPoint(Vector3::zero()), Vector3(1, 1, 1)));
    EXPECT_TRUE(Near(look.MultiplyVector(Vector3::forward()), Vector3::forward()));
    Matrix4x4 side = Matrix4x4::LookAt(Vector3::zero(), Vector3(-3, 0, 0), Vector3::up());
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward()), Vector3::left()));
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::up()), Vector3::up()));
}

}  // namespace
}  // namespace engine
