// The base types every state has before the registry runs: System.Object, String, Delegate,
// Enum, Array and Type, System.Collections.IEnumerator, the generic List and Dictionary bases,
// OrbitEngine.Object and OrbitEngine.Coroutine, and the global `typeof`.

#include "engine/core/Routine.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {

// Tags naming base-library types that have no C++ object of their own here: scripts reach their
// tables (static helpers), never instances.
struct StringType {};
struct DelegateType {};
struct EnumType {};
struct ArrayType {};
struct ListBase {};
struct DictionaryBase {};

// A table scripts reach by name, with no members of its own.
template <class T>
void EmptyClass(LuaState& s, const char* name) {
    BeginClass<T, RootObject>(s, name);
    s.EndClass();
}

int TypeOfBody(lua_State* L) {
    if (lua_gettop(L) != 1) ThrowCountError(L);
    if (!lua_istable(L, 1)) ThrowTypeError(L, 1, "table");
    auto type = std::make_shared<ScriptType>();
    lua_pushstring(L, ".name");
    lua_rawget(L, 1);
    if (!lua_isstring(L, -1)) ThrowTypeError(L, 1, "class table");
    type->fullName = lua_tostring(L, -1);
    lua_pop(L, 1);
    auto dot = type->fullName.rfind('.');
    type->name = dot == std::string::npos ? type->fullName : type->fullName.substr(dot + 1);
    type->classTable = LuaTable(L, 1);
    Stack<std::shared_ptr<ScriptType>>::Push(L, type);
    return 1;
}

}  // namespace

void RegisterRootObject(LuaState& s) {
    BeginClass<RootObject, void>(s, "Object");
    s.RegFunction("ReferenceEquals", [](lua_State* L) {
        lua_pushboolean(L, lua_rawequal(L, 1, 2));
        return 1;
    });
    s.EndClass();
}

void RegisterString(LuaState& s) {
    BeginClass<StringType, RootObject>(s, "String");
    StaticFn<[](std::optional<std::string> v) { return !v || v->empty(); }>(s, "IsNullOrEmpty");
    // Constants are numbers or booleans only; the empty text is set as a plain field.
    lua_State* L = s.L();
    s.PushClassTable(&NodeOf<StringType>());
    lua_pushstring(L, "");
    lua_setfield(L, -2, "Empty");
    lua_pop(L, 1);
    s.EndClass();
}

void RegisterDelegateBase(LuaState& s) { EmptyClass<DelegateType>(s, "Delegate"); }

void RegisterEnumBase(LuaState& s) { EmptyClass<EnumType>(s, "Enum"); }

void RegisterArray(LuaState& s) { EmptyClass<ArrayType>(s, "Array"); }

void RegisterType(LuaState& s) {
    BeginClass<ScriptType, RootObject>(s, "Type");
    s.RegFunction("ToString", Method<[](ScriptType& t) { return t.fullName; }>::Call);
    Var<&ScriptType::name>(s, "Name");
    Var<&ScriptType::fullName>(s, "FullName");
    s.EndClass();
}

// A routine a system class made and left for the script to start.
void RegisterEnumerator(LuaState& s) { EmptyClass<engine::PendingRoutine>(s, "IEnumerator"); }

void RegisterListBase(LuaState& s) { EmptyClass<ListBase>(s, "List"); }

void RegisterDictionaryBase(LuaState& s) { EmptyClass<DictionaryBase>(s, "Dictionary"); }

void RegisterEngineObjectBase(LuaState& s) {
    // Filled by the engine module's own Object registration later; made here so classes bound
    // before it find their base.
    BeginClass<engine::Object, RootObject>(s, "Object");
    s.EndClass();
}

void RegisterCoroutine(LuaState& s) {
    BeginClass<engine::Coroutine, RootObject>(s, "Coroutine");
    Var<&engine::Coroutine::running>(s, "running");
    s.EndClass();
}

void RegisterTypeOf(LuaState& s) {
    s.RegFunction("typeof", [](lua_State* L) { return Protected(L, TypeOfBody); });
}

}  // namespace lua::engine_wrap
