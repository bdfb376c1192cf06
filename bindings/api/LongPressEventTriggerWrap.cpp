// Wrapper of LongPressEventTrigger: its four events are engine UI events scripts add listeners to
// or assign.
#include "bindings/api/InputControlWraps.h"
#include "bindings/api/PointerWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "ui/input/LongPressEventTrigger.h"

namespace bindings::wrap {

namespace {
// Assigning an event takes over the given one's listeners (nil leaves none), as a script that
// swaps a trigger's event expects; reading gives the trigger's own event to add listeners to.
using Trigger = ::LongPressEventTrigger;

template <engine::UIEvent<> Trigger::*Field>
void EventVar(lua::LuaState& L, const char* name) {
    using T = Trigger;
    lua::engine_wrap::Var<[](T& t) { return &(t.*Field); },
                          [](T& t, engine::UIEvent<>* e) { t.*Field = e ? *e : engine::UIEvent<>{}; }>(L, name);
}
}  // namespace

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
    EventVar<&T::OnLongPress>(L, "OnLongPress");
    EventVar<&T::OnPress>(L, "OnPress");
    EventVar<&T::OnUp>(L, "OnUp");
    EventVar<&T::OnDown>(L, "OnDown");
    L.EndClass();
}

}  // namespace bindings::wrap
