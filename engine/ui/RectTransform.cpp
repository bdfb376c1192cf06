/*
 * Keeps a rectangle's anchors, pivot, size and anchored position in step with the transform's
 * local position. Setters change the stored values and push them down: position first, then
 * notifications, then the child rectangles. Changes made through the base transform travel the
 * other way and re-derive the anchored position. The applying_ flag and the last applied position
 * and parent tell the two directions apart.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIRegistration.h"

namespace engine {

RectTransform::~RectTransform() = default;

void RectTransform::Awake() {
    // Installed in place of a plain transform: the pose is kept, so derive the anchored position
    // from it, and let rectangle children do the same under their new parent rectangle.
    OnTransformChanged();
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->OnTransformChanged();
    }
}

Rect RectTransform::parentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect{};
}

// The anchor area's point picked by the pivot, in the parent's local space. With a parent 400 wide
// whose pivot is centred, anchors 0 to 0.5 and pivot 0.5, x is -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference() const {
    const Rect pr = parentRect();
    const Vector2 anchorPoint = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return pr.position() + Vector2::Scale(pr.size(), anchorPoint);
}

// Computed up the parent chain on each call, not cached. Under a 400 wide parent, anchors 0 to 1
// with a sizeDelta of -20 give 380; where the anchors coincide, the size is sizeDelta itself.
Rect RectTransform::rect() const {
    const Vector2 size = Vector2::Scale(parentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-Vector2::Scale(size, pivot_), size);
}

void RectTransform::OnTransformChanged() {
    // Our own SetLocalPosition calls must not feed back into the anchored position.
    if (applying_) return;
    if (localPosition() == appliedLocal_ && parent() == appliedParent_) return;
    // Moved through the base setters or reparented: the pose wins.
    const Vector3 lp = localPosition();
    anchoredPosition_ = Vector2(lp.x, lp.y) - AnchorReference();
    appliedLocal_ = lp;
    appliedParent_ = parent();
}

void RectTransform::ApplyPositionOnly() {
    const Vector2 p = AnchorReference() + anchoredPosition_;
    const Vector3 lp{p.x, p.y, localPosition().z};
    applying_ = true;
    if (!(lp == localPosition())) SetLocalPosition(lp);
    applying_ = false;
    // Recorded even when no write was needed, or the next change would be mistaken for an outside
    // move.
    appliedLocal_ = lp;
    appliedParent_ = parent();
}

// Parent before children, since their places are worked out from this rectangle. The walk stops at
// a child that is not a rectangle: anything under it refers to a zero-size parent rectangle and is
// unaffected.
void RectTransform::ApplyLayout() {
    ApplyPositionOnly();
    NotifyDimensionsChanged();
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->ApplyLayout();
    }
}

void RectTransform::NotifyDimensionsChanged() {
    GameObject* go = gameObject();
    if (go == nullptr) return;
    for (const auto& c : go->components()) {
        if (auto* ui = dynamic_cast<UIBehaviour*>(c.get()); ui != nullptr && !c->IsDestroyed()) {
            ui->OnRectTransformDimensionsChange();
        }
    }
}

void RectTransform::ForceUpdateRectTransforms() { ApplyLayout(); }

void RectTransform::SetAnchorMin(const Vector2& v) {
    // An unchanged value skips the walk over the whole subtree and its notifications.
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    ApplyLayout();
}

void RectTransform::SetPivot(const Vector2& v) {
    if (pivot_ == v) return;
    pivot_ = v;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    if (anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    ApplyPositionOnly();  // the size is unchanged, so children keep their local places
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    anchoredPosition_ = {v.x, v.y};
    const Vector3 lp = localPosition();
    if (lp.z != v.z) {
        // Without the flag, this write would re-derive the anchored position from the old x and y
        // and lose the value just stored. ApplyPositionOnly then keeps the new z.
        applying_ = true;
        SetLocalPosition({lp.x, lp.y, v.z});
        applying_ = false;
    }
    ApplyPositionOnly();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner while the upper-right stays put. With size 100, pivot 0.5 and
// anchored position 0, going from -50 to -70 gives size 120 and position -10, so the other corner
// is still at -10 + 60 = 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    ApplyLayout();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    // Growth is split by the pivot so that offsetMin does not move.
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    ApplyLayout();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Matrix4x4& m = localToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 sd = sizeDelta_;
    // The part of the size supplied by the anchors is taken off: 300 wanted under a 400 wide
    // parent with anchors 0 to 1 stores -100.
    sd[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // Places the pivot, not the edge: inset 10 and size 60 with pivot 0.5 give 40 from the left or
    // -40 from the right. The fields are set directly so that the layout is applied once, with all
    // of them in place.
    anchoredPosition_[axis] = fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    ApplyLayout();
}

}  // namespace engine

namespace engine {
namespace {
// Any program using the UI gets the UI types in the component registry before main.
const bool kRegistered = (RegisterUIComponents(), true);
}  // namespace
}  // namespace engine
