#pragma once
// Where LuaJIT keeps the running C function's arguments, so the hot reads can take a number or an
// object box from its slot instead of through three C API calls. Found once by ProbeStackWindow
// (when the first state is made) and checked there against the C API; while unknown every read
// goes through the API, with the same results.
#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lua {
namespace detail {

// Byte offset inside lua_State of the pointer to the window's first slot, followed by the pointer
// one past its last; 0 while unknown. Each slot is 8 bytes, and any value that is not a number is
// stored as a NaN bit pattern, so a slot that reads as a non-NaN double holds exactly that number.
inline constinit std::ptrdiff_t g_stackWindow = 0;

// How a full userdata sits in a slot, 0 while unknown: the tag's shift and value (the slot's bits
// shifted right arithmetically), the mask of the object's address, where its payload starts and
// where its byte length is kept, both from the object's address.
struct UserdataLayout {
    int tagShift = 0;
    std::int64_t tag = 0;
    std::uint64_t addressMask = 0;
    std::ptrdiff_t payload = 0;
    std::ptrdiff_t length = 0;
};
inline constinit UserdataLayout g_userdata{};

inline const char* WindowPointer(lua_State* L, std::ptrdiff_t at) {
    const char* p;
    std::memcpy(&p, reinterpret_cast<const char*>(L) + at, sizeof p);
    return p;
}

// The slot of argument or stack position `idx` (no pseudo-index), or null when it is outside the
// window or the window is unknown.
inline const char* SlotAt(lua_State* L, int idx) {
    const std::ptrdiff_t at = g_stackWindow;
    if (at == 0) return nullptr;
    const char* base = WindowPointer(L, at);
    const char* top = WindowPointer(L, at + 8);
    if (idx > 0) {
        const char* slot = base + static_cast<std::ptrdiff_t>(idx - 1) * 8;
        return slot < top ? slot : nullptr;
    }
    if (idx < 0 && idx > LUA_REGISTRYINDEX) {
        const char* slot = top + static_cast<std::ptrdiff_t>(idx) * 8;
        return slot >= base ? slot : nullptr;
    }
    return nullptr;
}

}  // namespace detail

// Finds and checks the layout above; later calls do nothing.
void ProbeStackWindow();

// lua_gettop without the call when the window is known.
inline int StackTop(lua_State* L) {
    if (const std::ptrdiff_t at = detail::g_stackWindow) {
        return static_cast<int>((detail::WindowPointer(L, at + 8) - detail::WindowPointer(L, at)) >> 3);
    }
    return lua_gettop(L);
}

// The payload of the full userdata at `idx` when its byte length is `size`, else null; `known` is
// false when the layout is unknown and the caller must ask the C API instead.
inline void* UserdataOfSize(lua_State* L, int idx, std::size_t size, bool& known) {
    const detail::UserdataLayout& u = detail::g_userdata;
    const char* slot = u.payload != 0 ? detail::SlotAt(L, idx) : nullptr;
    known = slot != nullptr;
    if (!known) return nullptr;
    std::uint64_t bits;
    std::memcpy(&bits, slot, sizeof bits);
    if ((static_cast<std::int64_t>(bits) >> u.tagShift) != u.tag) return nullptr;
    char* object = reinterpret_cast<char*>(static_cast<std::uintptr_t>(bits & u.addressMask));
    std::uint32_t length;
    std::memcpy(&length, object + u.length, sizeof length);
    return length == size ? object + u.payload : nullptr;
}

}  // namespace lua
