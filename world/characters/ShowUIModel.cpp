/*
 * Creates dolls for the UI, keeps them in a map by instance id and keeps their directional lights
 * in a second map by light key. Direct models register at once and share a counted light under the
 * canvas; render-texture models register when their load completes and use light keys raised by
 * 100. Most calls look the doll or light up first and have no effect when it is unknown. Removing
 * a model drops its id from its light, and the light goes with its last id. Delayed work holds a
 * weak flag that expires with the instance.
 */
#include "world/characters/ShowUIModel.h"

#include "battle/AnimationCtrl.h"
#include "core/Util.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/UIManager.h"
#include "world/cameras/RTCameraCtrl.h"

namespace {
constexpr float kCrossFade = 0.12f;

// Sides 1 and 2 are turned by mirrored angles, yaw 133 and -133; every other side is accepted and
// gets yaw 0.
engine::Vector3 SideRotation(int side) {
    if (side == 2) return {0.0f, -133.0f, 0.0f};
    if (side == 1) return {0.0f, 133.0f, 0.0f};
    return {0.0f, 0.0f, 0.0f};
}

// The culling mask holds a single bit, so the light reaches one layer only: layer 13 gives 1 << 13
// = 8192. This lets the two sides be lit apart.
engine::Light* AddDirectionalLight(engine::GameObject* go, const char* layer) {
    auto* light = go->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Directional);
    light->SetCullingMask(1 << engine::LayerMask::NameToLayer(layer));
    return light;
}
}  // namespace

void PlaceDollInUi(engine::GameObject* doll, engine::Transform* parent, const engine::Vector3& anchored) {
    if (doll == nullptr) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(doll->transform());
    if (rect == nullptr) rect = doll->AddComponent<engine::RectTransform>();
    auto* from = dynamic_cast<engine::RectTransform*>(parent);
    if (rect == nullptr || from == nullptr) return;
    rect->SetAnchorMax(from->anchorMax());
    rect->SetAnchorMin(from->anchorMin());
    rect->SetOffsetMax(from->offsetMax());
    rect->SetOffsetMin(from->offsetMin());
    rect->SetPivot(from->pivot());
    rect->SetSizeDelta(from->sizeDelta());
    // Offsets, pivot and size describe the same rectangle as the position, so the requested
    // position is written last and is the one that stands.
    rect->SetAnchoredPosition3D(anchored);
}

std::unique_ptr<ShowUIModel>& ShowUIModel::s_Instance() {
    static std::unique_ptr<ShowUIModel> instance;
    return instance;
}

ShowUIModel* ShowUIModel::GetInst() {
    if (!s_Instance()) s_Instance() = std::make_unique<ShowUIModel>();
    return s_Instance().get();
}

void ShowUIModel::ResetForTests() { s_Instance().reset(); }

ShowUIModel::~ShowUIModel() { *alive_ = false; }

// Null covers both an id that is not registered and one whose doll is gone while its entry
// remains.
DollControl* ShowUIModel::Find(int id) const {
    auto it = m_ModelDict.find(id);
    return it == m_ModelDict.end() ? nullptr : it->second.get();
}

engine::Light* ShowUIModel::LightOf(int key) const {
    auto it = m_LightDict.find(key);
    return it == m_LightDict.end() ? nullptr : it->second.m_Light.get();
}

int ShowUIModel::CreateUIModel(int side, const std::string& name, int size, int x, int y, engine::Transform* parent) {
    return CreateUIModel(side, name, size, x, y, parent, SideRotation(side));
}

int ShowUIModel::CreateUIModel(int side, const std::string& name, int size, int x, int y, engine::Transform* parent,
                               const engine::Vector3& rotation) {
    const std::string objName = name + "_" + std::to_string(side) + "_uidoll";
    const float wScale = UIManager::ScreenWidthScale();
    const float hScale = UIManager::ScreenHeightScale();
    // When the height scale exceeds the width scale the divisor grows and the model shrinks. With
    // a width scale of 1 and a height scale of 1.25, r is 125, so size 250 at an orthographic size
    // of 5 gives s = 5 * 250 / 125 = 10; equal scales would give 12.5.
    float r = hScale > wScale ? hScale * 100.0f / wScale : 100.0f;
    if (!(r > 0.0f)) r = 100.0f;
    UIManager::GetInst();
    engine::Camera* uiCamera = UIManager::UICamera();
    const float s = (uiCamera ? uiCamera->orthographicSize() : 0.0f) * static_cast<float>(size) / r;
    // The doll takes its scale as whole hundredths, so s = 0.256 is passed as 25, while the object
    // below gets the unrounded s.
    DollControl* doll = DollControl::CreateDollAsync(
        name, static_cast<int>(s * 100.0f), objName, parent, {0.0f, 0.0f, 0.0f}, rotation, DollTypeEnum::UIShow, false,
        true, false,
        [side](DollControl* d) {
            // Side 1 and others stay on "UI", where the doll's own completion put them.
            if (side == 2 && d != nullptr) {
                // Done on completion because the model object is needed for it; the layer must
                // match the one that light 2 shines on, or the model stays unlit by it.
                AppFramework::Util::SetLayer(d->ModelObj(), engine::LayerMask::NameToLayer("UI2"));
            }
        },
        false, 500, 500);
    if (doll == nullptr) return 0;
    engine::GameObject* obj = doll->gameObject();
    obj->transform()->SetLocalRotation(engine::Quaternion::Euler(rotation));
    obj->transform()->SetLocalScale({s, s, s});
    // The caller's y counts downwards and the layout's upwards, so y = 20 becomes an anchored y of
    // -20.
    PlaceDollInUi(obj, parent, {static_cast<float>(x), static_cast<float>(-y), 0.0f});
    const int id = doll->GetInstanceID();
    m_ModelDict[id] = doll;
    AddSideLight(side == 2 ? 2 : 1, id);
    return id;
}

// Reuse needs both the object under the canvas and its entry in the map. A light just removed has
// lost its entry but can still hang under the canvas until its destruction takes effect, so the
// name alone would not do. Otherwise a new light replaces the entry, and its list starts with this
// id alone.
void ShowUIModel::AddSideLight(int key, int id) {
    engine::GameObject* canvas = UIManager::UICanvasObj();
    if (canvas == nullptr) return;
    const std::string name = "UILight_" + std::to_string(key);
    engine::Transform* existing = nullptr;
    for (int i = 0; i < canvas->transform()->childCount(); ++i) {
        engine::Transform* child = canvas->transform()->GetChild(i);
        if (child->gameObject()->name() == name) {
            existing = child;
            break;
        }
    }
    auto it = m_LightDict.find(key);
    if (existing != nullptr && it != m_LightDict.end()) {
        auto& ids = it->second.m_IDList;
        // An id is counted once, so the use count stays equal to the length of the list, which the
        // removal relies on.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
            ++it->second.m_UseCount;
        }
        SetLightOn(key, true);
        return;
    }
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetParent(canvas->transform(), false);
    go->transform()->SetLocalRotation(engine::Quaternion::Euler({35.432f, -97.789f, 162.126f}));
    engine::Light* light = AddDirectionalLight(go, key == 1 ? "UI" : "UI2");
    light->SetIntensity(1.0f);
    light->SetBounceIntensity(0.0f);
    m_LightDict.insert_or_assign(key, UILightInfo(key, id, light));
}

// Returns the id at once, or 0 when no doll could be made, but the doll enters the map only when
// its load completes. Until then calls by that id have no effect on it.
int ShowUIModel::CreateUIModelRT(int side, const std::string& name, bool withLight, int size,
                                 const engine::Vector3& position, const engine::Vector3& rotation,
                                 engine::Transform* parent, int width, int height, engine::RawImage* image,
                                 bool enableMask, LoadedCallback loaded) {
    const int key = m_RTLightKeyOffset + side;
    const std::string objName = name + "_" + std::to_string(key) + "_uidoll_rt";
    std::weak_ptr<bool> alive = alive_;
    DollControl* doll = DollControl::CreateDollAsync(
        name, size, objName, parent, position, rotation, DollTypeEnum::UIShowRt, false, false, false,
        [this, alive, side, loaded](DollControl* d) {
            // The instance owns the flag, so an expired copy means that the captured this is
            // dangling. The test must come before the map is touched.
            if (alive.expired() || d == nullptr) return;
            // Registered only on arrival: removing the id earlier finds nothing.
            m_ModelDict[d->GetInstanceID()] = d;
            if (loaded) {
                loaded(d->DollObj());
                if (side != 1) d->SetLayerID("UI2");
            }
        },
        true, width, height);
    if (doll == nullptr) return 0;
    engine::GameObject* obj = doll->gameObject();
    const float scale = static_cast<float>(size) / 100.0f;
    obj->transform()->SetLocalRotation(engine::Quaternion::Euler(rotation));
    obj->transform()->SetLocalScale({scale, scale, scale});
    if (image != nullptr) doll->SetImageRT(image, enableMask);
    const int id = doll->GetInstanceID();
    // One light per side, listed under the id of the model that made it. Later models on that side
    // find the key taken and join neither its list nor its count.
    if (withLight && m_LightDict.find(key) == m_LightDict.end()) {
        engine::GameObject* cameraObj = RTCameraCtrl::GetRTCamreaObj(id);
        if (cameraObj != nullptr) {
            auto* go = engine::GameObject::Create("UIModelRTLight");
            go->transform()->SetParent(cameraObj->transform()->parent(), false);
            engine::Light* light = AddDirectionalLight(go, side == 1 ? "UIRT" : "UI2");
            m_LightDict.insert_or_assign(key, UILightInfo(key, id, light));
        }
    }
    return id;
}

void ShowUIModel::RemoveModelDoll(int id) {
    DollControl* doll = Find(id);
    // Checks the entry and not the doll: an entry whose doll is already gone must still give up
    // its light and its place in the map.
    if (m_ModelDict.find(id) == m_ModelDict.end()) return;
    for (auto it = m_LightDict.begin(); it != m_LightDict.end(); ++it) {
        auto& ids = it->second.m_IDList;
        auto at = std::find(ids.begin(), ids.end(), id);
        if (at == ids.end()) continue;
        ids.erase(at);
        // With two ids listed, the first removal leaves the count at 1 and the light in place; the
        // second takes it to 0 and destroys it. The erase invalidates the iterator, so the loop
        // must be left right after.
        if (--it->second.m_UseCount <= 0) {
            if (engine::Light* light = it->second.m_Light.get()) engine::Object::Destroy(light->gameObject());
            m_LightDict.erase(it);
        }
        break;
    }
    if (doll != nullptr) doll->Release();
    m_ModelDict.erase(id);
}

void ShowUIModel::ClearAllModeDoll() {
    for (auto& [id, ref] : m_ModelDict) {
        if (DollControl* doll = ref.get()) doll->Release();
    }
    m_ModelDict.clear();
    for (auto& [key, info] : m_LightDict) {
        if (engine::Light* light = info.m_Light.get()) engine::Object::Destroy(light->gameObject());
    }
    m_LightDict.clear();
}

void ShowUIModel::SetModelActive(int id, bool active) {
    if (DollControl* doll = Find(id)) doll->SetModelActive(active);
}

void ShowUIModel::SetRot(int id, float yaw) {
    if (DollControl* doll = Find(id)) doll->SetRot({0.0f, yaw, 0.0f});
}

void ShowUIModel::SetPosAndRot(int id, const engine::Vector3& pos, const engine::Quaternion& rot,
                               const engine::Vector3& scale) {
    if (DollControl* doll = Find(id)) doll->SetPosRotScale(pos, rot, scale);
}

void ShowUIModel::ModelPlayAnimation(int id, AnimType type) {
    DollControl* doll = Find(id);
    OrbitActorCtrl* actor = doll ? doll->ActorCtrl() : nullptr;
    if (actor == nullptr) return;
    actor->PlayAnim(type, kCrossFade);
    const float length = GetModelAnimationLength(id, type);
    if (type == AnimType::SPE_IDLE) return;
    // The doll is looked up again by id when the delay ends, since it may have been removed
    // meanwhile and a captured pointer could dangle.
    DelayCall(length, [this, id] {
        DollControl* d = Find(id);
        if (OrbitActorCtrl* a = d ? d->ActorCtrl() : nullptr) a->PlayAnim(AnimType::IDLE, kCrossFade);
    });
}

void ShowUIModel::DollControlPlayAnimation(engine::GameObject* doll, AnimType type) {
    auto* control = doll ? doll->GetComponent<DollControl>() : nullptr;
    if (control != nullptr) ModelPlayAnimation(control->GetInstanceID(), type);
}

// Returns -1 when there is no doll, no actor or no animation controller to ask.
float ShowUIModel::GetModelAnimationLength(int id, AnimType type) {
    DollControl* doll = Find(id);
    OrbitActorCtrl* actor = doll ? doll->ActorCtrl() : nullptr;
    if (actor == nullptr || actor->m_kAnimCtrl == nullptr) return -1.0f;
    return actor->m_kAnimCtrl->GetAnimLength(type);
}

void ShowUIModel::DelayCall(float delay, std::function<void()> action) {
    // This object is no engine object, so the task has no context; a flag stands in for it.
    std::weak_ptr<bool> alive = alive_;
    engine::Tweens::DelayedCall(
        delay,
        [alive, action = std::move(action)] {
            if (!alive.expired()) action();
        },
        nullptr);
}

// The map is sorted by id, so its first entry is the doll with the lowest id, not necessarily the
// one made first.
engine::GameObject* ShowUIModel::GetModelObj(int /*id*/) {
    if (m_ModelDict.empty()) return nullptr;
    DollControl* doll = m_ModelDict.begin()->second.get();
    return doll ? doll->ModelObj() : nullptr;
}

engine::GameObject* ShowUIModel::GetTextureRTObj(int /*id*/) {
    if (m_ModelDict.empty()) return nullptr;
    DollControl* doll = m_ModelDict.begin()->second.get();
    return doll ? doll->TextureRTObj() : nullptr;
}

void ShowUIModel::IsSetCustomCtrlModel(int /*id*/, bool custom) {
    for (auto& [key, ref] : m_ModelDict) {
        if (DollControl* doll = ref.get()) doll->SetCustomCtrlModel(custom, true);
    }
}

void ShowUIModel::ModifyLight(int key, float intensity, float bounceIntensity) {
    if (engine::Light* light = LightOf(key)) {
        light->SetIntensity(intensity);
        light->SetBounceIntensity(bounceIntensity);
    }
}

void ShowUIModel::SetLightOn(int key, bool on) {
    if (engine::Light* light = LightOf(key)) light->gameObject()->SetActive(on);
}

void ShowUIModel::ModifyLightTrans(int key, engine::Transform* trans) {
    engine::Light* light = LightOf(key);
    if (light != nullptr && trans != nullptr) light->transform()->SetLocalRotation(trans->localRotation());
}

void ShowUIModel::ModifyLightRotation(int key, const engine::Vector3& euler) {
    if (engine::Light* light = LightOf(key)) light->transform()->SetLocalRotation(engine::Quaternion::Euler(euler));
}
