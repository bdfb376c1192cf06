/*
 * Turns two device traits into camera adjustments. The tilt smooths the accelerometer and converts
 * the gap between the live and the smoothed reading into a small rotation, so a phone held still
 * drifts back to neutral; OnCameraChange has to come before OnLateUpdate, which does nothing
 * without a configuration. The field-of-view adapter compares the design aspect with the screen's
 * and widens a camera once, with the flag for that kept on the camera's own component.
 */
#include "world/cameras/CameraTilt.h"

#include <cmath>

#include "core/DebugLog.h"
#include "engine/app/Input.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenSize.h"

using engine::Mathf;
using engine::Quaternion;

void CameraGravityTilt::OnCameraChange(engine::Camera* camera) {
    m_GravityCfg = camera != nullptr ? camera->GetComponent<GravityCameraCfg>() : nullptr;
    const engine::Vector3 accel = engine::Input::acceleration();
    m_SmoothAccelX = accel.x;
    m_SmoothAccelY = accel.y;
}

void CameraGravityTilt::OnLateUpdate() {
    GravityCameraCfg* cfg = m_GravityCfg.get();
    if (cfg == nullptr) return;
    const float k = engine::Time::deltaTime() * cfg->SmoothRotateSpeed;
    const engine::Vector3 accel = engine::Input::acceleration();
    // The target is built from the values held before this step; the updated ones would shrink the
    // change by the factor 1 - k.
    const float px = m_SmoothAccelX;
    const float py = m_SmoothAccelY;
    m_SmoothAccelX = Mathf::Lerp(px, accel.x, k);
    m_SmoothAccelY = Mathf::Lerp(py, accel.y, k);
    const Quaternion target = Quaternion::Euler((accel.y - py) * cfg->XSpeed, -(accel.x - px) * cfg->YSpeed, 0.0f);
    m_TiltRot = Quaternion::Lerp(m_TiltRot, target, k);
}

Quaternion CameraGravityTilt::GetGravityRotate() const {
    return m_GravityCfg.get() != nullptr ? m_TiltRot : Quaternion::identity();
}

float LandscapeScreenAspect() {
    const auto size = engine::ScreenSize::Get();
    if (size.width <= 0 || size.height <= 0) return 1.0f;
    float a = static_cast<float>(size.width) / static_cast<float>(size.height);
    return a < 1.0f ? 1.0f / a : a;
}

float CameraFovAdapter::GetFovRatio(float width, float height) {
    const float d = height != 0.0f ? width / height : 0.0f;
    const float a = LandscapeScreenAspect();
    if (d > a) m_FovRatio = d / a;
    return m_FovRatio;
}

void CameraFovAdapter::OnCameraChange(engine::Camera* camera) {
    if (camera == nullptr) {
        DebugLog::LogE("_kCamera == null");
        return;
    }
    auto* cfg = camera->GetComponent<AdjustCamFovCfg>();
    if (cfg == nullptr || cfg->IsAdjust()) return;
    const float ratio = GetFovRatio(cfg->DefaultWidth, cfg->DefaultHeight);
    const float old = camera->fieldOfView();
    // The ratio scales the tangent of the half angle, which keeps the horizontal extent: 45
    // degrees designed for 1334x750 has ratio 1.334 on a 4:3 screen and becomes 57.85.
    camera->SetFieldOfView(2.0f * std::atan(std::tan(old * 0.5f * 0.017453292f) * ratio) * 57.29578f);
    cfg->SetIsAdjust(true);
}
