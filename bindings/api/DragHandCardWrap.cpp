// Wrapper of DragHandCard: its handlers, SetParent, settings, integers and callbacks.
#include "bindings/api/PointerWraps.h"
#include "lua/engine/WrapKit.h"
#include "ui/input/HandCards.h"

namespace bindings::wrap {

void DragHandCard(lua::LuaState& L) {
    using T = ::DragHandCard;
    using namespace lua::engine_wrap;
    using pointer::FunctionVar;
    using pointer::HandlerFn;
    BeginComponent<T, engine::Behaviour>(L, "DragHandCard");
    L.Describe(
        "A drag becomes a card drag once it passes the start test, measured in screen pixels from where it began: "
        "with `isDragX` and `isDragY` at once; with `isDragX` alone when it has gone `minDragOffset` across and less "
        "than `maxConstraintOffset` up or down (`isDragY` alone: the other way round); with neither only when "
        "`minDragOffset` is 0 or less. Until then, with `hasScroll`, the drag goes to the scroll view three parents "
        "up, so the list scrolls. A card drag makes the icon (the card itself with `isSelf`, else a copy, drawn last "
        "under its parent and letting touches through), calls `DragBeginFun(DragParam, DropParam, icon)`, moves the "
        "icon under the finger and calls `OnDragStay(DragParam, DropParam)` at every step; at the release "
        "`DragEndFun(DragParam, DropParam)` runs and the icon is destroyed (the card itself with `isSelf`) unless the "
        "callback cleared `m_DraggingIcon`. A `DropHandCard` under the finger gets the drop first.");
    Fn<[](T& t) { t.OnEnable(); }>(L, "OnEnable");
    Fn<&T::SetParent>(L, "SetParent", {"parent"});
    HandlerFn<T, &T::OnBeginDrag>(L, "OnBeginDrag");
    HandlerFn<T, &T::OnDrag>(L, "OnDrag");
    HandlerFn<T, &T::OnEndDrag>(L, "OnEndDrag");
    HandlerFn<T, &T::OnPointerDown>(L, "OnPointerDown");
    HandlerFn<T, &T::OnPointerUp>(L, "OnPointerUp");
    Var<[](T& t) { return t.m_DraggingIcon.get(); }, [](T& t, engine::GameObject* go) { t.m_DraggingIcon = go; }>(
        L, "m_DraggingIcon");
    Var<&T::hasScroll, &T::hasScroll>(L, "hasScroll");
    Var<&T::isDragX, &T::isDragX>(L, "isDragX");
    Var<&T::isDragY, &T::isDragY>(L, "isDragY");
    Var<&T::minDragOffset, &T::minDragOffset>(L, "minDragOffset");
    Var<&T::maxConstraintOffset, &T::maxConstraintOffset>(L, "maxConstraintOffset");
    Var<&T::isSelf, &T::isSelf>(L, "isSelf");
    Var<&T::timeDelay, &T::timeDelay>(L, "timeDelay");
    Var<&T::DragParam, &T::DragParam>(L, "DragParam");
    Var<&T::DropParam, &T::DropParam>(L, "DropParam");
    FunctionVar<T, &T::DragBeginFun>(L, "DragBeginFun", {"DragParam", "DropParam", "icon"});
    FunctionVar<T, &T::DragEndFun>(L, "DragEndFun", {"DragParam", "DropParam"});
    FunctionVar<T, &T::OnDragStay>(L, "OnDragStay", {"DragParam", "DropParam"});
    L.EndClass();
}

}  // namespace bindings::wrap
