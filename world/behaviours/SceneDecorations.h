#pragma once
// Components the content puts on scene objects: a wandering decoration, under-water fog switched
// by the camera's height, an ambient colour held while enabled, a lightmap holder, leapfrogging
// background planes, constant spins and orbits, and two scene helpers.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/LightmapSettings.h"
#include "fx/CatmullRomSpline.h"
#include "fx/SceneEffects.h"

namespace engine {
class Collider;
}

class SphereBehaviour : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    std::unique_ptr<Flexo::CatmullRomSpline> m_Spline;
    engine::Vector3 m_LastPosition;
    std::vector<MySplineVector> m_ControlPoints;

private:
    static MySplineVector RandomPoint();
    engine::Routine AddPointLoop();
};

// Without a camera or an under-water fog effect (set or on the same object) it does nothing.
class FogControl : public engine::Behaviour {
public:
    void OnEnable() override { InitFog(); }
    void Start() override { InitFog(); }
    void Update() override;
    void InitFog();

    float FadeSpeed = 10.0f;
    float m_FadeFactor = 1.0f;
    engine::Ref<UnderWaterFog> m_UnderWaterFog;
    engine::Ref<engine::Camera> m_FogCamera;
};

class EnvLightingUpdater : public engine::Behaviour {
public:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    engine::Color AmbientColor;
    bool ResetWhenDisable = false;
    engine::Color m_SavedAmbient;
};

// Holds the lightmaps the editor baked; at run time it does nothing.
class SerializedLightmapSetting : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override {}

    std::vector<std::shared_ptr<engine::Texture2D>> lightmapFar;
    std::vector<std::shared_ptr<engine::Texture2D>> lightmapNear;
    engine::LightmapsMode mode = engine::LightmapsMode::NonDirectional;
    bool m_ModifyOnStart = false;
    std::vector<engine::Ref<engine::GameObject>> m_ModifyObjs;
};

// On a trigger under one of the planes tagged "Plane_1" and "Plane_2": the player entering it
// moves the other plane 100 units on along z.
class BgTrigger : public engine::Behaviour {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other);

    engine::Ref<engine::GameObject> m_OtherPlane;
};

// Orbits its target at frame time × 20 × speedMod degrees a frame, facing it.
class CameraRotate : public engine::Behaviour {
public:
    void Update() override;

    engine::Ref<engine::Transform> target;
    float speedMod = 0.1f;
    engine::Vector3 m_LookTarget;
};

class LoginSceneCtrl : public engine::Behaviour {
public:
    static LoginSceneCtrl* GetInst() { return s_Instance.get(); }
    void Awake() override;
    void Start() override;

private:
    static engine::Ref<LoginSceneCtrl> s_Instance;
};

namespace behaviours {

// Spins about the world y axis at 100 degrees a second, never wrapped.
class Rotate : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    engine::Vector3 m_EulerAngles;
};

class World : public engine::Behaviour {
public:
    // Sets the engine's global time scale.
    static void ChangeTime(float scale);
};

}  // namespace behaviours
