#pragma once
// Small camera helpers: the near clipping plane as a plane with projections onto it, a UI preview
// of what a camera sees, the fitting of a camera laid out for a design aspect to the screen, and a
// depth texture while a component is enabled.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

class CameraNearPlane {
public:
    CameraNearPlane() = default;
    explicit CameraNearPlane(const engine::Camera* camera) { SetCamera(camera); }

    void SetCamera(const engine::Camera* camera);
    // Moves a point behind the near plane forward onto it along the view; false (result zero) for a
    // point on or in front of it.
    bool ProjectPoint(const engine::Vector3& point, engine::Vector3& result);

    engine::Plane NearPlane;
    engine::Vector3 Center;
    engine::Vector3 Forward;
    engine::Ray m_ProjectRay;
};

// Shows what a camera sees on the raw image of its own object, through a render texture.
class CameraPreview : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;
    void SetCamera(engine::Camera* camera);

    engine::Ref<engine::Camera> ObjectCamera;
    engine::RenderTexture* previewTexture() const { return m_PreviewTexture.get(); }

private:
    void Connect();
    std::shared_ptr<engine::RenderTexture> m_PreviewTexture;
};

// Fits its camera to the screen once: a wider field of view on a narrower screen, a centred band
// of the viewport on a wider one.
class AdjustSplitCamera : public engine::Behaviour {
public:
    void Awake() override { Adjust(); }
    void Adjust();

    float DefaultWidth = 1334.0f;
    float DefaultHeight = 750.0f;
    bool isAdjusted() const { return m_IsAdjusted; }

private:
    bool m_IsAdjusted = false;
};

// Its camera renders a depth texture while the component is enabled.
class CameraDepthMode : public engine::Behaviour {
public:
    void Start() override { Apply(true); }
    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }

private:
    void Apply(bool on);
};
