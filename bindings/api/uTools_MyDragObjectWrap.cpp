// Wrapper of uTools.MyDragObject: the callbacks take Lua functions (nil clears them), the
// parameters any script value.
#include "bindings/api/InputControlWraps.h"
#include "bindings/api/PointerWraps.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "ui/input/MyDragObject.h"

namespace bindings::wrap {

void uTools_MyDragObject(lua::LuaState& L) {
    using T = ::uTools::MyDragObject;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "MyDragObject");
    Fn<&T::OnEnable>(L, "OnEnable");
    pointer::HandlerFn<T, &T::OnBeginDrag>(L, "OnBeginDrag");
    pointer::HandlerFn<T, &T::OnDrag>(L, "OnDrag");
    pointer::HandlerFn<T, &T::OnEndDrag>(L, "OnEndDrag");
    pointer::HandlerFn<T, &T::OnPointerUp>(L, "OnPointerUp");
    Var<&T::currPos, &T::currPos>(L, "currPos");
    Var<&T::DropGoBackTime, &T::DropGoBackTime>(L, "DropGoBackTime");
    Var<&T::StartDragFunc, &T::StartDragFunc>(L, "StartDragFunc");
    Var<&T::StartFuncParam1, &T::StartFuncParam1>(L, "StartFuncParam1");
    Var<&T::DestroyFunc, &T::DestroyFunc>(L, "DestroyFunc");
    Var<&T::DestroyFuncParam1, &T::DestroyFuncParam1>(L, "DestroyFuncParam1");
    Var<&T::DestroyFuncParam2, &T::DestroyFuncParam2>(L, "DestroyFuncParam2");
    Var<&T::DistanceFunc, &T::DistanceFunc>(L, "DistanceFunc");
    Var<&T::DistanceFuncParam1, &T::DistanceFuncParam1>(L, "DistanceFuncParam1");
    Var<&T::DistanceFuncParam2, &T::DistanceFuncParam2>(L, "DistanceFuncParam2");
    Var<&T::MouseUpFunc, &T::MouseUpFunc>(L, "MouseUpFunc");
    Var<&T::MouseUpParam, &T::MouseUpParam>(L, "MouseUpParam");
    Var<&T::isTrigger, &T::isTrigger>(L, "isTrigger");
    Var<&T::DragUpFunc, &T::DragUpFunc>(L, "DragUpFunc");
    L.EndClass();
}

}  // namespace bindings::wrap
