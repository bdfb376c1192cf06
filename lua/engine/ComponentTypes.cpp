/*
 * Links bound component classes to their C++ operations and turns a script's type argument into a
 * name plus those operations. The link is a table in the Lua registry, keyed by the class table
 * itself. RegisterComponentType writes the rows and ReadTypeArg looks them up, so a class must be
 * registered before a type argument can yield its operations. Both reach the table through
 * PushTypesTable, which makes it on first use.
 */
#include "lua/engine/WrapKit.h"

#include "engine/core/ComponentRegistry.h"

namespace lua::engine_wrap {

namespace {

// Only the address matters: it is a registry key no other variable can share. The key is one per
// process, but each Lua state has its own registry and so its own table.
char kTypesKey;

// Leaves exactly one value, the table, on the stack, whether it was found or just made. Callers
// must pop it.
void PushTypesTable(lua_State* L) {
    lua_pushlightuserdata(L, &kTypesKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlightuserdata(L, &kTypesKey);
    // The store consumes its key and value, so a copy is pushed for it and the original stays on
    // top for the caller.
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

std::string ShortName(const std::string& full) {
    auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace

// The pointer to ops is stored, not a copy, so the object must stay alive as long as scripts can
// pass this type. The stack ends as it began.
void RegisterComponentType(LuaState& state, const ClassNode* node, const ComponentOps& ops) {
    lua_State* L = state.L();
    PushTypesTable(L);
    state.PushOrCreateClassTable(node);
    lua_pushlightuserdata(L, const_cast<ComponentOps*>(&ops));
    // With the types table, class table and pointer pushed in that order, the types table sits at
    // -3. The store pops the other two, and the pop after it removes the table.
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Accepts a string, a Type object as typeof returns it, or a class table. The last two meet at the
// same class table, so typeof(X) and X give the same result.
TypeArg ReadTypeArg(lua_State* L, int idx) {
    // A relative index such as -1 would point elsewhere after the pushes below.
    idx = AbsIndex(L, idx);
    TypeArg out;
    // A string is taken as it stands, without a registry lookup, and this path leaves ops unset.
    // The exact type test keeps numbers out, which lua_isstring would let through.
    if (lua_type(L, idx) == LUA_TSTRING) {
        out.name = lua_tostring(L, idx);
        return out;
    }
    int top = lua_gettop(L);
    if (lua_type(L, idx) == LUA_TUSERDATA) {
        const ScriptType* type = ReadObject<ScriptType>(L, idx);
        if (type == nullptr) ThrowTypeError(L, idx, "Type");
        type->classTable.Push(L);
    } else if (lua_istable(L, idx)) {
        lua_pushvalue(L, idx);
    } else {
        ThrowTypeError(L, idx, "Type");
    }
    int t = lua_gettop(L);
    lua_pushstring(L, ".name");
    lua_rawget(L, t);
    if (lua_isstring(L, -1)) {
        // The registry answers to the dotted name the scripts see and to its bare class name; a
        // type it does not hold goes by the class name, as the engine's lookups take it.
        std::string full = lua_tostring(L, -1);
        const engine::ComponentType* registered = engine::ComponentRegistry::Find(full);
        // For "OrbitEngine.Foo", a registered type gives the name its registry entry holds; an
        // unregistered one gives "Foo".
        out.name = registered != nullptr ? registered->name : ShortName(full);
    }
    PushTypesTable(L);
    lua_pushvalue(L, t);
    lua_rawget(L, -2);
    // A class without a row yields nil, which lua_touserdata turns into a null pointer. Null ops
    // therefore mean that no operations were registered for the class.
    out.ops = static_cast<const ComponentOps*>(lua_touserdata(L, -1));
    lua_settop(L, top);
    // Reached with an empty name when a plain table without a text ".name" was passed, so such a
    // table is rejected as not being a type.
    if (out.name.empty()) ThrowTypeError(L, idx, "Type");
    return out;
}

}  // namespace lua::engine_wrap
