// Wrapper of LoginManager. Its callback fields hold script functions: the two plain callbacks
// call the function; the two verdict events keep one script listener each, replaced (and the old
// one removed) on every assignment. Reading Accid without a token, and TestHostException, raise
// a script error.
#include <stdexcept>

#include "bindings/api/LoginWraps.h"
#include "bindings/api/WrapSupport.h"
#include "lua/engine/WrapKit.h"
#include "login/LoginManager.h"

namespace bindings::wrap {

namespace {
using M = ::LoginManager;
using lua::LuaFunction;

// The script functions behind the callback fields of the one login manager.
struct ScriptHandlers {
    LuaFunction success, ready, loginVerified, gameVerified;
    base::EventHandle loginSub{}, gameSub{};
};
ScriptHandlers& Handlers() {
    static ScriptHandlers handlers;
    return handlers;
}

void SetVerdictListener(base::Event<bool>& event, LuaFunction& slot, base::EventHandle& sub, LuaFunction fn) {
    event.Unsubscribe(sub);
    slot = fn;
    sub = {};
    if (fn) sub = event.Subscribe([fn](bool verdict) { CallLogged(fn, {verdict}); });
}

void TestHostException(M&) { throw std::logic_error("Object reference not set to an instance of an object"); }
}  // namespace

void LoginManager(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<M, ::Manager>(L, "LoginManager");
    L.RegFunction("ShowLoginPanel", lua::Method<&M::ShowLoginPanel>::Call);
    L.RegFunction("LoginVerifyReq", lua::Method<&M::LoginVerifyReq>::Call);
    L.RegFunction("GameVerifyReq", lua::Method<&M::GameVerifyReq>::Call);
    L.RegFunction("Logout", lua::Method<&M::Logout>::Call);
    L.RegFunction("UnLogin", lua::Method<&M::UnLogin>::Call);
    L.RegFunction("Login", lua::Method<&M::Login>::Call);
    L.RegFunction("Relogin", lua::Method<&M::Relogin>::Call);
    L.RegFunction("JumpToCheckUpdate", lua::Method<&M::JumpToCheckUpdate>::Call);
    L.RegFunction("CloseLogin", lua::Method<&M::CloseLogin>::Call);
    L.RegFunction("SwitchAccount", lua::Method<&M::SwitchAccount>::Call);
    L.RegFunction("ExitGame", lua::Method<&M::ExitGame>::Call);
    L.RegFunction("IsInGame", lua::Method<&M::IsInGame>::Call);
    L.RegFunction("ForceLogOut", lua::Method<&M::ForceLogOut>::Call);
    L.RegFunction("CheckIsSupportThirdPay", lua::Method<&M::CheckIsSupportThirdPay>::Call);
    L.RegFunction("TestHostException", lua::Method<&TestHostException>::Call);
    L.RegVar("LoginSuccessHandler", lua::Getter<[](M&) { return Handlers().success; }>::Call,
             lua::Setter<[](M& m, LuaFunction fn) {
                 Handlers().success = fn;
                 m.LoginSuccessHandler = fn ? std::function<void()>([fn] { CallLogged(fn, {}); }) : nullptr;
             }>::Call);
    L.RegVar("GameReadyHandler", lua::Getter<[](M&) { return Handlers().ready; }>::Call,
             lua::Setter<[](M& m, LuaFunction fn) {
                 Handlers().ready = fn;
                 m.GameReadyHandler = fn ? std::function<void()>([fn] { CallLogged(fn, {}); }) : nullptr;
             }>::Call);
    L.RegVar("LoginVerifiedHandler", lua::Getter<[](M&) { return Handlers().loginVerified; }>::Call,
             lua::Setter<[](M& m, LuaFunction fn) {
                 SetVerdictListener(m.LoginVerifiedHandler, Handlers().loginVerified, Handlers().loginSub, fn);
             }>::Call);
    L.RegVar("GameVerifiedHandler", lua::Getter<[](M&) { return Handlers().gameVerified; }>::Call,
             lua::Setter<[](M& m, LuaFunction fn) {
                 SetVerdictListener(m.GameVerifiedHandler, Handlers().gameVerified, Handlers().gameSub, fn);
             }>::Call);
    L.RegVar("Account", lua::Getter<&M::Account>::Call, lua::Setter<&M::Account>::Call);
    L.RegVar("Password", lua::Getter<&M::Password>::Call, lua::Setter<&M::Password>::Call);
    L.RegVar("Accid", lua::Getter<[](M& m) { return m.Accid(); }>::Call, nullptr);
    L.RegVar("errorcode_connect", lua::Getter<&M::errorcode_connect>::Call, lua::Setter<&M::errorcode_connect>::Call);
    L.RegVar("errorcode_verify", lua::Getter<&M::errorcode_verify>::Call, lua::Setter<&M::errorcode_verify>::Call);
    L.RegVar("Instance", lua::Getter<[] { return M::Instance(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
