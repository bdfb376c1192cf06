#pragma once

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Ref.h"
#include "lua/StackWindow.h"

namespace lua {

// One node per bound C++ type, shared by every state. `name` is the Lua name given at registration
// (used in type errors), `fullName` the dotted name (used in overload errors). Both are views of
// InternName texts, so they stay null-terminated and the node stays constant-initialisable (a
// std::string member is not, for clang with libstdc++).
struct ClassNode {
    std::string_view name = "";
    std::string_view fullName = "";
    const ClassNode* base = nullptr;
    void* (*toBase)(void*) = nullptr;  // this type's pointer -> the base's pointer
    bool isEnum = false;
    bool engineObject = false;  // instances compare with the engine's object equality
};

namespace detail {
// Constant-initialised, so reaching a node costs no guard check on the call paths.
template <class T>
constinit inline ClassNode kNodeOf{};
}  // namespace detail

// A stable, null-terminated copy of `text`, kept for the process's life.
std::string_view InternName(std::string_view text);

template <class T>
ClassNode& NodeOf() {
    return detail::kNodeOf<T>;
}

// Stands for the base library's root object type: classes registered with it as base share it.
struct RootObject {};

// An argument that failed its conversion; becomes a Lua argument error at position `pos`.
class ArgError : public std::runtime_error {
public:
    ArgError(int pos, const std::string& message) : std::runtime_error(message), pos_(pos) {}
    int pos() const { return pos_; }

private:
    int pos_;
};

// Errors whose text must reach Lua unchanged and that need the Lua traceback appended.
class TracedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class BoxKind : std::uint32_t { Object = 1, Enum = 2, Delegate = 3 };

// Layout of every userdata the bridge creates for objects, enumeration values and delegates.
struct Box {
    static constexpr std::uint32_t kMagic = 0x0B17B0C5u;
    std::uint32_t magic = kMagic;
    BoxKind kind = BoxKind::Object;
    const ClassNode* node = nullptr;
    void* ptr = nullptr;                  // object as node's type; delegate holder for delegates
    const void* identity = nullptr;       // complete-object address, the cache key
    engine::Ref<engine::Object> engine;   // set for engine objects: reads null once destroyed
    bool isEngine = false;
    std::shared_ptr<void> owner;          // strong hold for objects Lua owns or shares
    std::int64_t enumValue = 0;

    // Null for a destroyed engine object ("destroyed equals none").
    void* Live() const {
        if (isEngine && engine.get() == nullptr) return nullptr;
        return ptr;
    }
};

// The bridge's box at `idx`, or null for any other value.
Box* ToBox(lua_State* L, int idx);
// Lua type name of the value at `idx`, or the class name of a bridge userdata.
std::string TypeNameAt(lua_State* L, int idx);
[[noreturn]] void ThrowTypeError(lua_State* L, int idx, std::string_view expected);

// Out-of-line object push: reuses the cached userdata for `identity` when it still holds the same
// live object, otherwise makes a new one tied to the class table of `node`.
void PushBox(lua_State* L, const ClassNode* node, void* ptr, const void* identity,
             const engine::Object* engineObj, std::shared_ptr<void> owner);
// Pointer of the object at `idx` as `want` (walking the base chain), null for nil or a destroyed
// engine object; throws ArgError naming `want` for anything else.
void* ReadObjectPtr(lua_State* L, int idx, const ClassNode* want);
// Non-throwing test used by overload choice: nil passes, as does an object of `want` or a subclass.
bool IsObjectOf(lua_State* L, int idx, const ClassNode* want);

void PushEnum(lua_State* L, const ClassNode* node, std::int64_t value);
// Enumeration values cross as integers when the state has no table for the enumeration.
std::int64_t ReadEnum(lua_State* L, int idx, const ClassNode* node);
// The number at `idx` toward zero; an argument error when it has no int64 value (NaN, ±inf, 2^63).
std::int64_t ReadIntegerNumber(lua_State* L, int idx);
bool IsEnumOf(lua_State* L, int idx, const ClassNode* node);

// Installs the shared metamethods and helpers (index/newindex, __eq, __gc, IsNull) in a new state.
void InstallObjectSupport(lua_State* L);
// A registry reference to the object identity cache, for the state to keep.
int RefObjectCache(lua_State* L);
// Records that the class table at `derivedIdx` has the one at `baseIdx` as its base, so changes to
// the base refresh it.
void LinkDerived(lua_State* L, int derivedIdx, int baseIdx);
// Has the class table at `idx` and every class below it resolve their inherited members again
// (on their next lookup); run when a class finishes registering, so classes registered before
// their base see it too.
void RefreshClassLookups(lua_State* L, int idx);
// Pushes the shared functions used in every class table.
// True when the running C function was called by the shared __newindex (a setter it found in a
// class's flat table). Such a setter answers for what the full walk would have checked first.
bool CalledByNewIndex(lua_State* L);
// The userdata at `idx` is the box of a destroyed engine object.
bool IsDeadObjectBox(lua_State* L, int idx);
// For a setter called so: the walk's error when its object (argument 1) is a destroyed engine
// object, none otherwise.
std::optional<std::string> DeadObjectWriteError(lua_State* L);
void PushSharedIndex(lua_State* L);
void PushSharedNewIndex(lua_State* L);
void PushSharedEq(lua_State* L);
void PushSharedGc(lua_State* L);
void PushSharedToString(lua_State* L);
int IsNull(lua_State* L);

// Remembers the runtime type of polymorphic classes so pushes through a base pointer get the
// most-derived registered class table.
void RememberRuntimeType(const std::type_info& type, const ClassNode* node);
const ClassNode* FindRuntimeNode(const std::type_info& type);

template <class T>
void PushObject(lua_State* L, T* p, std::shared_ptr<void> owner = nullptr) {
    if (p == nullptr) {
        lua_pushnil(L);
        return;
    }
    const ClassNode* node = &NodeOf<std::remove_cv_t<T>>();
    void* ptr = const_cast<std::remove_cv_t<T>*>(p);
    const void* identity = ptr;
    if constexpr (std::is_polymorphic_v<T>) {
        identity = dynamic_cast<const void*>(p);
        if (const ClassNode* dyn = FindRuntimeNode(typeid(*p))) {
            // The complete object is exactly that registered type, so its address is its pointer.
            node = dyn;
            ptr = const_cast<void*>(identity);
        }
    }
    const engine::Object* eo = nullptr;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        eo = p;
        if (p->IsDestroyed()) {
            lua_pushnil(L);
            return;
        }
    }
    PushBox(L, node, ptr, identity, eo, std::move(owner));
}

template <class T>
T* ReadObject(lua_State* L, int idx) {
    const ClassNode* want = &NodeOf<std::remove_cv_t<T>>();
    // Inline for the common self: a box of exactly this class. Anything else takes the full read.
    bool known = false;
    auto* box = static_cast<Box*>(UserdataOfSize(L, idx, sizeof(Box), known));
    if (!known) {
        box = static_cast<Box*>(lua_touserdata(L, idx));
        if (box != nullptr && lua_objlen(L, idx) != sizeof(Box)) box = nullptr;
    }
    if (box != nullptr && box->magic == Box::kMagic && box->kind == BoxKind::Object && box->node == want) {
        return static_cast<T*>(box->Live());
    }
    return static_cast<T*>(ReadObjectPtr(L, idx, want));
}

}  // namespace lua
