// Wrapper of DropHandCard: its handlers, drop callback and integer, and the hover members.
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
    L.Describe(
        "A target for `DragHandCard` drags (only once the card's icon exists; other touches do nothing): a card "
        "dragged in shows `receivingObject` and calls `OnPointerEnterFun`, dragged out hides it and calls "
        "`OnPointerExitFun`, dropped hides it and calls `GetDropFun`, each with the dragged card's `DragParam` and "
        "`DropParam` (never the target's own numbers).");
    Fn<[](T& t) { t.OnEnable(); }>(L, "OnEnable");
    HandlerFn<T, &T::OnDrop>(L, "OnDrop");
    HandlerFn<T, &T::OnPointerEnter>(L, "OnPointerEnter");
    HandlerFn<T, &T::OnPointerExit>(L, "OnPointerExit");
    FunctionVar<T, &T::GetDropFun>(L, "GetDropFun", {"DragParam", "DropParam"});
    Var<&T::DropParam, &T::DropParam>(L, "DropParam");
    pointer::HoverVars<T>(L, {"DragParam", "DropParam"});
    L.EndClass();
}

}  // namespace bindings::wrap
