#include "core/ClickControls.h"

namespace AppFramework {

// Returns a reference to the pointer, so assigning to the result swaps the implementation for all
// later callers. The pointer owns nothing: a replacement must outlive its use, and whoever wants
// the former one back must keep its pointer.
IClickControls*& IClickControls::Current() {
    static StandInClickControls standIn;
    static IClickControls* current = &standIn;
    return current;
}

bool StandInClickControls::HasButton(engine::GameObject* go) { return go->GetComponent<StandInButton>() != nullptr; }
void StandInClickControls::AddButtonListener(engine::GameObject* go, std::function<void()> fn) {
    if (auto* b = go->GetComponent<StandInButton>()) b->onClick.Subscribe(std::move(fn));
}
void StandInClickControls::RemoveButtonListeners(engine::GameObject* go) {
    // Clears the whole event, including handlers that other code subscribed.
    if (auto* b = go->GetComponent<StandInButton>()) b->onClick.Clear();
}
bool StandInClickControls::HasToggle(engine::GameObject* go) { return go->GetComponent<StandInToggle>() != nullptr; }
void StandInClickControls::AddToggleListener(engine::GameObject* go, std::function<void(bool)> fn) {
    if (auto* t = go->GetComponent<StandInToggle>()) t->onValueChanged.Subscribe(std::move(fn));
}
void StandInClickControls::RemoveToggleListeners(engine::GameObject* go) {
    if (auto* t = go->GetComponent<StandInToggle>()) t->onValueChanged.Clear();
}
bool StandInClickControls::HasSlider(engine::GameObject* go) { return go->GetComponent<StandInSlider>() != nullptr; }
void StandInClickControls::AddSliderListener(engine::GameObject* go, std::function<void(float)> fn) {
    if (auto* s = go->GetComponent<StandInSlider>()) s->onValueChanged.Subscribe(std::move(fn));
}
void StandInClickControls::RemoveSliderListeners(engine::GameObject* go) {
    if (auto* s = go->GetComponent<StandInSlider>()) s->onValueChanged.Clear();
}
bool StandInClickControls::HasLongPress(engine::GameObject* go) { return go->GetComponent<StandInLongPress>() != nullptr; }
void StandInClickControls::SetUpLongPress(engine::GameObject* go, float delay, bool repeat, std::optional<float> interval) {
    auto* t = go->GetComponent<StandInLongPress>();
    // A second set-up reuses the component, so its listeners survive and only the settings change.
    if (t == nullptr) t = go->AddComponent<StandInLongPress>();
    t->TimeDelay = delay;
    t->IsRepeat = repeat;
    // Without an interval the former value stays: 0.1 on a new component, or 0.5 if an earlier
    // call set 0.5.
    if (interval) t->TimeInterval = *interval;
}
void StandInClickControls::AddLongPressListener(engine::GameObject* go, LongPressEvent event, std::function<void()> fn) {
    auto* t = go->GetComponent<StandInLongPress>();
    if (t == nullptr) return;
    switch (event) {
        case LongPressEvent::Down: t->OnDown.Subscribe(std::move(fn)); break;
        case LongPressEvent::Up: t->OnUp.Subscribe(std::move(fn)); break;
        case LongPressEvent::Press: t->OnPress.Subscribe(std::move(fn)); break;
        case LongPressEvent::LongPress: t->OnLongPress.Subscribe(std::move(fn)); break;
    }
}
void StandInClickControls::RemoveLongPressListeners(engine::GameObject* go) {
    if (auto* t = go->GetComponent<StandInLongPress>()) {
        t->OnDown.Clear();
        t->OnUp.Clear();
        t->OnPress.Clear();
        t->OnLongPress.Clear();
    }
}
// A sound id of 0 is still returned as a value; none means that the object has no such component.
std::optional<int> StandInClickControls::SoundId(engine::GameObject* go) {
    if (auto* s = go->GetComponent<StandInSoundID>()) return s->soundID;
    return std::nullopt;
}

}  // namespace AppFramework
