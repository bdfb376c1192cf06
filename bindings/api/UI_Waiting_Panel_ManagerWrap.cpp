// Wrappers of the waiting overlay, a plain object shared with the scripts, and of its FloatType.
#include "bindings/api/UiWraps.h"
#include "lua/LuaEnum.h"
#include "lua/Wrap.h"
#include "ui/core/UI_Waiting_Panel_Manager.h"

namespace bindings::wrap {

namespace {
using M = ::UI_Waiting_Panel_Manager;

void ShowUI1(M& m, ::FloatType type) { m.ShowUI(type); }
void ShowUI2(M& m, ::FloatType type, float delay) { m.ShowUI(type, delay); }
}  // namespace

void FloatType(lua::LuaState& L) {
    using E = ::FloatType;
    lua::RegisterEnum<E>(L, "FloatType", {{"NETCONNECTING", E::NETCONNECTING}, {"NORMALWAITTING", E::NORMALWAITTING}});
}

void UI_Waiting_Panel_Manager(lua::LuaState& L) {
    lua::BeginClass<M, lua::RootObject>(L, "UI_Waiting_Panel_Manager");
    L.RegFunction("GetInstance", lua::Static<&M::GetInstance>::Call);
    L.RegFunction("ShowImageBG", lua::Method<&M::ShowImageBG>::Call);
    L.RegFunction("SetSilentMode", lua::Method<&M::SetSilentMode>::Call, {"on"});
    L.RegFunction("SetForceSilentMode", lua::Method<&M::SetForceSilentMode>::Call, {"on"});
    L.RegFunction("ShowUI", lua::Overloads<lua::Method<&ShowUI1>, lua::Method<&ShowUI2>>::Call);
    L.RegFunction("HideUI", lua::Method<&M::HideUI>::Call, {"type"});
    L.RegFunction("CheckAndHideFloatUI", lua::Method<&M::CheckAndHideFloatUI>::Call);
    L.RegFunction("ClosedUI", lua::Method<&M::ClosedUI>::Call);
    L.RegFunction("New", lua::Constructors<lua::Ctor<M>>::Call);
    // The state has no enumeration table of its own: the scripts see and set its number.
    L.RegVar("_netConnectingState",
             lua::Getter<[](M* m) { return static_cast<std::int32_t>(m->_netConnectingState); }>::Call,
             lua::Setter<[](M* m, std::int32_t v) { m->_netConnectingState = static_cast<M::NetConnectingState>(v); }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
