/*
 * Runs a scene in which one own player, an optional pet and a set of numbered nodes walk on the
 * navigation mesh while a camera follows the player. Characters are dolls made by the base class,
 * and a PlayerMoveController attached to each doll drives it; nodes are looked up by id in one
 * map. Touch input and area contacts pass through recognisers and controller callbacks to script
 * functions, with exceptions logged. InitLevel chooses the camera, ResetCameraPos sets the follow
 * offset, and Update then moves the camera once a frame. The own player must exist before the pet,
 * and disabling the object tears down characters, timers and gestures.
 */
#include "world/scenes/AdventureLevelCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Random.h"
#include "battle/AnimationCtrl.h"
#include "battle/OrbitActorCtrl.h"
#include "core/DebugLog.h"
#include "core/DelayLuaFun.h"
#include "core/LuaValue.h"
#include "core/Util.h"
#include "lua/EngineValues.h"
#include "engine/app/Screen.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "fx/ShadowProjector.h"
#include "ui/core/UIManager.h"
#include "ui/core/UI_SwitchScreen_Update.h"
#include "ui/input/gestures/Gesmo.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "world/cameras/CameraModule.h"
#include "world/scenes/SceneTaps.h"
#include "world/cameras/SubCamera.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {
// The generator is built on the first call and then shared by every instance of the level, so
// random sequences are not separate per level.
base::Random& Rng() {
    static base::Random random;
    return random;
}
// Builds the name a node's doll is created under. RemoveNode and NodeDie append "_doll" to it, so
// node 7 is created as "Node_7" and removed as "Node_7_doll"; the two forms must change together.
std::string NodeKey(int nodeId) { return "Node_" + std::to_string(nodeId); }
// Lua errors of a script callback are logged, so one bad callback does not stop the frame.
template <class F>
void Guarded(F&& f) {
    // Only exceptions derived from std::exception are caught here; anything else still leaves the
    // frame.
    try {
        f();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}
}  // namespace

AdventureLevelCtrl::AdventureLevelCtrl() = default;

// The tap and touch handlers capture this, so they must be unsubscribed before the object is gone.
AdventureLevelCtrl::~AdventureLevelCtrl() { RemoveGestures(); }

void AdventureLevelCtrl::OnEnable() { SetupGestures(); }

// ResetAll also drops the recognisers, which is why OnEnable builds them afresh. The script
// callbacks and the camera setup survive a disable.
void AdventureLevelCtrl::OnDisable() { ResetAll(); }

void AdventureLevelCtrl::Update() {
    // Timers advance before the early return below, so delayed callbacks run even without a
    // player. The player pointer is read after them because a callback may have replaced or
    // released the player.
    m_LevelTimerMgr.OnUpdate(engine::Time::deltaTime());
    SceneDollBase::Update();
    PlayerMoveController* own = m_OwnPlayerCtrl.get();
    if (!m_UpdateCameraPos || own == nullptr) return;
    // The camera keeps a fixed offset in x and y, while z stays at the value set by
    // ResetCameraPos. With the player at (12, 0, 5) and an offset of (2, -3, 8), c is (10, 3, -3);
    // x 10 and y 3 are used and the -3 is replaced by m_CameraOriginPos.z.
    const Vector3 c = own->transform()->position() - m_CameraAndPlayerOffset;
    WriteCameraPos(ClampCameraPos(Vector3(c.x, c.y, m_CameraOriginPos.z)));
}

// Gives null both for an unknown id and for an entry whose handle yields null, so callers need a
// single test for either case.
PlayerMoveController* AdventureLevelCtrl::NodeCtrl(int nodeId) const {
    auto it = m_NodeCtrls.find(nodeId);
    return it != m_NodeCtrls.end() ? it->second.get() : nullptr;
}

// ---- characters

void AdventureLevelCtrl::CreateOwnPlayer(const std::string& modelName, int scale, int playerId, const std::string&,
                                         const Vector3& pos, float, bool, bool needShadow) {
    // The previous controller is released before a new doll is created under the same "OwnPlayer"
    // name.
    if (PlayerMoveController* old = m_OwnPlayerCtrl.get()) old->Release(false);
    engine::Transform* root = PlayerRoot ? PlayerRoot->transform() : nullptr;
    // Work that needs the model itself, such as the walk animation speed and the shadow, sits in
    // the callback. The code after this call works on the doll object and does not touch the
    // model.
    DollControl* doll = CreateDoll(modelName, scale, "OwnPlayer", root, pos, DollTypeEnum::Player, true, false, false,
                                   [this, needShadow](DollControl* d) {
                                       engine::GameObject* model = d->ModelObj();
                                       if (model == nullptr) return;
                                       PlayerModelObj = model;
                                       if (OrbitActorCtrl* actor = d->ActorCtrl(); actor && actor->m_kAnimCtrl) {
                                           actor->m_kAnimCtrl->SetAnimSpeed(AnimType::WALK, PlayerMoveAniSpeed);
                                       }
                                       if (needShadow) ShadowProjector::AddShadowCasterList(model, true, true);
                                   });
    if (doll == nullptr) return;
    PlayerMoveObj = doll->gameObject();
    // The scale argument is a percentage: 120 gives a local scale of 1.2 on every axis.
    doll->transform()->SetLocalScale(Vector3::one() * (static_cast<float>(scale) / 100.0f));
    doll->SetBornPos(pos, 90.0f);
    auto* ctrl = doll->gameObject()->GetComponent<PlayerMoveController>();
    if (ctrl == nullptr) ctrl = doll->gameObject()->AddComponent<PlayerMoveController>();
    // A controller that already has its doll was initialised earlier, so Init is not run a second
    // time on a reused component.
    if (ctrl->PlayerDoll() == nullptr) ctrl->Init();
    m_OwnPlayerCtrl = ctrl;
    ctrl->PlayerID = playerId;
    ctrl->SetIsOwePlayer(true);
    ctrl->SetPlayerSpeed(PlayerMoveSpeed, PlayerMoveAcceleration);
    ctrl->SetPlayerMoveInfo(MoveIsUseTimeDelta, MoveDisPerFrame);
    ctrl->SetStopDistance(OffsetOfDesAndMaster);
    // The area handlers read the script functions at the moment of contact, not now.
    // SetEventRangeFunc may therefore be called before or after the player is created, and an
    // empty function simply means no report.
    ctrl->EnterAreaFunc = PlayerMoveController::AreaFunc::From([this](engine::Collider* c) {
        if (m_EnterRangeFunc && c != nullptr) Guarded([&] { m_EnterRangeFunc(c->gameObject()); });
    });
    ctrl->ExitAreaFunc = PlayerMoveController::AreaFunc::From([this](engine::Collider* c) {
        if (m_ExitRangeFunc && c != nullptr) Guarded([&] { m_ExitRangeFunc(c->gameObject()); });
    });
    ctrl->StayAreaFunc = PlayerMoveController::StayFunc::From([this](engine::Collider* c, bool in) {
        if (m_StayRangeFunc && c != nullptr) Guarded([&] { m_StayRangeFunc(c->gameObject(), in); });
    });
    ctrl->SetIsCanJoyStickUntilAutoGoto(IsCanJoyStickUntilAutoGoto);
    ctrl->SetIsJoyStickMode(true);
    ctrl->SetForwardHalfAngle(NpcForwardHalfAngle);
}

// Looks for a spot beside the master and slightly behind. The backward direction is turned 70 to
// 90 degrees to one side and scaled by OffsetOfPetAndMaster. With an offset of 2 and a level
// forward direction, 90 degrees is exactly beside the master, while 70 degrees is about 1.88 to
// the side and 0.68 behind.
Vector3 AdventureLevelCtrl::GetPetBornPos(const Vector3& master, const Vector3& forward) {
    const Vector3 back = -forward.normalized();
    float angle = 0.0f;
    auto candidate = [&] {
        // The first draw picks the side, the second the angle on that side. The range -70 to 70 is
        // never produced, which keeps the pet from standing directly behind the master.
        const int side = Rng().Range(1, 10);
        angle = static_cast<float>(side < 6 ? Rng().Range(-90, -70) : Rng().Range(70, 90));
        return master + (Quaternion::AngleAxis(angle, Vector3::up()) * back) * OffsetOfPetAndMaster;
    };
    // Up to 30 candidates are tried, and the first with navigation mesh within 1 unit wins. The
    // snapped mesh position is returned, not the candidate.
    for (int i = 0; i < 30; ++i) {
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(candidate(), hit, 1.0f, engine::NavMesh::AllAreas)) return hit.position;
    }
    // No candidate was near the mesh, so the last one tried is rebuilt from the angle that the
    // lambda left behind. This point is not snapped and may lie off the mesh.
    return master + (Quaternion::AngleAxis(angle, Vector3::up()) * back) * OffsetOfPetAndMaster;
}

// Needs the own player, whose forward direction and transform it uses. The result is false only
// when that player is absent; true does not promise a pet, since a failed doll creation also
// returns true.
bool AdventureLevelCtrl::CreatePet(const std::string& modelName, int scale, int playerId, const Vector3& pos,
                                   bool needShadow) {
    PlayerMoveController* own = m_OwnPlayerCtrl.get();
    if (own == nullptr) return false;
    if (PlayerMoveController* old = m_OwnPetCtrl.get()) old->Release(false);
    const Vector3 forward = own->transform()->forward();
    const Vector3 spawn = GetPetBornPos(pos, forward);
    engine::Transform* root = PlayerRoot ? PlayerRoot->transform() : nullptr;
    DollControl* doll = CreateDoll(modelName, scale, "Pet_" + std::to_string(playerId), root, spawn, DollTypeEnum::Pet,
                                   true, false, false, [this, needShadow](DollControl* d) {
                                       engine::GameObject* model = d->ModelObj();
                                       if (model == nullptr) return;
                                       PlayerPetModelObj = model;
                                       if (needShadow) ShadowProjector::AddShadowCasterList(model, true, true);
                                   });
    if (doll == nullptr) return true;
    PlayerPetMoveObj = doll->gameObject();
    doll->SetBornPos(spawn, 90.0f);
    doll->transform()->SetForward(forward);
    doll->transform()->SetLocalScale(Vector3::one() * (static_cast<float>(scale) / 100.0f));
    auto* pet = doll->gameObject()->GetComponent<PlayerMoveController>();
    if (pet == nullptr) pet = doll->gameObject()->AddComponent<PlayerMoveController>();
    if (pet->PlayerDoll() == nullptr) pet->Init();
    if (pet->PlayerDoll() == nullptr) DebugLog::LogErrorFormat("petMoveCtrl.PlayerDoll[{0}] is null", playerId);
    m_OwnPetCtrl = pet;
    // The controller's id is 0 for the pet; the owner's id appears only in the doll name, for
    // example "Pet_42".
    pet->PlayerID = 0;
    pet->SetPlayerSpeed(PetMoveSpeed, PlayerMoveAcceleration);
    pet->SetStopDistance(OffsetOfPetAndMaster);
    pet->SetPlayerMoveInfo(PetMoveIsUseTimeDelta, PetMoveDisPerFrame);
    pet->SetIsJoyStickMode(IsPetUseJoystickMode);
    pet->SetIsOwePet(true);
    // Player and pet are linked both ways: the pet gets the player's transform as its target and
    // the player gets the pet's controller. Both links must be set again when either one is
    // recreated, and creating a new player alone does not do that.
    pet->SetPetTarget(own->transform());
    own->SetPetMoveCtrl(pet);
    return true;
}

// Builds the default stop handler of a node. StopMoveFunc is a single slot, so this handler,
// MonsterFunc and an empty handler replace one another.
PlayerMoveController::MoveFunc AdventureLevelCtrl::IdleFunc() {
    return PlayerMoveController::MoveFunc::From(
        [this](PlayerMoveController* c, Vector3, engine::GameObject*) { IdleReaction(c); });
}

PlayerMoveController::MoveFunc AdventureLevelCtrl::MonsterFunc() {
    return PlayerMoveController::MoveFunc::From([this](PlayerMoveController* c, Vector3, engine::GameObject*) {
        for (const auto& [id, node] : m_NodeCtrls) {
            // The handler receives a controller and not an id, so the id is found by comparing
            // pointers. It must return straight after MonsterArrival, because the script called
            // there may remove nodes and invalidate the loop's iterator.
            if (node.get() == c) return MonsterArrival(id);
        }
    });
}

void AdventureLevelCtrl::IdleReaction(PlayerMoveController* ctrl) {
    // The pointer is compared with the map entries before it is dereferenced, so a controller that
    // is no longer registered is ignored. The null test is still needed because an entry's handle
    // may itself be null and match.
    const bool isNode = std::any_of(m_NodeCtrls.begin(), m_NodeCtrls.end(),
                                    [ctrl](const auto& entry) { return entry.second.get() == ctrl; });
    if (!isNode || ctrl == nullptr) return;
    DollControl* doll = ctrl->PlayerDoll();
    OrbitActorCtrl* actor = doll != nullptr ? doll->ActorCtrl() : nullptr;
    if (actor == nullptr) return;
    // As the level always did: the IDLE2 request is replaced at once by IDLE.
    if (Rng().Range(0, 20) <= 9) actor->PlayAnim(AnimType::IDLE2, 0.12f);
    actor->PlayAnim(AnimType::IDLE, 0.12f);
}

// Reports a node through the same script function as an area the player enters, so a monster
// reaching its target looks to the script like the player walking into it. The collider's object
// is what gets passed; the model itself is searched first, then its children.
void AdventureLevelCtrl::MonsterArrival(int nodeId) {
    PlayerMoveController* ctrl = NodeCtrl(nodeId);
    DollControl* doll = ctrl != nullptr ? ctrl->PlayerDoll() : nullptr;
    engine::GameObject* model = doll != nullptr ? doll->ModelObj() : nullptr;
    if (model == nullptr) return;
    engine::Collider* collider = model->GetComponent<engine::Collider>();
    if (collider == nullptr) collider = model->GetComponentInChildren<engine::Collider>(false);
    if (m_EnterRangeFunc && collider != nullptr) Guarded([&] { m_EnterRangeFunc(collider->gameObject()); });
}

void AdventureLevelCtrl::LoadNode(const std::string& modelName, int scale, engine::Transform* anchor, int nodeId,
                                  bool, bool withAgent, NodeLoadedFunc callback) {
    // An id that is already in use is replaced. This happens before the anchor test, so a null
    // anchor leaves the id without a node.
    RemoveNode(nodeId);
    if (anchor == nullptr) return;
    engine::Transform* root = EventRoot ? EventRoot->transform() : nullptr;
    DollControl* doll =
        CreateDoll(modelName, scale, NodeKey(nodeId), root, anchor->position(), DollTypeEnum::Npc, withAgent, false, false,
                   [nodeId, callback](DollControl* d) {
                       if (callback) Guarded([&] { callback(nodeId, d->ModelObj(), d->gameObject()); });
                   });
    if (doll == nullptr) return;
    doll->SetPosRotScale(anchor->position(), anchor->localRotation(),
                         anchor->localScale() * (static_cast<float>(scale) / 100.0f));
    auto* ctrl = doll->gameObject()->GetComponent<PlayerMoveController>();
    if (ctrl == nullptr) ctrl = doll->gameObject()->AddComponent<PlayerMoveController>();
    if (ctrl->PlayerDoll() == nullptr) ctrl->Init();
    ctrl->PlayerID = nodeId;
    ctrl->SetPlayerSpeed(NodeMoveSpeed, NodeMoveAcceleration);
    ctrl->SetStopDistance(1.5f);
    ctrl->StopMoveFunc = IdleFunc();
    // From here on the node can be found by id. Functions such as GetNodeObj return null for it
    // until this line has run.
    m_NodeCtrls[nodeId] = ctrl;
}

// Removes a node at once, without a death sequence. An unknown id does nothing, which lets
// LoadNode call this unconditionally.
void AdventureLevelCtrl::RemoveNode(int nodeId) {
    auto it = m_NodeCtrls.find(nodeId);
    if (it == m_NodeCtrls.end()) return;
    RemoveDoll(NodeKey(nodeId) + "_doll", false, true);
    if (PlayerMoveController* c = it->second.get()) c->Release(false);
    m_NodeCtrls.erase(it);
}

// Unlike RemoveNode, this does not release the controller but hands the ending to the doll's Die.
// The doll is still used after RemoveDoll, so the last argument there differs from the one in
// RemoveNode and should not be changed alone.
void AdventureLevelCtrl::NodeDie(int nodeId, bool goldBox, NodeFunc callback) {
    auto it = m_NodeCtrls.find(nodeId);
    if (it == m_NodeCtrls.end()) return;
    RemoveDoll(NodeKey(nodeId) + "_doll", false, false);
    PlayerMoveController* c = it->second.get();
    if (DollControl* doll = c != nullptr ? c->PlayerDoll() : nullptr) doll->Die(goldBox);
    // The entry goes before the callback runs, so the script may load a new node under the same id
    // from inside it.
    m_NodeCtrls.erase(it);
    if (callback) Guarded([&] { callback(nodeId); });
}

// Swaps the model while the doll, its controller and the map entry stay, so the node keeps its id,
// speeds and stop handler. The callback receives the new model.
void AdventureLevelCtrl::NodeChangeModel(const std::string& modelName, int scale, int nodeId, NodeLoadedFunc callback) {
    PlayerMoveController* c = NodeCtrl(nodeId);
    if (c == nullptr) return;
    DollControl* doll = c->PlayerDoll();
    if (doll == nullptr) {
        DebugLog::LogErrorFormat("NodeChangeModel Error:controll.PlayerDoll is null,NodePos:{0}", nodeId);
        return;
    }
    doll->TryReCreateDoll(modelName, scale, [nodeId, callback](DollControl* d) {
        if (callback) Guarded([&] { callback(nodeId, d->ModelObj(), d->gameObject()); });
    });
}

void AdventureLevelCtrl::SetNodeShowState(int nodeId, bool show) {
    if (PlayerMoveController* c = NodeCtrl(nodeId)) c->SetShowState(show);
}

void AdventureLevelCtrl::SetAllNodeObjShowState(bool show, int exceptId) {
    // The ids are copied first so that the map is not being iterated while show states change.
    // Passing an exceptId that matches no node changes them all.
    std::vector<int> ids;
    for (const auto& [id, c] : m_NodeCtrls) ids.push_back(id);
    for (int id : ids) {
        if (id != exceptId) SetNodeShowState(id, show);
    }
}

engine::GameObject* AdventureLevelCtrl::GetNodeObj(int nodeId) {
    PlayerMoveController* c = NodeCtrl(nodeId);
    DollControl* doll = c != nullptr ? c->PlayerDoll() : nullptr;
    return doll != nullptr ? doll->gameObject() : nullptr;
}

// Returns the visible model, whereas GetNodeObj returns the doll object that carries it and the
// movement controller. The result may be null even though the node exists.
engine::GameObject* AdventureLevelCtrl::GetNodeModelObj(int nodeId) {
    PlayerMoveController* c = NodeCtrl(nodeId);
    DollControl* doll = c != nullptr ? c->PlayerDoll() : nullptr;
    return doll != nullptr ? doll->ModelObj() : nullptr;
}

OrbitActorCtrl* AdventureLevelCtrl::GetNodeActorCtrl(int nodeId) {
    PlayerMoveController* c = NodeCtrl(nodeId);
    DollControl* doll = c != nullptr ? c->PlayerDoll() : nullptr;
    return doll != nullptr ? doll->ActorCtrl() : nullptr;
}

void AdventureLevelCtrl::SetNodeModelCustomPosRot(int nodeId, const Vector3& pos, const Quaternion& rot, bool agentOff) {
    PlayerMoveController* c = NodeCtrl(nodeId);
    DollControl* doll = c != nullptr ? c->PlayerDoll() : nullptr;
    // A doll without a model is left where it is, so a position sent before the model is present
    // is not remembered.
    if (doll != nullptr && doll->ModelObj() != nullptr) doll->SetPosRot(pos, rot, agentOff);
}

// Clears what happens when the node stops; it does not halt a move that is under way.
// LetNodeCanMove puts the idle reaction back, also in place of a monster handler.
void AdventureLevelCtrl::LetNodeStopMove(int nodeId) {
    if (PlayerMoveController* c = NodeCtrl(nodeId)) c->StopMoveFunc = PlayerMoveController::MoveFunc();
}

void AdventureLevelCtrl::LetNodeCanMove(int nodeId) {
    if (PlayerMoveController* c = NodeCtrl(nodeId)) c->StopMoveFunc = IdleFunc();
}

// Arms the arrival report for the next time the node stops. CallNodeStartMonsterEvent makes the
// same report immediately, without any movement.
void AdventureLevelCtrl::LetNodeStartMonsterEvent(int nodeId) {
    if (PlayerMoveController* c = NodeCtrl(nodeId)) c->StopMoveFunc = MonsterFunc();
}

void AdventureLevelCtrl::CallNodeStartMonsterEvent(int nodeId) {
    if (m_NodeCtrls.contains(nodeId)) MonsterArrival(nodeId);
}

bool AdventureLevelCtrl::NodeMonsterMoveToPlayer(int nodeId, bool& alreadyThere) {
    // Set first so that the caller reads a defined value even when the node is unknown.
    alreadyThere = false;
    PlayerMoveController* c = NodeCtrl(nodeId);
    if (c == nullptr) {
        DebugLog::LogErrorFormat("NodeMonsterMoveToPlayer can't find {0}", nodeId);
        return false;
    }
    return c->GotoTargetObj(PlayerMoveObj.get(), false, alreadyThere);
}

// Picks a random mesh point around the centre. The range acts as a diameter: with 6, candidates
// lie within 3 units of the centre, and snapping can shift them by up to 1 more. After 30 misses
// the result is the centre itself and the return value is false.
bool AdventureLevelCtrl::RandomPoint(const Vector3& centre, float range, Vector3& result) {
    for (int i = 0; i < 30; ++i) {
        const base::RandomPoint2 u = Rng().InsideUnitCircle();
        const Vector3 candidate = centre + Vector3(u.x, 0.0f, u.y) * (range / 2.0f);
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(candidate, hit, 1.0f, engine::NavMesh::AllAreas)) {
            result = hit.position;
            return true;
        }
    }
    result = centre;
    return false;
}

// Sends a node to a random point inside the radius and tells the scripts where it is heading. It
// makes up to 30 attempts and gives up silently, with no event, if none succeeds.
void AdventureLevelCtrl::LetNpcRandomWalk(int nodeId, const Vector3& centre, float radius) {
    PlayerMoveController* c = NodeCtrl(nodeId);
    if (c == nullptr) return;
    for (int i = 0; i < 30; ++i) {
        Vector3 p;
        // The return value can be ignored because a failed search yields the centre, which is at
        // distance 0 and passes the radius test below for any positive radius.
        RandomPoint(centre, radius, p);
        // Snapping can push a point outside a small radius: with radius 1 a candidate may be 0.5
        // away and end up 1.5 away, which is rejected. Points within 2 units of the node are
        // skipped too, so that a walk covers a visible distance.
        if ((p - centre).magnitude() >= radius || (c->transform()->position() - p).magnitude() <= 2.0f) continue;
        bool there = false;
        if (!c->GotoTarget(p, false, there)) continue;
        DollControl* doll = c->PlayerDoll();
        if (doll != nullptr && doll->NavAgent() != nullptr) {
            // The agent's own destination is reported, not p, so scripts get the point the agent
            // holds. It is copied into the lambda, which pushes it onto the Lua stack as a vector.
            const Vector3 dest = doll->NavAgent()->destination();
            AppFramework::Util::CallMethod(
                "EventManager", "OnGlobalEvent",
                {std::string("AdventureNpcRandomWalkTargetPos"), static_cast<double>(nodeId),
                 AppFramework::LuaPusher{[dest](lua_State* L) { lua::Stack<Vector3>::Push(L, dest); }}});
        }
        // The first accepted target ends the search, even if there was no agent to report a
        // destination from.
        return;
    }
}

void AdventureLevelCtrl::LetNpcFaceToPlayer(int nodeId) {
    engine::GameObject* node = GetNodeObj(nodeId);
    PlayerMoveController* own = m_OwnPlayerCtrl.get();
    DollControl* ownDoll = own != nullptr ? own->PlayerDoll() : nullptr;
    if (node != nullptr && ownDoll != nullptr) node->transform()->LookAt(ownDoll->transform());
}

void AdventureLevelCtrl::LetPlayerFaceToNpc(int nodeId) {
    engine::GameObject* node = GetNodeObj(nodeId);
    PlayerMoveController* own = m_OwnPlayerCtrl.get();
    DollControl* ownDoll = own != nullptr ? own->PlayerDoll() : nullptr;
    if (node != nullptr && ownDoll != nullptr) ownDoll->transform()->LookAt(node->transform());
}

void AdventureLevelCtrl::LetOwnPlayerAutoGoTo(const Vector3& point, PlayerMoveController::MoveFunc arrived) {
    PlayerMoveController* own = m_OwnPlayerCtrl.get();
    if (own == nullptr) return;
    // The handler is in place before the move starts, so a stop raised during GotoTarget already
    // reaches it. Whatever handler was there before is replaced, and an empty one clears it.
    own->StopMoveFunc = std::move(arrived);
    bool there = false;
    own->GotoTarget(point, false, there);
}

void AdventureLevelCtrl::StopOwnPlayerAutoGoTo() {
    PlayerMoveController* own = m_OwnPlayerCtrl.get();
    DollControl* doll = own != nullptr ? own->PlayerDoll() : nullptr;
    if (doll == nullptr || doll->NavAgent() == nullptr) return;
    own->StopMove();
    // Aiming the agent at the player's present position leaves it no remaining path to follow
    // after StopMove.
    doll->NavAgent()->SetDestination(own->transform()->position());
}

void AdventureLevelCtrl::SetOwePlayerStopDistance(float distance) {
    PlayerMoveController* own = m_OwnPlayerCtrl.get();
    engine::NavMeshAgent* agent = own != nullptr ? own->NavAgent() : nullptr;
    // Without an enabled agent neither the field nor the controller changes. When it does change,
    // the field keeps the distance for a player created later, since CreateOwnPlayer reads it.
    if (agent == nullptr || !agent->enabled()) return;
    OffsetOfDesAndMaster = distance;
    own->SetStopDistance(distance);
}

void AdventureLevelCtrl::SetOwnPlayerCanRunState(bool canRun) {
    PlayerMoveController* own = m_OwnPlayerCtrl.get();
    if (own == nullptr) return;
    own->SetIsJoyStickStop(!canRun);
    DollControl* doll = own->PlayerDoll();
    // The NONE animation is requested for both values of canRun.
    if (OrbitActorCtrl* actor = doll != nullptr ? doll->ActorCtrl() : nullptr) actor->PlayAnim(AnimType::NONE);
}

bool AdventureLevelCtrl::SetCanUseJoyStick(bool on) {
    PlayerMoveController* own = m_OwnPlayerCtrl.get();
    if (own == nullptr) return false;
    own->SetIsJoyStickMode(on);
    return true;
}

void AdventureLevelCtrl::OwnPlayerPlayAnim(AnimType type, float fade) {
    if (OrbitActorCtrl* actor = GetOwnActorCtrl()) actor->PlayAnim(type, fade);
}

void AdventureLevelCtrl::SetOwnPlayerShowState(bool show, bool includePlayer, bool includePet) {
    PlayerMoveController* own = m_OwnPlayerCtrl.get();
    if (includePlayer && own != nullptr) own->SetShowState(show);
    if (includePet) {
        if (PlayerMoveController* pet = m_OwnPetCtrl.get()) {
            // A hidden pet loses its target so that it has nothing to follow; when shown again it
            // gets the player's transform back. This depends on show alone, not on whether the
            // player's own visibility is being changed.
            pet->SetPetTarget(show && own != nullptr ? own->transform() : nullptr);
            pet->SetShowState(show);
        }
    }
}

void AdventureLevelCtrl::SetOwnPlayerCustomPosRot(const Vector3& pos, const Quaternion& rot, bool agentOff) {
    PlayerMoveController* own = m_OwnPlayerCtrl.get();
    if (DollControl* doll = own != nullptr ? own->PlayerDoll() : nullptr) doll->SetPosRot(pos, rot, agentOff);
}

OrbitActorCtrl* AdventureLevelCtrl::GetOwnActorCtrl() {
    PlayerMoveController* own = m_OwnPlayerCtrl.get();
    DollControl* doll = own != nullptr ? own->PlayerDoll() : nullptr;
    return doll != nullptr ? doll->ActorCtrl() : nullptr;
}

OrbitActorCtrl* AdventureLevelCtrl::GetOwnPetActorCtrl() {
    PlayerMoveController* pet = m_OwnPetCtrl.get();
    DollControl* doll = pet != nullptr ? pet->PlayerDoll() : nullptr;
    return doll != nullptr ? doll->ActorCtrl() : nullptr;
}

// Replaces the three handlers together, so an empty argument switches that report off. The enter
// function also serves monster arrivals.
void AdventureLevelCtrl::SetEventRangeFunc(ObjectFunc enter, ObjectFunc exit, StayFunc stay) {
    m_EnterRangeFunc = std::move(enter);
    m_ExitRangeFunc = std::move(exit);
    m_StayRangeFunc = std::move(stay);
}

// The timer is stepped by Update, so the delay counts frame time of this level only and stands
// still while Update does not run. ResetAll discards pending calls.
void AdventureLevelCtrl::DelayCallLuaFunction(float delay, GameBase::Timer::EventHandler callback) {
    if (callback) m_LevelTimerMgr.Wait(delay, std::move(callback));
}

// Controllers are released before ReleaseAllDolls destroys what they drive, and the timers are
// cleared so that no delayed call arrives for characters that are gone. Gestures are removed as
// well, so touch stays dead until SetupGestures runs again.
void AdventureLevelCtrl::ResetAll() {
    if (PlayerMoveController* own = m_OwnPlayerCtrl.get()) own->Release(false);
    if (PlayerMoveController* pet = m_OwnPetCtrl.get()) pet->Release(false);
    m_OwnPlayerCtrl = nullptr;
    m_OwnPetCtrl = nullptr;
    ShadowProjector::RemoveAllShadowCasterList();
    for (auto& [id, c] : m_NodeCtrls) {
        if (c) c->Release(false);
    }
    m_NodeCtrls.clear();
    ReleaseAllDolls();
    m_LevelTimerMgr.Clear();
    RemoveGestures();
}

// ---- camera

void AdventureLevelCtrl::AddCameraLayerNames(const std::string& name) {
    // Each name is kept once. For the main camera the names count only if added before SetupCamera
    // first finds the camera module, because its culling mask is extended just that one time.
    if (std::find(m_CameraLayerNames.begin(), m_CameraLayerNames.end(), name) == m_CameraLayerNames.end()) {
        m_CameraLayerNames.push_back(name);
    }
}

void AdventureLevelCtrl::SetUseSubCamera(bool on) {
    m_UseSubCamera = on;
    SetupCamera();
}

void AdventureLevelCtrl::InitLevel() {
    // The camera comes first because the switch screen setup reads the sub camera or camera module
    // that it stores.
    SetupCamera();
    SetupSwitchScreenCameras();
}

void AdventureLevelCtrl::SetupCamera() {
    if (m_UseSubCamera) {
        // The sub camera is created once; later calls only show it again. The main camera's
        // position is recorded at creation, before this class moves it through the sub camera.
        if (!m_SubCamera) {
            m_SubCamera = SubCamera::CreateSubCamera("PlayerCamera", &m_CameraLayerNames);
            if (SubCamera* sub = m_SubCamera.get()) {
                sub->SetSubCameraClearFlags(engine::CameraClearFlags::Depth);
                if (engine::Camera* main = sub->LastMainCamera()) m_MainCameraOrginPos = main->transform()->position();
            }
        }
        if (SubCamera* sub = m_SubCamera.get()) sub->ShowSubCamera(true);
        return;
    }
    if (m_CameraModule != nullptr) return;
    m_CameraModule = CameraModule::Find();
    if (m_CameraModule == nullptr) return;
    if (engine::Camera* cam = m_CameraModule->GetCamera()) {
        int mask = cam->cullingMask();
        // Layers are added to the mask and those already visible stay. Layer 8 contributes 1 << 8,
        // or 256; the & 31 keeps the shift count between 0 and 31.
        for (const std::string& name : m_CameraLayerNames) mask |= 1 << (engine::LayerMask::NameToLayer(name) & 31);
        cam->SetCullingMask(mask);
    }
}

void AdventureLevelCtrl::SetupSwitchScreenCameras() {
    UI_SwitchScreen_Update* effect = UI_SwitchScreen_Update::Instance();
    if (effect == nullptr) return;
    // The list is rebuilt from scratch, so repeated calls do not add the same camera twice.
    effect->ClearCamera();
    effect->AddCamera(GetUICamera());
    SubCamera* sub = m_UseSubCamera ? m_SubCamera.get() : nullptr;
    if (sub != nullptr) {
        effect->AddCamera(sub->Sub_Camera());
        effect->AddCamera(sub->LastMainCamera());
    } else if (m_CameraModule != nullptr) {
        effect->AddCamera(m_CameraModule->GetCamera());
    }
}

void AdventureLevelCtrl::WriteCameraPos(const Vector3& p) {
    if (SubCamera* sub = m_UseSubCamera ? m_SubCamera.get() : nullptr) {
        sub->SetMainCameraPos(p);
    } else if (m_CameraModule != nullptr) {
        // The module stores its own position beside the camera's transform. Both are written so
        // that CurrentCameraPos, which reads the module, agrees with what is drawn.
        m_CameraModule->SetPos(p);
        if (engine::Camera* cam = m_CameraModule->GetCamera()) cam->transform()->SetPosition(p);
    }
}

void AdventureLevelCtrl::WriteCameraRot(const Vector3& euler) {
    if (SubCamera* sub = m_UseSubCamera ? m_SubCamera.get() : nullptr) {
        sub->SetMainCameraRot(euler);
    } else if (m_CameraModule != nullptr) {
        m_CameraModule->SetRot(Quaternion::Euler(euler));
        // The camera takes the rotation back from the module, so both hold the same value.
        if (engine::Camera* cam = m_CameraModule->GetCamera()) cam->transform()->SetRotation(m_CameraModule->Rot());
    }
}

// Reads from the same camera that WriteCameraPos writes to, and gives zero when there is none.
Vector3 AdventureLevelCtrl::CurrentCameraPos() {
    if (SubCamera* sub = m_UseSubCamera ? m_SubCamera.get() : nullptr) {
        engine::Camera* main = sub->LastMainCamera();
        return main != nullptr ? main->transform()->position() : Vector3::zero();
    }
    return m_CameraModule != nullptr ? m_CameraModule->Pos() : Vector3::zero();
}

// Places the camera relative to a point and fixes the offset that Update follows. With point (4,
// 0, 6) and m_CameraPosOffset (0, -3, 9) the camera goes to (4, 3, -3). The offset is read back
// after the write, so the write must come first.
void AdventureLevelCtrl::ResetCameraPos(const Vector3& point) {
    m_CameraOriginPos = point - m_CameraPosOffset;
    WriteCameraPos(m_CameraOriginPos);
    WriteCameraRot(m_CameraRot);
    m_CameraAndPlayerOffset = point - CurrentCameraPos();
}

void AdventureLevelCtrl::SetCameraPosLimit(const Vector3& left, const Vector3& right) {
    m_CameraPosLeftLimit = left;
    m_CameraPosRightLimit = right;
}

// Zero stands for "no position held" in both fields.
void AdventureLevelCtrl::ResetLastOkCameraPos() { m_LastOkLeftCameraPos = m_LastOkRightCameraPos = Vector3::zero(); }

// Stops the camera when a limit object would come into view from the wanted position q. It then
// returns the first position at which that happened, and goes on returning it until the limit is
// out of view again. If x was 10.0 when the limit appeared, later requests for 9.8 or 9.5 still
// give 10.0. Without a main camera q passes unchanged.
Vector3 AdventureLevelCtrl::ClampCameraPos(const Vector3& q) {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return q;
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    const engine::Ray centre = cam->ScreenPointToRay(Vector3(static_cast<float>(w / 2), static_cast<float>(h / 2), 0));
    const engine::Ray left = cam->ScreenPointToRay(Vector3(0, static_cast<float>(h / 2), 0));
    const engine::Ray right = cam->ScreenPointToRay(Vector3(static_cast<float>(w), static_cast<float>(h / 2), 0));
    // The plane holds the left and right ray origins and the view direction. Projecting onto it
    // removes the camera's tilt from the comparison, leaving a sideways angle.
    const engine::Plane plane(left.origin(), centre.origin() + cam->transform()->forward(), right.origin());
    auto inView = [&](engine::GameObject* limit, const engine::Ray& side) {
        const Vector3 l = limit->transform()->position();
        const Vector3 d = Vector3::ProjectOnPlane(Vector3(l.x - q.x, 0.0f, l.z - q.z), plane.normal());
        // Here a is half the horizontal view angle and b is how far the limit lies from the view
        // centre. With a at 30 degrees, a limit at 25 is in view and one at 40 is not. The clamp
        // matters because rounding can push a dot product just past 1, where acos gives NaN.
        const float a = std::acos(std::clamp(Vector3::Dot(side.direction(), centre.direction()), -1.0f, 1.0f));
        const float b = std::acos(std::clamp(Vector3::Dot(d.normalized(), centre.direction()), -1.0f, 1.0f));
        return a > b;
    };
    auto hold = [&q](Vector3& held) {
        if (held != Vector3::zero()) return held;
        held = q;
        return q;
    };
    // The left limit is tested first and wins when both are in view. The held positions are
    // cleared only when neither is in view, so the next contact records a new one.
    if (engine::GameObject* l = m_CameraPosLeftLimitObj.get(); l != nullptr && inView(l, left)) {
        return hold(m_LastOkLeftCameraPos);
    }
    if (engine::GameObject* r = m_CameraPosRightLimitObj.get(); r != nullptr && inView(r, right)) {
        return hold(m_LastOkRightCameraPos);
    }
    ResetLastOkCameraPos();
    return q;
}

// Falls back to the camera module's camera when no sub camera is in use, so the result is the
// level's working camera in either mode.
engine::Camera* AdventureLevelCtrl::GetSubCamera() {
    if (SubCamera* sub = m_UseSubCamera ? m_SubCamera.get() : nullptr) return sub->Sub_Camera();
    return m_CameraModule != nullptr ? m_CameraModule->GetCamera() : nullptr;
}

engine::Camera* AdventureLevelCtrl::GetUICamera() {
    UIManager::GetInst();
    return UIManager::UICamera();
}

void AdventureLevelCtrl::SetSwitchScreenParam(int a, int b) {
    if (auto* effect = UI_SwitchScreen_Update::Instance()) effect->SetSwitchScreenParam(a, b);
}

void AdventureLevelCtrl::DoSwitchScreen(float delay, float hold, bool autoClose, SwitchDone done) {
    if (auto* effect = UI_SwitchScreen_Update::Instance()) {
        // The script function is copied into the handler because it may run after this call has
        // returned. Without an effect instance nothing plays and done is not called.
        effect->DoCaptureAndPlay(delay, hold, autoClose, [done] {
            if (done) Guarded([&] { done(); });
        });
    }
}

void AdventureLevelCtrl::SetSwitchScreenBlackBGShow(bool show) {
    if (auto* effect = UI_SwitchScreen_Update::Instance()) effect->SetBlackBGShow(show);
}

void AdventureLevelCtrl::SetSwitchScreenPrefabName(const std::string& effect, const std::string& cover) {
    // This is a static call, so the prefab names can be set before any effect instance exists.
    UI_SwitchScreen_Update::SetPrefabName(effect, cover);
}

void AdventureLevelCtrl::ReleaseSwitchScreen() { UI_SwitchScreen_Update::ReleaseAll(); }

// ---- touch

void AdventureLevelCtrl::SetupGestures() {
    if (!m_TapRecognizer) {
        m_TapRecognizer = std::make_shared<GesmoTapRecognizer>(m_TapMaxDuration, m_TapMaxMovement);
        m_TapHandle = m_TapRecognizer->gestureRecognizedEvent.Subscribe(
            [this](AppFramework::IGestureRecognizer* r) { OnTap(r->touchLocation()); });
        Gesmo::addGestureRecognizer(m_TapRecognizer);
    }
    if (!m_PanRecognizer) {
        m_PanRecognizer = std::make_shared<GesmoPanRecognizer>(0.5f);
        m_PanHandle = m_PanRecognizer->gestureRecognizedEvent.Subscribe(
            [](AppFramework::IGestureRecognizer*) { (void)DelayLuaFun::IsInCountDown(); });
        m_PanRecognizer->SetMinDistanceToPanCm(0.5f);
        Gesmo::addGestureRecognizer(m_PanRecognizer);
    }
    if (!m_TouchPadRecognizer) {
        m_TouchPadRecognizer = std::make_shared<GesmoTouchPadRecognizer>(
            GesmoRect(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())));
        m_TouchMoveHandle = m_TouchPadRecognizer->gestureRecognizedEvent.Subscribe(
            [this](AppFramework::IGestureRecognizer* r) { OnTouchMove(r->touchLocation()); });
        m_TouchEndHandle = m_TouchPadRecognizer->gestureCompleteEvent.Subscribe(
            [this](AppFramework::IGestureRecognizer*) { OnTouchEnd(); });
        Gesmo::addGestureRecognizer(m_TouchPadRecognizer);
    }
}

void AdventureLevelCtrl::RemoveGestures() {
    // Recognisers are taken out of Gesmo only if it still exists, which may not be so during
    // shutdown. Unsubscribing needs no Gesmo and happens in either case.
    const bool hub = Gesmo::existing() != nullptr;
    if (m_TapRecognizer) {
        // Dropping our pointer is not enough, since others may share the recogniser and its
        // handler refers to this object.
        m_TapRecognizer->gestureRecognizedEvent.Unsubscribe(m_TapHandle);
        if (hub) Gesmo::removeGestureRecognizer(m_TapRecognizer);
        m_TapRecognizer = nullptr;
    }
    if (m_PanRecognizer) {
        m_PanRecognizer->gestureRecognizedEvent.Unsubscribe(m_PanHandle);
        if (hub) Gesmo::removeGestureRecognizer(m_PanRecognizer);
        m_PanRecognizer = nullptr;
    }
    if (m_TouchPadRecognizer) {
        m_TouchPadRecognizer->gestureRecognizedEvent.Unsubscribe(m_TouchMoveHandle);
        m_TouchPadRecognizer->gestureCompleteEvent.Unsubscribe(m_TouchEndHandle);
        if (hub) Gesmo::removeGestureRecognizer(m_TouchPadRecognizer);
        m_TouchPadRecognizer = nullptr;
    }
}

// Sets two separate thresholds: pixels for OnTouchMove and centimetres for the pan recogniser. The
// pixel value is kept in a field, while the centimetre value lives in the recogniser and returns
// to 0.5 when gestures are rebuilt.
void AdventureLevelCtrl::SetPanCheckMoveValue(float pixels, float centimetres) {
    m_PanCheckMoveValue = pixels;
    if (m_PanRecognizer) m_PanRecognizer->SetMinDistanceToPanCm(centimetres);
}

void AdventureLevelCtrl::AddExcludeOnUIModuleList(const std::string& name) {
    // The name goes to the current recogniser and is not stored here, so this must be called after
    // gestures are set up and repeated after they are rebuilt.
    if (m_TapRecognizer) m_TapRecognizer->AddExcludeUIModuleList(name);
}

void AdventureLevelCtrl::OnTouchMove(Vector2 location) {
    if (DelayLuaFun::IsInCountDown() || !CanClick) return;
    if (!m_TouchStarted) {
        m_TouchStarted = true;
        m_TouchStartPos = location;
    }
    // Distance is measured from the first touch, not from the last event. With a threshold of 20
    // and a start at (100, 100), a touch at (115, 110) is about 18 away and still counts as a tap,
    // while (120, 110) is about 22.4 away and counts as a drag. The callback gets the start
    // position and fires again for each further event beyond the threshold.
    if ((location - m_TouchStartPos).magnitude() > m_PanCheckMoveValue) {
        m_TouchMoved = true;
        if (m_PanLeftFunc) Guarded([&] { m_PanLeftFunc(m_TouchStartPos); });
    }
}

// Ends the drag state. A drag suppresses a tap only while m_TouchMoved is set, that is, for an
// OnTap that runs before this.
void AdventureLevelCtrl::OnTouchEnd() {
    m_TouchStarted = false;
    m_TouchMoved = false;
    m_TouchStartPos = Vector2::zero();
}

engine::Camera* AdventureLevelCtrl::SceneCamera() { return scenes::RayCamera(m_SceneCamera); }

void AdventureLevelCtrl::OnTap(Vector2 location) {
    if (DelayLuaFun::IsInCountDown()) return;
    // SetNow runs before the CanClick and drag tests, so taps that those tests turn down are
    // registered too.
    DelayLuaFun::SetNow();
    if (!CanClick || m_TouchMoved) return;
    engine::Camera* cam = SceneCamera();
    if (cam == nullptr) return;
    m_LastTapHits = scenes::CastTap(cam, location, m_LastTapRay);
    if (m_LastTapHits.empty()) return;
    // Every hit with a collider is reported, in the order CastTap returned them, so one tap may
    // call the script several times. Each call is guarded on its own, so an error in one does not
    // keep the next from running.
    for (const engine::RaycastHit& hit : m_LastTapHits) {
        if (m_TapFunc && hit.collider != nullptr) Guarded([&] { m_TapFunc(hit.collider->gameObject()); });
    }
}
