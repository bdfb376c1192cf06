// Wrapper of Joyna.SimpleJoystick.
#include "bindings/api/InputControlWraps.h"
#include "bindings/api/PointerWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "ui/input/SimpleJoystick.h"

namespace bindings::wrap {

void Joyna_SimpleJoystick(lua::LuaState& L) {
    using T = ::Joyna::SimpleJoystick;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "SimpleJoystick");
    Fn<&T::SetBaseImageOffset>(L, "SetBaseImageOffset");
    Fn<&T::SetHideOnReleaseState>(L, "SetHideOnReleaseState");
    pointer::HandlerFn<T, &T::OnDrag>(L, "OnDrag");
    pointer::HandlerFn<T, &T::OnPointerUp>(L, "OnPointerUp");
    pointer::HandlerFn<T, &T::OnPointerDown>(L, "OnPointerDown");
    pointer::HandlerFn<T, &T::OnPointerExit>(L, "OnPointerExit");
    Fn<&T::SetCanClick>(L, "SetCanClick");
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
    Var<&T::CurrentEventCamera, &T::SetCurrentEventCamera>(L, "CurrentEventCamera");
    L.EndClass();
}

}  // namespace bindings::wrap
