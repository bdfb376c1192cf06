#include "lua/Wrap.h"

#include <cxxabi.h>

#include <cstring>
#include <optional>
#include <string>

#include "lua/ObjectBox.h"

namespace lua {

namespace {

// Count and nil-object errors carry their text as is; overload errors get the traceback.
class PlainError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Upvalue(lua_State* L, int i) {
    const char* s = lua_tostring(L, lua_upvalueindex(i));
    return s ? s : "?";
}

}  // namespace

void ThrowCountError(lua_State* L) {
    throw PlainError("no overload for method takes '" + std::to_string(lua_gettop(L)) + "' arguments");
}

void ThrowNilIndex(lua_State* L) { throw PlainError("attempt to index " + Upvalue(L, 2) + " on a nil value"); }

void RefuseDeadObjectWrite(lua_State* L) {
    if (lua_type(L, 1) == LUA_TUSERDATA && IsDeadObjectBox(L, 1) && CalledByNewIndex(L)) ThrowNilIndex(L);
}

void ThrowNoOverload(lua_State* L) { throw TracedError("invalid arguments to method: " + Upvalue(L, 1)); }

void ThrowNoCtor(lua_State* L) { throw TracedError("invalid arguments to ctor method: " + Upvalue(L, 1)); }

namespace detail {

namespace {

enum class CaughtKind { kArg, kTraced, kPlain };
struct Caught {
    CaughtKind kind = CaughtKind::kPlain;
    int pos = 0;
    std::string message;
};
// Filled inside a handler and emptied right after it, on the same thread, before anything else
// can run.
thread_local Caught t_caught;

}  // namespace

void CatchCurrent() {
    Caught& c = t_caught;
    try {
        throw;
    } catch (const ArgError& e) {
        c.kind = CaughtKind::kArg;
        c.pos = e.pos();
        c.message = e.what();
    } catch (const TracedError& e) {
        c.kind = CaughtKind::kTraced;
        c.message = e.what();
    } catch (const std::exception& e) {
        c.kind = CaughtKind::kPlain;
        c.message = e.what();
    } catch (...) {
        // Lua's own errors unwind as foreign exceptions: let them continue.
        if (abi::__cxa_current_exception_type() == nullptr) throw;
        c.kind = CaughtKind::kPlain;
        c.message = "unknown C++ exception";
    }
}

int RaiseCaught(lua_State* L) {
    // Outside the handler now: record the error, move the text onto the Lua stack, then raise.
    CaughtKind kind = t_caught.kind;
    int pos = t_caught.pos;
    std::string message = std::move(t_caught.message);
    t_caught.message.clear();
    // A setter the shared __newindex called from Lua fails as it did when the full walk in C
    // called it: a destroyed object with the walk's own (unrecorded) error, an argument unnamed and
    // without the caller's line.
    const bool viaNewIndex = CalledByNewIndex(L);
    if (viaNewIndex) {
        if (std::optional<std::string> dead = DeadObjectWriteError(L)) {
            std::string().swap(message);
            lua_pushlstring(L, dead->data(), dead->size());
            std::string().swap(*dead);
            return lua_error(L);
        }
    }
    if (LuaState* state = LuaState::From(L)) state->SetLastError(message);
    lua_pushlstring(L, message.data(), message.size());
    std::string().swap(message);
    switch (kind) {
        case CaughtKind::kArg:
            if (viaNewIndex) {
                lua_pushfstring(L, "bad argument #%d to '?' (%s)", pos, lua_tostring(L, -1));
                return lua_error(L);
            }
            return luaL_argerror(L, pos, lua_tostring(L, -1));
        case CaughtKind::kTraced:
            luaL_traceback(L, L, lua_tostring(L, -1), 1);
            return lua_error(L);
        default:
            return lua_error(L);
    }
}

}  // namespace detail

int Protected(lua_State* L, lua_CFunction body) {
    try {
        return body(L);
    } catch (...) {
        detail::CatchCurrent();
    }
    return detail::RaiseCaught(L);
}

namespace detail {

int Choose(lua_State* L, const Candidate* cands, int count) {
    int n = lua_gettop(L);
    constexpr int kMaxArgs = 32;
    for (int i = 0; i < count; ++i) {
        if (!cands[i].countMatches(n)) continue;
        bool shared = false;
        bool mask[kMaxArgs + 1] = {};
        for (int j = 0; j < count; ++j) {
            if (j == i || !cands[j].countMatches(n)) continue;
            shared = true;
            for (int p = 1; p <= n && p <= kMaxArgs; ++p) {
                if (cands[i].typeAt(p) != cands[j].typeAt(p)) mask[p] = true;
            }
        }
        if (!shared || cands[i].test(L, mask)) return i;
    }
    return -1;
}

}  // namespace detail

}  // namespace lua
