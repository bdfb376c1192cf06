#pragma once
// Device adaptations of the main camera, owned by the camera module: a small tilt that follows the
// phone's accelerometer (cameras that carry GravityCameraCfg), and a one-time widening of the field
// of view for screens narrower than the design aspect (cameras that carry AdjustCamFovCfg).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

namespace engine {
class Camera;
}

class GravityCameraCfg : public engine::Component {
public:
    // Degrees of pitch per unit of vertical acceleration change.
    float XSpeed = 5.0f;
    // Degrees of yaw per unit of horizontal acceleration change.
    float YSpeed = 7.5f;
    // Rate per second of the smoothing of both the readings and the rotation.
    float SmoothRotateSpeed = 5.0f;
};

class CameraGravityTilt {
public:
    // Takes the camera's configuration and starts the filter from the present reading.
    void OnCameraChange(engine::Camera* camera);
    // One filter step with the frame's delta time.
    void OnLateUpdate();
    // The tilt while the camera takes part, else identity.
    engine::Quaternion GetGravityRotate() const;

    engine::Quaternion tiltRot() const { return m_TiltRot; }

private:
    engine::Ref<GravityCameraCfg> m_GravityCfg;
    // All zero at first, so the first step lands on its target rotation itself.
    engine::Quaternion m_TiltRot{0.0f, 0.0f, 0.0f, 0.0f};
    float m_SmoothAccelX = 0.0f;
    float m_SmoothAccelY = 0.0f;
};

class AdjustCamFovCfg : public engine::Component {
public:
    float DefaultWidth = 1334.0f;
    float DefaultHeight = 750.0f;
    bool IsAdjust() const { return m_IsAdjust; }
    void SetIsAdjust(bool adjusted) { m_IsAdjust = adjusted; }

private:
    bool m_IsAdjust = false;
};

// Screen aspect in pixels, portrait counted as landscape (never below 1).
float LandscapeScreenAspect();

class CameraFovAdapter {
public:
    // Widens the camera's field of view once, when the screen is narrower than the design.
    void OnCameraChange(engine::Camera* camera);
    // The ratio for a design size; the last ratio computed when the screen is not narrower.
    float GetFovRatio(float width, float height);

private:
    float m_FovRatio = 1.0f;
};
