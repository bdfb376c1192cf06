/*
 * Moves a character over the navigation mesh by destination, by joystick or as a pet behind its
 * owner, and keeps its doll's animation, footstep sound, bubbles and area callbacks in step. Init
 * finds the doll and the agent and reads the own-player flag, so SetIsOwePlayer belongs before it.
 * Update then runs the timers, takes a joystick step if there is one, and otherwise compares the
 * agent's remaining distance with its stopping distance to start or end a walk. The walking and
 * moving flags carry that state from frame to frame, so the start and stop callbacks mark changes.
 */
#include "world/characters/PlayerMoveController.h"

#include "battle/OrbitActorCtrl.h"
#include "core/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "fx/AudioManager.h"
#include "resources/ResourceManager.h"
#include "timeline/OrbitBattleEngine.h"
#include "timeline/OrbitCmtTimeLineCtrl.h"
#include "ui/input/JoynaInputManager.h"
#include "world/characters/BubbleInfo.h"
#include "world/characters/DollControl.h"

using AppFramework::ResourceManager;

namespace {
// Farthest a point may lie from the mesh and still be moved onto it.
constexpr float kSnapRadius = 10.0f;

// On failure the output is left untouched, so a caller can keep the point it had.
bool NearestMeshPoint(const engine::Vector3& p, engine::Vector3& out) {
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(p, hit, kSnapRadius, engine::NavMesh::AllAreas)) return false;
    out = hit.position;
    return true;
}

// Gives null both for a null collider and for one without a parent, so callers need a single test.
engine::GameObject* ParentOf(engine::Collider* c) {
    engine::Transform* parent = c != nullptr ? c->transform()->parent() : nullptr;
    return parent != nullptr ? parent->gameObject() : nullptr;
}
}  // namespace

PlayerMoveController::PlayerMoveController() {
    RegisterMessage("OnTriggerEnter", [this](const std::any& a) { OnTriggerEnter(engine::Collider::FromMessage(a)); });
    RegisterMessage("OnTriggerStay", [this](const std::any& a) { OnTriggerStay(engine::Collider::FromMessage(a)); });
    RegisterMessage("OnTriggerExit", [this](const std::any& a) { OnTriggerExit(engine::Collider::FromMessage(a)); });
}

// Says nothing about standing on the mesh, which is why GotoTarget and Update test isOnNavMesh as
// well.
bool PlayerMoveController::AgentLive() const {
    engine::NavMeshAgent* agent = m_NavAgent.get();
    return agent != nullptr && agent->isActiveAndEnabled();
}

// Multiplied by the speed to give one step's length. At speed 5, a frame of 0.02 s gives 0.1; a
// fixed value of 0.03 gives 0.15 in each frame, whatever the frame rate.
float PlayerMoveController::StepScale() const {
    return m_MoveIsUseTimeDelta ? engine::Time::deltaTime() : m_MoveDisPerFrame;
}

engine::Vector3 PlayerMoveController::DollPosition() {
    DollControl* doll = m_PlayerDoll.get();
    return doll != nullptr ? doll->transform()->position() : transform()->position();
}

// Zero is also the answer when there is no agent, so it does not prove arrival by itself.
float PlayerMoveController::remainingDistance() const {
    engine::NavMeshAgent* agent = m_NavAgent.get();
    return agent != nullptr ? agent->remainingDistance() : 0.0f;
}

// Init does its work once, so after Release has dropped the doll this returns null and does not
// look it up again.
DollControl* PlayerMoveController::PlayerDoll() {
    if (!m_PlayerDoll) Init();
    return m_PlayerDoll.get();
}

// ---- set-up

void PlayerMoveController::SetUpAgent() {
    // Needs an agent that exists; both callers test AgentLive first.
    engine::NavMeshAgent* agent = m_NavAgent.get();
    agent->SetHeight(1.65f);
    agent->SetRadius(0.01f);
    // Update takes any other angular speed as a sign that this set-up has not reached the agent,
    // so the two values must stay equal.
    agent->SetAngularSpeed(1000.0f);
    agent->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance);
}

void PlayerMoveController::Init() {
    if (m_Inited) return;
    // The true argument includes inactive children, so a hidden doll is found too.
    m_PlayerDoll = gameObject()->GetComponentInChildren<DollControl>(true);
    m_NavAgent = gameObject()->GetComponent<engine::NavMeshAgent>();
    if (AgentLive()) {
        SetUpAgent();
        m_NavAgent->SetSpeed(m_MoveSpeed);
        m_NavAgent->SetAcceleration(m_MoveAcceleration);
    }
    // The own player is turned by GotoTarget and SetTargetDirection, and an agent that also turned
    // it would work against them.
    if (m_NavAgent && m_IsOwnPlayer) m_NavAgent->SetUpdateRotation(false);
    UpdateCapsuleCollider();
    m_Inited = true;
}

void PlayerMoveController::SetIsOwePlayer(bool own) {
    // Passing false clears both flags but leaves a body and capsule added earlier in place.
    m_IsOwnPlayer = m_CanStopWalk = own;
    if (!own) return;
    auto* body = gameObject()->GetComponent<engine::Rigidbody>();
    if (body == nullptr) body = gameObject()->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    // Frozen and without gravity, the body neither falls nor gets pushed, which leaves movement to
    // the agent.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    auto* capsule = gameObject()->GetComponent<engine::CapsuleCollider>();
    if (capsule == nullptr) capsule = gameObject()->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(1.7f);
    // The centre is at half the height, 0.85, so the capsule reaches from the ground at 0 up to
    // 1.7.
    capsule->SetCenter(engine::Vector3(0.0f, 1.7f * 0.5f, 0.0f));
    capsule->SetIsTrigger(true);
}

// Fits the trigger capsule's height and centre to the model's box and leaves the radius as it is.
// While the model is still loading this does nothing, so it has to be called again after arrival
// for the capsule to fit.
void PlayerMoveController::UpdateCapsuleCollider() {
    DollControl* doll = m_PlayerDoll.get();
    if (!m_IsOwnPlayer || doll == nullptr || doll->ModelObj() == nullptr) return;
    auto* box = doll->ModelObj()->GetComponentInChildren<engine::BoxCollider>(true);
    auto* capsule = gameObject()->GetComponent<engine::CapsuleCollider>();
    if (box == nullptr || capsule == nullptr) return;
    capsule->SetHeight(box->size().y);
    capsule->SetCenter(box->center());
}

void PlayerMoveController::SetPlayerSpeed(float speed, float acceleration) {
    // Stored even without a live agent; Init or Update hands the values over once there is one.
    m_MoveSpeed = speed;
    m_MoveAcceleration = acceleration;
    if (!AgentLive()) return;
    m_NavAgent->SetSpeed(speed);
    m_NavAgent->SetAcceleration(acceleration);
}

void PlayerMoveController::SetStopDistance(float distance) {
    if (!AgentLive()) return;
    m_StopDistance = distance;
    m_NavAgent->SetStoppingDistance(distance);
}

void PlayerMoveController::SetPlayerMoveInfo(bool useFrameTime, float distancePerFrame) {
    m_MoveIsUseTimeDelta = useFrameTime;
    m_MoveDisPerFrame = distancePerFrame;
}

// ---- walking

bool PlayerMoveController::GotoTarget(engine::Vector3 point, bool snap, bool& alreadyThere) {
    // Tells the two false results apart: still false means the walk could not start, true means
    // the character is near enough already.
    alreadyThere = false;
    if (!AgentLive()) return false;
    engine::NavMeshAgent* agent = m_NavAgent.get();
    if (snap) {
        engine::Vector3 onMesh;
        // With no mesh point in range the requested point is kept, and SetDestination decides.
        if (NearestMeshPoint(point, onMesh)) point = onMesh;
    }
    const engine::Vector3 p = agent->transform()->position();
    // The target takes the agent's own height, so only ground distance counts: from (0, 0, 0) to
    // (3, 8, 4) it is 5.
    const float d = (engine::Vector3(point.x, p.y, point.z) - p).magnitude();
    // The extra 0.5 avoids starting tiny walks: with a stopping distance of 1, a target 1.4 away
    // counts as reached. The own player's stop callback is called here because no walk begins that
    // Update could end.
    if (agent->stoppingDistance() + 0.5f > d) {
        if (m_IsOwnPlayer && StopMoveFunc) StopMoveFunc(this, DollPosition(), m_MoveTargetObj.get());
        alreadyThere = true;
        return false;
    }
    if (!agent->isOnNavMesh() || !agent->SetDestination(point)) return false;
    agent->SetIsStopped(false);
    m_IsAutoMoving = true;
    transform()->SetForward((point - p).normalized());
    return true;
}

bool PlayerMoveController::GotoTargetObj(engine::GameObject* target, bool snap, bool& alreadyThere) {
    alreadyThere = false;
    if (!AgentLive() || target == nullptr) return false;
    // Recorded before the walk is tried, because GotoTarget passes it to the stop callback when
    // the target is already reached.
    m_MoveTargetObj = target;
    return GotoTarget(target->transform()->position(), snap, alreadyThere);
}

void PlayerMoveController::StopMove() {
    // Sending the agent to where it stands leaves it almost no distance to go, so the arrival test
    // in Update ends the walk with its usual callback.
    if (AgentLive()) m_NavAgent->SetDestination(transform()->position());
}

void PlayerMoveController::StopWalk() {
    if (m_NavAgent && m_CanStopWalk) m_NavAgent->Warp(m_NavAgent->transform()->position());
}

// The vector is a displacement, not a unit direction: its length is the distance moved in this
// call.
void PlayerMoveController::SetTargetDirection(const engine::Vector3& step) {
    m_LastMoveDir = step;
    if (!AgentLive()) return;
    m_NavAgent->Move(step);
    // A zero step has no direction to face, so the old facing is kept.
    if (step.sqrMagnitude() > 0.0f) m_NavAgent->transform()->SetForward(step);
}

bool PlayerMoveController::JoystickStep() {
    const engine::Vector3 input(Joyna::JoynaInputManager::GetAxis("Horizontal"), 0.0f, Joyna::JoynaInputManager::GetAxis("Vertical"));
    // The limit is on the squared length, so it equals a tilt of 0.1: (0.05, 0.05) gives 0.005 and
    // is ignored, (0.1, 0.1) gives 0.02 and counts. With m_IsCanJoyStickUntilAutoGoto set, input
    // also waits until m_IsMoving is cleared.
    const bool counts = input.sqrMagnitude() > 0.01f && !m_IsJoyStickStop && !(m_IsCanJoyStickUntilAutoGoto && m_IsMoving);
    if (!counts) {
        // Runs once, on the frame the stick stops counting. The agent gets its own position as
        // destination, so that Update, which goes on after the false result, can see an arrival
        // and stop the walk animation.
        if (m_JoystickActive) {
            m_JoystickActive = false;
            if (m_NavAgent && m_NavAgent->enabled() && m_NavAgent->isOnNavMesh()) {
                m_NavAgent->SetIsStopped(false);
                m_NavAgent->SetDestination(m_NavAgent->transform()->position());
            }
        }
        return false;
    }
    m_MoveTargetObj = nullptr;
    // First frame of a push: the old path is dropped so the agent does not steer against the
    // manual steps, and the event goes out once per push, not once per frame.
    if (!m_JoystickActive) {
        if (m_NavAgent && m_NavAgent->enabled()) m_NavAgent->ResetPath();
        m_JoystickActive = true;
        PlayWalkAni();
        m_IsWalkingAniPlay = true;
        AppFramework::Util::CallMethod("EventManager", "OnGlobalEvent", {std::string("OnJoystickModeBegin")});
    }
    // The input is not normalized, so tilt sets the pace: 0.5 at speed 4 over 0.02 s moves 0.04.
    SetTargetDirection(input * (m_MoveSpeed * StepScale()));
    return true;
}

void PlayerMoveController::Start() { Init(); }

void PlayerMoveController::Update() {
    // Comes before the early returns, so a timed head word also expires while there is no doll or
    // model.
    m_TimerMgr.OnUpdate(engine::Time::deltaTime());
    const bool joystickMoved = m_IsOwnPlayer && m_IsJoyStickMode && JoystickStep();
    DollControl* doll = m_PlayerDoll.get();
    // A joystick step ends the frame here; otherwise the arrival test below could stop the walk
    // animation in the middle of a push.
    if (doll == nullptr || doll->ActorCtrl() == nullptr || joystickMoved) return;
    engine::NavMeshAgent* agent = m_NavAgent.get();
    if (AgentLive()) {
        // Brings the agent back to the stored values if they differ, which also covers an agent
        // that was not live during Init.
        if (agent->stoppingDistance() != m_StopDistance) agent->SetStoppingDistance(m_StopDistance);
        if (agent->speed() != m_MoveSpeed) agent->SetSpeed(m_MoveSpeed);
        if (agent->acceleration() != m_MoveAcceleration) agent->SetAcceleration(m_MoveAcceleration);
        if (agent->angularSpeed() != 1000.0f) SetUpAgent();
        if (engine::Transform* owner = m_PetTarget.get()) {
            if (m_IsJoyStickMode) {
                const engine::Vector3 v = owner->position() - doll->transform()->position();
                // In joystick mode a pet takes direct steps until it is within stopping distance.
                // At a distance of 2, an owner 5 away makes it step, while one 1.5 away lets it
                // fall through to the arrival test.
                if (v.magnitude() > agent->stoppingDistance()) {
                    SetTargetDirection(v.normalized() * (m_MoveSpeed * StepScale()));
                    // Without this the agent would also follow a path left from before, on top of
                    // the manual step.
                    agent->ResetPath();
                    PlayWalkAni();
                    m_IsWalkingAniPlay = true;
                    return;
                }
            } else if (!agent->isOnNavMesh() || !agent->SetDestination(owner->position())) {
                // The pet is off the mesh or its destination was refused, so it is put on the mesh
                // point nearest its owner. Doll and agent are both moved, so they stay together;
                // with no point in range the pet stays where it is.
                engine::Vector3 onMesh;
                if (NearestMeshPoint(owner->position(), onMesh)) {
                    doll->transform()->SetPosition(onMesh);
                    agent->Warp(onMesh);
                }
            }
        }
    }
    // The block above is merely skipped without a live agent, while everything below depends on
    // one.
    if (!AgentLive() || doll->ActorCtrl() == nullptr) return;
    if (m_IsOwnPlayer) {
        AudioManager::CameraModuleMode = false;
        const engine::Vector3 p = transform()->position();
        AudioManager::SetAudioListenerPos(p.x, p.y, p.z);
    }
    // The agent and the walking methods turn this object, so the doll has to be given the
    // rotation.
    doll->transform()->SetLocalRotation(transform()->localRotation());
    if (agent->isOnNavMesh() && agent->remainingDistance() < agent->stoppingDistance()) {
        // The conditions are false once the walk has been ended, so standing still does not repeat
        // the stop callback.
        if (m_IsWalkingAniPlay || (m_IsOwnPlayer && m_MoveSoundTimeline)) {
            m_IsWalkingAniPlay = false;
            StopWalkAni();
            // Cleared before the callback, so a callback that calls GotoTarget keeps the true set
            // there. m_IsMoving is cleared after it and still has its old value inside.
            m_IsAutoMoving = false;
            if (StopMoveFunc) StopMoveFunc(this, DollPosition(), m_MoveTargetObj.get());
            m_IsMoving = false;
        }
        return;
    }
    // If another animation has replaced the walk while there is distance left, this test fails and
    // the walk is started again, start callback included.
    if (m_IsWalkingAniPlay && doll->ActorCtrl()->IsPlayingAnim(AnimType::WALK)) return;
    m_IsWalkingAniPlay = true;
    PlayWalkAni();
    if (StartMoveFunc) StartMoveFunc(this, DollPosition(), m_MoveTargetObj.get());
    m_IsMoving = true;
}

// ---- animation and footsteps

void PlayerMoveController::PlayWalkAni() {
    DollControl* doll = m_PlayerDoll.get();
    OrbitActorCtrl* actor = doll != nullptr ? doll->ActorCtrl() : nullptr;
    if (actor == nullptr) return;
    actor->PlayAnim(AnimType::WALK, 0.12f);
    if (!m_IsOwnPlayer) return;
    // Remembers the wish while the sound loads. StopWalkAni clears it, so a sound that arrives
    // after the walk has ended is not played.
    m_MoveSoundWanted = true;
    if (m_MoveSoundTimeline) return;
    if (m_MoveSoundLoaded) {
        PlayMoveSound();
        return;
    }
    // Each request holds one reference until it is released: an extra arrival at once, the kept
    // one when the controller goes, and one that arrives after the controller has gone on arrival.
    ++m_MoveSoundRequests;
    // The callback may run after this controller is destroyed, so it holds a reference it can test
    // instead of a plain this.
    engine::Ref<PlayerMoveController> self(this);
    // Copied so that the release uses the name that was requested, even if the member changes
    // before arrival.
    const std::string name = m_MoveSoundName;
    ResourceManager::LoadPrefabAsyncAndCreatePool(name, [self, name](const AppFramework::LoadedObject&) {
        PlayerMoveController* c = self.get();
        if (c == nullptr) {
            ResourceManager::ReleaseResource(name);
            return;
        }
        --c->m_MoveSoundRequests;
        if (c->m_MoveSoundLoaded) {
            ResourceManager::ReleaseResource(name);
            return;
        }
        c->m_MoveSoundHeld = name;
        c->OnMoveSoundLoaded();
    });
}

void PlayerMoveController::PlayMoveSound() {
    DollControl* doll = m_PlayerDoll.get();
    engine::GameObject* model = doll != nullptr ? doll->ModelObj() : nullptr;
    // Leaves the timeline empty, so the next PlayWalkAni tries again once the model is there.
    if (model == nullptr) return;
    m_MoveSoundTimeline = OrbitBattleEngine::PlayTimeLine(m_MoveSoundName, model, model, PlayTimeLineMode::DUNGEON_MODE,
                                                          false, CameraAnimMode::PLAY);
}

void PlayerMoveController::OnMoveSoundLoaded() {
    m_MoveSoundLoaded = true;
    if (m_MoveSoundWanted && !m_MoveSoundTimeline) PlayMoveSound();
}

void PlayerMoveController::StopWalkAni() {
    DollControl* doll = m_PlayerDoll.get();
    OrbitActorCtrl* actor = doll != nullptr ? doll->ActorCtrl() : nullptr;
    if (actor == nullptr) return;
    actor->PlayAnim(AnimType::NONE);
    if (!m_IsOwnPlayer) return;
    m_MoveSoundWanted = false;
    if (OrbitCmtTimeLineCtrl* timeline = m_MoveSoundTimeline.get()) timeline->Stop(true);
    // PlayWalkAni starts no new sound while this is set, so clearing it lets the next walk be
    // heard.
    m_MoveSoundTimeline = nullptr;
}

void PlayerMoveController::SetShowState(bool show) {
    DollControl* doll = m_PlayerDoll.get();
    // Without a model the bubbles are left as they are too.
    if (doll == nullptr || doll->ModelObj() == nullptr) return;
    doll->ModelObj()->SetActive(show);
    if (BubbleInfo* b = m_BubblePlayerName.get()) b->Set3DUIShowState(show);
    if (BubbleInfo* b = m_BubbleHeadWord.get()) b->Set3DUIShowState(show);
}

// ---- areas

bool PlayerMoveController::IsOwnOrPetModel(engine::GameObject* parent) {
    if (parent == nullptr) return false;
    DollControl* doll = m_PlayerDoll.get();
    // The comparison is with the collider's direct parent, so a collider nested deeper in a model
    // does not match.
    if (doll != nullptr && doll->ModelObj() == parent) return true;
    PlayerMoveController* pet = m_PetMoveCtrl.get();
    DollControl* petDoll = pet != nullptr ? pet->m_PlayerDoll.get() : nullptr;
    return petDoll != nullptr && petDoll->ModelObj() == parent;
}

void PlayerMoveController::OnTriggerEnter(engine::Collider* other) {
    // A collider without a parent matches no model and is therefore still reported.
    if (other == nullptr || IsOwnOrPetModel(ParentOf(other))) return;
    if (m_IsOwnPlayer && EnterAreaFunc) EnterAreaFunc(other);
}

void PlayerMoveController::OnTriggerStay(engine::Collider* other) {
    if (!m_IsOwnPlayer || other == nullptr) return;
    engine::GameObject* parent = ParentOf(other);
    if (parent == nullptr || IsOwnOrPetModel(parent) || parent->name() != "EventRootNode") return;
    const engine::Vector3 toMe = transform()->position() - other->transform()->position();
    // Angle between the area's forward axis and the line to the player, from 0 to 180. With a half
    // angle of 60, a player at 45 degrees is in front and one at 90 is behind.
    const float angle = engine::Vector3::Angle(other->transform()->forward(), toMe);
    if (angle <= m_fForwardHalfAngle) {
        m_InAreaBack = false;
        // The callback runs when the side changes, not for each stay message. The flag is set only
        // if there is a callback, so one assigned while the player stands inside still gets its
        // call.
        if (!m_InAreaFront && StayAreaFunc) {
            m_InAreaFront = true;
            StayAreaFunc(other, true);
        }
    } else {
        m_InAreaFront = false;
        if (!m_InAreaBack && StayAreaFunc) {
            m_InAreaBack = true;
            StayAreaFunc(other, false);
        }
    }
}

void PlayerMoveController::OnTriggerExit(engine::Collider* other) {
    if (!m_IsOwnPlayer || other == nullptr) return;
    if (engine::GameObject* parent = ParentOf(other)) {
        if (IsOwnOrPetModel(parent)) return;
        // Forgetting both sides makes the next visit report its side again, even if it is the same
        // one.
        if (parent->name() == "EventRootNode") m_InAreaFront = m_InAreaBack = false;
    }
    if (ExitAreaFunc) ExitAreaFunc(other);
}

// ---- bubbles

void PlayerMoveController::SetPlayerName(const std::string& name, bool headMark, float viewLength, float viewBound) {
    // The bubble is built on the first call; later calls change its text and ignore the other
    // arguments.
    if (!m_BubblePlayerName) {
        auto* bubble = gameObject()->AddComponent<BubbleInfo>();
        bubble->EBubbleType = BubbleInfo::BubbbleTypeEnum::BUBBLE_PLAYERNAME;
        // Without a known doll the offset stays zero rather than failing.
        if (DollControl* doll = PlayerDoll()) {
            // The offset is stored in hundredths and grows with the character: 180 at a y scale of
            // 1.5 gives 2.7.
            bubble->UIOffset = engine::Vector3(0.0f, doll->HPOffsetY / 100.0f * transform()->localScale().y, 0.0f);
        }
        bubble->RotateSameCamera = true;
        if (headMark) bubble->SetTransToHeadMarkPos(true);
        bubble->CheckCameraCanViewLength = viewLength;
        bubble->CheckCameraCanViewBound = viewBound;
        m_BubblePlayerName = bubble;
    }
    m_BubblePlayerName->SetText(name, "");
}

void PlayerMoveController::SetPlayerHeadWord(const std::string& text, float seconds, bool turnWithCamera, bool lowered,
                                             float viewLength, float viewBound) {
    if (!m_BubbleHeadWord) {
        auto* bubble = gameObject()->AddComponent<BubbleInfo>();
        bubble->SetText("", "");
        bubble->EBubbleType = BubbleInfo::BubbbleTypeEnum::BUBBLE_WORD;
        if (DollControl* doll = PlayerDoll()) {
            // Lowering takes off one whole unit after scaling: an offset of 150 at scale 1 gives
            // 0.5 instead of 1.5.
            bubble->UIOffset = engine::Vector3(
                0.0f, (lowered ? -1.0f : 0.0f) + doll->HPOffsetY / 100.0f * transform()->localScale().y, 0.0f);
        }
        bubble->RotateSameCamera = turnWithCamera;
        bubble->SetTransToHeadMarkPos(true);
        bubble->CheckCameraCanViewLength = viewLength;
        bubble->CheckCameraCanViewBound = viewBound;
        m_BubbleHeadWord = bubble;
    }
    m_BubbleHeadWord->SetText(text, "");
    if (seconds <= 0.0f) return;
    // A new text starts its time afresh; the old timer would otherwise remove it early.
    if (m_HeadWordTimer) m_TimerMgr.Clear(m_HeadWordTimer.get());
    m_HeadWordTimer = m_TimerMgr.Wait(seconds, GameBase::Timer::EventHandler::From([this] {
        if (BubbleInfo* bubble = m_BubbleHeadWord.get()) {
            bubble->Release3DUI(false);
            engine::Object::DestroyImmediate(bubble);
        }
        // With the reference empty, the next head word builds a new bubble and its display
        // arguments take effect again.
        m_BubbleHeadWord = nullptr;
        if (m_HeadWordTimer) m_TimerMgr.Clear(m_HeadWordTimer.get());
        m_HeadWordTimer = nullptr;
    }));
}

// ---- end of use

void PlayerMoveController::OnDisable() { StopWalkAni(); }

void PlayerMoveController::Release(bool delayed) {
    // Must run while the doll is still known, because the actor is reached through it.
    StopWalkAni();
    // The head-word handler captures this controller, so no timer may outlive the release.
    m_TimerMgr.Clear();
    m_PlayerDoll = nullptr;
    if (BubbleInfo* b = m_BubbleHeadWord.get()) b->Release3DUI(delayed);
    m_BubbleHeadWord = nullptr;
    if (BubbleInfo* b = m_BubblePlayerName.get()) b->Release3DUI(delayed);
    m_BubblePlayerName = nullptr;
    m_HeadWordTimer = nullptr;
}

void PlayerMoveController::OnDestroy() {
    // A loaded sound means one reference is held, and clearing the flag makes sure it is returned
    // once. The timeline is stopped before the resource it plays is released. A load still in
    // flight is returned by its own callback.
    if (m_MoveSoundLoaded) {
        m_MoveSoundLoaded = false;
        if (OrbitCmtTimeLineCtrl* timeline = m_MoveSoundTimeline.get()) timeline->Stop();
        m_MoveSoundTimeline = nullptr;
        ResourceManager::ReleaseResource(m_MoveSoundHeld);
    }
    Release(false);
}
