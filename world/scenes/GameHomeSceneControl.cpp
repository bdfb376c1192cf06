/*
 * Shows the player's own character in the home and reports taps on the room to the scripts.
 * CreateHomePlayer drops the previous character, asks the base class for a doll and attaches the
 * move controller; the steps that need the model wait for the load callback. The controller kept
 * in `m_OwnMoveCtrl` is the way back to the doll for release, shadows and hiding. The tap
 * recognizer lives from OnEnable to OnDisable.
 */
#include "world/scenes/GameHomeSceneControl.h"

#include "core/DelayLuaFun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "fx/ShadowProjector.h"
#include "world/characters/BubbleInfo.h"
#include "world/scenes/SceneTaps.h"

GameHomeSceneControl* GameHomeSceneControl::GetInst() { return s_Inst.get(); }

void GameHomeSceneControl::Awake() { s_Inst = this; }

void GameHomeSceneControl::OnEnable() {
    // Enabling twice must not register a second recognizer, which would report a tap twice.
    if (m_TapRecognizer) return;
    engine::Ref<GameHomeSceneControl> self(this);
    m_TapRecognizer = std::make_shared<GesmoTapRecognizer>(m_TapMaxTime, m_TapMaxMoveCm);
    m_TapRecognizer->gestureRecognizedEvent.Subscribe([self](AppFramework::IGestureRecognizer*) {
        if (GameHomeSceneControl* h = self.get()) h->OnTap();
    });
    Gesmo::addGestureRecognizer(m_TapRecognizer);
}

void GameHomeSceneControl::OnDisable() {
    if (m_TapRecognizer && Gesmo::existing() != nullptr) Gesmo::removeGestureRecognizer(m_TapRecognizer);
    m_TapRecognizer.reset();
    // Undoes a hide by SetCanHideObjShowState, so the bubbles aren't left hidden once the home is
    // closed.
    BubbleInfo::SetUICanvas3DObjShow(true);
}

void GameHomeSceneControl::OnDestroy() {
    SceneDollBase::OnDestroy();
    if (s_Inst.get() == this) s_Inst = nullptr;
}

// The nickname and position are unnamed and unused: the character stands at the origin of
// `m_OwnHeroRoot`.
void GameHomeSceneControl::CreateHomePlayer(const std::string& model, int scale, int id, const std::string&,
                                            const engine::Vector3&) {
    // The old doll has to go first, because the new one takes the same name and RemoveDoll works
    // by name.
    ReleaseObj();
    engine::Ref<GameHomeSceneControl> self(this);
    DollControl* doll = CreateDoll(model, scale, "OwnPlayer", m_OwnHeroRoot.get(), engine::Vector3::zero(),
                                   DollTypeEnum::Player, false, false, false, [self](DollControl* d) {
                                       if (GameHomeSceneControl* h = self.get()) h->OnHomePlayerLoaded(d);
                                   });
    doll->transform()->SetLocalPosition(engine::Vector3::zero());
    auto* ctrl = doll->gameObject()->GetComponent<PlayerMoveController>();
    if (ctrl == nullptr) ctrl = doll->gameObject()->AddComponent<PlayerMoveController>();
    // Set after CreateDoll has returned, so the load callback has to cope with an empty
    // controller.
    m_OwnMoveCtrl = ctrl;
    ctrl->PlayerID = id;
    ctrl->SetIsOwePlayer(true);
}

void GameHomeSceneControl::OnHomePlayerLoaded(DollControl* doll) {
    // Called with the loaded doll; without a model there is nothing to fit or to cast a shadow.
    if (doll == nullptr || doll->ModelObj() == nullptr) return;
    if (PlayerMoveController* own = m_OwnMoveCtrl.get()) own->UpdateCapsuleCollider();
    // The search takes in inactive children. What gets switched off is the whole object that
    // carries the box, not just the collider.
    auto* box = doll->ModelObj()->GetComponentInChildren<engine::BoxCollider>(true);
    if (box != nullptr && box->gameObject()->activeSelf()) box->gameObject()->SetActive(false);
    ShadowProjector::AddShadowCasterList(doll->ModelObj(), true, true);
}

void GameHomeSceneControl::ReleaseObj() {
    PlayerMoveController* own = m_OwnMoveCtrl.get();
    // Doing nothing without a character lets CreateHomePlayer call this the first time too.
    if (own == nullptr) return;
    ShadowProjector::RemoveAllShadowCasterList();
    RemoveDoll(own->gameObject()->name(), false, true);
    own->Release(false);
    m_OwnMoveCtrl = nullptr;
}

void GameHomeSceneControl::ResetModelShadowCaster() {
    // The list is emptied first, so the model isn't entered twice.
    ShadowProjector::RemoveAllShadowCasterList();
    PlayerMoveController* own = m_OwnMoveCtrl.get();
    DollControl* doll = own != nullptr ? own->PlayerDoll() : nullptr;
    if (doll != nullptr && doll->ModelObj() != nullptr) ShadowProjector::AddShadowCasterList(doll->ModelObj(), true, true);
}

void GameHomeSceneControl::SetCanHideObjShowState(bool show, bool withPlayer) {
    PlayerMoveController* own = m_OwnMoveCtrl.get();
    DollControl* doll = own != nullptr ? own->PlayerDoll() : nullptr;
    // The model is switched but not the doll, so the controller stays reachable to show it again.
    if (withPlayer && doll != nullptr && doll->ModelObj() != nullptr) doll->ModelObj()->SetActive(show);
    engine::Transform* root = m_SceneObjsRoot.get();
    if (root != nullptr && root->childCount() > 0) {
        // Affects the first child of the root alone. Its colliders are switched, inactive ones
        // included, while the objects stay active.
        for (engine::Collider* c : root->GetChild(0)->gameObject()->GetComponentsInChildren<engine::Collider>(true)) {
            c->SetEnabled(show);
        }
    }
    BubbleInfo::SetUICanvas3DObjShow(show);
}

void GameHomeSceneControl::AddExcludeOnUIModuleList(const std::string& name) {
    if (m_TapRecognizer) m_TapRecognizer->AddExcludeUIModuleList(name);
}

void GameHomeSceneControl::OnTap() {
    if (DelayLuaFun::IsInCountDown()) return;
    DelayLuaFun::SetNow();
    // Unlike the guild hall, where a tap may pass through part of the UI, a tap on the UI ends
    // here.
    if (!m_TapRecognizer || m_TapRecognizer->isOnUI) return;
    engine::Ray ray;
    const auto hits = scenes::CastTap(scenes::RayCamera(m_RayCamera), m_TapRecognizer->touchLocation(), ray);
    if (!hits.empty()) OnClickObjFunc(hits);
}

void GameHomeSceneControl::OnClickObjFunc(const std::vector<engine::RaycastHit>& hits) {
    // Just the first hit is reported, whatever else the ray went through.
    if (!hits.empty() && hits.front().collider != nullptr) ClickObjParam = hits.front().collider->gameObject()->name();
    if (GetClickObjFun) GetClickObjFun(ClickObjParam);
}
