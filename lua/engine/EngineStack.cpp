/*
 * Converts Lua stack slots to and from two loosely typed C++ forms: text views and std::any.
 * Reading chooses by the Lua type, pushing by the exact type held in the any. The two any
 * conversions mirror each other for most values, but numbers come back as double.
 */
#include "lua/engine/EngineStack.h"

#include "engine/core/Object.h"

namespace lua {

std::string_view Stack<std::string_view>::Read(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        // Nil and a missing argument both read as an empty view, so callers cannot tell them apart
        // from "".
        case LUA_TNIL:
        case LUA_TNONE:
            return {};
        case LUA_TSTRING: {
            size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            return {s, n};
        }
        case LUA_TNUMBER: {
            // Converting in place keeps the text alive on the stack for the rest of the call.
            size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            return {s, n};
        }
        default:
            ThrowTypeError(L, idx, "string");
    }
}

// any_cast matches the exact type and converts nothing. An unsigned number or a GameObject pointer
// therefore falls through to nil; engine objects must be stored as engine::Object*.
void Stack<std::any>::Push(lua_State* L, const std::any& v) {
    if (!v.has_value()) {
        lua_pushnil(L);
    } else if (const bool* b = std::any_cast<bool>(&v)) {
        lua_pushboolean(L, *b);
    } else if (const int* i = std::any_cast<int>(&v)) {
        lua_pushnumber(L, *i);
    } else if (const float* f = std::any_cast<float>(&v)) {
        lua_pushnumber(L, *f);
    } else if (const double* d = std::any_cast<double>(&v)) {
        lua_pushnumber(L, *d);
    } else if (const std::int64_t* l = std::any_cast<std::int64_t>(&v)) {
        PushWholeNumber(L, *l);
    } else if (const std::string* s = std::any_cast<std::string>(&v)) {
        lua_pushlstring(L, s->data(), s->size());
    } else if (const char* const* c = std::any_cast<const char*>(&v)) {
        Stack<const char*>::Push(L, *c);
    } else if (const LuaTable* t = std::any_cast<LuaTable>(&v)) {
        t->Push(L);
    } else if (const LuaFunction* fn = std::any_cast<LuaFunction>(&v)) {
        fn->Push(L);
    } else if (engine::Object* const* o = std::any_cast<engine::Object*>(&v)) {
        PushObject(L, *o);
    } else if (const ObjectArg* a = std::any_cast<ObjectArg>(&v)) {
        if (a->ptr == nullptr)
            lua_pushnil(L);
        else
            PushBox(L, a->node, a->ptr, a->ptr, nullptr, nullptr);
    } else {
        // A C++ value with no Lua form.
        lua_pushnil(L);
    }
}

std::any Stack<std::any>::Read(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TBOOLEAN:
            return lua_toboolean(L, idx) != 0;
        case LUA_TNUMBER:
            return lua_tonumber(L, idx);
        case LUA_TSTRING:
            return Stack<std::string>::Read(L, idx);
        case LUA_TTABLE:
            return LuaTable(L, idx);
        case LUA_TFUNCTION:
            return LuaFunction(L, idx);
        case LUA_TUSERDATA: {
            std::int64_t v;
            // A 64-bit integer travels as userdata, so it is tried before the slot is treated as a
            // boxed object.
            if (TryReadInt64(L, idx, &v)) return v;
            Box* box = ToBox(L, idx);
            // A destroyed object reads as an empty any, which pushes back as nil.
            if (box == nullptr || box->kind != BoxKind::Object || box->Live() == nullptr) return {};
            // Engine objects lose their static type here; others keep their type node, which Push
            // needs to box them again.
            if (box->isEngine) return box->engine.get();
            return ObjectArg{box->ptr, box->node};
        }
        default:
            return {};
    }
}

}  // namespace lua
