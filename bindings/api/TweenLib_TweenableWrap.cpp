// Wrapper of the tween library's abstract base: timing, easing, loops and callbacks.
#include <memory>

#include "engine/tween/Tweenable.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"

namespace bindings::wrap {

namespace {
using T = engine::Tweenable;
using Ptr = std::shared_ptr<T>;
using Cb = lua::Delegate<void()>;

// Free functions with fixed signatures stand between scripts and the tween, because the binding
// templates take a function's address and read its parameters from it. The chaining ones call the
// tween and turn the raw pointer it returns into a shared_ptr through shared_from_this, so a
// script shares ownership, which needs a tween already owned by a shared_ptr. Those ending in Var
// back writable properties and drop that result. TweenLib_Tweenable then registers both kinds on
// one class.
Ptr Start(T& t) { return t.Start()->shared_from_this(); }
void Kill0(T& t) { t.Kill(); }
void Kill1(T& t, bool complete) { t.Kill(complete); }
Ptr SetDelay(T& t, float s) { return t.SetDelay(s)->shared_from_this(); }
Ptr SetEase(T& t, engine::TweenEase e) { return t.SetEase(e)->shared_from_this(); }
Ptr SetLoops1(T& t, int n) { return t.SetLoops(n)->shared_from_this(); }
Ptr SetLoops2(T& t, int n, engine::TweenLoopType type) { return t.SetLoops(n, type)->shared_from_this(); }
Ptr SetUnscaledTime(T& t, bool on) { return t.SetUnscaledTime(on)->shared_from_this(); }
Ptr SetTarget(T& t, engine::Object* o) { return t.SetTarget(o)->shared_from_this(); }
// The delegate is captured by value, so the stored callback keeps its own copy after this wrapper
// has returned.
Ptr OnComplete(T& t, Cb cb) {
    return t.OnComplete([cb] { cb(); })->shared_from_this();
}
Ptr OnUpdate(T& t, Cb cb) {
    return t.OnUpdate([cb] { cb(); })->shared_from_this();
}
void SetDuration(T& t, float s) { t.SetDuration(s); }
void SetDelayVar(T& t, float s) { t.SetDelay(s); }
void SetEaseVar(T& t, engine::TweenEase e) { t.SetEase(e); }
// Passes the tween's present loop type back in, so writing only the count keeps it: after
// SetLoops(3, type), `loops = 5` becomes SetLoops(5, type).
void SetLoopsVar(T& t, int n) { t.SetLoops(n, t.loopType()); }
}  // namespace

void TweenLib_Tweenable(lua::LuaState& L) {
    lua::BeginClass<T, lua::RootObject>(L, "Tweenable");
    L.RegFunction("Start", lua::Method<&Start>::Call);
    L.RegFunction("Pause", lua::Method<&T::Pause>::Call);
    L.RegFunction("Resume", lua::Method<&T::Resume>::Call);
    // Both arities share one script name; Kill() leaves the choice of `complete` to the tween's
    // own default.
    L.RegFunction("Kill", lua::Overloads<lua::Method<&Kill0>, lua::Method<&Kill1>>::Call);
    L.RegFunction("SetDelay", lua::Method<&SetDelay>::Call, {"seconds"});
    L.RegFunction("SetEase", lua::Method<&SetEase>::Call, {"e"});
    L.RegFunction("SetLoops", lua::Overloads<lua::Method<&SetLoops1>, lua::Method<&SetLoops2>>::Call);
    L.RegFunction("SetUnscaledTime", lua::Method<&SetUnscaledTime>::Call, {"on"});
    L.RegFunction("SetTarget", lua::Method<&SetTarget>::Call, {"t"});
    L.RegFunction("OnComplete", lua::Method<&OnComplete>::Call, {"cb"});
    L.RegFunction("OnUpdate", lua::Method<&OnUpdate>::Call, {"cb"});
    L.RegVar("duration", lua::Getter<&T::duration>::Call, lua::Setter<&SetDuration>::Call);
    L.RegVar("delay", lua::Getter<&T::delay>::Call, lua::Setter<&SetDelayVar>::Call);
    L.RegVar("ease", lua::Getter<&T::ease>::Call, lua::Setter<&SetEaseVar>::Call);
    L.RegVar("loops", lua::Getter<&T::loops>::Call, lua::Setter<&SetLoopsVar>::Call);
    // A null setter registers the property for reading only, as for isComplete.
    L.RegVar("isPlaying", lua::Getter<&T::isPlaying>::Call, nullptr);
    L.RegVar("isComplete", lua::Getter<&T::isComplete>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
