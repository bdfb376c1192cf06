/*
 * Drives small, independent scene components from the engine's enable, start, frame and trigger
 * calls. Most of the state lives in the component, but some effects reach further: the ambient
 * colour and the time scale are global, and the background trigger moves a plane found by tag.
 * Components that depend on a camera, fog, target or parent check for it and return early when it
 * is absent.
 */
#include "world/behaviours/SceneDecorations.h"

#include <string>

#include "base/Format.h"
#include "base/Random.h"
#include "core/DebugLog.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSettings.h"

// ---- SphereBehaviour

MySplineVector SphereBehaviour::RandomPoint() {
    // Whole numbers from -50 to 49, as the upper bound is excluded.
    auto& random = base::Random::Default();
    auto coordinate = [&random] { return static_cast<float>(random.Range(-50, 50)); };
    // Drawn in separate statements because C++ leaves the evaluation order of function arguments
    // open; this fixes the order x, y, z.
    const float x = coordinate();
    const float y = coordinate();
    const float z = coordinate();
    return MySplineVector(x, y, z);
}

void SphereBehaviour::Start() {
    m_ControlPoints.clear();
    for (int i = 0; i < 10; ++i) m_ControlPoints.push_back(RandomPoint());
    // Built only after all ten points are in the list.
    m_Spline = std::make_unique<Flexo::CatmullRomSpline>(m_ControlPoints);
    StartCoroutine(AddPointLoop());
}

// Never ends by itself; it feeds the curve one more point every 1.6 seconds while Update moves
// along it.
engine::Routine SphereBehaviour::AddPointLoop() {
    for (;;) {
        co_await engine::WaitForSeconds(1.6f);
        if (m_Spline) m_Spline->AddVector(RandomPoint());
    }
}

void SphereBehaviour::Update() {
    if (!m_Spline) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 p = m_Spline->UpdateCurveAtSpeed(dt, 15.0f);
    // Must run before m_LastPosition is overwritten, or the distance would be zero.
    engine::Debug::Log("speed is  " + base::Format("{0}", (p - m_LastPosition).magnitude() / dt));
    m_LastPosition = p;
    transform()->SetPosition(p);
}

// ---- FogControl

void FogControl::InitFog() {
    // Runs on enable and again on start, so references already set are kept.
    if (m_FogCamera.get() == nullptr) m_FogCamera = GetComponent<engine::Camera>();
    if (m_UnderWaterFog.get() == nullptr) m_UnderWaterFog = GetComponent<UnderWaterFog>();
    engine::Camera* camera = m_FogCamera.get();
    UnderWaterFog* fog = m_UnderWaterFog.get();
    if (camera == nullptr || fog == nullptr) return;
    if (camera->transform()->position().y >= fog->height) fog->fogColor.a = 0.0f;
}

void FogControl::Update() {
    engine::Camera* camera = m_FogCamera.get();
    UnderWaterFog* fog = m_UnderWaterFog.get();
    if (camera == nullptr || fog == nullptr) return;
    // Only grows: from 1 the first frame on either side of the surface snaps the fog fully.
    m_FadeFactor = engine::Mathf::Clamp(m_FadeFactor + engine::Time::deltaTime() / FadeSpeed, 0.0f, FadeSpeed);
    const float y = camera->transform()->position().y;
    // The surface itself counts as under water. With FadeSpeed 0.5 the factor is capped at 0.5, so
    // each frame here halves the gap to full fog.
    if (y <= fog->height) {
        if (!fog->enabled()) fog->SetEnabled(true);
        fog->fogColor.a = engine::Mathf::Lerp(fog->fogColor.a, 1.0f, m_FadeFactor);
    } else {
        fog->fogColor.a = engine::Mathf::Lerp(fog->fogColor.a, 0.0f, 2.0f * m_FadeFactor);
        if (fog->fogColor.a <= 0.01f) fog->SetEnabled(false);
    }
}

// ---- EnvLightingUpdater

void EnvLightingUpdater::OnEnable() { m_SavedAmbient = engine::RenderSettings::ambientLight(); }
void EnvLightingUpdater::Update() { engine::RenderSettings::SetAmbientLight(AmbientColor); }
void EnvLightingUpdater::OnDisable() {
    if (ResetWhenDisable) engine::RenderSettings::SetAmbientLight(m_SavedAmbient);
}

// ---- SerializedLightmapSetting

void SerializedLightmapSetting::Start() {
    // The editor applies the record; playing, there is nothing to do.
    (void)engine::Application::isPlaying();
}

// ---- BgTrigger

void BgTrigger::Awake() {
    RegisterMessage("OnTriggerEnter", [this](const std::any& a) { OnTriggerEnter(engine::Collider::FromMessage(a)); });
}

void BgTrigger::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || !other->gameObject()->CompareTag("Player")) return;
    engine::Transform* parent = transform()->parent();
    if (parent == nullptr) return;
    // The trigger's parent is the plane the player is on. For example, under Plane_2 at z 100,
    // Plane_1 goes to z 200. Both positions are local, so the planes need a common parent space.
    const bool underSecond = parent->gameObject()->CompareTag("Plane_2");
    m_OtherPlane = engine::GameObject::FindWithTag(underSecond ? "Plane_1" : "Plane_2");
    if (engine::GameObject* plane = m_OtherPlane.get()) {
        plane->transform()->SetLocalPosition(parent->localPosition() + engine::Vector3(0.0f, 0.0f, 100.0f));
    }
}

// ---- CameraRotate

void CameraRotate::Update() {
    engine::Transform* t = target.get();
    if (t == nullptr) return;
    m_LookTarget = t->position();
    transform()->LookAt(m_LookTarget);
    // RotateAround turns the object as well as moving it, so it still faces the target afterwards.
    transform()->RotateAround(m_LookTarget, engine::Vector3(0.0f, 1.0f, 0.0f), engine::Time::deltaTime() * 20.0f * speedMod);
}

// ---- LoginSceneCtrl

engine::Ref<LoginSceneCtrl> LoginSceneCtrl::s_Instance;

void LoginSceneCtrl::Awake() {
    // The latest instance to wake replaces an earlier one.
    s_Instance = this;
    DebugLog::LogFormat("{0}", "LoginSceneCtrl");
}

void LoginSceneCtrl::Start() { DebugLog::LogFormat("{0}", "LoginSceneCtrl Start"); }

namespace behaviours {

void Rotate::Start() { m_EulerAngles = transform()->eulerAngles(); }

void Rotate::Update() {
    m_EulerAngles.y += engine::Time::deltaTime() * 100.0f;
    // Writes all three angles from the stored copy, so rotation applied elsewhere is overwritten.
    transform()->SetEulerAngles(m_EulerAngles);
}

void World::ChangeTime(float scale) { engine::Time::SetTimeScale(scale); }

}  // namespace behaviours
