// The in-place reads of arguments against the C API they stand in for: the same numbers, the
// same refusals, the same boxes, for every kind of value at positive and negative positions.
#include "lua/StackWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "lua/LuaState.h"
#include "lua/Stack.h"

namespace {

// What one read gave: the value's bits or the error text.
struct Outcome {
    bool threw = false;
    std::uint64_t bits = 0;
    std::string error;
    bool operator==(const Outcome&) const = default;
};

std::vector<Outcome> g_fast, g_api;
std::vector<std::pair<void*, bool>> g_boxFast, g_boxApi;

Outcome Read(lua_State* L, int idx) {
    Outcome o;
    try {
        const double d = lua::ReadNumber(L, idx);
        std::memcpy(&o.bits, &d, sizeof d);
    } catch (const std::exception& e) {
        o.threw = true;
        o.error = e.what();
    }
    return o;
}

// Reads every argument at its positive and its negative position, once in place and once
// through the C API (the window switched off), and the userdata test likewise.
int ReadAll(lua_State* L) {
    const int n = lua_gettop(L);
    const std::ptrdiff_t window = lua::detail::g_stackWindow;
    for (int pass = 0; pass < 2; ++pass) {
        lua::detail::g_stackWindow = pass == 0 ? window : 0;
        auto& out = pass == 0 ? g_fast : g_api;
        auto& boxes = pass == 0 ? g_boxFast : g_boxApi;
        EXPECT_EQ(lua::StackTop(L), n);
        for (int i = 1; i <= n; ++i) {
            out.push_back(Read(L, i));
            out.push_back(Read(L, i - n - 1));
            bool known = false;
            void* p = lua::UserdataOfSize(L, i, sizeof(lua::Box), known);
            if (!known) {
                p = lua_touserdata(L, i);
                if (p != nullptr && lua_objlen(L, i) != sizeof(lua::Box)) p = nullptr;
            }
            boxes.emplace_back(p, known);
        }
        out.push_back(Read(L, n + 1));  // past the top
    }
    lua::detail::g_stackWindow = window;
    return 0;
}

TEST(StackWindowTest, InPlaceReadsMatchTheApiForEveryKindOfValue) {
    lua::LuaState state;
    ASSERT_NE(lua::detail::g_stackWindow, 0) << "this LuaJIT's layout was recognised";
    ASSERT_NE(lua::detail::g_userdata.payload, 0);
    lua_State* L = state.L();
    lua_pushcfunction(L, ReadAll);
    const double numbers[] = {0.0, -0.0, 1.5, -2.25, 1e300, std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (double d : numbers) lua_pushnumber(L, d);
    lua_pushstring(L, "7");
    lua_pushstring(L, "x");
    lua_pushnil(L);
    lua_pushboolean(L, 1);
    lua_newtable(L);
    lua_pushlightuserdata(L, L);
    lua_newuserdata(L, sizeof(lua::Box));      // a Box-sized userdata
    lua_newuserdata(L, sizeof(lua::Box) + 8);  // another size
    lua_newuserdata(L, 0);
    lua_pushcfunction(L, ReadAll);
    const int args = lua_gettop(L) - 1;
    ASSERT_EQ(lua_pcall(L, args, 0, 0), 0) << lua_tostring(L, -1);
    ASSERT_EQ(g_fast.size(), g_api.size());
    for (std::size_t i = 0; i < g_fast.size(); ++i) EXPECT_EQ(g_fast[i], g_api[i]) << "read " << i;
    ASSERT_EQ(g_boxFast.size(), g_boxApi.size());
    for (std::size_t i = 0; i < g_boxFast.size(); ++i) {
        EXPECT_TRUE(g_boxFast[i].second) << "argument " << i + 1 << " read in place";
        EXPECT_EQ(g_boxFast[i].first, g_boxApi[i].first) << "argument " << i + 1;
    }
    EXPECT_NE(g_boxFast[args - 4].first, nullptr) << "the Box-sized userdata is found";
    EXPECT_TRUE(g_api[2 * 8].threw) << "a numeric string is no number";
}

}  // namespace
