/*
 * Passes enabling, disabling, corner bounds and ray callbacks on to the map camera, and skips each
 * step when no camera is set.
 */
#include "world/scenes/GenericMapSceneCtrl.h"

#include <vector>

#include "engine/core/Transform.h"

void GenericMapSceneCtrl::OnEnable() {
    if (CameraCtrl) CameraCtrl->Begin();
}

void GenericMapSceneCtrl::OnDisable() {
    if (CameraCtrl) CameraCtrl->End();
}

void GenericMapSceneCtrl::Start() {
    engine::Transform* lb = _PointLB.get();
    engine::Transform* rt = _PointRT.get();
    if (lb == nullptr || rt == nullptr || !CameraCtrl) return;
    const engine::Vector3 a = lb->position();
    const engine::Vector3 b = rt->position();
    // Height is dropped: markers at (-10, 5, -20) and (10, 5, 20) give {-10, -20, 10, 20}.
    CameraCtrl->InitSceneBound(std::vector<float>{a.x, a.z, b.x, b.z});
}

void GenericMapSceneCtrl::SetRayActions(MapCameraCtrl::TapFunc onTap, MapCameraCtrl::PanFunc onPan) {
    if (!CameraCtrl) return;
    CameraCtrl->OnTapAction = std::move(onTap);
    CameraCtrl->OnPanAction = std::move(onPan);
}
