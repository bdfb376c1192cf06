// Wrapper of Client: a static library of variables; the record's fields read-only, the run-time
// values writable.
#include "bindings/api/LaunchWraps.h"
#include "launch/config/Client.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"

namespace bindings::wrap {

void Client(lua::LuaState& L) {
    using C = ::Client;
    // Opens a library and not a class: there is no base, no instance and no New. The accessors
    // below are therefore lambdas without an object parameter that go to Client's static
    // functions.
    L.BeginStaticLibs("Client");
    // State() is called anew at each access and the setter assigns through its result, so scripts
    // and native code work on the same state. The binding itself keeps no copy that could go
    // stale.
    L.RegVar("OnlineState", lua::Getter<[] { return C::State().onlineState; }>::Call,
             lua::Setter<[](std::int32_t v) { C::State().onlineState = v; }>::Call);
    L.RegVar("groupSuffix", lua::Getter<[] { return C::State().groupSuffix; }>::Call,
             lua::Setter<[](std::int32_t v) { C::State().groupSuffix = v; }>::Call);
    L.RegVar("Client_Config", lua::Getter<[] { return C::Client_Config(); }>::Call, nullptr);
    // Writable, yet not a field of State() here: reading asks C::Version() and writing calls
    // SetClientVersion, so those two functions decide what a script reads back after an
    // assignment.
    L.RegVar("Version", lua::Getter<[] { return C::Version(); }>::Call,
             lua::Setter<[](std::string v) { C::SetClientVersion(std::move(v)); }>::Call);
    L.RegVar("ChannelToGetGoodsId", lua::Getter<[] { return C::ChannelToGetGoodsId(); }>::Call, nullptr);
    // Unlike ChannelToGetGoodsId just above, which comes from a function and has no setter, this
    // value lies in the state and a script may overwrite it.
    L.RegVar("ChannelToLocateGroup", lua::Getter<[] { return C::State().channelToLocateGroup; }>::Call,
             lua::Setter<[](std::int32_t v) { C::State().channelToLocateGroup = v; }>::Call);
    L.RegVar("Channel", lua::Getter<[] { return C::Channel(); }>::Call, nullptr);
    L.RegVar("SDKChannel", lua::Getter<[] { return C::SDKChannel(); }>::Call, nullptr);
    L.RegVar("Zone", lua::Getter<[] { return C::State().zone; }>::Call,
             lua::Setter<[](std::int32_t v) { C::State().zone = v; }>::Call);
    L.RegVar("ZoneName", lua::Getter<[] { return C::State().zoneName; }>::Call,
             lua::Setter<[](std::string v) { C::State().zoneName = std::move(v); }>::Call);
    L.RegVar("FileServerUrl", lua::Getter<[] { return C::FileServerUrl(); }>::Call, nullptr);
    L.RegVar("AnalyticsAppID", lua::Getter<[] { return C::AnalyticsAppID(); }>::Call, nullptr);
    L.RegVar("sdkid", lua::Getter<[] { return C::sdkid(); }>::Call, nullptr);
    L.RegVar("GameID", lua::Getter<[] { return C::GameID(); }>::Call, nullptr);
    L.RegVar("LoadingGroupID", lua::Getter<[] { return C::LoadingGroupID(); }>::Call, nullptr);
    L.RegVar("LogoID", lua::Getter<[] { return C::LogoID(); }>::Call, nullptr);
    L.RegVar("LogoType", lua::Getter<[] { return C::LogoType(); }>::Call, nullptr);
    L.RegVar("LogoText", lua::Getter<[] { return C::LogoText(); }>::Call, nullptr);
    // An assignment replaces the whole list and does not append. The vector arrives by value and
    // is moved into the state, which saves a second copy of the strings; GameUrls works the same
    // way.
    L.RegVar("LoginUrls", lua::Getter<[] { return C::State().loginUrls; }>::Call,
             lua::Setter<[](std::vector<std::string> v) { C::State().loginUrls = std::move(v); }>::Call);
    L.RegVar("GameUrls", lua::Getter<[] { return C::State().gameUrls; }>::Call,
             lua::Setter<[](std::vector<std::string> v) { C::State().gameUrls = std::move(v); }>::Call);
    L.EndStaticLibs();
}

}  // namespace bindings::wrap
