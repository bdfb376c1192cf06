/*
 * Keeps the town's players, pets and NPCs in three separate maps from an integer id to a
 * PlayerMoveController, and fixed places in a fourth map keyed by SceneObjEnum. The calls named
 * for the own player mostly pass m_OwnUserID to the general call for any player, so that id has to
 * be set before they are of use. Results go back to the scripts through stored callbacks: Lua
 * functions for clicks, arrivals and position, and delegates for loaded models, pans and finished
 * sequences. Trigger areas add camera settings and animator effects as shared objects, which the
 * area and the scene can hold together.
 */
#pragma once
// The town: the signed-in player walking among other players, their pets and fixed NPCs. The
// scripts create and remove every character and decide what a click does; the scene places the
// characters, keeps pets behind their owners, lets other players wander, reports taps, the own
// player's destination and arrivals, keeps the follow camera on the right target, and plays the
// entry and home-door sequences.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "lua/Delegate.h"
#include "lua/LuaRef.h"
#include "world/scenes/SceneDollBase.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "runtime/pools/PoolCtrl.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "world/cameras/HeadLookCamera.h"
#include "world/characters/BubbleInfo.h"
#include "world/characters/PlayerMoveController.h"

// Only None has a written number and the rest count up from it: PF_Born is 1, AF_Arena 15, Npc_1
// 21 and Other_StatueAnchor 29. Inserting a name shifts all those after it, so any number stored
// elsewhere would then mean another place. SceneFuncObj_Num comes out as 30, the count including
// None, and is a bound rather than a place.
enum class SceneObjEnum : std::int32_t {
    None = 0,
    PF_Born,
    PF_Start,
    PF_Home,
    PF_Arena,
    PF_RankList,
    PF_BossDoor,
    PF_Island,
    PF_Statue,
    PF_EndlessCity,
    PF_AirShip,
    PF_SpecialAmuse,
    PF_Institute,
    PF_Businessman,
    PF_AwakeWay,
    AF_Arena,
    AF_RankList,
    AF_BossDoor,
    AF_Island,
    AF_EndlessCity,
    AF_AirShip,
    Npc_1,
    Npc_2,
    Npc_3,
    Npc_4,
    Npc_5,
    Other_Door,
    Other_Born0,
    Other_BornPet,
    Other_StatueAnchor,
    SceneFuncObj_Num,
};
// The value's name; values past the last give their number, as the enum's text form does.
std::string ToString(SceneObjEnum value);

// The numbers are written out, so reordering the lines does not change them, unlike in
// SceneObjEnum.
enum class SceneClickObjTypeEnum : std::int32_t {
    None = 0,
    Walk = 1,
    PointFunc = 2,
    AreaFunc = 3,
    OwnPlayer = 4,
    OwnPet = 5,
    OtherPlayer = 6,
    OtherPet = 7,
};

// Goes beside the id in LoadModelOkFunc. Pets are looked up by their owner's id, so the number
// alone cannot tell a player from that player's pet.
enum class LoadModelType : std::int32_t { None = 0, OwnPlayer = 1, OtherPlayer = 2, Pet = 3, Npc = 4 };

// One animator effect of a trigger area: a bool parameter set on entering (after a delay) and
// another on leaving, cleared again once the animator is back in "Default".
struct AreaEffectConfig {
    std::string m_Name;
    engine::Ref<engine::Animator> m_EffectAnimator;
    float m_StartDelayTime = 0.0f;
    // Has to match a bool parameter of m_EffectAnimator's controller, letter for letter; the same
    // holds for m_StopParam.
    std::string m_StartParam = "Start";
    float m_StopDelayTime = 0.0f;
    std::string m_StopParam = "Stop";

    void StartEffect();
    void StopEffect();
    void Step();
};

// One area can drive several animators, each entry with its own delays and parameter names.
class AreaEffectConfigObj : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    // Shared so a pending start or stop outlives the area.
    std::vector<std::shared_ptr<AreaEffectConfig>> m_Configs;
};

class GameTownSceneControl : public SceneDollBase {
public:
    using LoadModelOkFunc = lua::Delegate<void(int, LoadModelType)>;
    using PanLeftFunc = lua::Delegate<void(engine::Vector2)>;
    using EnterTownFunc = lua::Delegate<void()>;
    using ClickObjFunc_t = lua::Delegate<void(engine::GameObject*)>;

    GameTownSceneControl();
    ~GameTownSceneControl() override;

    // s_Inst starts out empty, so callers must allow for null before a scene has registered
    // itself.
    static GameTownSceneControl* GetInst();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // ---- characters
    void CreateOwnPlayer(const std::string& model, int scale, int id, const std::string& nickname,
                         const engine::Vector3& pos, bool recreate, bool needShadow, int headOffset);
    // Takes no position, so unlike with CreateOwnPlayer the caller cannot choose here where the
    // new model stands.
    void ReCreateOwnPlayer(const std::string& model, int scale, int id, const std::string& nickname, bool hide,
                           bool needShadow, int headOffset);
    void CreateOtherPlayer(const std::string& model, int scale, int id, const std::string& nickname,
                           const engine::Vector3& pos, bool recreate, bool randomWalk, int headOffset);
    // A pet has no id of its own. It is known by its owner's id, and since a map holds one entry
    // per key, an owner has at most one pet in m_PetDict.
    void CreatePet(const std::string& model, int scale, int ownerId, const engine::Vector3& pos, bool needShadow);
    void ReCreatePet(const std::string& model, int scale, int ownerId, bool needShadow);
    void CreateNPC(const std::string& model, int scale, int npcId, const std::string& name, int headOffset);
    // The pet is a separate entry in another map under the same id, so it does not vanish with the
    // player's entry; withPet asks for both to go.
    void RemoveOnePlayer(int id, bool withPet);
    void RemoveOnePet(int ownerId);
    void RemoveOneNpc(int npcId);
    void RemoveAllPlayer();
    void RemoveAllNpc();

    // ---- movement
    bool OnePlayerGoto(int id, const engine::Vector3& pos);
    // m_OwnUserID is 0 until an own player is set, so an earlier call asks for player 0.
    bool OwnPlayerGoto(const engine::Vector3& pos) { return OnePlayerGoto(m_OwnUserID, pos); }
    bool OnePlayerGotoObj(int id, engine::GameObject* obj);
    bool OwnPlayerGotoObj(engine::GameObject* obj) { return OnePlayerGotoObj(m_OwnUserID, obj); }
    void SetOwnPlayerTargetObj(engine::GameObject* obj);
    void StopOwnPlayerWalk();
    void SetCanUseJoyStick(bool on);
    void SetOwnPlayerCanRunState(bool canRun);
    // The flag comes first and the point second; check the flag before using the point.
    static std::pair<bool, engine::Vector3> RandomPoint(const engine::Vector3& centre, float radius);
    // Reads RandomPointRadius on each call, so with its initial value this equals
    // RandomPoint(centre, 3.0f), and a later change to the static reaches the next call.
    static std::pair<bool, engine::Vector3> RandomPoint(const engine::Vector3& centre) {
        return RandomPoint(centre, RandomPointRadius);
    }
    void RandomWalk(PlayerMoveController* ctrl);
    void SetPetFollowState(int id, bool stop);
    void SendPetToSceneObj(int id, SceneObjEnum obj);
    void SyncOwnPlayerPos(const engine::Vector3& pos);
    void SyncOwnPlayerDestination();

    // ---- callbacks
    void SetClickObjCallbackLuaFunc(lua::LuaTable self, lua::LuaFunction click, lua::LuaFunction clickEnd,
                                    lua::LuaFunction arrive, lua::LuaFunction syncPos, lua::LuaFunction delayClick);
    // Holds a single callback: a second registration replaces the first instead of adding to it.
    void SetLoadModelOkFunc(LoadModelOkFunc f) { m_LoadModelOkFunc = std::move(f); }

    // ---- queries
    std::pair<bool, engine::Vector3> GetOnePlayerPos(int id) const;
    std::pair<bool, engine::Vector3> GetOwnPlayerPos() const { return GetOnePlayerPos(m_OwnUserID); }
    std::pair<bool, engine::Vector3> GetPetPos(int ownerId) const;
    std::pair<bool, engine::Vector3> GetOwnPetPos() const { return GetPetPos(m_OwnUserID); }
    engine::GameObject* GetPetObj(int ownerId) const;
    engine::GameObject* GetOwnPlayerObj() const;
    engine::GameObject* OwnPlayerObj() const;
    engine::GameObject* OwnPetObj() const { return OwnPlayerObj(); }
    DollControl* OwnPlayerDC() const;
    std::pair<bool, engine::GameObject*> GetSceneObj(SceneObjEnum obj) const;
    std::pair<bool, engine::Vector3> GetSceneObjPos(SceneObjEnum obj) const;
    std::pair<bool, BubbleInfo*> GetSceneBubbleInfo(SceneObjEnum obj) const;
    // Static, so a name can be translated without a scene at hand; the value can then be given to
    // GetSceneObj, GetSceneObjPos or GetSceneBubbleInfo.
    static std::pair<bool, SceneObjEnum> ChangeGameObjectNameToSceneObjEnum(const std::string& name);
    engine::Vector3 WorldToScreenPoint(const engine::Vector3& pos) const;
    // Players, pets and NPCs have separate lookups because the same number may be a key in more
    // than one map. The result is a plain pointer, so look it up again after a remove or recreate
    // call instead of keeping it.
    PlayerMoveController* FindPlayer(int id) const;
    PlayerMoveController* FindPet(int ownerId) const;
    PlayerMoveController* FindNpc(int npcId) const;
    PlayerMoveController* OwnMoveCtrl() const { return m_OwnMoveCtrl.get(); }
    int OwnUserID() const { return m_OwnUserID; }

    // ---- show states, bubbles, looks
    void SetAllDollShowState(bool show);
    void SetCanHideObjShowState(bool show, bool keepScene, bool canClick);
    void SetNpcShowState(int npcId, bool show);
    void SetOwnPlayerShowState(bool show);
    void SetOnePlayerHeadWord(int id, const std::string& text, float seconds, bool turnWithCamera);
    void SetOwnHeadWord(const std::string& text, float seconds, bool turnWithCamera) {
        SetOnePlayerHeadWord(m_OwnUserID, text, seconds, turnWithCamera);
    }
    void SetOneNPCHeadWord(int npcId, const std::string& text, float seconds, bool turnWithCamera);
    void ModifyPlayerNickName(int id, const std::string& nickname);
    void LetNPCPlayAni(int npcId, AnimType anim);
    void AddHologramMaterial(engine::GameObject* obj);
    void RemoveHologramMaterial(engine::GameObject* obj);
    void ResetModelShadowCaster();
    void LoadSceneNode() {}
    void Release();

    // ---- input, camera targets, areas
    void AddExcludeOnUIModuleList(const std::string& name);
    void SetPanCheckMoveValue(float threshold, float minPanCm);
    void SetPanLeftCallbackFunc(PanLeftFunc f) { m_PanLeftFunc = std::move(f); }
    // Stores both values as given; until the first call the area is 0.4 by 0.8.
    void SetJoyStickUIPenetrateArea(float width, float height) {
        m_PenetrateAreaWidth = width;
        m_PenetrateAreaHeight = height;
    }
    void SetOwnPlayerCanClick(bool on) { CanClick = on; }
    void CreateGroundEffect(const engine::Vector3& pos);
    void DeleteGroundEffect();
    void ResetCameraTarget();
    void SetSceneObjHeadLookCameraTarget(SceneObjEnum obj, bool on);
    void CameraAniState(bool on);
    float GetHeadLookCameraYawAngle() const;
    void ChangeCameraDistanceByOffset(float offset);
    void SetCameraTarget(engine::Transform* target, std::shared_ptr<HeadLookCameraConfig> config);
    // Takes the hits by value, so sorting or trimming them here leaves the caller's list as it
    // was.
    void OnClickObjs(std::vector<engine::RaycastHit> hits);
    GameBase::PoolCtrl* GroundEffect() const { return m_GroundEffect.get(); }
    // The const covers the list, not the configs it points to: a caller can still change a config,
    // and everyone sharing it sees the change. The reference is to the live list, so do not keep
    // iterators across frames.
    const std::vector<std::shared_ptr<HeadLookCameraConfig>>& AreaCameraConfigs() const { return m_AreaCameraConfigs; }
    bool IsPadDragging() const { return m_IsPadDragging; }

    // ---- entry and home-door sequences
    void EnterTownWithFirstEnterTownAni(EnterTownFunc callback);
    void EnterTownWithLeaveHomeAni(EnterTownFunc callback);
    // Takes no callback, so a caller waiting for the entry to finish has to use one of the other
    // two entries.
    void EnterTownWithNoAni();
    void TryPlayLeaveHome();
    void TryPlayGoHome(float seconds, EnterTownFunc callback);
    void SetHomeDoorObstacleState(bool on);
    void OpenHomeDoor();
    void CloseHomeDoor();
    engine::GameObject* HomeDoorObstacle() const { return m_HomeDoorObstacle.get(); }
    bool IsCameraAniPlaying() const { return m_IsCameraAniPlaying; }
    bool IsLeaveHomeWalking() const { return m_IsLeaveHomeWalking; }
    bool IsGoHomeWalking() const { return m_IsGoHomeWalking; }

    // ---- content-set fields
    engine::Ref<engine::Transform> m_OwnHeroRoot, m_OtherHeroRoot, m_SceneObjsRoot;
    float PlayerMoveSpeed = 8.0f;
    // At a constant 8 per second squared, reaching the default speed of 8 from rest takes 8 / 8 =
    // 1 second.
    float PlayerMoveAcceleration = 8.0f;
    bool MoveIsUseTimeDelta = true;
    // A fixed distance per frame ties speed to frame rate: 0.02 comes to 1.2 units a second at 60
    // frames but 0.6 at 30.
    float MoveDisPerFrame = 0.02f;
    float PlayerMoveAniSpeed = 1.0f;
    float OffsetOfDesAndMaster = 1.0f;
    float OffsetOfPetAndMaster = 3.0f;
    float m_fSyncPosTime = 3.0f;
    bool IsCanJoyStickUntilAutoGoto = true;
    float CheckCameraCanViewLength = 0.0f;
    float CheckCameraCanViewBound = 0.1f;
    std::vector<engine::Ref<engine::GameObject>> m_CabHideSceneRoot;
    engine::Ref<engine::Material> hologramMat;
    bool m_IsDollShow = true;
    bool m_IsOwnPlayerNeedShadow = false;
    bool m_IsOwnPetNeedShadow = false;
    engine::Vector3 m_LastSyncPos;
    // Static because the static RandomPoint has no instance to read it from; one value therefore
    // serves every caller.
    static inline float RandomPointRadius = 3.0f;
    ClickObjFunc_t ClickObjFunc;
    PanLeftFunc PanLeftCallback;
    bool CanClick = true;
    float m_TapMaxTime = 0.5f;
    // Measured in centimetres, not pixels, so the limit does not shrink on denser screens.
    float m_TapMaxMoveCm = 5.0f;
    float m_PenetrateAreaWidth = 0.4f;
    float m_PenetrateAreaHeight = 0.8f;
    float m_PadDragThreshold = 1.0f;
    engine::Ref<engine::Animator> m_CameraMoveAnimator;
    std::shared_ptr<engine::RuntimeAnimatorController> m_RuntimeAnimatorController;
    engine::Ref<engine::Animator> m_HomeDoorAnimator;
    float OwnPlayerLeaveHomeDoorOpenTime = 1.0f;
    float OwnPlayerLeaveHomeAniTime = 2.5f;

private:
    void InitSceneObjs();
    // Goes with RemoveGestures: the recognizers report to this scene, so none may stay registered
    // once it is gone.
    void AddGestures();
    void RemoveGestures();
    // The gesture handlers take no arguments, so the details of a touch have to come from the
    // recognizers kept as members.
    void OnTap();
    void OnTouchPad();
    void OnTouchPadComplete();
    void OnPan();
    engine::Camera* GetRayCamera();
    void OnLoadModelOk(int id, LoadModelType kind);
    void HideWhenDollsHidden(DollControl* doll);
    // Configures a character's controller the same way for every kind.
    PlayerMoveController* TakeController(DollControl* doll, int id, const char* nullLog);
    // Also takes a facing direction, which RandomPoint lacks, so the spot can depend on which way
    // the owner looks.
    engine::Vector3 RandomPetPoint(const engine::Vector3& centre, const engine::Vector3& forward) const;
    engine::Transform* SceneObjTransform(SceneObjEnum obj) const;
    HeadLookCamera* FollowCamera();
    void OnOwnPlayerStartMove(PlayerMoveController* c, engine::Vector3 at, engine::GameObject* target);
    void OnOwnPlayerStopMove(PlayerMoveController* c, engine::Vector3 at, engine::GameObject* target);
    void OnOwnPlayerEnterArea(engine::Collider* other);
    void OnOwnPlayerExitArea(engine::Collider* other);
    void StartAreaEffects(AreaEffectConfigObj* area);
    void StopAreaEffects(AreaEffectConfigObj* area);
    void PlayAreaSounds();
    void StopAreaSounds();
    // A script callback with the registered table first; errors are logged, never thrown on.
    void CallLua(const lua::LuaFunction& fn, const std::vector<std::function<void(lua_State*)>>& args);
    // Sequences.
    void StartCameraAni();
    void StopCameraAni();
    void UpdateCameraAni();
    void UpdateHomeDoor();
    void PlaceOwnPlayerAndGoto(SceneObjEnum from, float yaw, SceneObjEnum to);
    void SetOwnJoystick(bool on);

    // An entry can exist while its reference is empty, so a lookup needs a null check as well as a
    // find. This goes for the three character maps too.
    std::map<SceneObjEnum, engine::Ref<engine::Transform>> m_SceneObjDict;
    std::map<int, engine::Ref<PlayerMoveController>> m_PlayerDict;
    std::map<int, engine::Ref<PlayerMoveController>> m_PetDict;
    std::map<int, engine::Ref<PlayerMoveController>> m_NpcDict;
    int m_OwnUserID = 0;
    // A direct reference to the own player's controller beside the entry in m_PlayerDict. Update
    // both together when the player is recreated, or OwnMoveCtrl and FindPlayer(m_OwnUserID) will
    // disagree.
    engine::Ref<PlayerMoveController> m_OwnMoveCtrl;
    engine::Ref<HeadLookCamera> m_HeadLookCamera;
    LoadModelOkFunc m_LoadModelOkFunc;
    lua::LuaTable m_LuaSelf;
    lua::LuaFunction m_LuaClickFunc, m_LuaClickEndFunc, m_LuaArriveFunc, m_LuaSyncPosFunc, m_LuaDelayClickFunc;
    PanLeftFunc m_PanLeftFunc;
    std::shared_ptr<GesmoTapRecognizer> m_TapRecognizer;
    std::shared_ptr<GesmoPanRecognizer> m_PanRecognizer;
    std::shared_ptr<GesmoTouchPadRecognizer> m_TouchPadRecognizer;
    engine::Vector2 m_PadTouchStart;
    // Tells whether m_PadTouchStart means anything, since a vector cannot show that it is unset.
    // It is separate from m_IsPadDragging because a touch can begin without becoming a drag.
    bool m_IsPadTouchStarted = false;
    bool m_IsPadDragging = false;
    engine::Ref<engine::Camera> m_RayCamera;
    engine::Ray m_TapRay;
    std::vector<engine::RaycastHit> m_TapHits;
    engine::Ref<GameBase::PoolCtrl> m_GroundEffect;
    // Being a list, it can hold the configs of overlapping areas, so leaving one need not lose the
    // other's.
    std::vector<std::shared_ptr<HeadLookCameraConfig>> m_AreaCameraConfigs;
    // Shares ownership, so a config here stays alive even after its AreaEffectConfigObj is
    // destroyed.
    std::vector<std::shared_ptr<AreaEffectConfig>> m_AreaEffectConfigs;
    std::vector<engine::Ref<HeadLookCameraConfigObj>> m_SoundConfigObjs;
    engine::Ref<engine::GameObject> m_HomeDoorObstacle;
    // There is one slot, so only one finished-sequence callback can wait here at a time.
    EnterTownFunc m_EnterTownCallback;
    bool m_IsCheckCameraAni = false;
    bool m_IsCameraAniPlaying = false;
    bool m_IsLeaveHomeWalking = false;
    bool m_IsGoHomeWalking = false;
    // Opening and closing are separate flags and the types allow both at once, so code that begins
    // one movement has to end the other.
    bool m_IsDoorOpening = false;
    bool m_IsDoorClosing = false;
    // Release is public and may run before OnDestroy; the flag lets teardown recognise a second
    // pass.
    bool m_Released = false;

    // One reference for the whole program, so two towns alive at once cannot both be reached
    // through GetInst.
    static inline engine::Ref<GameTownSceneControl> s_Inst;
};
