/*
 * Turns a screen point into a ray, meets that ray with the plane of a rectangle, and expresses the
 * hit in the rectangle's local space. The screen-point methods build the ray and pass it to the
 * ray-based ones, so the plane arithmetic exists once. Results come back through an out parameter
 * that is zeroed before any test, so a false return leaves zero there.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, const Vector2& screenPos) {
    if (cam != nullptr) return cam->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0.0f));
    // Far enough behind any overlay content to meet it in front of the origin.
    return Ray(Vector3(screenPos.x, screenPos.y, -100000.0f), Vector3::forward());
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint) {
    if (cam == nullptr) return {worldPoint.x, worldPoint.y};
    const Vector3 s = cam->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
    worldPoint = Vector3::zero();
    if (rect == nullptr) return false;
    return RayToWorldPointInRectangle(rect, ScreenPointToRay(cam, screenPoint), worldPoint);
}

bool RectTransformUtility::RayToWorldPointInRectangle(const RectTransform* rect, const Ray& ray, Vector3& worldPoint) {
    worldPoint = Vector3::zero();
    // The normal's sign cancels out in t, so a rectangle turned away from the ray is hit just the
    // same.
    const Vector3 normal = rect->rotation() * Vector3::back();
    const Vector3 origin = rect->position();
    const float denom = Vector3::Dot(ray.direction(), normal);
    // A ray parallel to the plane has no single meeting point, and dividing by this value would
    // give a huge or infinite t.
    if (std::fabs(denom) < 1e-12f) return false;
    // With an overlay ray from z = -100000 and an unrotated rectangle at z = 0, this is -100000 /
    // -1, so t = 100000.
    const float t = Vector3::Dot(origin - ray.origin(), normal) / denom;
    if (t < 0.0f) return false;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
    localPoint = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* cam) {
    return rect != nullptr && RectangleContainsRay(rect, ScreenPointToRay(cam, screenPoint));
}

// Needs a non-null rect; RectangleContainsScreenPoint checks that before calling.
bool RectTransformUtility::RectangleContainsRay(const RectTransform* rect, const Ray& ray) {
    Vector3 world;
    if (!RayToWorldPointInRectangle(rect, ray, world)) return false;
    // In local space the rectangle is axis-aligned whatever its rotation, so four comparisons are
    // enough.
    const Vector3 lp = rect->InverseTransformPoint(world);
    const Vector2 local{lp.x, lp.y};
    const Rect r = rect->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
