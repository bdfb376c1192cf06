#pragma once

#include <cstdint>
#include <span>

#include "lua/LuaDelegate.h"
#include "lua/LuaState.h"

namespace lua {

// One line of a registry: what is registered (kind, Lua name, the full dotted name of the module
// that holds it, a class's base) and the wrapper that registers it. A registry is a static list of
// such lines; the walk opens and closes modules as the module column changes.
struct Registration {
    enum class Kind : std::uint8_t { Class, StaticLibrary, Enumeration, Constructor };
    Kind kind = Kind::Class;
    const char* name = "";
    const char* module = "";  // "" is the global scope
    const char* base = "";    // a class's base, by its full Lua name
    void (*reg)(LuaState&) = nullptr;                    // a class's, library's or enumeration's wrapper
    void (*ctor)(LuaState&, const char* name) = nullptr;  // a delegate constructor, registered as `name`

    // A line whose wrapper a higher layer fills in (it knows the class); a walk skips it.
    constexpr bool Supplied() const { return reg == nullptr && ctor == nullptr; }
};

constexpr Registration Class(const char* name, const char* module, const char* base, void (*reg)(LuaState&)) {
    return {Registration::Kind::Class, name, module, base, reg, nullptr};
}
constexpr Registration Library(const char* name, const char* module, void (*reg)(LuaState&)) {
    return {Registration::Kind::StaticLibrary, name, module, "", reg, nullptr};
}
constexpr Registration Enumeration(const char* name, const char* module, void (*reg)(LuaState&)) {
    return {Registration::Kind::Enumeration, name, module, "", reg, nullptr};
}

template <class D>
void RegisterConstructor(LuaState& state, const char* name) {
    RegDelegate<D>(state, name);
}
template <class D>
void RegisterGenericConstructor(LuaState& state, const char* name) {
    RegGenericDelegate<D>(state, name);
}

// A delegate constructor registered by `ctor` (which calls RegDelegate with the line's name).
constexpr Registration Constructor(const char* name, const char* module, void (*ctor)(LuaState&, const char*)) {
    return {Registration::Kind::Constructor, name, module, "", nullptr, ctor};
}
// The constructor of delegate type D; a generic one (System's, the engine's actions) names the type.
template <class D>
constexpr Registration Constructor(const char* name, const char* module) {
    return Constructor(name, module, &RegisterConstructor<D>);
}
template <class D>
constexpr Registration GenericConstructor(const char* name, const char* module) {
    return {Registration::Kind::Constructor, name, module, "", nullptr, &RegisterGenericConstructor<D>};
}
constexpr Registration Supplied(Registration::Kind kind, const char* name, const char* module, const char* base = "") {
    return {kind, name, module, base, nullptr, nullptr};
}

// Registers every line in order, each in its module: opens the global scope first, then closes and
// opens modules only where the module column changes, and closes everything at the end. Errors of
// the primitives propagate; nothing is caught.
void RunRegistrations(LuaState& state, std::span<const Registration> lines);

}  // namespace lua
