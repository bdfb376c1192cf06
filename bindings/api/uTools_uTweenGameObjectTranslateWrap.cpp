// Wrapper of uTools.uTweenGameObjectTranslate.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/FollowTweens.h"

namespace bindings::wrap {

void uTools_uTweenGameObjectTranslate(lua::LuaState& L) {
    using C = uTools::uTweenGameObjectTranslate;
    // The base is the one over object references, so from and to are game objects, not positions.
    lua::engine_wrap::BeginComponent<C, uTools::uTween<engine::Ref<engine::GameObject>>>(L, "uTweenGameObjectTranslate");
    L.RegFunction("Begin", lua::Static<&C::Begin>::Call, {"go", "from", "to", "duration", "delay"});
    // Here value is a Vector3 in world space, although the base's entry of the same name holds an
    // object reference.
    L.RegVar("value", lua::Getter<[](C* t) { return t->worldValue(); }>::Call, lua::Setter<[](C* t, engine::Vector3 v) { t->SetWorldValue(v); }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
