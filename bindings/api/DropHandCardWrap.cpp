// Wrapper of DropHandCard: its handlers, highlight, callbacks and integers.
#include "bindings/api/PointerWraps.h"
#include "lua/engine/WrapKit.h"
#include "ui/input/HandCards.h"

namespace bindings::wrap {

void DropHandCard(lua::LuaState& L) {
    using T = ::DropHandCard;
    using namespace lua::engine_wrap;
    using pointer::FunctionVar;
    using pointer::HandlerFn;
    BeginComponent<T, engine::Behaviour>(L, "DropHandCard");
    Fn<[](T& t) { t.OnEnable(); }>(L, "OnEnable");
    HandlerFn<T, &T::OnDrop>(L, "OnDrop");
    HandlerFn<T, &T::OnPointerEnter>(L, "OnPointerEnter");
    HandlerFn<T, &T::OnPointerExit>(L, "OnPointerExit");
    Var<[](T& t) { return t.receivingObject.get(); }, [](T& t, engine::GameObject* go) { t.receivingObject = go; }>(
        L, "receivingObject");
    FunctionVar<T, &T::GetDropFun>(L, "GetDropFun");
    Var<&T::DropParam, &T::DropParam>(L, "DropParam");
    FunctionVar<T, &T::OnPointerEnterFun>(L, "OnPointerEnterFun");
    Var<&T::OnPointerEnterParam1, &T::OnPointerEnterParam1>(L, "OnPointerEnterParam1");
    Var<&T::OnPointerEnterParam2, &T::OnPointerEnterParam2>(L, "OnPointerEnterParam2");
    FunctionVar<T, &T::OnPointerExitFun>(L, "OnPointerExitFun");
    Var<&T::OnPointerExitParam1, &T::OnPointerExitParam1>(L, "OnPointerExitParam1");
    Var<&T::OnPointerExitParam2, &T::OnPointerExitParam2>(L, "OnPointerExitParam2");
    L.EndClass();
}

}  // namespace bindings::wrap
