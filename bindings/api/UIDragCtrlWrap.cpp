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

T& Self(lua_State* L) {
    T* self = lua::Stack<T*>::Read(L, 1);
    if (self == nullptr) lua::ThrowNilIndex(L);
    return *self;
}

int GetFstParam(lua_State* L) {
    AppFramework::PushLuaValue(L, Self(L).FstParam);
    return 1;
}

// Any script value: bound objects are held by reference too (the handle keeps whatever value it
// was made from), so the callbacks get back exactly what the script gave.
int SetFstParam(lua_State* L) {
    T& self = Self(L);
    if (lua_type(L, 2) == LUA_TUSERDATA) {
        self.FstParam = lua::LuaTable(L, 2);
    } else {
        self.FstParam = AppFramework::ReadLuaValue(L, 2);
    }
    return 0;
}
int FstParamGet(lua_State* L) { return lua::Protected(L, &GetFstParam); }
int FstParamSet(lua_State* L) { return lua::Protected(L, &SetFstParam); }
[[maybe_unused]] const bool kFstParamDescribed =
    lua::FileDescription(&FstParamGet, lua::Calling::Instance, &lua::Written<"any">);
}  // namespace

void UIDragCtrl(lua::LuaState& L) {
    using namespace lua::engine_wrap;
    using pointer::FunctionVar;
    using pointer::HandlerFn;
    BeginComponent<T, engine::UIBehaviour>(L, "UIDragCtrl");
    HandlerFn<T, &T::OnBeginDrag>(L, "OnBeginDrag");
    HandlerFn<T, &T::OnDrag>(L, "OnDrag");
    HandlerFn<T, &T::OnEndDrag>(L, "OnEndDrag");
    Var<[](T& t) { return engine::LayerMask{t.SweepLayer}; }, [](T& t, engine::LayerMask m) { t.SweepLayer = m.value; }>(
        L, "SweepLayer");
    Var<[](T& t) { return t.Viewport.get(); }, [](T& t, engine::RectTransform* r) { t.Viewport = r; }>(L, "Viewport");
    Var<&T::UseUICamera, &T::UseUICamera>(L, "UseUICamera");
    L.RegVar("FstParam", &FstParamGet, &FstParamSet);
    FunctionVar<T, &T::OnSweepObject>(L, "OnSweepObject");
    FunctionVar<T, &T::OnDragEnd>(L, "OnDragEnd");
    FunctionVar<T, &T::OnDragBegin>(L, "OnDragBegin");
    Var<&T::BeginPosition, &T::BeginPosition>(L, "BeginPosition");
    Var<[](T& t) { return t.RayCamera(); }>(L, "RayCamera");
    L.EndClass();
}

}  // namespace bindings::wrap
