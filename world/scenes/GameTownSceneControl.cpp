/*
 * Runs the town scene: it finds the named scene anchors, creates and removes the player, pet and
 * NPC dolls, moves them, and passes events to Lua. Characters live in three maps, players and NPCs
 * keyed by their own id and pets by their owner's id, and the Find helpers return null for an
 * unknown key. Creation makes a doll through the base class, takes a PlayerMoveController from its
 * object, configures it and then stores it in the matching map; work that needs the loaded model
 * waits for the load callback. m_OwnUserID and m_OwnMoveCtrl single out the local player, so that
 * player is created before its pet. Release shuts everything down in a fixed order and puts the
 * global audio, bubble and click settings back.
 */
#include "world/scenes/GameTownSceneControl.h"

#include <algorithm>
#include <array>

#include "base/Random.h"
#include "core/DebugLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "fx/AudioManager.h"
#include "fx/ShadowProjector.h"
#include "lua/EngineValues.h"
#include "lua/ObjectBox.h"
#include "lua/Stack.h"
#include "world/cameras/HeadLookCamera.h"
#include "world/characters/BubbleInfo.h"
#include "world/characters/PlayerMoveController.h"
#include "world/scenes/SceneTaps.h"

using engine::GameObject;
using engine::Vector3;

namespace {
// Indexed by the integer value of SceneObjEnum, so the order here must match the enum exactly. The
// names are also the child object names searched for under the scene root, and renaming an entry
// breaks that lookup.
constexpr std::array<const char*, 30> kSceneObjNames = {
    "None",        "PF_Born",        "PF_Start",      "PF_Home",        "PF_Arena",          "PF_RankList",
    "PF_BossDoor", "PF_Island",      "PF_Statue",     "PF_EndlessCity", "PF_AirShip",        "PF_SpecialAmuse",
    "PF_Institute", "PF_Businessman", "PF_AwakeWay",  "AF_Arena",       "AF_RankList",       "AF_BossDoor",
    "AF_Island",   "AF_EndlessCity", "AF_AirShip",    "Npc_1",          "Npc_2",             "Npc_3",
    "Npc_4",       "Npc_5",          "Other_Door",    "Other_Born0",    "Other_BornPet",     "Other_StatueAnchor"};

// Maps an enum value to the parent node holding its object, by ranges over kSceneObjNames: 0 to 14
// PF, 15 to 20 AF, 21 to 25 Npc, the rest Other. Inserting a name in the table means shifting
// these limits too. For example, 16 gives AF_root, which with its table name makes the path
// "AF_root/AF_RankList".
const char* GroupOf(int value) {
    if (value <= 14) return "PF_root";
    if (value <= 20) return "AF_root";
    if (value <= 25) return "Npc_root";
    return "Other_root";
}

// Snaps a point to the nav mesh within a distance of 1. On a miss the flag is false and the input
// point comes back unchanged, so callers must check the flag before treating it as walkable.
std::pair<bool, Vector3> Sample(const Vector3& at) {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(at, hit, 1.0f, engine::NavMesh::AllAreas)) return {true, hit.position};
    return {false, at};
}
}  // namespace

// Yields the table name for 0 to 29, a fixed name for the count value 30, and plain digits for
// anything else, so an out-of-range cast never indexes past the table. CreateNPC uses the result
// as a doll name.
std::string ToString(SceneObjEnum value) {
    const int v = static_cast<int>(value);
    if (v >= 0 && v < static_cast<int>(kSceneObjNames.size())) return kSceneObjNames[static_cast<std::size_t>(v)];
    if (v == 30) return "SceneFuncObj_Num";
    return std::to_string(v);
}

// ---- area effects

void AreaEffectConfig::StartEffect() {
    engine::Animator* a = m_EffectAnimator.get();
    if (a != nullptr && !m_StartParam.empty()) a->SetBool(m_StartParam, true);
}

// Drops the start flag and raises the stop flag; either parameter may be left empty and is then
// skipped. The stop flag stays raised until Step sees that the animator has settled.
void AreaEffectConfig::StopEffect() {
    engine::Animator* a = m_EffectAnimator.get();
    if (a == nullptr) return;
    if (!m_StartParam.empty()) a->SetBool(m_StartParam, false);
    if (!m_StopParam.empty()) a->SetBool(m_StopParam, true);
}

// Lowers the stop flag once layer 0 is back in the state named "Default". Clearing it any earlier
// could cancel the transition that StopEffect asked for, so this polls each frame instead of
// resetting straight away. The animator is not queried before it is initialized.
void AreaEffectConfig::Step() {
    engine::Animator* a = m_EffectAnimator.get();
    if (a == nullptr || m_StopParam.empty() || !a->isInitialized()) return;
    if (a->GetBool(m_StopParam) && a->GetCurrentAnimatorStateInfo(0).IsName("Default")) a->SetBool(m_StopParam, false);
}

void AreaEffectConfigObj::Awake() {
    for (std::size_t i = 0; i < m_Configs.size(); ++i) {
        // The index counts empty slots as well: with slot 0 empty on an object called Door, the
        // next config is named Door_1.
        if (m_Configs[i]) m_Configs[i]->m_Name = gameObject()->name() + "_" + std::to_string(i);
    }
}

void AreaEffectConfigObj::Update() {
    for (const auto& c : m_Configs) {
        if (c) c->Step();
    }
}

// ---- life

GameTownSceneControl::GameTownSceneControl() = default;
GameTownSceneControl::~GameTownSceneControl() = default;

// Null before the first Awake or InitSceneObjs and after the current instance is destroyed, so
// callers need to check.
GameTownSceneControl* GameTownSceneControl::GetInst() { return s_Inst.get(); }

void GameTownSceneControl::Awake() { s_Inst = this; }

// Gestures are added on enable and removed on disable, so a disabled town does not react to taps.
// The anchors are looked up again each time the object is enabled.
void GameTownSceneControl::OnEnable() {
    InitSceneObjs();
    AddGestures();
}

void GameTownSceneControl::OnDisable() { RemoveGestures(); }

void GameTownSceneControl::Update() {
    SceneDollBase::Update();
    UpdateCameraAni();
    UpdateHomeDoor();
}

void GameTownSceneControl::OnDestroy() {
    SceneDollBase::OnDestroy();
    Release();
    // Cleared only while it still points here; if another town has already registered itself, its
    // registration must survive this one's destruction.
    if (s_Inst.get() == this) s_Inst = nullptr;
}

// Rebuilds the anchor map from the hierarchy under m_SceneObjsRoot. An object that is not found
// gets no entry, so later lookups for it return null and the callers treat the place as absent.
void GameTownSceneControl::InitSceneObjs() {
    s_Inst = this;
    m_SceneObjDict.clear();
    engine::Transform* root = m_SceneObjsRoot.get();
    for (int v = 0; v < 30 && root != nullptr; ++v) {
        engine::Transform* t = root->Find(std::string(GroupOf(v)) + "/" + kSceneObjNames[static_cast<std::size_t>(v)]);
        if (t == nullptr) continue;
        m_SceneObjDict[static_cast<SceneObjEnum>(v)] = t;
        auto* cfg = t->gameObject()->GetComponent<HeadLookCameraConfigObj>();
        // A negative audio id means the camera config has no sound of its own, so it is left out
        // of the sound list.
        if (cfg != nullptr && cfg->m_Config->m_AudioID >= 0) m_SoundConfigObjs.emplace_back(cfg);
    }
    // The obstacle is optional: with a door but no such child, the stored pointer becomes null.
    if (engine::Transform* door = SceneObjTransform(SceneObjEnum::Other_Door)) {
        engine::Transform* obstacle = door->Find("Town_Door/Door_Obstacle");
        m_HomeDoorObstacle = obstacle != nullptr ? obstacle->gameObject() : nullptr;
    }
    BubbleInfo::PreLoadPrefab();
}

// Common lookup behind the scene object queries, RandomWalk and the door setup. Returns null both
// for an anchor that was never found and for one whose reference no longer resolves.
engine::Transform* GameTownSceneControl::SceneObjTransform(SceneObjEnum obj) const {
    auto it = m_SceneObjDict.find(obj);
    return it != m_SceneObjDict.end() ? it->second.get() : nullptr;
}

HeadLookCamera* GameTownSceneControl::FollowCamera() { return m_HeadLookCamera.get(); }

// Calls a Lua callback as a method: the function goes on the stack first, then m_LuaSelf, then the
// arguments in order. An unset function is ignored, and exceptions are logged here so that a
// script error does not unwind into the engine code that raised the event.
void GameTownSceneControl::CallLua(const lua::LuaFunction& fn,
                                   const std::vector<std::function<void(lua_State*)>>& args) {
    if (!fn) return;
    try {
        lua_State* L = fn.PushForCall();
        m_LuaSelf.Push(L);
        for (const auto& push : args) push(L);
        // The extra one counts m_LuaSelf. A position sync passes one vector, so the call is made
        // with 2 arguments and expects no results.
        fn.PCall(static_cast<int>(args.size()) + 1, 0);
    } catch (const std::exception& e) {
        DebugLog::LogE("{0}", e.what());
    }
}

namespace {
// Captures the vector by value, so the returned pusher stays valid after the caller's variable has
// gone.
std::function<void(lua_State*)> PushVec(Vector3 v) {
    return [v](lua_State* L) { lua::Stack<Vector3>::Push(L, v); };
}
}  // namespace

// ---- characters

void GameTownSceneControl::OnLoadModelOk(int id, LoadModelType kind) {
    if (m_LoadModelOkFunc) m_LoadModelOkFunc(id, kind);
}

// Applied when a model finishes loading while dolls are hidden. SetAllDollShowState can only
// switch models that exist at that moment, so without this a late one would appear in a hidden
// scene.
void GameTownSceneControl::HideWhenDollsHidden(DollControl* doll) {
    if (!m_IsDollShow && doll != nullptr && doll->ModelObj() != nullptr) doll->ModelObj()->SetActive(false);
}

// Reuses a controller already on the doll's object and adds one only if there is none. Init runs
// only while the controller has no doll yet, so a controller that is already bound is not set up
// twice. The optional log text takes the id as {0} and is written when Init still leaves no doll.
PlayerMoveController* GameTownSceneControl::TakeController(DollControl* doll, int id, const char* nullLog) {
    auto* ctrl = doll->gameObject()->GetComponent<PlayerMoveController>();
    if (ctrl == nullptr) ctrl = doll->gameObject()->AddComponent<PlayerMoveController>();
    if (ctrl->PlayerDoll() == nullptr) ctrl->Init();
    if (nullLog != nullptr && ctrl->PlayerDoll() == nullptr) DebugLog::LogE(nullLog, id);
    return ctrl;
}

// Builds the local player in one pass: doll, scale, controller, sync timer, camera target, then
// movement and area callbacks. With recreate set, the existing pet is kept and the area sounds are
// not started again.
void GameTownSceneControl::CreateOwnPlayer(const std::string& model, int scale, int id, const std::string& nickname,
                                           const Vector3& pos, bool recreate, bool needShadow, int headOffset) {
    if (FindPlayer(id) != nullptr) RemoveOnePlayer(id, !recreate);
    m_IsOwnPlayerNeedShadow = needShadow;
    // Set before anything else is created, because the pet code compares owner ids with it to
    // decide whether a pet belongs to the local player.
    m_OwnUserID = id;
    // The callbacks below go through this reference and test it on each call, since they can fire
    // after the scene object has gone.
    engine::Ref<GameTownSceneControl> self(this);
    DollControl* doll = CreateDoll(model, scale, "OwnPlayer", m_OwnHeroRoot.get(), pos, DollTypeEnum::Player, true,
                                   false, false, [self, id](DollControl* d) {
                                       GameTownSceneControl* town = self.get();
                                       if (town == nullptr) return;
                                       town->OnLoadModelOk(id, LoadModelType::OwnPlayer);
                                       OrbitActorCtrl* actor = d != nullptr ? d->ActorCtrl() : nullptr;
                                       if (actor != nullptr && actor->m_kAnimCtrl != nullptr) {
                                           // The walk animation speed can only be set here,
                                           // because the animation controller belongs to the actor
                                           // that comes with the loaded model.
                                           actor->m_kAnimCtrl->SetAnimSpeed(AnimType::WALK, town->PlayerMoveAniSpeed);
                                       }
                                   });
    // The scale argument is a percentage: 100 gives 1.0 and 150 gives 1.5 on all three axes.
    const float s = static_cast<float>(scale) / 100.0f;
    doll->transform()->SetLocalScale(Vector3(s, s, s));
    doll->HPOffsetY = headOffset;
    doll->SetBornPos(pos, 180.0f);
    PlayerMoveController* ctrl = TakeController(doll, id, nullptr);
    m_OwnMoveCtrl = ctrl;
    ctrl->PlayerID = id;
    ctrl->SetIsOwePlayer(true);
    SetCDTimeCallback(m_fSyncPosTime, Action::From([this] { SyncOwnPlayerDestination(); }));
    ctrl->SetPlayerSpeed(PlayerMoveSpeed, PlayerMoveAcceleration);
    ctrl->SetPlayerMoveInfo(MoveIsUseTimeDelta, MoveDisPerFrame);
    m_HeadLookCamera = gameObject()->GetComponent<HeadLookCamera>();
    if (m_HeadLookCamera.get() == nullptr) {
        DebugLog::LogE("!!!Can't find HeadLookCamera!!!");
        return;
    }
    SetCameraTarget(ctrl->transform(), nullptr);
    ctrl->SetPlayerName(nickname, true, CheckCameraCanViewLength, CheckCameraCanViewBound);
    ctrl->SetStopDistance(OffsetOfDesAndMaster);
    ctrl->StartMoveFunc = PlayerMoveController::MoveFunc::From(
        [self](PlayerMoveController* c, Vector3 at, GameObject* t) {
            if (GameTownSceneControl* town = self.get()) town->OnOwnPlayerStartMove(c, at, t);
        });
    ctrl->StopMoveFunc = PlayerMoveController::MoveFunc::From(
        [self](PlayerMoveController* c, Vector3 at, GameObject* t) {
            if (GameTownSceneControl* town = self.get()) town->OnOwnPlayerStopMove(c, at, t);
        });
    ctrl->EnterAreaFunc = PlayerMoveController::AreaFunc::From([self](engine::Collider* c) {
        if (GameTownSceneControl* town = self.get()) town->OnOwnPlayerEnterArea(c);
    });
    ctrl->ExitAreaFunc = PlayerMoveController::AreaFunc::From([self](engine::Collider* c) {
        if (GameTownSceneControl* town = self.get()) town->OnOwnPlayerExitArea(c);
    });
    m_PlayerDict[id] = ctrl;
    ctrl->SetIsCanJoyStickUntilAutoGoto(IsCanJoyStickUntilAutoGoto);
    if (!recreate) PlayAreaSounds();
    ctrl->SetIsJoyStickMode(false);
}

// Swaps the local player's model in place, for instance after a change of look. Does nothing if no
// local player exists.
void GameTownSceneControl::ReCreateOwnPlayer(const std::string& model, int scale, int id, const std::string& nickname,
                                             bool hide, bool needShadow, int headOffset) {
    PlayerMoveController* own = FindPlayer(m_OwnUserID);
    if (own == nullptr) return;
    // Copied before the call below, which removes the old player along with the transform this is
    // read from.
    const Vector3 at = own->transform()->position();
    CreateOwnPlayer(model, scale, id, nickname, at, true, needShadow, headOffset);
    // The pet outlived the swap but was following the old player's transform, so it has to be
    // pointed at the new one.
    SetPetFollowState(id, false);
    SetOwnPlayerShowState(!hide);
}

// Creates another user's character, replacing one with the same id. Unlike the local player it
// gets no movement callbacks, faces a random direction, and its model is hidden on load if dolls
// are currently hidden.
void GameTownSceneControl::CreateOtherPlayer(const std::string& model, int scale, int id, const std::string& nickname,
                                             const Vector3& pos, bool recreate, bool randomWalk, int headOffset) {
    if (FindPlayer(id) != nullptr) {
        RemoveOnePlayer(id, !recreate);
        if (FindPlayer(id) != nullptr) return;
    }
    engine::Ref<GameTownSceneControl> self(this);
    DollControl* doll = CreateDoll(model, scale, "OtherPlayer_" + std::to_string(id), m_OtherHeroRoot.get(), pos,
                                   DollTypeEnum::OtherPlayer, true, false, true, [self, id](DollControl* d) {
                                       GameTownSceneControl* town = self.get();
                                       if (town == nullptr) return;
                                       town->OnLoadModelOk(id, LoadModelType::OtherPlayer);
                                       town->HideWhenDollsHidden(d);
                                   });
    const float s = static_cast<float>(scale) / 100.0f;
    doll->transform()->SetLocalScale(Vector3(s, s, s));
    doll->SetBornPos(pos, static_cast<float>(base::Random::Default().Range(0, 360)));
    doll->HPOffsetY = headOffset;
    PlayerMoveController* ctrl = TakeController(doll, id, "PlayerDoll[{0}] is null");
    ctrl->PlayerID = id;
    ctrl->SetPlayerSpeed(PlayerMoveSpeed, PlayerMoveAcceleration);
    if (randomWalk) {
        // Holds the controller by reference because the player may be removed during the 5 to 10
        // second wait; the walk is then skipped.
        engine::Ref<PlayerMoveController> walker(ctrl);
        SetCDTimeCallback(base::Random::Default().Range(5.0f, 10.0f), Action::From([this, walker] {
                              if (PlayerMoveController* c = walker.get()) RandomWalk(c);
                          }));
    }
    ctrl->SetPlayerName(nickname, true, CheckCameraCanViewLength, CheckCameraCanViewBound);
    m_PlayerDict[id] = ctrl;
}

// Picks a spot on the half circle behind the owner, at distance OffsetOfPetAndMaster from the
// centre. A yaw of 0 is straight behind, while -90 and 90 are directly to either side, so the pet
// is not placed in front.
Vector3 GameTownSceneControl::RandomPetPoint(const Vector3& centre, const Vector3& forward) const {
    const Vector3 back = (-forward).normalized();
    auto candidate = [&] {
        const float yaw = static_cast<float>(base::Random::Default().Range(-90, 90));
        return centre + engine::Quaternion::Euler(0.0f, yaw, 0.0f) * back * OffsetOfPetAndMaster;
    };
    // Up to 30 random candidates are tried against the nav mesh. If none fits, a last one is
    // returned without being sampled, so the result is not guaranteed to be walkable.
    for (int i = 0; i < 30; ++i) {
        auto [found, at] = Sample(candidate());
        if (found) return at;
    }
    return candidate();
}

void GameTownSceneControl::CreatePet(const std::string& model, int scale, int ownerId, const Vector3& pos,
                                     bool needShadow) {
    // Pets are keyed by owner, so an owner has at most one and a new pet replaces the old.
    RemoveOnePet(ownerId);
    const bool own = ownerId == m_OwnUserID;
    engine::Ref<GameTownSceneControl> self(this);
    DollControl* doll = CreateDoll(model, scale, "Pet_" + std::to_string(ownerId),
                                   own ? m_OwnHeroRoot.get() : m_OtherHeroRoot.get(), pos, DollTypeEnum::Pet, true,
                                   false, false, [self, ownerId, needShadow](DollControl* d) {
                                       GameTownSceneControl* town = self.get();
                                       if (town == nullptr) return;
                                       town->OnLoadModelOk(ownerId, LoadModelType::Pet);
                                       if (ownerId == town->m_OwnUserID) town->m_IsOwnPetNeedShadow = needShadow;
                                       town->HideWhenDollsHidden(d);
                                   });
    // Multiplies the scale the doll already has, where the player code overwrites it: a doll left
    // at 1.0 by CreateDoll ends at 1.4.
    doll->transform()->SetLocalScale(doll->transform()->localScale() * 1.4f);
    PlayerMoveController* owner = FindPlayer(ownerId);
    if (owner == nullptr) return;
    const Vector3 forward = owner->transform()->forward();
    const Vector3 spot = RandomPetPoint(pos, forward);
    doll->transform()->SetForward(forward);
    // Moves through the agent rather than the transform, so that the agent's own idea of its
    // position agrees with where the pet stands.
    if (engine::NavMeshAgent* agent = doll->NavAgent()) agent->Warp(spot);
    PlayerMoveController* ctrl = TakeController(doll, ownerId, "petMoveCtrl.PlayerDoll[{0}] is null");
    // A pet's controller carries id 0; its owner is known only from the m_PetDict key.
    ctrl->PlayerID = 0;
    ctrl->SetPlayerSpeed(PlayerMoveSpeed, PlayerMoveAcceleration);
    ctrl->SetStopDistance(OffsetOfPetAndMaster);
    // Another user's pet follows its owner at once. The local player's pet starts without a target
    // and follows only after SetPetFollowState(id, false).
    if (!own) ctrl->SetPetTarget(owner->transform());
    m_PetDict[ownerId] = ctrl;
}

void GameTownSceneControl::ReCreatePet(const std::string& model, int scale, int ownerId, bool needShadow) {
    PlayerMoveController* pet = FindPet(m_OwnUserID);
    if (pet == nullptr) return;
    CreatePet(model, scale, ownerId, pet->transform()->position(), needShadow);
    SetPetFollowState(ownerId, false);
}

// Places an NPC on its anchor under Npc_root and copies the anchor's position, rotation and scale.
// Without an anchor for the id, no NPC is created.
void GameTownSceneControl::CreateNPC(const std::string& model, int scale, int npcId, const std::string& name,
                                     int headOffset) {
    RemoveOneNpc(npcId);
    if (FindNpc(npcId) != nullptr) return;
    engine::Transform* root = m_SceneObjsRoot.get();
    engine::Transform* anchor = root != nullptr ? root->Find("Npc_root/Npc_" + std::to_string(npcId)) : nullptr;
    if (anchor == nullptr) return;
    engine::Ref<GameTownSceneControl> self(this);
    // NPC ids start at 1 while their enum values start at 21, hence the offset: id 3 becomes 23
    // and the doll is named Npc_3. RemoveOneNpc later finds the doll by this object name.
    DollControl* doll = CreateDoll(model, scale, ToString(static_cast<SceneObjEnum>(npcId + 20)), anchor,
                                   anchor->position(), DollTypeEnum::Npc, false, false, true,
                                   [self, npcId](DollControl* d) {
                                       GameTownSceneControl* town = self.get();
                                       if (town == nullptr) return;
                                       town->OnLoadModelOk(npcId, LoadModelType::Npc);
                                       town->HideWhenDollsHidden(d);
                                   });
    doll->transform()->SetLocalPosition(Vector3::zero());
    doll->transform()->SetPosition(anchor->position());
    doll->transform()->SetLocalRotation(anchor->localRotation());
    doll->transform()->SetLocalScale(anchor->localScale());
    doll->HPOffsetY = headOffset;
    PlayerMoveController* ctrl = TakeController(doll, npcId, nullptr);
    ctrl->PlayerID = npcId;
    if (!name.empty()) ctrl->SetPlayerName(name, true, CheckCameraCanViewLength, CheckCameraCanViewBound);
    m_NpcDict[npcId] = ctrl;
}

PlayerMoveController* GameTownSceneControl::FindPlayer(int id) const {
    auto it = m_PlayerDict.find(id);
    return it != m_PlayerDict.end() ? it->second.get() : nullptr;
}
PlayerMoveController* GameTownSceneControl::FindPet(int ownerId) const {
    auto it = m_PetDict.find(ownerId);
    return it != m_PetDict.end() ? it->second.get() : nullptr;
}
PlayerMoveController* GameTownSceneControl::FindNpc(int npcId) const {
    auto it = m_NpcDict.find(npcId);
    return it != m_NpcDict.end() ? it->second.get() : nullptr;
}

// Releases the character before erasing its entry, since the controller is reached through that
// entry. The pet is removed even when the player itself was not found.
void GameTownSceneControl::RemoveOnePlayer(int id, bool withPet) {
    if (auto it = m_PlayerDict.find(id); it != m_PlayerDict.end()) {
        scenes::ReleaseCharacter(*this, it->second.get(), true);
        m_PlayerDict.erase(it);
    }
    if (withPet) RemoveOnePet(id);
}

void GameTownSceneControl::RemoveOnePet(int ownerId) {
    auto it = m_PetDict.find(ownerId);
    if (it == m_PetDict.end()) return;
    scenes::ReleaseCharacter(*this, it->second.get(), true);
    m_PetDict.erase(it);
}

void GameTownSceneControl::RemoveOneNpc(int npcId) {
    auto it = m_NpcDict.find(npcId);
    if (it == m_NpcDict.end()) return;
    if (PlayerMoveController* ctrl = it->second.get()) RemoveDoll(ctrl->gameObject()->name(), false, true);
    m_NpcDict.erase(npcId);
}

// Releases each player together with the pet stored under the same id, then empties both maps.
void GameTownSceneControl::RemoveAllPlayer() {
    // The ids are copied first so that the loop does not iterate over the map while characters are
    // being released.
    std::vector<int> ids;
    for (const auto& [id, c] : m_PlayerDict) ids.push_back(id);
    for (int id : ids) {
        scenes::ReleaseCharacter(*this, FindPlayer(id), false);
        scenes::ReleaseCharacter(*this, FindPet(id), false);
    }
    m_PlayerDict.clear();
    m_PetDict.clear();
    // Without this the local player queries and movement calls would go on using a released
    // controller; with null they report nothing and do nothing.
    m_OwnMoveCtrl = nullptr;
}

void GameTownSceneControl::RemoveAllNpc() {
    std::vector<int> ids;
    for (const auto& [id, c] : m_NpcDict) ids.push_back(id);
    for (int id : ids) {
        PlayerMoveController* ctrl = FindNpc(id);
        // The doll may already have been removed by name elsewhere, so it is looked up before
        // RemoveDoll is called.
        if (ctrl != nullptr && FindDoll(ctrl->gameObject()->name()) != nullptr) {
            RemoveDoll(ctrl->gameObject()->name(), false, true);
        }
    }
    m_NpcDict.clear();
}

// ---- movement

bool GameTownSceneControl::OnePlayerGoto(int id, const Vector3& pos) {
    PlayerMoveController* c = FindPlayer(id);
    bool there = false;
    return c != nullptr && c->GotoTarget(pos, true, there);
}

bool GameTownSceneControl::OnePlayerGotoObj(int id, GameObject* obj) {
    PlayerMoveController* c = FindPlayer(id);
    bool there = false;
    return c != nullptr && c->GotoTargetObj(obj, true, there);
}

void GameTownSceneControl::SetOwnPlayerTargetObj(GameObject* obj) {
    if (PlayerMoveController* c = m_OwnMoveCtrl.get()) c->SetTagetObj(obj);
}

// The target object is cleared before the walk is stopped. The ground marker is deleted even when
// there is no local player.
void GameTownSceneControl::StopOwnPlayerWalk() {
    if (PlayerMoveController* c = m_OwnMoveCtrl.get()) {
        c->SetTagetObj(nullptr);
        c->StopWalk();
    }
    DeleteGroundEffect();
}

void GameTownSceneControl::SetCanUseJoyStick(bool on) {
    if (PlayerMoveController* c = m_OwnMoveCtrl.get()) c->SetIsJoyStickMode(on);
}

void GameTownSceneControl::SetOwnPlayerCanRunState(bool canRun) {
    // The controller stores the opposite sense, a stop flag, so the value is inverted.
    if (PlayerMoveController* c = m_OwnMoveCtrl.get()) c->SetIsJoyStickStop(!canRun);
}

std::pair<bool, Vector3> GameTownSceneControl::RandomPoint(const Vector3& centre, float radius) {
    return scenes::RandomNavPoint(centre, radius);
}

// Sends a character to a random place near one of the PF anchors, drawn from the enum values that
// start at PF_Arena (4). If the chosen anchor is absent from the scene, the character stays where
// it is.
void GameTownSceneControl::RandomWalk(PlayerMoveController* ctrl) {
    const auto obj = static_cast<SceneObjEnum>(base::Random::Default().Range(4, 14));
    engine::Transform* t = SceneObjTransform(obj);
    if (t == nullptr || ctrl == nullptr) return;
    auto [found, at] = RandomPoint(t->position(), 3.0f);
    // A tight radius of 3 is tried first so the character ends up close to the anchor; 10 is the
    // fallback where the anchor is surrounded by unwalkable ground.
    if (!found) std::tie(found, at) = RandomPoint(t->position(), 10.0f);
    if (!found) return;
    bool there = false;
    ctrl->GotoTarget(at, true, there);
}

// Note the sense of the flag: true makes the pet stop following, false makes it follow. Both the
// player and the pet must exist, otherwise nothing changes.
void GameTownSceneControl::SetPetFollowState(int id, bool stop) {
    PlayerMoveController* player = FindPlayer(id);
    PlayerMoveController* pet = FindPet(id);
    if (player == nullptr || pet == nullptr) return;
    pet->SetPetTarget(stop ? nullptr : player->transform());
}

void GameTownSceneControl::SendPetToSceneObj(int id, SceneObjEnum obj) {
    SetPetFollowState(m_OwnUserID, true);
    PlayerMoveController* pet = FindPet(id);
    if (FindPlayer(id) == nullptr || pet == nullptr) return;
    engine::Transform* t = SceneObjTransform(obj);
    if (DollControl* doll = pet->PlayerDoll(); doll != nullptr && doll->NavAgent() != nullptr) {
        doll->NavAgent()->SetDestination(t != nullptr ? t->position() : Vector3::zero());
    }
}

void GameTownSceneControl::SyncOwnPlayerPos(const Vector3& pos) {
    if (m_LuaSyncPosFunc) CallLua(m_LuaSyncPosFunc, {PushVec(pos)});
}

// Run from the m_fSyncPosTime timer. It reports the agent's destination rather than its current
// position, and only when that differs from the last one sent, so a long walk to one point
// produces a single Lua call.
void GameTownSceneControl::SyncOwnPlayerDestination() {
    PlayerMoveController* c = m_OwnMoveCtrl.get();
    DollControl* doll = c != nullptr ? c->PlayerDoll() : nullptr;
    if (doll == nullptr || doll->NavAgent() == nullptr) return;
    const Vector3 dest = doll->NavAgent()->destination();
    if (dest == m_LastSyncPos) return;
    SyncOwnPlayerPos(dest);
    m_LastSyncPos = dest;
}

// Replaces the Lua table and its callbacks as one set. The table is what CallLua passes as the
// first argument, so it must be the object the functions were written as methods of.
void GameTownSceneControl::SetClickObjCallbackLuaFunc(lua::LuaTable self, lua::LuaFunction click,
                                                      lua::LuaFunction clickEnd, lua::LuaFunction arrive,
                                                      lua::LuaFunction syncPos, lua::LuaFunction delayClick) {
    m_LuaClickFunc.Release();
    m_LuaClickEndFunc.Release();
    m_LuaArriveFunc.Release();
    m_LuaSelf = std::move(self);
    m_LuaClickFunc = std::move(click);
    m_LuaClickEndFunc = std::move(clickEnd);
    m_LuaArriveFunc = std::move(arrive);
    m_LuaSyncPosFunc = std::move(syncPos);
    m_LuaDelayClickFunc = std::move(delayClick);
}

// ---- queries

std::pair<bool, Vector3> GameTownSceneControl::GetOnePlayerPos(int id) const {
    PlayerMoveController* c = FindPlayer(id);
    DollControl* doll = c != nullptr ? c->PlayerDoll() : nullptr;
    if (doll == nullptr) return {false, Vector3::zero()};
    return {true, doll->transform()->position()};
}

std::pair<bool, Vector3> GameTownSceneControl::GetPetPos(int ownerId) const {
    PlayerMoveController* c = FindPet(ownerId);
    DollControl* doll = c != nullptr ? c->PlayerDoll() : nullptr;
    if (doll == nullptr) return {false, Vector3::zero()};
    return {true, doll->transform()->position()};
}

GameObject* GameTownSceneControl::GetPetObj(int ownerId) const {
    PlayerMoveController* c = FindPet(ownerId);
    return c != nullptr ? c->gameObject() : nullptr;
}

// Returns the visible model, which is null until it exists. OwnPlayerObj returns the object
// carrying the controller instead; showing, hiding and shadows work on the model.
GameObject* GameTownSceneControl::GetOwnPlayerObj() const {
    PlayerMoveController* c = m_OwnMoveCtrl.get();
    DollControl* doll = c != nullptr ? c->PlayerDoll() : nullptr;
    return doll != nullptr ? doll->ModelObj() : nullptr;
}

GameObject* GameTownSceneControl::OwnPlayerObj() const {
    PlayerMoveController* c = m_OwnMoveCtrl.get();
    return c != nullptr ? c->gameObject() : nullptr;
}

DollControl* GameTownSceneControl::OwnPlayerDC() const {
    PlayerMoveController* c = m_OwnMoveCtrl.get();
    return c != nullptr ? c->PlayerDoll() : nullptr;
}

std::pair<bool, GameObject*> GameTownSceneControl::GetSceneObj(SceneObjEnum obj) const {
    engine::Transform* t = SceneObjTransform(obj);
    return {t != nullptr, t != nullptr ? t->gameObject() : nullptr};
}

std::pair<bool, Vector3> GameTownSceneControl::GetSceneObjPos(SceneObjEnum obj) const {
    engine::Transform* t = SceneObjTransform(obj);
    return {t != nullptr, t != nullptr ? t->position() : Vector3::zero()};
}

std::pair<bool, BubbleInfo*> GameTownSceneControl::GetSceneBubbleInfo(SceneObjEnum obj) const {
    engine::Transform* t = SceneObjTransform(obj);
    BubbleInfo* b = t != nullptr ? t->gameObject()->GetComponent<BubbleInfo>() : nullptr;
    return {b != nullptr, b};
}

// Reverse of the name table, by exact match: "Npc_3" gives 23. The search starts at 1, so the text
// "None" counts as not found.
std::pair<bool, SceneObjEnum> GameTownSceneControl::ChangeGameObjectNameToSceneObjEnum(const std::string& name) {
    for (int v = 1; v < 30; ++v) {
        if (name == kSceneObjNames[static_cast<std::size_t>(v)]) return {true, static_cast<SceneObjEnum>(v)};
    }
    return {false, SceneObjEnum::None};
}

// With no main camera the result is zero, which looks the same as a real screen position at the
// origin.
Vector3 GameTownSceneControl::WorldToScreenPoint(const Vector3& pos) const {
    engine::Camera* cam = engine::Camera::main();
    return cam != nullptr ? cam->WorldToScreenPoint(pos) : Vector3::zero();
}

// ---- show states, bubbles, looks

void GameTownSceneControl::SetAllDollShowState(bool show) {
    for (const auto* dict : {&m_PlayerDict, &m_PetDict, &m_NpcDict}) {
        for (const auto& [id, ref] : *dict) {
            PlayerMoveController* c = ref.get();
            DollControl* doll = c != nullptr ? c->PlayerDoll() : nullptr;
            if (doll != nullptr && doll->ModelObj() != nullptr) doll->ModelObj()->SetActive(show);
        }
    }
}

// Hides or shows the dolls, the bubbles and, unless keepScene is set, the scene roots listed for
// hiding.
void GameTownSceneControl::SetCanHideObjShowState(bool show, bool keepScene, bool canClick) {
    // Remembered because models that finish loading later read it through HideWhenDollsHidden.
    m_IsDollShow = show;
    if (!keepScene) {
        for (const auto& obj : m_CabHideSceneRoot) {
            if (GameObject* o = obj.get()) o->SetActive(show);
        }
    }
    CanClick = canClick;
    BubbleInfo::SetUICanvas3DObjShow(show);
    SetAllDollShowState(show);
}

// Changes this one model only and leaves m_IsDollShow alone, so a later SetAllDollShowState
// overrides it.
void GameTownSceneControl::SetNpcShowState(int npcId, bool show) {
    PlayerMoveController* c = FindNpc(npcId);
    DollControl* doll = c != nullptr ? c->PlayerDoll() : nullptr;
    if (doll != nullptr && doll->ModelObj() != nullptr) doll->ModelObj()->SetActive(show);
}

void GameTownSceneControl::SetOwnPlayerShowState(bool show) {
    if (PlayerMoveController* c = m_OwnMoveCtrl.get()) c->SetShowState(show);
}

void GameTownSceneControl::SetOnePlayerHeadWord(int id, const std::string& text, float seconds, bool turn) {
    if (PlayerMoveController* c = FindPlayer(id)) {
        c->SetPlayerHeadWord(text, seconds, turn, false, CheckCameraCanViewLength, CheckCameraCanViewBound);
    }
}

void GameTownSceneControl::SetOneNPCHeadWord(int npcId, const std::string& text, float seconds, bool turn) {
    if (PlayerMoveController* c = FindNpc(npcId)) {
        c->SetPlayerHeadWord(text, seconds, turn, true, CheckCameraCanViewLength, CheckCameraCanViewBound);
    }
}

void GameTownSceneControl::ModifyPlayerNickName(int id, const std::string& nickname) {
    if (PlayerMoveController* c = FindPlayer(id)) {
        c->SetPlayerName(nickname, true, CheckCameraCanViewLength, CheckCameraCanViewBound);
    }
}

// Plays an animation on an NPC and returns it to IDLE after the clip's length. SPE_IDLE is itself
// a resting animation, so it gets no timer and keeps running.
void GameTownSceneControl::LetNPCPlayAni(int npcId, AnimType anim) {
    PlayerMoveController* c = FindNpc(npcId);
    DollControl* doll = c != nullptr ? c->PlayerDoll() : nullptr;
    OrbitActorCtrl* actor = doll != nullptr ? doll->ActorCtrl() : nullptr;
    if (actor == nullptr) return;
    actor->PlayAnim(anim, 0.12f);
    if (actor->m_kAnimCtrl == nullptr || anim == AnimType::SPE_IDLE) return;
    engine::Ref<OrbitActorCtrl> held(actor);
    SetDelayTimeCallback(actor->m_kAnimCtrl->GetAnimLength(anim), Action::From([this, npcId, held] {
        // A released actor may be back in its pool or serving another doll by now.
        PlayerMoveController* npc = FindNpc(npcId);
        DollControl* d = npc != nullptr ? npc->PlayerDoll() : nullptr;
        OrbitActorCtrl* a = held.get();
        if (a == nullptr || d == nullptr || d->ActorCtrl() != a) return;
        a->StopAnim();
        a->PlayAnim(AnimType::IDLE, 0.12f);
    }));
}

namespace {
// Picks the enabled renderers whose object name contains "Body", with that exact case. Adding and
// removing the hologram share this filter; a renderer disabled between the two calls would keep
// the extra material.
std::vector<engine::Renderer*> BodyRenderers(GameObject* obj) {
    std::vector<engine::Renderer*> out;
    for (engine::Renderer* r : obj->GetComponentsInChildren<engine::Renderer>(false)) {
        if (r->enabled() && r->gameObject()->name().find("Body") != std::string::npos) out.push_back(r);
    }
    return out;
}
}  // namespace

// Appends the material after the existing ones, so the slots already in use keep their indices. A
// second call appends a second copy.
void GameTownSceneControl::AddHologramMaterial(GameObject* obj) {
    if (obj == nullptr) return;
    for (engine::Renderer* r : BodyRenderers(obj)) {
        std::vector<engine::Material*> mats = r->sharedMaterials();
        mats.push_back(hologramMat.get());
        r->SetSharedMaterials(mats);
    }
}

void GameTownSceneControl::RemoveHologramMaterial(GameObject* obj) {
    if (obj == nullptr) return;
    for (engine::Renderer* r : BodyRenderers(obj)) {
        std::vector<engine::Material*> mats = r->sharedMaterials();
        // Walks from the end because the hologram was appended there, and stops after one match,
        // so each call undoes one add. The test runs before the decrement takes effect in the
        // body: with 3 materials i is 2, 1, 0, and the unsigned index is never used after
        // wrapping.
        for (auto i = mats.size(); i-- > 0;) {
            if (mats[i] != nullptr && mats[i]->name() == "S_GT_Town_01") {
                mats.erase(mats.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        r->SetSharedMaterials(mats);
    }
}

// Builds the caster list from scratch from the two shadow flags. Since it reads the current
// models, it has to run again after a model is swapped, or the list would still refer to the old
// one.
void GameTownSceneControl::ResetModelShadowCaster() {
    ShadowProjector::RemoveAllShadowCasterList();
    if (m_IsOwnPlayerNeedShadow) {
        if (GameObject* model = GetOwnPlayerObj()) ShadowProjector::AddShadowCasterList(model, true, true);
    }
    if (m_IsOwnPetNeedShadow) {
        PlayerMoveController* pet = FindPet(m_OwnUserID);
        DollControl* doll = pet != nullptr ? pet->PlayerDoll() : nullptr;
        if (doll != nullptr && doll->ModelObj() != nullptr) {
            ShadowProjector::AddShadowCasterList(doll->ModelObj(), true, true);
        }
    }
}

// Tears the scene down and restores state that outlives it, such as the audio listener, the click
// flag and the bubble canvas. ReleaseAll comes last, after the characters have been released
// through their controllers.
void GameTownSceneControl::Release() {
    CloseHomeDoor();
    ShadowProjector::RemoveAllShadowCasterList();
    // Has to come before RemoveAllPlayer, which clears m_OwnMoveCtrl and would turn this call into
    // a no-op.
    SetOwnPlayerShowState(true);
    RemoveAllPlayer();
    DeleteGroundEffect();
    AudioManager::SetAudioListenerPos(0.0f, 0.0f, 0.0f);
    AudioManager::CameraModuleMode = true;
    StopAreaSounds();
    RemoveAllNpc();
    CanClick = true;
    if (HeadLookCamera* cam = FollowCamera()) cam->CameraAniState(false, false);
    BubbleInfo::SetUICanvas3DObjShow(true);
    ReleaseAll();
}
