/*
 * Keeps a pose record apart from the camera and copies it onto the rig once per late frame. Most
 * setters change only the record; the parent's scale goes straight to the transform. Accessors
 * that depend on the rig call SyncMainCamera first, which restores the camera being left, captures
 * the pose of the new one and clears the offsets. A pose meant for a new camera must therefore be
 * written after it is adopted. The blank-out mask and the animation owner are kept beside the
 * record.
 */
#include "world/cameras/CameraModule.h"

#include "core/DebugLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fx/AudioManager.h"
#include "resources/ResourceHooks.h"
#include "world/cameras/ResetCameraTransform.h"
#include "world/cameras/SubCamera.h"

using engine::Quaternion;
using engine::Vector3;

CameraModule::CameraModule() = default;

CameraModule* CameraModule::Find() {
    if (!ResourceHooks::findGameModule) return nullptr;
    return dynamic_cast<CameraModule*>(ResourceHooks::findGameModule("CameraModule"));
}

engine::Transform* CameraModule::Parent() const {
    engine::Camera* camera = m_Camera.get();
    return camera != nullptr ? camera->transform()->parent() : nullptr;
}

bool CameraModule::SyncMainCamera() {
    engine::Camera* main = engine::Camera::main();
    if (m_Camera.get() == main) return false;
    if (engine::Camera* old = m_Camera.get()) {
        // The old camera must be put right before m_Camera changes, because ActiveCamera works on
        // m_Camera.
        if (auto* reset = old->GetComponent<ResetCameraTransform>()) reset->Reset();
        ActiveCamera(true);
    } else {
        // The camera that was blanked is gone, and its mask must not be given to the next one.
        m_MaskCache = 0;
    }
    m_Camera = main;
    if (main != nullptr) {
        m_GravityTilt.OnCameraChange(main);
        m_FovAdapter.OnCameraChange(main);
    }
    // With no main camera this returns at once and the last record stays.
    OnStart();
    return true;
}

void CameraModule::OnStart() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    // Saves the pose found on adoption, which SyncMainCamera puts back when another camera takes
    // over.
    if (auto* reset = camera->GetComponent<ResetCameraTransform>()) reset->Save();
    engine::Transform* t = camera->transform();
    m_Fov = camera->fieldOfView();
    m_Pos = t->localPosition();
    m_Rot = t->localRotation();
    // Without a parent, the earlier parent position and rotation stay in the record.
    if (engine::Transform* parent = t->parent()) {
        m_ParentPos = parent->localPosition();
        m_ParentRot = parent->localRotation();
    }
    m_ParentPosOffset = Vector3::zero();
    m_RotOffset = Quaternion::identity();
    m_FovOffset = 0.0f;
}

void CameraModule::OnLateUpdate() {
    if (engine::Camera::main() == nullptr) return;
    // After a switch the rig already has the pose just captured, so writing starts with the next
    // late frame.
    if (SyncMainCamera()) return;
    engine::Camera* camera = m_Camera.get();
    engine::Transform* t = camera->transform();
    if (engine::Transform* parent = t->parent()) {
        parent->SetLocalPosition(m_ParentPos + m_ParentPosOffset);
        parent->SetLocalRotation(m_ParentRot);
    }
    m_GravityTilt.OnLateUpdate();
    // Enable holds back only the camera's own pose and field of view; the parent has been placed
    // by now.
    if (!Enable) return;
    t->SetLocalPosition(m_Pos);
    t->SetLocalRotation(GetFinalRot());
    camera->SetFieldOfView(m_Fov + m_FovOffset);
    AudioManager::SetAudioListenerPosCameraModule(m_Pos.x, m_Pos.y, m_Pos.z);
}

void CameraModule::ResetModule() { m_MaskCache = 0; }

engine::Camera* CameraModule::GetCamera() {
    SyncMainCamera();
    return m_Camera.get();
}

// Offset and tilt are multiplied on the right, so they turn about the camera's own axes. The
// result is relative to the parent.
Quaternion CameraModule::GetFinalRot() const { return (m_Rot * m_RotOffset) * m_GravityTilt.GetGravityRotate(); }

void CameraModule::SaveFov() {
    SyncMainCamera();
    // Reads the camera, not the record, so the offset last written is included: 60 with an offset
    // of 4 saves 64.
    if (engine::Camera* camera = m_Camera.get()) m_SavedFov = camera->fieldOfView();
}

// Must not call SyncMainCamera: that method calls this one while m_Camera is still the old camera,
// and the two would recurse without end. A cached mask of 0 means there is nothing to restore.
void CameraModule::ActiveCamera(bool active) {
    engine::Camera* camera = m_Camera.get();
    if (camera == nullptr) return;
    if (!active) {
        if (m_MaskCache != 0) {
            // Already blanked: the camera's mask is the blank one now, and caching it would leave
            // the camera blank for good. The first blank-out's mask stays.
            DebugLog::LogE("[ActiveCamera]MaskCache not zero");
        } else {
            m_MaskCache = camera->cullingMask();
        }
        camera->SetCullingMask(0);
        return;
    }
    if (m_MaskCache != 0) {
        camera->SetCullingMask(m_MaskCache);
        m_MaskCache = 0;
    }
}

void CameraModule::StartCameraAnim(std::int32_t ownerId, StopCallback stop) {
    if (m_AnimOwnerId != 0 && m_AnimStopCallback) {
        // The callback may start another animation: take it out before calling.
        StopCallback previous = m_AnimStopCallback;
        previous();
    }
    m_AnimOwnerId = ownerId;
    m_AnimStopCallback = std::move(stop);
}

// An id that no longer owns the animation is ignored. Owner and callback are cleared before the
// call, so an animation started from inside the callback keeps its own entry.
void CameraModule::StopCameraAnim(std::int32_t ownerId) {
    if (ownerId != m_AnimOwnerId) return;
    StopCallback callback = std::move(m_AnimStopCallback);
    m_AnimStopCallback = nullptr;
    m_AnimOwnerId = 0;
    if (callback) callback();
}

SubCamera* CameraModule::blackCamera() const { return m_BlackCamera.get(); }

void CameraModule::CreateBlackCamera() {
    SyncMainCamera();
    if (m_BlackCamera.get() != nullptr) return;
    m_BlackCamera = SubCamera::CreateSubCamera("BattleCamera/CameraNode/Camera/BlackCamera", nullptr);
}

void CameraModule::ShowBlackCamera(bool show) {
    if (SubCamera* black = m_BlackCamera.get()) black->ShowSubCamera(show);
}

// ---- the pose record

Vector3 CameraModule::ParentPos() {
    SyncMainCamera();
    engine::Transform* parent = Parent();
    if (parent == nullptr) return Vector3::zero();
    engine::Transform* grand = parent->parent();
    // The record is in G's space and is read here without the parent offset.
    return grand != nullptr ? grand->TransformPoint(m_ParentPos) : m_ParentPos;
}

void CameraModule::SetParentPos(const Vector3& world) {
    SyncMainCamera();
    engine::Transform* parent = Parent();
    if (parent == nullptr) return;
    engine::Transform* grand = parent->parent();
    // With G at x = 100 and a scale of 2, world x = 104 is stored as 2.
    m_ParentPos = grand != nullptr ? grand->InverseTransformPoint(world) : world;
}

Quaternion CameraModule::ParentRot() {
    SyncMainCamera();
    return Parent() != nullptr ? m_ParentRot : Quaternion::identity();
}

void CameraModule::SetParentRot(const Quaternion& rot) {
    SyncMainCamera();
    // Stored even without a parent, and not converted: OnLateUpdate uses it as a local rotation.
    m_ParentRot = rot;
}

Vector3 CameraModule::ParentScale() {
    SyncMainCamera();
    engine::Transform* parent = Parent();
    // No parent: the camera stands in world space, whose scale is one.
    return parent != nullptr ? parent->localScale() : Vector3::one();
}

void CameraModule::SetParentScale(const Vector3& scale) {
    SyncMainCamera();
    // Scale is not part of the record, so it takes effect at once, even while Enable is false.
    if (engine::Transform* parent = Parent()) parent->SetLocalScale(scale);
}

Vector3 CameraModule::Pos() {
    SyncMainCamera();
    engine::Transform* parent = Parent();
    // Goes through the parent as it stands, so a parent change still waiting in the record shows
    // only after the next late frame.
    return parent != nullptr ? parent->TransformPoint(m_Pos) : m_Pos;
}

void CameraModule::SetPos(const Vector3& world) {
    SyncMainCamera();
    engine::Transform* parent = Parent();
    m_Pos = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

Quaternion CameraModule::Rot() {
    SyncMainCamera();
    engine::Transform* parent = Parent();
    return parent != nullptr ? parent->rotation() * m_Rot : m_Rot;
}

void CameraModule::SetRot(const Quaternion& world) {
    SyncMainCamera();
    engine::Transform* parent = Parent();
    // Takes the parent's rotation out, which Rot multiplies back in.
    m_Rot = parent != nullptr ? Quaternion::Inverse(parent->rotation()) * world : world;
}
