#pragma once

// What a bound member takes and gives, in the scripts' words ("number", "string", a class's Lua
// name, "function(number)"), for the script reference that is generated from a bound state. Every
// wrapper of Wrap.h files a description of itself under its entry point when the program starts
// (a pointer into a table); a call never looks at it. A hand-written entry point files its own,
// next to its code, in the same words.

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "lua/ObjectBox.h"

namespace engine {
template <class T>
class Ref;
class Ray;
class Bounds;
struct LayerMask;
}  // namespace engine

namespace lua {

class LuaFunction;
class LuaTable;
template <class Sig>
class Delegate;
template <class Sig>
class DelegateList;
struct LuaParams;
template <class T>
struct ValueTraits;

using DescribeFn = std::string (*)();

// How the scripts call a member: on the class table, or on an object (`obj:Name()`, `obj.Name`).
enum class Calling : std::uint8_t { Static, Instance };

struct Description {
    Calling calling = Calling::Static;
    // A function's "(number, string) -> boolean" (one line a signature of an overloaded one), a
    // variable's type.
    std::string text;
};

// Files `describe` under `entry`; returns true so a wrapper can keep the filing in a static.
bool FileDescription(lua_CFunction entry, Calling calling, DescribeFn describe);
// The description filed under an entry point, if any.
std::optional<Description> DescriptionOf(lua_CFunction entry);

// What registrations add for the script reference, by the member's or table's full Lua name
// ("GameTownSceneControl.CreateOwnPlayer"): a member's argument names (LuaState::RegFunction,
// RegVar) and a table's description (LuaState::Describe). Filed at each registration, read only by
// the reference's generator.
void FileArgumentNames(const std::string& fullName, std::initializer_list<std::string_view> names);
std::vector<std::string> ArgumentNamesOf(const std::string& fullName);
void FileTableDescription(const std::string& fullName, std::string_view text);
std::string TableDescriptionOf(const std::string& fullName);

// A describe function giving fixed text, for a hand-written entry point:
// `FileDescription(&Entry, Calling::Static, &Written<"(string) -> {string}">)`.
template <std::size_t N>
struct WrittenText {
    char text[N];
    constexpr WrittenText(const char (&s)[N]) {  // implicit: the template argument is the literal
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};
template <WrittenText W>
std::string Written() {
    return W.text;
}

// The lines of a hand-written entry point whose trailing arguments may be left out, one for each
// count of them, fewest first: WithOptional("Ray", {"number", "number"}, "boolean") gives
// "(Ray) -> boolean", "(Ray, number) -> boolean" and "(Ray, number, number) -> boolean". `results`
// empty: it returns nothing.
std::string WithOptional(std::string_view leading, std::initializer_list<std::string_view> optional,
                         std::string_view results = {});

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsHandle<engine::Ref<T>> : std::true_type {};
// A callback the scripts set: a function, called with these arguments.
template <class T>
struct IsCallback : std::false_type {};
template <class R, class... A>
struct IsCallback<Delegate<R(A...)>> : std::true_type {
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class R, class... A>
struct IsCallback<DelegateList<R(A...)>> : IsCallback<Delegate<R(A...)>> {};
template <class R, class... A>
struct IsCallback<std::function<R(A...)>> : IsCallback<Delegate<R(A...)>> {};
template <class T>
struct HandleOf;
template <template <class> class H, class T>
struct HandleOf<H<T>> {
    using type = T;
};

// A bound class by its dotted Lua name, or `fallback` when the class is not bound.
template <class T>
std::string BoundName(const char* fallback) {
    const ClassNode& node = NodeOf<std::remove_cv_t<T>>();
    if (!node.fullName.empty()) return std::string(node.fullName);
    if (!node.name.empty()) return std::string(node.name);
    return fallback;
}

}  // namespace detail

template <class R, class Args>
std::string ScriptSignature();

template <class T>
std::string ScriptTypeName() {
    using U = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (std::is_void_v<U>) {
        return "nothing";
    } else if constexpr (std::is_same_v<U, bool>) {
        return "boolean";
    } else if constexpr (std::is_enum_v<U>) {
        return detail::BoundName<U>("number");
    } else if constexpr (std::is_integral_v<U> && sizeof(U) == 8) {
        return "integer";  // a whole number, or an int64 object past 2^53
    } else if constexpr (std::is_arithmetic_v<U>) {
        return "number";
    } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> ||
                         std::is_same_v<U, const char*> || std::is_same_v<U, char*> ||
                         std::is_same_v<U, std::optional<std::string>>) {
        return "string";
    } else if constexpr (std::is_same_v<U, LuaFunction>) {
        return "function";
    } else if constexpr (std::is_same_v<U, LuaTable>) {
        return "table";
    } else if constexpr (std::is_same_v<U, LuaParams>) {
        return "...";
    } else if constexpr (detail::IsVector<U>::value) {
        return "{" + ScriptTypeName<typename U::value_type>() + "}";
    } else if constexpr (std::is_pointer_v<U>) {
        return detail::BoundName<std::remove_pointer_t<U>>("object");
    } else if constexpr (detail::IsHandle<U>::value) {
        return detail::BoundName<typename detail::HandleOf<U>::type>("object");
    } else if constexpr (std::is_same_v<U, engine::Ray>) {
        return "Ray";
    } else if constexpr (std::is_same_v<U, engine::Bounds>) {
        return "Bounds";
    } else if constexpr (std::is_same_v<U, engine::LayerMask>) {
        return "number";  // a layer mask's bits; a LayerMask table is read too
    } else if constexpr (requires { ValueTraits<U>::name; }) {
        return ValueTraits<U>::name;
    } else if constexpr (detail::IsCallback<U>::value) {
        return "function" + ScriptSignature<typename detail::IsCallback<U>::Result, typename detail::IsCallback<U>::Args>();
    } else {
        return detail::BoundName<U>("any");  // a value of any kind (a number, a string, an object...)
    }
}

namespace detail {
// "(a, b)" of a parameter list; "..." stands for the trailing free parameters.
template <class... A>
std::string JoinParams(std::tuple<A...>*) {
    std::string out;
    ((out += (out.empty() ? "" : ", ") + ScriptTypeName<A>()), ...);
    return "(" + out + ")";
}
}  // namespace detail

// "(number, string) -> boolean"; nothing after the list when the result is void.
template <class R, class Args>
std::string ScriptSignature() {
    std::string out = detail::JoinParams(static_cast<Args*>(nullptr));
    if constexpr (!std::is_void_v<R>) out += " -> " + ScriptTypeName<R>();
    return out;
}

}  // namespace lua
