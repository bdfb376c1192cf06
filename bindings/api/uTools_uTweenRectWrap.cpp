// Wrapper of uTools.uTweenRect.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/ValueTweens.h"

namespace bindings::wrap {

void uTools_uTweenRect(lua::LuaState& L) {
    using C = uTools::uTweenRect;
    // The value type is Vector2, and value itself is inherited: this class registers no entry of
    // its own for it.
    lua::engine_wrap::BeginComponent<C, uTools::uTween<engine::Vector2>>(L, "uTweenRect");
    L.RegFunction("Begin", lua::Static<&C::Begin>::Call, {"target", "from", "to", "duration", "delay"});
    // Read-only, and spelled without the d that the position and scale tweens have.
    L.RegVar("cacheRectTransform", lua::Getter<[](C* t) { return t->cacheRectTransform(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
