#pragma once
// The single owner of the scene's main camera. Writers change the pose record held here; once per
// late frame the module writes the record onto the camera rig: the camera C, its parent P (placed
// inside P's own parent G). It follows whatever camera the engine reports as main, capturing the
// record again when that camera changes, and offers a rendering blank-out, a saved field of view
// for the zoom, an owner token for camera animations and a black overlay camera.
#include <cstdint>
#include <functional>

#include "core/GameModule.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "world/cameras/CameraTilt.h"

class SubCamera;

class CameraModule : public GameModule, public IResettableModule {
public:
    using StopCallback = std::function<void()>;

    CameraModule();

    // The module the game manager holds as "CameraModule", or none.
    static CameraModule* Find();

    void OnStart() override;
    void OnLateUpdate() override;
    void ResetModule() override;

    engine::Camera* GetCamera();
    engine::Quaternion GetFinalRot() const;
    void SaveFov();
    float LoadFov() const { return m_SavedFov; }
    void ActiveCamera(bool active);
    void StartCameraAnim(std::int32_t ownerId, StopCallback stop);
    void StopCameraAnim(std::int32_t ownerId);
    void CreateBlackCamera();
    void ShowBlackCamera(bool show);
    // Adopts the engine's current main camera when it changed; true when it switched.
    bool SyncMainCamera();

    // ---- the pose record (world-space accessors convert through the rig as it stands)
    engine::Vector3 ParentPos();
    void SetParentPos(const engine::Vector3& world);
    engine::Quaternion ParentRot();
    void SetParentRot(const engine::Quaternion& rot);
    engine::Vector3 ParentScale();
    void SetParentScale(const engine::Vector3& scale);
    engine::Vector3 ParentPosOffset() const { return m_ParentPosOffset; }
    void SetParentPosOffset(const engine::Vector3& offset) { m_ParentPosOffset = offset; }
    engine::Vector3 Pos();
    void SetPos(const engine::Vector3& world);
    engine::Quaternion Rot();
    void SetRot(const engine::Quaternion& world);
    engine::Quaternion RotOffset() const { return m_RotOffset; }
    void SetRotOffset(const engine::Quaternion& q) { m_RotOffset = q; }
    float Fov() const { return m_Fov; }
    void SetFov(float fov) { m_Fov = fov; }
    float FovOffset() const { return m_FovOffset; }
    void SetFovOffset(float offset) { m_FovOffset = offset; }

    bool Enable = true;

    // Read-only views for the owner's own checks.
    std::int32_t animOwnerId() const { return m_AnimOwnerId; }
    std::int32_t maskCache() const { return m_MaskCache; }
    SubCamera* blackCamera() const;
    CameraGravityTilt& gravityTilt() { return m_GravityTilt; }
    CameraFovAdapter& fovAdapter() { return m_FovAdapter; }

private:
    engine::Transform* Parent() const;

    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<SubCamera> m_BlackCamera;
    CameraGravityTilt m_GravityTilt;
    CameraFovAdapter m_FovAdapter;
    std::int32_t m_AnimOwnerId = 0;
    StopCallback m_AnimStopCallback;
    std::int32_t m_MaskCache = 0;
    engine::Vector3 m_ParentPos;
    engine::Quaternion m_ParentRot;
    engine::Vector3 m_Pos;
    engine::Vector3 m_ParentPosOffset;
    engine::Quaternion m_Rot;
    engine::Quaternion m_RotOffset;
    float m_Fov = 0.0f;
    float m_FovOffset = 0.0f;
    float m_SavedFov = 0.0f;
};
