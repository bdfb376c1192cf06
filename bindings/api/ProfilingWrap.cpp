// Wrappers of the profiling aids, the file lister and the anti-repeat window.
#include "bindings/api/WrapSupport.h"
#include "core/CoreServices.h"
#include "core/DelayLuaFun.h"
#include "core/KVProfiler.h"
#include "core/LuaProfiler.h"
#include "core/OrbitBattleVersion.h"
#include "lua/LuaEnum.h"
#include "lua/engine/WrapKit.h"

namespace bindings::wrap {

// Opened with BeginStaticLibs rather than as a class: there is no base and no New, so scripts use
// the table itself and never hold an instance.
void LuaProfiler(lua::LuaState& L) {
    L.BeginStaticLibs("LuaProfiler");
    L.RegFunction("Clear", lua::Static<&::LuaProfiler::Clear>::Call);
    L.RegFunction("GetID", lua::Static<&::LuaProfiler::GetID>::Call, {"name"});
    L.RegFunction("BeginSample", lua::Static<&::LuaProfiler::BeginSample>::Call, {"id"});
    L.RegFunction("EndSample", lua::Static<&::LuaProfiler::EndSample>::Call);
    // The getter returns a copy, so a change a script makes to what it read reaches the native
    // list only when it is assigned back. The setter replaces the whole list.
    L.RegVar("list", lua::Getter<[] { return ::LuaProfiler::list; }>::Call,
             lua::Setter<[](std::vector<std::string> v) { ::LuaProfiler::list = std::move(v); }>::Call);
    L.EndStaticLibs();
}

void SoundType(lua::LuaState& L) {
    using S = AppFramework::SoundType;
    lua::RegisterEnum<S>(L, "SoundType", {{"BGM", S::BGM}, {"SE", S::SE}, {"Skill", S::Skill}});
}

void KVProfiler(lua::LuaState& L) {
    using K = ::KVProfiler;
    lua::engine_wrap::BeginComponent<K, engine::Behaviour>(L, "KVProfiler");
    L.RegVar("RefreshInterval", lua::Getter<&K::RefreshInterval>::Call, lua::Setter<&K::RefreshInterval>::Call);
    // Reading gives an empty function whatever was set: the native field holds a C++ closure, from
    // which the Lua function is not recovered. A script that wants to restore its callback must
    // keep it itself.
    L.RegVar("RefreshAction", lua::Getter<[](K&) { return lua::LuaFunction(); }>::Call,
             lua::Setter<[](K& k, lua::LuaFunction fn) {
                 // Nil arrives as an empty function and has to clear the field; wrapped like the
                 // others it would leave a non-empty action with nothing to call.
                 if (!fn) {
                     k.RefreshAction = nullptr;
                 } else {
                     // The closure captures the function by value and so keeps its own reference
                     // to it after this setter returns. The callback gets no arguments.
                     k.RefreshAction = [fn] { CallLogged(fn, {}); };
                 }
             }>::Call);
    L.RegVar("FPS", lua::Getter<&K::FPS>::Call, nullptr);
    // The four memory readings take no instance and call the native function at every read, so a
    // script sees the value of that moment and not a stored one.
    L.RegVar("TotalAllocMemory", lua::Getter<[] { return K::TotalAllocMemory(); }>::Call, nullptr);
    L.RegVar("TotalUsedMemory", lua::Getter<[] { return K::TotalUsedMemory(); }>::Call, nullptr);
    L.RegVar("HeapAllocMemory", lua::Getter<[] { return K::HeapAllocMemory(); }>::Call, nullptr);
    L.RegVar("HeapUsedMemory", lua::Getter<[] { return K::HeapUsedMemory(); }>::Call, nullptr);
    L.EndClass();
}

void DelayLuaFun(lua::LuaState& L) {
    using D = ::DelayLuaFun;
    lua::BeginClass<D, lua::RootObject>(L, "DelayLuaFun");
    L.RegFunction("SetNow", lua::Static<&D::SetNow>::Call);
    L.RegFunction("ClearTime", lua::Static<&D::ClearTime>::Call);
    L.RegFunction("IsInCountDown", lua::Static<&D::IsInCountDown>::Call);
    // Ctor lists no argument types, so New takes none.
    L.RegFunction("New", lua::Constructors<lua::Ctor<D>>::Call);
    L.EndClass();
}

void OrbitBattleVersion(lua::LuaState& L) {
    using O = ::OrbitBattleVersion;
    lua::BeginClass<O, lua::RootObject>(L, "OrbitBattleVersion");
    L.RegFunction("GetPathFileList", lua::Static<&O::GetPathFileList>::Call, {"path"});
    L.RegFunction("New", lua::Constructors<lua::Ctor<O>>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
