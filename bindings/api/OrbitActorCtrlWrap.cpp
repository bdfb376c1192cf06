// Wrapper of OrbitActorCtrl (base GameBase.PoolCtrl).
#include "battle/OrbitActorCtrl.h"
#include "bindings/api/BattleWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"

namespace bindings::wrap {

namespace {
using A = ::OrbitActorCtrl;
// Makes the battle actor usable from Lua as a component derived from GameBase::PoolCtrl.
// Overloaded methods are first split into functions whose trailing digit is the number of script
// arguments, since a template argument must name one function. lua::Overloads then joins them
// again under one script name. Methods without overloads are bound directly.
void Initialize2(A& a, int formation, int force) { a.Initialize(formation, force); }
void PlayAnim1(A& a, ::AnimType t) { a.PlayAnim(t); }
// The two-argument form hands the fade time on; PlayAnim1 leaves it out and so uses whatever the
// one-argument call does.
void PlayAnim2(A& a, ::AnimType t, float fade) { a.PlayAnim(t, fade); }
void StopAnim0(A& a) { a.StopAnim(); }
void StopAnim1(A& a, ::AnimType t) { a.StopAnim(t); }
void Release0(A& a) { a.Release(); }
// The qualified call goes straight to the base class version, without virtual dispatch, so only
// the form with a delay is tied to PoolCtrl here.
void Release1(A& a, float delay) { a.GameBase::PoolCtrl::Release(delay); }
}  // namespace

void OrbitActorCtrl(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<A, GameBase::PoolCtrl>(L, "OrbitActorCtrl");
    L.RegFunction("Initialize", lua::Method<&Initialize2>::Call, {"formationId", "forceId"});
    // One name list serves both forms, because the shorter one takes just the first name.
    L.RegFunction("PlayAnim", lua::Overloads<lua::Method<&PlayAnim1>, lua::Method<&PlayAnim2>>::Call,
                  {"anim", "fade"});
    L.RegFunction("StopAnim", lua::Overloads<lua::Method<&StopAnim0>, lua::Method<&StopAnim1>>::Call, {"anim"});
    L.RegFunction("PauseAnime", lua::Method<&A::PauseAnime>::Call, {"pause"});
    L.RegFunction("Sample", lua::Method<&A::Sample>::Call, {"type", "time"});
    L.RegFunction("IsPlayingAnim", lua::Method<&A::IsPlayingAnim>::Call, {"type"});
    L.RegFunction("IsPlayingAnyAnim", lua::Method<&A::IsPlayingAnyAnim>::Call);
    L.RegFunction("PlaySpeIdle", lua::Method<&A::PlaySpeIdle>::Call);
    L.RegFunction("Hurt", lua::Method<&A::Hurt>::Call);
    L.RegFunction("Die", lua::Method<&A::Die>::Call, {"effect"});
    L.RegFunction("IsDie", lua::Method<&A::IsDie>::Call);
    L.RegFunction("GetRoot", lua::Method<&A::GetRoot>::Call, {"type"});
    L.RegFunction("PlayEffect", lua::Method<&A::PlayEffect>::Call, {"name", "root", "lifetime"});
    L.RegFunction("Show", lua::Method<&A::Show>::Call, {"show"});
    L.RegFunction("Pause", lua::Method<&A::Pause>::Call, {"pause"});
    // Calling with no argument reaches Release0, and with a number Release1.
    L.RegFunction("Release", lua::Overloads<lua::Method<&Release0>, lua::Method<&Release1>>::Call, {"delay"});
    L.RegFunction("OrthoGraphicMode", lua::Method<&A::OrthoGraphicMode>::Call);
    L.RegFunction("PerspectiveMode", lua::Method<&A::PerspectiveMode>::Call);
    L.RegFunction("PlayVoice", lua::Method<&A::PlayVoice>::Call, {"type"});
    L.RegFunction("RandomPlayVoice", lua::Method<&A::RandomPlayVoice>::Call);
    // Reading takes the field, but writing goes through SetAnimCtrl, so any work done there is not
    // bypassed by a script's assignment.
    L.RegVar("m_kAnimCtrl", lua::Getter<&A::m_kAnimCtrl>::Call,
             lua::Setter<[](A& a, std::shared_ptr<::AnimationCtrl> c) { a.SetAnimCtrl(std::move(c)); }>::Call);
    // A plain field in both directions: unlike m_kAnimCtrl, an assignment runs no method of the
    // actor.
    L.RegVar("ForceID", lua::Getter<&A::ForceID>::Call, lua::Setter<&A::ForceID>::Call);
    L.RegVar("FormationID", lua::Getter<&A::FormationID>::Call, lua::Setter<&A::FormationID>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
