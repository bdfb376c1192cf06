// Wrapper of PageScrollTool.
#include "bindings/api/ListWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/PageScrollTool.h"

namespace bindings::wrap {

void PageScrollTool(lua::LuaState& L) {
    using T = ::PageScrollTool;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "PageScrollTool");
    Fn<&T::SetSelf>(L, "SetSelf");
    Fn<&T::OnLeftClick>(L, "OnLeftClick");
    Fn<&T::OnRightClick>(L, "OnRightClick");
    Fn<&T::OnBottomClick>(L, "OnBottomClick");
    Fn<&T::InitPages>(L, "InitPages");
    Fn<&T::SetSelectPage>(L, "SetSelectPage");
    Var<&T::onInitBottomItemLua, &T::onInitBottomItemLua>(L, "onInitBottomItemLua");
    Var<&T::OnShowBottomItemLua, &T::OnShowBottomItemLua>(L, "OnShowBottomItemLua");
    L.EndClass();
}

}  // namespace bindings::wrap
