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
    Fn<[](T& t) { t.OnEnable(); }>(L, "OnEnable");
    Fn<&T::SetParent>(L, "SetParent");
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
    FunctionVar<T, &T::DragBeginFun>(L, "DragBeginFun");
    FunctionVar<T, &T::DragEndFun>(L, "DragEndFun");
    FunctionVar<T, &T::OnDragStay>(L, "OnDragStay");
    L.EndClass();
}

}  // namespace bindings::wrap
