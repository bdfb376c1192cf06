/*
 * Implements the edge setters, hit tests and coordinate mapping of a rectangle stored as one
 * corner plus a size. The maximum edges are derived from corner and size, so moving a minimum edge
 * has to rewrite the size as well. The allowInverse tests first reorder the rectangle and then run
 * the plain tests.
 */
#include "engine/math/Rect.h"

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The same rectangle with non-negative width and height.
Rect Ordered(const Rect& r) {
    return Rect::MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                            Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
}

}  // namespace

Rect Rect::MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
}

void Rect::SetXMin(float value) {
    // The far edge depends on x, so it is read before x changes. With x 2 and width 3, SetXMin(4)
    // keeps that edge at 5 and leaves width 1; a value past the edge gives a negative width.
    float oldXMax = x + width;
    x = value;
    width = oldXMax - x;
}

void Rect::SetXMax(float value) { width = value - x; }

void Rect::SetYMin(float value) {
    float oldYMax = y + height;
    y = value;
    height = oldYMax - y;
}

void Rect::SetYMax(float value) { height = value - y; }

void Rect::Set(float newX, float newY, float newWidth, float newHeight) {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

bool Rect::Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Contains(const Vector3& point, bool allowInverse) const {
    if (!allowInverse) return Contains(point);
    // The plain test accepts no point when a size is negative, because no value is both at least
    // xMin and below a smaller xMax.
    return Ordered(*this).Contains(point);
}

bool Rect::Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
           other.yMin() < yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    if (!allowInverse) return Overlaps(other);
    return Ordered(*this).Overlaps(Ordered(other));
}

Vector2 Rect::PointToNormalized(const Vector2& point) const {
    return {Mathf::InverseLerp(x, x + width, point.x), Mathf::InverseLerp(y, y + height, point.y)};
}

Vector2 Rect::NormalizedToPoint(const Vector2& normalized) const {
    return {Mathf::Lerp(x, x + width, normalized.x), Mathf::Lerp(y, y + height, normalized.y)};
}

std::string Rect::ToString() const {
    return "(x:" + mathtext::Fixed(x, 2) + ", y:" + mathtext::Fixed(y, 2) +
           ", width:" + mathtext::Fixed(width, 2) + ", height:" + mathtext::Fixed(height, 2) + ")";
}

}  // namespace engine
