/*
 * A caller asks for a walk with GotoTarget or GotoTargetObj: the return value says whether a walk
 * began, the last argument whether the character was already close enough. The navigation agent
 * sits on the doll and decides what is possible, so with the agent off a walk to a point and a new
 * stopping distance are both refused. The start and end of walks go out through StartMoveFunc and
 * StopMoveFunc, trigger contacts through the three area callbacks. Pet and owner are tied by two
 * separate calls, SetPetTarget on the pet and SetPetMoveCtrl on the owner; neither setter makes
 * the other link.
 */
#pragma once
// Moves one character of a scene with the navigation agent of its doll object: walks to points
// and objects, lets the joystick steer the own player, makes a pet follow its owner, plays the
// walk animation (and the own player's footsteps), reports walks and trigger areas, and holds
// the character's name and head-word bubbles.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "lua/Delegate.h"
#include "runtime/timers/Timer.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "timeline/OrbitCmtTimeLineCtrl.h"
#include "world/characters/BubbleInfo.h"
#include "world/characters/DollControl.h"

class PlayerMoveController : public engine::Behaviour {
public:
    using MoveFunc = lua::Delegate<void(PlayerMoveController*, engine::Vector3, engine::GameObject*)>;
    using AreaFunc = lua::Delegate<void(engine::Collider*)>;
    using StayFunc = lua::Delegate<void(engine::Collider*, bool)>;

    PlayerMoveController();

    // ---- engine hooks
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- operations
    void Init();
    void SetIsOwePlayer(bool own);
    void SetIsOwePet(bool pet) { m_IsOwnPet = pet; }
    void SetPlayerSpeed(float speed, float acceleration);
    // Dropped while the agent is off: m_StopDistance then keeps its old value, so the call has to
    // be repeated once the agent is live.
    void SetStopDistance(float distance);
    // With useFrameTime true, distancePerFrame may be 0 and the joystick still moves the
    // character.
    void SetPlayerMoveInfo(bool useFrameTime, float distancePerFrame);
    // Closeness is measured horizontally against the stopping distance plus 0.5. From {0, 0, -5}
    // to {1, 5, -4} is about 1.41, below 3.0 + 0.5, so alreadyThere becomes true and no walk
    // starts, despite the height difference of 5. With snap, a point off the mesh is moved to a
    // mesh point within 10 units, or refused if there is none. Without a live agent the result is
    // false and alreadyThere is set to false.
    bool GotoTarget(engine::Vector3 point, bool snap, bool& alreadyThere);
    bool GotoTargetObj(engine::GameObject* target, bool snap, bool& alreadyThere);
    // Stores the object and nothing more; it starts no walk, unlike GotoTargetObj.
    void SetTagetObj(engine::GameObject* target) { m_MoveTargetObj = target; }
    void StopMove();
    void StopWalk();
    void SetTargetDirection(const engine::Vector3& step);
    void StopWalkAni();
    void PlayWalkAni();
    void SetShowState(bool show);
    void UpdateCapsuleCollider();
    void Release(bool delayed);
    // The first call fixes the bubble's offset and view limits; a later call changes the title and
    // leaves those as they were.
    void SetPlayerName(const std::string& name, bool headMark, float viewLength, float viewBound);
    // The bubble is removed once the given seconds are over. With lowered it hangs one unit below
    // the name's height: a name offset of 2.5 gives 1.5 here.
    void SetPlayerHeadWord(const std::string& text, float seconds, bool turnWithCamera, bool lowered, float viewLength,
                           float viewBound);

    // ---- properties
    DollControl* PlayerDoll();
    PlayerMoveController* PetMoveCtrl() const { return m_PetMoveCtrl.get(); }
    void SetPetMoveCtrl(PlayerMoveController* c) { m_PetMoveCtrl = c; }
    engine::Transform* PetTarget() const { return m_PetTarget.get(); }
    void SetPetTarget(engine::Transform* t) { m_PetTarget = t; }
    bool IsJoyStickMode() const { return m_IsJoyStickMode; }
    void SetIsJoyStickMode(bool v) { m_IsJoyStickMode = v; }
    bool IsJoyStickStop() const { return m_IsJoyStickStop; }
    void SetIsJoyStickStop(bool v) { m_IsJoyStickStop = v; }
    bool IsCanJoyStickUntilAutoGoto() const { return m_IsCanJoyStickUntilAutoGoto; }
    void SetIsCanJoyStickUntilAutoGoto(bool v) { m_IsCanJoyStickUntilAutoGoto = v; }
    float ForwardHalfAngle() const { return m_fForwardHalfAngle; }
    void SetForwardHalfAngle(float v) { m_fForwardHalfAngle = v; }
    engine::GameObject* MoveTargetObj() const { return m_MoveTargetObj.get(); }
    bool IsWalkingAniPlay() const { return m_IsWalkingAniPlay; }
    BubbleInfo* BubblePlayerName() const { return m_BubblePlayerName.get(); }
    BubbleInfo* BubbleHeadWord() const { return m_BubbleHeadWord.get(); }
    float remainingDistance() const;
    bool IsOwnPlayer() const { return m_IsOwnPlayer; }
    bool IsOwnPet() const { return m_IsOwnPet; }
    bool IsAutoMoving() const { return m_IsAutoMoving; }
    bool IsMoving() const { return m_IsMoving; }
    bool MoveSoundLoaded() const { return m_MoveSoundLoaded; }
    OrbitCmtTimeLineCtrl* MoveSoundTimeline() const { return m_MoveSoundTimeline.get(); }
    engine::NavMeshAgent* NavAgent() const { return m_NavAgent.get(); }
    GameBase::TimerMgr& Timers() { return m_TimerMgr; }

    int PlayerID = 0;
    MoveFunc StartMoveFunc;
    // Also called at once when the own player asks for a point it already stands close to; other
    // characters learn that from alreadyThere alone.
    MoveFunc StopMoveFunc;
    AreaFunc EnterAreaFunc;
    AreaFunc ExitAreaFunc;
    // The flag is true in front of the area's node and false behind it. A side is reported once,
    // not on every frame spent inside.
    StayFunc StayAreaFunc;
    bool CanClick = true;
    float m_MoveSpeed = 3.5f;
    bool m_MoveIsUseTimeDelta = false;
    float m_MoveDisPerFrame = 0.018f;
    float m_MoveAcceleration = 8.0f;
    float m_StopDistance = 3.0f;
    std::string m_MoveSoundName = "SSS_BHeroAudio_Move";

private:
    bool AgentLive() const;
    // Own player in joystick mode: true when the joystick moved the character this frame.
    bool JoystickStep();
    void SetUpAgent();
    void PlayMoveSound();
    void OnMoveSoundLoaded();
    void OnTriggerEnter(engine::Collider* other);
    void OnTriggerStay(engine::Collider* other);
    void OnTriggerExit(engine::Collider* other);
    // The collider's parent is this character's model or its pet's.
    bool IsOwnOrPetModel(engine::GameObject* parent);
    float StepScale() const;
    engine::Vector3 DollPosition();

    bool m_IsOwnPlayer = false;
    bool m_IsOwnPet = false;
    engine::Ref<engine::NavMeshAgent> m_NavAgent;
    engine::Ref<DollControl> m_PlayerDoll;
    bool m_IsAutoMoving = false;
    bool m_IsWalkingAniPlay = false;
    engine::Ref<engine::GameObject> m_MoveTargetObj;
    GameBase::TimerMgr m_TimerMgr;
    engine::Ref<BubbleInfo> m_BubblePlayerName;
    engine::Ref<BubbleInfo> m_BubbleHeadWord;
    std::shared_ptr<GameBase::Timer> m_HeadWordTimer;
    engine::Ref<engine::Transform> m_PetTarget;
    engine::Ref<PlayerMoveController> m_PetMoveCtrl;
    bool m_CanStopWalk = false;
    bool m_IsJoyStickMode = false;
    bool m_IsCanJoyStickUntilAutoGoto = true;
    bool m_IsMoving = false;
    bool m_IsJoyStickStop = false;
    // Counted to either side of the node's forward direction, so 60 spans a front of 120 degrees.
    float m_fForwardHalfAngle = 60.0f;
    bool m_Inited = false;
    engine::Vector3 m_LastMoveDir = engine::Vector3::zero();
    bool m_InAreaFront = false;
    bool m_InAreaBack = false;
    bool m_JoystickActive = false;
    engine::Ref<OrbitCmtTimeLineCtrl> m_MoveSoundTimeline;
    // Loading ends some frames after the request, so walking can begin, stop and begin again
    // before this turns true.
    bool m_MoveSoundLoaded = false;
    bool m_MoveSoundWanted = false;
    // Footstep-template requests not yet arrived; each holds one resource reference.
    int m_MoveSoundRequests = 0;
    // The template name whose reference the loaded footsteps hold.
    std::string m_MoveSoundHeld;
};
