// Wrapper of uTools.uTweenFloat.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "runtime/tweens/ValueTweens.h"

namespace bindings::wrap {

void uTools_uTweenFloat(lua::LuaState& L) {
    using C = uTools::uTweenFloat;
    lua::BeginClass<C, uTools::uTween<float>>(L, "uTweenFloat");
    L.RegFunction("Begin", lua::Static<&C::Begin>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
