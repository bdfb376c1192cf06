/*
 * Turns a camera's lens, pose and target into matrices, converts points between world, viewport
 * and screen, and records what a render would draw. Conversions are computed afresh from the
 * stored settings: the target size gives the pixel rectangle, that gives the aspect, and the
 * aspect feeds the projection. A custom aspect, projection or view matrix takes the place of its
 * computed value until it is reset. Enabling and disabling keep a shared list of cameras that main
 * and allCameras search. Render marks its camera as current while callbacks, recording and image
 * effects run in a fixed order.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/ScreenSize.h"

namespace engine {
namespace {

// Enabled cameras in enabling order.
std::vector<Camera*>& Listed() {
    // Held inside a function so that it is built on first use, whichever static object asks first.
    // The pointers do not own their cameras.
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera*& Current() {
    static Camera* current = nullptr;
    return current;
}

// Divides normal and offset by the same length, so that plane distances come out in world units:
// (0, 0, 2, 6) becomes normal (0, 0, 1) with offset 3. A zero normal yields a fixed upward plane
// instead of a division by zero.
Plane NormalisedPlane(const Vector4& p) {
    const Vector3 n(p.x, p.y, p.z);
    const float len = n.magnitude();
    return len > 0.0f ? Plane(n / len, p.w / len) : Plane(Vector3::up(), 0.0f);
}

}  // namespace

// The list and Current hold raw pointers, so a dying camera has to take itself out of both.
Camera::~Camera() {
    if (listed_) std::erase(Listed(), this);
    if (Current() == this) Current() = nullptr;
}

void Camera::OnEnable() {
    // The flag prevents a second entry if this runs twice. A camera that is disabled and enabled
    // again goes to the back of the list, which can change which one main returns.
    if (!listed_) {
        Listed().push_back(this);
        listed_ = true;
    }
}

void Camera::OnDisable() {
    if (listed_) {
        std::erase(Listed(), this);
        listed_ = false;
    }
}

Camera* Camera::main() {
    for (Camera* c : Listed()) {
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Listed()) {
        if (c->isActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

Camera* Camera::current() { return Current(); }

base::Event<Camera*>& Camera::onPreRender() {
    static base::Event<Camera*> event;
    return event;
}

base::Event<Camera*>& Camera::onPostRender() {
    static base::Event<Camera*> event;
    return event;
}

// ---- lens and target

float Camera::aspect() const {
    // The fallback depends on the pixel rectangle: the left half of a 1920 by 1080 screen gives
    // 960 / 1080 = 0.89.
    if (aspect_) return *aspect_;
    const Rect pr = pixelRect();
    return pr.height > 0.0f ? pr.width / pr.height : 1.0f;
}

Vector2 Camera::TargetSize() const {
    if (const RenderTexture* rt = targetTexture()) {
        return {static_cast<float>(rt->width()), static_cast<float>(rt->height())};
    }
    const auto size = ScreenSize::Get();
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

Rect Camera::pixelRect() const {
    const Vector2 target = TargetSize();
    const float w = target.x, h = target.y;
    // The edges are clamped rather than the size, so a part hanging outside is cut off instead of
    // shifted in. With x = -0.25 and width 0.5 on an 800-pixel target, the edges become 0 and 0.25
    // and the result is 200 pixels wide.
    const float x0 = std::clamp(rect_.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect_.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f);
    // A negative width or height in rect_ would put the second edge before the first; it becomes
    // an empty rectangle.
    return Rect(x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h);
}

void Camera::SetPixelRect(const Rect& r) {
    const Vector2 target = TargetSize();
    const float w = target.x, h = target.y;
    // With an empty target there is nothing to divide by, so the old rect stays. Values beyond the
    // target are stored as given and clipped when pixelRect reads them.
    if (w <= 0.0f || h <= 0.0f) return;
    rect_ = Rect(r.x / w, r.y / h, r.width / w, r.height / h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

// ---- matrices

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection_) return *customProjection_;
    const float a = aspect();
    if (orthographic_) {
        // The size is half the height, so size 5 with aspect 2 shows an area 20 wide and 10 high.
        return Matrix4x4::Ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_, orthographicSize_,
                                near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (customView_) return *customView_;
    const Transform* t = transform();
    // Unit scale keeps a scaled object from stretching its camera's view.
    const Matrix4x4 pose = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    // The rightmost factor acts first: the inverse pose brings the point into the camera's own
    // space, then z is negated. A point 10 units ahead ends at z = -10.
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * pose.inverse();
}

// ---- conversions

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 cam = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(cam.x, cam.y, cam.z, 1.0f);
    const float w = clip.w != 0.0f ? clip.w : 1e-7f;
    // x and y go from -1..1 to 0..1, so the view axis lands at 0.5. The returned z is the
    // camera-space distance, not the projected depth, and is negative behind the camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -cam.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect pr = pixelRect();
    return {pr.x + viewport.x * pr.width, pr.y + viewport.y * pr.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect pr = pixelRect();
    // An empty rectangle maps to 0 on that axis instead of dividing by zero.
    return {pr.width > 0.0f ? (screen.x - pr.x) / pr.width : 0.0f,
            pr.height > 0.0f ? (screen.y - pr.y) / pr.height : 0.0f, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Undoes the projection for a point whose z is its distance ahead, the reverse of the last two
// steps of WorldToViewportPoint.
Vector3 Camera::ViewportToCameraSpace(const Vector3& viewport) const {
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    const float d = viewport.z;
    if (!customProjection_) {
        // Exact forms of the two standard lenses; the matrix inverse below loses digits.
        const float a = aspect();
        if (orthographic_) return {nx * orthographicSize_ * a, ny * orthographicSize_, -d};
        const float halfHeight = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
        // With a 90 degree field of view halfHeight is 1, so at aspect 2 the viewport point (1,
        // 0.5, 10) becomes (20, 0, -10).
        return {nx * halfHeight * a * d, ny * halfHeight * d, -d};
    }
    // A custom projection: unproject the point on the near and far planes and walk the line
    // between them to the wanted distance.
    const Matrix4x4 inv = projectionMatrix().inverse();
    auto unproject = [&](float z) {
        const Vector4 p = inv * Vector4(nx, ny, z, 1.0f);
        const float w = p.w != 0.0f ? p.w : 1e-7f;
        return Vector3(p.x / w, p.y / w, p.z / w);
    };
    const Vector3 p0 = unproject(-1.0f);
    const Vector3 p1 = unproject(1.0f);
    const float span = p0.z - p1.z;
    // Solves for the point on the line whose camera z is -d. With p0.z = -1, p1.z = -11 and d = 6,
    // span is 10 and t = (6 - 1) / 10 = 0.5, which gives z = -6. A line with no extent in z falls
    // back to p0.
    const float t = span != 0.0f ? (d + p0.z) / span : 0.0f;
    return p0 + (p1 - p0) * t;
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToCameraSpace(viewport));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // Using two points instead of the camera's position serves both lenses: perspective rays
    // spread out, orthographic ones stay parallel.
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, far_});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
    const Matrix4x4 m = projectionMatrix() * worldToCameraMatrix();
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // A point is inside when each clip coordinate lies between -w and w. Written with matrix rows,
    // x >= -w is (r3 + r0) * p >= 0 and x <= w is (r3 - r0) * p >= 0, and likewise for y and z.
    // Because m starts from world space, so do the planes.
    return {NormalisedPlane(r3 + r0), NormalisedPlane(r3 - r0), NormalisedPlane(r3 + r1),
            NormalisedPlane(r3 - r1), NormalisedPlane(r3 + r2), NormalisedPlane(r3 - r2)};
}

bool Camera::IsVisible(const Bounds& bounds) const {
    const Vector3 mn = bounds.min();
    const Vector3 mx = bounds.max();
    for (const Plane& p : CalculateFrustumPlanes()) {
        const Vector3& n = p.normal();
        // The corner furthest along the plane's inward normal.
        const Vector3 corner(n.x >= 0 ? mx.x : mn.x, n.y >= 0 ? mx.y : mn.y, n.z >= 0 ? mx.z : mn.z);
        // If even this corner is behind the plane, the whole box is, and the other planes need no
        // test.
        if (p.GetDistanceToPoint(corner) < 0.0f) return false;
    }
    return true;
}

// ---- drawing

void Camera::RecordDrawnObjects() {
    renderedObjects_.clear();
    std::vector<Transform*> stack;
    for (SceneData* scene : SceneManager::AllScenes()) {
        // Pushed in reverse because the stack hands back the last entry first. Roots A and B,
        // where A has children A1 and A2, come out as A, A1, A2, B.
        for (auto it = scene->roots.rbegin(); it != scene->roots.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* go = t ? t->gameObject() : nullptr;
            // Skipping here also skips the children, which cannot be active in the hierarchy below
            // an inactive parent.
            if (go == nullptr || !go->activeInHierarchy()) continue;
            // Bit n of the mask stands for layer n, so layer 3 needs the value 8. An object the
            // mask hides still has its children visited, as they may be on other layers.
            if ((cullingMask_ & (1 << go->layer())) != 0) renderedObjects_.emplace_back(go);
            for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
        }
    }
}

void Camera::CopyFrom(const Camera* other) {
    if (other == nullptr || other == this) return;
    fieldOfView_ = other->fieldOfView_;
    near_ = other->near_;
    far_ = other->far_;
    orthographic_ = other->orthographic_;
    orthographicSize_ = other->orthographicSize_;
    // Copied as an optional, so a source that derives its aspect leaves this camera deriving its
    // own; the custom matrices behave the same way. The render count, drawn objects and list
    // membership belong to each camera and are not copied.
    aspect_ = other->aspect_;
    rect_ = other->rect_;
    depth_ = other->depth_;
    cullingMask_ = other->cullingMask_;
    clearFlags_ = other->clearFlags_;
    backgroundColor_ = other->backgroundColor_;
    targetTexture_ = other->targetTexture_;
    allowHDR_ = other->allowHDR_;
    allowMSAA_ = other->allowMSAA_;
    useOcclusionCulling_ = other->useOcclusionCulling_;
    depthTextureMode_ = other->depthTextureMode_;
    customProjection_ = other->customProjection_;
    customView_ = other->customView_;
    transform()->SetPositionAndRotation(other->transform()->position(), other->transform()->rotation());
}

void Camera::Render() {
    // Remembered so that a Render started from inside another camera's callback gives Current back
    // to the outer camera.
    Camera* previous = Current();
    Current() = this;
    onPreRender().Raise(this);
    if (GameObject* go = gameObject()) go->SendMessage("OnPreRender", SendMessageOptions::DontRequireReceiver);
    if (RenderTexture* rt = targetTexture()) {
        const bool clears = clearFlags_ == CameraClearFlags::SolidColor || clearFlags_ == CameraClearFlags::Skybox;
        // Passes a colour only for the two flags that clear it; Depth and Nothing pass null.
        rt->RecordRender(clears ? &backgroundColor_ : nullptr);
    }
    // Comes after the pre-render callbacks, so objects they switch on or off are recorded in their
    // new state. The count goes up before OnPostRender, whose handlers therefore see this render
    // included.
    RecordDrawnObjects();
    ++renderCount_;
    if (GameObject* go = gameObject()) {
        go->SendMessage("OnPostRender", SendMessageOptions::DontRequireReceiver);
        for (Behaviour* b : go->GetComponents<Behaviour>()) {
            // ImageEffect does not derive from Behaviour, so the cast finds components that
            // inherit from both and gives null for the rest.
            auto* effect = dynamic_cast<ImageEffect*>(b);
            if (effect != nullptr && b->isActiveAndEnabled()) effect->OnRenderImage(targetTexture(), targetTexture());
        }
    }
    onPostRender().Raise(this);
    Current() = previous;
}

}  // namespace engine

#include "engine/render/RenderComponents.h"

namespace engine {
namespace {
// Any program that uses cameras gets the render components in its registry.
const bool kRegistered = (RegisterRenderComponents(), true);
}  // namespace
}  // namespace engine
