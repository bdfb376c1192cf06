#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A behaviour that post-processes its camera's picture: after each Render of the camera on the
// same object, every enabled one is called, in component order, with the camera's target (none:
// the screen) as both source and destination.
class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

// A view into the scene. Conventions: the camera looks along +z of its own transform; screen
// points are pixels from the bottom-left corner of the screen (or of the target texture);
// viewport points are 0..1 over the camera's rect; the z of both is the distance in world units
// in front of the camera along its forward axis. worldToCameraMatrix flips z, so camera space
// looks down -z as the projection matrix expects.
class Camera : public Behaviour {
public:
    Camera() = default;
    ~Camera() override;

    // ---- lens
    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthographicSize_; }  // half the view height
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Width over height of the pixel rectangle unless set; 1 for an empty rectangle.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    // ---- where it draws
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& r) { rect_ = r; }
    // rect over the target's size (the target texture, else the screen), clipped to it.
    Rect pixelRect() const;
    void SetPixelRect(const Rect& r);
    int pixelWidth() const;
    int pixelHeight() const;
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
    RenderTexture* targetTexture() const { return targetTexture_.get(); }
    void SetTargetTexture(RenderTexture* rt) { targetTexture_ = rt; }
    bool allowHDR() const { return allowHDR_; }
    void SetAllowHDR(bool on) { allowHDR_ = on; }
    bool allowMSAA() const { return allowMSAA_; }
    void SetAllowMSAA(bool on) { allowMSAA_ = on; }
    DepthTextureMode depthTextureMode() const { return depthTextureMode_; }
    void SetDepthTextureMode(DepthTextureMode mode) { depthTextureMode_ = mode; }
    bool useOcclusionCulling() const { return useOcclusionCulling_; }
    void SetUseOcclusionCulling(bool on) { useOcclusionCulling_ = on; }

    // ---- matrices
    Matrix4x4 projectionMatrix() const;
    // A custom projection stays until ResetProjectionMatrix.
    void SetProjectionMatrix(const Matrix4x4& m) { customProjection_ = m; }
    void ResetProjectionMatrix() { customProjection_.reset(); }
    // From the transform's position and rotation (scale is ignored), z flipped.
    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m) { customView_ = m; }
    void ResetWorldToCameraMatrix() { customView_.reset(); }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    Vector3 velocity() const { return Vector3::zero(); }

    // ---- conversions
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point (z ignored), direction normalised.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // Left, right, bottom, top, near, far; normals point into the view.
    std::array<Plane, 6> CalculateFrustumPlanes() const;
    // Any part of the box inside the view volume.
    bool IsVisible(const Bounds& bounds) const;

    // Every setting of `other` (lens, rect, depth, mask, clear, target, render flags, custom
    // matrices) and its world position and rotation; null changes nothing.
    void CopyFrom(const Camera* other);

    // ---- drawing (recorded): raises onPreRender, sends "OnPreRender"/"OnPostRender" to the
    // object's components, records the target and counts, then runs the object's image effects.
    void Render();
    int renderCount() const { return renderCount_; }
    // What the last Render drew: the active objects of the loaded scenes whose layer the culling
    // mask passes, in draw (hierarchy) order.
    const std::vector<Ref<GameObject>>& renderedObjects() const { return renderedObjects_; }

    // ---- the cameras in play
    // The first enabled camera tagged "MainCamera", in the order cameras were enabled.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();
    // The camera inside Render, else null.
    static Camera* current();
    static base::Event<Camera*>& onPreRender();
    static base::Event<Camera*>& onPostRender();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Size in pixels of what the camera draws into: its target texture, else the screen.
    Vector2 TargetSize() const;
    void RecordDrawnObjects();
    Vector3 ViewportToCameraSpace(const Vector3& viewport) const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    std::optional<float> aspect_;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.192156866f, 0.301960796f, 0.474509805f, 0.0f};
    Ref<RenderTexture> targetTexture_;
    bool allowHDR_ = true;
    bool allowMSAA_ = true;
    bool useOcclusionCulling_ = true;
    DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
    std::optional<Matrix4x4> customProjection_;
    std::optional<Matrix4x4> customView_;
    int renderCount_ = 0;
    std::vector<Ref<GameObject>> renderedObjects_;
    bool listed_ = false;
};

}  // namespace engine
