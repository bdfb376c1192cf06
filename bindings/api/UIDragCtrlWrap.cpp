// Wrapper of UIDragCtrl: its drag handlers, settings, callbacks and the sweep camera.
#include <lua.hpp>

#include "bindings/api/PointerWraps.h"
#include "core/LuaValue.h"
#include "engine/render/Camera.h"
#include "lua/EngineValues.h"
#include "lua/engine/WrapKit.h"
#include "ui/input/UIDragCtrl.h"

namespace bindings::wrap {

namespace {
using T = ::UIDragCtrl;

// Scripts drive a draggable element through its handlers, settings and callbacks, most of them
// bound by templates. FstParam can hold any script value, so it has raw Lua functions instead: the
// bodies work on the stack directly and find the component with Self, and thin entry points run
// them under lua::Protected. Self reads stack slot 1 and raises an error on null, so the bodies
// can use the reference without a test of their own.
T& Self(lua_State* L) {
    T* self = lua::Stack<T*>::Read(L, 1);
    if (self == nullptr) lua::ThrowNilIndex(L);
    return *self;
}

// Returns the number of results left on the stack, here the one value pushed.
int GetFstParam(lua_State* L) {
    AppFramework::PushLuaValue(L, Self(L).FstParam);
    return 1;
}

// Any script value: bound objects are held by reference too (the handle keeps whatever value it
// was made from), so the callbacks get back exactly what the script gave.
int SetFstParam(lua_State* L) {
    T& self = Self(L);
    // Slot 2 holds the new value. Only full userdata takes this branch; light userdata has a type
    // tag of its own and goes through ReadLuaValue with the numbers, strings and other values.
    if (lua_type(L, 2) == LUA_TUSERDATA) {
        self.FstParam = lua::LuaTable(L, 2);
    } else {
        self.FstParam = AppFramework::ReadLuaValue(L, 2);
    }
    return 0;
}
// These two are what gets registered, so an error raised in a body, such as the one for a nil
// component, passes through lua::Protected first.
int FstParamGet(lua_State* L) { return lua::Protected(L, &GetFstParam); }
int FstParamSet(lua_State* L) { return lua::Protected(L, &SetFstParam); }
// The initializer is run for its effect: it files the getter's type as "any" while static objects
// are set up, since a raw Lua function has no C++ signature to derive a type from. The bool itself
// is not read.
[[maybe_unused]] const bool kFstParamDescribed =
    lua::FileDescription(&FstParamGet, lua::Calling::Instance, &lua::Written<"any">);
}  // namespace

void UIDragCtrl(lua::LuaState& L) {
    using namespace lua::engine_wrap;
    using pointer::FunctionVar;
    using pointer::HandlerFn;
    BeginComponent<T, engine::UIBehaviour>(L, "UIDragCtrl");
    L.Describe(
        "Dragged, the element follows the finger exactly (its travel in `Viewport`'s units, from where the drag "
        "began; no clamping, no return: `BeginPosition` is where it started), and a release after a drag clicks "
        "nothing. `OnDragBegin(FstParam)` runs at the drag's start. At every step the object under the finger is "
        "looked up on the `SweepLayer` layers (with `UseUICamera` a 2D overlap through the UI camera, else a ray "
        "of at most 1000 units through `RayCamera`, the camera module's camera); `OnSweepObject(FstParam, obj)` "
        "runs when that changes, with nil once the finger leaves every object. `OnDragEnd(FstParam)` runs at the "
        "release.");
    HandlerFn<T, &T::OnBeginDrag>(L, "OnBeginDrag");
    HandlerFn<T, &T::OnDrag>(L, "OnDrag");
    HandlerFn<T, &T::OnEndDrag>(L, "OnEndDrag");
    // The component stores the bare mask number while scripts handle a LayerMask, so the getter
    // wraps it and the setter takes the value out.
    Var<[](T& t) { return engine::LayerMask{t.SweepLayer}; }, [](T& t, engine::LayerMask m) { t.SweepLayer = m.value; }>(
        L, "SweepLayer");
    Var<[](T& t) { return t.Viewport.get(); }, [](T& t, engine::RectTransform* r) { t.Viewport = r; }>(L, "Viewport");
    Var<&T::UseUICamera, &T::UseUICamera>(L, "UseUICamera");
    L.RegVar("FstParam", &FstParamGet, &FstParamSet);
    FunctionVar<T, &T::OnSweepObject>(L, "OnSweepObject", {"FstParam", "sweptTransform"});
    FunctionVar<T, &T::OnDragEnd>(L, "OnDragEnd", {"FstParam"});
    FunctionVar<T, &T::OnDragBegin>(L, "OnDragBegin", {"FstParam"});
    Var<&T::BeginPosition, &T::BeginPosition>(L, "BeginPosition");
    // A getter alone makes this read-only, and every read asks the component for its camera again.
    Var<[](T& t) { return t.RayCamera(); }>(L, "RayCamera");
    L.EndClass();
}

}  // namespace bindings::wrap
