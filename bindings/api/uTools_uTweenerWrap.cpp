// Wrapper of uTools.uTweener, the base of the tween kit.
#include <memory>

#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/uTweener.h"

namespace bindings::wrap {

namespace {
using T = uTools::uTweener;
using Cb = T::Callback;

// Two adapters cover the calls with and without the restart flag; the short one leaves that choice
// to Play.
void Play1(T& t, bool forward) { t.Play(forward); }
void Play2(T& t, bool forward, bool restart) { t.Play(forward, restart); }
// Scripts see the finish list as one listener: setting replaces the list with it.
void SetOnFinished(T& t, Cb cb) {
    // Starts from an empty list, so listeners added earlier, by scripts or by native code, are
    // dropped by the call below.
    T::EventList list;
    list.Add(cb);
    t.SetOnFinished(std::move(list));
}
// Scripts see only the first action, even when several are held. The empty check is needed because
// front() on an empty container is undefined, and an empty callback is returned instead.
Cb FirstAction(T& t) { return t.onActionWhenFinished.empty() ? Cb() : t.onActionWhenFinished.front(); }
// Hands out a copy, so a script that changes a key of the curve it read must assign the curve back
// before the tween sees the change.
std::shared_ptr<engine::AnimationCurve> Curve(T& t) { return std::make_shared<engine::AnimationCurve>(t.animationCurve); }
void SetCurve(T& t, engine::AnimationCurve* c) {
    // A null curve is ignored and the tween keeps its present one. The assignment copies, so later
    // edits to the script's curve do not reach the tween.
    if (c) t.animationCurve = *c;
}
}  // namespace

void uTools_uTweener(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "uTweener");
    // Binds the adapter above and not the native method, which takes a whole event list.
    L.RegFunction("SetOnFinished", lua::Method<&SetOnFinished>::Call, {"cb"});
    L.RegFunction("AddOnFinished", lua::Method<&T::AddOnFinished>::Call, {"listener"});
    L.RegFunction("RemoveOnFinished", lua::Method<&T::RemoveOnFinished>::Call, {"listener"});
    L.RegFunction("SetActionOnFinished", lua::Method<&T::SetActionOnFinished>::Call, {"action"});
    L.RegFunction("Sample", lua::Method<&T::Sample>::Call, {"factor", "finished"});
    L.RegFunction("PlayForward", lua::Method<&T::PlayForward>::Call);
    L.RegFunction("PlayReverse", lua::Method<&T::PlayReverse>::Call);
    // Counting the object, the two forms take 2 and 3 arguments.
    L.RegFunction("Play", lua::Overloads<lua::Method<&Play1>, lua::Method<&Play2>>::Call);
    L.RegFunction("ResetToBeginning", lua::Method<&T::ResetToBeginning>::Call);
    L.RegFunction("Toggle", lua::Method<&T::Toggle>::Call);
    L.RegFunction("SetStartToCurrentValue", lua::Method<&T::SetStartToCurrentValue>::Call);
    L.RegFunction("SetEndToCurrentValue", lua::Method<&T::SetEndToCurrentValue>::Call);
    L.RegFunction("SetCurrentValueToStart", lua::Method<&T::SetCurrentValueToStart>::Call);
    L.RegFunction("SetCurrentValueToEnd", lua::Method<&T::SetCurrentValueToEnd>::Call);
    // A static shared by all tweens: the getter takes no object, and a write through this entry
    // changes it for everyone.
    L.RegVar("current", lua::Getter<[] { return T::current; }>::Call, lua::Setter<[](T* t) { T::current = t; }>::Call);
    // This and several entries below read the member directly but write through a setter method,
    // so a script's assignment takes the same route as a native call to that setter.
    L.RegVar("method", lua::Getter<&T::method>::Call, lua::Setter<&T::SetMethod>::Call);
    L.RegVar("style", lua::Getter<&T::style>::Call, lua::Setter<&T::SetStyle>::Call);
    L.RegVar("animationCurve", lua::Getter<&Curve>::Call, lua::Setter<&SetCurve>::Call);
    L.RegVar("ignoreTimeScale", lua::Getter<&T::ignoreTimeScale>::Call, lua::Setter<&T::SetIgnoreTimeScale>::Call);
    L.RegVar("delay", lua::Getter<&T::delay>::Call, lua::Setter<&T::SetDelay>::Call);
    L.RegVar("duration", lua::Getter<&T::duration>::Call, lua::Setter<&T::SetDuration>::Call);
    L.RegVar("steeperCurves", lua::Getter<&T::steeperCurves>::Call, lua::Setter<&T::steeperCurves>::Call);
    L.RegVar("tweenGroup", lua::Getter<&T::tweenGroup>::Call, lua::Setter<&T::tweenGroup>::Call);
    // Reading gives an empty callback whatever listeners are held, so the current ones cannot be
    // saved through it. Writing does the same as calling SetOnFinished.
    L.RegVar("onFinished", lua::Getter<[](T*) { return Cb(); }>::Call, lua::Setter<&SetOnFinished>::Call);
    L.RegVar("onUpdate", lua::Getter<&T::onUpdate>::Call, lua::Setter<&T::SetOnUpdate>::Call);
    L.RegVar("eventReceiver", lua::Getter<&T::eventReceiver>::Call, lua::Setter<&T::eventReceiver>::Call);
    L.RegVar("callWhenFinished", lua::Getter<&T::callWhenFinished>::Call, lua::Setter<&T::callWhenFinished>::Call);
    // Reads the first action only; writing calls the same function as SetActionOnFinished.
    L.RegVar("onActionWhenFinished", lua::Getter<&FirstAction>::Call, lua::Setter<&T::SetActionOnFinished>::Call);
    // Read-only, like direction below: both come from accessors and have no setter here.
    L.RegVar("amountPerDelta", lua::Getter<[](T* t) { return t->amountPerDelta(); }>::Call, nullptr);
    L.RegVar("tweenFactor", lua::Getter<&T::tweenFactor>::Call, lua::Setter<&T::SetTweenFactor>::Call);
    L.RegVar("direction", lua::Getter<[](T* t) { return t->direction(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
