// Wrapper of ShadowProjector.
#include "bindings/api/BattleWraps.h"
#include "fx/ShadowProjector.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"

namespace bindings::wrap {

void ShadowProjector(lua::LuaState& L) {
    using S = ::ShadowProjector;
    lua::engine_wrap::BeginComponent<S, engine::Behaviour>(L, "ShadowProjector");
    L.RegFunction("GetInstance", lua::Static<&S::GetInstance>::Call);
    L.RegFunction("SetLightObject", lua::Static<&S::SetLightObject>::Call, {"light"});
    L.RegFunction("AddShadowCasterList", lua::Static<&S::AddShadowCasterList>::Call,
                  {"model", "castShadow", "followModel"});
    // The one entry bound as an instance method: scripts need a ShadowProjector object for it,
    // while the others are static and are called on the class table. Mixing the two forms up
    // shifts the arguments by one.
    L.RegFunction("SetShadowCasterList", lua::Method<&S::SetShadowCasterList>::Call, {"models"});
    L.RegFunction("RemoveAllShadowCasterList", lua::Static<&S::RemoveAllShadowCasterList>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
