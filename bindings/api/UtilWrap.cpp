// Wrapper of AppFramework.Util: static members only.
#include <cfloat>
#include <climits>
#include <cmath>

#include "bindings/api/WrapSupport.h"
#include "core/LuaBehaviour.h"
#include "core/KVProfiler.h"
#include "core/Util.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "lua/EngineValues.h"
#include "lua/Int64.h"
#include "lua/engine/WrapKit.h"

namespace bindings::wrap {

namespace {
using U = AppFramework::Util;

// Works on the raw stack because the number of arguments and results is open, which a fixed C++
// signature could not express. CallMethod("Bag", "Open", 5) reads "Bag" and "Open" from the first
// two places, gathers everything from the third on, here the 5, and returns whatever the called
// function gave.
int CallMethod(lua_State* L) {
    // The bodies of these raw functions can throw C++ exceptions, so they run inside
    // lua::Protected and not directly in the function that Lua calls.
    return lua::Protected(L, [](lua_State* S) -> int {
        // Copied into strings at once: the pointer that luaL_checkstring returns is only good
        // while the value stays on the Lua stack.
        std::string module = luaL_checkstring(S, 1);
        std::string func = luaL_checkstring(S, 2);
        return PushResults(S, U::CallMethod(module, func, ArgsFrom(S, 3)));
    });
}
// The constant is there for its initialiser, which files the signature while static objects are
// set up. A raw function shows only lua_State* to the compiler, so its script signature has to be
// written by hand and kept in step with the body. Nothing reads the value, hence the attribute.
[[maybe_unused]] const bool kCallMethodDescribed =
    lua::FileDescription(&CallMethod, lua::Calling::Static, &lua::Written<"(string, string, ...) -> {any}">);

int Md5File(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        // Filled by md5file as an out parameter. Starting from 0 gives the script a defined number
        // even if the call leaves it alone.
        std::int64_t size = 0;
        std::string md5 = U::md5file(luaL_checkstring(S, 1), size);
        // The digest is pushed first and the size second; this order is what the description below
        // promises as string, integer.
        lua_pushlstring(S, md5.data(), md5.size());
        lua::PushWholeNumber(S, size);
        return 2;
    });
}
[[maybe_unused]] const bool kMd5FileDescribed =
    lua::FileDescription(&Md5File, lua::Calling::Static, &lua::Written<"(string) -> string, integer">);

// Both integral: the integer range (maximum excluded); otherwise the float range.
// A bound that fits neither range is an argument error: converting it would be undefined.
double Random(double min, double max) {
    // Guards the casts to int below. NaN fails the comparison with its own truncated value;
    // infinity passes that one but fails the range test.
    const auto isInt = [](double v) { return std::trunc(v) == v && v >= INT_MIN && v <= INT_MAX; };
    // Random(1, 10) takes the integer form and can give 1 to 9. Random(1, 2.5) takes the float
    // form because one bound has a fraction, and so does Random(0, 3000000000), whose upper bound
    // is above INT_MAX. A bound written 1.0 counts as integral.
    if (isInt(min) && isInt(max)) return U::Random(static_cast<int>(min), static_cast<int>(max));
    const auto check = [](double v, int pos) {
        // Only finite values beyond FLT_MAX, about 3.4e38, are refused; infinity and NaN have
        // float counterparts and pass. A maximum of 1e39 raises an error that names argument 2.
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) throw lua::ArgError(pos, "number out of range");
    };
    // The minimum is checked first, so when both bounds are too large the error names argument 1.
    check(min, 1);
    check(max, 2);
    return U::Random(static_cast<float>(min), static_cast<float>(max));
}

// The out text becomes a second result: ok, text.
int ReadAsset(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        auto* bundle = lua::ReadObject<engine::AssetBundle>(S, 1);
        // A missing bundle is raised as a script error, unlike a failed read, which comes back as
        // false.
        if (bundle == nullptr) throw std::invalid_argument("ReadAssetFromABFile: an AssetBundle is expected");
        std::string text;
        bool ok = U::ReadAssetFromABFile(bundle, luaL_checkstring(S, 2), text);
        lua_pushboolean(S, ok);
        // Pushed with its length, so zero bytes inside the asset do not cut it short. The text is
        // returned after a failed read too, and is empty if the call wrote nothing.
        lua_pushlstring(S, text.data(), text.size());
        return 2;
    });
}
[[maybe_unused]] const bool kReadAssetDescribed =
    lua::FileDescription(&ReadAsset, lua::Calling::Static,
                         &lua::Written<"(OrbitEngine.AssetBundle, string) -> boolean, string">);

// Component types that scripts may add by class table, and how to get or add each.
struct ComponentKind {
    // Serves as the identity of the kind: KindAt gets the class table of this node and compares it
    // with the script's argument.
    const lua::ClassNode* node;
    // Pushes the component itself, because the concrete type is known only inside the function and
    // is lost once a kind has been chosen from the array.
    void (*getOrAdd)(lua_State* L, engine::GameObject* go);
    void (*setAll)(engine::GameObject* go, bool enabled);
};
template <class T>
void GetOrAddOf(lua_State* L, engine::GameObject* go) {
    // Leaves exactly one value on the stack, which GetOrAddComponent relies on when it returns 1.
    lua::PushObject(L, U::GetOrAddComponent<T>(go));
}
template <class T>
ComponentKind KindOf() {
    // Pointers to template instances hide T, so kinds of unrelated types fit into one array.
    return {&lua::NodeOf<T>(), &GetOrAddOf<T>, &U::SetAllSubNodeComponentsState<T>};
}
// A further type needs only its own KindOf entry here; both GetOrAddComponent and
// SetAllSubNodeComponentsState find it through KindAt.
const ComponentKind kComponents[] = {KindOf<AppFramework::LuaBehaviour>(), KindOf<::KVProfiler>()};

// The kind whose class table is the value at `idx`, or null.
const ComponentKind* KindAt(lua_State* L, int idx) {
    // The index has to be counted from the bottom of the stack, as the callers' 2 and 3 are: once
    // a class table is pushed, -1 would name that table and match itself.
    lua::LuaState* state = lua::LuaState::From(L);
    if (state == nullptr) return nullptr;
    for (const auto& kind : kComponents) {
        // A class without a table is skipped before the pop, so this relies on PushClassTable
        // leaving the stack as it was when it returns false.
        if (!state->PushClassTable(L, kind.node)) continue;
        bool same = lua_rawequal(L, -1, idx) != 0;
        // Popped before the result is looked at, so the stack is balanced on both ways out.
        lua_pop(L, 1);
        if (same) return &kind;
    }
    return nullptr;
}

// Sets the flag of a component that has one; other components have nothing to switch.
void SetComponentEnabled(engine::Component* c, bool enabled) {
    // The casts are tried in turn and the first that fits is used. A null component fails all of
    // them, so nothing happens.
    if (auto* b = dynamic_cast<engine::Behaviour*>(c)) b->SetEnabled(enabled);
    else if (auto* r = dynamic_cast<engine::Renderer*>(c)) r->SetEnabled(enabled);
    else if (auto* col = dynamic_cast<engine::Collider*>(c)) col->SetEnabled(enabled);
    else if (auto* col2 = dynamic_cast<engine::Collider2D*>(c)) col2->SetEnabled(enabled);
}

int SetAllSubNodeComponentsState(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        auto* go = lua::ReadObject<engine::GameObject>(S, 1);
        bool enabled = lua::ReadBoolean(S, 2);
        // A null object is ignored without an error.
        if (go == nullptr) return 0;
        // The listed kinds are tried first and use their own typed function; the return keeps the
        // general route below from running as well.
        if (const ComponentKind* kind = KindAt(S, 3)) {
            kind->setAll(go, enabled);
            return 0;
        }
        // Any other bound component class: its components on the active object and its active
        // descendants.
        lua::engine_wrap::TypeArg type;
        // An argument that names no type turns the call into a silent no-op. Exceptions other than
        // ArgError still travel on to lua::Protected.
        try {
            type = lua::engine_wrap::ReadTypeArg(S, 3);
        } catch (const lua::ArgError&) {
            return 0;
        }
        // Both the operations and this particular one may be absent, in which case nothing is
        // switched. The false argument is what leaves inactive descendants out.
        if (type.ops && type.ops->allInChildren)
            for (engine::Component* c : type.ops->allInChildren(go, false)) SetComponentEnabled(c, enabled);
        return 0;
    });
}
[[maybe_unused]] const bool kSetAllStateDescribed =
    lua::FileDescription(&SetAllSubNodeComponentsState, lua::Calling::Static,
                         &lua::Written<"(OrbitEngine.GameObject, boolean, System.Type)">);

// Any other component type the engine's registry knows, by its class table or type name; null when
// the argument names none.
engine::Component* GetOrAddRegistered(lua_State* L, engine::GameObject* go, int idx) {
    lua::engine_wrap::TypeArg type;
    // The failure is turned into null here, and GetOrAddComponent then raises its own error for
    // it.
    try {
        type = lua::engine_wrap::ReadTypeArg(L, idx);
    } catch (const lua::ArgError&) {
        return nullptr;
    }
    // Both operations are required before this route is taken; a type with only one of them falls
    // through to the lookup by name.
    if (type.ops && type.ops->get && type.ops->add) {
        // Looking before adding makes the call repeatable: a second call returns the component
        // that the first one added.
        if (engine::Component* c = type.ops->get(go)) return c;
        return type.ops->add(go);
    }
    // Checked before the object is touched, so a name the registry does not know ends as null and
    // never reaches AddComponent.
    if (engine::ComponentRegistry::Find(type.name) == nullptr) return nullptr;
    if (engine::Component* c = go->GetComponent(type.name)) return c;
    return go->AddComponent(type.name);
}

int GetOrAddComponent(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        // The exact type is tested because lua_isstring would also accept a number; this way a
        // number goes to ReadObject and is not taken for a path.
        engine::GameObject* go = lua_type(S, 1) == LUA_TSTRING ? U::GetOrCreateObjByPath(lua_tostring(S, 1))
                                                               : lua::ReadObject<engine::GameObject>(S, 1);
        // No object gives nil and not an error, so scripts have to check the result.
        if (go == nullptr) {
            lua_pushnil(S);
            return 1;
        }
        // The listed kinds come before the registry and push their own result, so this branch has
        // nothing left to push.
        if (const ComponentKind* kind = KindAt(S, 2)) {
            kind->getOrAdd(S, go);
            return 1;
        }
        if (engine::Component* c = GetOrAddRegistered(S, go, 2)) {
            lua::PushObject(S, c);
            return 1;
        }
        // Reached when the second argument is neither a listed kind nor a type that
        // GetOrAddRegistered can supply.
        throw std::runtime_error("GetOrAddComponent: this component type cannot be added from scripts");
    });
}
// One line for each accepted first argument, a path or an object.
[[maybe_unused]] const bool kGetOrAddDescribed =
    lua::FileDescription(&GetOrAddComponent, lua::Calling::Static,
                         &lua::Written<"(string, System.Type) -> OrbitEngine.Component\n"
                                       "(OrbitEngine.GameObject, System.Type) -> OrbitEngine.Component">);

}  // namespace

void Util(lua::LuaState& L) {
    lua::BeginClass<U, lua::RootObject>(L, "Util");
    // U::Int is overloaded, so each lambda picks one version by its argument type; a bare &U::Int
    // would be ambiguous. The string form is passed on as a view that lasts only for the call.
    L.RegFunction("Int", lua::Overloads<lua::Static<[](double v) { return U::Int(v); }>,
                                        lua::Static<[](const std::string& s) { return U::Int(std::string_view(s)); }>>::Call);
    L.RegFunction("Float", lua::Static<[](double v) { return U::Float(v); }>::Call);
    L.RegFunction("Long", lua::Overloads<lua::Static<[](double v) { return U::Long(v); }>,
                                         lua::Static<[](const std::string& s) { return U::Long(std::string_view(s)); }>>::Call);
    // This is the function defined above and not U::Random: a script has one kind of number, so
    // the choice between the integer and the float range is made there.
    L.RegFunction("Random", lua::Static<&Random>::Call, {"min", "max"});
    L.RegFunction("Uid", lua::Static<[](const std::string& s) { return U::Uid(s); }>::Call);
    L.RegFunction("GetTime", lua::Static<&U::GetTime>::Call);
    // Scripts pass either a transform or its object.
    L.RegFunction("Child", lua::Overloads<lua::Static<[](engine::GameObject* go, const std::string& path) { return U::Child(go, path); }>,
                                          lua::Static<[](engine::Transform* t, const std::string& path) { return U::Child(t, path); }>>::Call);
    L.RegFunction("Peer", lua::Overloads<lua::Static<[](engine::GameObject* go, const std::string& name) { return U::Peer(go, name); }>,
                                         lua::Static<[](engine::Transform* t, const std::string& name) { return U::Peer(t, name); }>>::Call);
    L.RegFunction("md5", lua::Static<[](const std::string& s) { return U::md5(s); }>::Call);
    // Registered directly, without lua::Static, because it reads and pushes its own stack values;
    // its signature comes from the description filed beside it.
    L.RegFunction("md5file", &Md5File);
    L.RegFunction("ClearChild", lua::Static<[](engine::Transform* t) { U::ClearChild(t); }>::Call);
    L.RegFunction("ClearMemory", lua::Static<&U::ClearMemory>::Call);
    L.RegFunction("GetRelativePath", lua::Static<&U::GetRelativePath>::Call);
    L.RegFunction("GetFileText", lua::Static<&U::GetFileText>::Call, {"path"});
    L.RegFunction("AppContentPath", lua::Static<&U::AppContentPath>::Call);
    L.RegFunction("CheckRuntimeFile", lua::Static<&U::CheckRuntimeFile>::Call);
    L.RegFunction("CallMethod", &CallMethod);
    L.RegFunction("CheckEnvironment", lua::Static<&U::CheckEnvironment>::Call);
    L.RegFunction("FindObjectInChildren", lua::Static<[](engine::Transform* t, const std::string& n) {
                      return U::FindObjectInChildren(t, n);
                  }>::Call);
    L.RegFunction("FindInChildren",
                  lua::Static<[](engine::Transform* t, const std::string& n) { return U::FindInChildren(t, n); }>::Call);
    L.RegFunction("VersionCompare", lua::Static<[](const std::string& a, const std::string& b, int count) {
                      return U::VersionCompare(a, b, count);
                  }>::Call);
    L.RegFunction("TouchObjectbyName", lua::Static<[](engine::Vector3 point, const std::string& name) {
                      return U::TouchObjectbyName(point, name);
                  }>::Call);
    L.RegFunction("SetLayer", lua::Static<&U::SetLayer>::Call, {"go", "layer"});
    L.RegFunction("GetOrCreateObjByPath",
                  lua::Static<[](const std::string& path) { return U::GetOrCreateObjByPath(path); }>::Call);
    L.RegFunction("GetOrAddComponent", &GetOrAddComponent);
    L.RegFunction("GetGameObjectNodePath", lua::Static<&U::GetGameObjectNodePath>::Call, {"go"});
    L.RegFunction("SetAllSubNodeComponentsState", &SetAllSubNodeComponentsState);
    L.RegFunction("ConvertSecondToString", lua::Static<&U::ConvertSecondToString>::Call, {"seconds", "useTexts"});
    L.RegFunction("ConvertSecondToFormatString", lua::Static<[](const std::string& format, int seconds) {
                      return U::ConvertSecondToFormatString(format, seconds);
                  }>::Call);
    L.RegFunction("GetUICamera", lua::Static<&U::GetUICamera>::Call);
    L.RegFunction("CheckAndDeleteAllFilesInDir", lua::Static<&U::CheckAndDeleteAllFilesInDir>::Call, {"folder"});
    L.RegFunction("GetFileExtName", lua::Static<[](const std::string& s) { return U::GetFileExtName(s); }>::Call);
    // A Lua string can hold any bytes, so it serves as the buffer both ways. The input is viewed
    // in place and the output is copied into a new string; both go by size, so zero bytes survive.
    L.RegFunction("EncryptBuff", lua::Static<[](const std::string& bytes, int key) {
                      auto out = U::EncryptBuff(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), key);
                      return std::string(out.begin(), out.end());
                  }>::Call);
    L.RegFunction("GetEncryptKey", lua::Static<&U::GetEncryptKey>::Call);
    L.RegFunction("GetVersionCodeOrBuildNumber", lua::Static<&U::GetVersionCodeOrBuildNumber>::Call);
    L.RegFunction("ReadAssetFromABFile", &ReadAsset);
    L.RegFunction("IsAbsoluteHttpPath", lua::Static<[](const std::string& s) { return U::IsAbsoluteHttpPath(s); }>::Call);
    L.RegFunction("New", lua::Constructors<lua::Ctor<U>>::Call);
    // The null setters make these three values read-only, and each read calls the function again,
    // so a script that keeps the result in a local does not see later changes.
    L.RegVar("DataPath", lua::Getter<[] { return U::DataPath(); }>::Call, nullptr);
    L.RegVar("NetAvailable", lua::Getter<[] { return U::NetAvailable(); }>::Call, nullptr);
    L.RegVar("IsWifi", lua::Getter<[] { return U::IsWifi(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
