/*
 * Frames a world-space box with an orthographic camera, keeping the camera's rotation. The
 * position is set first because the corners are measured in the camera's own space; the back-off
 * and the projection values follow from those measurements.
 */
#include "data/ShadowUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Assets::Script::Utils {

void ShadowUtils::SetLightCamera(const engine::Bounds& bounds, engine::Camera* camera) {
    engine::Transform* t = camera->transform();
    t->SetPosition(bounds.center());

    const engine::Vector3 lo = bounds.min(), hi = bounds.max();
    float halfHeight = 0, halfWidth = 0;
    float nearDepth = std::numeric_limits<float>::infinity(), farDepth = -std::numeric_limits<float>::infinity();
    // The bits of i pick the high or low side of each axis: 5 (binary 101) gives hi.x, lo.y, hi.z.
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const engine::Vector3 p = t->InverseTransformPoint(corner);
        halfHeight = std::max(halfHeight, std::fabs(p.y));
        halfWidth = std::max(halfWidth, std::fabs(p.x));
        nearDepth = std::min(nearDepth, p.z);
        farDepth = std::max(farDepth, p.z);
    }
    // Moving back puts the nearest corner on the near plane at 0. Depths of -3 to 3 move the
    // camera back 3 and make farDepth 6.
    if (nearDepth < 0) {
        const float back = std::fabs(nearDepth);
        t->SetPosition(t->position() - t->forward().normalized() * back);
        farDepth += back;
    }
    camera->SetOrthographic(true);
    camera->SetAspect(halfHeight > 0 ? halfWidth / halfHeight : 1.0f);
    camera->SetOrthographicSize(halfHeight > 0 ? halfHeight : 1.0f);
    camera->SetNearClipPlane(0);
    const float farPlane = std::fabs(farDepth);
    camera->SetFarClipPlane(farPlane > 0 ? farPlane : 0.1f);
}

}  // namespace Assets::Script::Utils
