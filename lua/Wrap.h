#pragma once

// Compile-time wrappers: each bound member becomes its own lua_CFunction, generated from a member
// pointer or a captureless lambda. Reads and pushes are fixed by the C++ types; nothing is looked up
// by name at call time. Errors leave only as Lua errors (see Protected).

#include <lua.hpp>

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "lua/LuaState.h"
#include "lua/Signature.h"
#include "lua/Stack.h"

namespace lua {

// Runs `body` under one error trap: C++ exceptions are caught inside, their message copied to the
// state's last-error record, and the Lua error is raised after the handler has been left. Lua's own
// errors pass through untouched.
int Protected(lua_State* L, lua_CFunction body);

// Thrown by generated bodies; turned into Lua errors by Protected.
[[noreturn]] void ThrowCountError(lua_State* L);
[[noreturn]] void ThrowNilIndex(lua_State* L);
// A static setter reached through an object by the shared __newindex: a destroyed object fails as
// the full walk fails it, before the value is read (the setter itself never reads its object).
void RefuseDeadObjectWrite(lua_State* L);
[[noreturn]] void ThrowNoOverload(lua_State* L);
[[noreturn]] void ThrowNoCtor(lua_State* L);

namespace detail {

// Protected's two halves: the first runs inside the handler (and lets Lua's own errors go on), the
// second after it.
void CatchCurrent();
int RaiseCaught(lua_State* L);

// Protected with the body known at compile time, so the body is inlined into the entry Lua calls.
template <lua_CFunction Body>
int ProtectedCall(lua_State* L) {
    try {
        return Body(L);
    } catch (...) {
        CatchCurrent();
    }
    return RaiseCaught(L);
}

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

// Reading type of a parameter: objects by pointer, everything else by value.
template <class A>
using ReadType = std::conditional_t<std::is_pointer_v<Bare<A>>, Bare<A>, Bare<A>>;

template <class F>
struct LambdaFn;
template <class F>
struct Fn : LambdaFn<decltype(&F::operator())> {};  // lambdas
template <class R, class... A>
struct Fn<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    using Class = void;
    static constexpr bool kMember = false;
};
template <class R, class... A>
struct Fn<R (*)(A...) noexcept> : Fn<R (*)(A...)> {};
template <class L, class R, class... A>
struct LambdaFn<R (L::*)(A...) const> : Fn<R (*)(A...)> {};
template <class L, class R, class... A>
struct LambdaFn<R (L::*)(A...) const noexcept> : Fn<R (*)(A...)> {};

template <class C, class R, class... A>
struct MemberFn {
    using Result = R;
    using Args = std::tuple<A...>;
    using Class = C;
    static constexpr bool kMember = true;
};
template <class C, class R, class... A>
struct Fn<R (C::*)(A...)> : MemberFn<C, R, A...> {};
template <class C, class R, class... A>
struct Fn<R (C::*)(A...) const> : MemberFn<C, R, A...> {};
template <class C, class R, class... A>
struct Fn<R (C::*)(A...) noexcept> : MemberFn<C, R, A...> {};
template <class C, class R, class... A>
struct Fn<R (C::*)(A...) const noexcept> : MemberFn<C, R, A...> {};

template <class T>
struct IsParams : std::is_same<Bare<T>, LuaParams> {};

template <class T>
const void* TypeId() {
    static const char id = 0;
    return &id;
}

template <class A>
decltype(auto) ReadArg(lua_State* L, int idx) {
    if constexpr (IsParams<A>::value) {
        return ReadParams(L, idx);
    } else {
        return Stack<ReadType<A>>::Read(L, idx);
    }
}

template <class A>
bool TestArg(lua_State* L, int idx) {
    if constexpr (IsParams<A>::value) {
        return true;
    } else {
        return Stack<ReadType<A>>::Test(L, idx);
    }
}

template <class R>
int PushResult(lua_State* L, R&& r) {
    Stack<std::conditional_t<std::is_pointer_v<Bare<R>>, Bare<R>, Bare<R>>>::Push(L, std::forward<R>(r));
    return 1;
}

// Self of an instance member: nil or a destroyed engine object fails on the missing object.
template <class C>
C* ReadSelf(lua_State* L) {
    C* self = ReadObject<C>(L, 1);
    if (self == nullptr) ThrowNilIndex(L);
    return self;
}


template <class Tuple>
struct LastIsParams : std::false_type {};
template <class... A>
struct LastIsParams<std::tuple<A...>> {
    static constexpr bool value = (false || ... || IsParams<A>::value);
};

// Calls `f(prefix..., args read from `first`...)` and pushes the result.
template <class Args, class Call, std::size_t... I>
int Invoke(lua_State* L, int first, Call&& call, std::index_sequence<I...>) {
    // Braced initialisation reads the arguments left to right.
    std::tuple<decltype(ReadArg<std::tuple_element_t<I, Args>>(L, 0))...> args{
        ReadArg<std::tuple_element_t<I, Args>>(L, first + static_cast<int>(I))...};
    using R = decltype(call(std::get<I>(args)...));
    if constexpr (std::is_void_v<R>) {
        call(std::get<I>(args)...);
        return 0;
    } else {
        return PushResult(L, call(std::get<I>(args)...));
    }
}

template <class... A>
struct Tail;
template <>
struct Tail<std::tuple<>> {
    using type = std::tuple<>;
    using first = void;
};
template <class First, class... Rest>
struct Tail<std::tuple<First, Rest...>> {
    using type = std::tuple<Rest...>;
    using first = First;
};

// Type ids and tests by Lua position, for overload choice.
template <class Args, std::size_t... I>
bool TestAll(lua_State* L, int first, const bool* mask, std::index_sequence<I...>) {
    (void)L;
    (void)first;
    (void)mask;
    return ((!mask[first + I] || TestArg<std::tuple_element_t<I, Args>>(L, first + static_cast<int>(I))) && ...);
}

template <class Args, std::size_t... I>
const void* ParamTypeAt(int i, std::index_sequence<I...>) {
    static const void* ids[] = {TypeId<Bare<std::tuple_element_t<I, Args>>>()..., nullptr};
    return i >= 0 && i < static_cast<int>(sizeof...(I)) ? ids[i] : nullptr;
}

// What every single-signature wrapper shares: the count check before the body, and the protected
// entry that Lua calls.
template <class W>
struct Checked {
    static int Run(lua_State* L) {
        if (!W::CountMatches(StackTop(L))) ThrowCountError(L);
        return W::Body(L);
    }
    static int Call(lua_State* L) { return ProtectedCall<Run>(L); }
};

}  // namespace detail

// Instance method: a member function pointer, or a lambda whose first parameter is the object
// (`C*` or `C&`). Lua passes the object as argument 1.
template <auto F>
struct Method {
    using Traits = detail::Fn<decltype(F)>;
    static constexpr bool kMember = Traits::kMember;
    using Args = std::conditional_t<kMember, typename Traits::Args, typename detail::Tail<typename Traits::Args>::type>;
    using Self = std::conditional_t<kMember, typename Traits::Class,
                                    std::remove_pointer_t<detail::Bare<typename detail::Tail<typename Traits::Args>::first>>>;
    static constexpr int kParams = std::tuple_size_v<Args>;
    static constexpr bool kVariadic = detail::LastIsParams<Args>::value;
    static constexpr int kArgs = kParams + 1;

    static bool CountMatches(int n) { return kVariadic ? n >= kArgs - 1 : n == kArgs; }
    static const void* TypeAt(int pos) {
        static const void* ids[] = {detail::TypeId<Self>(), detail::TypeId<Self>()};
        if (pos == 1) return ids[0];
        return detail::ParamTypeAt<Args>(pos - 2, std::make_index_sequence<kParams>{});
    }
    static bool Test(lua_State* L, const bool* mask) {
        if (mask[1] && !Stack<Self*>::Test(L, 1)) return false;
        return detail::TestAll<Args>(L, 2, mask, std::make_index_sequence<kParams>{});
    }
    static int Body(lua_State* L) {
        Self* self = detail::ReadSelf<Self>(L);
        return detail::Invoke<Args>(L, 2, [self](auto&&... a) -> decltype(auto) {
            if constexpr (kMember) return (self->*F)(std::forward<decltype(a)>(a)...);
            else if constexpr (std::is_pointer_v<detail::Bare<typename detail::Tail<typename Traits::Args>::first>>)
                return F(self, std::forward<decltype(a)>(a)...);
            else return F(*self, std::forward<decltype(a)>(a)...);
        }, std::make_index_sequence<kParams>{});
    }
    static constexpr Calling kCalling = Calling::Instance;
    static std::string Describe() { return ScriptSignature<typename Traits::Result, Args>(); }
    static int Call(lua_State* L) {
        (void)kFiled;
        return detail::Checked<Method>::Call(L);
    }
    static inline const bool kFiled = FileDescription(&Call, kCalling, &Describe);
};

// Static function: a function pointer or captureless lambda; parameters from argument 1.
template <auto F>
struct Static {
    using Traits = detail::Fn<decltype(F)>;
    using Args = typename Traits::Args;
    static constexpr int kParams = std::tuple_size_v<Args>;
    static constexpr bool kVariadic = detail::LastIsParams<Args>::value;
    static constexpr int kArgs = kParams;

    static bool CountMatches(int n) { return kVariadic ? n >= kArgs - 1 : n == kArgs; }
    static const void* TypeAt(int pos) { return detail::ParamTypeAt<Args>(pos - 1, std::make_index_sequence<kParams>{}); }
    static bool Test(lua_State* L, const bool* mask) {
        return detail::TestAll<Args>(L, 1, mask, std::make_index_sequence<kParams>{});
    }
    static int Body(lua_State* L) {
        return detail::Invoke<Args>(L, 1, [](auto&&... a) -> decltype(auto) { return F(std::forward<decltype(a)>(a)...); },
                                    std::make_index_sequence<kParams>{});
    }
    static constexpr Calling kCalling = Calling::Static;
    static std::string Describe() { return ScriptSignature<typename Traits::Result, Args>(); }
    static int Call(lua_State* L) {
        (void)kFiled;
        return detail::Checked<Static>::Call(L);
    }
    static inline const bool kFiled = FileDescription(&Call, kCalling, &Describe);
};

// Constructor `New`: the object is made with std::make_shared and owned by its userdata.
template <class T, class... A>
struct Ctor {
    static constexpr int kArgs = sizeof...(A);
    static constexpr bool kVariadic = false;
    using Args = std::tuple<A...>;
    static bool CountMatches(int n) { return n == kArgs; }
    static const void* TypeAt(int pos) {
        static const void* ids[] = {detail::TypeId<detail::Bare<A>>()..., nullptr};
        return pos >= 1 && pos <= kArgs ? ids[pos - 1] : nullptr;
    }
    static bool Test(lua_State* L, const bool* mask) {
        return detail::TestAll<Args>(L, 1, mask, std::make_index_sequence<kArgs>{});
    }
    static int Body(lua_State* L) {
        return detail::Invoke<Args>(L, 1, [](auto&&... a) { return std::make_shared<T>(std::forward<decltype(a)>(a)...); },
                                    std::make_index_sequence<kArgs>{});
    }
    static constexpr Calling kCalling = Calling::Static;
    static std::string Describe() { return ScriptSignature<T*, Args>(); }
};

namespace detail {

struct Candidate {
    bool (*countMatches)(int);
    const void* (*typeAt)(int);
    bool (*test)(lua_State*, const bool*);
    lua_CFunction body;
};

// First candidate whose count matches; where several share the count, type tests run only at the
// positions where their parameter types differ. Returns -1 when none fits.
int Choose(lua_State* L, const Candidate* cands, int count);

template <class... C>
inline constexpr Candidate kCandidates[] = {{&C::CountMatches, &C::TypeAt, &C::Test, &C::Body}...};

// The signatures of an overloaded member, one a line.
template <class... C>
std::string Alternatives() {
    std::string out;
    ((out += (out.empty() ? "" : "\n") + C::Describe()), ...);
    return out;
}

}  // namespace detail

// Several signatures of one method (or optional parameters written as extra signatures).
template <class... C>
struct Overloads {
    static int Body(lua_State* L) {
        int i = detail::Choose(L, detail::kCandidates<C...>, sizeof...(C));
        if (i < 0) ThrowNoOverload(L);
        return detail::kCandidates<C...>[i].body(L);
    }
    static std::string Describe() { return detail::Alternatives<C...>(); }
    static int Call(lua_State* L) {
        (void)kFiled;
        return detail::ProtectedCall<Body>(L);
    }
    // An object's member when its first signature is one.
    static inline const bool kFiled = FileDescription(&Call, std::get<0>(std::make_tuple(C::kCalling...)), &Describe);
};

// Public constructors of a class, registered as "New".
template <class... C>
struct Constructors {
    static int Body(lua_State* L) {
        int i = detail::Choose(L, detail::kCandidates<C...>, sizeof...(C));
        if (i < 0) ThrowNoCtor(L);
        return detail::kCandidates<C...>[i].body(L);
    }
    static std::string Describe() { return detail::Alternatives<C...>(); }
    static int Call(lua_State* L) {
        (void)kFiled;
        return detail::ProtectedCall<Body>(L);
    }
    // An object's member when its first signature is one.
    static inline const bool kFiled = FileDescription(&Call, std::get<0>(std::make_tuple(C::kCalling...)), &Describe);
};

// Variable getter: a data member pointer, a const member function with no parameters, a lambda
// taking the object (instance) or a lambda taking nothing (static).
template <auto F>
struct Getter {
    static int Body(lua_State* L) {
        using G = decltype(F);
        if constexpr (std::is_member_object_pointer_v<G>) {
            using C = typename MemberClass<G>::type;
            C* self = detail::ReadSelf<C>(L);
            return detail::PushResult(L, self->*F);
        } else {
            using Traits = detail::Fn<G>;
            if constexpr (Traits::kMember) {
                auto* self = detail::ReadSelf<typename Traits::Class>(L);
                return detail::PushResult(L, (self->*F)());
            } else if constexpr (std::tuple_size_v<typename Traits::Args> == 0) {
                return detail::PushResult(L, F());
            } else {
                using P = detail::Bare<std::tuple_element_t<0, typename Traits::Args>>;
                using C = std::remove_pointer_t<P>;
                C* self = detail::ReadSelf<C>(L);
                if constexpr (std::is_pointer_v<P>) return detail::PushResult(L, F(self));
                else return detail::PushResult(L, F(*self));
            }
        }
    }
    // The variable's type.
    static std::string Describe() {
        using G = decltype(F);
        if constexpr (std::is_member_object_pointer_v<G>) {
            using C = typename MemberClass<G>::type;
            return ScriptTypeName<decltype(std::declval<C&>().*F)>();
        } else {
            return ScriptTypeName<typename detail::Fn<G>::Result>();
        }
    }
    static int Call(lua_State* L) {
        (void)kFiled;
        return detail::ProtectedCall<Body>(L);
    }
    static constexpr Calling Calls() {
        using G = decltype(F);
        if constexpr (std::is_member_object_pointer_v<G>) return Calling::Instance;
        else if constexpr (detail::Fn<G>::kMember || std::tuple_size_v<typename detail::Fn<G>::Args> > 0)
            return Calling::Instance;
        else return Calling::Static;
    }
    static inline const bool kFiled = FileDescription(&Call, Calls(), &Describe);

    template <class M>
    struct MemberClass;
    template <class C, class M>
    struct MemberClass<M C::*> {
        using type = C;
    };
};

// Variable setter: a data member pointer, a member function taking the value, a lambda taking
// (object, value) (instance) or a lambda taking the value only (static; the value is argument 2).
template <auto F>
struct Setter {
    static int Body(lua_State* L) {
        using S = decltype(F);
        if constexpr (std::is_member_object_pointer_v<S>) {
            using C = typename Getter<F>::template MemberClass<S>::type;
            using M = std::remove_reference_t<decltype(std::declval<C&>().*F)>;
            C* self = detail::ReadSelf<C>(L);
            self->*F = detail::ReadArg<M>(L, 2);
        } else {
            using Traits = detail::Fn<S>;
            using Args = typename Traits::Args;
            if constexpr (Traits::kMember) {
                auto* self = detail::ReadSelf<typename Traits::Class>(L);
                (self->*F)(detail::ReadArg<std::tuple_element_t<0, Args>>(L, 2));
            } else if constexpr (std::tuple_size_v<Args> == 1) {
                RefuseDeadObjectWrite(L);
                F(detail::ReadArg<std::tuple_element_t<0, Args>>(L, 2));
            } else {
                using P = detail::Bare<std::tuple_element_t<0, Args>>;
                using C = std::remove_pointer_t<P>;
                C* self = detail::ReadSelf<C>(L);
                auto value = detail::ReadArg<std::tuple_element_t<1, Args>>(L, 2);
                if constexpr (std::is_pointer_v<P>) F(self, std::move(value));
                else F(*self, std::move(value));
            }
        }
        return 0;
    }
    // The type of the value it takes.
    static std::string Describe() {
        using S = decltype(F);
        if constexpr (std::is_member_object_pointer_v<S>) {
            using C = typename Getter<F>::template MemberClass<S>::type;
            return ScriptTypeName<decltype(std::declval<C&>().*F)>();
        } else {
            using Traits = detail::Fn<S>;
            using Args = typename Traits::Args;
            constexpr std::size_t kValue = Traits::kMember || std::tuple_size_v<Args> == 1 ? 0 : 1;
            return ScriptTypeName<std::tuple_element_t<kValue, Args>>();
        }
    }
    static int Call(lua_State* L) {
        (void)kFiled;
        return detail::ProtectedCall<Body>(L);
    }
    static constexpr Calling Calls() {
        using S = decltype(F);
        if constexpr (std::is_member_object_pointer_v<S>) return Calling::Instance;
        else if constexpr (!detail::Fn<S>::kMember && std::tuple_size_v<typename detail::Fn<S>::Args> == 1)
            return Calling::Static;
        else return Calling::Instance;
    }
    static inline const bool kFiled = FileDescription(&Call, Calls(), &Describe);
};

// --- Registration helpers ------------------------------------------------------------------------

// Begins the class table of T linked to Base (RootObject for the base library's root type).
template <class T, class Base>
void BeginClass(LuaState& state, const char* name) {
    ClassNode& node = NodeOf<T>();
    node.engineObject = std::is_base_of_v<engine::Object, T>;
    if constexpr (!std::is_same_v<Base, void>) {
        node.base = &NodeOf<Base>();
        if constexpr (std::is_base_of_v<Base, T>) {
            node.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
        } else {
            node.toBase = nullptr;
        }
    }
    if constexpr (std::is_polymorphic_v<T>) RememberRuntimeType(typeid(T), &node);
    state.BeginClass(&node, node.base, name);
}

}  // namespace lua
