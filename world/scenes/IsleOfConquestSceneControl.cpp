/*
 * Runs the isle scene between script calls, gestures and the cameras. Awake claims the static
 * instance and subscribes to the recognisers, OnEnable and OnDisable put them in and out of Gesmo,
 * and OnDestroy gives back the shared state. Gestures arrive in OnTap, OnPan and OnPanComplete,
 * which pass their results to delegate lists that scripts join through the static Lua functions.
 * Walks are coroutines kept in m_walkRoutines by doll id. Pans are measured in the camera's axes
 * against the corners set by ComputeSceneBound.
 */
#include "world/scenes/IsleOfConquestSceneControl.h"

#include <algorithm>
#include <limits>

#include "base/Random.h"
#include "core/DebugLog.h"
#include "core/LuaValue.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "ui/core/UIManager.h"
#include "ui/input/gestures/Gesmo.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "world/cameras/CameraModule.h"
#include "world/scenes/SceneTaps.h"
#include "world/cameras/HeadLookCamera.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr int kPickLayerMask = 1;      // layer 0
constexpr int kPointerLayerMask = 0x20;  // layer 5

// A script handler's call; its error is logged, so one bad handler does not stop the gesture.
void CallScript(const lua::LuaFunction& fn, const AppFramework::LuaArgs& args) {
    try {
        AppFramework::CallLuaFunction(fn, args);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}
}  // namespace

IsleOfConquestSceneControl::IsleOfConquestSceneControl()
    : m_tapRecognizer(std::make_shared<GesmoTapRecognizer>()),
      m_panRecognizer(std::make_shared<GesmoPanRecognizer>(0.5f)) {}

// The subscribed lambdas hold a bare this, and the recognisers are shared pointers that may
// outlive the scene, so the handlers have to come off here.
IsleOfConquestSceneControl::~IsleOfConquestSceneControl() {
    m_tapRecognizer->gestureRecognizedEvent.Unsubscribe(m_tapHandle);
    m_panRecognizer->gestureRecognizedEvent.Unsubscribe(m_panHandle);
    m_panRecognizer->gestureCompleteEvent.Unsubscribe(m_panCompleteHandle);
}

void IsleOfConquestSceneControl::Awake() {
    s_Instance = this;
    // The percentage is static state of HeadLookCamera, so the old value is read before the zero
    // is written and OnDestroy puts it back.
    m_savedPatchDistancePect = HeadLookCamera::Patch_DistancePect();
    HeadLookCamera::SetPatch_DistancePect(0.0f);
    m_tapHandle = m_tapRecognizer->gestureRecognizedEvent.Subscribe(
        [this](AppFramework::IGestureRecognizer* r) { OnTap(r->touchLocation(), r->isOnUI); });
    m_panCompleteHandle = m_panRecognizer->gestureCompleteEvent.Subscribe([this](AppFramework::IGestureRecognizer* r) {
        // The cast holds because this handler is subscribed to the pan recogniser alone.
        OnPanComplete(static_cast<GesmoPanRecognizer*>(r)->endPoint(), r->isOnUI);
    });
    m_panHandle = m_panRecognizer->gestureRecognizedEvent.Subscribe([this](AppFramework::IGestureRecognizer* r) {
        OnPan(static_cast<GesmoPanRecognizer*>(r)->deltaTranslation, r->isOnUI);
    });
    // CameraFollowTarget returns to this offset. Without a configuration beside the component at
    // this moment the default of the field, (0, 1, 0), stays.
    if (HeadLookCameraConfig* config = HeadLook()) m_defaultLookOffset = config->m_CameraLookOffset;
}

void IsleOfConquestSceneControl::OnEnable() {
    Gesmo::addGestureRecognizer(m_tapRecognizer);
    Gesmo::addGestureRecognizer(m_panRecognizer);
}

void IsleOfConquestSceneControl::OnDisable() {
    // With no Gesmo left there is nothing to take the recognisers out of.
    if (Gesmo::existing() == nullptr) return;
    Gesmo::removeGestureRecognizer(m_tapRecognizer);
    Gesmo::removeGestureRecognizer(m_panRecognizer);
}

void IsleOfConquestSceneControl::Update() {
    SceneCharCtrl::Update();
    if (UpdateFun) UpdateFun();
}

void IsleOfConquestSceneControl::OnDestroy() {
    // Another isle may have taken the slot in the meantime; it must keep it.
    if (s_Instance.get() == this) s_Instance = nullptr;
    // The walk coroutines run on this object and move its dolls, so they stop before the base
    // class tears down.
    for (auto& [id, walk] : m_walkRoutines) walk->Stop();
    m_walkRoutines.clear();
    SceneCharCtrl::OnDestroy();
    HeadLookCamera::SetPatch_DistancePect(m_savedPatchDistancePect);
    m_boundOutline.reset();
}

engine::Camera* IsleOfConquestSceneControl::CurCamera() { return scenes::RayCamera(m_curCamera); }

// The camera is looked up on first use and kept. While the lookup gives null, the next call tries
// again, so callers must check the result.
engine::Camera* IsleOfConquestSceneControl::UiCamera() {
    if (engine::Camera* cam = m_uiCamera.get()) return cam;
    UIManager::GetInst();
    m_uiCamera = UIManager::UICamera();
    return m_uiCamera.get();
}

// Shares the configuration object instead of copying it, so offsets written here by panning are
// seen by its other holders. Null while there is no HeadLookCameraConfigObj on the object; the
// next call looks again.
HeadLookCameraConfig* IsleOfConquestSceneControl::HeadLook() {
    if (!m_headLook) {
        if (auto* obj = gameObject()->GetComponent<HeadLookCameraConfigObj>()) m_headLook = obj->m_Config;
    }
    return m_headLook.get();
}

// The scale goes in twice: as a whole percentage for CreateDoll (1.5 becomes 150) and, once the
// doll is loaded, as the local scale of its transform. The script callback runs after the scale
// and rotation are set, so it sees the model in its final pose, and its reference is released
// after that one call.
void IsleOfConquestSceneControl::CreatePlayer(const std::string& id, const std::string& modelName, float scale,
                                              lua::LuaFunction onLoaded) {
    CreateDoll(modelName, static_cast<int>(scale * 100.0f), id, m_dollRoot.get(), Vector3::zero(), DollTypeEnum::Player,
               false, false, false, [scale, onLoaded](DollControl* doll) mutable {
                   doll->transform()->SetLocalScale(Vector3(scale, scale, scale));
                   OrbitActorCtrl* actor = doll->ActorCtrl();
                   engine::GameObject* model = actor != nullptr ? actor->gameObject() : nullptr;
                   if (model != nullptr) model->transform()->SetLocalRotation(engine::Quaternion::identity());
                   if (onLoaded) {
                       CallScript(onLoaded, {AppFramework::LuaObject(model)});
                       onLoaded.Release();
                   }
                   doll->SetCustomCtrlModel(false, true);
                   doll->IsCustomCtrlModel = true;
               });
}

// A new walk for an id replaces the running one, whose onFinish is then not called. The doll's
// IsCustomCtrlModel is set back to true by hand, the value CreatePlayer left, since the stopped
// walk does not get to its end.
void IsleOfConquestSceneControl::MovePlayer(const std::string& id, std::vector<float> path, FinishFunc onFinish) {
    if (auto it = m_walkRoutines.find(id); it != m_walkRoutines.end()) {
        it->second->Stop();
        if (DollControl* doll = GetDoll(id)) doll->IsCustomCtrlModel = true;
    }
    auto walk = std::make_shared<MapWalk>();
    walk->host = this;
    // Stored first: a walk without legs arrives inside the start and takes its entry out.
    m_walkRoutines[id] = walk;
    // The local pointer keeps the walk alive for this assignment even if the start has already
    // erased its map entry.
    walk->routine = StartCoroutine(Walk(id, std::move(path), std::move(onFinish), walk->legs));
}

// The arguments are taken by value because the coroutine goes on after MovePlayer has returned.
// For an unknown id onFinish is called at once, before the error is logged, so a script waiting on
// it is not left hanging.
engine::Routine IsleOfConquestSceneControl::Walk(std::string id, std::vector<float> path, FinishFunc onFinish,
                                                 std::shared_ptr<MapWalkLegs> legs) {
    engine::Ref<DollControl> doll = GetDoll(id);
    if (!doll) {
        if (onFinish) onFinish();
        DebugLog::LogE("【征服岛】找不到PlayerDoll：" + id);
        co_return;
    }
    const MapWalkSettings settings{0.12f, 0.2f, WalkSpeed};
    // Named first: the arrival owns its captures (see engine::WaitUntil).
    engine::Routine legsWalk = MapWalkLegsRoutine(doll, MapWalkPoints(path), settings, legs, [this, id, legs, onFinish] {
        // The legs tell this walk from a later one under the same id, whose entry must not be
        // erased. The entry goes before onFinish runs, so a handler that calls MovePlayer again
        // for this id starts cleanly and its new entry stays.
        if (auto it = m_walkRoutines.find(id); it != m_walkRoutines.end() && it->second->legs == legs) {
            m_walkRoutines.erase(it);
        }
        if (onFinish) onFinish();
    });
    co_await std::move(legsWalk);
}

// Dolls are keyed by text, so the number is converted: 7 finds the doll "7". A doll whose actor is
// not there yet is passed over without a warning.
void IsleOfConquestSceneControl::PlayPlayerAnime(int id, AnimType anim, bool stopDie) {
    DollControl* doll = GetDoll(std::to_string(id));
    if (doll == nullptr) {
        DebugLog::LogW("Can't find player Doll for id=" + std::to_string(id));
        return;
    }
    OrbitActorCtrl* actor = doll->ActorCtrl();
    if (actor == nullptr) return;
    if (stopDie) actor->StopAnim(AnimType::DIE);
    actor->PlayAnim(anim);
}

// Compares viewport x and y only, edges included. Depth is not looked at, so a point straight
// behind the camera counts as inside.
bool IsleOfConquestSceneControl::IsInFrustum(engine::Transform* t) {
    engine::Camera* cam = CurCamera();
    if (t == nullptr || cam == nullptr) return false;
    const Vector3 v = cam->WorldToViewportPoint(t->position());
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

// Moves a point behind the near plane onto it and gives no value for one in front, which needs no
// move. The plane is rebuilt from the camera on each call, as the camera may have moved since.
std::optional<Vector3> IsleOfConquestSceneControl::ProjectOntoNearPlane(engine::Transform* target) {
    engine::Camera* cam = CurCamera();
    if (target == nullptr || cam == nullptr) return std::nullopt;
    m_nearPlane.SetCamera(cam);
    const Vector3 p = target->position();
    if (m_nearPlane.NearPlane.SameSide(p, m_nearPlane.Center + m_nearPlane.Forward)) return std::nullopt;
    Vector3 projected;
    if (!m_nearPlane.ProjectPoint(p, projected)) return std::nullopt;
    return projected;
}

// Places the pointer where the line from the target to the anchor first meets a layer 5 collider,
// and turns its first child toward the target. The target's viewport position is carried over to
// the UI camera's world, so both ends of the line lie in one 2D space. Without a hit the pointer
// goes to the world origin.
void IsleOfConquestSceneControl::SetPointerRot(engine::Transform* target, engine::Transform* pointer) {
    engine::Camera* cam = CurCamera();
    engine::Camera* ui = UiCamera();
    if (target == nullptr || pointer == nullptr || cam == nullptr || ui == nullptr) return;
    // A point behind the camera would come out mirrored in the viewport; on the near plane it
    // keeps its side.
    const Vector3 p = ProjectOntoNearPlane(target).value_or(target->position());
    const Vector3 c = ui->ViewportToWorldPoint(Vector3(m_pointerAnchor.x, m_pointerAnchor.y, 0.0f));
    const Vector3 v = cam->WorldToViewportPoint(p);
    const Vector3 u = ui->ViewportToWorldPoint(Vector3(v.x, v.y, 0.0f));
    const engine::RaycastHit2D hit = engine::Physics2D::Linecast(Vector2(u.x, u.y), Vector2(c.x, c.y), kPointerLayerMask);
    pointer->SetPosition(hit.collider != nullptr ? Vector3(hit.point.x, hit.point.y, 0.0f) : Vector3::zero());
    const Vector2 dir = (Vector2(v.x, v.y) - Vector2(0.5f, 0.5f)).normalized();
    // Angle has no sign and runs from 0 (target below) to 180 (above), so the side comes from
    // dir.x: straight right gives 90, straight left -90. The direction is taken from the viewport
    // centre, not from m_pointerAnchor.
    float a = Vector2::Angle(Vector2(0.0f, -1.0f), dir);
    if (dir.x < 0.0f) a = -a;
    if (pointer->childCount() > 0) pointer->GetChild(0)->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, a));
}

void IsleOfConquestSceneControl::Clear() {
    SceneCharCtrl::Clear();
    for (auto& [id, walk] : m_walkRoutines) walk->Stop();
    m_walkRoutines.clear();
}

void IsleOfConquestSceneControl::CameraFollowTarget(engine::Transform* target) {
    if (auto* follow = gameObject()->GetComponent<HeadLookCamera>()) {
        follow->SetTarget(target, nullptr, false);
        follow->CameraAniState(true, false);
        follow->CameraAniState(false, false);
    }
    // Drops the panning collected so far, also when there is no HeadLookCamera to retarget.
    if (HeadLookCameraConfig* config = HeadLook()) config->m_CameraLookOffset = m_defaultLookOffset;
}

// MultiplyVector turns without translating, so bound and focus point are both measured from the
// world origin and stay comparable when the camera moves. Without a camera the vector passes
// unchanged.
Vector3 IsleOfConquestSceneControl::ToCameraAxes(const Vector3& v) {
    engine::Camera* cam = CurCamera();
    return cam != nullptr ? cam->transform()->worldToLocalMatrix().MultiplyVector(v) : v;
}

Vector3 IsleOfConquestSceneControl::FromCameraAxes(const Vector3& v) {
    engine::Camera* cam = CurCamera();
    return cam != nullptr ? cam->transform()->localToWorldMatrix().MultiplyVector(v) : v;
}

// Reads the outline as x, z pairs and keeps the box around them in the camera's axes. With an
// unrotated camera (-10, 10), (10, 10), (10, 30), (-10, 30) give the corners (-10, 0, 30) and (10,
// 0, 10). The corners fit the rotation at the time of the call, so a turned camera needs a new
// call.
bool IsleOfConquestSceneControl::ComputeSceneBound(const std::vector<float>& outline) {
    if (outline.size() % 2 != 0) return false;
    if (outline.empty()) {
        // No extremes to keep: a bound of one point holds every pan at zero.
        m_boundLeftFar = m_boundRightNear = Vector3::zero();
        m_boundOutline = outline;
        return true;
    }
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    // The negated maximum is the lowest float; min() would be the smallest positive one and lose
    // negative coordinates.
    float maxX = -std::numeric_limits<float>::max(), maxZ = maxX;
    for (std::size_t i = 0; i + 1 < outline.size(); i += 2) {
        const Vector3 p = ToCameraAxes(Vector3(outline[i], 0.0f, outline[i + 1]));
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    m_boundLeftFar = Vector3(minX, 0.0f, maxZ);
    m_boundRightNear = Vector3(maxX, 0.0f, minZ);
    m_boundOutline = outline;
    return true;
}

Vector3 IsleOfConquestSceneControl::GetFocusPoint() {
    engine::Camera* cam = CurCamera();
    if (cam == nullptr) return Vector3::zero();
    return cam->transform()->position() + cam->transform()->forward() * 18.0f;
}

// Turns a drag into a shift of the look offset. The drag is reversed and scaled, cut back so that
// the focus point ends on the edge it would cross, limited to a tenth of the bound's extent, and
// turned into world axes. With DragSpeed 0.008 a delta of -100 asks for 0.8; if the right edge is
// 0.5 away, 0.8 + (0.5 - 0.8) leaves 0.5.
void IsleOfConquestSceneControl::OnPan(Vector2 delta, bool onUI) {
    if (onUI) return;
    Vector3 d = Vector3(-delta.x, 0.0f, -delta.y) * DragSpeed;
    const Vector3 q = d + ToCameraAxes(GetFocusPoint());
    if (q.x < m_boundLeftFar.x) {
        d.x += m_boundLeftFar.x - q.x;
    } else if (q.x > m_boundRightNear.x) {
        d.x += m_boundRightNear.x - q.x;
    }
    if (q.z < m_boundRightNear.z) {
        d.z += m_boundRightNear.z - q.z;
    } else if (q.z > m_boundLeftFar.z) {
        d.z += m_boundLeftFar.z - q.z;
    }
    // The floor at zero keeps the lower limit of clamp from passing the upper one, which would be
    // undefined. Equal corners give a limit of zero and hold the view still.
    const float w = 0.1f * std::max(0.0f, m_boundRightNear.x - m_boundLeftFar.x);
    const float l = 0.1f * std::max(0.0f, m_boundLeftFar.z - m_boundRightNear.z);
    d.x = std::clamp(d.x, -w, w);
    d.z = std::clamp(d.z, -l, l);
    const Vector3 world = FromCameraAxes(d);
    // Height is dropped, so a tilted camera still shifts the look point level. The callback below
    // gets these world values, also when the pan was held at zero.
    m_panDelta = Vector3(world.x, 0.0f, world.z);
    if (HeadLookCameraConfig* config = HeadLook()) config->m_CameraLookOffset += m_panDelta;
    OnGesturePanCallback.Invoke(m_panDelta.x, m_panDelta.z);
}

void IsleOfConquestSceneControl::OnPanComplete(Vector2 endPoint, bool onUI) {
    if (onUI) return;
    OnGesturePanCompleteCallback.Invoke(endPoint.x, endPoint.y);
}

// Reports the parent of the collider that was hit. A miss, a collider without a parent or a
// missing camera reports null, so listeners hear of every tap off the UI.
void IsleOfConquestSceneControl::OnTap(Vector2 screenPoint, bool onUI) {
    if (onUI) return;
    engine::GameObject* picked = nullptr;
    if (engine::Camera* cam = CurCamera()) {
        engine::RaycastHit hit;
        const engine::Ray ray = cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
        if (engine::Physics::Raycast(ray, hit, 1000.0f, kPickLayerMask) && hit.collider != nullptr) {
            if (engine::Transform* parent = hit.collider->transform()->parent()) picked = parent->gameObject();
        }
    }
    OnGestureTapCallback.Invoke(picked);
}

// True without an isle, so false means one thing only: an outline of odd length.
bool IsleOfConquestSceneControl::Lua_InitSceneBound(const std::vector<float>& outline) {
    IsleOfConquestSceneControl* isle = Instance();
    return isle == nullptr || isle->ComputeSceneBound(outline);
}

float IsleOfConquestSceneControl::Lua_GetRandomHeight() {
    IsleOfConquestSceneControl* isle = Instance();
    if (isle == nullptr || isle->RandomHeightList.empty()) return 0.0f;
    const int n = static_cast<int>(isle->RandomHeightList.size());
    // Static, so successive calls go on in one sequence instead of starting a new generator each
    // time.
    static base::Random random;
    return isle->RandomHeightList[static_cast<std::size_t>(random.Range(0, n))];
}

void IsleOfConquestSceneControl::Lua_CameraFollowTarget(engine::Transform* target) {
    if (IsleOfConquestSceneControl* isle = Instance()) isle->CameraFollowTarget(target);
}

// Adds the given handlers beside those already in the lists and remembers the newest of each kind,
// which is the one Lua_ClearGestureEventHandlers removes. An empty function is skipped and leaves
// the remembered handler of its kind as it was.
void IsleOfConquestSceneControl::Lua_RegisterGestureEventHandlers(lua::LuaFunction onTap, lua::LuaFunction onPan,
                                                                  lua::LuaFunction onPanComplete) {
    IsleOfConquestSceneControl* isle = Instance();
    if (isle == nullptr) return;
    if (onTap) {
        s_luaTapHandler = TapFunc::From(
            [fn = std::move(onTap)](engine::GameObject* o) { CallScript(fn, {AppFramework::LuaObject(o)}); });
        isle->OnGestureTapCallback.Add(s_luaTapHandler);
    }
    if (onPan) {
        s_luaPanHandler = PanFunc::From([fn = std::move(onPan)](float x, float z) {
            CallScript(fn, {static_cast<double>(x), static_cast<double>(z)});
        });
        isle->OnGesturePanCallback.Add(s_luaPanHandler);
    }
    if (onPanComplete) {
        s_luaPanCompleteHandler = PanFunc::From([fn = std::move(onPanComplete)](float x, float y) {
            CallScript(fn, {static_cast<double>(x), static_cast<double>(y)});
        });
        isle->OnGesturePanCompleteCallback.Add(s_luaPanCompleteHandler);
    }
}

void IsleOfConquestSceneControl::Lua_ClearGestureEventHandlers() {
    IsleOfConquestSceneControl* isle = Instance();
    if (isle == nullptr) return;
    if (s_luaTapHandler) isle->OnGestureTapCallback.Remove(s_luaTapHandler);
    if (s_luaPanHandler) isle->OnGesturePanCallback.Remove(s_luaPanHandler);
    if (s_luaPanCompleteHandler) isle->OnGesturePanCompleteCallback.Remove(s_luaPanCompleteHandler);
    // Emptied so that a second clear finds nothing to remove.
    s_luaTapHandler = TapFunc();
    s_luaPanHandler = PanFunc();
    s_luaPanCompleteHandler = PanFunc();
}
