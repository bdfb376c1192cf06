/*
 * Keeps the guild hall's characters by player id and turns touches into script callbacks.
 * CreateOtherPlayer builds a doll through the base class, puts a move controller on it and files
 * that under the id; the other player methods look it up there. Walk points registered by the
 * scripts feed RandomWalk, which a timer starts for wandering members. The recognizers exist from
 * OnEnable to OnDisable, and on destruction the base teardown runs before Release clears shadows,
 * players and dolls.
 */
#include "world/scenes/GameGuildSceneControl.h"

#include <iterator>

#include "base/Random.h"
#include "core/DebugLog.h"
#include "core/DelayLuaFun.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fx/ShadowProjector.h"
#include "world/characters/BubbleInfo.h"
#include "world/scenes/SceneTaps.h"

using engine::Vector3;

GameGuildSceneControl* GameGuildSceneControl::GetInst() { return s_Inst.get(); }

void GameGuildSceneControl::Awake() { s_Inst = this; }

void GameGuildSceneControl::OnEnable() {
    // Set again on enabling, so GetInst gives the control enabled last.
    s_Inst = this;
    BubbleInfo::SetUICanvas3DObjShow(true);
    // The handlers hold a Ref and test it at each call, so an event that arrives when the control
    // is gone does nothing.
    engine::Ref<GameGuildSceneControl> self(this);
    if (!m_TapRecognizer) {
        m_TapRecognizer = std::make_shared<GesmoTapRecognizer>(m_TapMaxTime, m_TapMaxMoveCm);
        m_TapRecognizer->gestureRecognizedEvent.Subscribe([self](AppFramework::IGestureRecognizer*) {
            if (GameGuildSceneControl* g = self.get()) g->OnTap();
        });
        Gesmo::addGestureRecognizer(m_TapRecognizer);
    }
    if (!m_TouchPadRecognizer) {
        // The pad covers the whole screen as measured now; the size is read again when the
        // recognizer is rebuilt after a disable.
        m_TouchPadRecognizer = std::make_shared<GesmoTouchPadRecognizer>(
            GesmoRect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height())));
        m_TouchPadRecognizer->gestureRecognizedEvent.Subscribe([self](AppFramework::IGestureRecognizer*) {
            if (GameGuildSceneControl* g = self.get()) g->OnTouchPad();
        });
        // The end of a touch clears the start point, so the next touch measures its drag from its
        // own first position.
        m_TouchPadRecognizer->gestureCompleteEvent.Subscribe([self](AppFramework::IGestureRecognizer*) {
            if (GameGuildSceneControl* g = self.get()) {
                g->m_IsPadTouchStarted = false;
                g->m_PadTouchStart = engine::Vector2();
            }
        });
        Gesmo::addGestureRecognizer(m_TouchPadRecognizer);
    }
}

void GameGuildSceneControl::OnDisable() {
    // During shutdown the gesture system may already be gone; then there is nothing to unregister
    // from, and the recognizers are just dropped.
    if (Gesmo::existing() != nullptr) {
        if (m_TapRecognizer) Gesmo::removeGestureRecognizer(m_TapRecognizer);
        if (m_TouchPadRecognizer) Gesmo::removeGestureRecognizer(m_TouchPadRecognizer);
    }
    m_TapRecognizer.reset();
    m_TouchPadRecognizer.reset();
}

void GameGuildSceneControl::OnDestroy() {
    SceneDollBase::OnDestroy();
    Release();
    // Another control may have taken over the instance by now, and its entry must stay.
    if (s_Inst.get() == this) s_Inst = nullptr;
}

// Gives null both for an unknown id and for a player whose controller no longer exists, so callers
// need one test.
PlayerMoveController* GameGuildSceneControl::FindPlayer(int id) const {
    auto it = m_PlayerDict.find(id);
    return it != m_PlayerDict.end() ? it->second.get() : nullptr;
}

void GameGuildSceneControl::CreateOtherPlayer(const std::string& model, int scale, int id, const std::string& nickname,
                                              const Vector3& pos, bool randomWalk, int headOffset, bool isOwn) {
    // An id already in the hall is replaced: the old character is released before the new one is
    // built.
    if (FindPlayer(id) != nullptr) {
        RemoveOnePlayer(id);
        if (FindPlayer(id) != nullptr) return;
    }
    DollControl* doll = CreateDoll(model, scale, "OtherPlayer_" + std::to_string(id), m_OtherHeroRoot.get(), pos,
                                   DollTypeEnum::OtherPlayer, true, false, true, [](DollControl*) {});
    // The scale is a percentage: 150 gives a factor of 1.5 on all three axes.
    const float s = static_cast<float>(scale) / 100.0f;
    doll->transform()->SetLocalScale(Vector3(s, s, s));
    // The own player starts at yaw 0; the others get a random whole number of degrees.
    doll->SetBornPos(pos, isOwn ? 0.0f : static_cast<float>(base::Random::Default().Range(0, 360)));
    doll->HPOffsetY = headOffset;
    auto* ctrl = doll->gameObject()->GetComponent<PlayerMoveController>();
    if (ctrl == nullptr) ctrl = doll->gameObject()->AddComponent<PlayerMoveController>();
    // Init runs just for a controller that has no doll yet, so one that came with the doll isn't
    // set up twice.
    if (ctrl->PlayerDoll() == nullptr) ctrl->Init();
    if (ctrl->PlayerDoll() == nullptr) DebugLog::LogE("PlayerDoll[{0}] is null", id);
    ctrl->PlayerID = id;
    if (isOwn) {
        ctrl->SetIsOwePlayer(true);
        ctrl->SetIsCanJoyStickUntilAutoGoto(IsCanJoyStickUntilAutoGoto);
        ctrl->SetIsJoyStickMode(true);
    }
    ctrl->SetPlayerSpeed(PlayerMoveSpeed, PlayerMoveAcceleration);
    if (!isOwn && randomWalk) {
        engine::Ref<PlayerMoveController> walker(ctrl);
        // The times are drawn for each player, so members created together don't set off together.
        // The controller is held as a Ref because the player can be removed before the timer
        // fires.
        SetCDTimeCallbackWithDelay(base::Random::Default().Range(1.0f, 10.0f),
                                   base::Random::Default().Range(5.0f, 10.0f), Action::From([this, walker] {
                                       if (PlayerMoveController* c = walker.get()) RandomWalk(c);
                                   }));
    }
    ctrl->SetPlayerName(nickname, true, 0.0f, 0.1f);
    m_PlayerDict[id] = ctrl;
}

void GameGuildSceneControl::RemoveOnePlayer(int id) {
    auto it = m_PlayerDict.find(id);
    if (it == m_PlayerDict.end()) return;
    // Released before the erase, because the controller is reached through the map entry.
    scenes::ReleaseCharacter(*this, it->second.get(), true);
    m_PlayerDict.erase(it);
}

void GameGuildSceneControl::RemoveAllPlayer() {
    // The ids are copied first, so the map isn't being iterated while the characters are released;
    // it is emptied in one go afterwards.
    std::vector<int> ids;
    for (const auto& [id, c] : m_PlayerDict) ids.push_back(id);
    for (int id : ids) scenes::ReleaseCharacter(*this, FindPlayer(id), false);
    m_PlayerDict.clear();
}

bool GameGuildSceneControl::OnePlayerGoto(int id, const Vector3& pos) {
    PlayerMoveController* c = FindPlayer(id);
    bool there = false;
    // False for an unknown id. The `there` result of the move controller is not passed on.
    return c != nullptr && c->GotoTarget(pos, true, there);
}

bool GameGuildSceneControl::OnePlayerGotoObj(int id, engine::GameObject* obj) {
    PlayerMoveController* c = FindPlayer(id);
    bool there = false;
    return c != nullptr && c->GotoTargetObj(obj, true, there);
}

void GameGuildSceneControl::SetOnePlayerHeadWord(int id, const std::string& text, float seconds, bool turn) {
    if (PlayerMoveController* c = FindPlayer(id)) c->SetPlayerHeadWord(text, seconds, turn, false, 0.0f, 0.1f);
}

void GameGuildSceneControl::ModifyPlayerNickName(int id, const std::string& nickname) {
    if (PlayerMoveController* c = FindPlayer(id)) c->SetPlayerName(nickname, true, 0.0f, 0.1f);
}

std::pair<bool, Vector3> GameGuildSceneControl::RandomPoint(const Vector3& centre, float radius) {
    return scenes::RandomNavPoint(centre, radius);
}

void GameGuildSceneControl::RandomWalk(PlayerMoveController* ctrl) {
    if (m_SceneObjPosDict.empty() || ctrl == nullptr) return;
    auto it = m_SceneObjPosDict.begin();
    // Picks a walk point by its place in the map. The offset has to stay below the size: with 3
    // points 0 to 2 are valid, and 3 would be the end iterator.
    std::advance(it, base::Random::Default().Range(0, static_cast<int>(m_SceneObjPosDict.size())));
    engine::Transform* t = it->second.get();
    if (t == nullptr) return;
    auto [found, at] = RandomPoint(t->position(), 3.0f);
    // With no walkable spot near the point the player stays put until RandomWalk is called again.
    if (!found) return;
    bool there = false;
    ctrl->GotoTarget(at, true, there);
}

void GameGuildSceneControl::SetSceneObjPos(int key, engine::Transform* t) {
    // The first registration of a key wins; later ones for the same key are ignored.
    if (m_SceneObjPosDict.count(key) == 0) m_SceneObjPosDict[key] = t;
}

std::pair<bool, Vector3> GameGuildSceneControl::GetSceneObjPos(int key) const {
    auto it = m_SceneObjPosDict.find(key);
    engine::Transform* t = it != m_SceneObjPosDict.end() ? it->second.get() : nullptr;
    // The flag tells a real position from the zero vector returned for an unknown key or a
    // transform that is gone.
    return {t != nullptr, t != nullptr ? t->position() : Vector3::zero()};
}

void GameGuildSceneControl::OnTap() {
    if (DelayLuaFun::IsInCountDown()) return;
    // Noted before the UI test, so a tap that the UI then swallows counts for the countdown as
    // well.
    DelayLuaFun::SetNow();
    if (!m_TapRecognizer || !scenes::TapPassesUI(*m_TapRecognizer, m_PenetrateAreaWidth, m_PenetrateAreaHeight)) {
        return;
    }
    m_TapHits = scenes::CastTap(scenes::RayCamera(m_RayCamera), m_TapRecognizer->touchLocation(), m_TapRay);
    if (!m_TapHits.empty()) OnClickObjFunc(m_TapHits);
}

void GameGuildSceneControl::OnClickObjFunc(const std::vector<engine::RaycastHit>& hits) {
    for (const engine::RaycastHit& hit : hits) {
        if (hit.collider != nullptr) ClickObjParam = hit.collider->gameObject()->name();
    }
    if (GetClickObjFun) GetClickObjFun(ClickObjParam);
}

void GameGuildSceneControl::OnTouchPad() {
    if (DelayLuaFun::IsInCountDown() || !m_TouchPadRecognizer) return;
    const engine::Vector2 at = m_TouchPadRecognizer->touchLocation();
    if (!m_IsPadTouchStarted) {
        m_PadTouchStart = at;
        m_IsPadTouchStarted = true;
    }
    // The distance is taken from the first touch position. With a threshold of 1, a start at (100,
    // 100) and a finger at (102, 100) give 2, so the callback runs and receives the start point,
    // not the current one. It runs again on later events while the finger stays that far away.
    if ((at - m_PadTouchStart).magnitude() > m_PadDragThreshold && m_PanLeftFunc) m_PanLeftFunc(m_PadTouchStart);
}

void GameGuildSceneControl::AddExcludeOnUIModuleList(const std::string& name) {
    // Has no effect before OnEnable or after OnDisable, when there is no recognizer.
    if (m_TapRecognizer) m_TapRecognizer->AddExcludeUIModuleList(name);
}

void GameGuildSceneControl::Release() {
    ShadowProjector::RemoveAllShadowCasterList();
    RemoveAllPlayer();
    BubbleInfo::SetUICanvas3DObjShow(true);
    ReleaseAll();
}
