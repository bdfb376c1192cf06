// Wrapper of HpBarFollow3DGameObject.
#include "bindings/api/BattleWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "timeline/BattleWidgets.h"

namespace bindings::wrap {

// Registers the component with one method of its own, SetTransformOffset, whose parameters are
// listed by name as target and offset; no field is exposed as a property.
void HpBarFollow3DGameObject(lua::LuaState& L) {
    using H = ::HpBarFollow3DGameObject;
    lua::engine_wrap::BeginComponent<H, engine::Behaviour>(L, "HpBarFollow3DGameObject");
    L.RegFunction("SetTransformOffset", lua::Method<&H::SetTransformOffset>::Call, {"target", "offset"});
    L.EndClass();
}

}  // namespace bindings::wrap
