// Wrapper of EffectPlayer.
#include "bindings/api/BattleWraps.h"
#include "fx/EffectComponents.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"

namespace bindings::wrap {

void EffectPlayer(lua::LuaState& L) {
    using E = ::EffectPlayer;
    lua::engine_wrap::BeginComponent<E, engine::Behaviour>(L, "EffectPlayer");
    L.RegFunction("PlayEffect", lua::Method<&E::PlayEffect>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
