// Wrapper of PlayerPrefsX. Script values cross as JSON: nil, booleans, numbers, texts and tables
// (a table with the keys 1..n is an array, any other an object with text keys).
#include <cmath>

#include "bindings/api/DataWraps.h"
#include "data/PlayerPrefsX.h"
#include "lua/Int64.h"
#include "lua/Wrap.h"

namespace bindings::wrap {

namespace {
using P = ::PlayerPrefsX;

// Stores script values as JSON under a text key and turns them back into Lua values. Set passes
// its second argument to ToJson, which hands tables to TableToJson, and that calls ToJson again
// for each element; Get runs the reverse way through PushJson. The outermost table has depth 0 and
// the test is a strict greater-than, so 65 tables inside one another still pass and the next one
// throws.
constexpr int kMaxDepth = 64;  // deeper means a table that holds itself

JsonValue ToJson(lua_State* L, int idx, int depth);

// The index must be absolute, counted from the bottom of the stack, because the loops push values
// while still using it.
JsonValue TableToJson(lua_State* L, int idx, int depth) {
    if (depth > kMaxDepth) throw std::runtime_error("PlayerPrefsX.Set: table nested too deeply (or holding itself)");
    const int n = static_cast<int>(lua_objlen(L, idx));
    int count = 0;
    lua_pushnil(L);
    while (lua_next(L, idx)) {
        ++count;
        // Drops the value but leaves the key, which lua_next needs to find the next entry.
        lua_pop(L, 1);
    }
    // Equal counts mean an array: {10, 20} has length 2 and 2 entries. With {10, 20, x = 1} the
    // count is 3, so it becomes an object with the keys "1", "2" and "x". An empty table also
    // becomes an object.
    if (count > 0 && count == n) {
        JsonValue arr = JsonValue::array();
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, idx, i);
            arr.push_back(ToJson(L, lua_gettop(L), depth + 1));
            lua_pop(L, 1);
        }
        return arr;
    }
    JsonValue obj = JsonValue::object();
    lua_pushnil(L);
    while (lua_next(L, idx)) {
        // lua_tostring changes a number key into a text in place, and lua_next would then fail to
        // find its position.
        lua_pushvalue(L, -2);  // a copy, so lua_tostring does not disturb lua_next
        const char* key = lua_tostring(L, -1);
        if (!key) throw std::runtime_error("PlayerPrefsX.Set: table keys must be texts or numbers");
        // The stack top holds the key copy, so the value lies one below it.
        obj[key] = ToJson(L, lua_gettop(L) - 1, depth + 1);
        // Removes the copy and the value; the original key stays for lua_next.
        lua_pop(L, 2);
    }
    return obj;
}

JsonValue ToJson(lua_State* L, int idx, int depth) {
    switch (lua_type(L, idx)) {
    case LUA_TNIL: return nullptr;
    case LUA_TBOOLEAN: return lua_toboolean(L, idx) != 0;
    case LUA_TNUMBER: {
        const double d = lua_tonumber(L, idx);
        // Whole numbers below 2^53 in size are stored as integers, so 3.0 is saved as 3 while 2.5
        // stays a double. Infinity fails the size test and NaN the equality test, so neither is
        // ever cast to an integer.
        if (std::trunc(d) == d && std::fabs(d) < 9.007199254740992e15) return static_cast<std::int64_t>(d);
        return d;
    }
    case LUA_TSTRING: return std::string(lua_tostring(L, idx));
    case LUA_TTABLE: return TableToJson(L, idx, depth);
    default: {
        std::int64_t v;
        // Script-side 64-bit integers are not Lua numbers, so they arrive here; other remaining
        // types, such as functions, are refused.
        if (lua::TryReadInt64(L, idx, &v)) return v;
        throw std::runtime_error(std::string("PlayerPrefsX.Set: cannot store a ") + luaL_typename(L, idx));
    }
    }
}

// Leaves exactly one value on the stack for any input, which the table cases rely on when they
// store an element from the top.
void PushJson(lua_State* L, const JsonValue& v) {
    switch (v.type()) {
    case JsonValue::value_t::boolean: lua_pushboolean(L, v.get<bool>()); break;
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned: {
        // Whole numbers beyond a double's exact range (day stamps) cross as 64-bit objects.
        lua::PushWholeNumber(L, v.get<std::int64_t>());
        break;
    }
    case JsonValue::value_t::number_float: lua_pushnumber(L, v.get<double>()); break;
    case JsonValue::value_t::string: lua_pushstring(L, v.get_ref<const std::string&>().c_str()); break;
    case JsonValue::value_t::array: {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        int i = 0;
        for (const JsonValue& e : v) {
            PushJson(L, e);
            lua_rawseti(L, -2, ++i);
        }
        break;
    }
    case JsonValue::value_t::object:
        lua_createtable(L, 0, static_cast<int>(v.size()));
        for (auto it = v.begin(); it != v.end(); ++it) {
            PushJson(L, it.value());
            lua_setfield(L, -2, it.key().c_str());
        }
        break;
    // A JSON null becomes nil, so inside an object its key is absent after loading.
    default: lua_pushnil(L);
    }
}

int SetBody(lua_State* L) {
    // The count is tested, not the value: Set("k", nil) is accepted, but Set("k") is an error.
    if (lua_gettop(L) != 2) lua::ThrowCountError(L);
    const std::string key = lua::Stack<std::string>::Read(L, 1);
    P::Set(key, ToJson(L, 2, 0));
    return 0;
}

int GetBody(lua_State* L) {
    if (lua_gettop(L) != 1) lua::ThrowCountError(L);
    const std::optional<JsonValue> v = P::Get(lua::Stack<std::string>::Read(L, 1));
    // A missing key gives nil, which a script cannot tell apart from a stored null.
    if (v) PushJson(L, *v);
    else lua_pushnil(L);
    return 1;
}

// The bodies can throw, so they are run through lua::Protected instead of being registered
// directly.
int Set(lua_State* L) { return lua::Protected(L, SetBody); }
int Get(lua_State* L) { return lua::Protected(L, GetBody); }
// Evaluated at start-up to file both signatures; the second is filed only if the first call
// returned true.
[[maybe_unused]] const bool kDescribed =
    lua::FileDescription(&Set, lua::Calling::Static, &lua::Written<"(string, any)">) &&
    lua::FileDescription(&Get, lua::Calling::Static, &lua::Written<"(string) -> any">);

void DeleteKey(const std::string& key) { P::DeleteKey(key); }
bool HasKey(const std::string& key) { return P::HasKey(key); }
bool ChecIsNewDayByKey(const std::string& key) { return P::ChecIsNewDayByKey(key); }
void SaveNowTickByKey(const std::string& key) { P::SaveNowTickByKey(key); }
}  // namespace

// Get and Set are registered as raw functions because their value may be of several types; the
// other entries take a single text key and use the typed binding.
void PlayerPrefsX(lua::LuaState& L) {
    lua::BeginClass<P, lua::RootObject>(L, "PlayerPrefsX");
    L.RegFunction("DeleteKey", lua::Static<&DeleteKey>::Call, {"key"});
    L.RegFunction("HasKey", lua::Static<&HasKey>::Call, {"key"});
    L.RegFunction("Get", &Get);
    L.RegFunction("Set", &Set);
    L.RegFunction("ChecIsNewDayByKey", lua::Static<&ChecIsNewDayByKey>::Call, {"key"});
    L.RegFunction("SaveNowTickByKey", lua::Static<&SaveNowTickByKey>::Call, {"key"});
    L.RegFunction("New", lua::Constructors<lua::Ctor<P>>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
