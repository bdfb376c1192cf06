// Wrapper of HPBarFollow.
#include "bindings/api/BattleWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "timeline/BattleWidgets.h"

namespace bindings::wrap {

// Registers the component with its Delete method and two properties. FollowGameObject needs
// lambdas because the field is a handle: the getter unwraps it to a plain pointer with get(), and
// the setter assigns a pointer back into it.
void HPBarFollow(lua::LuaState& L) {
    using H = ::HPBarFollow;
    lua::engine_wrap::BeginComponent<H, engine::Behaviour>(L, "HPBarFollow");
    L.RegFunction("Delete", lua::Method<&H::Delete>::Call);
    L.RegVar("FollowGameObject", lua::Getter<[](H& h) { return h.FollowGameObject.get(); }>::Call,
             lua::Setter<[](H& h, engine::GameObject* go) { h.FollowGameObject = go; }>::Call);
    L.RegVar("offsetY", lua::Getter<&H::offsetY>::Call, lua::Setter<&H::offsetY>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
