/*
 * Glides the camera module's pose towards a stored target, one step per LateUpdate, and forwards
 * finished pan strokes. MoveTo only records the goal and restarts the factor; LateUpdate does the
 * moving and ends it on arrival, while SetTarget or StopMove ends it early. Awake must find a
 * camera module, since without one neither arrivals nor pans are reported.
 */
#include "world/cameras/LerpMoveCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "world/cameras/CameraModule.h"

using engine::Quaternion;
using engine::Vector3;

LerpMoveCamera::LerpMoveCamera() : m_SwipeRecognizer(std::make_shared<GesmoPanRecognizer>(0.5f)) {}

LerpMoveCamera::~LerpMoveCamera() {
    // The handler captures this and the recogniser is shared, so a subscription left behind could
    // call into a destroyed component.
    if (m_PanHandle) m_SwipeRecognizer->gestureCompleteEvent.Unsubscribe(m_PanHandle);
}

void LerpMoveCamera::Awake() {
    m_CameraModule = CameraModule::Find();
    if (m_CameraModule == nullptr) return;
    m_PanHandle = m_SwipeRecognizer->gestureCompleteEvent.Subscribe(
        [this](AppFramework::IGestureRecognizer*) { OnPanComplete(); });
    if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
        m_SwipeRecognizer->minimumNumberOfTouches = 1;
    }
}

void LerpMoveCamera::OnEnable() { Gesmo::addGestureRecognizer(m_SwipeRecognizer); }

void LerpMoveCamera::OnDisable() { Gesmo::removeGestureRecognizer(m_SwipeRecognizer); }

CameraModule* LerpMoveCamera::Module() const {
    if (m_CameraModule == nullptr) return nullptr;
    // The game manager that holds the module may have gone first.
    return CameraModule::Find() == m_CameraModule ? m_CameraModule : nullptr;
}

void LerpMoveCamera::MoveTo(const Vector3& position, const Quaternion& rotation) {
    m_TargetPos = position;
    m_TargetRot = rotation;
    m_CurFactor = m_fSpeed;
    m_Moving = true;
}

void LerpMoveCamera::MoveTo(engine::Transform* target) {
    if (target == nullptr) return;
    MoveTo(target->position(), target->rotation());
}

void LerpMoveCamera::SetTarget(engine::Transform* target) {
    CameraModule* module = Module();
    // A null module or target leaves a running move untouched.
    if (module == nullptr || target == nullptr) return;
    module->SetPos(target->position());
    module->SetRot(target->rotation());
    m_Moving = false;
}

void LerpMoveCamera::SetEnableCameraModule(bool on) {
    if (CameraModule* module = Module()) module->Enable = on;
}

void LerpMoveCamera::LateUpdate() {
    if (!m_Moving) return;
    CameraModule* module = Module();
    if (module == nullptr) return;
    // A step covers the fraction t of what is left, so 0.01 is one percent a frame whatever the
    // frame time. The factor can grow past 1, hence the clamp.
    const float t = std::clamp(m_CurFactor, 0.0f, 1.0f);
    const Vector3 pos = Vector3::Slerp(module->Pos(), m_TargetPos, t);
    module->SetPos(pos);
    module->SetRot(Quaternion::Slerp(module->Rot(), m_TargetRot, t));
    // Arrival is tested axis by axis on the position after the step; rotation is not looked at.
    auto within = [&](float e) {
        return std::fabs(pos.x - m_TargetPos.x) <= e && std::fabs(pos.y - m_TargetPos.y) <= e &&
               std::fabs(pos.z - m_TargetPos.z) <= e;
    };
    if (within(m_fFinishEpsilon)) {
        if (OnMoveFinished) OnMoveFinished();
        m_Moving = false;
    } else if (within(m_fSpeedUpEpsilon)) {
        // At a steady 0.01, closing from 0.1 to 0.005 would take about 300 frames; adding the
        // frame time makes it far fewer.
        m_CurFactor += engine::Time::deltaTime();
    }
}

void LerpMoveCamera::OnPanComplete() {
    GesmoPanRecognizer* pan = m_SwipeRecognizer.get();
    if (pan->isOnUI || !OnPanFinished) return;
    const engine::Vector2 d = pan->endPoint() - pan->startPoint();
    OnPanFinished(Vector3(d.x, d.y, 0.0f));
}
