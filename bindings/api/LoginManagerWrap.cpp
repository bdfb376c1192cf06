// Wrapper of LoginManager. Its callback fields are delegates made from script functions: the two
// plain callbacks invoke theirs; the two verdict events keep one script listener each, replaced
// (and the old one removed) on every assignment. Reading Accid without a token, and
// TestHostException, raise a script error.
#include <stdexcept>

#include "bindings/api/LoginWraps.h"
#include "bindings/api/WrapSupport.h"
#include "lua/LuaDelegate.h"
#include "lua/engine/WrapKit.h"
#include "login/LoginManager.h"

namespace bindings::wrap {

namespace {
using M = ::LoginManager;
using Action = lua::Delegate<void()>;
using Verdict = lua::Delegate<void(bool)>;

// The script delegates behind the callback fields of the one login manager.
struct ScriptHandlers {
    // These are the delegates as the scripts assigned them, kept so the property getters can
    // return them; the std::function and event fields they feed cannot be turned back into a
    // script delegate.
    Action success, ready;
    Verdict loginVerified, gameVerified;
    // Handles of the script listeners currently subscribed to the two verdict events; a
    // value-initialised handle stands for no subscription.
    base::EventHandle loginSub{}, gameSub{};
};
// The store is built on first use and shared by the getters and setters of the handler properties.
// It is not keyed by manager, so a second LoginManager would share the same slots.
ScriptHandlers& Handlers() {
    static ScriptHandlers handlers;
    return handlers;
}

// Keeps the delegate in the slot for reading back and puts a lambda with its own copy into the
// manager's field. A delegate that tests false leaves the field empty instead of holding a wrapper
// with nothing to invoke.
void SetAction(std::function<void()>& field, Action& slot, Action d) {
    slot = d;
    field = d ? std::function<void()>([d] { InvokeLogged(d); }) : nullptr;
}

// Replaces only the script's own listener and leaves other subscribers of the event alone. The old
// handle must be unsubscribed before it is overwritten, or the old listener would stay with no
// handle left to remove it. Assigning f and then g leaves just g subscribed; assigning an empty
// delegate after that removes g and resets sub to its default value.
void SetVerdictListener(base::Event<bool>& event, Verdict& slot, base::EventHandle& sub, Verdict d) {
    event.Unsubscribe(sub);
    slot = d;
    sub = {};
    if (d) sub = event.Subscribe([d](bool verdict) { InvokeLogged(d, verdict); });
}

void TestHostException(M&) { throw std::logic_error("Object reference not set to an instance of an object"); }
}  // namespace

// Registers the login manager as a component derived from Manager. The methods bind directly to
// the class except TestHostException, while the four handler properties go through the shared
// script handlers. Accid and Instance have no setter.
void LoginManager(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<M, ::Manager>(L, "LoginManager");
    L.RegFunction("ShowLoginPanel", lua::Method<&M::ShowLoginPanel>::Call);
    L.RegFunction("LoginVerifyReq", lua::Method<&M::LoginVerifyReq>::Call);
    L.RegFunction("GameVerifyReq", lua::Method<&M::GameVerifyReq>::Call, {"isfirst"});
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
    L.RegFunction("CheckIsSupportThirdPay", lua::Method<&M::CheckIsSupportThirdPay>::Call, {"userId"});
    L.RegFunction("TestHostException", lua::Method<&TestHostException>::Call);
    // The getter ignores the manager and returns the stored delegate, while the setter updates the
    // store and the manager's field together. The two therefore agree only as long as nothing else
    // assigns the field.
    L.RegVar("LoginSuccessHandler", lua::Getter<[](M&) { return Handlers().success; }>::Call,
             lua::Setter<[](M& m, Action d) { SetAction(m.LoginSuccessHandler, Handlers().success, d); }>::Call);
    L.RegVar("GameReadyHandler", lua::Getter<[](M&) { return Handlers().ready; }>::Call,
             lua::Setter<[](M& m, Action d) { SetAction(m.GameReadyHandler, Handlers().ready, d); }>::Call);
    L.RegVar("LoginVerifiedHandler", lua::Getter<[](M&) { return Handlers().loginVerified; }>::Call,
             lua::Setter<[](M& m, Verdict d) {
                 // The event, slot and handle passed here must belong to the same verdict: pairing
                 // the login event with the game handle would leave the old login listener
                 // subscribed.
                 SetVerdictListener(m.LoginVerifiedHandler, Handlers().loginVerified, Handlers().loginSub, d);
             }>::Call);
    L.RegVar("GameVerifiedHandler", lua::Getter<[](M&) { return Handlers().gameVerified; }>::Call,
             lua::Setter<[](M& m, Verdict d) {
                 SetVerdictListener(m.GameVerifiedHandler, Handlers().gameVerified, Handlers().gameSub, d);
             }>::Call);
    L.RegVar("Account", lua::Getter<&M::Account>::Call, lua::Setter<&M::Account>::Call);
    L.RegVar("Password", lua::Getter<&M::Password>::Call, lua::Setter<&M::Password>::Call);
    L.RegVar("Accid", lua::Getter<[](M& m) { return m.Accid(); }>::Call, nullptr);
    L.RegVar("errorcode_connect", lua::Getter<&M::errorcode_connect>::Call, lua::Setter<&M::errorcode_connect>::Call);
    L.RegVar("errorcode_verify", lua::Getter<&M::errorcode_verify>::Call, lua::Setter<&M::errorcode_verify>::Call);
    // Instance is read on the class, and M::Instance() is asked again on every read.
    L.RegVar("Instance", lua::Getter<[] { return M::Instance(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
