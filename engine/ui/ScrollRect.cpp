/*
 * Moves a content rectangle against a view in answer to drags, scroll input and scrollbars, then
 * settles it once per frame. Both rectangles are kept as bounds in the view's local space;
 * UpdateBounds refreshes them, and CalculateOffset and the normalized positions read them, so a
 * refresh has to come first. Drag and scroll handlers move the content at once, while LateUpdate
 * applies spring and glide. LateUpdate then compares the result with the state saved last time
 * and, if it differs, updates the scrollbars and raises the change event.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
Vector3 V3(const Vector2& v) { return {v.x, v.y, 0.0f}; }
Vector2 V2(const Vector3& v) { return {v.x, v.y}; }

// A content smaller than the view is treated as filling it, placed by its pivot.
void AdjustBounds(const Bounds& view, const Vector2& pivot, Vector3& size, Vector3& position) {
    // For a view 200 wide and content from -100 to 0 with pivot 0, the excess is 100: the centre
    // moves from -50 to 0 and the size becomes 200. The box now spans -100 to 100, so the edge at
    // the pivot has stayed in place.
    const Vector3 excess = view.size() - size;
    if (excess.x > 0.0f) {
        position.x -= excess.x * (pivot.x - 0.5f);
        size.x = view.size().x;
    }
    if (excess.y > 0.0f) {
        position.y -= excess.y * (pivot.y - 0.5f);
        size.y = view.size().y;
    }
}
}  // namespace

ScrollRect::~ScrollRect() = default;

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return rectTransform();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = horizontalScrollbar_.get()) old->onValueChanged().RemoveListener(hListener_);
    horizontalScrollbar_ = s;
    // Made once and kept, so that the action removed later is the one that was added. While the
    // view is disabled nothing is added here; OnEnable does it.
    if (!hListener_) hListener_ = Action<float>([this](float v) { SetNormalizedPosition(v, 0); });
    if (s != nullptr && isActiveAndEnabled()) s->onValueChanged().AddListener(hListener_);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = verticalScrollbar_.get()) old->onValueChanged().RemoveListener(vListener_);
    verticalScrollbar_ = s;
    if (!vListener_) vListener_ = Action<float>([this](float v) { SetNormalizedPosition(v, 1); });
    if (s != nullptr && isActiveAndEnabled()) s->onValueChanged().AddListener(vListener_);
}

void ScrollRect::OnEnable() {
    if (Scrollbar* s = horizontalScrollbar_.get()) s->onValueChanged().AddListener(hListener_);
    if (Scrollbar* s = verticalScrollbar_.get()) s->onValueChanged().AddListener(vListener_);
}

void ScrollRect::OnDisable() {
    if (Scrollbar* s = horizontalScrollbar_.get()) s->onValueChanged().RemoveListener(hListener_);
    if (Scrollbar* s = verticalScrollbar_.get()) s->onValueChanged().RemoveListener(vListener_);
    // Forgetting the drag means OnDrag ignores further movement after re-enabling until a new
    // OnBeginDrag.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::OnRectTransformDimensionsChange() {}

void ScrollRect::SetLayoutHorizontal() {}

void ScrollRect::SetLayoutVertical() {
    // One call measures both axes, so the horizontal hook has nothing to do.
    UpdateBounds();
}

// Layout is rebuilt by the UI pass after LateUpdate or on request; nothing waits in between.
void ScrollRect::EnsureLayoutHasRebuilt() {}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0.0f) return 0.0f;
    // The result grows ever more slowly and stays below viewSize: pulling 100 past the edge of a
    // 100 wide view gives (1 - 1 / 1.55) × 100, about 35.5. The sign of the pull is kept.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

Bounds ScrollRect::GetBounds() const {
    RectTransform* c = content_.get();
    RectTransform* view = viewRect();
    if (c == nullptr || view == nullptr) return Bounds();
    // Going through world corners lets rotated or scaled content still yield an axis-aligned box
    // in view space.
    const auto corners = c->GetWorldCorners();
    const Matrix4x4& toView = view->worldToLocalMatrix();
    // Starting from the opposite extremes lets the first corner replace both values.
    Vector3 vmin(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vector3 vmax = -vmin;
    for (const auto& corner : corners) {
        const Vector3 v = toView.MultiplyPoint3x4(corner);
        vmin = Vector3::Min(v, vmin);
        vmax = Vector3::Max(v, vmax);
    }
    Bounds b(vmin, Vector3::zero());
    b.Encapsulate(vmax);
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (view == nullptr) return;
    const Rect vr = view->rect();
    viewBounds_ = Bounds(V3(vr.center()), V3(vr.size()));
    contentBounds_ = GetBounds();
    RectTransform* c = content_.get();
    if (c == nullptr) return;
    Vector3 size = contentBounds_.size();
    Vector3 position = contentBounds_.center();
    const Vector2 pivot = c->pivot();
    // From here on the content box is at least as large as the view, so at most one side per axis
    // can show a gap.
    AdjustBounds(viewBounds_, pivot, size, position);
    contentBounds_.SetSize(size);
    contentBounds_.SetCenter(position);
    if (movementType_ == MovementType::Clamped) {
        // Content that shrank so the view sees past its edge is moved back in.
        Vector2 delta;
        const Vector3 vmin = viewBounds_.min(), vmax = viewBounds_.max();
        const Vector3 cmin = contentBounds_.min(), cmax = contentBounds_.max();
        if (vmax.x > cmax.x) {
            // With a view of 0 to 100 and content of -50 to 70, the candidates are 50 and 30.
            // Taking 30 brings the content to -20 to 100, closing the gap without opening one on
            // the other side.
            delta.x = std::min(vmin.x - cmin.x, vmax.x - cmax.x);
        } else if (vmin.x < cmin.x) {
            delta.x = std::max(vmin.x - cmin.x, vmax.x - cmax.x);
        }
        if (vmin.y < cmin.y) {
            delta.y = std::max(vmin.y - cmin.y, vmax.y - cmax.y);
        } else if (vmax.y > cmax.y) {
            delta.y = std::min(vmin.y - cmin.y, vmax.y - cmax.y);
        }
        // Ignores rounding noise, which would otherwise move the content on repeated calls.
        if (delta.sqrMagnitude() > std::numeric_limits<float>::epsilon()) {
            Vector2 p = c->anchoredPosition() + delta;
            if (!horizontal_) p.x = c->anchoredPosition().x;
            if (!vertical_) p.y = c->anchoredPosition().y;
            // Sets the position directly because SetContentAnchoredPosition calls UpdateBounds and
            // would come back here.
            c->SetAnchoredPosition(p);
            // The content has moved, so its box must be measured and widened again before anyone
            // reads it.
            contentBounds_ = GetBounds();
            size = contentBounds_.size();
            position = contentBounds_.center();
            AdjustBounds(viewBounds_, pivot, size, position);
            contentBounds_.SetSize(size);
            contentBounds_.SetCenter(position);
        }
    }
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    // An unrestricted view never reports an offset, so nothing pulls its content back.
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 min = V2(contentBounds_.min());
    Vector2 max = V2(contentBounds_.max());
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = viewBounds_.max().x - max.x;
        const float minOffset = viewBounds_.min().x - min.x;
        // With a view of 0 to 100 and content of 20 to 220 this is -20, the move that closes the
        // gap on the left. The small threshold keeps rounding from counting as a gap.
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = viewBounds_.max().y - max.y;
        const float minOffset = viewBounds_.min().y - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// Drag, scroll and LateUpdate moves pass through here, so an override sees them; the clamp in
// UpdateBounds and SetNormalizedPosition write to the content directly. An axis that is switched
// off keeps its current value.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (c == nullptr) return;
    if (!horizontal_) position.x = c->anchoredPosition().x;
    if (!vertical_) position.y = c->anchoredPosition().y;
    if (position != c->anchoredPosition()) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Pressing on gliding content stops it, even if no drag follows.
    velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActive() || content_.get() == nullptr) return;
    UpdateBounds();
    pointerStartLocalCursor_ = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera(),
                                                             pointerStartLocalCursor_);
    // OnDrag works from these two starting positions instead of adding up steps, so rounding does
    // not build up and the content keeps its place under the pointer.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != InputButton::Left || !IsActive() || content_.get() == nullptr) return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera(),
                                                                  localCursor)) {
        return;
    }
    UpdateBounds();
    const Vector2 pointerDelta = localCursor - pointerStartLocalCursor_;
    Vector2 position = contentStartPosition_ + pointerDelta;
    // The bounds describe the content where it is now, so the delta must be the move from its
    // current position, not from the start of the drag.
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // The offset has already put the content at the edge; this lets part of the pull back in.
        // For 100 past the left edge of a 100 wide view, the offset is -100 and subtracting about
        // -35.5 leaves the content 35.5 past it.
        if (offset.x != 0.0f) position.x = position.x - RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0.0f) position.y = position.y - RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActive() || content_.get() == nullptr) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = data.scrollDelta;
    // Scroll deltas count downwards; content moves up.
    delta.y *= -1.0f;
    if (vertical_ && !horizontal_) {
        // A view that moves on one axis takes the stronger of the two inputs, so a sideways delta
        // of 3 against 1 scrolls a vertical list by 3.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    // Read by LateUpdate to soften the spring, and cleared there.
    if (data.IsScrolling()) scrolling_ = true;
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Only a clamped view is corrected here; an elastic one may pass its edge and is pulled back
    // in LateUpdate.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (c == nullptr) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    // During a drag the pointer alone decides the position, so spring and glide wait. A zero dt,
    // as on a frozen frame, would give no movement.
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero()) && dt > 0.0f) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                float smoothTime = elasticity_;
                // Scroll input would fight a stiff spring; the default 0.1 becomes 0.3 for this
                // frame.
                if (scrolling_) smoothTime *= 3.0f;
                // SmoothDamp also updates speed, which is stored back so that the next frame
                // continues the same motion.
                position[axis] = Mathf::SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis], speed,
                                                   smoothTime, std::numeric_limits<float>::infinity(), dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of frame length: at the
                // default 0.135, a speed of 1000 falls to 135 after one second at any frame rate.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // A glide step can carry the content past the edge, so the step is corrected before it
            // is applied.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f) {
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending evens out jerky pointer input. Moving 10 units in 0.02 s is a speed of 500, and
        // a weight of 0.2 takes the velocity from 0 to 100, which is what the glide starts with on
        // release.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    // Bounds are compared as well as position, so a resized view or content also refreshes the
    // scrollbars.
    if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || c->anchoredPosition() != prevPosition_) {
        UpdateScrollbars(offset);
        onValueChanged_.Invoke(normalizedPosition());
        // Saved after the listeners have run, so a move made by a listener does not by itself
        // raise the event again next frame.
        UpdatePrevData();
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content_ ? content_->anchoredPosition() : Vector2::zero();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

void ScrollRect::UpdateScrollbars(const Vector2& offset) {
    if (Scrollbar* h = horizontalScrollbar_.get()) {
        const float cs = contentBounds_.size().x;
        // The handle shows the visible share of the content and shrinks while overstretched: a
        // view of 200, content of 800 and offset of 50 give 150 / 800 = 0.1875. Content without
        // size fills the bar.
        h->SetSize(cs > 0.0f ? Mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / cs) : 1.0f);
        // A notifying setter would call back into SetNormalizedPosition, which can move the
        // content and zero its velocity in the middle of a glide.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar_.get()) {
        const float cs = contentBounds_.size().y;
        v->SetSize(cs > 0.0f ? Mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / cs) : 1.0f);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(const Vector2& v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() {
    // This refresh can move clamped content, which is why the getter is not const.
    UpdateBounds();
    const float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().x > contentBounds_.min().x ? 1.0f : 0.0f;
    // With a view of 0 to 100 and content of -150 to 150, this is 150 / 200 = 0.75.
    return (viewBounds_.min().x - contentBounds_.min().x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().y > contentBounds_.min().y ? 1.0f : 0.0f;
    return (viewBounds_.min().y - contentBounds_.min().y) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (c == nullptr) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float hiddenLength = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // The inverse of the getters: for 0.75, a view starting at 0 and 200 hidden, the content's
    // lower edge must be at -150. The distance from its present lower edge is then added to the
    // local position.
    const float contentBoundsMinPosition = viewBounds_.min()[axis] - value * hiddenLength;
    const float newLocalPosition = c->localPosition()[axis] + contentBoundsMinPosition - contentBounds_.min()[axis];
    Vector3 local = c->localPosition();
    if (std::fabs(local[axis] - newLocalPosition) > 0.01f) {
        local[axis] = newLocalPosition;
        c->SetLocalPosition(local);
        // Stops any glide on this axis, which would carry the content away from the requested
        // place; the other axis keeps its speed.
        velocity_[axis] = 0.0f;
        UpdateBounds();
    }
}

}  // namespace engine
