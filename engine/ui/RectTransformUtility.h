#pragma once

#include <optional>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels (origin bottom-left) and UI rectangles. A null camera means a
// screen-space overlay canvas, whose world space is the screen in pixels: the "ray" through a
// screen point is then the line along +z through (x, y).
class RectTransformUtility {
public:
    static Ray ScreenPointToRay(const Camera* cam, const Vector2& screenPos);
    static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);
    // The point on the rectangle's plane under the screen point; false when the ray runs parallel
    // to the plane or meets it behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    // Edges inclusive on all sides.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* cam = nullptr);
    // The same two tests for a screen point's ray already made (ScreenPointToRay), so a caller
    // testing many rectangles makes it once.
    static bool RayToWorldPointInRectangle(const RectTransform* rect, const Ray& ray, Vector3& worldPoint);
    static bool RectangleContainsRay(const RectTransform* rect, const Ray& ray);
};

}  // namespace engine
