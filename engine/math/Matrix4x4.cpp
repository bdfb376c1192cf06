/*
 * Builds, combines, inverts and takes apart 4x4 matrices that act on column vectors, so
 * translation sits in column 3 and the right-hand factor of a product applies first. Element
 * access by number or by row and column ends in one column-major table, and a bad index throws
 * std::out_of_range. TRS is the base for the translation, rotation, scale and look-at builders,
 * while the projection builders fill their entries directly. The inverse and the determinant share
 * one cofactor routine.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Member per column-major index.
constexpr float Matrix4x4::* kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

// The caller supplies the message so that a bad row, column or element index can be told apart.
void CheckRowColumn(int index, const char* message) {
    if (index < 0 || index > 3) throw std::out_of_range(message);
}

// Cofactor expansion in double: inv receives the adjugate (column-major), the determinant is
// returned. The same formulas serve inverse() and determinant().
double Adjugate(const Matrix4x4& matrix, double inv[16]) {
    // Working in double keeps more of the small differences left when large products cancel, which
    // single precision would lose.
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = matrix[i];
    // Each entry is a signed 3x3 minor stored at the transposed position. For example, inv[4] (row
    // 0, column 1) leaves out row 1 and column 0 of the input. The signs and indices form one
    // pattern, so a change to a single term breaks both the inverse and the determinant.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] +
             m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] +
             m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] -
              m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] +
              m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Row 0 of the adjugate times column 0 of the matrix gives the determinant, so no further
    // minors are needed.
    return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

}  // namespace

Matrix4x4::Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                     const Vector4& column3) {
    SetColumn(0, column0);
    SetColumn(1, column1);
    SetColumn(2, column2);
    SetColumn(3, column3);
}

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

float& Matrix4x4::operator[](int index) {
    if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
    // Pointers to members map the number to a named field without relying on how the fields are
    // laid out. Index 12 is m03, the x translation.
    return this->*kElements[index];
}

// The cast lets the const form reuse the range check and table. The element is read and returned
// by value, so the matrix is not changed.
float Matrix4x4::operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }

float& Matrix4x4::operator()(int row, int column) {
    // Row and column are checked separately because a bad pair can still give a valid number: row
    // 5, column 0 would otherwise read element 5, which is m11.
    CheckRowColumn(row, "Invalid matrix index!");
    CheckRowColumn(column, "Invalid matrix index!");
    return (*this)[row + column * 4];
}

float Matrix4x4::operator()(int row, int column) const {
    return const_cast<Matrix4x4&>(*this)(row, column);
}

Vector4 Matrix4x4::GetColumn(int index) const {
    // Checked here as well as in the element access, so the error names the column rather than a
    // matrix index.
    CheckRowColumn(index, "Invalid column index!");
    const Matrix4x4& m = *this;
    return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckRowColumn(index, "Invalid row index!");
    const Matrix4x4& m = *this;
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    CheckRowColumn(index, "Invalid column index!");
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    CheckRowColumn(index, "Invalid row index!");
    for (int column = 0; column < 4; ++column) (*this)(index, column) = row[column];
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    Vector4 v = *this * Vector4(point.x, point.y, point.z, 1.0f);
    // The divide by w makes projections work: under Perspective w is -z, so a point at z = -5 is
    // divided by 5. With a bottom row of 0, 0, 0, 1 the divide changes nothing.
    float inverseW = 1.0f / v.w;
    return {v.x * inverseW, v.y * inverseW, v.z * inverseW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    // The bottom row is ignored and there is no divide, so this matches MultiplyPoint for TRS
    // matrices but not for perspective ones.
    return {m00 * point.x + m01 * point.y + m02 * point.z + m03,
            m10 * point.x + m11 * point.y + m12 * point.z + m13,
            m20 * point.x + m21 * point.y + m22 * point.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
    // Column 3 is left out because directions and offsets must not move with the translation.
    return {m00 * vector.x + m01 * vector.y + m02 * vector.z,
            m10 * vector.x + m11 * vector.y + m12 * vector.z,
            m20 * vector.x + m21 * vector.y + m22 * vector.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    double adjugate[16];
    double det = Adjugate(*this, adjugate);
    Matrix4x4 result;
    // A singular matrix, or one whose determinant is infinite or NaN, yields a default-constructed
    // matrix instead of an exception. The test is for exact zero, so nearly singular input is
    // still inverted.
    if (det == 0.0 || !std::isfinite(det)) return result;
    // Dividing before narrowing to float keeps small scales usable: a uniform scale of 1e-16 has a
    // determinant of about 1e-48, yet its inverse entries of 1e16 fit in a float.
    for (int i = 0; i < 16; ++i) result[i] = static_cast<float>(adjugate[i] / det);
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) result.SetColumn(row, GetRow(row));
    return result;
}

float Matrix4x4::determinant() const {
    double adjugate[16];
    // Narrowing can turn a tiny determinant into 0 even though inverse() still works, so a 0 from
    // here does not prove that the matrix is singular.
    return static_cast<float>(Adjugate(*this, adjugate));
}

// The comparison is exact, so a product that is the identity apart from rounding error returns
// false.
bool Matrix4x4::isIdentity() const { return *this == identity(); }

Quaternion Matrix4x4::rotation() const {
    // Column 2 is the forward axis and column 1 the up axis. Column 0 is not read, so flipping its
    // sign does not affect the rotation.
    Vector3 forward = GetColumn(2);
    Vector3 up = GetColumn(1);
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 scale(Vector3(GetColumn(0)).magnitude(), Vector3(GetColumn(1)).magnitude(),
                  Vector3(GetColumn(2)).magnitude());
    // A mirrored basis shows up as a negative x scale.
    float det3 = m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m12 * m20) +
                 m02 * (m10 * m21 - m11 * m20);
    // Lengths cannot show a sign, so the determinant reveals mirroring but not which axis caused
    // it. Scale(1, -2, 3) reports (-1, 2, 3), and two negative axes cancel and report as positive.
    if (det3 < 0.0f) scale.x = -scale.x;
    return scale;
}

bool Matrix4x4::ValidTRS() const {
    if (m30 != 0.0f || m31 != 0.0f || m32 != 0.0f || m33 != 1.0f) return false;
    Vector3 c0 = GetColumn(0), c1 = GetColumn(1), c2 = GetColumn(2);
    float l0 = c0.magnitude(), l1 = c1.magnitude(), l2 = c2.magnitude();
    // A zero-length axis has no direction, and the divisions below need nonzero lengths.
    if (l0 == 0.0f || l1 == 0.0f || l2 == 0.0f) return false;
    constexpr float kTolerance = 1e-4f;
    // Dividing by the lengths leaves the cosine of the angle between two axes, so the tolerance
    // does not depend on scale. It allows about 0.006 degrees away from a right angle; sheared
    // matrices fail, while mirrored ones can pass.
    return Mathf::Abs(Vector3::Dot(c0, c1) / (l0 * l1)) < kTolerance &&
           Mathf::Abs(Vector3::Dot(c0, c2) / (l0 * l2)) < kTolerance &&
           Mathf::Abs(Vector3::Dot(c1, c2) / (l1 * l2)) < kTolerance;
}

std::string Matrix4x4::ToString() const {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            text += mathtext::Fixed((*this)(row, column), 5);
            text += column < 3 ? '\t' : '\n';
        }
    }
    return text;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    // The doubled products assume a unit quaternion, as nothing here normalizes q. For 90 degrees
    // about z, z and w are both about 0.7071, so zz and wz are about 1, making m00 0 and m10 1:
    // the x axis turns onto y.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    // Each scale component multiplies a whole column, which applies scale before rotation, and
    // translation comes last.
    m.m00 = (1.0f - (yy + zz)) * s.x;
    m.m10 = (xy + wz) * s.x;
    m.m20 = (xz - wy) * s.x;
    m.m01 = (xy - wz) * s.y;
    m.m11 = (1.0f - (xx + zz)) * s.y;
    m.m21 = (yz + wx) * s.y;
    m.m02 = (xz + wy) * s.z;
    m.m12 = (yz - wx) * s.z;
    m.m22 = (1.0f - (xx + yy)) * s.z;
    m.m03 = pos.x;
    m.m13 = pos.y;
    m.m23 = pos.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    return TRS(v, Quaternion::identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    return TRS(Vector3::zero(), q, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    return TRS(Vector3::zero(), Quaternion::identity(), v);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // fov is the full vertical angle in degrees, hence the half: 90 degrees gives a cotangent of
    // 1.
    float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    // Depth maps from -1 at the near plane to 1 at the far plane, looking down negative z. With
    // planes 1 and 3, m22 is -2 and m23 is -3: z = -3 gives 3, divided by w = 3.
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zFar * zNear / depth;
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 m = identity();
    // Each axis is scaled and shifted onto -1 to 1. With left 0 and right 10, m00 is 0.2 and m03
    // is -1. Starting from the identity keeps w at 1, so size does not change with depth.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear,
                             float zFar) {
    Matrix4x4 m;
    m.m00 = 2.0f * zNear / (right - left);
    // The off-centre shift goes in column 2, not column 3, so that it grows with z and is constant
    // after the divide by -z. For symmetric bounds it is 0.
    m.m02 = (right + left) / (right - left);
    m.m11 = 2.0f * zNear / (top - bottom);
    m.m12 = (top + bottom) / (top - bottom);
    m.m22 = -(zFar + zNear) / (zFar - zNear);
    m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // This places an object at from, facing to. It maps local space outward, so a view matrix
    // would need its inverse.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            // Row of a times column of b, so (a * b) * v equals a * (b * v) apart from rounding.
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
            result(row, column) = sum;
        }
    return result;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    // Exact comparison: 0 equals -0, and a matrix containing NaN is not equal even to itself.
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace engine
