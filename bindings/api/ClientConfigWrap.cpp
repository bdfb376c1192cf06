// Wrapper of ClientConfig: the build's settings record (a data asset); every field readable and
// writable.
#include "bindings/api/LaunchWraps.h"
#include "engine/assets/DataAsset.h"
#include "launch/config/ClientConfig.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"

namespace bindings::wrap {

namespace {
using CC = ::ClientConfig;

// Languages: nil while absent; a table of names otherwise.
int GetLanguages(lua_State* L) {
    // Either path pushes exactly one value, as the returned 1 promises. A list that exists but
    // holds no names takes the second path, so a script can tell it from an absent one.
    return lua::Protected(L, [](lua_State* s) {
        CC* self = lua::detail::ReadSelf<CC>(s);
        if (!self->Languages) {
            lua_pushnil(s);
        } else {
            lua::Stack<std::vector<std::string>>::Push(s, *self->Languages);
        }
        return 1;
    });
}
// The constant exists so that FileDescription runs during static initialisation. It supplies the
// type {string}, which cannot be read off a raw lua_State function; the attribute keeps the unread
// constant from raising a warning.
[[maybe_unused]] const bool kLanguagesDescribed =
    lua::FileDescription(&GetLanguages, lua::Calling::Instance, &lua::Written<"{string}">);

// Counterpart of GetLanguages, with the assigned value in stack slot 2. Assigning nil empties the
// optional, so the next read gives nil again. A table replaces the whole list and is not merged:
// after {"en", "de"} exactly these two names are stored, whatever was there before.
int SetLanguages(lua_State* L) {
    return lua::Protected(L, [](lua_State* s) {
        CC* self = lua::detail::ReadSelf<CC>(s);
        if (lua_isnil(s, 2)) {
            self->Languages.reset();
        } else {
            self->Languages = lua::Stack<std::vector<std::string>>::Read(s, 2);
        }
        return 0;
    });
}
}  // namespace

void ClientConfig(lua::LuaState& L) {
    lua::BeginClass<CC, engine::DataAsset>(L, "ClientConfig");
    L.RegFunction("ToString", lua::Method<[](CC& c) { return c.ToString(); }>::Call);
    // New goes through CC::Create and not through a bare constructor, so a record made by a script
    // is set up the way Create does it.
    L.RegFunction("New", lua::Constructors<lua::Static<[] { return CC::Create(); }>>::Call);
    L.RegVar("Version", lua::Getter<&CC::Version>::Call, lua::Setter<&CC::Version>::Call);
    L.RegVar("FileServerUrl", lua::Getter<&CC::FileServerUrl>::Call, lua::Setter<&CC::FileServerUrl>::Call);
    L.RegVar("AnalyticsAppID", lua::Getter<&CC::AnalyticsAppID>::Call, lua::Setter<&CC::AnalyticsAppID>::Call);
    L.RegVar("Sdkid", lua::Getter<&CC::Sdkid>::Call, lua::Setter<&CC::Sdkid>::Call);
    L.RegVar("GameID", lua::Getter<&CC::GameID>::Call, lua::Setter<&CC::GameID>::Call);
    L.RegVar("LoadingGroupID", lua::Getter<&CC::LoadingGroupID>::Call, lua::Setter<&CC::LoadingGroupID>::Call);
    L.RegVar("LogoID", lua::Getter<&CC::LogoID>::Call, lua::Setter<&CC::LogoID>::Call);
    L.RegVar("LogoType", lua::Getter<&CC::LogoType>::Call, lua::Setter<&CC::LogoType>::Call);
    L.RegVar("LogoText", lua::Getter<&CC::LogoText>::Call, lua::Setter<&CC::LogoText>::Call);
    // Passed without the Getter and Setter adapters, because both functions already have the
    // lua_State signature and handle the optional themselves.
    L.RegVar("Languages", GetLanguages, SetLanguages);
    L.RegVar("XORKey", lua::Getter<&CC::XORKey>::Call, lua::Setter<&CC::XORKey>::Call);
    L.RegVar("DESKey", lua::Getter<&CC::DESKey>::Call, lua::Setter<&CC::DESKey>::Call);
    L.RegVar("ReviewArtContent", lua::Getter<&CC::ReviewArtContent>::Call, lua::Setter<&CC::ReviewArtContent>::Call);
    L.RegVar("ReviewUI", lua::Getter<&CC::ReviewUI>::Call, lua::Setter<&CC::ReviewUI>::Call);
    L.RegVar("IncludeAssetBundle", lua::Getter<&CC::IncludeAssetBundle>::Call, lua::Setter<&CC::IncludeAssetBundle>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
