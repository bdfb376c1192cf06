// Wrapper of uTools.uTweenFloat.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/ValueTweens.h"

namespace bindings::wrap {

void uTools_uTweenFloat(lua::LuaState& L) {
    using C = uTools::uTweenFloat;
    // from, to and value come from the float value base, which leaves only the creating function
    // to add.
    lua::engine_wrap::BeginComponent<C, uTools::uTween<float>>(L, "uTweenFloat");
    // Static, so scripts call it without a tween object.
    L.RegFunction("Begin", lua::Static<&C::Begin>::Call, {"go", "from", "to", "duration", "delay"});
    L.EndClass();
}

}  // namespace bindings::wrap
