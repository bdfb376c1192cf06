// Wrapper of CountDownTimer.
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/timers/CountDownTimer.h"

namespace bindings::wrap {

namespace {
using C = ::CountDownTimer;
// Passes no id, so the choice of one stays with StartTimer. Start1 and Start2 give Overloads two
// distinct signatures for the one script name.
void Start1(C& c, std::int32_t seconds) { c.StartTimer(seconds); }
void Start2(C& c, std::int32_t seconds, std::int32_t id) { c.StartTimer(seconds, id); }
}  // namespace

void CountDownTimer(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<C, engine::Behaviour>(L, "CountDownTimer");
    L.RegFunction("StartTimer", lua::Overloads<lua::Method<&Start1>, lua::Method<&Start2>>::Call);
    L.RegFunction("SetTime", lua::Method<&C::SetTime>::Call, {"seconds"});
    L.RegFunction("GetSavedTime", lua::Method<&C::GetSavedTime>::Call);
    L.RegFunction("PauseTimer", lua::Method<&C::PauseTimer>::Call);
    L.RegFunction("SetSelf", lua::Method<&C::SetSelf>::Call, {"table"});
    // Both callbacks are plain members, so an assignment stores into the member directly: a new
    // handler takes the place of the earlier one and is not added beside it.
    L.RegVar("OnTimerFinished", lua::Getter<&C::OnTimerFinished>::Call, lua::Setter<&C::OnTimerFinished>::Call);
    L.RegVar("OnTimerProgressUpdated", lua::Getter<&C::OnTimerProgressUpdated>::Call,
             lua::Setter<&C::OnTimerProgressUpdated>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
