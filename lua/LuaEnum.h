#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "lua/Wrap.h"

namespace lua {

namespace detail {

template <class E>
int EnumMemberGetter(lua_State* L) {
    PushEnum(L, &NodeOf<E>(), static_cast<std::int64_t>(lua_tonumber(L, lua_upvalueindex(2))));
    return 1;
}

// IntToEnum: a value that is not a number counts as 0; truncated toward zero; no range check.
template <class E>
int IntToEnum(lua_State* L) {
    double d = lua_type(L, 1) == LUA_TNUMBER ? std::trunc(lua_tonumber(L, 1)) : 0.0;
    if (!(std::fabs(d) < 9.2e18)) d = 0.0;
    PushEnum(L, &NodeOf<E>(), static_cast<std::int64_t>(d));
    return 1;
}

template <class E>
int EnumToInt(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(ReadEnum(L, 1, &NodeOf<E>())));
    return 1;
}

template <class E>
int ToIntEntry(lua_State* L) {
    return Protected(L, &EnumToInt<E>);
}

template <class E>
std::string DescribeIntToEnum() {
    return "(number) -> " + BoundName<E>("enumeration");
}
template <class E>
std::string DescribeToInt() {
    return "(" + BoundName<E>("enumeration") + ") -> number";
}

}  // namespace detail

// `IntToEnum` and `ToInt` of the enumeration open in `state`, with their descriptions; for a
// registration that lists its members itself.
template <class E>
void RegisterEnumConversions(LuaState& state) {
    state.RegFunction("IntToEnum", &detail::IntToEnum<E>);
    state.RegFunction("ToInt", &detail::ToIntEntry<E>);
    static const bool described = FileDescription(&detail::IntToEnum<E>, Calling::Static, &detail::DescribeIntToEnum<E>) &&
                                  FileDescription(&detail::ToIntEntry<E>, Calling::Static, &detail::DescribeToInt<E>);
    (void)described;
}

// Registers an enumeration in the current module: one read-only variable per member (in the order
// given), `IntToEnum`, and `ToInt` to turn a value back into its number.
template <class E>
void RegisterEnum(LuaState& state, const char* name, std::initializer_list<std::pair<const char*, E>> members) {
    ClassNode& node = NodeOf<E>();
    node.name = name;
    state.BeginEnum(&node);
    for (auto& [memberName, value] : members) {
        state.RegEnumMember(memberName, static_cast<std::int64_t>(value), &detail::EnumMemberGetter<E>);
    }
    RegisterEnumConversions<E>(state);
    state.EndEnum();
}

}  // namespace lua
