// Wrapper of ClickHandCard: its handlers, click callback and integers, and the hover members.
#include "bindings/api/PointerWraps.h"
#include "lua/engine/WrapKit.h"
#include "ui/input/HandCards.h"

namespace bindings::wrap {

void ClickHandCard(lua::LuaState& L) {
    using T = ::ClickHandCard;
    using namespace lua::engine_wrap;
    using pointer::FunctionVar;
    using pointer::HandlerFn;
    BeginComponent<T, engine::Behaviour>(L, "ClickHandCard");
    Fn<[](T& t) { t.OnEnable(); }>(L, "OnEnable");
    HandlerFn<T, &T::OnPointerEnter>(L, "OnPointerEnter");
    HandlerFn<T, &T::OnPointerDown>(L, "OnPointerDown");
    HandlerFn<T, &T::OnPointerUp>(L, "OnPointerUp");
    HandlerFn<T, &T::OnPointerClick>(L, "OnPointerClick");
    HandlerFn<T, &T::OnPointerExit>(L, "OnPointerExit");
    FunctionVar<T, &T::OnPointerClickFun>(L, "OnPointerClickFun");
    Var<&T::OnPointerClickParam1, &T::OnPointerClickParam1>(L, "OnPointerClickParam1");
    Var<&T::OnPointerClickParam2, &T::OnPointerClickParam2>(L, "OnPointerClickParam2");
    pointer::HoverVars<T>(L);
    L.EndClass();
}

}  // namespace bindings::wrap
