#include "ui/input/ControlsInstall.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/input/LongPressEventTrigger.h"
#include "ui/input/MyDragObject.h"
#include "ui/input/SimpleJoystick.h"
#include "ui/input/UI_Joystick_Ctrl.h"

namespace ui {
void RegisterInputControls() {
    using engine::ComponentRegistry;
    using S = Joyna::SimpleJoystick;
    ComponentRegistry::Register<S>("SimpleJoystick")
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
        .Field("isSensitivity", &Joyna::SensitiveJoystick::isSensitivity);
    ComponentRegistry::Register<Joyna::CustomJoystick, S>("CustomJoystick")
        .Field("ignorePower", &Joyna::CustomJoystick::ignorePower)
        .Field("partNum", &Joyna::CustomJoystick::partNum)
        .Field("useAngleOffset", &Joyna::CustomJoystick::useAngleOffset)
        .Field("AngleOffset", &Joyna::CustomJoystick::AngleOffset);
    ComponentRegistry::Register<LongPressEventTrigger>("LongPressEventTrigger")
        .Field("TimeInterval", &LongPressEventTrigger::TimeInterval)
        .Field("TimeDelay", &LongPressEventTrigger::TimeDelay)
        .Field("IsRepeat", &LongPressEventTrigger::IsRepeat);
    ComponentRegistry::Register<uTools::MyDragObject>("MyDragObject")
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
