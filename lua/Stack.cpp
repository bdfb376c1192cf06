#include "lua/Stack.h"

#include <string>
#include <unordered_map>

namespace lua {

void ThrowNumberExpected(lua_State* L, int idx) { ThrowTypeError(L, idx, "number"); }

bool ReadBoolean(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TBOOLEAN) ThrowTypeError(L, idx, "boolean");
    return lua_toboolean(L, idx) != 0;
}

std::optional<std::string> ReadText(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TNIL:
        case LUA_TNONE:
            return std::nullopt;
        case LUA_TSTRING: {
            size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            return std::string(s, n);
        }
        case LUA_TNUMBER: {
            // Converted on a copy so the argument itself stays a number.
            lua_pushvalue(L, idx);
            size_t n = 0;
            const char* s = lua_tolstring(L, -1, &n);
            std::string text(s, n);
            lua_pop(L, 1);
            return text;
        }
        default:
            ThrowTypeError(L, idx, "string");
    }
}

void ThrowNoInteger(int idx) { throw ArgError(idx, "number has no integer representation"); }

LuaFunction ReadFunctionRef(lua_State* L, int idx) {
    if (lua_isnoneornil(L, idx)) return {};
    if (!lua_isfunction(L, idx)) ThrowTypeError(L, idx, "function");
    return LuaFunction(L, idx);
}

LuaTable ReadTableRef(lua_State* L, int idx) {
    if (lua_isnoneornil(L, idx)) return {};
    if (!lua_istable(L, idx)) ThrowTypeError(L, idx, "table");
    return LuaTable(L, idx);
}

void CheckTable(lua_State* L, int idx, const char* expected) {
    if (!lua_istable(L, idx)) ThrowTypeError(L, idx, expected);
}

LuaParams ReadParams(lua_State* L, int first) {
    LuaParams out;
    int top = lua_gettop(L);
    for (int i = first; i <= top; ++i) {
        switch (lua_type(L, i)) {
            case LUA_TBOOLEAN:
                out.values.emplace_back(lua_toboolean(L, i) != 0);
                break;
            case LUA_TNUMBER:
                out.values.emplace_back(lua_tonumber(L, i));
                break;
            case LUA_TSTRING:
                out.values.emplace_back(*ReadText(L, i));
                break;
            case LUA_TTABLE:
                out.values.emplace_back(LuaTable(L, i));
                break;
            case LUA_TFUNCTION:
                out.values.emplace_back(LuaFunction(L, i));
                break;
            case LUA_TUSERDATA: {
                std::int64_t v;
                if (TryReadInt64(L, i, &v)) {
                    out.values.emplace_back(v);
                } else if (Box* box = ToBox(L, i); box != nullptr && box->kind == BoxKind::Object) {
                    if (box->Live()) out.values.emplace_back(ObjectArg{box->ptr, box->node});
                    else out.values.emplace_back(std::monostate{});
                } else {
                    ThrowTypeError(L, i, "object");
                }
                break;
            }
            case LUA_TNIL:
                out.values.emplace_back(std::monostate{});
                break;
            default:
                ThrowTypeError(L, i, "object");
        }
    }
    return out;
}

void SetValueMetatable(lua_State* L, const char* name) {
    // Every pushed value asks: the registry key of each kind is spelled out once per thread.
    thread_local std::unordered_map<const char*, std::string> keys;
    auto it = keys.find(name);
    if (it == keys.end()) it = keys.emplace(name, std::string("orbit.value.") + name).first;
    lua_pushlstring(L, it->second.data(), it->second.size());
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_setmetatable(L, -2);
    } else {
        lua_pop(L, 1);
    }
}

void ThrowValueError(lua_State* L, int pos, const char* expected) { ThrowTypeError(L, pos, expected); }

}  // namespace lua
