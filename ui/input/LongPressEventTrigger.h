#pragma once
// Tells a short press from a long press on its UI element, and can repeat the long-press event
// while the finger stays down.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

class LongPressEventTrigger : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IPointerExitHandler {
public:
    float TimeInterval = 0.1f;
    float TimeDelay = 1.0f;
    bool IsRepeat = false;
    engine::UIEvent<> OnLongPress;
    engine::UIEvent<> OnPress;
    engine::UIEvent<> OnUp;
    engine::UIEvent<> OnDown;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void Start() override { remainingDelay = TimeDelay; }
    void Update() override;

private:
    void Clear();

    bool isPressed = false;
    float lastLongPressTime = 0.0f;  // game time of this press's last long press; 0: none yet
    float remainingDelay = TimeDelay;
};
