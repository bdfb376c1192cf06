// Wrapper of DelayTimeRemove.
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/timers/DelayTimeRemove.h"

namespace bindings::wrap {

void DelayTimeRemove(lua::LuaState& L) {
    using D = ::DelayTimeRemove;
    lua::engine_wrap::BeginComponent<D, engine::Behaviour>(L, "DelayTimeRemove");
    L.RegFunction("SetDelayCallBack", lua::Method<&D::SetDelayCallBack>::Call, {"delay", "callback"});
    L.RegFunction("SetDelayCallBackById", lua::Method<&D::SetDelayCallBackById>::Call, {"delay", "callback", "id"});
    L.RegVar("Func", lua::Getter<&D::Func>::Call, lua::Setter<&D::Func>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
