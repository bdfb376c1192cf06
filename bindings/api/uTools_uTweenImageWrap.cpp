// Wrapper of uTools.uTweenImage.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/ValueTweens.h"

namespace bindings::wrap {

void uTools_uTweenImage(lua::LuaState& L) {
    using C = uTools::uTweenImage;
    // The parent is the plain tweener and not one of the typed value bases, so from, to and value
    // have to be registered here.
    lua::engine_wrap::BeginComponent<C, uTools::uTweener>(L, "uTweenImage");
    L.RegFunction("Begin", lua::Static<&C::Begin>::Call, {"image", "from", "to", "duration", "delay"});
    L.RegVar("from", lua::Getter<&C::from>::Call, lua::Setter<&C::from>::Call);
    L.RegVar("to", lua::Getter<&C::to>::Call, lua::Setter<&C::to>::Call);
    // Bound as a field on both sides; no setter method runs on a write.
    L.RegVar("value", lua::Getter<&C::value>::Call, lua::Setter<&C::value>::Call);
    // Read-only for scripts.
    L.RegVar("cacheImage", lua::Getter<[](C* t) { return t->cacheImage(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
