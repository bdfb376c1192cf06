/*
 * Computes near-plane projections, routes a camera into a UI image, fits a camera to the screen
 * aspect and switches its depth texture. The near plane is a snapshot that SetCamera takes, so it
 * has to be called again after the camera moves. The preview can get its camera before or after
 * Start: both paths go through Connect, which waits until camera and texture exist.
 */
#include "world/cameras/CameraUtilities.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "world/cameras/CameraTilt.h"

using engine::Vector3;

void CameraNearPlane::SetCamera(const engine::Camera* camera) {
    if (camera == nullptr) return;
    const engine::Transform* t = camera->transform();
    Forward = t->forward();
    Center = t->position() + Forward * camera->nearClipPlane();
    NearPlane = engine::Plane(Forward, Center);
    m_ProjectRay = engine::Ray(m_ProjectRay.origin(), Forward);
}

bool CameraNearPlane::ProjectPoint(const Vector3& point, Vector3& result) {
    result = Vector3::zero();
    m_ProjectRay = engine::Ray(point, Forward);
    const float denom = Vector3::Dot(m_ProjectRay.direction(), NearPlane.normal());
    if (std::fabs(denom) < 1e-6f) return false;
    // For a plane at x = 1 facing +x, the normal is (1, 0, 0) and the distance -1; a point at x =
    // -1 gives -(-1 - 1) / 1 = 2, so it moves 2 units forward.
    const float enter = -(Vector3::Dot(point, NearPlane.normal()) + NearPlane.distance()) / denom;
    if (enter <= 0.0f) return false;
    result = point + Forward * enter;
    return true;
}

void CameraPreview::Start() {
    m_PreviewTexture = engine::RenderTexture::Create(1920, 1080, 0);
    m_PreviewTexture->SetFilterMode(engine::FilterMode::Point);
    Connect();
}

void CameraPreview::OnDestroy() {
    // The camera is released only while it still renders into this texture, so a target set by
    // someone else in the meantime survives.
    if (engine::Camera* camera = ObjectCamera.get(); camera != nullptr && camera->targetTexture() == m_PreviewTexture.get()) {
        camera->SetTargetTexture(nullptr);
    }
}

void CameraPreview::SetCamera(engine::Camera* camera) {
    if (camera == nullptr) return;
    ObjectCamera = camera;
    Connect();
}

void CameraPreview::Connect() {
    engine::Camera* camera = ObjectCamera.get();
    if (camera == nullptr || !m_PreviewTexture) return;
    camera->SetTargetTexture(m_PreviewTexture.get());
    if (auto* image = gameObject()->GetComponent<engine::RawImage>()) image->SetTexture(m_PreviewTexture.get());
}

void AdjustSplitCamera::Adjust() {
    if (m_IsAdjusted) return;
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    if (camera == nullptr) return;
    const float d = DefaultHeight != 0.0f ? DefaultWidth / DefaultHeight : 0.0f;
    const float a = LandscapeScreenAspect();
    if (d > a) {
        const float old = camera->fieldOfView();
        camera->SetFieldOfView(2.0f * std::atan(d * std::tan(old * 0.5f * 0.017453292f) / a) * 57.29578f);
    } else {
        engine::Rect r = camera->rect();
        // The viewport is squeezed about the screen's centre: on a 2:1 screen d / a is 0.889, so a
        // full rectangle becomes 0.889 wide and starts at 0.055.
        const float width = d * r.width / a;
        const float x = (1.0f - d / a) * 0.5f + d * r.x / a;
        camera->SetRect(engine::Rect(x, r.y, width, r.height));
    }
    // Set only once a camera was found, so a call made before the camera component exists can be
    // repeated.
    m_IsAdjusted = true;
}

void CameraDepthMode::Apply(bool on) {
    if (auto* camera = gameObject()->GetComponent<engine::Camera>()) {
        camera->SetDepthTextureMode(on ? engine::DepthTextureMode::Depth : engine::DepthTextureMode::None);
    }
}
