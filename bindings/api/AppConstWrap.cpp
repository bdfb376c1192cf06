// Wrapper of AppFramework.AppConst: fixed numbers, read-only texts and the settable statics.
#include "bindings/api/WrapSupport.h"
#include "core/AppConst.h"

namespace bindings::wrap {

namespace {
using C = AppFramework::AppConst;
}  // namespace

// Expands to a read-only property whose script name is the C++ name: ORBIT_RO_TEXT(AppName)
// registers "AppName". It relies on L and C being visible where it is used, and the semicolon
// comes from the caller. Each read builds a std::string.
#define ORBIT_RO_TEXT(name) \
    L.RegVar(#name, lua::Getter<[] { return std::string(C::name); }>::Call, nullptr)
// The same with a setter. The static is read afresh each time, so scripts see changes made by
// native code, and native code sees theirs.
#define ORBIT_RW_TEXT(name)                                                  \
    L.RegVar(#name, lua::Getter<[] { return C::name; }>::Call,               \
             lua::Setter<[](std::string v) { C::name = std::move(v); }>::Call)

void AppConst(lua::LuaState& L) {
    lua::BeginClass<C, lua::RootObject>(L, "AppConst");
    L.RegFunction("New", lua::Constructors<lua::Ctor<C>>::Call);
    // Registered as the numbers the scripts compare with, not read from the class.
    L.RegConstant("DebugMode", 0.0);
    L.RegConstant("LuaByteMode", 1.0);
    L.RegConstant("LuaBundleMode", 0.0);
    // A live static, unlike the constants around it, which keep the number given at registration.
    L.RegVar("SceneBundleMode", lua::Getter<[] { return C::SceneBundleMode; }>::Call,
             lua::Setter<[](bool v) { C::SceneBundleMode = v; }>::Call);
    L.RegConstant("TimerInterval", 1.0);
    ORBIT_RO_TEXT(AppName);
    ORBIT_RO_TEXT(LuaTempDir);
    ORBIT_RO_TEXT(AppPrefix);
    ORBIT_RO_TEXT(ExtName);
    ORBIT_RO_TEXT(AssetDir);
    ORBIT_RO_TEXT(WebUrl);
    ORBIT_RO_TEXT(ABZipFileName);
    ORBIT_RO_TEXT(ClientVersionName);
    ORBIT_RO_TEXT(FilesSizeName);
    ORBIT_RO_TEXT(FilesTextVerifyName);
    ORBIT_RO_TEXT(FilesMD5Name);
    ORBIT_RO_TEXT(VersionCodeOrBuildNumber);
    ORBIT_RO_TEXT(NewSetupCheckStringKeyStr);
    ORBIT_RO_TEXT(ZipInfoFileName);
    // Registered as text, and any string counts as true in a Lua condition, so scripts have to
    // compare its content.
    ORBIT_RO_TEXT(IsMiniClient);
    ORBIT_RO_TEXT(DecryptKey);
    ORBIT_RO_TEXT(ExtraFileName);
    ORBIT_RO_TEXT(FileServerUrlKey);
    ORBIT_RO_TEXT(Sdkid);
    ORBIT_RW_TEXT(PkgCustomCfgFileName);
    ORBIT_RW_TEXT(FileServerUrlFileName);
    ORBIT_RW_TEXT(SdkIdFileName);
    ORBIT_RO_TEXT(BuildSettingPath);
    ORBIT_RW_TEXT(UserId);
    L.RegVar("SocketPort", lua::Getter<[] { return C::SocketPort; }>::Call,
             lua::Setter<[](int v) { C::SocketPort = v; }>::Call);
    ORBIT_RW_TEXT(SocketAddress);
    L.RegConstant("Online", 1.0);
    L.RegConstant("Offline", 2.0);
    // Calls FrameworkRoot() at every read; scripts cannot assign it.
    L.RegVar("FrameworkRoot", lua::Getter<[] { return C::FrameworkRoot(); }>::Call, nullptr);
    L.EndClass();
}

#undef ORBIT_RO_TEXT
#undef ORBIT_RW_TEXT

}  // namespace bindings::wrap
