/*
 * Finds the components that the pointer, toggle and slider behaviours work on, and turns their
 * events into tweens, moves, visibility or colours. Lookups happen mostly in Awake or Start, and
 * later events use the stored references. Behaviours that listen for changes also apply the
 * current state once in Start, because a listener hears nothing until the first change.
 */
#include "runtime/tweens/PointerTweens.h"

#include <cmath>

#include "engine/ui/EventData.h"
#include "runtime/tweens/ValueTweens.h"

namespace uTools {

// Takes a snapshot: tweens added to the target after this are not played. Clearing first avoids
// duplicates if Start runs again.
void uPlayTween::Start() {
    if (!tweenTarget) tweenTarget = gameObject();
    tweens_.clear();
    engine::GameObject* go = tweenTarget.get();
    const auto found = inCludeChildren ? go->GetComponentsInChildren<uTweener>() : go->GetComponents<uTweener>();
    for (auto* t : found) tweens_.emplace_back(t);
}

// The group is compared on each call, so changing tweenGroup takes effect at the next Play, unlike
// tweenTarget, which is read in Start. References that have gone empty are skipped.
void uPlayTween::Play() {
    for (auto& ref : tweens_) {
        uTweener* t = ref.get();
        if (t == nullptr || t->tweenGroup != tweenGroup) continue;
        if (playDirection == Direction::Toggle) {
            t->Toggle();
        } else {
            t->Play(playDirection == Direction::Forward);
        }
    }
}

// The scale found here is what release and exit return to, so it must be read before the first
// pointer event starts a tween.
void uButtonScale::Start() {
    if (!tweenTarget) tweenTarget = dynamic_cast<engine::RectTransform*>(transform());
    if (auto* t = tweenTarget.get()) restScale_ = t->localScale();
}

// Starts from the current scale, not from the rest scale, so an animation cut short carries on
// without a jump.
void uButtonScale::ScaleTo(const engine::Vector3& s) {
    engine::RectTransform* t = tweenTarget.get();
    if (t == nullptr) return;
    uTweenScale::Begin(t->gameObject(), t->localScale(), s, duration, 0.0f);
}

// Deltas add up: two events of (3, -2) move the target by (6, -4). z stays as it is.
void uDragObject::OnDrag(engine::PointerEventData& eventData) {
    if (!target) target = dynamic_cast<engine::RectTransform*>(transform());
    if (auto* t = target.get()) {
        t->SetLocalPosition(t->localPosition() + engine::Vector3(eventData.delta.x, eventData.delta.y, 0.0f));
    }
}

void ToggleActiveObjects::Awake() {
    toggle_ = GetComponent<engine::Toggle>();
    if (auto* t = toggle_.get()) t->onValueChanged().AddListener([this](bool on) { OnClick(on); });
}

// Brings the objects in line with the toggle's initial state; the listener from Awake reports
// later changes.
void ToggleActiveObjects::Start() {
    if (auto* t = toggle_.get()) OnClick(t->isOn());
}

void ToggleActiveObjects::OnClick(bool isOn) {
    for (auto& o : actives) {
        if (o) o->SetActive(isOn);
    }
    // Runs second, so an object in both lists ends up with !isOn.
    for (auto& o : inactives) {
        if (o) o->SetActive(!isOn);
    }
}

void uSliderColors::Start() {
    slider_ = GetComponent<engine::Slider>();
    engine::Slider* slider = slider_.get();
    if (slider == nullptr) {
        engine::Debug::LogError(" 'uSliderColors' can't find 'Slider'.");
        return;
    }
    // The target must be settled before the first OnValueChanged below, which returns early
    // without an image.
    if (!target) target = slider->GetComponentInChildren<engine::Image>();
    slider->onValueChanged().AddListener([this](float v) { OnValueChanged(v); });
    OnValueChanged(slider->value());
}

void uSliderColors::OnValueChanged(float v) {
    engine::Image* img = target.get();
    // An empty ramp has no colour to show.
    if (img == nullptr || colors.empty()) return;
    // Spreads the colours evenly over 0..1. With three colours, 0.25 gives x = 0.5, halfway
    // between the first and second. A value of 1 gives x = 2, which has no right neighbour and
    // takes the last colour as it is.
    const float x = static_cast<float>(colors.size() - 1) * v;
    const float fi = std::floor(x);
    const long i = static_cast<long>(fi);
    const long n = static_cast<long>(colors.size());
    // Kept when i falls outside the list, for instance with a negative value.
    engine::Color c = colors[0];
    if (i >= 0 && i + 1 < n) {
        c = engine::Color::Lerp(colors[i], colors[i + 1], x - fi);
    } else if (i >= 0 && i < n) {
        c = colors[i];
    }
    img->SetColor(c);
}

}  // namespace uTools
