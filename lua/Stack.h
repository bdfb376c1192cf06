#pragma once

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "lua/Int64.h"
#include "lua/LuaRef.h"
#include "lua/ObjectBox.h"
#include "lua/StackWindow.h"

namespace lua {

// Absolute stack position, so reads that push values keep addressing the argument.
inline int AbsIndex(lua_State* L, int idx) {
    return idx < 0 && idx > LUA_REGISTRYINDEX ? lua_gettop(L) + idx + 1 : idx;
}

// Out-of-line checks keep the per-member wrappers small.
[[noreturn]] void ThrowNumberExpected(lua_State* L, int idx);  // "number expected, got X"
// Inline: every number argument and field passes here. A slot holding a non-NaN double is read
// in place; anything else (and a NaN number) takes the C API's type check and conversion.
inline double ReadNumber(lua_State* L, int idx) {
    if (const char* slot = detail::SlotAt(L, idx)) {
        double d;
        std::memcpy(&d, slot, sizeof d);
        if (d == d) return d;
    }
    if (lua_type(L, idx) != LUA_TNUMBER) ThrowNumberExpected(L, idx);
    return lua_tonumber(L, idx);
}
bool ReadBoolean(lua_State* L, int idx);                    // "boolean expected, got X"
std::optional<std::string> ReadText(lua_State* L, int idx);  // nil -> nullopt; numbers give their text
[[noreturn]] void ThrowNoInteger(int idx);
LuaFunction ReadFunctionRef(lua_State* L, int idx);         // nil -> empty; "function expected, got X"
LuaTable ReadTableRef(lua_State* L, int idx);               // nil -> empty; "table expected, got X"
void CheckTable(lua_State* L, int idx, const char* expected);

// Stack<T>: Push(L, value), Read(L, idx) -> T, Test(L, idx) (no errors; used by overload choice).
template <class T, class Enable = void>
struct Stack;

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static T Read(lua_State* L, int idx) { return static_cast<T>(ReadNumber(L, idx)); }
    static bool Test(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TNUMBER; }
};

// Integers up to 32 bits (and characters) are plain numbers, converted toward zero.
template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && (sizeof(T) < 8)>> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static T Read(lua_State* L, int idx) {
        double d = std::trunc(ReadNumber(L, idx));
        if constexpr (std::is_same_v<T, char16_t>) {
            // A character is the low 16 bits of the integer.
            if (!(std::fabs(d) < 9.2e18)) ThrowNoInteger(idx);
            return static_cast<char16_t>(static_cast<std::int64_t>(d) & 0xFFFF);
        } else {
            if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  d <= static_cast<double>(std::numeric_limits<T>::max()))) {
                ThrowNoInteger(idx);
            }
            return static_cast<T>(d);
        }
    }
    static bool Test(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TNUMBER; }
};

// 64-bit integers are numbers too; only one a double cannot hold exactly crosses as an int64
// object, so none is rounded. Either form reads back.
template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && (sizeof(T) == 8)>> {
    static void Push(lua_State* L, T v) {
        if constexpr (std::is_signed_v<T>) PushWholeNumber(L, static_cast<std::int64_t>(v));
        else PushWholeNumber(L, static_cast<std::uint64_t>(v));
    }
    static T Read(lua_State* L, int idx) { return static_cast<T>(ReadInt64(L, idx)); }
    static bool Test(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TNUMBER || IsInt64(L, idx); }
};

template <>
struct Stack<bool> {
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
    static bool Read(lua_State* L, int idx) { return ReadBoolean(L, idx); }
    static bool Test(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TBOOLEAN; }
};

inline bool TestText(lua_State* L, int idx) {
    int t = lua_type(L, idx);
    return t == LUA_TNIL || t == LUA_TNONE || t == LUA_TSTRING || t == LUA_TNUMBER;
}

template <>
struct Stack<std::string> {
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    // A null text reads as empty where the C++ side has no null.
    static std::string Read(lua_State* L, int idx) { return ReadText(L, idx).value_or(std::string()); }
    static bool Test(lua_State* L, int idx) { return TestText(L, idx); }
};

template <>
struct Stack<std::optional<std::string>> {
    static void Push(lua_State* L, const std::optional<std::string>& v) {
        if (v) lua_pushlstring(L, v->data(), v->size());
        else lua_pushnil(L);
    }
    static std::optional<std::string> Read(lua_State* L, int idx) { return ReadText(L, idx); }
    static bool Test(lua_State* L, int idx) { return TestText(L, idx); }
};

template <>
struct Stack<const char*> {
    static void Push(lua_State* L, const char* v) {
        if (v) lua_pushstring(L, v);
        else lua_pushnil(L);
    }
};

template <class E>
struct Stack<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Push(lua_State* L, E v) { PushEnum(L, &NodeOf<E>(), static_cast<std::int64_t>(v)); }
    static E Read(lua_State* L, int idx) { return static_cast<E>(ReadEnum(L, idx, &NodeOf<E>())); }
    static bool Test(lua_State* L, int idx) { return IsEnumOf(L, idx, &NodeOf<E>()); }
};

template <class T>
struct Stack<T*, std::enable_if_t<std::is_class_v<T>>> {
    static void Push(lua_State* L, T* p) { PushObject(L, p); }
    static T* Read(lua_State* L, int idx) { return ReadObject<T>(L, idx); }
    static bool Test(lua_State* L, int idx) { return IsObjectOf(L, idx, &NodeOf<std::remove_cv_t<T>>()); }
};

template <class T>
struct Stack<std::shared_ptr<T>> {
    static void Push(lua_State* L, const std::shared_ptr<T>& p) { PushObject(L, p.get(), p); }
    // Shares the box's hold on an object Lua owns (made by New), so the object outlives the
    // userdata while native code keeps it; a native object reads as a pointer that holds nothing.
    static std::shared_ptr<T> Read(lua_State* L, int idx) {
        T* p = ReadObject<T>(L, idx);
        if (p == nullptr) return nullptr;
        const Box* box = ToBox(L, idx);
        return std::shared_ptr<T>(box != nullptr ? box->owner : nullptr, p);
    }
    static bool Test(lua_State* L, int idx) { return Stack<T*>::Test(L, idx); }
};

template <class T>
struct Stack<engine::Ref<T>> {
    static void Push(lua_State* L, const engine::Ref<T>& r) { PushObject(L, r.get()); }
    static engine::Ref<T> Read(lua_State* L, int idx) { return engine::Ref<T>(ReadObject<T>(L, idx)); }
    static bool Test(lua_State* L, int idx) { return Stack<T*>::Test(L, idx); }
};

template <>
struct Stack<LuaFunction> {
    static void Push(lua_State* L, const LuaFunction& f) { f.Push(L); }
    static LuaFunction Read(lua_State* L, int idx) { return ReadFunctionRef(L, idx); }
    static bool Test(lua_State* L, int idx) { return lua_isnoneornil(L, idx) || lua_isfunction(L, idx); }
};

template <>
struct Stack<LuaTable> {
    static void Push(lua_State* L, const LuaTable& t) { t.Push(L); }
    static LuaTable Read(lua_State* L, int idx) { return ReadTableRef(L, idx); }
    static bool Test(lua_State* L, int idx) { return lua_isnoneornil(L, idx) || lua_istable(L, idx); }
};

// Arrays and lists cross as Lua sequences.
template <class T>
struct Stack<std::vector<T>> {
    static void Push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (std::size_t i = 0; i < v.size(); ++i) {
            Stack<T>::Push(L, v[i]);
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
    }
    static std::vector<T> Read(lua_State* L, int idx) {
        std::vector<T> out;
        idx = AbsIndex(L, idx);
        if (lua_isnoneornil(L, idx)) return out;
        CheckTable(L, idx, "table");
        int n = static_cast<int>(lua_objlen(L, idx));
        out.reserve(n);
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, idx, i);
            // Element errors name the argument's position.
            try {
                out.push_back(Stack<T>::Read(L, lua_gettop(L)));
            } catch (const ArgError& e) {
                lua_pop(L, 1);
                throw ArgError(idx, e.what());
            }
            lua_pop(L, 1);
        }
        return out;
    }
    static bool Test(lua_State* L, int idx) { return lua_isnoneornil(L, idx) || lua_istable(L, idx); }
};

// A trailing list of extra parameters: each value converted by its Lua type.
struct ObjectArg {
    void* ptr = nullptr;
    const ClassNode* node = nullptr;
};
using ParamValue = std::variant<std::monostate, bool, double, std::string, LuaTable, LuaFunction, ObjectArg,
                                std::int64_t>;
struct LuaParams {
    std::vector<ParamValue> values;
};
LuaParams ReadParams(lua_State* L, int first);

// --- Engine value types: plain Lua tables with the engine's field names --------------------------
// A specialisation lists the fields: `static constexpr const char* name = "Vector3";` and
// `static constexpr auto fields = std::make_tuple(Field("x", &Vector3::x), ...);`.
template <class T>
struct ValueTraits;

template <class M>
struct Field {
    const char* name;
    M member;  // data member pointer, or a const member function for push-only fields
    constexpr Field(const char* n, M m) : name(n), member(m) {}
};

template <class T, class = void>
struct IsValueType : std::false_type {};
template <class T>
struct IsValueType<T, std::void_t<decltype(ValueTraits<T>::fields)>> : std::true_type {};

// Sets the metatable of pushed values of this kind (a Lua-side value class), if one is registered
// under "orbit.value.<name>" in the registry. `name` lives for the program (a kind's literal).
void SetValueMetatable(lua_State* L, const char* name);
[[noreturn]] void ThrowValueError(lua_State* L, int pos, const char* expected);

template <class T>
T ReadValueAt(lua_State* L, int idx, int pos);

template <class T>
struct Stack<T, std::enable_if_t<IsValueType<T>::value>> {
    static void Push(lua_State* L, const T& v) {
        constexpr auto& fields = ValueTraits<T>::fields;
        lua_createtable(L, 0, static_cast<int>(std::tuple_size_v<std::decay_t<decltype(fields)>>));
        std::apply([&](const auto&... f) { (PushField(L, v, f), ...); }, fields);
        SetValueMetatable(L, ValueTraits<T>::name);
    }
    static T Read(lua_State* L, int idx) { return ReadValueAt<T>(L, idx, idx); }
    static bool Test(lua_State* L, int idx) { return lua_istable(L, idx); }

private:
    template <class F>
    static void PushField(lua_State* L, const T& v, const F& f) {
        if constexpr (std::is_member_function_pointer_v<decltype(f.member)>) {
            auto value = (v.*f.member)();
            Stack<std::decay_t<decltype(value)>>::Push(L, value);
        } else {
            Stack<std::decay_t<decltype(v.*f.member)>>::Push(L, v.*f.member);
        }
        lua_setfield(L, -2, f.name);
    }
};

template <class M>
M ReadValueField(lua_State* L, int top, int pos, const char* expected) {
    if constexpr (IsValueType<M>::value) {
        return ReadValueAt<M>(L, top, pos);
    } else if constexpr (std::is_arithmetic_v<M>) {
        // A number in its slot is read in place; anything else is typed through the C API.
        double number;
        const char* slot = detail::SlotAt(L, top);
        if (slot != nullptr) std::memcpy(&number, slot, sizeof number);
        if (slot == nullptr || number != number) {
            if (lua_type(L, top) != LUA_TNUMBER) ThrowValueError(L, pos, expected);
            number = lua_tonumber(L, top);
        }
        if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>) {
            // Out of range or NaN would make the conversion undefined.
            double d = std::trunc(number);
            if (!(d >= static_cast<double>(std::numeric_limits<M>::min()) &&
                  d < 2.0 * (static_cast<double>(std::numeric_limits<M>::max() / 2 + 1)))) {
                ThrowNoInteger(pos);
            }
            return static_cast<M>(d);
        } else {
            return static_cast<M>(number);
        }
    } else {
        return Stack<M>::Read(L, top);
    }
}

template <class T>
T ReadValueAt(lua_State* L, int idx, int pos) {
    idx = AbsIndex(L, idx);
    pos = AbsIndex(L, pos);
    if (!lua_istable(L, idx)) ThrowValueError(L, pos, ValueTraits<T>::name);
    T v{};
    std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& field) {
                if constexpr (!std::is_member_function_pointer_v<decltype(field.member)>) {
                    using M = std::decay_t<decltype(v.*field.member)>;
                    lua_getfield(L, idx, field.name);
                    // A number field reads the top in place; other kinds get its absolute position.
                    const int top = std::is_arithmetic_v<M> ? -1 : lua_gettop(L);
                    v.*field.member = ReadValueField<M>(L, top, pos, ValueTraits<T>::name);
                    lua_pop(L, 1);
                }
            };
            (one(f), ...);
        },
        ValueTraits<T>::fields);
    return v;
}

}  // namespace lua
