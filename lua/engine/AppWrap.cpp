// The engine's application services as scripts see them: Debug, Application, Screen, Time,
// SleepTimeout and QualitySettings (static libraries), with their enumerations.

#include "engine/app/Application.h"
#include "engine/app/KeyCode.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/Screen.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {
using engine::Application;
using engine::Debug;
using engine::LogType;
using engine::Object;
using engine::Screen;
using engine::Time;
}  // namespace

namespace {

// Scripts log any value: its text as Lua's tostring gives it, with an optional context object.
template <LogType Type>
int LogBody(lua_State* L) {
    int n = lua_gettop(L);
    if (n < 1 || n > 2) ThrowCountError(L);
    const Object* context = n == 2 ? ReadObject<Object>(L, 2) : nullptr;
    // tostring may run a script's __tostring, which may log again.
    NativeCallDepth depth;
    if (depth.TooDeep()) throw std::runtime_error(kNativeStackOverflow);
    lua_getglobal(L, "tostring");
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    size_t len = 0;
    const char* text = lua_tolstring(L, -1, &len);
    Debug::Write(Type, std::string(text ? text : "", len), context);
    lua_pop(L, 1);
    return 0;
}

template <LogType Type>
int Log(lua_State* L) {
    return Protected(L, LogBody<Type>);
}
constexpr auto kLogDescribe = &Written<"(any)\n(any, OrbitEngine.Object)">;
[[maybe_unused]] const bool kLogsDescribed = FileDescription(Log<LogType::Log>, Calling::Static, kLogDescribe) &&
                                             FileDescription(Log<LogType::Warning>, Calling::Static, kLogDescribe) &&
                                             FileDescription(Log<LogType::Error>, Calling::Static, kLogDescribe);

}  // namespace

void RegisterDebug(LuaState& s) {
    s.BeginStaticLibs("Debug");
    s.RegFunction("Log", Log<LogType::Log>);
    s.RegFunction("LogWarning", Log<LogType::Warning>);
    s.RegFunction("LogError", Log<LogType::Error>);
    s.RegFunction("Assert", Overloads<Static<[](bool c) { Debug::Assert(c); }>,
                                      Static<[](bool c, std::string m) { Debug::Assert(c, m); }>>::Call);
    s.EndStaticLibs();
}

void RegisterLogType(LuaState& s) {
    RegisterEnum<LogType>(s, "LogType",
                          {{"Error", LogType::Error},
                           {"Assert", LogType::Assert},
                           {"Warning", LogType::Warning},
                           {"Log", LogType::Log},
                           {"Exception", LogType::Exception}});
}

void RegisterApplication(LuaState& s) {
    s.BeginStaticLibs("Application");
    s.RegFunction("OpenURL", Static<[](std::string_view url) { Application::OpenURL(url); }>::Call);
    s.RegFunction(
        "Quit",
        Overloads<Static<[] { Application::Quit(); }>, Static<[](int code) { Application::Quit(code); }>>::Call);
    Var<&Application::persistentDataPath>(s, "persistentDataPath");
    Var<&Application::streamingAssetsPath>(s, "streamingAssetsPath");
    Var<&Application::dataPath>(s, "dataPath");
    Var<&Application::temporaryCachePath>(s, "temporaryCachePath");
    Var<&Application::platform>(s, "platform");
    Var<&Application::isMobilePlatform>(s, "isMobilePlatform");
    Var<&Application::isEditor>(s, "isEditor");
    Var<&Application::isPlaying>(s, "isPlaying");
    Var<&Application::isFocused>(s, "isFocused");
    Var<&Application::internetReachability>(s, "internetReachability");
    Var<&Application::version>(s, "version");
    Var<&Application::identifier>(s, "identifier");
    Var<&Application::productName>(s, "productName");
    Var<&Application::companyName>(s, "companyName");
    Var<&Application::targetFrameRate, &Application::SetTargetFrameRate>(s, "targetFrameRate");
    Var<&Application::runInBackground, &Application::SetRunInBackground>(s, "runInBackground");
    // The language enumeration has no table: it crosses as its number.
    Var<[] { return static_cast<int>(Application::systemLanguage()); }>(s, "systemLanguage");
    s.EndStaticLibs();
}

void RegisterRuntimePlatform(LuaState& s) {
    using engine::RuntimePlatform;
#define ORBIT_LUA_MEMBER(name, value) {#name, RuntimePlatform::name},
    RegisterEnum<RuntimePlatform>(s, "RuntimePlatform", {ORBIT_RUNTIME_PLATFORMS(ORBIT_LUA_MEMBER)});
#undef ORBIT_LUA_MEMBER
}

void RegisterNetworkReachability(LuaState& s) {
    using engine::NetworkReachability;
    RegisterEnum<NetworkReachability>(
        s, "NetworkReachability",
        {{"NotReachable", NetworkReachability::NotReachable},
         {"ReachableViaCarrierDataNetwork", NetworkReachability::ReachableViaCarrierDataNetwork},
         {"ReachableViaLocalAreaNetwork", NetworkReachability::ReachableViaLocalAreaNetwork}});
}

void RegisterScreen(LuaState& s) {
    s.BeginStaticLibs("Screen");
    s.RegFunction(
        "SetResolution",
        Overloads<Static<[](int w, int h, bool full) { Screen::SetResolution(w, h, full); }>,
                  Static<[](int w, int h, bool full, int rate) { Screen::SetResolution(w, h, full, rate); }>>::Call);
    Var<&Screen::width>(s, "width");
    Var<&Screen::height>(s, "height");
    Var<&Screen::dpi>(s, "dpi");
    Var<&Screen::orientation, &Screen::SetOrientation>(s, "orientation");
    Var<&Screen::fullScreen, &Screen::SetFullScreen>(s, "fullScreen");
    Var<&Screen::currentResolution>(s, "currentResolution");
    Var<&Screen::sleepTimeout, &Screen::SetSleepTimeout>(s, "sleepTimeout");
    s.EndStaticLibs();
}

void RegisterScreenOrientation(LuaState& s) {
    using engine::ScreenOrientation;
    RegisterEnum<ScreenOrientation>(s, "ScreenOrientation",
                                    {{"Unknown", ScreenOrientation::Unknown},
                                     {"Portrait", ScreenOrientation::Portrait},
                                     {"PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown},
                                     {"LandscapeLeft", ScreenOrientation::LandscapeLeft},
                                     {"Landscape", ScreenOrientation::Landscape},
                                     {"LandscapeRight", ScreenOrientation::LandscapeRight},
                                     {"AutoRotation", ScreenOrientation::AutoRotation}});
}

void RegisterTime(LuaState& s) {
    s.BeginStaticLibs("Time");
    Var<&Time::deltaTime>(s, "deltaTime");
    Var<&Time::unscaledDeltaTime>(s, "unscaledDeltaTime");
    Var<&Time::time>(s, "time");
    Var<&Time::unscaledTime>(s, "unscaledTime");
    Var<&Time::realtimeSinceStartup>(s, "realtimeSinceStartup");
    Var<&Time::timeScale, &Time::SetTimeScale>(s, "timeScale");
    Var<&Time::fixedDeltaTime, &Time::SetFixedDeltaTime>(s, "fixedDeltaTime");
    Var<&Time::fixedTime>(s, "fixedTime");
    Var<&Time::maximumDeltaTime, &Time::SetMaximumDeltaTime>(s, "maximumDeltaTime");
    Var<&Time::smoothDeltaTime>(s, "smoothDeltaTime");
    Var<&Time::frameCount>(s, "frameCount");
    s.EndStaticLibs();
}

void RegisterSleepTimeout(LuaState& s) {
    s.BeginStaticLibs("SleepTimeout");
    s.RegConstant("NeverSleep", static_cast<double>(engine::SleepTimeout::NeverSleep));
    s.RegConstant("SystemSetting", static_cast<double>(engine::SleepTimeout::SystemSetting));
    s.EndStaticLibs();
}

void RegisterQualitySettings(LuaState& s) {
    using engine::QualitySettings;
    s.BeginStaticLibs("QualitySettings");
    StaticFn<&QualitySettings::GetQualityLevel>(s, "GetQualityLevel");
    s.RegFunction(
        "SetQualityLevel",
        Overloads<Static<[](int level) { QualitySettings::SetQualityLevel(level); }>,
                  Static<[](int level, bool expensive) { QualitySettings::SetQualityLevel(level, expensive); }>>::Call);
    Var<&QualitySettings::names>(s, "names");
    Var<&QualitySettings::vSyncCount, &QualitySettings::SetVSyncCount>(s, "vSyncCount");
    Var<&QualitySettings::antiAliasing, &QualitySettings::SetAntiAliasing>(s, "antiAliasing");
    s.EndStaticLibs();
}

void RegisterKeyCode(LuaState& s) {
    using engine::KeyCode;
#define ORBIT_LUA_MEMBER(name, value) {#name, KeyCode::name},
    RegisterEnum<KeyCode>(s, "KeyCode", {ORBIT_KEYCODES(ORBIT_LUA_MEMBER)});
#undef ORBIT_LUA_MEMBER
}

}  // namespace lua::engine_wrap
