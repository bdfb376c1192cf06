// Wrapper of UIDisplayOneByOne.
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/timers/DisplayItems.h"

namespace bindings::wrap {

// Puts the component's two methods and its four settings on a script class. Each property names
// the same member for reading and writing, so no method of the component is named to run when a
// script changes the prefab, an interval or the callback.
void UIDisplayOneByOne(lua::LuaState& L) {
    using D = ::UIDisplayOneByOne;
    lua::engine_wrap::BeginComponent<D, engine::Behaviour>(L, "UIDisplayOneByOne");
    L.RegFunction("ShowOne", lua::Method<&D::ShowOne>::Call);
    L.RegFunction("Recycle", lua::Method<&D::Recycle>::Call, {"item"});
    L.RegVar("Prefab", lua::Getter<&D::Prefab>::Call, lua::Setter<&D::Prefab>::Call);
    L.RegVar("MiniInterval", lua::Getter<&D::MiniInterval>::Call, lua::Setter<&D::MiniInterval>::Call);
    L.RegVar("AutoRecycleTime", lua::Getter<&D::AutoRecycleTime>::Call, lua::Setter<&D::AutoRecycleTime>::Call);
    L.RegVar("OnShowItem", lua::Getter<&D::OnShowItem>::Call, lua::Setter<&D::OnShowItem>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
