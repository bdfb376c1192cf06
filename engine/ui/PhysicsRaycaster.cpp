/*
 * Turns a pointer position into a ray from the camera on the same object and reports the 3D
 * colliders it meets as event system results, nearest first.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

Camera* PhysicsRaycaster::eventCamera() const { return GetComponent<Camera>(); }

// Only layers set in both masks remain: 0b0110 and 0b0011 give 0b0010. Without a camera the event
// mask stands alone.
int PhysicsRaycaster::finalEventMask() const {
    const Camera* cam = eventCamera();
    return cam != nullptr ? cam->cullingMask() & eventMask_ : eventMask_;
}

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Camera* cam = eventCamera();
    if (cam == nullptr || !cam->isActiveAndEnabled()) return;
    const Vector2 pos = eventData.position;
    // A pointer outside this camera's viewport belongs to no part of its view.
    if (!cam->pixelRect().Contains(pos)) return;
    const Ray ray = cam->ScreenPointToRay(Vector3(pos.x, pos.y, 0.0f));
    // The ray starts on the camera: the part before the near plane is not in view.
    const float length = cam->farClipPlane() - cam->nearClipPlane();
    std::vector<RaycastHit> hits = Physics::RaycastAll(ray, length, finalEventMask());
    // Sorted here so that the result order does not depend on RaycastAll; equal distances keep
    // their order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    for (const RaycastHit& hit : hits) {
        if (hit.collider == nullptr) continue;
        RaycastResult r;
        r.gameObject = hit.collider->gameObject();
        r.module = this;
        r.distance = hit.distance;
        r.worldPosition = hit.point;
        r.worldNormal = hit.normal;
        r.screenPosition = pos;
        // The list may already hold other raycasters' hits, so the index continues from them.
        r.index = static_cast<float>(results.size());
        results.push_back(r);
    }
}

}  // namespace engine
