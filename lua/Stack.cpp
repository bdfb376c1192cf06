/*
 * Holds the checks and conversions that the templates of Stack.h call out of line, and the probe
 * that lets them read stack slots without the C API. The probe runs candidate layouts against the
 * C API in a scratch state and keeps in detail's globals only what agreed; otherwise the readers
 * stay on the C API. Readers report a wrong argument by throwing, with its stack position.
 */
#include "lua/Stack.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

namespace lua {

void ThrowNumberExpected(lua_State* L, int idx) { ThrowTypeError(L, idx, "number"); }

namespace {

// The candidate place being checked, and whether every call so far agreed with the C API.
std::ptrdiff_t g_probeAt = 0;
bool g_probeOk = false;

// Runs as a called C function, so the window must hold exactly its n arguments: with three of
// them, top lies 24 bytes above base. The verdict goes out through g_probeOk, not as a Lua result.
int CheckWindow(lua_State* L) {
    const int n = lua_gettop(L);
    const char* base = detail::WindowPointer(L, g_probeAt);
    const char* top = detail::WindowPointer(L, g_probeAt + 8);
    // Pointers are compared before either is read through.
    const bool window = base != nullptr && reinterpret_cast<std::uintptr_t>(base) % 8 == 0 && top - base == 8 * n;
    bool same = window;
    for (int i = 1; same && i <= n; ++i) {
        double d;
        std::memcpy(&d, base + (i - 1) * 8, sizeof d);
        if (lua_type(L, i) == LUA_TNUMBER) {
            const double api = lua_tonumber(L, i);
            // Compared as bits, since == would take -0.0 and 0.0 for the same number.
            same = std::memcmp(&d, &api, sizeof d) == 0;
        } else {
            // Any other kind must look like a NaN when read as a double. ReadNumber depends on
            // this: it takes a non-NaN slot as a number without asking for the type.
            same = d != d;
        }
    }
    g_probeOk = g_probeOk && same;
    return 0;
}

// Calls CheckWindow with a few argument lists, from a stack that holds other values too.
bool WindowAt(lua_State* L, std::ptrdiff_t at) {
    g_probeAt = at;
    g_probeOk = true;
    // With these two values below the function, its window does not start at the bottom of the
    // stack, so a pointer to the bottom cannot pass for the base.
    lua_pushnumber(L, 42.0);
    lua_pushstring(L, "below");
    for (int round = 0; round < 3 && g_probeOk; ++round) {
        lua_pushcfunction(L, CheckWindow);
        int n = 0;
        if (round == 0) {
            for (double v : {1.5, -2.25, 3.75}) lua_pushnumber(L, v), ++n;
        } else if (round == 2) {
            // Round 1 passes no arguments, so base and top must be equal; this round mixes the
            // kinds. The string "7" matters because Lua would convert it to a number, yet its slot
            // must not read as one.
            lua_pushnumber(L, -0.0);
            lua_pushstring(L, "7");
            lua_pushnil(L);
            lua_pushboolean(L, 1);
            lua_newtable(L);
            lua_newuserdata(L, 16);
            lua_pushlightuserdata(L, L);
            lua_pushnumber(L, 1e300);
            n = 8;
        }
        if (lua_pcall(L, n, 0, 0) != 0) return false;
    }
    // Leaves an empty stack for the next step of the probe.
    lua_settop(L, 0);
    return g_probeOk;
}

// Arguments 1 and 2: full userdata of different sizes; then one value of every other kind. Tries
// each way a slot may carry an object's address; keeps the first that reproduces lua_touserdata
// and lua_objlen for both userdata and tells every other value apart.
int CheckUserdata(lua_State* L) {
    const int n = lua_gettop(L);
    // Reads through g_stackWindow, so the window must have been found and stored before this
    // function is called.
    const char* base = detail::WindowPointer(L, detail::g_stackWindow);
    auto bitsAt = [&](int i) {
        std::uint64_t bits;
        std::memcpy(&bits, base + (i - 1) * 8, sizeof bits);
        return bits;
    };
    struct Way {
        int shift;
        std::uint64_t mask;
    };
    // Either the low 47 bits are the address and the upper 17 the tag, or the two halves are 32
    // bits each.
    for (const Way way : {Way{47, (std::uint64_t{1} << 47) - 1}, Way{32, 0xFFFFFFFFull}}) {
        detail::UserdataLayout u;
        u.tagShift = way.shift;
        u.addressMask = way.mask;
        // The shift is done on a signed value, so a tag with its top bit set comes out negative;
        // the comparisons below shift the same way.
        u.tag = static_cast<std::int64_t>(bitsAt(1)) >> way.shift;
        bool ok = (static_cast<std::int64_t>(bitsAt(2)) >> way.shift) == u.tag;
        for (int i = 3; ok && i <= n; ++i) ok = (static_cast<std::int64_t>(bitsAt(i)) >> way.shift) != u.tag;
        for (int i = 1; ok && i <= 2; ++i) {
            const auto object = static_cast<std::uintptr_t>(bitsAt(i) & way.mask);
            const auto payload = reinterpret_cast<std::uintptr_t>(lua_touserdata(L, i));
            // Only an address just below the payload is read through.
            const std::ptrdiff_t header = static_cast<std::ptrdiff_t>(payload - object);
            // The first userdata sets the header size and the second must have the same one; zero
            // means not set yet.
            if (payload <= object || header > 128 || header % 8 != 0 || (u.payload != 0 && header != u.payload)) {
                ok = false;
                break;
            }
            u.payload = header;
        }
        if (!ok) continue;
        // The byte length: the first 32-bit field of the header that holds both sizes.
        for (std::ptrdiff_t at = 0; at + 4 <= u.payload; at += 4) {
            bool both = true;
            for (int i = 1; both && i <= 2; ++i) {
                std::uint32_t length;
                std::memcpy(&length, reinterpret_cast<const char*>(bitsAt(i) & way.mask) + at, sizeof length);
                // The two sizes differ, so a field that happens to equal one of them is not taken
                // for the length.
                both = length == lua_objlen(L, i);
            }
            if (both) {
                u.length = at;
                // Stored only when tag, header size and length field have all been confirmed; a
                // partial match goes on to the next way.
                detail::g_userdata = u;
                return 0;
            }
        }
    }
    return 0;
}

bool UserdataLayoutFound(lua_State* L) {
    lua_pushcfunction(L, CheckUserdata);
    // CheckUserdata expects the two full userdata first. The nine values after them must each show
    // a different tag, the light userdata included.
    lua_newuserdata(L, 24);
    lua_newuserdata(L, 1000);
    lua_pushlightuserdata(L, L);
    lua_newtable(L);
    lua_pushstring(L, "text");
    lua_pushnumber(L, 3.5);
    lua_pushnil(L);
    lua_pushboolean(L, 0);
    lua_pushboolean(L, 1);
    lua_pushcfunction(L, CheckUserdata);
    lua_newthread(L);
    const bool called = lua_pcall(L, 11, 0, 0) == 0;
    lua_settop(L, 0);
    return called && detail::g_userdata.payload != 0;
}

}  // namespace

// The initialiser of the static runs once per process, and threads arriving meanwhile wait for it.
// Only offsets and masks are kept, so the scratch state can be closed afterwards.
void ProbeStackWindow() {
    static const bool probed = [] {
        lua_State* L = luaL_newstate();
        if (L == nullptr) return false;
        // The two pointers follow the state's header, its global-state and list references:
        // 16 bytes in with 32-bit references, 32 with 64-bit ones. Anything else: the C API.
        for (std::ptrdiff_t at : {std::ptrdiff_t{16}, std::ptrdiff_t{32}}) {
            if (WindowAt(L, at)) {
                // Set before the userdata check, which reads its arguments through it. If that
                // check fails, only the userdata layout is reset and numbers are still read in
                // place.
                detail::g_stackWindow = at;
                if (!UserdataLayoutFound(L)) detail::g_userdata = {};
                break;
            }
        }
        lua_close(L);
        return true;
    }();
    (void)probed;
}

bool ReadBoolean(lua_State* L, int idx) {
    // lua_toboolean accepts any value, so without this check nil would pass as false and 0 as
    // true.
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
            // Built with the length, so text with zero bytes inside is kept whole.
            return std::string(s, n);
        }
        case LUA_TNUMBER: {
            // Converted on a copy so the argument itself stays a number.
            lua_pushvalue(L, idx);
            size_t n = 0;
            const char* s = lua_tolstring(L, -1, &n);
            // Copied before the pop, after which Lua may collect the converted string.
            std::string text(s, n);
            lua_pop(L, 1);
            return text;
        }
        default:
            ThrowTypeError(L, idx, "string");
    }
}

// Used after the fraction has been cut off: for an 8-bit unsigned argument 255.9 reads as 255,
// while 256 ends here.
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

// Nil is an error here, unlike in ReadTableRef; a caller that allows nil must test for it first.
void CheckTable(lua_State* L, int idx, const char* expected) {
    if (!lua_istable(L, idx)) ThrowTypeError(L, idx, expected);
}

// Gives one entry for each argument from first to the top, so positions are kept: with first = 2,
// the arguments (obj, 1, nil, "x") give 1, an empty entry and "x". When first is past the top the
// list is empty.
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
                // An int64 is userdata too, so it is tried before the value is looked at as an
                // object box.
                if (TryReadInt64(L, i, &v)) {
                    out.values.emplace_back(v);
                } else if (Box* box = ToBox(L, i); box != nullptr && box->kind == BoxKind::Object) {
                    // An object that is no longer live becomes an empty entry, like nil, instead
                    // of an error. A live one is passed as a bare pointer, which does not keep it
                    // alive.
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
            // Threads and light userdata end here.
            default:
                ThrowTypeError(L, i, "object");
        }
    }
    return out;
}

void SetValueMetatable(lua_State* L, const char* name) {
    // Every pushed value asks: the registry key of each kind is spelled out once per thread.
    thread_local std::unordered_map<const char*, std::string> keys;
    // Looked up by the pointer, not the characters, so name must stay valid and unchanged for as
    // long as the thread runs.
    auto it = keys.find(name);
    if (it == keys.end()) it = keys.emplace(name, std::string("orbit.value.") + name).first;
    lua_pushlstring(L, it->second.data(), it->second.size());
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        // Expects the new value on top of the stack. Setting the metatable pops it, and the other
        // branch pops what was found instead, so both leave the value on top.
        lua_setmetatable(L, -2);
    } else {
        lua_pop(L, 1);
    }
}

// For a nested value, pos is the position of the outer argument, so the error names what the
// script passed and not a temporary slot.
void ThrowValueError(lua_State* L, int pos, const char* expected) { ThrowTypeError(L, pos, expected); }

}  // namespace lua
