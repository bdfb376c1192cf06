// Wrapper of AppFramework.LuaHelper, a static library.
#include "base/Utf.h"
#include "bindings/api/WrapSupport.h"
#include "host/GameManager.h"
#include "core/InputManager.h"
#include "host/LuaHelper.h"
#include "host/LuaManager.h"

namespace bindings::wrap {

namespace {
using H = AppFramework::LuaHelper;

// Registers a static library through which scripts reach managers, scene controls, server texts,
// time, payment and platform services. Most entries bind a LuaHelper function directly; lambdas
// stand where a script value needs converting, as with byte buffers, callbacks and filter masks.
// GetType and GetCSLangTypeList work on the Lua stack by hand, since either may answer nil. Bytes
// only views the string's storage, so its span is valid only while that string lives unchanged.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// The class table registered under a full dotted name, or nil.
int GetType(lua_State* L) {
    // luaL_checkstring raises a Lua error for an argument that is neither a string nor a number.
    // It runs before any C++ object here is constructed, so leaving by that error skips no
    // destructor.
    std::string name = luaL_checkstring(L, 1);
    lua::LuaState* state = lua::LuaState::From(L);
    // An empty name, or a lua_State without a LuaState of its own, answers nil instead of raising
    // an error.
    if (state == nullptr || name.empty()) {
        lua_pushnil(L);
        return 1;
    }
    // The code below relies on PushPath leaving exactly one value on top of the stack, whether or
    // not the path exists.
    state->PushPath(L, name);
    // Only a table counts as a class. If the path leads to a number, say, that number is popped
    // and nil pushed in its place, so the stack still ends with the single result announced by the
    // return value.
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
    return 1;
}
// Nothing reads this constant; its initializer files the signature of GetType during static
// initialisation, because a raw Lua function carries no parameter types.
[[maybe_unused]] const bool kGetTypeDescribed =
    lua::FileDescription(&GetType, lua::Calling::Static, &lua::Written<"(string) -> table">);

// Nil, not an empty table, while the launcher texts hold no language list.
int GetCSLangTypeList(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        // Even an explicit nil counts as an argument, and so does the receiver of a colon call, so
        // scripts must write LuaHelper.GetCSLangTypeList() with a dot and empty parentheses.
        if (lua_gettop(S) != 0) lua::ThrowCountError(S);
        auto list = H::GetCSLangTypeList();
        if (list)
            lua::Stack<std::vector<std::string>>::Push(S, *list);
        else
            lua_pushnil(S);
        // Both branches above push exactly one value, which this count has to match.
        return 1;
    });
}
[[maybe_unused]] const bool kLangListDescribed =
    lua::FileDescription(&GetCSLangTypeList, lua::Calling::Static, &lua::Written<"() -> {string}">);

}  // namespace

// Every registration has to stand between BeginStaticLibs and EndStaticLibs. No constructor or
// property is registered, and the functions take no receiver, so scripts call them with a dot.
void LuaHelper(lua::LuaState& L) {
    L.BeginStaticLibs("LuaHelper");
    L.RegFunction("GetType", &GetType, {"className"});
    // The manager and control getters bind functions, not objects: every call asks LuaHelper
    // again, and the wrapper caches no pointer that could outlive its object.
    L.RegFunction("GetPanelManager", lua::Static<&H::GetPanelManager>::Call);
    L.RegFunction("GetResManager", lua::Static<&H::GetResManager>::Call);
    L.RegFunction("GetAudioManager", lua::Static<&H::GetAudioManager>::Call);
    L.RegFunction("GetPushManager", lua::Static<&H::GetPushManager>::Call);
    L.RegFunction("GetLoginManager", lua::Static<&H::GetLoginManager>::Call);
    L.RegFunction("GetGameManager", lua::Static<&H::GetGameManager>::Call);
    L.RegFunction("GetLuaManager", lua::Static<&H::GetLuaManager>::Call);
    L.RegFunction("GetDownloadManager", lua::Static<&H::GetDownloadManager>::Call);
    L.RegFunction("GetMe", lua::Static<&H::GetMe>::Call);
    L.RegFunction("GetMyGuild", lua::Static<&H::GetMyGuild>::Call);
    // A Lua string serves as the byte buffer. Bytes passes its size along, so a zero byte in the
    // middle does not end the data: "a\0b" arrives as three bytes. The view refers to buffer and
    // is valid only during this call.
    L.RegFunction("OnCallLuaFunc", lua::Static<[](const std::string& buffer, lua::LuaFunction fn) {
                      H::OnCallLuaFunc(Bytes(buffer), fn);
                  }>::Call,
                  {"buffer", "callback(bytes)"});
    L.RegFunction("OnJsonCallFunc", lua::Static<&H::OnJsonCallFunc>::Call, {"text", "callback(text)"});
    L.RegFunction("GetInputManager", lua::Static<&H::GetInputManager>::Call);
    L.RegFunction("GetGameTownSceneControl", lua::Static<&H::GetGameTownSceneControl>::Call);
    L.RegFunction("GetGameTownShaderControl", lua::Static<&H::GetGameTownShaderControl>::Call);
    L.RegFunction("GetHomeSceneControl", lua::Static<&H::GetHomeSceneControl>::Call);
    L.RegFunction("GetGuildSceneControl", lua::Static<&H::GetGuildSceneControl>::Call);
    L.RegFunction("GetFadeInOutControl", lua::Static<&H::GetFadeInOutControl>::Call);
    L.RegFunction("GetNetConnectingControl", lua::Static<&H::GetNetConnectingControl>::Call);
    L.RegFunction("GetDialogueMgr", lua::Static<&H::GetDialogueMgr>::Call);
    L.RegFunction("GetShowUIModel", lua::Static<&H::GetShowUIModel>::Call);
    L.RegFunction("GetShowCharacterModel", lua::Static<&H::GetShowCharacterModel>::Call);
    L.RegFunction("GetServerNameByID", lua::Static<&H::GetServerNameByID>::Call, {"id"});
    L.RegFunction("GetServerDebugFileContent", lua::Static<&H::GetServerDebugFileContent>::Call);
    L.RegFunction("GetServerPackageConfigContent", lua::Static<&H::GetServerPackageConfigContent>::Call);
    L.RegFunction("GetTickCount", lua::Static<&H::GetTickCount>::Call);
    L.RegFunction("GetCurTime", lua::Static<&H::GetCurTime>::Call);
    L.RegFunction("GetCurLocalTime", lua::Static<&H::GetCurLocalTime>::Call);
    L.RegFunction("RegisterNormalTimePoint", lua::Static<&H::RegisterNormalTimePoint>::Call, {"frames"});
    L.RegFunction("RegisterScalableTimePoint", lua::Static<&H::RegisterScalableTimePoint>::Call, {"frames"});
    // Scripts look functions up by the registered string, so this spelling, like that of
    // IsSupporThirdPay below, is part of the script interface and cannot be corrected here alone.
    L.RegFunction("RegesiterTimerCallBack", lua::Static<[](lua::LuaFunction fn) {
                      if (!fn) {
                          // Nil is passed on as a null callback; wrapping the empty function would
                          // give a callback that looks set but has nothing to call.
                          H::RegesiterTimerCallBack(nullptr);
                          return;
                      }
                      // The lambda captures fn by value, so the function reference lives as long
                      // as the callback is kept. The script function receives the time point first
                      // and the scaled flag second.
                      H::RegesiterTimerCallBack([fn](double point, bool scaled) { CallLogged(fn, {point, scaled}); });
                  }>::Call,
                  {"callback(timePoint, scaled)"});
    L.RegFunction("SetReconnectSilentModel", lua::Static<&H::SetReconnectSilentModel>::Call, {"on"});
    L.RegFunction("SetReconnectForceSilentModel", lua::Static<&H::SetReconnectForceSilentModel>::Call, {"on"});
    L.RegFunction("SetGameData", lua::Static<&H::SetGameData>::Call, {"mission", "state", "reason"});
    L.RegFunction("SetEconomy", lua::Static<&H::SetEconomy>::Call, {"item", "count", "price"});
    L.RegFunction("PayItem", lua::Static<&H::PayItem>::Call, {"order", "callback(result)"});
    L.RegFunction("PaySuccess", lua::Static<&H::PaySuccess>::Call, {"order"});
    L.RegFunction("GetPlatformFlag", lua::Static<&H::GetPlatformFlag>::Call);
    L.RegFunction("SetAutoDefineEvent", lua::Static<&H::SetAutoDefineEvent>::Call, {"id", "json"});
    L.RegFunction("HasFilterWord", lua::Static<&H::HasFilterWord>::Call, {"text"});
    L.RegFunction("SetWordFilterPattern", lua::Static<&H::SetWordFilterPattern>::Call, {"extra"});
    // The mask is its UTF-16 code; a text mask (older scripts) gives its first code unit.
    L.RegFunction("FilterWord", lua::Overloads<lua::Static<[](const std::string& t) { return H::FilterWord(t); }>,
                                               lua::Static<[](const std::string& t, char16_t mask) {
                                                   // A number is taken directly as the code unit: 42
                                                   // masks with '*' and 35 with '#'.
                                                   return H::FilterWord(t, mask);
                                               }>,
                                               lua::Static<[](const std::string& t, const std::string& mask) {
                                                   // The text is converted from UTF-8 first, because
                                                   // the mask is a UTF-16 unit and not a byte. Thus
                                                   // "#x" masks with '#', and an empty text falls back
                                                   // to '*', which also keeps m[0] from being read on
                                                   // an empty string.
                                                   std::u16string m = base::Utf8ToUtf16(mask);
                                                   return H::FilterWord(t, m.empty() ? u'*' : m[0]);
                                               }>>::Call,
                  {"text", "mask"});
    L.RegFunction("IsValidName", lua::Static<&H::IsValidName>::Call, {"text"});
    L.RegFunction("GetSystemLanguageName", lua::Static<&H::GetSystemLanguageName>::Call);
    L.RegFunction("IsSupporThirdPay", lua::Static<&H::IsSupporThirdPay>::Call);
    L.RegFunction("IsSupportWebActivity", lua::Static<&H::IsSupportWebActivity>::Call);
    L.RegFunction("IsIOSSPMode", lua::Static<&H::IsIOSSPMode>::Call);
    L.RegFunction("ShowLogForGM", lua::Static<&H::ShowLogForGM>::Call);
    L.RegFunction("SwitchAccBySDK", lua::Static<&H::SwitchAccBySDK>::Call, {"kind"});
    L.RegFunction("ShowPersonalCenter", lua::Static<&H::ShowPersonalCenter>::Call);
    L.RegFunction("ShowCustomService", lua::Static<&H::ShowCustomService>::Call);
    L.RegFunction("CompleteTutorial", lua::Static<&H::CompleteTutorial>::Call);
    L.RegFunction("ChangeLanguage", lua::Static<&H::ChangeLanguage>::Call, {"language"});
    // Registered without lua::Static because the function checks its own argument count, pushes
    // its own result and already runs inside lua::Protected.
    L.RegFunction("GetCSLangTypeList", &GetCSLangTypeList);
    L.RegFunction("IsReviewMode", lua::Static<&H::IsReviewMode>::Call);
    L.EndStaticLibs();
}

}  // namespace bindings::wrap
