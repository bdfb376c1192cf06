/*
 * Forwards a button's click or a toggle's change to a named message on another component. Awake
 * picks the control on its own object, a button before a toggle, and subscribes. Call then does
 * the dispatch, and OnDestroy unsubscribes.
 */
#include "engine/ui/EventBinding.h"

#include <any>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace engine {

void EventBinding::Awake() {
    if (auto* button = GetComponent<Button>()) {
        button_ = Ref<Button>(button);
        click_ = Action<>([this] { Call(false, false); });
        button->onClick().AddListener(click_);
    } else if (auto* toggle = GetComponent<Toggle>()) {
        toggle_ = Ref<Toggle>(toggle);
        change_ = Action<bool>([this](bool on) { Call(true, on); });
        toggle->onValueChanged().AddListener(change_);
    } else {
        Debug::LogWarning("EventBinding on " + gameObject()->name() + ": no button or toggle to listen on");
    }
}

void EventBinding::OnDestroy() {
    // The action stored in Awake is passed again so that just this binding's listener goes. A
    // control that is already destroyed, or was never found, reads as null and is skipped.
    if (Button* button = button_.get()) button->onClick().RemoveListener(click_);
    if (Toggle* toggle = toggle_.get()) toggle->onValueChanged().RemoveListener(change_);
}

void EventBinding::Call(bool hasValue, bool value) {
    if (hasValue && onlyWhenOn && !value) return;
    Component* to = target.get();
    const bool called = to != nullptr && (hasValue ? to->CallMessage(method, std::any(value)) : to->CallMessage(method));
    if (!called) Debug::LogWarning("EventBinding on " + gameObject()->name() + ": no receiver for " + method);
}

}  // namespace engine
