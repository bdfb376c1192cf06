/*
 * Maps engine math types to Lua tables and back. The vector, quaternion and colour types only list
 * key and member pairs in ValueTraits, while Ray, Bounds and LayerMask get hand-written Stack
 * specialisations. Ray and Bounds share PairValueStack, which nests two Vector3 tables in an outer
 * one and so depends on the Vector3 traits. Pushing a pair builds a fresh table, so a script that
 * edits it does not change the engine object it came from.
 */
#pragma once

// Engine value types cross as plain Lua tables with the engine's field names
// ({x, y, z}, {r, g, b, a}, Ray {origin, direction}, Bounds {center, extents}); layer masks as
// their integer value.

#include <tuple>

#include "engine/core/LayerMask.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "lua/Stack.h"

namespace lua {

template <>
struct ValueTraits<engine::Vector2> {
    static constexpr const char* name = "Vector2";
    static constexpr auto fields = std::make_tuple(Field("x", &engine::Vector2::x), Field("y", &engine::Vector2::y));
};
// The name appears in error texts such as "Vector3 expected, got table". A table that lacks y or
// holds a string there is refused, while an extra key such as w is ignored.
template <>
struct ValueTraits<engine::Vector3> {
    static constexpr const char* name = "Vector3";
    static constexpr auto fields = std::make_tuple(Field("x", &engine::Vector3::x), Field("y", &engine::Vector3::y),
                                                   Field("z", &engine::Vector3::z));
};
template <>
struct ValueTraits<engine::Vector4> {
    static constexpr const char* name = "Vector4";
    static constexpr auto fields = std::make_tuple(Field("x", &engine::Vector4::x), Field("y", &engine::Vector4::y),
                                                   Field("z", &engine::Vector4::z), Field("w", &engine::Vector4::w));
};
// The keys are the same as Vector4's, so a table's shape cannot tell the two apart; the C++ type
// being read decides.
template <>
struct ValueTraits<engine::Quaternion> {
    static constexpr const char* name = "Quaternion";
    static constexpr auto fields = std::make_tuple(Field("x", &engine::Quaternion::x), Field("y", &engine::Quaternion::y),
                                                   Field("z", &engine::Quaternion::z), Field("w", &engine::Quaternion::w));
};
template <>
struct ValueTraits<engine::Color> {
    static constexpr const char* name = "Color";
    static constexpr auto fields = std::make_tuple(Field("r", &engine::Color::r), Field("g", &engine::Color::g),
                                                   Field("b", &engine::Color::b), Field("a", &engine::Color::a));
};

// Two-vector values whose engine type keeps its parts behind accessors.
template <class T, const char* Name, const char* A, const char* B>
struct PairValueStack {
    // Leaves one new table on the stack. Each nested vector is pushed above it, which puts the
    // outer table at -2 for lua_setfield, and lua_setfield pops the vector again.
    static void PushPair(lua_State* L, const engine::Vector3& a, const engine::Vector3& b) {
        lua_createtable(L, 0, 2);
        Stack<engine::Vector3>::Push(L, a);
        lua_setfield(L, -2, A);
        Stack<engine::Vector3>::Push(L, b);
        lua_setfield(L, -2, B);
        SetValueMetatable(L, Name);
    }
    static std::pair<engine::Vector3, engine::Vector3> ReadPair(lua_State* L, int idx) {
        // The index must be absolute before anything is pushed: with -1, the second lua_getfield
        // would look inside the first part instead of the outer table.
        idx = AbsIndex(L, idx);
        if (!lua_istable(L, idx)) ThrowValueError(L, idx, Name);
        lua_getfield(L, idx, A);
        auto a = ReadValueAt<engine::Vector3>(L, lua_gettop(L), idx);
        lua_getfield(L, idx, B);
        auto b = ReadValueAt<engine::Vector3>(L, lua_gettop(L), idx);
        // Both parts stay on the stack until they have been read; this pop restores the caller's
        // stack height.
        lua_pop(L, 2);
        return {a, b};
    }
};

// These are named arrays because a string literal cannot be a template argument. Being inline,
// they have one address in the whole program, so each specialisation is the same type wherever the
// header is included.
inline constexpr char kRayName[] = "Ray", kOrigin[] = "origin", kDirection[] = "direction";
inline constexpr char kBoundsName[] = "Bounds", kCenter[] = "center", kExtents[] = "extents";

template <>
struct Stack<engine::Ray> : PairValueStack<engine::Ray, kRayName, kOrigin, kDirection> {
    static void Push(lua_State* L, const engine::Ray& r) { PushPair(L, r.origin(), r.direction()); }
    // The engine normalises the direction, so a ray given the direction (0, 0, 2) has (0, 0, 1)
    // when read.
    static engine::Ray Read(lua_State* L, int idx) {
        auto [o, d] = ReadPair(L, idx);
        return engine::Ray(o, d);
    }
    // Checks only for a table, not its fields; a table without usable parts passes here and fails
    // in Read.
    static bool Test(lua_State* L, int idx) { return lua_istable(L, idx); }
};

template <>
struct Stack<engine::Bounds> : PairValueStack<engine::Bounds, kBoundsName, kCenter, kExtents> {
    static void Push(lua_State* L, const engine::Bounds& b) { PushPair(L, b.center(), b.extents()); }
    static engine::Bounds Read(lua_State* L, int idx) {
        auto [c, e] = ReadPair(L, idx);
        // Scripts see half sizes, but the constructor takes the full size. A size of (2, 4, 6) is
        // pushed as extents (1, 2, 3) and doubled back here; without the factor, each round trip
        // would halve the box.
        return engine::Bounds(c, e * 2.0f);
    }
    static bool Test(lua_State* L, int idx) { return lua_istable(L, idx); }
};

// A layer mask is its integer; a table with a `value` field is accepted too.
template <>
struct Stack<engine::LayerMask> {
    static void Push(lua_State* L, engine::LayerMask m) { lua_pushnumber(L, m.value); }
    static engine::LayerMask Read(lua_State* L, int idx) {
        if (lua_istable(L, idx)) {
            lua_getfield(L, idx, "value");
            // A missing or non-numeric `value` gives an empty mask, 0, rather than an error. The
            // strict type check also turns down numeric strings such as "4".
            int v = lua_type(L, -1) == LUA_TNUMBER ? static_cast<int>(lua_tonumber(L, -1)) : 0;
            lua_pop(L, 1);
            return engine::LayerMask(v);
        }
        return engine::LayerMask(Stack<int>::Read(L, idx));
    }
    static bool Test(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TNUMBER || lua_istable(L, idx); }
};

}  // namespace lua
