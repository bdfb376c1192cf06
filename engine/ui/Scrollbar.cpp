/*
 * Maps a value to the anchors of a handle inside its parent rectangle, and maps pointer drags back
 * to a value. A drag first records where the handle was grabbed, then each move turns the
 * pointer's place into a raw value and passes it to Set. The raw value is stored as given;
 * clamping and snapping happen on reading, so comparisons, visuals and notifications all go
 * through value().
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Scrollbar::value() const {
    float v = Mathf::Clamp01(value_);
    // Five steps give four intervals: 0.3 × 4 = 1.2 rounds to 1 and yields 0.25. The test for more
    // than one step also keeps the divisor above zero.
    if (numberOfSteps_ > 1) v = Mathf::Round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    return v;
}

// Compares effective values, so a raw change that snaps to the same step is stored but neither
// redraws nor notifies.
void Scrollbar::Set(float v, bool sendCallback) {
    const float before = value();
    value_ = v;
    if (before == value()) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged_.Invoke(value());
}

void Scrollbar::SetSize(float v) {
    const float clamped = Mathf::Clamp01(v);
    if (size_ == clamped) return;
    size_ = clamped;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
    numberOfSteps_ = std::clamp(n, 0, 11);
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.get();
    if (handle == nullptr) return;
    // The handle can travel only the part of the track it does not cover. Size 0.2 and value 0.5
    // give a movement of 0.4 and anchors 0.4 to 0.6; the other axis stays stretched over the
    // parent.
    const float movement = value() * (1.0f - size_);
    Vector2 amin = Vector2::zero();
    Vector2 amax = Vector2::one();
    const int a = axis();
    if (reverseValue()) {
        amin[a] = 1.0f - movement - size_;
        amax[a] = 1.0f - movement;
    } else {
        amin[a] = movement;
        amax[a] = movement + size_;
    }
    handle->SetAnchorMin(amin);
    handle->SetAnchorMax(amax);
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* handle = handleRect_.get();
    auto* container = handle ? dynamic_cast<RectTransform*>(handle->parent()) : nullptr;
    if (container == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, eventData.position, eventData.pressEventCamera(), local)) return;
    const Vector2 handleCentre = local - offset_ - container->rect().position();
    // Rect size minus sizeDelta is the span given by the anchors; half of it leads from the
    // handle's centre to its low corner, measured from the container's low corner.
    const Vector2 handleCorner = handleCentre - (handle->rect().size() - handle->sizeDelta()) * 0.5f;
    const int a = axis();
    // On a track of 200 with size 0.2 the travel is 160, so a low corner at 80 gives 0.5. A handle
    // that fills the track has no travel, and returning early avoids dividing by zero.
    const float remaining = container->rect().size()[a] * (1.0f - size_);
    if (remaining <= 0.0f) return;
    const float v = handleCorner[a] / remaining;
    SetValue(reverseValue() ? 1.0f - v : v);
}

// Measures the grab point from the press position, since the pointer may have moved before the
// drag began. A press off the handle leaves the offset at zero, which centres the handle on the
// pointer.
void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    offset_ = Vector2::zero();
    RectTransform* handle = handleRect_.get();
    Vector2 local;
    if (handle != nullptr && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.pressPosition, eventData.enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.pressPosition, eventData.pressEventCamera(), local)) {
        offset_ = local - handle->rect().center();
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
