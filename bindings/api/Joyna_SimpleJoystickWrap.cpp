// Wrapper of Joyna.SimpleJoystick.
#include "bindings/api/InputControlWraps.h"
#include "bindings/api/PointerWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "ui/input/SimpleJoystick.h"

namespace bindings::wrap {

// Registers the base joystick for the scripts: its setup methods, its pointer handlers and its
// settings. The handlers go through pointer::HandlerFn, while ordinary methods use Fn with their
// parameter names. The settings bind to the fields themselves, except the event camera, which is
// written through a method. CustomJoystick's wrapper names this class as its base, so renaming or
// dropping a member here also affects scripts that use the derived joystick.
void Joyna_SimpleJoystick(lua::LuaState& L) {
    using T = ::Joyna::SimpleJoystick;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "SimpleJoystick");
    // The text describes behaviour implemented in SimpleJoystick, so the two have to change
    // together. By its rule, a stick 50 units to the right of the base with a MovementRange of 100
    // gives "Horizontal" the value 0.5.
    L.Describe(
        "A finger down on it (with `SnapsToFinger` the base and stick jump to the finger first) and every drag "
        "step move `Stick` under the finger, kept within `MovementRange` of the base (with `MoveBase` and "
        "`SnapsToFinger` the base is dragged along instead); the stick's offset over the range, each axis clamped "
        "to -1..1, is the virtual axes \"Horizontal\" and \"Vertical\" that the characters walk by. Released (or "
        "disabled), base and stick go back and both axes are 0; with `HideOnRelease` they show only while pressed. "
        "With `IsPanCheckMode` it reacts only after `SetCanClick(true)`. With `CanUIPenetrate` its press, release "
        "and exit also reach the first UI object under it of another name.");
    Fn<&T::SetBaseImageOffset>(L, "SetBaseImageOffset", {"offset"});
    Fn<&T::SetHideOnReleaseState>(L, "SetHideOnReleaseState", {"value"});
    pointer::HandlerFn<T, &T::OnDrag>(L, "OnDrag");
    pointer::HandlerFn<T, &T::OnPointerUp>(L, "OnPointerUp");
    pointer::HandlerFn<T, &T::OnPointerDown>(L, "OnPointerDown");
    pointer::HandlerFn<T, &T::OnPointerExit>(L, "OnPointerExit");
    Fn<&T::SetCanClick>(L, "SetCanClick", {"value"});
    Var<&T::MovementRange, &T::MovementRange>(L, "MovementRange");
    Var<&T::HideOnRelease, &T::HideOnRelease>(L, "HideOnRelease");
    Var<&T::MoveBase, &T::MoveBase>(L, "MoveBase");
    Var<&T::SnapsToFinger, &T::SnapsToFinger>(L, "SnapsToFinger");
    Var<&T::JoystickBase, &T::JoystickBase>(L, "JoystickBase");
    Var<&T::Stick, &T::Stick>(L, "Stick");
    Var<&T::ClickBG, &T::ClickBG>(L, "ClickBG");
    Var<&T::IsPanCheckMode, &T::IsPanCheckMode>(L, "IsPanCheckMode");
    Var<&T::CanUIPenetrate, &T::CanUIPenetrate>(L, "CanUIPenetrate");
    Var<&T::TouchZone, &T::TouchZone>(L, "TouchZone");
    // Unlike the fields above, an assignment here runs SetCurrentEventCamera.
    Var<&T::CurrentEventCamera, &T::SetCurrentEventCamera>(L, "CurrentEventCamera");
    L.EndClass();
}

}  // namespace bindings::wrap
