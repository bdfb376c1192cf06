/*
 * Turns drags into shifts of the follow camera's look offset and taps into scene raycasts. The
 * handlers are subscribed for the object's whole life, but the hub feeds the recognisers only
 * between Begin and End. The corners from InitSceneBound limit where a drag may put the look
 * point, and the target set by CameraFollowTarget is the origin the offset is measured from.
 * Drags, tweens and the follow reset all write the same m_CameraLookOffset in the configuration
 * record.
 */
#include "world/cameras/MapCameraCtrl.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenEase.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "world/cameras/CameraModule.h"
#include "world/cameras/HeadLookCamera.h"

using engine::Vector3;

MapCameraCtrl::MapCameraCtrl()
    : _tapRecognizer(std::make_shared<GesmoTapRecognizer>()),
      _panRecognizer(std::make_shared<GesmoPanRecognizer>(0.5f)) {
    m_TapHandle = _tapRecognizer->gestureRecognizedEvent.Subscribe([this](AppFramework::IGestureRecognizer* r) {
        OnTap(r->touchLocation(), r->isOnUI);
    });
    m_PanHandle = _panRecognizer->gestureRecognizedEvent.Subscribe([this](AppFramework::IGestureRecognizer* r) {
        OnDrag(static_cast<GesmoPanRecognizer*>(r)->deltaTranslation, r->isOnUI);
    });
}

MapCameraCtrl::~MapCameraCtrl() {
    _tapRecognizer->gestureRecognizedEvent.Unsubscribe(m_TapHandle);
    _panRecognizer->gestureRecognizedEvent.Unsubscribe(m_PanHandle);
    // The hub may already be gone at this point. The distance setting is put back by End, not
    // here, so End has to come first.
    if (Gesmo::existing() != nullptr) {
        Gesmo::removeGestureRecognizer(_tapRecognizer);
        Gesmo::removeGestureRecognizer(_panRecognizer);
    }
}

HeadLookCameraConfig* MapCameraCtrl::HeadLook() const {
    HeadLookCameraConfigObj* obj = _headLookObj.get();
    return obj != nullptr ? obj->m_Config.get() : nullptr;
}

engine::Camera* MapCameraCtrl::SceneCamera() {
    if (engine::Camera* known = _sceneCam.get()) return known;
    engine::Camera* cam = nullptr;
    if (CameraModule* module = CameraModule::Find()) cam = module->GetCamera();
    if (cam == nullptr) cam = engine::Camera::main();
    _sceneCam = cam;
    return cam;
}

void MapCameraCtrl::Begin() {
    // Saved before it is zeroed. Begin and End must pair up: a second Begin in a row would save
    // that 0 and lose the real value.
    _pathDistance = HeadLookCamera::Patch_DistancePect();
    HeadLookCamera::SetPatch_DistancePect(0.0f);
    Gesmo::addGestureRecognizer(_tapRecognizer);
    Gesmo::addGestureRecognizer(_panRecognizer);
    const HeadLookCameraConfig* config = HeadLook();
    // The yaw is read once, so a later change of it does not turn the drag direction until the
    // next Begin.
    _dragRot = engine::Quaternion::Euler(0.0f, config != nullptr ? config->m_YawAngle : 0.0f, 0.0f);
}

void MapCameraCtrl::End() {
    Gesmo::removeGestureRecognizer(_tapRecognizer);
    Gesmo::removeGestureRecognizer(_panRecognizer);
    HeadLookCamera::SetPatch_DistancePect(_pathDistance);
}

bool MapCameraCtrl::InitSceneBound(const std::vector<float>& points) {
    if (points.size() % 2 != 0) return false;
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    // numeric_limits<float>::min() is the smallest positive normal value, so the search for a
    // maximum starts from -max() instead.
    float maxX = -std::numeric_limits<float>::max(), maxZ = maxX;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        minX = std::min(minX, points[i]);
        maxX = std::max(maxX, points[i]);
        minZ = std::min(minZ, points[i + 1]);
        maxZ = std::max(maxZ, points[i + 1]);
    }
    _minCorner = Vector3(minX + BoundsOffset.x, 0.0f, minZ + BoundsOffset.z);
    _maxCorner = Vector3(maxX + BoundsOffset.x, 0.0f, maxZ + BoundsOffset.z);
    return true;
}

void MapCameraCtrl::CameraFollowTarget(engine::Transform* target) {
    Target = target;
    HeadLookCamera* follow = _camFollow.get();
    if (follow == nullptr) return;
    follow->SetTarget(target, nullptr, false);
    follow->CameraAniState(true, false);
    follow->CameraAniState(false, false);
    if (HeadLookCameraConfig* config = HeadLook()) {
        config->m_CameraLookOffset = _playerLookPoint;
        follow->SetTempCameraChangeSpeed(config->m_CameraSpeed);
    }
}

std::shared_ptr<engine::Vector3Tween> MapCameraCtrl::MoveCameraOffset(const Vector3& offset, float duration,
                                                                      CompleteFunc onComplete) {
    HeadLookCameraConfigObj* obj = _headLookObj.get();
    if (obj == nullptr) return nullptr;
    // The tween holds the record, so it stays valid whoever else lets go of it.
    std::shared_ptr<HeadLookCameraConfig> config = obj->m_Config;
    // The goal is fixed here from the current offset and, unlike a drag, is not held inside the
    // corners.
    auto tween = engine::MakeTween<engine::Vector3Tween, Vector3>(
        [config] { return config->CameraLookOffset(); },
        [config](const Vector3& v) { config->SetCameraLookOffset(v); }, config->m_CameraLookOffset + offset, duration);
    tween->SetEase(engine::TweenEase::Linear);
    if (onComplete) tween->OnCompleteTween(std::move(onComplete));
    tween->Start();
    return tween;
}

Vector3 MapCameraCtrl::Clamp(const Vector3& value, const Vector3& min, const Vector3& max) {
    // std::clamp needs low <= high, so an inverted range collapses onto its minimum: 5 to 2 yields
    // 5 for any value. Height passes through unchanged.
    return Vector3(std::clamp(value.x, min.x, std::max(min.x, max.x)), value.y,
                   std::clamp(value.z, min.z, std::max(min.z, max.z)));
}

void MapCameraCtrl::OnDrag(engine::Vector2 delta, bool onUI) {
    if (onUI) return;
    // Negated so that the scene follows the finger: 100 pixels to the right at 0.008 shift the
    // look point by -0.8 in x at yaw 0.
    const Vector3 m = _dragRot * (Vector3(-delta.x, 0.0f, -delta.y) * DragSpeed);
    HeadLookCameraConfig* config = HeadLook();
    if (engine::Transform* target = Target.get(); target != nullptr && config != nullptr) {
        const Vector3 at = target->position();
        // The clamp works on the world point, and the result is turned back into an offset: target
        // x 10, offset 0, shift 3 and a maximum of 12 give 13, then 12, then an offset of 2.
        const Vector3 p = Clamp(at + config->m_CameraLookOffset + m, _minCorner, _maxCorner);
        config->m_CameraLookOffset = p - at;
    }
    // The shift is reported as dragged, before clamping, and also when there is no target.
    if (OnPanAction) OnPanAction(m.x, m.z);
}

void MapCameraCtrl::OnTap(engine::Vector2 screenPoint, bool onUI) {
    if (onUI) return;
    engine::GameObject* hitObj = nullptr;
    if (engine::Camera* cam = SceneCamera()) {
        engine::RaycastHit hit;
        const engine::Ray ray = cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
        if (engine::Physics::Raycast(ray, hit, 1000.0f, EventLayer) && hit.collider != nullptr) {
            hitObj = hit.collider->gameObject();
        }
    }
    // A miss, or having no camera, is reported too, as null, so handlers must expect it.
    if (OnTapAction) OnTapAction(hitObj);
}
