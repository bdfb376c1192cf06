/*
 * Computes where the main camera should be and passes position, rotation and field of view to the
 * camera module. SetTarget picks the followed transform, the target configuration and the mode;
 * FollowStep then blends a private working copy towards that target, finds an anchor on the path
 * or at a fixed angle, and applies blocking, the height floor and any running transition. The
 * configuration object owns the Bezier path that path mode samples. The zoom percentage is static,
 * so all follow cameras share it. CameraAniState suspends following during an animation and
 * prepares the glide back afterwards.
 */
#include "world/cameras/HeadLookCamera.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "fx/AudioManager.h"
#include "fx/BezierCurve.h"
#include "fx/Geometry.h"
#include "world/cameras/CameraModule.h"

using engine::Quaternion;
using engine::Vector3;

// ---- configuration

HeadLookCameraConfig::HeadLookCameraConfig(const HeadLookCameraConfig* other) {
    if (other == nullptr) return;
    m_HeadLookCameraType = other->m_HeadLookCameraType;
    m_CameraFOV = other->m_CameraFOV;
    m_Distance = other->m_Distance;
    m_YawAngle = other->m_YawAngle;
    m_PitchAngle = other->m_PitchAngle;
    m_CameraSpeed = other->m_CameraSpeed;
    m_CameraLookOffset = other->m_CameraLookOffset;
    m_ActionTimeDelay = other->m_ActionTimeDelay;
    m_AudioID = other->m_AudioID;
    m_MaxDis = other->m_MaxDis;
    m_HasCurve = other->m_HasCurve;
}

// ---- configuration object

void HeadLookCameraConfigObj::Awake() { m_Config->m_Name = gameObject()->name(); }

// The configuration is shared by pointer and a follow camera may be using it as its target, so the
// new flag is visible there too. RefreshCurve then builds or removes the path to match.
void HeadLookCameraConfigObj::SetHasCurve(bool on) {
    m_Config->m_HasCurve = on;
    RefreshCurve();
}

// Looks in three places: the cached reference, a child already named "CurveRoot", and last a newly
// made child. Finding an existing child keeps a path that came with the scene from being doubled.
engine::GameObject* HeadLookCameraConfigObj::CurveRootObj() {
    if (engine::GameObject* known = m_CurveRootObj.get()) return known;
    engine::Transform* root = transform()->Find("CurveRoot");
    if (root == nullptr) {
        engine::GameObject* made = engine::GameObject::Create("CurveRoot");
        root = made->transform();
        root->SetParent(transform(), false);
        root->SetLocalPosition(Vector3::zero());
        root->SetLocalRotation(Quaternion::identity());
        root->SetLocalScale(Vector3::one());
    }
    root->SetAsFirstSibling();
    m_CurveRootObj = root->gameObject();
    return root->gameObject();
}

BezierCurve* HeadLookCameraConfigObj::curve() const { return m_Curve.get(); }

// Brings the path objects in line with m_HasCurve. Repeated calls with the flag on leave an
// existing curve as it is.
void HeadLookCameraConfigObj::RefreshCurve() {
    if (!m_Config->m_HasCurve) {
        if (engine::GameObject* root = m_CurveRootObj.get()) engine::Object::DestroyImmediate(root);
        // The curve component sits on the destroyed root, so both references are dropped together.
        m_Curve = nullptr;
        m_CurveRootObj = nullptr;
        return;
    }
    if (m_Curve.get() != nullptr) return;
    engine::GameObject* root = CurveRootObj();
    auto* path = root->GetComponent<BezierCurve>();
    if (path == nullptr) path = root->AddComponent<BezierCurve>();
    m_Curve = path;
    // A path that already has points is kept as authored, rotation included; the defaults below
    // are for an empty one.
    if (path->pointCount() > 0) return;
    path->drawColor = engine::Color::red();
    struct Default {
        Vector3 position, handle;
    };
    // Positions are local to the root and run backwards along -z, from the look-at point at 0
    // through -18 to -30. A higher percentage along the path therefore means a camera further
    // away.
    static const Default kDefaults[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 4.0f}},
        {{0.0f, -3.0f, -18.0f}, {0.0f, 0.0f, 2.0f}},
        {{0.0f, 0.0f, -30.0f}, {0.0f, -2.0f, 0.0f}},
    };
    for (const Default& d : kDefaults) {
        engine::GameObject* point = path->AddPointAt(Vector3::zero(), true);
        if (auto* bp = point != nullptr ? point->GetComponent<BezierPoint>() : nullptr) {
            bp->SetLocalPosition(d.position);
            bp->SetHandle1(d.handle);
        }
    }
    root->transform()->SetLocalRotation(Quaternion::Euler(m_Config->m_PitchAngle, m_Config->m_YawAngle, 0.0f));
}

// Checks the path first, then the array. A missing path is logged, while an empty or uneven array
// is refused silently: with a stride of 2, three entries leave a remainder of 1 and fail, four
// pass.
bool HeadLookCameraConfigObj::CanLoad(const std::vector<Vector3>& points) {
    BezierCurve* path = m_Curve.get();
    if (!m_Config->m_HasCurve || path == nullptr) {
        DebugLog::LogErrorFormat("m_HasCurve[{0}],m_Curve == {1}", m_Config->m_HasCurve ? "True" : "False",
                                 path != nullptr ? path->gameObject()->name() + " (BezierCurve)" : std::string());
        return false;
    }
    // The stride is tested before the modulo, which would otherwise divide by zero.
    return !points.empty() && m_PointStride > 0 && points.size() % static_cast<std::size_t>(m_PointStride) == 0;
}

// Moves the existing points part of the way to the given ones and neither adds nor removes any. An
// array describing a different number of points is ignored. FollowStep calls this on path-mode
// steps, so repeated small factors bend the path gradually.
void HeadLookCameraConfigObj::LerpToNewCurve(const std::vector<Vector3>& points, float t) {
    if (!CanLoad(points)) return;
    BezierCurve* path = m_Curve.get();
    const auto stride = static_cast<std::size_t>(m_PointStride);
    if (static_cast<std::size_t>(path->pointCount()) != points.size() / stride) return;
    for (int i = 0; i < path->pointCount(); ++i) {
        BezierPoint* point = (*path)[i];
        if (point == nullptr) continue;
        // With a stride of 2, path point 1 takes its position from entry 2 and its handle from
        // entry 3.
        const std::size_t at = static_cast<std::size_t>(i) * stride;
        point->SetLocalPosition(Vector3::Lerp(point->localPosition(), points[at], t));
        point->SetHandle1(Vector3::Lerp(point->handle1(), points[at + 1], t));
    }
}

// Replaces the whole path, so unlike LerpToNewCurve it accepts a different number of points. The
// check comes before ClearPoint, so a refused array leaves the old path intact.
void HeadLookCameraConfigObj::LoadToCurve(const std::vector<Vector3>& points) {
    if (!CanLoad(points)) return;
    BezierCurve* path = m_Curve.get();
    path->ClearPoint();
    for (std::size_t a = 0; a + 1 < points.size(); a += static_cast<std::size_t>(m_PointStride)) {
        engine::GameObject* point = path->AddPointAt(points[a], true);
        if (auto* bp = point != nullptr ? point->GetComponent<BezierPoint>() : nullptr) bp->SetHandle1(points[a + 1]);
    }
}

// A negative audio id means no sound. A sound still playing is left to run, so calling this
// repeatedly does not stack copies.
void HeadLookCameraConfigObj::PlaySound() {
    if (m_Config->m_AudioID < 0) return;
    if (engine::AudioSource* playing = m_PlayingSound.get(); playing != nullptr && playing->isPlaying()) return;
    AudioManager* audio = AudioManager::Current();
    if (audio == nullptr) return;
    m_PlayingSound = audio->Play(AppFramework::SoundType::SE, m_Config->m_AudioID, transform()->position(),
                                 m_Config->m_MaxDis);
}

void HeadLookCameraConfigObj::StopSound() {
    engine::AudioSource* playing = m_PlayingSound.get();
    if (playing == nullptr) return;
    if (AudioManager* audio = AudioManager::Current()) audio->Stop(playing);
    // The reference is dropped even when there is no audio manager to do the stopping.
    m_PlayingSound = nullptr;
}

// ---- the follow camera

HeadLookCamera::HeadLookCamera() {
    // FollowStep starts its tween on this property by name, so the two strings must stay
    // identical.
    RegisterFloatProperty(
        "tempCameraChangeSpeed", [this] { return m_TempCameraChangeSpeed; },
        [this](const float& v) { m_TempCameraChangeSpeed = v; });
}

void HeadLookCamera::Awake() {
    // Zero stands for "not set yet". The first camera to wake fills in the shared percentage, and
    // later ones keep the player's current zoom.
    if (s_PatchDistancePect == 0.0f) s_PatchDistancePect = m_DistancePect_Init;
    if (m_ConfigObj.get() == nullptr) {
        m_ConfigObj = gameObject()->GetComponent<HeadLookCameraConfigObj>();
        // Only a configuration object found on this same object has its path switched on; one
        // assigned beforehand is used as it is.
        if (HeadLookCameraConfigObj* own = m_ConfigObj.get()) own->SetHasCurve(true);
    }
}

void HeadLookCamera::Update() { FollowStep(engine::Time::deltaTime(), false); }

void HeadLookCamera::OnDestroy() {
    // The tween writes to this object and its completion callback captures this, so it must not
    // outlive the camera.
    if (m_TransitionTween) m_TransitionTween->Kill();
    m_TransitionTween.reset();
}

CameraModule* HeadLookCamera::Module() {
    // Looked up at each use: the game manager that holds the module may go before this camera.
    CameraModule* module = CameraModule::Find();
    m_CameraModule = module != nullptr;
    return module;
}

// Chooses among three modes. No configuration means Player, with the camera's own configuration on
// the path; a configuration with isArea means Area, also on the path; a configuration without
// isArea means Point, at a fixed angle.
void HeadLookCamera::SetTarget(engine::Transform* target, std::shared_ptr<HeadLookCameraConfig> config, bool isArea) {
    m_Target = target;
    if (!config || isArea) {
        // Leaving point mode makes the next step take the new parameters at once. The position
        // still glides, because m_ReturnOffset is kept.
        if (m_CameraType == HeadLookCameraType::Point) m_SnapConfig = true;
        if (config && isArea) {
            m_TargetConfig = std::move(config);
            m_CameraType = HeadLookCameraType::Area;
        } else {
            HeadLookCameraConfigObj* own = m_ConfigObj.get();
            m_TargetConfig = own != nullptr ? own->m_Config : nullptr;
            m_CameraType = HeadLookCameraType::Player;
        }
        m_UseCurve = true;
    } else {
        m_TargetConfig = std::move(config);
        m_UseCurve = false;
        // Zero tells the next point-mode step to record a fresh offset.
        m_ReturnOffset = Vector3::zero();
        m_CameraType = HeadLookCameraType::Point;
    }
    // The working copy is a separate object, so blending never writes into the shared target. It
    // is made once and survives later target changes, which gives the blend its starting values.
    if (!m_NowConfig && m_TargetConfig) m_NowConfig = std::make_shared<HeadLookCameraConfig>(m_TargetConfig.get());
}

// Turns following off when an animation starts and on again when it ends. The hand-back work runs
// only if following was off, so a repeated "ended" call starts no second transition.
void HeadLookCamera::CameraAniState(bool isAnimating, bool immediate) {
    CameraModule* module = Module();
    if (module == nullptr) return;
    if (!isAnimating && !module->Enable) {
        if (engine::Camera* camera = module->GetCamera()) {
            m_TransitionPending = true;
            if (immediate) {
                // Enable is still false at this point, so the step has to be forced to run.
                FollowStep(engine::Time::deltaTime(), true);
            } else {
                m_TransitionStartPos = camera->transform()->position();
                // The module takes over the pose in which the animation left the camera; otherwise
                // the glide would start from the module's older position.
                module->SetPos(m_TransitionStartPos);
                module->SetRot(camera->transform()->rotation());
            }
        }
    }
    module->Enable = !isAnimating;
}

// Scales the input and clamps the shared percentage. With a scale of 0.02, an offset of 1000 adds
// 20 points, so 50 becomes 70. The lower bound applies only once a target configuration is set.
void HeadLookCamera::ChangeCameraDistanceByOffset(float offset) {
    s_PatchDistancePect += m_ZoomScale * offset;
    if (s_PatchDistancePect > 100.0f) {
        s_PatchDistancePect = 100.0f;
    } else if (m_TargetConfig && s_PatchDistancePect < m_TargetConfig->m_DistancePectMin) {
        s_PatchDistancePect = m_TargetConfig->m_DistancePectMin;
    }
}

// Does nothing without elapsed time, a target, a module or a configuration. While the module is
// disabled, only a forced step gets through.
void HeadLookCamera::FollowStep(float dt, bool force) {
    engine::Transform* target = m_Target.get();
    CameraModule* module = Module();
    if (!(dt > 0.0f) || target == nullptr || module == nullptr || !(force || module->Enable) || !m_TargetConfig) {
        return;
    }
    HeadLookCameraConfig& to = *m_TargetConfig;
    if (!m_NowConfig) m_NowConfig = std::make_shared<HeadLookCameraConfig>(&to);
    HeadLookCameraConfig& now = *m_NowConfig;
    // After this copy the blends below have nothing left to change. The immediate flag stays up,
    // because the path branch still has to read it.
    if (m_SnapConfig || m_ChangeCameraImmediately) {
        m_SnapConfig = false;
        now.m_CameraSpeed = to.m_CameraSpeed;
        now.m_ChangeSpeed = to.m_ChangeSpeed;
        now.m_CameraFOV = to.m_CameraFOV;
        now.m_Distance = to.m_Distance;
        now.m_YawAngle = to.m_YawAngle;
        now.m_PitchAngle = to.m_PitchAngle;
        now.m_DistancePect = to.m_DistancePect;
        now.m_CameraLookOffset = to.m_CameraLookOffset;
        now.m_DistancePectMin = to.m_DistancePectMin;
    }
    m_ChangeRate = to.m_ChangeSpeed;
    // The blend factor for this step: a change speed of 1 over 0.5 s gives 0.5, which takes a
    // field of view of 45 halfway to 30, to 37.5.
    const float k = m_ChangeRate * dt;
    using engine::Mathf;
    now.m_CameraSpeed = Mathf::Lerp(now.m_CameraSpeed, to.m_CameraSpeed, k);
    now.m_CameraFOV = Mathf::Lerp(now.m_CameraFOV, to.m_CameraFOV, k);
    now.m_Distance = Mathf::Lerp(now.m_Distance, to.m_Distance, k);
    now.m_YawAngle = Mathf::Lerp(now.m_YawAngle, to.m_YawAngle, k);
    now.m_PitchAngle = Mathf::Lerp(now.m_PitchAngle, to.m_PitchAngle, k);
    now.m_DistancePect = Mathf::Lerp(now.m_DistancePect, to.m_DistancePect, k);
    now.m_CameraLookOffset = Vector3::Lerp(now.m_CameraLookOffset, to.m_CameraLookOffset, k);

    const Vector3 targetPos = target->position();
    m_DesiredPos = Vector3::zero();
    m_LookAtPos = targetPos + now.m_CameraLookOffset;
    Vector3 p;
    if (m_UseCurve) {
        HeadLookCameraConfigObj* obj = m_ConfigObj.get();
        if (obj != nullptr) {
            engine::Transform* root = obj->CurveRootObj()->transform();
            // The root is placed before sampling, because the sampled point is used as a world
            // position next to the look-at point.
            root->SetPosition(m_LookAtPos);
            root->SetRotation(Quaternion::Euler(now.m_PitchAngle, now.m_YawAngle, 0.0f));
            obj->LerpToNewCurve(to.CurvePoints, k);
        }
        // A percentage under the minimum climbs gradually instead of jumping, for example from 10
        // to 15 with a minimum of 20 and k at 0.5. One above the minimum is untouched.
        if (s_PatchDistancePect < to.m_DistancePectMin) {
            s_PatchDistancePect = Mathf::Lerp(s_PatchDistancePect, to.m_DistancePectMin, k);
        }
        m_CurDistancePect = s_PatchDistancePect;
        now.m_DistancePect = s_PatchDistancePect;
        m_AnchorPos = Vector3::zero();
        if (BezierCurve* path = obj != nullptr ? obj->curve() : nullptr) {
            Vector3 direction;
            if (auto point = path->GetPointAt(m_CurDistancePect / 100.0f, direction)) m_AnchorPos = *point;
        }
        if (m_AnchorPos.y < m_LookAtPos.y) m_AnchorPos.y = m_LookAtPos.y;
        // Places the camera on the path and ends the step here, skipping smoothing, blocking and
        // the field of view. The flag is used up, so the next step follows normally.
        if (m_ChangeCameraImmediately) {
            module->SetPos(m_AnchorPos);
            module->SetRot(Quaternion::LookRotation(m_LookAtPos - m_AnchorPos));
            m_ReturnOffset = Vector3::zero();
            m_ChangeCameraImmediately = false;
            m_TransitionStartPos = m_AnchorPos;
            return;
        }
        // Fades out the gap left by point mode. If the path anchor is at z -10 and the offset is
        // -20, a step with k at 0.5 halves the offset and gives -20, on the way back to -10.
        m_ReturnOffset = Vector3::Lerp(m_ReturnOffset, Vector3::zero(), k);
        p = m_AnchorPos + m_ReturnOffset;
    } else {
        // Uses the target's angles and distance, not the blended ones, since the smoothing happens
        // on the position below. The percentage scales the distance: 20 at 50 percent is 10.
        m_AnchorPos = targetPos + (Quaternion::Euler(to.m_PitchAngle, to.m_YawAngle, 0.0f) * Vector3(0.0f, 0.0f, -1.0f)) *
                                      to.m_Distance * to.m_DistancePect / 100.0f;
        // Recorded on the first point-mode step, as the way from the old anchor to the new one;
        // path mode adds it back on return.
        if (m_ReturnOffset == Vector3::zero()) m_ReturnOffset = m_AnchorPos - m_SmoothedAnchor;
        p = Vector3::Lerp(m_SmoothedAnchor, m_AnchorPos, k);
    }
    // The smoothed anchor is stored before blocking and the height floor, so those corrections do
    // not feed into the next step.
    m_DesiredPos = m_SmoothedAnchor = p;
    m_LookDir = m_LookAtPos - m_DesiredPos;

    if (IsUseCameraBlock) {
        const Vector3 toCamera = targetPos - m_DesiredPos;
        auto hits = engine::Physics::RaycastAll(targetPos, -m_LookDir, toCamera.magnitude(), engine::Physics::AllLayers);
        std::sort(hits.begin(), hits.end(), RayHitComparer::Comparer());
        m_Blocked = false;
        m_BlockPoint = m_DesiredPos;
        // Hits without the tag are passed over, so the first tagged one in sorted order decides.
        for (const auto& hit : hits) {
            if (hit.collider != nullptr && hit.collider->gameObject()->CompareTag("Block_01")) {
                m_BlockPoint = hit.point;
                m_Blocked = true;
                break;
            }
        }
        if (m_Blocked) {
            // A blocked camera takes the hit point directly, while an unblocked one approaches at
            // the camera speed.
            m_DesiredPos = m_BlockPoint;
            m_LookDir = m_LookAtPos - m_DesiredPos;
        } else {
            m_DesiredPos = Vector3::Lerp(module->Pos(), m_DesiredPos, now.m_CameraSpeed * dt);
        }
    }
    if (m_DesiredPos.y < targetPos.y) m_DesiredPos.y = targetPos.y;

    if (m_TransitionPending) {
        // Adding this offset to the desired position gives back the start position, so the glide
        // begins where the camera was.
        m_TransitionOffset = m_TransitionStartPos - m_DesiredPos;
        m_TransitionPending = false;
        m_TempCameraChangeSpeed = 1.0f;
        m_TransitionTweening = true;
        // An older tween would go on writing the same property, so it is stopped before the new
        // one starts.
        if (m_TransitionTween) m_TransitionTween->Kill();
        auto tween = engine::Tweens::Float(this, "tempCameraChangeSpeed", 10.0f, 1.0f);
        tween->SetEase(engine::TweenEase::Linear);
        tween->SetTarget(this);
        tween->OnComplete([this] { OnTransitionTweenDone(); });
        tween->Start();
        m_TransitionTween = tween;
    }
    // While the flag is up, the speed belongs to the tween or to whoever set it. The flag starts
    // true and the speed starts at 0, so a new camera leaves the module in place until one of them
    // changes.
    if (!m_TransitionTweening) m_TempCameraChangeSpeed = now.m_CameraSpeed;
    m_TransitionOffset = Vector3::Lerp(m_TransitionOffset, Vector3::zero(), k);
    const float follow = m_TempCameraChangeSpeed * dt;
    module->SetPos(Vector3::Lerp(module->Pos(), m_DesiredPos + m_TransitionOffset, follow));
    module->SetFov(now.m_CameraFOV);
    // The position and field of view are already set; a blocked step keeps the old rotation.
    if (m_Blocked) return;
    module->SetRot(Quaternion::Lerp(module->Rot(), Quaternion::LookRotation(m_LookDir), follow));
}

// Neighbouring segments share an end point, so 7 points make 2 segments. Fewer than 4 points make
// none, and the first point, or zero for an empty list, is returned.
Vector3 HeadLookCamera::getPoint(const std::vector<Vector3>& points, float t) {
    const int n = points.empty() ? 0 : static_cast<int>((points.size() - 1) / 3);
    if (n <= 0) return points.empty() ? Vector3::zero() : points.front();
    int i = 0;
    float u = 0.0f;
    // The end is handled apart, because t times n would select a segment past the last one.
    if (t >= 1.0f) {
        i = n - 1;
        u = 1.0f;
    } else {
        if (t < 0.0f) t = 0.0f;
        // The whole part picks the segment and the fraction the place in it: t 0.75 over 2
        // segments gives 1.5, so segment 1 at 0.5, using points 3 to 6.
        const float scaled = t * static_cast<float>(n);
        i = static_cast<int>(scaled);
        u = scaled - static_cast<float>(i);
    }
    const auto at = static_cast<std::size_t>(3 * i);
    const Vector3& p0 = points[at];
    const Vector3& p1 = points[at + 1];
    const Vector3& p2 = points[at + 2];
    const Vector3& p3 = points[at + 3];
    const float v = 1.0f - u;
    return p0 * (v * v * v) + p1 * (3.0f * v * v * u) + p2 * (3.0f * v * u * u) + p3 * (u * u * u);
}
