// Wrapper of AnimationCtrl.
#include "battle/AnimationCtrl.h"
#include "bindings/api/BattleWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"

namespace bindings::wrap {

namespace {
using C = ::AnimationCtrl;
// CallAnim and Stop are each offered in two forms. Every form gets a free function with one fixed
// signature, so that its address names exactly one call; without a fade, CallAnim decides by
// itself.
void CallAnim1(C& c, ::AnimType t) { c.CallAnim(t); }
void CallAnim2(C& c, ::AnimType t, float fade) { c.CallAnim(t, fade); }
void Stop0(C& c) { c.Stop(); }
void Stop1(C& c, ::AnimType t) { c.Stop(t); }
}  // namespace

void AnimationCtrl(lua::LuaState& L) {
    // RootObject stands in the place of a base class, and BeginClass is used here instead of the
    // BeginComponent of the scene wrappers.
    lua::BeginClass<C, lua::RootObject>(L, "AnimationCtrl");
    L.RegFunction("SetAnimNames", lua::Method<&C::SetAnimNames>::Call, {"names"});
    L.RegFunction("SetAnimName", lua::Method<&C::SetAnimName>::Call, {"type", "name"});
    L.RegFunction("CallAnimWithTime", lua::Method<&C::CallAnimWithTime>::Call, {"type", "time"});
    L.RegFunction("GetAnimLength", lua::Method<&C::GetAnimLength>::Call, {"type"});
    L.RegFunction("GetRemainLength", lua::Method<&C::GetRemainLength>::Call, {"type"});
    L.RegFunction("PlayGetHeroAnim", lua::Method<&C::PlayGetHeroAnim>::Call);
    L.RegFunction("CallAnim", lua::Overloads<lua::Method<&CallAnim1>, lua::Method<&CallAnim2>>::Call, {"anim", "fade"});
    L.RegFunction("PlaySpeIdle", lua::Method<&C::PlaySpeIdle>::Call);
    // With no argument this reaches Stop0, with an animation type Stop1. The name list covers the
    // longer form.
    L.RegFunction("Stop", lua::Overloads<lua::Method<&Stop0>, lua::Method<&Stop1>>::Call, {"anim"});
    L.RegFunction("SetAnimSpeed", lua::Method<&C::SetAnimSpeed>::Call, {"type", "speed"});
    L.RegFunction("Sample", lua::Method<&C::Sample>::Call, {"type", "time"});
    L.RegFunction("Pause", lua::Method<&C::Pause>::Call, {"pause"});
    L.RegFunction("IsPlayingAnim", lua::Method<&C::IsPlayingAnim>::Call, {"type"});
    L.RegFunction("IsPlaying", lua::Method<&C::IsPlaying>::Call);
    // Scripts create the object themselves through New, which takes the engine Animation to be
    // driven.
    L.RegFunction("New", lua::Constructors<lua::Ctor<C, engine::Animation*>>::Call, {"animation"});
    L.EndClass();
}

}  // namespace bindings::wrap
