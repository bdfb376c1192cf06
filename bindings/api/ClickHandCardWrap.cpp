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
    // This text describes behaviour that lives in ClickHandCard itself, so a change there, for
    // instance to the order of forwarding and callback, has to be carried over here by hand.
    L.Describe(
        "A click is passed on first, as a submit and then a click, to every UI object behind the card under the "
        "finger (each its own handlers, none of its parents'), then `OnPointerClickFun(OnPointerClickParam1, "
        "OnPointerClickParam2)` runs. The finger coming over the card shows `receivingObject` and calls "
        "`OnPointerEnterFun(OnPointerEnterParam1, OnPointerEnterParam2)`; leaving it hides it and calls "
        "`OnPointerExitFun(OnPointerExitParam1, OnPointerExitParam2)`.");
    // The lambda fixes the signature to one object and no result, so anything OnEnable might
    // return does not reach the script.
    Fn<[](T& t) { t.OnEnable(); }>(L, "OnEnable");
    HandlerFn<T, &T::OnPointerEnter>(L, "OnPointerEnter");
    HandlerFn<T, &T::OnPointerDown>(L, "OnPointerDown");
    HandlerFn<T, &T::OnPointerUp>(L, "OnPointerUp");
    HandlerFn<T, &T::OnPointerClick>(L, "OnPointerClick");
    HandlerFn<T, &T::OnPointerExit>(L, "OnPointerExit");
    // The two names are those of the variables bound just below, which hold the arguments for the
    // click function; renaming one means changing both places.
    FunctionVar<T, &T::OnPointerClickFun>(L, "OnPointerClickFun", {"OnPointerClickParam1", "OnPointerClickParam2"});
    Var<&T::OnPointerClickParam1, &T::OnPointerClickParam1>(L, "OnPointerClickParam1");
    Var<&T::OnPointerClickParam2, &T::OnPointerClickParam2>(L, "OnPointerClickParam2");
    // The hover members come from a template over the class, so they are not listed one by one
    // here.
    pointer::HoverVars<T>(L, {"param1", "param2"});
    L.EndClass();
}

}  // namespace bindings::wrap
