// Wrappers of the component bases and the game module base.
#include "bindings/api/WrapSupport.h"
#include "core/Base.h"
#include "core/GameModule.h"
#include "lua/engine/WrapKit.h"

namespace bindings::wrap {

void View(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<::View, ::Base>(L, "View");
    L.RegFunction("OnMessage", lua::Overloads<
                                   lua::Method<[](::View& v, const std::string& name) { v.OnMessage(Message(name)); }>,
                                   lua::Method<[](::View& v, const std::string& name, const std::string& body) {
                                       v.OnMessage(Message(name, body));
                                   }>>::Call);
    L.EndClass();
}

void Base(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<::Base, engine::Behaviour>(L, "Base");
    L.EndClass();
}

void Manager(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<::Manager, ::Base>(L, "Manager");
    L.EndClass();
}

void GameModule(lua::LuaState& L) {
    using M = ::GameModule;
    lua::BeginClass<M, lua::RootObject>(L, "GameModule");
    L.RegFunction("OnStart", lua::Method<&M::OnStart>::Call);
    L.RegFunction("OnUpdate", lua::Method<&M::OnUpdate>::Call);
    L.RegFunction("OnScaledFixedUpdate", lua::Method<&M::OnScaledFixedUpdate>::Call, {"uint64_t"});
    L.RegFunction("OnUnscaledFixedUpdate", lua::Method<&M::OnUnscaledFixedUpdate>::Call, {"uint64_t"});
    L.RegFunction("OnLateUpdate", lua::Method<&M::OnLateUpdate>::Call);
    L.RegFunction("Close", lua::Method<&M::Close>::Call);
    L.RegFunction("New", lua::Constructors<lua::Ctor<M>>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
