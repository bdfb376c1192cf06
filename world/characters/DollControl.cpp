/*
 * Loads a doll's pooled model through ResourceManager, keeps it in line with the doll's own object
 * and hands it back on release. Doll object and model are separate: the setters move the doll, and
 * CopyPoseToModel carries the pose over unless custom control is on. An asynchronous load is tied
 * to a serial number, so only the newest one may attach its model. A UIShowRt doll also has a
 * camera, found by the doll's instance ID, that renders the model into a texture for a UI image on
 * each update.
 */
#include "world/characters/DollControl.h"

#include <cmath>

#include "battle/OrbitActorCtrl.h"
#include "core/DebugLog.h"
#include "core/Util.h"
#include "engine/animation/Animation.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "resources/ResourceManager.h"
#include "timeline/OrbitBattleEngine.h"
#include "world/characters/RtCameraSeam.h"

using AppFramework::ResourceManager;
using world::RtCameras;
using world::RtCameraSeam;

namespace {
// Null stands for two cases alike: the loaded object is of another kind, or it is an actor pointer
// that is itself null.
OrbitActorCtrl* ActorOf(const AppFramework::LoadedObject& o) {
    auto* const* actor = std::get_if<OrbitActorCtrl*>(&o);
    return actor != nullptr ? *actor : nullptr;
}

// NameToLayer gives -1 for an unknown name; the object then keeps the layer it has.
void SetLayerByName(engine::GameObject* go, std::string_view name) {
    const int layer = engine::LayerMask::NameToLayer(name);
    if (go != nullptr && layer >= 0) AppFramework::Util::SetLayer(go, layer);
}
}  // namespace

// One material is shared by the dolls. Returning a reference to the function's static lets Awake
// fill it and ResetForTests empty it.
std::shared_ptr<engine::Material>& DollControl::MatNoAlpha() {
    static std::shared_ptr<engine::Material> mat;
    return mat;
}

// Holds the latest gold box effect; each such death in Die overwrites the one before.
engine::Ref<engine::Object>& DollControl::DieEffect() {
    static engine::Ref<engine::Object> effect;
    return effect;
}

void DollControl::ResetForTests() {
    MatNoAlpha().reset();
    DieEffect() = nullptr;
}

// ---- creators

DollControl* DollControl::CreateDollAsync(const std::string& modelName, int modelScale, const std::string& objName,
                                          engine::Transform* parent, const engine::Vector3& localPos,
                                          const engine::Vector3& localEuler, DollTypeEnum type, bool withAgent,
                                          bool uiShow, bool withCollider, LoadCallback callback, bool withRT,
                                          int rtWidth, int rtHeight) {
    engine::GameObject* go = engine::GameObject::Create(objName);
    DollControl* doll = go->GetComponent<DollControl>();
    if (doll == nullptr) doll = go->AddComponent<DollControl>();
    if (withRT) {
        // The camera is looked up by the doll's instance ID, so the component has to exist first.
        // A parent given by the caller wins over the camera.
        engine::GameObject* camObj = RtCameras().cameraObject(doll->GetInstanceID());
        if (camObj != nullptr && parent == nullptr) parent = camObj->transform();
        // The size must be stored before the load starts, because SetUpRenderTexture reads it when
        // the model arrives.
        doll->m_RTWidth = rtWidth;
        doll->m_RTHeight = rtHeight;
    }
    engine::Transform* t = go->transform();
    if (parent != nullptr) t->SetParent(parent, false);
    t->SetLocalPosition(localPos);
    t->SetLocalEulerAngles(localEuler);
    // The scale is a percentage: 150 gives 1.5 on each axis. The whole transform is set before
    // InitDollAsync, since the load takes its start position and yaw from it.
    const float s = static_cast<float>(modelScale) / 100.0f;
    t->SetLocalScale(engine::Vector3(s, s, s));
    doll->InitDollAsync(modelName, modelScale, go, type, withAgent, uiShow, withCollider, std::move(callback));
    return doll;
}

DollControl* DollControl::CreateDoll(const std::string& modelName, int modelScale, const std::string& objName,
                                     engine::Transform* parent, DollTypeEnum type, bool withAgent, bool uiShow,
                                     bool withCollider) {
    engine::GameObject* go = engine::GameObject::Create(objName);
    if (parent != nullptr) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(engine::Vector3::zero());
    DollControl* doll = go->GetComponent<DollControl>();
    if (doll == nullptr) doll = go->AddComponent<DollControl>();
    doll->InitDoll(modelName, modelScale, go, type, withAgent, uiShow, withCollider);
    return doll;
}

// The fields are filled before the spawn, which reads the name, type, scale and doll object. The
// doll's own object gets its layer and agent right away, while the model gets its layer only on
// arrival.
void DollControl::InitDollAsync(const std::string& modelName, int scale, engine::GameObject* dollObj,
                                DollTypeEnum type, bool withAgent, bool uiShow, bool withCollider,
                                LoadCallback callback) {
    m_DollObj = dollObj;
    ModelName = modelName;
    DollType = type;
    ModelScale = scale;
    IsUIShow = uiShow;
    // Capturing this relies on SpawnModelAsync, which runs the completion only if the doll still
    // exists and no newer load has replaced this one.
    SpawnModelAsync(false, [this, callback = std::move(callback)] {
        if (m_ReleasePending) {
            m_ReleasePending = false;
            Release();
            return;
        }
        if (m_ModelObj) {
            if (DollType == DollTypeEnum::UIShowRt) {
                SetUpRenderTexture();
            } else if (IsUIShow) {
                SetLayerID("UI");
            }
        }
        // Runs even if no actor came with the load, so a callback has to allow for a doll without
        // a model.
        if (callback) callback(this);
    });
    if (type == DollTypeEnum::UIShowRt) {
        SetLayerByName(dollObj, "UIRT");
    } else if (uiShow) {
        SetLayerByName(dollObj, "UI");
    }
    AddAgentAndCollider(withAgent, withCollider);
}

void DollControl::InitDoll(const std::string& modelName, int scale, engine::GameObject* dollObj, DollTypeEnum type,
                           bool withAgent, bool uiShow, bool withCollider) {
    m_DollObj = dollObj;
    ModelName = modelName;
    DollType = type;
    ModelScale = scale;
    IsUIShow = uiShow;
    // The load is finished when this returns, so the model can be given its layer directly below,
    // without a completion.
    SpawnModelSync(true);
    SetLayerByName(dollObj, "UI");
    if (uiShow && m_ModelObj) SetLayerByName(m_ModelObj.get(), "UI");
    AddAgentAndCollider(withAgent, withCollider);
}

// The collider depends on the agent: withCollider has no effect when withAgent is false. Existing
// components are reused, so a second call only sets the values again.
void DollControl::AddAgentAndCollider(bool withAgent, bool withCollider) {
    if (!withAgent) return;
    engine::GameObject* go = m_DollObj.get();
    if (go == nullptr) return;
    auto* agent = go->GetComponent<engine::NavMeshAgent>();
    if (agent == nullptr) agent = go->AddComponent<engine::NavMeshAgent>();
    agent->SetRadius(0.1f);
    agent->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
    m_NavAgent = agent;
    if (!withCollider) return;
    auto* capsule = go->GetComponent<engine::CapsuleCollider>();
    if (capsule == nullptr) capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(1.7f);
    // The centre sits at half the height, 0.85, so the capsule reaches from 0 to 1.7 and stands on
    // the doll's origin.
    capsule->SetCenter(engine::Vector3(0.0f, 1.7f * 0.5f, 0.0f));
}

// Returns without calling the completion when there is no name, no type or no doll object.
void DollControl::SpawnModelAsync(bool copyPose, std::function<void()> completion) {
    if (ModelName.empty() || DollType == DollTypeEnum::None || !m_DollObj) return;
    const engine::Vector3 p = m_DollObj->transform()->position();
    // Converts degrees to radians for the sine and cosine below: a yaw of 90 becomes about 1.5708,
    // which gives the pair (1, 0).
    const float yaw = m_DollObj->transform()->localEulerAngles().y * 0.017453292f;
    // The model may arrive after this doll is gone, or after a newer load replaced it: it then
    // goes back to its pool and the load's reference is given back, instead of being attached to
    // a dead doll or leaking under the newer model.
    engine::Ref<DollControl> self(this);
    // ModelName may have changed by the time the model arrives; the reference has to be given back
    // under the name it was loaded with.
    const std::string name = ModelName;
    // Each load takes the next number. If a second load starts while the first is running, the
    // field holds 2, the first callback still holds 1 and is turned away.
    const int serial = ++m_SpawnSerial;
    m_LoadRequestId = ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(
        1, 1, p.x, p.y, p.z, std::sin(yaw), std::cos(yaw), ModelName, ModelScale,
        [self, name, serial, copyPose, completion = std::move(completion)](const AppFramework::LoadedObject& o) {
            OrbitActorCtrl* actor = ActorOf(o);
            DollControl* doll = self.get();
            if (doll == nullptr || doll->m_SpawnSerial != serial) {
                if (actor != nullptr) actor->Release();
                ResourceManager::ReleaseResource(name);
                return;
            }
            // Zero means that no load is running, so a later Release does not treat this one as
            // still on its way.
            doll->m_LoadRequestId = 0;
            // The actor is taken first because both the pose copy and the completion work on
            // m_ModelObj.
            doll->TakeActor(actor);
            if (copyPose) doll->CopyPoseToModel();
            if (completion) completion();
        });
}

void DollControl::SpawnModelSync(bool copyPose) {
    if (ModelName.empty() || DollType == DollTypeEnum::None) return;
    // The model is loaded at the origin; with copyPose set, the doll's pose then replaces that
    // position.
    TakeActor(ResourceManager::LoadPrefabSyncAndCreateActorCtrl(1, 1, 0, 0, 0, 1, 0, ModelName, ModelScale));
    if (copyPose) CopyPoseToModel();
}

// A null actor clears m_ActorCtrl but leaves the model and animation references as they were. The
// animation search includes inactive children.
void DollControl::TakeActor(OrbitActorCtrl* actor) {
    m_ActorCtrl = actor;
    if (actor == nullptr) return;
    m_ModelObj = actor->gameObject();
    m_AniCtrl = actor->gameObject()->GetComponentInChildren<engine::Animation>(true);
}

void DollControl::SetUpRenderTexture() {
    // Besides the model's layer this sets m_CullingMask, which limits the doll's camera to the
    // UIRT layer when UpdateImageRT renders.
    SetLayerID("UIRT");
    const RtCameraSeam& cams = RtCameras();
    m_RenderTexture = engine::RenderTexture::Create(m_RTWidth, m_RTHeight, cams.textureDepth(), cams.textureFormat());
    m_RenderTexture->SetAntiAliasing(cams.antiAliasing());
    if (engine::GameObject* camObj = cams.cameraObject(GetInstanceID())) camObj->SetActive(true);
}

// ---- engine hooks

void DollControl::Awake() {
    // Only the first doll loads the material. After a failed load it stays null, so the next doll
    // to awake tries again.
    if (MatNoAlpha() != nullptr) return;
    MatNoAlpha() = engine::Resources::Load<engine::Material>("Material/UI_NoAlpha");
    if (MatNoAlpha() != nullptr) return;
    // The error's own text names no file: the warning before it says which one the package lacks.
    DebugLog::LogW("[DollControl] the dolls' material, the package's Resources/Material/UI_NoAlpha.mat.json, is "
                   "missing (looked for at {0})",
                   (engine::Resources::resourcesFolder() / "Material" / "UI_NoAlpha.mat.json").generic_string());
    DebugLog::LogE("!!!m_MatNoAlpha Error: m_MatNoAlpha not find!!!");
}

void DollControl::Update() {
    // The pose is copied before the image is rendered, so the texture shows this frame's pose and
    // not the last one's.
    if (IsUpdate) CopyPoseToModel();
    UpdateImageRT();
}

void DollControl::OnDestroy() {
    if (enabled()) Release();
}

// Position is copied in world space but rotation and scale in local space, so rotation or scale on
// the doll's parents is not carried over. Does nothing while the model is under custom control.
void DollControl::CopyPoseToModel() {
    if (IsCustomCtrlModel || !m_ModelObj || !m_DollObj) return;
    engine::Transform* model = m_ModelObj->transform();
    engine::Transform* doll = m_DollObj->transform();
    model->SetLocalPosition(engine::Vector3::zero());
    model->SetPosition(doll->position());
    model->SetLocalRotation(doll->localRotation());
    model->SetLocalScale(doll->localScale());
}

void DollControl::UpdateImageRT() {
    engine::RawImage* image = m_imageRT.get();
    if (image == nullptr || m_RenderTexture == nullptr) return;
    // An image without a texture has not been set up yet. This branch shows it again after
    // SetImageRT hid it, and is skipped on later frames because the texture is then set.
    if (image->texture() == nullptr) {
        image->gameObject()->SetActive(true);
        image->SetTexture(m_RenderTexture.get());
        // A missing material is tolerated: the image keeps the one it has and still gets the
        // texture.
        if (engine::Material* mat = MatNoAlpha().get()) {
            image->SetMaterial(mat);
            mat->SetFloat("_EnableMask", m_EnableMask ? 1.0f : 0.0f);
        }
    }
    if (engine::Camera* cam = RtCameras().camera(GetInstanceID())) {
        // Target and mask are set again before each render, so a changed layer takes effect on the
        // next update.
        cam->SetTargetTexture(m_RenderTexture.get());
        cam->SetCullingMask(m_CullingMask);
        cam->Render();
    }
}

// ---- operations

void DollControl::TryReCreateDoll(const std::string& modelName, int modelScale, LoadCallback callback) {
    // The old model has to go before ModelName changes, because DeleteModel gives the reference
    // back under the current name.
    if (m_ModelObj) DeleteModel();
    ModelName = modelName;
    ModelScale = modelScale;
    SpawnModelAsync(false, [this, callback = std::move(callback)] {
        if (m_ReleasePending) {
            m_ReleasePending = false;
            Release();
            return;
        }
        // The texture is made anew from the current width and height, and the new model is put on
        // the UIRT layer.
        if (m_ModelObj && DollType == DollTypeEnum::UIShowRt) SetUpRenderTexture();
        if (callback) callback(this);
    });
}

// An agent keeps its own position on the navigation mesh, so moving the transform alone is not
// enough. A disabled agent is left alone.
void DollControl::WarpAgent(const engine::Vector3& pos) {
    if (engine::NavMeshAgent* agent = m_NavAgent.get(); agent != nullptr && agent->isActiveAndEnabled()) {
        agent->Warp(pos);
    }
}

// Moves only the doll object and its agent; the model follows at the next pose copy.
void DollControl::SetBornPos(const engine::Vector3& pos, float yaw) {
    if (!m_DollObj) return;
    m_DollObj->transform()->SetPosition(pos);
    m_DollObj->transform()->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    WarpAgent(pos);
}

void DollControl::SetPosRot(const engine::Vector3& pos, const engine::Quaternion& rot, bool agentOff) {
    if (!m_DollObj) return;
    engine::NavMeshAgent* agent = m_NavAgent.get();
    // The agent is switched off before the move so that it cannot act on the new position.
    if (agentOff && agent != nullptr) agent->SetEnabled(false);
    m_DollObj->transform()->SetPosition(pos);
    m_DollObj->transform()->SetLocalRotation(rot);
    CopyPoseToModel();
    if (!agentOff && agent != nullptr) {
        // Enabling comes before the warp, because WarpAgent skips an agent that is not active and
        // enabled.
        agent->SetEnabled(true);
        WarpAgent(pos);
    }
}

// Position is in world space, rotation and scale are local. The pose is copied only after all
// three are set, so the model never takes a half-changed one.
void DollControl::SetPosRotScale(const engine::Vector3& pos, const engine::Quaternion& rot, const engine::Vector3& scale) {
    if (!m_DollObj) return;
    m_DollObj->transform()->SetPosition(pos);
    m_DollObj->transform()->SetLocalRotation(rot);
    m_DollObj->transform()->SetLocalScale(scale);
    CopyPoseToModel();
    WarpAgent(pos);
}

void DollControl::SetRot(const engine::Vector3& euler) {
    if (!m_DollObj) return;
    m_DollObj->transform()->SetLocalEulerAngles(euler);
    CopyPoseToModel();
}

// The offset adds up over calls: (0, 1, 0) given twice raises the doll by 2.
void DollControl::SetPosOffset(const engine::Vector3& offset) {
    if (!m_DollObj) return;
    m_DollObj->transform()->SetPosition(m_DollObj->transform()->position() + offset);
}

// Hands control over between doll and model. With syncNow, the side that followed so far supplies
// nothing: the doll takes the model's pose when custom control ends, and the model takes the
// doll's when it begins. Without it only the flag changes, and the next pose copy after custom
// control ends moves the model to the doll.
void DollControl::SetCustomCtrlModel(bool custom, bool syncNow) {
    IsCustomCtrlModel = custom;
    if (!syncNow || !m_ModelObj || !m_DollObj) return;
    engine::Transform* model = m_ModelObj->transform();
    engine::Transform* doll = m_DollObj->transform();
    if (!custom) {
        doll->SetPosition(model->position());
        doll->SetRotation(model->rotation());
        WarpAgent(model->position());
    } else {
        model->SetPosition(doll->position());
        model->SetRotation(doll->rotation());
    }
}

// The state is not remembered: a call made before the model has arrived has no effect on it.
void DollControl::SetModelActive(bool active) {
    if (m_ModelObj) m_ModelObj->SetActive(active);
}

void DollControl::SetLayerID(std::string_view layerName) { SetLayerID(engine::LayerMask::NameToLayer(layerName)); }

void DollControl::SetLayerID(int layer) {
    // An unknown layer name (-1) has no mask; it changes nothing.
    if (layer < 0 || layer >= engine::LayerMask::kLayerCount) return;
    m_LayerID = layer;
    // A mask with just this layer's bit, so layer 5 gives 32. The range check above also keeps the
    // shift within bounds.
    m_CullingMask = 1 << layer;
    if (m_ModelObj) AppFramework::Util::SetLayer(m_ModelObj.get(), layer);
}

// The mask choice is stored even when the image is null. A given image stays hidden until
// UpdateImageRT has a texture for it, so it never shows blank.
void DollControl::SetImageRT(engine::RawImage* image, bool enableMask) {
    m_EnableMask = enableMask;
    if (image == nullptr) return;
    m_imageRT = image;
    image->gameObject()->SetActive(false);
}

// Affects only the next texture made by SetUpRenderTexture; an existing one keeps its size.
void DollControl::SetRTWidthAndHeight(int width, int height) {
    m_RTWidth = width;
    m_RTHeight = height;
}

// Fills an empty slot only; an actor already held is not replaced.
void DollControl::SetActorCtrl(OrbitActorCtrl* actor) {
    if (!m_ActorCtrl) m_ActorCtrl = actor;
}

// Looks the actor up on the model when none is held, and keeps it for later calls. The log shows 0
// as the actor's ID when the lookup failed, and the result is then null.
OrbitActorCtrl* DollControl::ActorCtrl() {
    if (!m_ActorCtrl && m_ModelObj) {
        m_ActorCtrl = m_ModelObj->GetComponent<OrbitActorCtrl>();
        DebugLog::LogFormat("### m_ActorCtrl:{0},ModelObj:{1}", m_ActorCtrl ? m_ActorCtrl->GetInstanceID() : 0,
                            m_ModelObj->GetInstanceID());
        if (!m_ActorCtrl) DebugLog::LogE("Can't find Component 'OrbitActorCtrl'");
    }
    return m_ActorCtrl.get();
}

engine::GameObject* DollControl::TextureRTObj() const {
    engine::RawImage* image = m_imageRT.get();
    return image != nullptr ? image->gameObject() : nullptr;
}

void DollControl::Release() {
    if (m_LoadRequestId != 0) {
        // Closing the facade's callback would give back only the bundle's hold and leave this
        // load's reference counted (and its pool made on arrival): the model is let arrive and
        // goes straight back to its pool with its reference instead.
        m_LoadRequestId = 0;
        // Makes the running load outdated: its callback holds, say, 3, finds 4 and takes the path
        // that returns the model and its reference.
        ++m_SpawnSerial;
    }
    if (engine::GameObject* model = m_ModelObj.get()) {
        // Pooled models are shared: what UI display changed is put back before the pool has it.
        const bool shadowCaster = model->layer() == engine::LayerMask::NameToLayer("ShadowCaster");
        if (IsUIShow || shadowCaster || DollType == DollTypeEnum::UIShowRt) {
            if (engine::Transform* shadow = model->transform()->Find("Shadow");
                shadow != nullptr && !shadow->gameObject()->activeSelf()) {
                shadow->gameObject()->SetActive(true);
            }
            SetLayerByName(model, "Character");
        }
        // The home switches the collider's object off; the next user of the model needs it on.
        if (auto* box = model->GetComponentInChildren<engine::BoxCollider>(true);
            box != nullptr && !box->gameObject()->activeSelf()) {
            box->gameObject()->SetActive(true);
        }
    }
    if (DollType == DollTypeEnum::UIShowRt) {
        const RtCameraSeam& cams = RtCameras();
        if (engine::Camera* cam = cams.camera(GetInstanceID())) {
            // The camera is detached from the texture before either is destroyed, so it never
            // targets a dead one.
            cam->SetTargetTexture(nullptr);
            cams.deleteCamera(GetInstanceID());
        }
        if (m_RenderTexture != nullptr) engine::Object::Destroy(m_RenderTexture.get());
        m_RenderTexture.reset();
        // Clears the image's link to the destroyed texture; an image without a texture also counts
        // as not set up in UpdateImageRT.
        if (engine::RawImage* image = m_imageRT.get()) image->SetTexture(nullptr);
    }
    if (m_ActorCtrl) {
        // Must come before ModelName is cleared, since the reference is given back by that name.
        DeleteModel();
        DollType = DollTypeEnum::None;
        ModelName.clear();
        if (m_DollObj) engine::Object::Destroy(m_DollObj.get());
        m_DollObj = nullptr;
    } else {
        m_ReleasePending = true;
    }
}

// Returns one actor to its pool together with the one reference its load took. With no actor held
// it does nothing, so a repeated call cannot give the same load back twice.
void DollControl::DeleteModel() {
    OrbitActorCtrl* actor = m_ActorCtrl.get();
    if (actor == nullptr) return;
    m_ModelObj = nullptr;
    actor->Release();
    ResourceManager::ReleaseResource(ModelName);
    m_ActorCtrl = nullptr;
    m_AniCtrl = nullptr;
}

void DollControl::Die(bool goldBox) {
    if (OrbitActorCtrl* actor = m_ActorCtrl.get()) {
        if (goldBox) {
            actor->Die("");
            // The effect is placed by the actor's position, not the doll's, as the two can differ
            // under custom control.
            const engine::Vector3 p = actor->transform()->position();
            GameBase::PoolCtrl* effect = OrbitBattleEngine::PlayEffectOnPosition("BCommon_Box_Gold", p.x, p.y, p.z, 2.0f);
            DieEffect() = effect;
        } else {
            actor->Die("BCommon_Die_01");
        }
        // The references are dropped before the doll object is destroyed: that leads through
        // OnDestroy to Release, which would otherwise hand the dying actor back to the pool.
        m_ActorCtrl = nullptr;
        m_AniCtrl = nullptr;
        m_ModelObj = nullptr;
    }
    if (m_DollObj) engine::Object::Destroy(m_DollObj.get());
    m_DollObj = nullptr;
}
