// Wrapper of LanguageMgr and its LanguageMgr.Config.
#include "bindings/api/DataWraps.h"
#include "data/LanguageMgr.h"
#include "lua/Wrap.h"

namespace bindings::wrap {

namespace {
using M = ::LanguageMgr;
using Config = ::LanguageMgr::Config;

// An absent list (nil) changes nothing; a table is read as a list of names.
int SetSupportBody(lua_State* L) {
    // The three stack slots are self, the list and the flag. The list cannot simply be omitted: a
    // script that wants no change to it passes nil explicitly, as in mgr:SetSupport(nil, true).
    if (lua_gettop(L) != 3) lua::ThrowCountError(L);
    M* self = lua::detail::ReadSelf<M>(L);
    // Nil and an empty table differ: nil leaves the optional empty, while {} gives an optional
    // that holds a list of no names.
    std::optional<std::vector<std::string>> names;
    if (!lua_isnil(L, 2)) names = lua::Stack<std::vector<std::string>>::Read(L, 2);
    self->SetSupport(names, lua::Stack<bool>::Read(L, 3));
    return 0;
}
int SetSupport(lua_State* L) { return lua::Protected(L, SetSupportBody); }
// The constant exists for its initializer, which files the script signature during static
// initialisation. SetSupport is a raw Lua function, so its C++ type says nothing about its
// arguments.
[[maybe_unused]] const bool kSetSupportDescribed =
    lua::FileDescription(&SetSupport, lua::Calling::Instance, &lua::Written<"({string}, boolean)">);

// Taking the manager as first parameter lets lua::Method bind these free functions like members,
// with the argument and result types spelled out.
void SetSavedLanguage(M& m, const std::string& name) { m.SetSavedLanguage(name); }
std::optional<std::string> FindVariant(M& m, const std::string& name) { return m.FindVariant(name); }
// Scripts receive a list, so the set is copied into a vector. Its order is that of std::set,
// sorted and without duplicates: "b", "a", "b" would arrive as "a", "b".
std::vector<std::string> GetUnusedVariant(M& m, const std::string& name) {
    const std::set<std::string> set = m.GetUnusedVariant(name);
    return {set.begin(), set.end()};
}
}  // namespace

// Registers the manager without a constructor; scripts obtain it from Instance. The properties
// have no setter, so scripts change its state through the methods.
void LanguageMgr(lua::LuaState& L) {
    lua::BeginClass<M, lua::RootObject>(L, "LanguageMgr");
    L.RegFunction("SetSavedLanguage", lua::Method<&SetSavedLanguage>::Call, {"name"});
    L.RegFunction("SetSupport", &SetSupport);
    L.RegFunction("IsSupport", lua::Method<&M::IsSupport>::Call, {"language"});
    L.RegFunction("FindVariant", lua::Method<&FindVariant>::Call, {"name"});
    L.RegFunction("GetUnusedVariant", lua::Method<&GetUnusedVariant>::Call, {"name"});
    L.RegVar("SupportList", lua::Getter<[](M& m) { return m.SupportList(); }>::Call, nullptr);
    // This getter takes no self, so Instance is read on the class, and it yields the address of
    // the singleton, not a copy.
    L.RegVar("Instance", lua::Getter<[] { return &M::Instance(); }>::Call, nullptr);
    L.RegVar("Variant", lua::Getter<[](M& m) { return m.Variant(); }>::Call, nullptr);
    L.RegVar("LanguageName", lua::Getter<[](M& m) { return m.LanguageName(); }>::Call, nullptr);
    L.EndClass();
}

// Registers the nested record, which scripts can create. Display and Variant are writable fields,
// while VariantName and LanguageName are computed by methods and have no setter.
void LanguageMgr_Config(lua::LuaState& L) {
    lua::BeginClass<Config, lua::RootObject>(L, "Config");
    L.RegFunction("New", lua::Constructors<lua::Ctor<Config>>::Call);
    L.RegVar("Display", lua::Getter<&Config::Display>::Call, lua::Setter<&Config::Display>::Call);
    L.RegVar("Variant", lua::Getter<&Config::Variant>::Call, lua::Setter<&Config::Variant>::Call);
    L.RegVar("VariantName", lua::Getter<[](Config& c) { return c.VariantName(); }>::Call, nullptr);
    L.RegVar("LanguageName", lua::Getter<[](Config& c) { return c.LanguageName(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
