/*
 * Tracks enabled canvases, resolves nested ones to their root, and fits a root screen-space canvas
 * to the screen or to its camera's view. Enabling registers the canvas and hooks the UI pass
 * before the first fit; the setters for mode, camera, distance and scale store their value and
 * then refit. Root lookups walk the parents on each call and cache nothing, so reparenting or
 * disabling a canvas takes effect at the next query.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenSize.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFrame.h"

namespace engine {

namespace {
// A function-local static is built on first use, so canvases don't depend on the initialisation
// order of globals.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

Canvas::~Canvas() = default;

// This is the live list: enabling or disabling a canvas while looping over it can invalidate the
// iterators.
const std::vector<Canvas*>& Canvas::allCanvases() { return Registry(); }

void Canvas::OnEnable() {
    Registry().push_back(this);
    UIFrame::EnsureHooked();
    UpdateCanvasRect();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    UpdateCanvasRect();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    UpdateCanvasRect();
}

void Canvas::SetPlaneDistance(float d) {
    planeDistance_ = d;
    UpdateCanvasRect();
}

void Canvas::SetScaleFactor(float f) {
    // Zero and negative factors are refused because UpdateCanvasRect divides by the factor. The
    // equality test spares a refit when the scaler sends the same value every frame.
    if (!isRootCanvas() || f <= 0.0f || scaleFactor_ == f) return;
    scaleFactor_ = f;
    UpdateCanvasRect();
}

std::string Canvas::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }

void Canvas::SetSortingLayerName(std::string_view name) { sortingLayerID_ = SortingLayer::NameToID(name); }

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    if (transform() == nullptr) return const_cast<Canvas*>(root);
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        // The walk goes on after a match so that the outermost canvas wins. With A enabled, B
        // disabled below it and C below B, C's root is A.
        if (auto* c = t->GetComponent<Canvas>(); c != nullptr && c->enabled()) root = c;
    }
    return const_cast<Canvas*>(root);
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

const Canvas* Canvas::sortingCanvas() const {
    if (transform() == nullptr) return this;
    for (Transform* t = transform(); t != nullptr; t = t->parent()) {
        auto* c = t->GetComponent<Canvas>();
        if (c == nullptr || !c->enabled()) continue;
        // The nearest match wins, starting with this object: a nested canvas that overrides
        // sorting stops the walk at itself, otherwise it continues up to the root.
        if (c->overrideSorting() || c->isRootCanvas()) return c;
    }
    return this;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera_.get();
        case RenderMode::WorldSpace:
            // Only world space falls back to the main camera; camera mode without a camera gives
            // null, as an overlay does.
            return root->worldCamera_ ? root->worldCamera_.get() : Camera::main();
    }
    return nullptr;
}

Rect Canvas::pixelRect() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceCamera && root->worldCamera_) return root->worldCamera_->pixelRect();
    if (root->renderMode_ != RenderMode::WorldSpace) {
        const auto s = ScreenSize::Get();
        return Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
    }
    // In world space a nested canvas reports its own rectangle, not the root's.
    auto* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

void Canvas::UpdateCanvasRect() {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    auto* rt = rectTransform();
    if (rt == nullptr || renderMode_ == RenderMode::WorldSpace) return;
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    const float factor = scaleFactor_;
    Vector2 pixels;
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float scale = factor;
    if (cam == nullptr) {
        const auto s = ScreenSize::Get();
        pixels = {static_cast<float>(s.width), static_cast<float>(s.height)};
        position = {pixels.x * 0.5f, pixels.y * 0.5f, 0.0f};
    } else {
        const Rect pr = cam->pixelRect();
        pixels = pr.size();
        const float distance = planeDistance_;
        // Height of the view at the plane distance. With a 60 degree field of view and distance
        // 100 it is about 115.5; for 1080 pixels and factor 1 one canvas unit is then about 0.107
        // world units. The factor cancels out between size and scale, so the canvas fills the view
        // whatever its value.
        const float worldHeight = cam->orthographic()
                                      ? 2.0f * cam->orthographicSize()
                                      : 2.0f * distance * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        // One canvas unit in world units: the view height over the canvas height in units.
        scale = pixels.y > 0.0f ? worldHeight * factor / pixels.y : 1.0f;
        rotation = cam->transform()->rotation();
        position = cam->transform()->position() + rotation * Vector3(0.0f, 0.0f, distance);
    }
    // With both anchors on one point sizeDelta is the full size, and the centred pivot makes
    // `position` the middle of the view. A 1920x1080 overlay with factor 2 gets size 960x540,
    // scale 2 and position (960, 540).
    rt->SetAnchorMin(Vector2::zero());
    rt->SetAnchorMax(Vector2::zero());
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(pixels / factor);
    rt->SetPositionAndRotation(position, rotation);
    Vector3 local{scale, scale, scale};
    if (Transform* p = rt->parent()) {
        // Dividing by the parent's world scale cancels it: under a parent scaled by 2, a wanted
        // scale of 1 becomes 0.5 locally. An axis where the parent is 0 is left undivided.
        const Vector3 ps = p->lossyScale();
        local = {ps.x != 0.0f ? scale / ps.x : scale, ps.y != 0.0f ? scale / ps.y : scale, ps.z != 0.0f ? scale / ps.z : scale};
    }
    if (!(rt->localScale() == local)) rt->SetLocalScale(local);
}

void Canvas::ForceUpdateCanvases() { UIFrame::RunNow(); }

}  // namespace engine
