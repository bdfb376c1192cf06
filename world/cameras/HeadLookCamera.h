#pragma once
// The follow camera of the social scenes. Each frame it moves the main camera, through the camera
// module, towards a position derived from the followed transform and a configuration: on a Bezier
// path hanging behind the look-at point (path mode, the shared percentage picks the point) or at a
// fixed yaw, pitch and distance (point mode). It pulls in when tagged scenery blocks the view and
// blends when the configuration changes or a camera animation hands the camera back.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenProperties.h"
#include "engine/tween/Tweenable.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine
class BezierCurve;
class CameraModule;

enum class HeadLookCameraType : std::int32_t { None = 0, Player = 1, Point = 2, Area = 3 };

// Camera parameters; speeds are rates per second used as factors (speed × frame time, in [0, 1]).
class HeadLookCameraConfig {
public:
    HeadLookCameraConfig() = default;
    // The defaults, then the view fields of `other` (not its name, level, change speed, minimum,
    // path or percentage); none gives the defaults.
    explicit HeadLookCameraConfig(const HeadLookCameraConfig* other);

    std::optional<std::string> m_Name;
    HeadLookCameraType m_HeadLookCameraType = HeadLookCameraType::None;
    std::int32_t m_Level = 0;
    float m_CameraFOV = 45.0f;
    float m_Distance = 20.0f;
    float m_YawAngle = -15.0f;
    float m_PitchAngle = 30.0f;
    float m_CameraSpeed = 10.0f;
    float m_ChangeSpeed = 1.0f;
    float m_DistancePectMin = 20.0f;
    engine::Vector3 m_CameraLookOffset;
    float m_ActionTimeDelay = -1.0f;
    std::int32_t m_AudioID = -1;
    float m_MaxDis = -1.0f;
    // For each path point its local position, then its first handle.
    std::vector<engine::Vector3> CurvePoints;
    float m_DistancePect = 100.0f;
    bool m_HasCurve = false;

    engine::Vector3 CameraLookOffset() const { return m_CameraLookOffset; }
    void SetCameraLookOffset(const engine::Vector3& v) { m_CameraLookOffset = v; }
    float CameraSpeed() const { return m_CameraSpeed; }
    void SetCameraSpeed(float v) { m_CameraSpeed = v; }
};

// A configuration on a scene object, its Bezier path under the child "CurveRoot", and the sound
// played while the configuration is in use.
class HeadLookCameraConfigObj : public engine::Behaviour {
public:
    void Awake() override;

    bool HasCurve() const { return m_Config->m_HasCurve; }
    void SetHasCurve(bool on);
    engine::GameObject* CurveRootObj();
    BezierCurve* curve() const;
    void LerpToNewCurve(const std::vector<engine::Vector3>& points, float t);
    void LoadToCurve(const std::vector<engine::Vector3>& points);
    void PlaySound();
    void StopSound();

    bool m_IsSetConfigToTarget = true;
    std::shared_ptr<HeadLookCameraConfig> m_Config = std::make_shared<HeadLookCameraConfig>();
    int m_PointStride = 2;

private:
    void RefreshCurve();
    // The curve checks shared by both loaders; false (logged when there is no path) to stop.
    bool CanLoad(const std::vector<engine::Vector3>& points);

    engine::Ref<BezierCurve> m_Curve;
    engine::Ref<engine::GameObject> m_CurveRootObj;
    engine::Ref<engine::AudioSource> m_PlayingSound;
};

class HeadLookCamera : public engine::Behaviour, public engine::TweenProperties {
public:
    HeadLookCamera();
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetTarget(engine::Transform* target, std::shared_ptr<HeadLookCameraConfig> config, bool isArea);
    void CameraAniState(bool isAnimating, bool immediate);
    void ChangeCameraDistanceByOffset(float offset);
    // One follow step; Update runs it with the frame's delta time.
    void FollowStep(float dt, bool force);

    static float Patch_DistancePect() { return s_PatchDistancePect; }
    static void SetPatch_DistancePect(float v) { s_PatchDistancePect = v; }
    bool ChangeCameraImmediately() const { return m_ChangeCameraImmediately; }
    void SetChangeCameraImmediately(bool on) { m_ChangeCameraImmediately = on; }
    float tempCameraChangeSpeed() const { return m_TempCameraChangeSpeed; }
    void SetTempCameraChangeSpeed(float v) { m_TempCameraChangeSpeed = v; }
    const std::shared_ptr<HeadLookCameraConfig>& NowConfig() const { return m_NowConfig; }
    const std::shared_ptr<HeadLookCameraConfig>& targetConfig() const { return m_TargetConfig; }
    HeadLookCameraType cameraType() const { return m_CameraType; }
    bool useCurve() const { return m_UseCurve; }
    bool blocked() const { return m_Blocked; }
    engine::Vector3 desiredPos() const { return m_DesiredPos; }
    engine::Vector3 anchorPos() const { return m_AnchorPos; }

    // A piecewise cubic Bezier over 3n + 1 control points at t in [0, 1].
    static engine::Vector3 getPoint(const std::vector<engine::Vector3>& points, float t);

    // Editor-set.
    float m_DistancePect_Init = 50.0f;
    float m_ZoomScale = 0.02f;
    bool IsUseCameraBlock = false;
    engine::Ref<HeadLookCameraConfigObj> m_ConfigObj;

private:
    CameraModule* Module();
    void OnTransitionTweenDone() { m_TransitionTweening = false; }

    static inline float s_PatchDistancePect = 0.0f;

    engine::Ref<engine::Transform> m_Target;
    bool m_CameraModule = false;
    std::shared_ptr<HeadLookCameraConfig> m_TargetConfig;
    std::shared_ptr<HeadLookCameraConfig> m_NowConfig;
    bool m_UseCurve = true;
    bool m_SnapConfig = true;
    HeadLookCameraType m_CameraType = HeadLookCameraType::None;
    bool m_ChangeCameraImmediately = false;
    engine::Vector3 m_SmoothedAnchor;
    engine::Vector3 m_ReturnOffset;
    float m_TempCameraChangeSpeed = 0.0f;
    bool m_TransitionTweening = true;
    engine::Vector3 m_AnchorPos, m_DesiredPos, m_LookAtPos, m_LookDir;
    float m_ChangeRate = 0.0f;
    float m_CurDistancePect = 0.0f;
    bool m_Blocked = false;
    engine::Vector3 m_BlockPoint;
    engine::Vector3 m_TransitionOffset;
    engine::Vector3 m_TransitionStartPos;
    bool m_TransitionPending = false;
    std::shared_ptr<engine::Tweenable> m_TransitionTween;
};
