#include "ui/input/LongPressEventTrigger.h"

#include "engine/core/Time.h"
#include "engine/ui/EventData.h"

void LongPressEventTrigger::Clear() {
    isPressed = false;
    lastLongPressTime = 0.0f;
    remainingDelay = TimeDelay;
}

void LongPressEventTrigger::OnPointerDown(engine::PointerEventData&) {
    isPressed = true;
    lastLongPressTime = 0.0f;
    remainingDelay = TimeDelay;
    OnDown.Invoke();
}

void LongPressEventTrigger::OnPointerUp(engine::PointerEventData& e) {
    // Cleared first: a raising listener must not leave the element pressed.
    const bool shortPress = isPressed && !IsRepeat && lastLongPressTime == 0.0f && !e.dragging;
    Clear();
    if (shortPress) OnPress.Invoke();
    OnUp.Invoke();
}

void LongPressEventTrigger::OnPointerExit(engine::PointerEventData&) { Clear(); }

void LongPressEventTrigger::Update() {
    if (!isPressed) return;
    remainingDelay -= engine::Time::deltaTime();
    if (remainingDelay > 0.0f) return;
    const float now = engine::Time::time();
    const bool raise = IsRepeat ? now - lastLongPressTime > TimeInterval : lastLongPressTime == 0.0f;
    if (!raise) return;
    // Stamped before the listeners run, so a raising one cannot make it fire every frame.
    lastLongPressTime = now;
    OnLongPress.Invoke();
}
