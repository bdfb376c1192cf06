/*
 * Moves the camera between the map and a boss anchor, and passes taps on bosses to a script. Focus
 * saves the camera pose, turns the map control off and starts the glide. Back glides to the
 * overview pose, or to the saved one, and OnArrive then turns the map control on again.
 * m_ReenableMapOnArrive is how OnArrive tells the two directions apart, so it is set before a move
 * starts.
 */
#include "world/scenes/AdvChallengeCtrl.h"

#include "core/LuaValue.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "ui/input/gestures/Gesmo.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "world/cameras/CameraModule.h"
#include "world/cameras/LerpMoveCamera.h"
#include "world/scenes/AdventureMapCtrl.h"

using engine::Quaternion;
using engine::Vector3;

AdvChallengeCtrl::AdvChallengeCtrl() : m_TapRecognizer(std::make_shared<GesmoTapRecognizer>()) {}

// The recognizer is shared with Gesmo and may outlive this object, while its handler captures
// this.
AdvChallengeCtrl::~AdvChallengeCtrl() { m_TapRecognizer->gestureRecognizedEvent.Unsubscribe(m_TapHandle); }

void AdvChallengeCtrl::Awake() {
    m_CameraModule = CameraModule::Find();
    m_TapHandle = m_TapRecognizer->gestureRecognizedEvent.Subscribe([this](AppFramework::IGestureRecognizer* r) {
        OnTap(r->touchLocation(), r->isOnUI);
    });
    Lerp();
}

// Sets the handler when the glide differs from the last one hooked, so a replaced glide is picked
// up at its next use here. Returns null when none is assigned.
LerpMoveCamera* AdvChallengeCtrl::Lerp() {
    LerpMoveCamera* lerp = m_kCamLerp.get();
    // The scene may hand the glide over after creation; it reports to this controller either way.
    if (lerp != nullptr && lerp != m_HookedLerp.get()) {
        lerp->OnMoveFinished = LerpMoveCamera::FinishFunc::From([this] { OnArrive(); });
        m_HookedLerp = lerp;
    }
    return lerp;
}

void AdvChallengeCtrl::OnEnable() {
    Gesmo::addGestureRecognizer(m_TapRecognizer);
    if (engine::GameObject* map = engine::GameObject::Find("Verdholm")) m_OverviewMap = map->GetComponent<AdventureMapCtrl>();
}

void AdvChallengeCtrl::OnDisable() {
    if (Gesmo::existing() != nullptr) Gesmo::removeGestureRecognizer(m_TapRecognizer);
    if (LerpMoveCamera* lerp = Lerp()) lerp->StopMove();
}

void AdvChallengeCtrl::Focus(int bossId, bool immediate) {
    engine::Transform* anchor = transform()->Find("CameraAnchors/boss_" + std::to_string(bossId));
    m_FocusAnchor = anchor;
    // An unknown boss leaves the camera and the map control as they were; only m_FocusAnchor has
    // become null.
    if (anchor == nullptr) return;
    if (AdventureMapCtrl* map = m_kMapCtrl.get()) map->SetEnabled(false);
    // An earlier Back leaves this true, and arriving at the boss would then turn the map control
    // on.
    m_ReenableMapOnArrive = false;
    if (CameraModule* module = CameraModule::Find()) {
        m_SavedCameraPos = module->Pos();
        m_SavedCameraRot = module->Rot();
    }
    m_IsFocused = true;
    LerpMoveCamera* lerp = Lerp();
    if (immediate) {
        if (lerp != nullptr) lerp->SetTarget(anchor);
        OnArrive();
    } else if (lerp != nullptr) {
        lerp->MoveTo(anchor);
    }
}

void AdvChallengeCtrl::Back() {
    m_ReenableMapOnArrive = true;
    if (m_IsFocused) {
        Vector3 pos = m_SavedCameraPos;
        Quaternion rot = m_SavedCameraRot;
        // The saved pose is the fallback for when no overview map was found in OnEnable.
        if (AdventureMapCtrl* overview = m_OverviewMap.get()) overview->GetCurrentCamPosAndRot(pos, rot);
        if (LerpMoveCamera* lerp = Lerp()) lerp->MoveTo(pos, rot);
    } else {
        // No glide is started, so nothing would report an arrival; the map control is turned on at
        // once.
        OnArrive();
    }
    if (AdventureMapCtrl* map = m_kMapCtrl.get()) map->SetEnableTap(false);
}

void AdvChallengeCtrl::Reset() {
    // With the script references gone, OnTap ignores taps during the glide back.
    LuaSelf = lua::LuaTable();
    TapAction = lua::LuaFunction();
    Back();
    // Must follow Back, which turns map taps off: this turns them on again and enables the map
    // without waiting for the glide.
    SetEnableCtrl(false);
    // Cleared last, because Back reads it to choose between gliding and arriving at once.
    m_IsFocused = false;
}

// Looks under m_kBossAnchors, while Focus looks under this object's CameraAnchors. Boss 7 is
// "boss_7" in both, but they are separate lookups.
engine::Transform* AdvChallengeCtrl::GetBossAnchor(int bossId) const {
    engine::Transform* anchors = m_kBossAnchors.get();
    return anchors != nullptr ? anchors->Find("boss_" + std::to_string(bossId)) : nullptr;
}

void AdvChallengeCtrl::SetEnableCtrl(bool on) {
    engine::GameObject* entries = m_kMapFuncEnter.get();
    if (entries == nullptr) return;
    entries->SetActive(!on);
    AdventureMapCtrl* map = m_kMapCtrl.get();
    if (map != nullptr) map->SetEnableTap(!on);
    if (engine::Transform* anchors = m_kBossAnchors.get()) anchors->gameObject()->SetActive(on);
    // Turning the layer on does not disable the map control; Focus does that.
    if (!on && map != nullptr) map->SetEnabled(true);
}

void AdvChallengeCtrl::OnArrive() {
    if (!m_ReenableMapOnArrive) return;
    if (AdventureMapCtrl* map = m_kMapCtrl.get()) map->SetEnabled(true);
}

void AdvChallengeCtrl::OnTap(engine::Vector2 screenPoint, bool onUI) {
    if (onUI || !TapAction) return;
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f)), hit,
                                  engine::Physics::kInfinity, kBossLayerMask) ||
        hit.collider == nullptr) {
        return;
    }
    // The script gets LuaSelf first and then the name of the object hit. An error in it is logged
    // and goes no further.
    try {
        AppFramework::CallLuaFunction(TapAction, {LuaSelf, hit.collider->gameObject()->name()});
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, this);
    }
}
