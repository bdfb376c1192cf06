#pragma once
// A control's event wired, by a template, to an operation of another component: the target's
// callable name (Component::RegisterMessage). Controls keep no persistent listeners, so a template
// states its wiring with one binding per call, in the order the calls are to run.
//
// A button's click calls the name without an argument, a toggle's change with its new bool
// (`onlyWhenOn`: only when it is switched on). A missing target or an unknown name logs a warning
// at the call and calls nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button;
class Toggle;

class EventBinding : public Component {
public:
    Ref<Component> target;
    std::string method;
    bool onlyWhenOn = false;

    // After the fields are written (a template's, or a copy's): listens on the object's control.
    void Awake() override;
    void OnDestroy() override;

private:
    void Call(bool hasValue, bool value);

    Ref<Button> button_;
    Ref<Toggle> toggle_;
    Action<> click_;
    Action<bool> change_;
};

}  // namespace engine
