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

// The registrations name no class of their own: they apply to the one opened on L, so they must
// all stand between BeginComponent and EndClass.
void uTools_MyDragObject(lua::LuaState& L) {
    using T = ::uTools::MyDragObject;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "MyDragObject");
    // This text is kept apart from the component that does the work, so a change to its drag rules
    // has to be carried over here by hand. By the text, with only DragUpFunc set, a step of 30
    // pixels at a scale of 1.5 moves the element 20 units sideways, and its local y then ends at
    // 60.
    L.Describe(
        "A drag (once the finger passes the event system's drag threshold) calls `StartDragFunc(StartFuncParam1)`. "
        "Each drag step moves the element only as its release callbacks say: with `DragUpFunc` set it follows the "
        "finger (the step's pixels over the screen's scale to the canvas), with `DistanceFunc` set it is pushed one "
        "unit up, with neither it does not move sideways; then its local y is set to 60 whatever is set, so on "
        "screen it only slides sideways. `currPos` is its local position after the step's move, before y is set to "
        "60. At the release `DestroyFunc(DestroyFuncParam1, DestroyFuncParam2)` runs (unless `isTrigger` is set), "
        "then `DragUpFunc(currPos)` and `DistanceFunc(currPos, DistanceFuncParam1, DistanceFuncParam2)`; after each "
        "of those two that is still set when it returns (a callback may clear itself to keep the element where it "
        "was dropped) the element jumps back to where the drag began, at once. With neither set it stays where it "
        "is, at y 60. Lifting a finger that pressed the element calls `MouseUpFunc(MouseUpParam)`. `DestroyFunc` and "
        "`MouseUpFunc` share the latch `isTrigger`: whichever runs first sets it, and neither runs again until the "
        "component is enabled anew or a script clears it. `DropGoBackTime` is not used.");
    Fn<&T::OnEnable>(L, "OnEnable");
    // The four pointer handlers go through the shared pointer adapter, which is also given the
    // class, unlike the plain binding of OnEnable.
    pointer::HandlerFn<T, &T::OnBeginDrag>(L, "OnBeginDrag");
    pointer::HandlerFn<T, &T::OnDrag>(L, "OnDrag");
    pointer::HandlerFn<T, &T::OnEndDrag>(L, "OnEndDrag");
    pointer::HandlerFn<T, &T::OnPointerUp>(L, "OnPointerUp");
    // The same member serves as getter and setter, which makes the field both readable and
    // writable from scripts.
    Var<&T::currPos, &T::currPos>(L, "currPos");
    Var<&T::DropGoBackTime, &T::DropGoBackTime>(L, "DropGoBackTime");
    // The list in braces names the callback's arguments in call order; here the single argument is
    // the value held in the field of that name.
    Var<&T::StartDragFunc, &T::StartDragFunc>(L, "StartDragFunc", {"StartFuncParam1"});
    Var<&T::StartFuncParam1, &T::StartFuncParam1>(L, "StartFuncParam1");
    Var<&T::DestroyFunc, &T::DestroyFunc>(L, "DestroyFunc", {"DestroyFuncParam1", "DestroyFuncParam2"});
    Var<&T::DestroyFuncParam1, &T::DestroyFuncParam1>(L, "DestroyFuncParam1");
    Var<&T::DestroyFuncParam2, &T::DestroyFuncParam2>(L, "DestroyFuncParam2");
    // The position comes first and the two stored parameters follow, so a script function written
    // for DestroyFunc does not fit here unchanged.
    Var<&T::DistanceFunc, &T::DistanceFunc>(L, "DistanceFunc", {"currPos", "DistanceFuncParam1", "DistanceFuncParam2"});
    Var<&T::DistanceFuncParam1, &T::DistanceFuncParam1>(L, "DistanceFuncParam1");
    Var<&T::DistanceFuncParam2, &T::DistanceFuncParam2>(L, "DistanceFuncParam2");
    Var<&T::MouseUpFunc, &T::MouseUpFunc>(L, "MouseUpFunc", {"MouseUpParam"});
    Var<&T::MouseUpParam, &T::MouseUpParam>(L, "MouseUpParam");
    Var<&T::isTrigger, &T::isTrigger>(L, "isTrigger");
    Var<&T::DragUpFunc, &T::DragUpFunc>(L, "DragUpFunc", {"currPos"});
    L.EndClass();
}

}  // namespace bindings::wrap
