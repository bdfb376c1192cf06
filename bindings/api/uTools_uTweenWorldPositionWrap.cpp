// Wrapper of uTools.uTweenWorldPosition.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/ValueTweens.h"

namespace bindings::wrap {

void uTools_uTweenWorldPosition(lua::LuaState& L) {
    using C = uTools::uTweenWorldPosition;
    // Has the same value type as uTweenPosition but is registered straight on the value base, so
    // it does not inherit that class's cachedRectTransform.
    lua::engine_wrap::BeginComponent<C, uTools::uTween<engine::Vector3>>(L, "uTweenWorldPosition");
    L.RegFunction("Begin", lua::Static<&C::Begin>::Call, {"go", "from", "to", "duration", "delay"});
    // Reads and writes use the accessors of uTweenWorldPosition.
    L.RegVar("value", lua::Getter<[](C* t) { return t->value(); }>::Call, lua::Setter<[](C* t, engine::Vector3 v) { t->SetValue(v); }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
