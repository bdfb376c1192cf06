// Wrapper of BattleCountDown.
#include "bindings/api/BattleWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "timeline/BattleWidgets.h"

namespace bindings::wrap {

void BattleCountDown(lua::LuaState& L) {
    using B = ::BattleCountDown;
    lua::engine_wrap::BeginComponent<B, engine::Behaviour>(L, "BattleCountDown");
    L.RegFunction("SetStartTime", lua::Method<&B::SetStartTime>::Call, {"seconds"});
    // Both variables are bound as plain members in both directions, so a script's assignment goes
    // straight into the field and does not pass through SetStartTime, the one function bound for
    // this class.
    L.RegVar("m_currentTime", lua::Getter<&B::m_currentTime>::Call, lua::Setter<&B::m_currentTime>::Call);
    L.RegVar("m_countNumber", lua::Getter<&B::m_countNumber>::Call, lua::Setter<&B::m_countNumber>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
