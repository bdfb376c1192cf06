// OrbitEngine.Animation, AnimationClip, AnimationState and Animator, with the wrap, blend and play
// mode enumerations. Culling and update modes cross as their numbers.

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/Animator.h"
#include "engine/math/AnimationCurve.h"
#include "lua/engine/Wraps.h"

namespace lua {

// A state-info record crosses as a table; `IsName` is read on the C++ side through the hashes.
template <>
struct ValueTraits<engine::AnimatorStateInfo> {
    using I = engine::AnimatorStateInfo;
    static constexpr const char* name = "AnimatorStateInfo";
    static constexpr auto fields = std::make_tuple(
        Field("fullPathHash", &I::fullPathHash), Field("shortNameHash", &I::shortNameHash),
        Field("tagHash", &I::tagHash), Field("normalizedTime", &I::normalizedTime), Field("length", &I::length),
        Field("speed", &I::speed), Field("speedMultiplier", &I::speedMultiplier), Field("loop", &I::loop));
};

}  // namespace lua

namespace lua::engine_wrap {

namespace {
using engine::Animation;
using engine::AnimationBlendMode;
using engine::AnimationClip;
using engine::AnimationState;
using engine::AnimationWrapMode;
using engine::Animator;
using engine::PlayMode;
using Name = std::string_view;
}  // namespace

void RegisterAnimation(LuaState& s) {
    using A = Animation;
    BeginComponent<Animation, engine::Behaviour>(s, "Animation");
    s.RegFunction("Play",
                  Overloads<Method<[](A& a) { return a.Play(); }>, Method<[](A& a, PlayMode m) { return a.Play(m); }>,
                            Method<[](A& a, Name n) { return a.Play(n); }>,
                            Method<[](A& a, Name n, PlayMode m) { return a.Play(n, m); }>>::Call);
    s.RegFunction("CrossFade",
                  Overloads<Method<[](A& a, Name n) { a.CrossFade(n); }>,
                            Method<[](A& a, Name n, float fade) { a.CrossFade(n, fade); }>,
                            Method<[](A& a, Name n, float fade, PlayMode m) { a.CrossFade(n, fade, m); }>>::Call);
    s.RegFunction(
        "Blend",
        Overloads<Method<[](A& a, Name n) { a.Blend(n); }>, Method<[](A& a, Name n, float w) { a.Blend(n, w); }>,
                  Method<[](A& a, Name n, float w, float fade) { a.Blend(n, w, fade); }>>::Call);
    s.RegFunction("PlayQueued", Method<[](A& a, Name n) { return a.PlayQueued(n); }>::Call);
    s.RegFunction("Stop", Overloads<Method<[](A& a) { a.Stop(); }>, Method<[](A& a, Name n) { a.Stop(n); }>>::Call);
    s.RegFunction("Rewind",
                  Overloads<Method<[](A& a) { a.Rewind(); }>, Method<[](A& a, Name n) { a.Rewind(n); }>>::Call);
    s.RegFunction("IsPlaying", Method<[](A& a, Name n) { return a.IsPlaying(n); }>::Call);
    s.RegFunction("GetState", Method<[](A& a, Name n) { return a.GetState(n); }>::Call);
    s.RegFunction("get_Item", Method<[](A& a, Name n) { return a.GetState(n); }>::Call);
    Fn<&A::Sample>(s, "Sample");
    Fn<&A::AddClip>(s, "AddClip");
    s.RegFunction("RemoveClip", Method<[](A& a, Name n) { a.RemoveClip(n); }>::Call);
    Fn<&A::GetClipCount>(s, "GetClipCount");
    s.RegFunction("GetClip", Method<[](A& a, Name n) { return a.GetClip(n); }>::Call);
    Var<&A::clip, &A::SetClip>(s, "clip");
    Var<&A::playAutomatically, &A::SetPlayAutomatically>(s, "playAutomatically");
    Var<&A::wrapMode, &A::SetWrapMode>(s, "wrapMode");
    Var<&A::isPlaying>(s, "isPlaying");
    s.EndClass();
}

void RegisterAnimationClip(LuaState& s) {
    BeginClass<AnimationClip, engine::Object>(s, "AnimationClip");
    s.RegFunction("AddEvent",
                  Overloads<Method<[](AnimationClip& c, float t, std::string f) { c.AddEvent(t, std::move(f)); }>,
                            Method<[](AnimationClip& c, float t, std::string f, std::string p) {
                                c.AddEvent(t, std::move(f), std::move(p));
                            }>>::Call);
    Fn<&AnimationClip::SampleAnimation>(s, "SampleAnimation");
    Var<&AnimationClip::length, &AnimationClip::SetLength>(s, "length");
    Var<&AnimationClip::frameRate, &AnimationClip::SetFrameRate>(s, "frameRate");
    Var<&AnimationClip::wrapMode, &AnimationClip::SetWrapMode>(s, "wrapMode");
    Var<&AnimationClip::legacy, &AnimationClip::SetLegacy>(s, "legacy");
    Var<&AnimationClip::empty>(s, "empty");
    s.EndClass();
}

// Curves are plain values held by their users; scripts get and build shared copies.
void RegisterAnimationCurve(LuaState& s) {
    using C = engine::AnimationCurve;
    using P = std::shared_ptr<C>;
    BeginClass<C, RootObject>(s, "AnimationCurve");
    s.RegFunction("New", Constructors<Ctor<C>>::Call);
    s.RegFunction("Evaluate", Method<&C::Evaluate>::Call);
    s.RegFunction("AddKey", Method<[](C& c, float time, float value) { return c.AddKey(time, value); }>::Call);
    s.RegFunction("RemoveKey", Method<&C::RemoveKey>::Call);
    s.RegFunction("Linear", Static<[](float t0, float v0, float t1, float v1) {
                      return P(std::make_shared<C>(C::Linear(t0, v0, t1, v1)));
                  }>::Call);
    s.RegFunction("EaseInOut", Static<[](float t0, float v0, float t1, float v1) {
                      return P(std::make_shared<C>(C::EaseInOut(t0, v0, t1, v1)));
                  }>::Call);
    s.RegFunction("Constant", Static<[](float t0, float t1, float v) {
                      return P(std::make_shared<C>(C::Constant(t0, t1, v)));
                  }>::Call);
    Var<&C::length>(s, "length");
    s.EndClass();
}

void RegisterAnimationState(LuaState& s) {
    using S = AnimationState;
    BeginClass<AnimationState, RootObject>(s, "AnimationState");
    Var<&S::name, [](S& st, std::string n) { st.SetName(std::move(n)); }>(s, "name");
    Var<&S::clip>(s, "clip");
    Var<&S::time, &S::SetTime>(s, "time");
    Var<&S::normalizedTime, &S::SetNormalizedTime>(s, "normalizedTime");
    Var<&S::speed, &S::SetSpeed>(s, "speed");
    Var<&S::normalizedSpeed, &S::SetNormalizedSpeed>(s, "normalizedSpeed");
    Var<&S::length>(s, "length");
    Var<&S::wrapMode, &S::SetWrapMode>(s, "wrapMode");
    Var<&S::weight, &S::SetWeight>(s, "weight");
    Var<&S::enabled, &S::SetEnabled>(s, "enabled");
    Var<&S::layer, &S::SetLayer>(s, "layer");
    Var<&S::blendMode, &S::SetBlendMode>(s, "blendMode");
    s.EndClass();
}

void RegisterAnimationWrapMode(LuaState& s) {
    using W = AnimationWrapMode;
    RegisterEnum<W>(s, "AnimationWrapMode",
                    {{"Default", W::Default},
                     {"Once", W::Once},
                     {"Clamp", W::Clamp},
                     {"Loop", W::Loop},
                     {"PingPong", W::PingPong},
                     {"ClampForever", W::ClampForever}});
}

void RegisterAnimationBlendMode(LuaState& s) {
    RegisterEnum<AnimationBlendMode>(
        s, "AnimationBlendMode", {{"Blend", AnimationBlendMode::Blend}, {"Additive", AnimationBlendMode::Additive}});
}

void RegisterPlayMode(LuaState& s) {
    RegisterEnum<PlayMode>(s, "PlayMode", {{"StopSameLayer", PlayMode::StopSameLayer}, {"StopAll", PlayMode::StopAll}});
}

void RegisterAnimator(LuaState& s) {
    using A = Animator;
    BeginComponent<Animator, engine::Behaviour>(s, "Animator");
    StaticFn<[](Name n) { return Animator::StringToHash(n); }>(s, "StringToHash");
    s.RegFunction("SetFloat", Overloads<Method<[](A& a, int id, float v) { a.SetFloat(id, v); }>,
                                        Method<[](A& a, Name n, float v) { a.SetFloat(n, v); }>>::Call);
    s.RegFunction("GetFloat", Overloads<Method<[](A& a, int id) { return a.GetFloat(id); }>,
                                        Method<[](A& a, Name n) { return a.GetFloat(n); }>>::Call);
    s.RegFunction("SetInteger", Overloads<Method<[](A& a, int id, int v) { a.SetInteger(id, v); }>,
                                          Method<[](A& a, Name n, int v) { a.SetInteger(n, v); }>>::Call);
    s.RegFunction("GetInteger", Overloads<Method<[](A& a, int id) { return a.GetInteger(id); }>,
                                          Method<[](A& a, Name n) { return a.GetInteger(n); }>>::Call);
    s.RegFunction("SetBool", Overloads<Method<[](A& a, int id, bool v) { a.SetBool(id, v); }>,
                                       Method<[](A& a, Name n, bool v) { a.SetBool(n, v); }>>::Call);
    s.RegFunction("GetBool", Overloads<Method<[](A& a, int id) { return a.GetBool(id); }>,
                                       Method<[](A& a, Name n) { return a.GetBool(n); }>>::Call);
    s.RegFunction(
        "SetTrigger",
        Overloads<Method<[](A& a, int id) { a.SetTrigger(id); }>, Method<[](A& a, Name n) { a.SetTrigger(n); }>>::Call);
    s.RegFunction("ResetTrigger", Overloads<Method<[](A& a, int id) { a.ResetTrigger(id); }>,
                                            Method<[](A& a, Name n) { a.ResetTrigger(n); }>>::Call);
    s.RegFunction("Play", Overloads<Method<[](A& a, int id) { a.Play(id); }>, Method<[](A& a, Name n) { a.Play(n); }>,
                                    Method<[](A& a, int id, int layer) { a.Play(id, layer); }>,
                                    Method<[](A& a, Name n, int layer) { a.Play(n, layer); }>,
                                    Method<[](A& a, int id, int layer, float t) { a.Play(id, layer, t); }>,
                                    Method<[](A& a, Name n, int layer, float t) { a.Play(n, layer, t); }>>::Call);
    s.RegFunction("CrossFade",
                  Overloads<Method<[](A& a, int id, float d) { a.CrossFade(id, d); }>,
                            Method<[](A& a, Name n, float d) { a.CrossFade(n, d); }>,
                            Method<[](A& a, int id, float d, int layer) { a.CrossFade(id, d, layer); }>,
                            Method<[](A& a, Name n, float d, int layer) { a.CrossFade(n, d, layer); }>>::Call);
    Fn<&A::GetCurrentAnimatorStateInfo>(s, "GetCurrentAnimatorStateInfo");
    Fn<&A::GetNextAnimatorStateInfo>(s, "GetNextAnimatorStateInfo");
    Fn<&A::IsInTransition>(s, "IsInTransition");
    Fn<&A::GetLayerName>(s, "GetLayerName");
    s.RegFunction("GetLayerIndex", Method<[](A& a, Name n) { return a.GetLayerIndex(n); }>::Call);
    Fn<&A::GetLayerWeight>(s, "GetLayerWeight");
    Fn<&A::SetLayerWeight>(s, "SetLayerWeight");
    Fn<&A::Rebind>(s, "Rebind");
    s.RegFunction("Update", Method<static_cast<void (A::*)(float)>(&A::Update)>::Call);
    Var<&A::speed, &A::SetSpeed>(s, "speed");
    Var<&A::keepAnimatorStateOnDisable, &A::SetKeepAnimatorStateOnDisable>(s, "keepAnimatorStateOnDisable");
    Var<&A::isInitialized>(s, "isInitialized");
    Var<&A::parameterCount>(s, "parameterCount");
    Var<&A::layerCount>(s, "layerCount");
    s.EndClass();
}

}  // namespace lua::engine_wrap
