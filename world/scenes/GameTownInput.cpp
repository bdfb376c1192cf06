// The town's input and camera half (taps, touch pad, pans, click dispatch, the ground marker,
// follow-camera targets, trigger areas, scene-object sounds) and its entry and home-door
// sequences.
#include <algorithm>
#include <cctype>

#include "core/CoreServices.h"
#include "core/DelayLuaFun.h"
#include "engine/animation/Animator.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "fx/AudioManager.h"
#include "fx/AudioServices.h"
#include "fx/Geometry.h"
#include "lua/EngineValues.h"
#include "lua/ObjectBox.h"
#include "lua/Stack.h"
#include "runtime/pools/PoolCtrl.h"
#include "timeline/OrbitBattleEngine.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "world/cameras/CameraModule.h"
#include "world/cameras/HeadLookCamera.h"
#include "world/characters/PlayerMoveController.h"
#include "world/scenes/GameTownSceneControl.h"
#include "world/scenes/SceneTaps.h"

using engine::GameObject;
using engine::Vector3;

namespace {
// The push helpers wrap an argument in a function that CallLua can run once it has a Lua state, so
// a call can mix numbers, vectors and objects in one list.
std::function<void(lua_State*)> PushInt(int v) {
    return [v](lua_State* L) { lua_pushinteger(L, v); };
}
std::function<void(lua_State*)> PushVec(Vector3 v) {
    return [v](lua_State* L) { lua::Stack<Vector3>::Push(L, v); };
}
std::function<void(lua_State*)> PushObj(GameObject* o) {
    // Holds a Ref, so the object is looked up when the argument is pushed and not when the list is
    // built.
    engine::Ref<GameObject> ref(o);
    return [ref](lua_State* L) { lua::PushObject(L, ref.get()); };
}

// An animator that is missing or not yet initialized counts as being in no state, so the door
// methods do nothing with it. Looks at layer 0.
bool StateIs(engine::Animator* a, const char* name) {
    return a != nullptr && a->isInitialized() && a->GetCurrentAnimatorStateInfo(0).IsName(name);
}
}  // namespace

// ---- gestures

void GameTownSceneControl::AddGestures() {
    // Builds just the recognizers that are missing, so a repeated call adds no duplicates. The
    // handlers hold a Ref and test it, so an event that arrives when the town is gone is dropped.
    engine::Ref<GameTownSceneControl> self(this);
    if (!m_TapRecognizer) {
        m_TapRecognizer = std::make_shared<GesmoTapRecognizer>(m_TapMaxTime, m_TapMaxMoveCm);
        m_TapRecognizer->gestureRecognizedEvent.Subscribe([self](AppFramework::IGestureRecognizer*) {
            if (GameTownSceneControl* t = self.get()) t->OnTap();
        });
        Gesmo::addGestureRecognizer(m_TapRecognizer);
    }
    if (!m_PanRecognizer) {
        m_PanRecognizer = std::make_shared<GesmoPanRecognizer>(0.5f);
        m_PanRecognizer->SetMinDistanceToPanCm(0.5f);
        m_PanRecognizer->gestureRecognizedEvent.Subscribe([self](AppFramework::IGestureRecognizer*) {
            if (GameTownSceneControl* t = self.get()) t->OnPan();
        });
        // The end of a pan clears the drag flag as well as the end of the pad touch does, because
        // OnTap and OnPan both depend on it.
        m_PanRecognizer->gestureCompleteEvent.Subscribe([self](AppFramework::IGestureRecognizer*) {
            if (GameTownSceneControl* t = self.get()) t->m_IsPadDragging = false;
        });
        Gesmo::addGestureRecognizer(m_PanRecognizer);
    }
    if (!m_TouchPadRecognizer) {
        // The pad covers the full screen at the size it has when the recognizer is created.
        m_TouchPadRecognizer = std::make_shared<GesmoTouchPadRecognizer>(
            GesmoRect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height())));
        m_TouchPadRecognizer->gestureRecognizedEvent.Subscribe([self](AppFramework::IGestureRecognizer*) {
            if (GameTownSceneControl* t = self.get()) t->OnTouchPad();
        });
        m_TouchPadRecognizer->gestureCompleteEvent.Subscribe([self](AppFramework::IGestureRecognizer*) {
            if (GameTownSceneControl* t = self.get()) t->OnTouchPadComplete();
        });
        Gesmo::addGestureRecognizer(m_TouchPadRecognizer);
    }
}

void GameTownSceneControl::RemoveGestures() {
    // With the gesture system already gone there is nothing to unregister from, but the
    // recognizers are dropped all the same, so AddGestures can build new ones.
    if (Gesmo::existing() != nullptr) {
        if (m_TapRecognizer) Gesmo::removeGestureRecognizer(m_TapRecognizer);
        if (m_PanRecognizer) Gesmo::removeGestureRecognizer(m_PanRecognizer);
        if (m_TouchPadRecognizer) Gesmo::removeGestureRecognizer(m_TouchPadRecognizer);
    }
    m_TapRecognizer.reset();
    m_PanRecognizer.reset();
    m_TouchPadRecognizer.reset();
}

void GameTownSceneControl::AddExcludeOnUIModuleList(const std::string& name) {
    if (m_TapRecognizer) m_TapRecognizer->AddExcludeUIModuleList(name);
}

void GameTownSceneControl::SetPanCheckMoveValue(float threshold, float minPanCm) {
    // The threshold is read at each pad event and counts at once. The pan distance reaches the
    // recognizer that exists now; one built later by AddGestures starts at 0.5 again.
    m_PadDragThreshold = threshold;
    if (m_PanRecognizer) m_PanRecognizer->SetMinDistanceToPanCm(minPanCm);
}

engine::Camera* GameTownSceneControl::GetRayCamera() { return scenes::RayCamera(m_RayCamera); }

void GameTownSceneControl::OnTap() {
    if (DelayLuaFun::IsInCountDown()) return;
    // Noted before the other tests, so a tap that is refused below still counts for the countdown.
    DelayLuaFun::SetNow();
    if (!CanClick || !m_TapRecognizer) return;
    if (!scenes::TapPassesUI(*m_TapRecognizer, m_PenetrateAreaWidth, m_PenetrateAreaHeight)) return;
    // A finger that has moved far enough to count as a drag must not also click what lies under
    // it.
    if (m_IsPadDragging) return;
    m_TapHits = scenes::CastTap(GetRayCamera(), m_TapRecognizer->touchLocation(), m_TapRay);
    if (!m_TapHits.empty()) OnClickObjs(m_TapHits);
}

// Takes the hits by value, so the loop has its own list even if `m_TapHits` changes while the
// script callbacks run. One tap can lead to several click calls, one for each hit that passes the
// filters, followed by a single end call.
void GameTownSceneControl::OnClickObjs(std::vector<engine::RaycastHit> hits) {
    if (m_IsCameraAniPlaying || hits.empty()) return;
    DeleteGroundEffect();
    const int characterLayer = engine::LayerMask::NameToLayer("Character");
    for (const engine::RaycastHit& hit : hits) {
        GameObject* obj = hit.collider != nullptr ? hit.collider->gameObject() : nullptr;
        if (obj == nullptr) continue;
        std::string tag = obj->tag();
        // Lowered so that the search below ignores case: an object tagged "RoadBlock" is skipped
        // like one tagged "block". The objects behind it are still reported.
        std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
        if (tag.find("block") != std::string::npos) continue;
        auto type = SceneClickObjTypeEnum::None;
        int id = -1;
        // Objects with a camera config come first: the config's type gives the click type, and a
        // known object name gives the id. An unknown name leaves the id at -1.
        if (auto* cfg = obj->GetComponent<HeadLookCameraConfigObj>()) {
            const HeadLookCameraConfig& c = *cfg->m_Config;
            if (c.m_HeadLookCameraType == HeadLookCameraType::Point) type = SceneClickObjTypeEnum::PointFunc;
            if (c.m_HeadLookCameraType == HeadLookCameraType::Area) type = SceneClickObjTypeEnum::AreaFunc;
            if (auto [known, value] = ChangeGameObjectNameToSceneObjEnum(obj->name()); known) {
                id = static_cast<int>(value);
            }
            if (c.m_ActionTimeDelay >= 0.0f) {
                // A negative delay means no delayed call. Zero becomes 0.001, so the call still
                // goes through the timer. The object is held as a Ref because it may be gone by
                // the time the timer fires.
                const float delay = c.m_ActionTimeDelay == 0.0f ? 0.001f : c.m_ActionTimeDelay;
                engine::Ref<GameObject> held(obj);
                SetDelayTimeCallback(delay, Action::From([this, type, id, held] {
                                         CallLua(m_LuaDelayClickFunc,
                                                 {PushInt(static_cast<int>(type)), PushObj(held.get()), PushInt(id)});
                                     }));
            }
        } else if (obj->GetComponent<DollControl>() != nullptr) {
            // Splits the doll's name at the underscores to find out whose it is. "Pet_42_a" gives
            // "Pet", "42" and "a", so the id is 42; a name without underscores gives one part.
            std::vector<std::string> parts;
            std::string name = obj->name();
            for (std::size_t start = 0;;) {
                const std::size_t cut = name.find('_', start);
                parts.push_back(name.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
                if (cut == std::string::npos) break;
                start = cut + 1;
            }
            int number = 0;
            bool numeric = false;
            // Three parts with a whole number in the middle mark another player's doll or a pet.
            // Any other name is taken as the own player, with id -2.
            if (parts.size() == 3 && !parts[1].empty()) {
                try {
                    std::size_t used = 0;
                    // stoi throws on text without a leading number and on overflow, which the
                    // catch turns into "not a number". It accepts "12x" as 12, so the count of
                    // characters used has to match the whole part.
                    number = std::stoi(parts[1], &used);
                    numeric = used == parts[1].size();
                } catch (const std::exception&) {
                    numeric = false;
                }
            }
            if (!numeric) {
                type = SceneClickObjTypeEnum::OwnPlayer;
                id = -2;
            } else {
                id = number;
                if (parts[0] == "OtherPlayer") {
                    type = SceneClickObjTypeEnum::OtherPlayer;
                } else if (parts[0] == "Pet") {
                    // Pets carry their owner's id, so comparing it with the own user id tells the
                    // two kinds apart. A numbered name with some other prefix keeps type None.
                    type = number == m_OwnUserID ? SceneClickObjTypeEnum::OwnPet : SceneClickObjTypeEnum::OtherPet;
                }
            }
        } else {
            // Neither config nor doll: a spot to walk to, with the fixed id -3.
            type = SceneClickObjTypeEnum::Walk;
            id = -3;
        }
        // A collider on the character layer that has no doll component is no ground, so it must
        // not become a walk target.
        if (obj->layer() == characterLayer && type == SceneClickObjTypeEnum::Walk) continue;
        CallLua(m_LuaClickFunc, {PushInt(static_cast<int>(type)), PushVec(hit.point), PushObj(obj), PushInt(id)});
    }
    // Sent even when all hits were skipped, so the scripts can tell that the tap is finished.
    CallLua(m_LuaClickEndFunc, {});
}

void GameTownSceneControl::OnTouchPad() {
    if (DelayLuaFun::IsInCountDown() || !CanClick || !m_TouchPadRecognizer) return;
    const engine::Vector2 at = m_TouchPadRecognizer->touchLocation();
    // The first event of a touch fixes the point from which the drag is measured.
    if (!m_IsPadTouchStarted) {
        m_PadTouchStart = at;
        m_IsPadTouchStarted = true;
    }
    // With a threshold of 10, a start at (200, 300) and a finger at (206, 308) give exactly 10,
    // which is not yet a drag. Past that, the flag blocks taps and lets OnPan through, and the
    // callback gets the start point again at each event.
    if ((at - m_PadTouchStart).magnitude() > m_PadDragThreshold) {
        m_IsPadDragging = true;
        if (m_PanLeftFunc) m_PanLeftFunc(m_PadTouchStart);
    }
}

void GameTownSceneControl::OnTouchPadComplete() {
    m_IsPadTouchStarted = false;
    m_IsPadDragging = false;
    m_PadTouchStart = engine::Vector2();
}

void GameTownSceneControl::OnPan() {
    if (DelayLuaFun::IsInCountDown() || !CanClick || !m_PanRecognizer) return;
    // The pad decides what counts as a drag, so a pan does nothing until OnTouchPad has set the
    // flag.
    if (m_PanRecognizer->isOnUI || !m_IsPadDragging) return;
    // Just pans that start beyond the left 40 percent of the screen change the camera distance: on
    // a width of 1920 the start has to be past x = 768. The sign is turned round, so a delta of 10
    // in y gives an offset of -10.
    if (m_PanRecognizer->startPoint().x > 0.4f * static_cast<float>(engine::Screen::width())) {
        ChangeCameraDistanceByOffset(-m_PanRecognizer->deltaTranslation.y);
    }
}

// ---- ground marker

void GameTownSceneControl::CreateGroundEffect(const Vector3& pos) {
    // There is one marker at a time, so the old one is released before the new one starts.
    DeleteGroundEffect();
    m_GroundEffect = OrbitBattleEngine::PlayEffectOnPosition("Ui_Arrow_02", pos.x, pos.y, pos.z, 0.0f);
}

void GameTownSceneControl::DeleteGroundEffect() {
    // The effect may have ended by itself, so the Ref is tested before the release and emptied in
    // any case.
    if (GameBase::PoolCtrl* effect = m_GroundEffect.get()) effect->Release();
    m_GroundEffect = nullptr;
}

// ---- camera targets

void GameTownSceneControl::SetCameraTarget(engine::Transform* target, std::shared_ptr<HeadLookCameraConfig> config) {
    HeadLookCamera* cam = FollowCamera();
    if (cam == nullptr) return;
    // An explicit config wins. Without one, the front of the area list is used, which is the
    // highest level because OnOwnPlayerEnterArea keeps the list sorted. With no area either, the
    // target is set without a config.
    if (config) {
        cam->SetTarget(target, std::move(config), false);
    } else if (m_AreaCameraConfigs.empty()) {
        cam->SetTarget(target, nullptr, false);
    } else {
        cam->SetTarget(target, m_AreaCameraConfigs.front(), true);
    }
}

void GameTownSceneControl::ResetCameraTarget() {
    PlayerMoveController* own = m_OwnMoveCtrl.get();
    // Inside a camera area nothing is reset, so the area's view stays in force.
    if (FindPlayer(m_OwnUserID) != nullptr && m_AreaCameraConfigs.empty() && own != nullptr) {
        SetCameraTarget(own->transform(), nullptr);
    }
}

void GameTownSceneControl::SetSceneObjHeadLookCameraTarget(SceneObjEnum obj, bool on) {
    engine::Transform* t = SceneObjTransform(obj);
    auto* cfg = t != nullptr ? t->gameObject()->GetComponent<HeadLookCameraConfigObj>() : nullptr;
    // OnOwnPlayerStopMove reads this flag to decide whether arriving at the object moves the
    // camera to it. Objects without a config component are ignored.
    if (cfg != nullptr) cfg->m_IsSetConfigToTarget = on;
}

void GameTownSceneControl::CameraAniState(bool on) {
    if (HeadLookCamera* cam = FollowCamera()) cam->CameraAniState(on, false);
}

float GameTownSceneControl::GetHeadLookCameraYawAngle() const {
    HeadLookCamera* cam = m_HeadLookCamera.get();
    // 0 stands for "no camera or no config" as well as for a real yaw of 0.
    if (cam == nullptr || !cam->NowConfig()) return 0.0f;
    return cam->NowConfig()->m_YawAngle;
}

void GameTownSceneControl::ChangeCameraDistanceByOffset(float offset) {
    if (HeadLookCamera* cam = FollowCamera()) cam->ChangeCameraDistanceByOffset(offset);
}

void GameTownSceneControl::OnOwnPlayerStartMove(PlayerMoveController*, Vector3, GameObject*) {
    // During the scripted door walks and the camera animation the view belongs to the sequence, so
    // moving must not pull it back to the player.
    if (m_IsLeaveHomeWalking || m_IsGoHomeWalking || m_IsCameraAniPlaying) return;
    if (PlayerMoveController* own = m_OwnMoveCtrl.get()) SetCameraTarget(own->transform(), nullptr);
}

void GameTownSceneControl::OnOwnPlayerStopMove(PlayerMoveController*, Vector3, GameObject* target) {
    DeleteGroundEffect();
    // The marker goes in any case, but the rest needs an ordinary walk to an object: one that ends
    // at a bare point has no target and sends no arrival call.
    if (m_IsLeaveHomeWalking || m_IsGoHomeWalking || target == nullptr || m_IsCameraAniPlaying) return;
    auto* cfg = target->GetComponent<HeadLookCameraConfigObj>();
    if (cfg != nullptr && cfg->m_IsSetConfigToTarget) SetCameraTarget(target->transform(), cfg->m_Config);
    CallLua(m_LuaArriveFunc, {PushObj(target)});
}

// ---- trigger areas

void GameTownSceneControl::OnOwnPlayerEnterArea(engine::Collider* other) {
    GameObject* obj = other != nullptr ? other->gameObject() : nullptr;
    if (obj == nullptr) return;
    if (auto* cfg = obj->GetComponent<HeadLookCameraConfigObj>()) {
        if (cfg->m_Config->m_HeadLookCameraType != HeadLookCameraType::Area) return;
        // Areas can be reported more than once, for example by several colliders that share a
        // config; the list holds each config once.
        if (std::find(m_AreaCameraConfigs.begin(), m_AreaCameraConfigs.end(), cfg->m_Config) ==
            m_AreaCameraConfigs.end()) {
            m_AreaCameraConfigs.push_back(cfg->m_Config);
        }
        // The highest level comes first, because SetCameraTarget takes the front. The stable sort
        // keeps equal levels in order of entry: with levels 2 and 5 present, another 5 lands
        // behind the first 5 and doesn't take over the view.
        std::stable_sort(m_AreaCameraConfigs.begin(), m_AreaCameraConfigs.end(),
                         [](const auto& a, const auto& b) { return a->m_Level > b->m_Level; });
        if (PlayerMoveController* own = m_OwnMoveCtrl.get()) SetCameraTarget(own->transform(), nullptr);
    }
    if (auto* area = obj->GetComponent<AreaEffectConfigObj>()) StartAreaEffects(area);
}

void GameTownSceneControl::OnOwnPlayerExitArea(engine::Collider* other) {
    GameObject* obj = other != nullptr ? other->gameObject() : nullptr;
    if (obj == nullptr) return;
    if (auto* cfg = obj->GetComponent<HeadLookCameraConfigObj>()) {
        if (cfg->m_Config->m_HeadLookCameraType != HeadLookCameraType::Area) return;
        auto it = std::find(m_AreaCameraConfigs.begin(), m_AreaCameraConfigs.end(), cfg->m_Config);
        if (it != m_AreaCameraConfigs.end()) m_AreaCameraConfigs.erase(it);
        // The removal keeps the order, so the next highest area takes over, or the plain follow
        // view if the list is now empty.
        if (PlayerMoveController* own = m_OwnMoveCtrl.get()) SetCameraTarget(own->transform(), nullptr);
    }
    if (auto* area = obj->GetComponent<AreaEffectConfigObj>()) StopAreaEffects(area);
}

void GameTownSceneControl::StartAreaEffects(AreaEffectConfigObj* area) {
    for (const auto& entry : area->m_Configs) {
        if (!entry) continue;
        // The list holds an entry once, but the start is scheduled at each call. The timer's
        // function keeps its own copy of the entry, so it doesn't depend on the list.
        if (std::find(m_AreaEffectConfigs.begin(), m_AreaEffectConfigs.end(), entry) == m_AreaEffectConfigs.end()) {
            m_AreaEffectConfigs.push_back(entry);
        }
        SetDelayTimeCallback(entry->m_StartDelayTime, Action::From([entry] { entry->StartEffect(); }));
    }
}

void GameTownSceneControl::StopAreaEffects(AreaEffectConfigObj* area) {
    for (const auto& entry : area->m_Configs) {
        if (!entry) continue;
        auto it = std::find(m_AreaEffectConfigs.begin(), m_AreaEffectConfigs.end(), entry);
        if (it != m_AreaEffectConfigs.end()) m_AreaEffectConfigs.erase(it);
        // Scheduled whether or not the entry was in the list, after a delay of its own.
        SetDelayTimeCallback(entry->m_StopDelayTime, Action::From([entry] { entry->StopEffect(); }));
    }
}

void GameTownSceneControl::PlayAreaSounds() {
    for (const auto& obj : m_SoundConfigObjs) {
        if (HeadLookCameraConfigObj* o = obj.get()) o->PlaySound();
    }
}

void GameTownSceneControl::StopAreaSounds() {
    for (const auto& obj : m_SoundConfigObjs) {
        if (HeadLookCameraConfigObj* o = obj.get()) o->StopSound();
    }
    // Emptied after stopping, so PlayAreaSounds has nothing to play until the list is filled
    // again.
    m_SoundConfigObjs.clear();
}

// ---- entry and home-door sequences

void GameTownSceneControl::SetOwnJoystick(bool on) {
    if (PlayerMoveController* own = m_OwnMoveCtrl.get()) own->SetIsJoyStickMode(on);
}

void GameTownSceneControl::SetHomeDoorObstacleState(bool on) {
    if (GameObject* o = m_HomeDoorObstacle.get()) o->SetActive(on);
}

// Hands the camera to the animator and arms `m_IsCheckCameraAni`. The animation counts as playing
// once UpdateCameraAni sees one of its states, since the animator doesn't switch state at once.
void GameTownSceneControl::StartCameraAni() {
    if (HeadLookCamera* cam = FollowCamera()) cam->CameraAniState(true, false);
    if (engine::Animator* a = m_CameraMoveAnimator.get()) {
        a->SetRuntimeAnimatorController(m_RuntimeAnimatorController);
        a->SetBool("IsPlay", true);
    }
    m_IsCheckCameraAni = true;
}

void GameTownSceneControl::StopCameraAni() {
    m_IsCameraAniPlaying = false;
    if (HeadLookCamera* cam = FollowCamera()) cam->CameraAniState(false, false);
    if (engine::Animator* a = m_CameraMoveAnimator.get(); a != nullptr && a->isInitialized()) a->SetBool("IsPlay", false);
}

// Polls the animator for the two camera states and sets a timer for the length of the one it
// finds. Camera_02 leads on to TryPlayLeaveHome, which arms the check again; Camera_03 ends the
// sequence and runs the entry callback. The callback therefore outlasts the first state.
void GameTownSceneControl::UpdateCameraAni() {
    engine::Animator* a = m_CameraMoveAnimator.get();
    if (a == nullptr || !m_IsCheckCameraAni || !a->isInitialized()) return;
    const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    if (info.IsName("Camera_02")) {
        // Disarmed at once, because the state stays current for many frames and each of them would
        // start another timer.
        m_IsCheckCameraAni = false;
        m_IsCameraAniPlaying = true;
        SetDelayTimeCallback(info.length, Action::From([this] {
                                 m_IsCameraAniPlaying = false;
                                 if (engine::Animator* cam = m_CameraMoveAnimator.get()) cam->SetBool("IsPlay", false);
                                 TryPlayLeaveHome();
                             }));
    } else if (info.IsName("Camera_03")) {
        m_IsCheckCameraAni = false;
        m_IsCameraAniPlaying = true;
        SetDelayTimeCallback(info.length, Action::From([this] {
                                 StopCameraAni();
                                 // Moved out and cleared before it runs, so a callback that starts
                                 // a new entry can store its own function without having it wiped
                                 // afterwards.
                                 EnterTownFunc done = std::move(m_EnterTownCallback);
                                 m_EnterTownCallback = nullptr;
                                 if (done) done();
                             }));
    }
}

// Works just from the closed state, "Default". The flag covers the time until UpdateHomeDoor sees
// the door in "DoorOpen", so repeated calls don't play the sound again.
void GameTownSceneControl::OpenHomeDoor() {
    engine::Animator* door = m_HomeDoorAnimator.get();
    if (m_IsDoorOpening || !StateIs(door, "Default")) return;
    m_IsDoorOpening = true;
    door->SetBool("DoorOpen", true);
    if (AudioManager* audio = FindAudioManager()) audio->Play(SoundType::SE, 235);
}

// The counterpart of OpenHomeDoor: a door that hasn't reached "DoorOpen" is left alone.
void GameTownSceneControl::CloseHomeDoor() {
    engine::Animator* door = m_HomeDoorAnimator.get();
    if (m_IsDoorClosing || !StateIs(door, "DoorOpen")) return;
    m_IsDoorClosing = true;
    door->SetBool("DoorClose", true);
    if (AudioManager* audio = FindAudioManager()) audio->Play(SoundType::SE, 235);
}

void GameTownSceneControl::UpdateHomeDoor() {
    engine::Animator* door = m_HomeDoorAnimator.get();
    PlayerMoveController* own = m_OwnMoveCtrl.get();
    // Without a door or an own player none of the flags below move on.
    if (door == nullptr || own == nullptr) return;
    if (m_IsLeaveHomeWalking) {
        DollControl* doll = own->PlayerDoll();
        engine::NavMeshAgent* agent = doll != nullptr ? doll->NavAgent() : nullptr;
        // The agent's remaining distance has a meaning just while it is on the navigation mesh, so
        // that is tested first. With a stopping distance of 0.5, the walk ends at a remaining 0.5
        // or less.
        if (agent != nullptr && agent->isOnNavMesh() && agent->remainingDistance() <= agent->stoppingDistance()) {
            m_IsLeaveHomeWalking = false;
            SetDelayTimeCallback(1.0f, Action::From([this] { SetPetFollowState(m_OwnUserID, false); }));
        }
    }
    if (m_IsDoorOpening && StateIs(door, "DoorOpen")) {
        m_IsDoorOpening = false;
        // The parameter is cleared once the open state has run its length, so it doesn't ask for
        // another opening when the door is back in "Default".
        SetDelayTimeCallback(door->GetCurrentAnimatorStateInfo(0).length, Action::From([this] {
                                 if (engine::Animator* d = m_HomeDoorAnimator.get()) d->SetBool("DoorOpen", false);
                             }));
    }
    // Back in "Default" the closing is over, and OpenHomeDoor will work again.
    if (m_IsDoorClosing && StateIs(door, "Default")) {
        m_IsDoorClosing = false;
        door->SetBool("DoorClose", false);
    }
}

void GameTownSceneControl::PlaceOwnPlayerAndGoto(SceneObjEnum from, float yaw, SceneObjEnum to) {
    PlayerMoveController* own = m_OwnMoveCtrl.get();
    DollControl* doll = own != nullptr ? own->PlayerDoll() : nullptr;
    if (doll == nullptr) return;
    const Vector3 start = GetSceneObjPos(from).second;
    // Looks for a walkable spot close by first, then within 5 units, and falls back on the point
    // itself, so the player is placed in any case.
    auto [found, spot] = RandomPoint(start, 0.5f);
    if (!found) std::tie(found, spot) = RandomPoint(start, 5.0f);
    if (!found) spot = start;
    doll->SetBornPos(spot, yaw);
    OwnPlayerGoto(GetSceneObjPos(to).second);
}

void GameTownSceneControl::EnterTownWithFirstEnterTownAni(EnterTownFunc callback) {
    m_EnterTownCallback = std::move(callback);
    if (m_HeadLookCamera.get() == nullptr) m_HeadLookCamera = gameObject()->GetComponent<HeadLookCamera>();
    HeadLookCamera* cam = FollowCamera();
    if (cam == nullptr) return;
    cam->CameraAniState(true, false);
    if (engine::Animator* a = m_CameraMoveAnimator.get(); a != nullptr && a->isInitialized()) a->SetBool("IsPlay", true);
    m_IsCheckCameraAni = true;
    // The player stays hidden and clicks stay off until the first timer in TryPlayLeaveHome turns
    // both back.
    SetOwnPlayerShowState(false);
    CanClick = false;
}

void GameTownSceneControl::EnterTownWithLeaveHomeAni(EnterTownFunc callback) {
    // The callback waits for UpdateCameraAni to finish the Camera_03 state.
    m_EnterTownCallback = std::move(callback);
    if (m_HeadLookCamera.get() == nullptr) m_HeadLookCamera = gameObject()->GetComponent<HeadLookCamera>();
    TryPlayLeaveHome();
}

void GameTownSceneControl::TryPlayLeaveHome() {
    // An earlier run ends by disabling the animator, so it has to be enabled before
    // StartCameraAni.
    if (engine::Animator* a = m_CameraMoveAnimator.get()) a->SetEnabled(true);
    CanClick = false;
    OpenHomeDoor();
    SetOwnJoystick(false);
    // The obstacle is taken away before the walk through the door and comes back in the last step.
    SetHomeDoorObstacleState(false);
    StartCameraAni();
    // The second timer starts inside the first, so the times add up: with 1 second for the door
    // and 3 for the walk, the player sets off at 1, and joystick and obstacle return at 4. Clicks
    // work again from the first step on.
    SetDelayTimeCallback(OwnPlayerLeaveHomeDoorOpenTime, Action::From([this] {
        if (m_OwnMoveCtrl.get() != nullptr) {
            SetOwnPlayerShowState(true);
            PlaceOwnPlayerAndGoto(SceneObjEnum::Other_Born0, 180.0f, SceneObjEnum::PF_Born);
            // Keeps the start and stop handlers from moving the camera or reporting an arrival;
            // UpdateHomeDoor clears it when the walk is done.
            m_IsLeaveHomeWalking = true;
        }
        CanClick = true;
        SetDelayTimeCallback(OwnPlayerLeaveHomeAniTime, Action::From([this] {
            if (engine::Animator* a = m_CameraMoveAnimator.get()) a->SetEnabled(false);
            SetOwnJoystick(true);
            SetHomeDoorObstacleState(true);
        }));
    }));
}

void GameTownSceneControl::EnterTownWithNoAni() {
    SetPetFollowState(m_OwnUserID, false);
    if (HeadLookCamera* cam = FollowCamera()) {
        // Set first, so it already holds for the two state changes that follow.
        cam->SetChangeCameraImmediately(true);
        cam->CameraAniState(true, false);
        cam->CameraAniState(false, true);
    }
    CanClick = true;
    if (engine::Animator* a = m_CameraMoveAnimator.get()) a->SetRuntimeAnimatorController(m_RuntimeAnimatorController);
    OpenHomeDoor();
}

void GameTownSceneControl::TryPlayGoHome(float seconds, EnterTownFunc callback) {
    // Nothing in this sequence turns clicks on again; the next entry into the town does that.
    CanClick = false;
    SetOwnPlayerShowState(true);
    if (m_OwnMoveCtrl.get() != nullptr) {
        // The leave-home walk in reverse: from the town's start point to the door, facing yaw 0
        // instead of 180.
        PlaceOwnPlayerAndGoto(SceneObjEnum::PF_Born, 0.0f, SceneObjEnum::Other_Born0);
        m_IsGoHomeWalking = true;
    }
    OpenHomeDoor();
    // The callback comes last, when the door has been told to close, the player is hidden and the
    // walk flag is cleared. The flag goes by time here, not by arrival.
    SetDelayTimeCallback(seconds, Action::From([this, callback] {
                             CloseHomeDoor();
                             SetOwnPlayerShowState(false);
                             m_IsGoHomeWalking = false;
                             if (callback) callback();
                         }));
    if (PlayerMoveController* own = m_OwnMoveCtrl.get()) own->SetStopDistance(0.0f);
    SendPetToSceneObj(m_OwnUserID, SceneObjEnum::Other_BornPet);
}
