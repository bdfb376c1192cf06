/*
 * Scripts drive the level through this class: they name nodes by integer id and pass Lua delegates
 * for loads, deaths, range events, taps and drags. Characters are held as movement controllers,
 * one for the own player, one for its pet and a map of them for the nodes. The camera works in one
 * of two modes, through the camera module or through a sub camera of the level's own, and both
 * share the same offset, limits and follow switch. Layer names and the camera mode are given
 * first, then InitLevel, then ResetCameraPos, which fixes the distance that the follow keeps.
 * Disabling the component drops the characters, the pending timers and the recognisers, and
 * enabling it makes new recognisers.
 */
#pragma once
// One adventure level: the own player and its pet walking on the navigation mesh, the level's
// nodes (NPCs, monsters, treasure) standing, wandering, facing or chasing the player, the range
// events the scripts hear, and the level's camera (following the player at a fixed depth between
// two limit objects) and touch input.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/BattleTypes.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "lua/Delegate.h"
#include "runtime/timers/Timer.h"
#include "world/cameras/SubCamera.h"
#include "world/characters/PlayerMoveController.h"
#include "world/scenes/SceneDollBase.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class CameraModule;
class GesmoPanRecognizer;
class GesmoTapRecognizer;
class GesmoTouchPadRecognizer;
class OrbitActorCtrl;

class AdventureLevelCtrl : public SceneDollBase {
public:
    using ObjectFunc = lua::Delegate<void(engine::GameObject*)>;
    using StayFunc = lua::Delegate<void(engine::GameObject*, bool)>;
    using NodeLoadedFunc = lua::Delegate<void(int, engine::GameObject*, engine::GameObject*)>;
    using NodeFunc = lua::Delegate<void(int)>;
    using PanFunc = lua::Delegate<void(engine::Vector2)>;
    using SwitchDone = lua::Delegate<void()>;

    AdventureLevelCtrl();
    ~AdventureLevelCtrl() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- characters and nodes
    void CreateOwnPlayer(const std::string& modelName, int scale, int playerId, const std::string& ignored,
                         const engine::Vector3& pos, float ignoredNumber, bool ignoredFlag, bool needShadow);
    // False when the own player is missing (a caller error for the scripts).
    bool CreatePet(const std::string& modelName, int scale, int playerId, const engine::Vector3& pos, bool needShadow);
    // The scale is in percent, so 200 gives a local scale of 2, and the pose is taken from the
    // anchor; a null anchor makes no node. Loading an id that is already in use replaces its node,
    // yet the callback still runs for both loads. Without an agent the node can neither walk nor
    // chase.
    void LoadNode(const std::string& modelName, int scale, engine::Transform* anchor, int nodeId, bool ignored,
                  bool withAgent, NodeLoadedFunc callback);
    void RemoveNode(int nodeId);
    // With goldBox off the node is already gone when the callback runs, so looking up the id
    // inside it gives null. An unknown id does nothing and the callback is not called.
    void NodeDie(int nodeId, bool goldBox, NodeFunc callback);
    void NodeChangeModel(const std::string& modelName, int scale, int nodeId, NodeLoadedFunc callback);
    void SetNodeShowState(int nodeId, bool show);
    void SetAllNodeObjShowState(bool show, int exceptId);
    engine::GameObject* GetNodeObj(int nodeId);
    engine::GameObject* GetNodeModelObj(int nodeId);
    OrbitActorCtrl* GetNodeActorCtrl(int nodeId);
    void SetNodeModelCustomPosRot(int nodeId, const engine::Vector3& pos, const engine::Quaternion& rot, bool agentOff);
    void LetNodeStopMove(int nodeId);
    void LetNodeCanMove(int nodeId);
    void LetNodeStartMonsterEvent(int nodeId);
    void CallNodeStartMonsterEvent(int nodeId);
    // False means that no chase was possible: the id is unknown, which also logs an error, or the
    // node has no agent. For an unknown id alreadyThere is set to false as well, so its earlier
    // value does not survive.
    bool NodeMonsterMoveToPlayer(int nodeId, bool& alreadyThere);
    // Sends the chosen target as an event; when nothing walkable lies around the centre, or the
    // node has no agent, no event goes out.
    void LetNpcRandomWalk(int nodeId, const engine::Vector3& centre, float radius);
    // On failure the result is the centre itself, so test the return value before using the point.
    bool RandomPoint(const engine::Vector3& centre, float range, engine::Vector3& result);
    void LetNpcFaceToPlayer(int nodeId);
    void LetPlayerFaceToNpc(int nodeId);
    void LetOwnPlayerAutoGoTo(const engine::Vector3& point, PlayerMoveController::MoveFunc arrived);
    void StopOwnPlayerAutoGoTo();
    // Takes effect only while an own player exists; without one the call is ignored and
    // OffsetOfDesAndMaster keeps its old value.
    void SetOwePlayerStopDistance(float distance);
    void SetOwnPlayerCanRunState(bool canRun);
    // The result tells whether there was an own player to switch, not which mode is now on:
    // turning the joystick off returns true on success.
    bool SetCanUseJoyStick(bool on);
    void OwnPlayerPlayAnim(AnimType type, float fade);
    void SetOwnPlayerShowState(bool show, bool includePlayer, bool includePet);
    void SetOwnPlayerCustomPosRot(const engine::Vector3& pos, const engine::Quaternion& rot, bool agentOff);
    OrbitActorCtrl* GetOwnActorCtrl();
    OrbitActorCtrl* GetOwnPetActorCtrl();
    // The enter delegate has a second source besides the ranges: a node set up by
    // LetNodeStartMonsterEvent passes its model's first collider object to it on arrival, and
    // CallNodeStartMonsterEvent does so at once.
    void SetEventRangeFunc(ObjectFunc enter, ObjectFunc exit, StayFunc stay);
    // The call waits on the level's own timers, so disabling the level cancels it. A null callback
    // is accepted.
    void DelayCallLuaFunction(float delay, GameBase::Timer::EventHandler callback);
    void ResetAll();

    // ---- camera, screen switch and touch
    void AddCameraLayerNames(const std::string& name);
    void SetUseSubCamera(bool on);
    void InitLevel();
    void ResetCameraPos(const engine::Vector3& point);
    // Switching this off leaves the camera where it stands, even while the player moves.
    void SetUpdateCameraPosState(bool on) { m_UpdateCameraPos = on; }
    void SetCameraPosLimit(const engine::Vector3& left, const engine::Vector3& right);
    void SetCameraPosLeftLimit(const engine::Vector3& p) { m_CameraPosLeftLimit = p; }
    void SetCameraPosRightLimit(const engine::Vector3& p) { m_CameraPosRightLimit = p; }
    // Null removes the limit on this side; with both sides null ClampCameraPos returns each
    // candidate unchanged.
    void SetCameraPosLeftLimitObj(engine::GameObject* o) { m_CameraPosLeftLimitObj = o; }
    void SetCameraPosRightLimitObj(engine::GameObject* o) { m_CameraPosRightLimitObj = o; }
    void ResetLastOkCameraPos();
    // Returns the main camera while sub-camera mode is off, so callers need not check the mode.
    engine::Camera* GetSubCamera();
    engine::Camera* GetUICamera();
    void SetSwitchScreenParam(int a, int b);
    void DoSwitchScreen(float delay, float hold, bool autoClose, SwitchDone done);
    void SetSwitchScreenBlackBGShow(bool show);
    void SetSwitchScreenPrefabName(const std::string& effect, const std::string& cover);
    void ReleaseSwitchScreen();
    // One tap can call this several times, once for each object under the finger, nearest first.
    void SetTapCallbackFunc(ObjectFunc f) { m_TapFunc = std::move(f); }
    // The delegate receives the point where the touch began, not where it is now, and it gets that
    // same point again on later moves.
    void SetPanLeftCallbackFunc(PanFunc f) { m_PanLeftFunc = std::move(f); }
    void SetPanCheckMoveValue(float pixels, float centimetres);
    void AddExcludeOnUIModuleList(const std::string& name);
    // Stateful: the first candidate that brings a limit object into view is remembered and
    // returned for as long as the limit stays in view. With a limit at x -30, a camera at -25 is
    // held, a move to -27 still gives -25, and a move back to 0 is accepted and clears the hold.
    engine::Vector3 ClampCameraPos(const engine::Vector3& candidate);
    engine::Vector3 CurrentCameraPos();

    // The recognisers' handlers.
    void OnTouchMove(engine::Vector2 location);
    // Ends the moved state of the touch; until then a tap is rejected as part of a drag.
    void OnTouchEnd();
    void OnTap(engine::Vector2 location);

    PlayerMoveController* OwnPlayerCtrl() const { return m_OwnPlayerCtrl.get(); }
    PlayerMoveController* OwnPetCtrl() const { return m_OwnPetCtrl.get(); }
    PlayerMoveController* NodeCtrl(int nodeId) const;
    SubCamera* SubCam() const { return m_SubCamera.get(); }
    CameraModule* Module() const { return m_CameraModule; }
    GesmoTapRecognizer* TapRecognizer() const { return m_TapRecognizer.get(); }
    GesmoPanRecognizer* PanRecognizer() const { return m_PanRecognizer.get(); }
    GesmoTouchPadRecognizer* TouchPadRecognizer() const { return m_TouchPadRecognizer.get(); }
    GameBase::TimerMgr& LevelTimers() { return m_LevelTimerMgr; }

    engine::Vector3 m_MainCameraOrginPos;
    // These defaults last only until ResetCameraPos, which replaces them with the point minus the
    // camera position.
    engine::Vector3 m_CameraAndPlayerOffset{3.2f, -3.0f, 9.5f};
    engine::Ref<engine::GameObject> SceneObj;
    engine::Ref<engine::GameObject> PlayerRoot;
    engine::Ref<engine::GameObject> EventRoot;
    engine::Ref<engine::GameObject> PlayerMoveObj;
    engine::Ref<engine::GameObject> PlayerPetMoveObj;
    engine::Ref<engine::GameObject> PlayerModelObj;
    engine::Ref<engine::GameObject> PlayerPetModelObj;
    bool m_UseSubCamera = false;
    std::vector<std::string> m_CameraLayerNames;
    engine::Vector3 m_CameraPosLeftLimit;
    engine::Vector3 m_CameraPosRightLimit;
    engine::Ref<engine::GameObject> m_CameraPosLeftLimitObj;
    engine::Ref<engine::GameObject> m_CameraPosRightLimitObj;
    // Subtracted from the point to place the camera: the point (2, 0, 1) puts it at (4, 5.1,
    // -16.88).
    engine::Vector3 m_CameraPosOffset{-2.0f, -5.1f, 17.88f};
    engine::Vector3 m_CameraRot{10.0f, 0.0f, 0.0f};
    engine::Vector3 m_CameraOriginPos;
    bool m_UpdateCameraPos = true;
    float PlayerMoveSpeed = 8.0f;
    bool MoveIsUseTimeDelta = false;
    float MoveDisPerFrame = 0.02f;
    bool PetMoveIsUseTimeDelta = false;
    float PetMoveDisPerFrame = 0.02f;
    float PetMoveSpeed = 8.5f;
    bool IsPetUseJoystickMode = false;
    float PlayerMoveAcceleration = 1000.0f;
    float PlayerMoveAniSpeed = 1.0f;
    float OffsetOfDesAndMaster = 1.0f;
    float OffsetOfPetAndMaster = 3.0f;
    float NpcForwardHalfAngle = 60.0f;
    bool IsCanJoyStickUntilAutoGoto = true;
    float NodeMoveSpeed = 8.0f;
    float NodeMoveAcceleration = 1000.0f;
    // A zero vector means that nothing is held on this side; ClampCameraPos sets it back to zero
    // once the limit leaves the view.
    engine::Vector3 m_LastOkLeftCameraPos;
    engine::Vector3 m_LastOkRightCameraPos;
    float m_TapMaxDuration = 0.5f;
    float m_TapMaxMovement = 5.0f;
    PanFunc PanLeftCallback;
    bool m_TouchMoved = false;
    // A touch must travel farther than this to count as a drag: one pixel does not, two do.
    float m_PanCheckMoveValue = 1.0f;
    // Gates taps and drags alike.
    bool CanClick = true;
    engine::Vector2 m_TouchStartPos;
    bool m_TouchStarted = false;
    engine::Ray m_LastTapRay;
    std::vector<engine::RaycastHit> m_LastTapHits;

private:
    void SetupCamera();
    void SetupSwitchScreenCameras();
    void WriteCameraPos(const engine::Vector3& p);
    void WriteCameraRot(const engine::Vector3& euler);
    void SetupGestures();
    void RemoveGestures();
    engine::Vector3 GetPetBornPos(const engine::Vector3& master, const engine::Vector3& forward);
    void IdleReaction(PlayerMoveController* ctrl);
    void MonsterArrival(int nodeId);
    PlayerMoveController::MoveFunc IdleFunc();
    PlayerMoveController::MoveFunc MonsterFunc();
    engine::Camera* SceneCamera();

    engine::Ref<SubCamera> m_SubCamera;
    // Stays null in sub-camera mode, so code that uses it must check first.
    CameraModule* m_CameraModule = nullptr;
    GameBase::TimerMgr m_LevelTimerMgr;
    engine::Ref<PlayerMoveController> m_OwnPlayerCtrl;
    engine::Ref<PlayerMoveController> m_OwnPetCtrl;
    std::map<int, engine::Ref<PlayerMoveController>> m_NodeCtrls;
    ObjectFunc m_EnterRangeFunc;
    ObjectFunc m_ExitRangeFunc;
    StayFunc m_StayRangeFunc;
    std::shared_ptr<GesmoTapRecognizer> m_TapRecognizer;
    std::shared_ptr<GesmoPanRecognizer> m_PanRecognizer;
    std::shared_ptr<GesmoTouchPadRecognizer> m_TouchPadRecognizer;
    base::EventHandle m_TapHandle, m_PanHandle, m_TouchMoveHandle, m_TouchEndHandle;
    engine::Ref<engine::Camera> m_SceneCamera;
    PanFunc m_PanLeftFunc;
    ObjectFunc m_TapFunc;
};
