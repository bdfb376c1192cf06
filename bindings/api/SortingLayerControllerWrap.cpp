// Wrapper of SortingLayerController.
#include "bindings/api/BattleWraps.h"
#include "fx/EffectComponents.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"

namespace bindings::wrap {

// Registers the component under engine::Behaviour with a single method. The alias needs its
// leading :: because the plain name means this function here.
void SortingLayerController(lua::LuaState& L) {
    using S = ::SortingLayerController;
    lua::engine_wrap::BeginComponent<S, engine::Behaviour>(L, "SortingLayerController");
    L.RegFunction("SetLayerSelf", lua::Method<&S::SetLayerSelf>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
