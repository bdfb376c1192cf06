// Wrapper of DebugConfig: the switches as instance functions on DebugConfig.Instance.
#include "bindings/api/LaunchWraps.h"
#include "launch/config/DebugConfig.h"
#include "lua/Wrap.h"

namespace bindings::wrap {

namespace {
using D = ::DebugConfig;

// The boolean, then the button type and the two addresses.
int GetResLoadingShowBtnState(lua_State* L) {
    return lua::Protected(L, [](lua_State* s) {
        D* self = lua::detail::ReadSelf<D>(s);
        // Starts at zero because the call below fills it by reference; if it is left untouched,
        // the script gets 0 and not an indeterminate value. The two strings start empty for the
        // same reason.
        std::int32_t type = 0;
        std::string url1, url2;
        const bool present = self->GetResLoadingShowBtnState(type, url1, url2);
        // The push order is the order in which the script receives the results. All four are
        // pushed even when the boolean is false, so the returned 4 holds in both cases and a
        // caller can always unpack the same number.
        lua_pushboolean(s, present);
        lua_pushinteger(s, type);
        // The explicit length keeps embedded zeros. Lua makes its own copy of the bytes, so the
        // local strings may end with this function.
        lua_pushlstring(s, url1.data(), url1.size());
        lua_pushlstring(s, url2.data(), url2.size());
        return 4;
    });
}
// Gives the argument and result types in writing, since a raw lua_State function shows neither
// that it takes no arguments nor that it returns four values.
[[maybe_unused]] const bool kBtnStateDescribed =
    lua::FileDescription(&GetResLoadingShowBtnState, lua::Calling::Instance,
                         &lua::Written<"() -> boolean, number, string, string">);
}  // namespace

void DebugConfig(lua::LuaState& L) {
    lua::BeginClass<D, lua::RootObject>(L, "DebugConfig");
    L.RegFunction("Load", lua::Method<[](D& d, std::string path) { return d.Load(path); }>::Call);
    L.RegFunction("Clear", lua::Method<[](D& d) { d.Clear(); }>::Call);
    // The switches are bound as functions and not as variables, so a script calls them on the
    // instance. Each call asks the object again and the binding caches nothing.
    L.RegFunction("LogViewFlag", lua::Method<[](D& d) { return d.LogViewFlag(); }>::Call);
    L.RegFunction("GMViewFlag", lua::Method<[](D& d) { return d.GMViewFlag(); }>::Call);
    L.RegFunction("PayDebugFlag", lua::Method<[](D& d) { return d.PayDebugFlag(); }>::Call);
    L.RegFunction("GetPayDebugValue", lua::Method<[](D& d) { return d.GetPayDebugValue(); }>::Call);
    L.RegFunction("BattleErrorUploadIP", lua::Method<[](D& d) { return d.BattleErrorUploadIP(); }>::Call);
    L.RegFunction("BattleReplayIP", lua::Method<[](D& d) { return d.BattleReplayIP(); }>::Call);
    L.RegFunction("LoginSceneType", lua::Method<[](D& d) { return d.LoginSceneType(); }>::Call);
    L.RegFunction("GetConfigType", lua::Method<[](D& d) { return d.GetConfigType(); }>::Call);
    L.RegFunction("GetDefaultUIConfigType", lua::Method<[](D& d) { return d.GetDefaultUIConfigType(); }>::Call);
    L.RegFunction("HasLanguageType", lua::Method<[](D& d) { return d.HasLanguageType(); }>::Call);
    L.RegFunction("IsResLoadingShow", lua::Method<[](D& d) { return d.IsResLoadingShow(); }>::Call);
    L.RegFunction("GetResLoadingShowBtnState", GetResLoadingShowBtnState);
    L.RegFunction("GetResLoadingShowNextImgTime", lua::Method<[](D& d) { return d.GetResLoadingShowNextImgTime(); }>::Call);
    L.RegFunction("GetPayCallbackUrl", lua::Method<[](D& d) { return d.GetPayCallbackUrl(); }>::Call);
    // The request address under both of its script names.
    L.RegFunction("GetCWRequestUrl", lua::Method<[](D& d) { return d.GetRKRequestUrl(); }>::Call);
    // Calls the same getter as GetCWRequestUrl above, so the two names lead to one source; a
    // change of the getter has to be made in both lines.
    L.RegFunction("GetRKRequestUrl", lua::Method<[](D& d) { return d.GetRKRequestUrl(); }>::Call);
    L.RegFunction("IsThirdPayOpen", lua::Method<[](D& d) { return d.IsThirdPayOpen(); }>::Call);
    L.RegFunction("IsWebActivityOpen", lua::Method<[](D& d) { return d.IsWebActivityOpen(); }>::Call);
    L.RegFunction("IsOpenInternalPay", lua::Method<[](D& d) { return d.IsOpenInternalPay(); }>::Call);
    L.RegFunction("IsGiftCenterActivityOpen", lua::Method<[](D& d) { return d.IsGiftCenterActivityOpen(); }>::Call);
    L.RegFunction("GetBAPayOpenLevel", lua::Method<[](D& d) { return d.GetBAPayOpenLevel(); }>::Call);
    L.RegFunction("ShowLoginScene2DBG", lua::Method<[](D& d) { return d.ShowLoginScene2DBG(); }>::Call);
    // New constructs nothing: it returns the address of the one Instance(), the same object as
    // DebugConfig.Instance. A Load or Clear through either is therefore seen through the other.
    L.RegFunction("New", lua::Constructors<lua::Static<[] { return &D::Instance(); }>>::Call);
    // Can be read but not replaced by a script, and the pointer is fetched at each access.
    L.RegVar("Instance", lua::Getter<[] { return &D::Instance(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
