/*
 * Keeps a number within a range and shows it through a fill and a handle, either of which may be
 * absent. Presses and drags become a normalized position along the track, which is mapped into the
 * range and passed to Set, the one place that stores the value and notifies. Setters that change
 * the range or the rounding pass the stored value through Set again, then refresh the visuals
 * themselves.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // Ordering the ends first lets minValue_ be larger than maxValue_, which makes the slider run
    // from high to low.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    float c = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) c = Mathf::Round(c);
    return c;
}

float Slider::value() const { return ClampValue(value_); }

// Stores the clamped value, not the request: with a range of 0 to 10 and value 8, lowering the
// maximum to 5 stores 5 and notifies, and raising it again does not bring 8 back.
void Slider::Set(float v, bool sendCallback) {
    const float num = ClampValue(v);
    if (value_ == num) return;
    value_ = num;
    UpdateVisuals();
    if (sendCallback) onValueChanged_.Invoke(num);
}

void Slider::SetMinValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    Set(value_, true);
    // Needed even when Set returns early: moving an end of the range shifts the normalized place
    // of an unchanged value. At value 5 in 0 to 10, a maximum of 20 moves it from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (wholeNumbers_ == v) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // A range with no width has no meaningful position, so it reads as 0 and never reaches
    // InverseLerp.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into the range without telling listeners, as enabling is not a
    // user's change.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Image* img = fill->GetComponent<Image>();
        Vector2 amin = Vector2::zero();
        Vector2 amax = Vector2::one();
        // A filled image keeps anchors over the whole parent and is cut by its fill amount;
        // shrinking the anchors as well would apply the value twice.
        if (img != nullptr && img->type() == Image::Type::Filled) {
            img->SetFillAmount(n);
        } else if (reverseValue()) {
            amin[a] = 1.0f - n;
        } else {
            amax[a] = n;
        }
        fill->SetAnchorMin(amin);
        fill->SetAnchorMax(amax);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 amin = Vector2::zero();
        Vector2 amax = Vector2::one();
        // Equal anchors pin the handle to a point on the sliding axis. A normalized value of 0.25
        // puts it at 0.25, or at 0.75 when reversed.
        amin[a] = amax[a] = reverseValue() ? 1.0f - n : n;
        handle->SetAnchorMin(amin);
        handle->SetAnchorMax(amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* handle = handleRect_.get();
    RectTransform* fill = fillRect_.get();
    // The handle's parent takes precedence as the track; the fill's parent serves only when there
    // is no handle.
    auto* clickRect = dynamic_cast<RectTransform*>(handle ? handle->parent() : fill ? fill->parent() : nullptr);
    if (clickRect == nullptr) return;
    const float length = clickRect->rect().size()[axis()];
    if (length <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData.position, eventData.pressEventCamera(), local)) return;
    local -= clickRect->rect().position();
    // On a track of 200, a pointer 60 from the low edge with a grab offset of 10 gives 50 / 200 =
    // 0.25, or 0.75 when reversed.
    const float v = Mathf::Clamp01((local - offset_)[axis()] / length);
    SetNormalizedValue(reverseValue() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    // The base call selects the control and shows the press. It comes after the checks, so a press
    // on a non-interactable slider is not recorded.
    Selectable::OnPointerDown(eventData);
    offset_ = Vector2::zero();
    RectTransform* handle = handleRect_.get();
    Vector2 local;
    // A press on the handle keeps the grab point, so the handle does not jump to the pointer.
    if (handle != nullptr && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position, eventData.enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position, eventData.pressEventCamera(), local)) {
        offset_ = local;
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
