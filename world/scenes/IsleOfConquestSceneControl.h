/*
 * Declares the scene control that scripts reach through the static Lua functions, which go to the
 * current instance and do nothing without one. Results flow back through the three gesture lists
 * and the finish delegates. The bound corners, the look offset and the cameras are shared by
 * panning, pointers and following, so the bound has to be set before a pan can move anything.
 */
#pragma once
// The isle scene: player dolls walked along script paths, camera pans kept inside a bound given
// by the scripts (compared in the camera's axes), taps that pick scene objects, the follow camera
// on a target, and off-screen pointers on a 2D frame of the UI. One isle scene at a time.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/BattleTypes.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "lua/Delegate.h"
#include "lua/LuaRef.h"
#include "world/cameras/CameraUtilities.h"
#include "world/scenes/MapWalkTool.h"
#include "world/scenes/SceneCharCtrl.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class GesmoPanRecognizer;
class GesmoTapRecognizer;
class HeadLookCameraConfig;

class IsleOfConquestSceneControl : public SceneCharCtrl {
public:
    using TapFunc = lua::Delegate<void(engine::GameObject*)>;
    using PanFunc = lua::Delegate<void(float, float)>;
    using UpdateFunc = lua::Delegate<void()>;
    using FinishFunc = lua::Delegate<void()>;

    IsleOfConquestSceneControl();
    ~IsleOfConquestSceneControl() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // Null before Awake of an isle and after its OnDestroy.
    static IsleOfConquestSceneControl* Instance() { return s_Instance.get(); }
    static void SetInstance(IsleOfConquestSceneControl* isle) { s_Instance = isle; }

    engine::Camera* CurCamera();
    engine::Camera* UiCamera();
    HeadLookCameraConfig* HeadLook();

    void CreatePlayer(const std::string& id, const std::string& modelName, float scale, lua::LuaFunction onLoaded);
    // The path is a flat list that MapWalkPoints turns into points. onFinish is called on arrival
    // or at once for an unknown id, but not for a walk that is replaced.
    void MovePlayer(const std::string& id, std::vector<float> path, FinishFunc onFinish);
    void PlayPlayerAnime(int id, AnimType anim, bool stopDie = false);
    bool IsInFrustum(engine::Transform* t);
    // Needs both cameras; if one is null the pointer stays as it is.
    void SetPointerRot(engine::Transform* target, engine::Transform* pointer);
    // Ends the running walks too, without their onFinish.
    void Clear() override;
    void CameraFollowTarget(engine::Transform* target);
    // False (nothing changed) for an outline of an odd length; an empty one sets both corners to zero.
    bool ComputeSceneBound(const std::vector<float>& outline);
    engine::Vector3 GetFocusPoint();
    // Empty for a target in front of the near plane, so callers fall back to its own position.
    std::optional<engine::Vector3> ProjectOntoNearPlane(engine::Transform* target);

    static bool Lua_InitSceneBound(const std::vector<float>& outline);
    static float Lua_GetRandomHeight();
    static void Lua_CameraFollowTarget(engine::Transform* target);
    static void Lua_RegisterGestureEventHandlers(lua::LuaFunction onTap, lua::LuaFunction onPan,
                                                 lua::LuaFunction onPanComplete);
    static void Lua_ClearGestureEventHandlers();

    // The recognisers' handlers.
    void OnTap(engine::Vector2 screenPoint, bool onUI);
    // The handlers ignore a gesture whose onUI is true, without calling the lists.
    void OnPan(engine::Vector2 delta, bool onUI);
    void OnPanComplete(engine::Vector2 endPoint, bool onUI);

    GesmoTapRecognizer* TapRecognizer() const { return m_tapRecognizer.get(); }
    GesmoPanRecognizer* PanRecognizer() const { return m_panRecognizer.get(); }
    bool IsWalking(const std::string& id) const { return m_walkRoutines.contains(id); }
    float SavedPatchDistancePect() const { return m_savedPatchDistancePect; }

    // Parent of the dolls that CreatePlayer makes, so it is to be set before the first call.
    engine::Ref<engine::Transform> m_dollRoot;
    float WalkSpeed = 8.0f;
    // World units per unit of drag: a delta of 100 becomes 0.8.
    float DragSpeed = 0.008f;
    std::vector<float> RandomHeightList;
    // The last pan after all limits, in world axes with y at zero.
    engine::Vector3 m_panDelta;
    engine::Vector3 m_defaultLookOffset{0.0f, 1.0f, 0.0f};
    lua::DelegateList<void(engine::GameObject*)> OnGestureTapCallback;
    lua::DelegateList<void(float, float)> OnGesturePanCallback;
    lua::DelegateList<void(float, float)> OnGesturePanCompleteCallback;
    // Smallest x and largest z of the bound, in the camera's axes; the other corner holds the
    // largest x and smallest z.
    engine::Vector3 m_boundLeftFar;
    engine::Vector3 m_boundRightNear;
    // The last accepted outline. No value means no bound was set, which differs from an empty
    // outline.
    std::optional<std::vector<float>> m_boundOutline;
    UpdateFunc UpdateFun;
    // In viewport units, (0.5, 0.5) being the centre. It moves the end of the pointer's line, not
    // the arrow's angle.
    engine::Vector2 m_pointerAnchor{0.5f, 0.5f};

private:
    engine::Routine Walk(std::string id, std::vector<float> path, FinishFunc onFinish,
                         std::shared_ptr<MapWalkLegs> legs);
    engine::Vector3 ToCameraAxes(const engine::Vector3& v);
    engine::Vector3 FromCameraAxes(const engine::Vector3& v);

    static inline engine::Ref<IsleOfConquestSceneControl> s_Instance;
    // These remember only the latest handler of each kind; the lists may hold earlier ones too.
    static inline TapFunc s_luaTapHandler;
    static inline PanFunc s_luaPanHandler;
    static inline PanFunc s_luaPanCompleteHandler;

    // Walks by doll id, at most one each; arrival, Clear and OnDestroy take entries out.
    std::map<std::string, std::shared_ptr<MapWalk>> m_walkRoutines;
    float m_savedPatchDistancePect = 0.0f;
    std::shared_ptr<GesmoTapRecognizer> m_tapRecognizer;
    std::shared_ptr<GesmoPanRecognizer> m_panRecognizer;
    base::EventHandle m_tapHandle, m_panHandle, m_panCompleteHandle;
    engine::Ref<engine::Camera> m_curCamera;
    // Shared with the configuration component, so a change to its offset shows there too.
    std::shared_ptr<HeadLookCameraConfig> m_headLook;
    engine::Ref<engine::Camera> m_uiCamera;
    CameraNearPlane m_nearPlane;
};
