/*
 * Keeps 64-bit integers exact in Lua by boxing them in userdata that share one metatable per Lua
 * state. Operators read their operands through CheckInt64, so boxes, numbers and decimal strings
 * can be mixed, and arithmetic results are boxed again with PushInt64. TryReadInt64 holds the
 * conversion rules for both the Lua-error path (CheckInt64) and the C++ exception path
 * (ReadInt64).
 */
#include "lua/Int64.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "lua/ObjectBox.h"

namespace lua {

namespace {

constexpr const char* kMeta = "orbit.int64";

struct Int64Box {
    std::int64_t v;
};

// The range test comes before the cast because converting an out-of-range double is undefined. The
// lower bound is included, as -2^63 fits. Fractions are cut toward zero, so -2.7 becomes -2.
bool NumberToInt64(double d, std::int64_t* out) {
    // 2^63 is exact in a double; anything from there up does not fit.
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) return false;
    *out = static_cast<std::int64_t>(std::trunc(d));
    return true;
}

std::int64_t Arg(lua_State* L, int idx) { return CheckInt64(L, idx); }

// Wrap-around arithmetic, as 64-bit integers behave in the languages the ids come from.
std::int64_t Wrap(std::uint64_t u) { return static_cast<std::int64_t>(u); }

// The sum is taken unsigned because signed overflow is undefined in C++; INT64_MAX + 1 gives
// INT64_MIN.
int Add(lua_State* L) {
    PushInt64(L, Wrap(static_cast<std::uint64_t>(Arg(L, 1)) + static_cast<std::uint64_t>(Arg(L, 2))));
    return 1;
}
int Sub(lua_State* L) {
    PushInt64(L, Wrap(static_cast<std::uint64_t>(Arg(L, 1)) - static_cast<std::uint64_t>(Arg(L, 2))));
    return 1;
}
int Mul(lua_State* L) {
    PushInt64(L, Wrap(static_cast<std::uint64_t>(Arg(L, 1)) * static_cast<std::uint64_t>(Arg(L, 2))));
    return 1;
}
// Division truncates toward zero and the remainder takes the dividend's sign: -7 and 2 give -3 and
// -1, where Lua's own % on numbers gives 1.
int DivMod(lua_State* L, bool mod) {
    std::int64_t a = Arg(L, 1), b = Arg(L, 2);
    if (b == 0) return luaL_error(L, "int64 division by zero");
    // INT64_MIN / -1 overflows; its wrapped result is INT64_MIN and the remainder 0.
    if (b == -1) {
        PushInt64(L, mod ? 0 : Wrap(0 - static_cast<std::uint64_t>(a)));
        return 1;
    }
    PushInt64(L, mod ? a % b : a / b);
    return 1;
}
int Div(lua_State* L) { return DivMod(L, false); }
int Mod(lua_State* L) { return DivMod(L, true); }
int Unm(lua_State* L) {
    PushInt64(L, Wrap(0 - static_cast<std::uint64_t>(Arg(L, 1))));
    return 1;
}
// Needed because each box is a separate userdata. Lua calls __eq only for operands of the same
// type, so an int64 compared with a plain number is unequal without getting here. Table keys
// ignore it too: two boxes of equal value are two keys.
int Eq(lua_State* L) {
    lua_pushboolean(L, Arg(L, 1) == Arg(L, 2));
    return 1;
}
int Lt(lua_State* L) {
    lua_pushboolean(L, Arg(L, 1) < Arg(L, 2));
    return 1;
}
int Le(lua_State* L) {
    lua_pushboolean(L, Arg(L, 1) <= Arg(L, 2));
    return 1;
}
int ToString(lua_State* L) { return Int64ToString(L); }
// Either operand may be the int64, so both are checked and replaced by their text in place. The
// call gives ToString its value as argument 1, and lua_replace brings the stack back to the two
// values lua_concat joins.
int Concat(lua_State* L) {
    for (int i = 1; i <= 2; ++i) {
        if (IsInt64(L, i)) {
            lua_pushcfunction(L, ToString);
            lua_pushvalue(L, i);
            lua_call(L, 1, 1);
            lua_replace(L, i);
        }
    }
    lua_concat(L, 2);
    return 1;
}

}  // namespace

std::int64_t CheckInt64(lua_State* L, int idx) {
    std::int64_t v = 0;
    if (!TryReadInt64(L, idx, &v, true)) {
        // luaL_argerror does not return, so the 0 in v is never handed out as a result.
        luaL_argerror(L, idx, lua_pushfstring(L, "int64 expected, got %s", luaL_typename(L, idx)));
    }
    return v;
}

int Int64ToString(lua_State* L) {
    char buf[32];
    // The longest text, INT64_MIN, takes 20 characters plus the terminator, so it fits.
    std::snprintf(buf, sizeof buf, "%" PRId64, CheckInt64(L, 1));
    lua_pushstring(L, buf);
    return 1;
}

void PushInt64Meta(lua_State* L) {
    // The metatable is pushed whether or not it existed; the return value is true only on
    // creation, so the fields are filled once per state.
    if (luaL_newmetatable(L, kMeta)) {
        const luaL_Reg fns[] = {{"__add", Add}, {"__sub", Sub}, {"__mul", Mul}, {"__div", Div},
                                {"__mod", Mod}, {"__unm", Unm}, {"__eq", Eq}, {"__lt", Lt},
                                {"__le", Le}, {"__tostring", ToString}, {"__concat", Concat},
                                {nullptr, nullptr}};
        luaL_register(L, nullptr, fns);
        lua_pushstring(L, "int64");
        lua_setfield(L, -2, "__name");
    }
}

void PushInt64(lua_State* L, std::int64_t v) {
    static_cast<Int64Box*>(lua_newuserdata(L, sizeof(Int64Box)))->v = v;
    PushInt64Meta(L);
    lua_setmetatable(L, -2);
}

// Above 2^53 doubles skip odd integers: 2^53 + 1 would round to 2^53.
constexpr std::uint64_t kExactInDouble = std::uint64_t{1} << 53;

void PushWholeNumber(lua_State* L, std::int64_t v) {
    // Negating as unsigned keeps INT64_MIN defined; its magnitude comes out as 2^63 and it is
    // boxed.
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    if (magnitude <= kExactInDouble) lua_pushnumber(L, static_cast<lua_Number>(v));
    else PushInt64(L, v);
}

void PushWholeNumber(lua_State* L, std::uint64_t v) {
    if (v <= kExactInDouble) lua_pushnumber(L, static_cast<lua_Number>(v));
    else PushInt64(L, static_cast<std::int64_t>(v));
}

bool IsInt64(lua_State* L, int idx) {
    // lua_getmetatable pushes nothing when it fails, so this early return leaves the stack level.
    if (lua_type(L, idx) != LUA_TUSERDATA || !lua_getmetatable(L, idx)) return false;
    // Before the first int64 is made this pushes nil, which never equals a metatable, so other
    // userdata are still told apart.
    luaL_getmetatable(L, kMeta);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

bool TryReadInt64(lua_State* L, int idx, std::int64_t* out, bool allowString) {
    switch (lua_type(L, idx)) {
        case LUA_TNUMBER:
            return NumberToInt64(lua_tonumber(L, idx), out);
        case LUA_TUSERDATA:
            if (!IsInt64(L, idx)) return false;
            *out = static_cast<Int64Box*>(lua_touserdata(L, idx))->v;
            return true;
        case LUA_TSTRING: {
            if (!allowString) return false;
            const char* s = lua_tostring(L, idx);
            char* end = nullptr;
            // strtoll sets errno on overflow but does not clear it, so an old error would reject a
            // good string. The test below also refuses empty text and trailing characters, as in
            // "12x" or "1.5".
            errno = 0;
            long long v = std::strtoll(s, &end, 10);
            if (errno != 0 || end == s || *end != '\0') return false;
            *out = v;
            return true;
        }
        default:
            return false;
    }
}

// Strings are refused here, unlike in CheckInt64, because allowString keeps its default of false.
std::int64_t ReadInt64(lua_State* L, int idx) {
    std::int64_t v;
    if (!TryReadInt64(L, idx, &v)) ThrowTypeError(L, idx, "int64");
    return v;
}

}  // namespace lua
