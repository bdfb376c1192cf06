// Wrapper of UIReplaceDisplayItem.
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/timers/DisplayItems.h"

namespace bindings::wrap {

// Puts a capped display of timed items on a script class: two methods to add an item or hide one
// early, the limits and prefab as properties, and two callbacks. Each property uses one member for
// both directions, so no method of the component is named to run when a limit changes.
void UIReplaceDisplayItem(lua::LuaState& L) {
    using D = ::UIReplaceDisplayItem;
    lua::engine_wrap::BeginComponent<D, engine::Behaviour>(L, "UIReplaceDisplayItem");
    L.RegFunction("AddOne", lua::Method<&D::AddOne>::Call);
    L.RegFunction("ForceHide", lua::Method<&D::ForceHide>::Call, {"item"});
    L.RegVar("MaxCount", lua::Getter<&D::MaxCount>::Call, lua::Setter<&D::MaxCount>::Call);
    L.RegVar("RemainSeconds", lua::Getter<&D::RemainSeconds>::Call, lua::Setter<&D::RemainSeconds>::Call);
    L.RegVar("MinSeconds", lua::Getter<&D::MinSeconds>::Call, lua::Setter<&D::MinSeconds>::Call);
    L.RegVar("Prefab", lua::Getter<&D::Prefab>::Call, lua::Setter<&D::Prefab>::Call);
    L.RegVar("OnShowNext", lua::Getter<&D::OnShowNext>::Call, lua::Setter<&D::OnShowNext>::Call);
    L.RegVar("OnHide", lua::Getter<&D::OnHide>::Call, lua::Setter<&D::OnHide>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
