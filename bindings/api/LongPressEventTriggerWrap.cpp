// Wrapper of LongPressEventTrigger: its four events are engine UI events scripts add listeners to.
#include "bindings/api/InputControlWraps.h"
#include "bindings/api/PointerWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "ui/input/LongPressEventTrigger.h"

namespace bindings::wrap {

void LongPressEventTrigger(lua::LuaState& L) {
    using T = ::LongPressEventTrigger;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "LongPressEventTrigger");
    pointer::HandlerFn<T, &T::OnPointerDown>(L, "OnPointerDown");
    pointer::HandlerFn<T, &T::OnPointerUp>(L, "OnPointerUp");
    pointer::HandlerFn<T, &T::OnPointerExit>(L, "OnPointerExit");
    Var<&T::TimeInterval, &T::TimeInterval>(L, "TimeInterval");
    Var<&T::TimeDelay, &T::TimeDelay>(L, "TimeDelay");
    Var<&T::IsRepeat, &T::IsRepeat>(L, "IsRepeat");
    Var<[](T& t) { return &t.OnLongPress; }>(L, "OnLongPress");
    Var<[](T& t) { return &t.OnPress; }>(L, "OnPress");
    Var<[](T& t) { return &t.OnUp; }>(L, "OnUp");
    Var<[](T& t) { return &t.OnDown; }>(L, "OnDown");
    L.EndClass();
}

}  // namespace bindings::wrap
