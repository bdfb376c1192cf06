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
    L.Describe(
        "Its four events take listeners (`AddListener`). A finger down raises `OnDown`; held for `TimeDelay` "
        "seconds of game time it raises `OnLongPress`, once, or with `IsRepeat` again every `TimeInterval` seconds "
        "while it stays down. Lifted, it raises `OnPress` first when the press was short (no long press yet, not "
        "`IsRepeat`, not a drag), then `OnUp`. Leaving the element ends the press with no event.");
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
