/*
 * Moves a map camera along a Bezier curve by dragging and reports the name of a tapped object to a
 * script. A drag only changes the wanted place on the curve, a number from 0 to 1; Update lets the
 * current place catch up and writes the resulting pose to the camera module or, without one, to
 * the main camera. Taps and drags share one static countdown, so a tap blocks both for a short
 * time. The recognisers are made in Awake and registered only while the component is enabled.
 */
#include "world/scenes/AdventureMapCtrl.h"

#include <algorithm>

#include "core/DelayLuaFun.h"
#include "core/LuaValue.h"
#include "engine/app/Screen.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "fx/BezierCurve.h"
#include "ui/input/gestures/Gesmo.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "world/cameras/CameraModule.h"
#include "world/characters/BubbleInfo.h"

using engine::Quaternion;
using engine::Vector3;

AdventureMapCtrl::AdventureMapCtrl() = default;

AdventureMapCtrl::~AdventureMapCtrl() {
    // The handlers capture this object, so they must be detached in case something else still
    // holds the recognisers.
    if (m_PanRecognizer) m_PanRecognizer->gestureRecognizedEvent.Unsubscribe(m_PanHandle);
    if (m_TapRecognizer) m_TapRecognizer->gestureRecognizedEvent.Unsubscribe(m_TapHandle);
}

void AdventureMapCtrl::Awake() {
    BubbleInfo::SetUICanvas3DObjShow(true);
    m_CameraModule = CameraModule::Find();
    if (m_CameraModule == nullptr) m_Camera = engine::Camera::main();
    m_PanRecognizer = std::make_shared<GesmoPanRecognizer>(0.5f);
    m_PanHandle = m_PanRecognizer->gestureRecognizedEvent.Subscribe([this](AppFramework::IGestureRecognizer* r) {
        // The cast holds because this handler is subscribed to the pan recogniser alone.
        OnDrag(static_cast<GesmoPanRecognizer*>(r)->deltaTranslation.x, r->isOnUI);
    });
    m_TapRecognizer = std::make_shared<GesmoTapRecognizer>();
    m_TapRecognizer->boundaryFrame =
        GesmoRect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    m_TapHandle = m_TapRecognizer->gestureRecognizedEvent.Subscribe([this](AppFramework::IGestureRecognizer* r) {
        OnTap(r->touchLocation(), r->isOnUI);
    });
    m_Curve = engine::Object::FindObjectOfType<BezierCurve>();
}

void AdventureMapCtrl::OnEnable() {
    SetEnableTap(true);
    if (m_PanRecognizer) Gesmo::addGestureRecognizer(m_PanRecognizer);
}

void AdventureMapCtrl::OnDisable() {
    SetEnableTap(false);
    if (m_PanRecognizer && Gesmo::existing() != nullptr) Gesmo::removeGestureRecognizer(m_PanRecognizer);
}

void AdventureMapCtrl::OnDestroy() { SetEnableTap(false); }

void AdventureMapCtrl::InitCallback(lua::LuaFunction tapFunc, lua::LuaTable self) {
    m_TapFunc = std::move(tapFunc);
    m_TapFuncSelf = std::move(self);
}

// The flag makes repeated calls harmless, so OnDisable, OnDestroy and scripts can all switch taps
// off in any order. Switching on while the component is inactive does nothing.
void AdventureMapCtrl::SetEnableTap(bool on) {
    if (!m_TapRecognizer) return;
    if (on) {
        if (!m_TapRegistered && isActiveAndEnabled()) {
            Gesmo::addGestureRecognizer(m_TapRecognizer);
            m_TapRegistered = true;
        }
    } else if (m_TapRegistered) {
        // Removal is skipped when no Gesmo exists any more, but the flag is cleared either way so
        // that a later enable registers again.
        if (Gesmo::existing() != nullptr) Gesmo::removeGestureRecognizer(m_TapRecognizer);
        m_TapRegistered = false;
    }
}

void AdventureMapCtrl::OnDrag(float deltaX, bool onUI) {
    if (DelayLuaFun::IsInCountDown() || onUI) return;
    // Dragging right moves towards the start of the curve. A drag of m_PanScale covers the whole
    // curve, and the clamp stops it at both ends.
    m_CurvePect = std::clamp(m_CurvePect - deltaX / m_PanScale, 0.0f, 1.0f);
}

void AdventureMapCtrl::OnTap(engine::Vector2 screenPoint, bool onUI) {
    if (DelayLuaFun::IsInCountDown()) return;
    // The countdown starts before the UI check, so a tap on the UI also blocks the next tap on the
    // map.
    DelayLuaFun::SetNow();
    if (onUI) return;
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f)), hit) ||
        hit.collider == nullptr || !m_TapFunc) {
        return;
    }
    // A script error is logged here so that it does not escape into the gesture dispatch.
    try {
        AppFramework::CallLuaFunction(m_TapFunc, {m_TapFuncSelf, hit.collider->gameObject()->name()});
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, this);
    }
}

void AdventureMapCtrl::GetCurrentCamPosAndRot(Vector3& pos, Quaternion& rot) {
    // Covers a share of the remaining gap each frame: with a factor of 0.25, a gap of 0.8 shrinks
    // to 0.6. The clamp to 1 keeps a long frame from overshooting the target.
    const float factor = std::clamp(engine::Time::deltaTime() * m_LerpSpeed, 0.0f, 1.0f);
    m_CurCurvePect += (m_CurvePect - m_CurCurvePect) * factor;
    BezierCurve* curve = m_Curve.get();
    if (curve == nullptr) return;
    Vector3 direction;
    if (auto point = curve->GetPointAt(m_CurCurvePect, direction)) {
        pos = *point;
        rot = Quaternion::Euler(direction);
    }
}

void AdventureMapCtrl::Update() {
    // Without a curve there is no pose to show.
    if (!IsCanMoveCamera || m_Curve.get() == nullptr) return;
    Vector3 pos;
    Quaternion rot = Quaternion::identity();
    GetCurrentCamPosAndRot(pos, rot);
    if (m_CameraModule != nullptr) {
        // Skips the write once the pose has settled.
        if (m_CameraModule->Pos() == pos && m_CameraModule->Rot() == rot) return;
        m_CameraModule->SetPos(pos);
        m_CameraModule->SetRot(rot);
        // Called only after both position and rotation are set, so the module never works with a
        // half-changed pose.
        m_CameraModule->OnLateUpdate();
        return;
    }
    engine::Camera* cam = m_Camera.get();
    if (cam == nullptr) return;
    // Without the module the camera is smoothed a second time, on top of the smoothing along the
    // curve, so it trails a little more.
    const float factor = std::clamp(engine::Time::deltaTime() * m_LerpSpeed, 0.0f, 1.0f);
    engine::Transform* t = cam->transform();
    t->SetPosition(Vector3::Lerp(t->position(), pos, factor));
    t->SetRotation(Quaternion::Slerp(t->rotation(), rot, factor));
}
