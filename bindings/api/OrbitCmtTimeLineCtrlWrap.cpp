// Wrapper of OrbitCmtTimeLineCtrl (base GameBase.PoolCtrl).
#include "bindings/api/BattleWraps.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "timeline/OrbitCmtTimeLineCtrl.h"

namespace bindings::wrap {

namespace {
using T = ::OrbitCmtTimeLineCtrl;
// Exposes timeline playback to Lua as a component derived from GameBase::PoolCtrl. Each overload
// gets a function whose digit is its argument count, and lua::Overloads joins them under one
// script name. The zero- and one-argument forms of Initialize go to the base class, while the
// five-argument form goes to the timeline itself. With no argument, pause is passed as false.
void Initialize0(T& t) { t.GameBase::PoolCtrl::Initialize(false); }
void Initialize1(T& t, bool pause) { t.GameBase::PoolCtrl::Initialize(pause); }
// The full form, which supplies owner, target, play mode, looping and camera mode in one call.
void Initialize5(T& t, engine::GameObject* owner, engine::GameObject* target, ::PlayTimeLineMode mode, bool loop,
                 ::CameraAnimMode camera) {
    t.Initialize(owner, target, mode, loop, camera);
}
// Leaves the choice of how to stop to the method's own no-argument behaviour, whereas Stop1 lets
// the script state it.
void Stop0(T& t) { t.Stop(); }
void Stop1(T& t, bool complete) { t.Stop(complete); }
}  // namespace

void OrbitCmtTimeLineCtrl(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<T, GameBase::PoolCtrl>(L, "OrbitCmtTimeLineCtrl");
    // The names follow the order of the overloads, parted by semicolons. The list opens with one
    // because the first form takes no arguments.
    L.RegFunction("Initialize",
                  lua::Overloads<lua::Method<&Initialize0>, lua::Method<&Initialize1>, lua::Method<&Initialize5>>::Call,
                  {";", "pause", ";", "owner", "target", "mode", "loop", "camera"});
    L.RegFunction("GetCurrentFrame", lua::Method<&T::GetCurrentFrame>::Call);
    L.RegFunction("UpdateFrame", lua::Method<&T::UpdateFrame>::Call);
    L.RegFunction("StopLoop", lua::Method<&T::StopLoop>::Call);
    L.RegFunction("IsStopLoop", lua::Method<&T::IsStopLoop>::Call);
    L.RegFunction("IsPlaying", lua::Method<&T::IsPlaying>::Call);
    L.RegFunction("Stop", lua::Overloads<lua::Method<&Stop0>, lua::Method<&Stop1>>::Call, {"complete"});
    L.RegFunction("Show", lua::Method<&T::Show>::Call, {"show"});
    // The rate is static, so assigning it through one timeline changes it for all of them.
    L.RegVar("FRAME_RATE", lua::Getter<[] { return T::FRAME_RATE; }>::Call,
             lua::Setter<[](int rate) { T::FRAME_RATE = rate; }>::Call);
    L.RegVar("Length", lua::Getter<&T::Length>::Call, lua::Setter<&T::Length>::Call);
    L.RegVar("IsCanPause", lua::Getter<&T::IsCanPause>::Call, lua::Setter<&T::IsCanPause>::Call);
    L.RegVar("IsLoop", lua::Getter<&T::IsLoop>::Call, lua::Setter<&T::IsLoop>::Call);
    L.RegVar("LoopStart", lua::Getter<&T::LoopStart>::Call, lua::Setter<&T::LoopStart>::Call);
    L.RegVar("LoopEnd", lua::Getter<&T::LoopEnd>::Call, lua::Setter<&T::LoopEnd>::Call);
    L.RegVar("CtrlBgmVolume", lua::Getter<&T::CtrlBgmVolume>::Call, lua::Setter<&T::CtrlBgmVolume>::Call);
    // Reads take the field, while writes go through SetOwnerActor; TargetActor below is split in
    // the same way.
    L.RegVar("OwnerActor", lua::Getter<&T::OwnerActor>::Call, lua::Setter<&T::SetOwnerActor>::Call);
    L.RegVar("TargetActor", lua::Getter<&T::TargetActor>::Call, lua::Setter<&T::SetTargetActor>::Call);
    // The commands are native objects: scripts see how many there are, and may empty the list.
    L.RegVar("TimeLines", lua::Getter<[](T& t) { return static_cast<int>(t.TimeLines.size()); }>::Call,
             lua::Setter<[](T& t, lua::LuaTable) { t.TimeLines.clear(); }>::Call);
    L.RegVar("TimeStartedPlaying", lua::Getter<&T::TimeStartedPlaying>::Call, lua::Setter<&T::TimeStartedPlaying>::Call);
    // Both directions use the field itself, so a new handler replaces the previous one.
    L.RegVar("CompleteCallFunc", lua::Getter<&T::CompleteCallFunc>::Call, lua::Setter<&T::CompleteCallFunc>::Call);
    // This and the two variables below have no setter, so scripts can observe them but not assign
    // them.
    L.RegVar("CameraMode", lua::Getter<&T::CameraMode>::Call, nullptr);
    L.RegVar("PlayMode", lua::Getter<&T::PlayMode>::Call, nullptr);
    L.RegVar("PersistTime", lua::Getter<&T::PersistTime>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
