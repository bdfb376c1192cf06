#pragma once
// Registration routines of the joysticks, the long press and the drag object of ui/input/: the
// long press at global scope, the drag object in uTools, the joysticks in Joyna.
#include "engine/ui/EventData.h"
#include "lua/LuaState.h"
#include "lua/engine/WrapKit.h"

namespace bindings::wrap {
void LongPressEventTrigger(lua::LuaState& L);
void uTools_MyDragObject(lua::LuaState& L);
void Joyna_CustomJoystick(lua::LuaState& L);
void Joyna_SimpleJoystick(lua::LuaState& L);

// A component's pointer-event handler as scripts call it: with an event, or nil for nothing.
template <class T, void (T::*Handler)(engine::PointerEventData&)>
void PointerFn(lua::LuaState& L, const char* name) {
    lua::engine_wrap::Fn<[](T& t, engine::PointerEventData* e) {
        if (e != nullptr) (t.*Handler)(*e);
    }>(L, name);
}
}  // namespace bindings::wrap
