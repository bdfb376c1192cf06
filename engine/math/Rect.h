#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned 2D rectangle from (x, y) with width and height (y grows upward).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax);

    // Edges as stored: with a negative width xMax() lies left of xMin().
    float xMin() const { return x; }
    float xMax() const { return x + width; }
    float yMin() const { return y; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    // The edge setters keep the opposite edge where it is.
    void SetXMin(float value);
    void SetXMax(float value);
    void SetYMin(float value);
    void SetYMax(float value);
    void SetMin(const Vector2& value) { SetXMin(value.x); SetYMin(value.y); }
    void SetMax(const Vector2& value) { SetXMax(value.x); SetYMax(value.y); }
    void SetPosition(const Vector2& value) { x = value.x; y = value.y; }
    void SetSize(const Vector2& value) { width = value.x; height = value.y; }
    void SetCenter(const Vector2& value) { x = value.x - width / 2.0f; y = value.y - height / 2.0f; }
    void Set(float newX, float newY, float newWidth, float newHeight);

    // Min edges inclusive, max edges exclusive. With allowInverse, negative sizes count too.
    bool Contains(const Vector2& point) const;
    bool Contains(const Vector3& point) const { return Contains(Vector2(point.x, point.y)); }
    bool Contains(const Vector3& point, bool allowInverse) const;
    // Strict overlap: rectangles that only share an edge do not overlap.
    bool Overlaps(const Rect& other) const;
    bool Overlaps(const Rect& other, bool allowInverse) const;
    Vector2 PointToNormalized(const Vector2& point) const;  // clamped to 0..1
    Vector2 NormalizedToPoint(const Vector2& normalized) const;
    std::string ToString() const;  // "(x:0.00, y:0.00, width:0.00, height:0.00)"

    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace engine
