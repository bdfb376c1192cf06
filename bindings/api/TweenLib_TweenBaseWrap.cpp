// Wrapper of the tween library's generic value tween over each of its nine value kinds, and of
// the nine typed tweens derived from it.
#include <memory>

#include "engine/tween/TypedTweens.h"
#include "lua/EngineValues.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"

namespace bindings::wrap {

namespace {

// How a value kind crosses to the scripts. The bridge has no conversions of its own for 32-bit
// colours and rectangles, so they cross as a colour and as (x, y, width, height).
template <class T>
struct ScriptSide {
    using type = T;
    // In the general case both directions return the value unchanged, so the script type is T
    // itself.
    static T In(const T& v) { return v; }
    static T Out(const T& v) { return v; }
};
// Picked for Color32 alone; In converts on the way to the tween and Out on the way back to the
// script.
template <>
struct ScriptSide<engine::Color32> {
    using type = engine::Color;
    static engine::Color32 In(const engine::Color& v) { return engine::Color32(v); }
    static engine::Color Out(const engine::Color32& v) { return engine::Color(v); }
};
template <>
struct ScriptSide<engine::Rect> {
    using type = engine::Vector4;
    // The vector's z and w carry the width and height, not a far corner: (10, 20, 100, 50) becomes
    // a rectangle at x 10, y 20 that is 100 wide and 50 high. Out must keep the same order.
    static engine::Rect In(const engine::Vector4& v) { return engine::Rect(v.x, v.y, v.z, v.w); }
    static engine::Vector4 Out(const engine::Rect& v) { return engine::Vector4(v.x, v.y, v.width, v.height); }
};

// Script-facing functions for engine::TweenBase<T>. Values arrive and leave as V, the script type,
// and pass through ScriptSide<T> so the tween only sees T.
template <class T>
struct Base {
    using B = engine::TweenBase<T>;
    using S = ScriptSide<T>;
    using V = typename S::type;
    using Ptr = std::shared_ptr<engine::Tweenable>;

    // Returns the tween itself as a shared pointer to Tweenable, which lets scripts chain calls.
    // The tween must already be owned by a shared_ptr, as shared_from_this depends on it.
    static Ptr From(B& t, V v) { return t.From(S::In(v))->shared_from_this(); }
    static Ptr To(B& t, V v) { return t.To(S::In(v))->shared_from_this(); }
    // The lambda captures the delegate by value, so it outlives this call, and hands the script
    // the typed tween.
    static Ptr OnCompleteTween(B& t, lua::Delegate<void(B*)> cb) {
        return t.OnCompleteTween([cb](B* self) { cb(self); })->shared_from_this();
    }
    static V GetFrom(B* t) { return S::Out(t->from()); }
    static void SetFrom(B* t, V v) { t->SetFrom(S::In(v)); }
    static V GetTo(B* t) { return S::Out(t->to()); }
    // Goes through To, the same call the chaining version makes, and ignores the returned tween.
    static void SetTo(B* t, V v) { t->To(S::In(v)); }
    static V GetValue(B* t) { return S::Out(t->value()); }

    // Scripts get the end points both as chaining methods, From and To, and as the variables from
    // and to. The capital letter is the only difference in the names.
    static void Register(lua::LuaState& L, const char* name) {
        lua::BeginClass<B, engine::Tweenable>(L, name);
        L.RegFunction("From", lua::Method<&From>::Call, {"v"});
        L.RegFunction("To", lua::Method<&To>::Call, {"v"});
        L.RegFunction("OnCompleteTween", lua::Method<&OnCompleteTween>::Call);
        L.RegVar("from", lua::Getter<&GetFrom>::Call, lua::Setter<&SetFrom>::Call);
        L.RegVar("to", lua::Getter<&GetTo>::Call, lua::Setter<&SetTo>::Call);
        // No setter is passed, because value is meant for reading only.
        L.RegVar("value", lua::Getter<&GetValue>::Call, nullptr);
        L.EndClass();
    }
};

// A typed tween over script accessors: the getter gives the start value, the setter takes each one.
template <class TT, class T>
struct Typed {
    using S = ScriptSide<T>;
    using V = typename S::type;
    // Wraps the two script delegates in functions over T. For a Color32 tween, get returns a Color
    // that In converts, and set receives a Color made by Out. Both delegates are copied into the
    // lambdas, so they stay valid after Create returns.
    static std::shared_ptr<TT> Create(lua::Delegate<V()> get, lua::Delegate<void(V)> set, V to, float duration) {
        return engine::MakeTween<TT, T>([get] { return S::In(get()); }, [set](const T& v) { set(S::Out(v)); },
                                        S::In(to), duration);
    }
    // The base class given here is TweenBase<T>, the type Base<T> registers, so T must match the
    // value type TT is built on.
    static void Register(lua::LuaState& L, const char* name) {
        lua::BeginClass<TT, engine::TweenBase<T>>(L, name);
        L.RegFunction("New", lua::Constructors<lua::Ctor<TT>>::Call);
        L.RegFunction("Create", lua::Static<&Create>::Call);
        L.EndClass();
    }
};

}  // namespace

void TweenLib_TweenBase_int(lua::LuaState& L) { Base<int>::Register(L, "TweenBase_int"); }
void TweenLib_TweenBase_float(lua::LuaState& L) { Base<float>::Register(L, "TweenBase_float"); }
void TweenLib_TweenBase_Vector2(lua::LuaState& L) { Base<engine::Vector2>::Register(L, "TweenBase_Vector2"); }
void TweenLib_TweenBase_Vector3(lua::LuaState& L) { Base<engine::Vector3>::Register(L, "TweenBase_Vector3"); }
void TweenLib_TweenBase_Vector4(lua::LuaState& L) { Base<engine::Vector4>::Register(L, "TweenBase_Vector4"); }
void TweenLib_TweenBase_Quaternion(lua::LuaState& L) { Base<engine::Quaternion>::Register(L, "TweenBase_Quaternion"); }
void TweenLib_TweenBase_Color(lua::LuaState& L) { Base<engine::Color>::Register(L, "TweenBase_Color"); }
// T is Color32, so scripts pass and receive engine::Color through the specialization above.
void TweenLib_TweenBase_Color32(lua::LuaState& L) { Base<engine::Color32>::Register(L, "TweenBase_Color32"); }
void TweenLib_TweenBase_Rect(lua::LuaState& L) { Base<engine::Rect>::Register(L, "TweenBase_Rect"); }

void TweenLib_IntTween(lua::LuaState& L) { Typed<engine::IntTween, int>::Register(L, "IntTween"); }
void TweenLib_FloatTween(lua::LuaState& L) { Typed<engine::FloatTween, float>::Register(L, "FloatTween"); }
void TweenLib_Vector2Tween(lua::LuaState& L) { Typed<engine::Vector2Tween, engine::Vector2>::Register(L, "Vector2Tween"); }
void TweenLib_Vector3Tween(lua::LuaState& L) { Typed<engine::Vector3Tween, engine::Vector3>::Register(L, "Vector3Tween"); }
void TweenLib_Vector4Tween(lua::LuaState& L) { Typed<engine::Vector4Tween, engine::Vector4>::Register(L, "Vector4Tween"); }
void TweenLib_RotationTween(lua::LuaState& L) {
    Typed<engine::RotationTween, engine::Quaternion>::Register(L, "RotationTween");
}
void TweenLib_ColorTween(lua::LuaState& L) { Typed<engine::ColorTween, engine::Color>::Register(L, "ColorTween"); }
void TweenLib_Color32Tween(lua::LuaState& L) {
    Typed<engine::Color32Tween, engine::Color32>::Register(L, "Color32Tween");
}
void TweenLib_RectTween(lua::LuaState& L) { Typed<engine::RectTween, engine::Rect>::Register(L, "RectTween"); }

}  // namespace bindings::wrap
