// Wrapper of Joyna.CustomJoystick: only its own drag and switches; the rest is found through its
// base.
#include "bindings/api/InputControlWraps.h"
#include "bindings/api/PointerWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "ui/input/SimpleJoystick.h"

namespace bindings::wrap {

// Registers the joystick with SimpleJoystick as its base class, so the base's wrapper supplies the
// members not listed here. OnDrag is bound again to reach this class's version, through the same
// pointer HandlerFn that the base uses for its handlers. The four properties bind directly to
// fields, so assigning one runs no setter code.
void Joyna_CustomJoystick(lua::LuaState& L) {
    using T = ::Joyna::CustomJoystick;
    using namespace lua::engine_wrap;
    BeginComponent<T, ::Joyna::SimpleJoystick>(L, "CustomJoystick");
    L.Describe("Moves as `Joyna.SimpleJoystick`, while its object is active; with `ignorePower` the axes give the "
               "direction only (turned by `AngleOffset` degrees with `useAngleOffset`, then of length 1, or 0 at the "
               "centre).");
    pointer::HandlerFn<T, &T::OnDrag>(L, "OnDrag");
    Var<&T::ignorePower, &T::ignorePower>(L, "ignorePower");
    Var<&T::partNum, &T::partNum>(L, "partNum");
    Var<&T::useAngleOffset, &T::useAngleOffset>(L, "useAngleOffset");
    Var<&T::AngleOffset, &T::AngleOffset>(L, "AngleOffset");
    L.EndClass();
}

}  // namespace bindings::wrap
