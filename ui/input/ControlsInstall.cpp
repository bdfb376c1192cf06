/*
 * Connects the input components to two users: the core's long-press interface and the component
 * registry. LongPressControls turns calls on a game object into calls on its LongPressEventTrigger
 * and looks the component up anew in each call, so the adapter itself holds no state.
 * InstallLongPress puts such an adapter into the services. RegisterInputControls is independent of
 * that and ties type and field names to C++ members.
 */
#include "ui/input/ControlsInstall.h"

#include "core/CoreServices.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "ui/input/LongPressEventTrigger.h"
#include "ui/input/MyDragObject.h"
#include "ui/input/SimpleJoystick.h"
#include "ui/input/UI_Joystick_Ctrl.h"

namespace ui {
namespace {

// The core's long-press seam (the Lua behaviour's long clicks) on the real trigger.
class LongPressControls final : public AppFramework::ILongPressControls {
public:
    bool Has(engine::GameObject* go) override { return go != nullptr && go->GetComponent<LongPressEventTrigger>() != nullptr; }
    // Reuses a trigger that is already on the object, so a repeated call changes its settings and
    // keeps its listeners instead of stacking a second component. This is the one method here that
    // can create the trigger.
    void SetUp(engine::GameObject* go, float delay, bool repeat, std::optional<float> interval) override {
        if (go == nullptr) return;
        auto* trigger = go->GetComponent<LongPressEventTrigger>();
        if (trigger == nullptr) trigger = go->AddComponent<LongPressEventTrigger>();
        trigger->TimeDelay = delay;
        trigger->IsRepeat = repeat;
        // Without an interval the trigger keeps the one it has: the default of a new trigger, or
        // the value an earlier call or a template gave it.
        if (interval) trigger->TimeInterval = *interval;
    }
    void AddListener(engine::GameObject* go, AppFramework::LongPressEvent event, std::function<void()> fn) override {
        // The listener is dropped silently when the object is null or has no trigger yet, so SetUp
        // has to come first.
        if (LongPressEventTrigger* trigger = Trigger(go)) Event(*trigger, event).AddListener(std::move(fn));
    }
    void RemoveAllListeners(engine::GameObject* go) override {
        LongPressEventTrigger* trigger = Trigger(go);
        if (trigger == nullptr) return;
        using E = AppFramework::LongPressEvent;
        // The events are listed by hand. One added to the switch in Event must be added here too,
        // or its listeners would survive the removal.
        for (E event : {E::Down, E::Up, E::Press, E::LongPress}) Event(*trigger, event).RemoveAllListeners();
    }

private:
    static LongPressEventTrigger* Trigger(engine::GameObject* go) {
        return go != nullptr ? go->GetComponent<LongPressEventTrigger>() : nullptr;
    }
    static engine::UIEvent<>& Event(LongPressEventTrigger& trigger, AppFramework::LongPressEvent event) {
        switch (event) {
            case AppFramework::LongPressEvent::Down: return trigger.OnDown;
            case AppFramework::LongPressEvent::Up: return trigger.OnUp;
            case AppFramework::LongPressEvent::Press: return trigger.OnPress;
            // Leaves the switch for the return below, which gives every path a reference to
            // return; a value outside the four cases would end at OnLongPress as well.
            case AppFramework::LongPressEvent::LongPress: break;
        }
        return trigger.OnLongPress;
    }
};

}  // namespace

// Calling this again loses no listeners, because they live on the triggers and not in the adapter.
void InstallLongPress(AppFramework::CoreServices& services) { services.longPress = std::make_unique<LongPressControls>(); }

void RegisterInputControls() {
    using engine::ComponentRegistry;
    using S = Joyna::SimpleJoystick;
    // The strings are the keys that templates use and are independent of the C++ names: renaming a
    // member means changing the pointer, while changing a string cuts off the templates that use
    // it.
    ComponentRegistry::Register<S>("Joyna.SimpleJoystick")
        .Field("MovementRange", &S::MovementRange)
        .Field("HorizontalAxisName", &S::HorizontalAxisName)
        .Field("VerticalAxisName", &S::VerticalAxisName)
        .Field("HideOnRelease", &S::HideOnRelease)
        .Field("MoveBase", &S::MoveBase)
        .Field("SnapsToFinger", &S::SnapsToFinger)
        .Field("JoystickMoveAxis", &S::JoystickMoveAxis)
        .Field("JoystickBase", &S::JoystickBase)
        .Field("Stick", &S::Stick)
        .Field("ClickBG", &S::ClickBG)
        .Field("IsPanCheckMode", &S::IsPanCheckMode)
        .Field("CanUIPenetrate", &S::CanUIPenetrate)
        .Field("TouchZone", &S::TouchZone);
    // The variants carry the simple joystick's fields first.
    ComponentRegistry::Register<Joyna::SensitiveJoystick, S>("SensitiveJoystick")
        .Field("isSensitivity", &Joyna::SensitiveJoystick::isSensitivity)
        .Field("SensitivityCurve", &Joyna::SensitiveJoystick::SensitivityCurve);
    ComponentRegistry::Register<Joyna::CustomJoystick, S>("Joyna.CustomJoystick")
        .Field("ignorePower", &Joyna::CustomJoystick::ignorePower)
        .Field("partNum", &Joyna::CustomJoystick::partNum)
        .Field("useAngleOffset", &Joyna::CustomJoystick::useAngleOffset)
        .Field("AngleOffset", &Joyna::CustomJoystick::AngleOffset);
    // These are the same three fields that LongPressControls::SetUp writes, so a later SetUp
    // overrides the delay and repeat setting from a template.
    ComponentRegistry::Register<LongPressEventTrigger>("LongPressEventTrigger")
        .Field("TimeInterval", &LongPressEventTrigger::TimeInterval)
        .Field("TimeDelay", &LongPressEventTrigger::TimeDelay)
        .Field("IsRepeat", &LongPressEventTrigger::IsRepeat);
    ComponentRegistry::Register<uTools::MyDragObject>("uTools.MyDragObject")
        .Field("DropGoBackTime", &uTools::MyDragObject::DropGoBackTime);
    ComponentRegistry::Register<UI_Joystick_Ctrl>("UI_Joystick_Ctrl")
        .Field("m_eMode", &UI_Joystick_Ctrl::m_eMode)
        .Field("m_HideTime", &UI_Joystick_Ctrl::m_HideTime)
        .Field("Image_Bg", &UI_Joystick_Ctrl::Image_Bg)
        .Field("Image_Fg", &UI_Joystick_Ctrl::Image_Fg)
        .Field("Image_Point", &UI_Joystick_Ctrl::Image_Point)
        .Field("m_Radium", &UI_Joystick_Ctrl::m_Radium);
}

}  // namespace ui
