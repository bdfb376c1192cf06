#pragma once
// A screen's button bound to one of its operations, for the publisher screens.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace BrightArcade {

// The button's click runs the screen's operation while the screen lives.
template <class Screen>
void Bind(const engine::Ref<engine::Button>& button, Screen* screen, void (Screen::*operation)()) {
    if (!button) return;
    engine::Ref<Screen> me(screen);
    button->onClick().AddListener([me, operation] {
        if (Screen* s = me.get()) (s->*operation)();
    });
}

}  // namespace BrightArcade
