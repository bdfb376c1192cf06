#pragma once
// Registration routines of the drag control, the click trigger and the card components of
// ui/input/ (global scope), and what their wrappers share.
#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "lua/Wrap.h"

namespace bindings::wrap {
void PointerTrigger(lua::LuaState& L);
void DropHandCard(lua::LuaState& L);
void DragHandCard(lua::LuaState& L);
void ClickHandCard(lua::LuaState& L);
void UIDragCtrl(lua::LuaState& L);

namespace pointer {
// A Lua function field: nil clears it.
template <class T, lua::LuaFunction T::*Field>
void FunctionVar(lua::LuaState& L, const char* name, lua::ArgNames callbackArgs = {}) {
    L.RegVar(name, lua::Getter<[](T& t) { return t.*Field; }>::Call,
             lua::Setter<[](T& t, lua::LuaFunction f) { t.*Field = std::move(f); }>::Call, callbackArgs);
}

// A pointer handler the scripts call with the event they hold; a call without one is ignored.
template <class T, void (T::*Handler)(engine::PointerEventData&)>
void HandlerFn(lua::LuaState& L, const char* name) {
    L.RegFunction(name,
                  lua::Method<[](T& t, engine::PointerEventData* e) {
                      if (e != nullptr) (t.*Handler)(*e);
                  }>::Call,
                  {"eventData"});
}
// The highlight and hover members the drop target and the click card share (CardHover), with
// what their enter and exit callbacks are called with.
template <class T>
void HoverVars(lua::LuaState& L, lua::ArgNames callbackArgs) {
    L.RegVar("receivingObject", lua::Getter<[](T& t) { return t.receivingObject.get(); }>::Call,
             lua::Setter<[](T& t, engine::GameObject* go) { t.receivingObject = go; }>::Call);
    L.RegVar("OnPointerEnterFun", lua::Getter<[](T& t) { return t.OnPointerEnterFun; }>::Call,
             lua::Setter<[](T& t, lua::LuaFunction f) { t.OnPointerEnterFun = std::move(f); }>::Call, callbackArgs);
    L.RegVar("OnPointerEnterParam1", lua::Getter<[](T& t) { return t.OnPointerEnterParam1; }>::Call,
             lua::Setter<[](T& t, int v) { t.OnPointerEnterParam1 = v; }>::Call);
    L.RegVar("OnPointerEnterParam2", lua::Getter<[](T& t) { return t.OnPointerEnterParam2; }>::Call,
             lua::Setter<[](T& t, int v) { t.OnPointerEnterParam2 = v; }>::Call);
    L.RegVar("OnPointerExitFun", lua::Getter<[](T& t) { return t.OnPointerExitFun; }>::Call,
             lua::Setter<[](T& t, lua::LuaFunction f) { t.OnPointerExitFun = std::move(f); }>::Call, callbackArgs);
    L.RegVar("OnPointerExitParam1", lua::Getter<[](T& t) { return t.OnPointerExitParam1; }>::Call,
             lua::Setter<[](T& t, int v) { t.OnPointerExitParam1 = v; }>::Call);
    L.RegVar("OnPointerExitParam2", lua::Getter<[](T& t) { return t.OnPointerExitParam2; }>::Call,
             lua::Setter<[](T& t, int v) { t.OnPointerExitParam2 = v; }>::Call);
}
}  // namespace pointer
}  // namespace bindings::wrap
