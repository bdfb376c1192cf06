// Wrapper of PageScrollTool.
#include "bindings/api/ListWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/PageScrollTool.h"

namespace bindings::wrap {

// Registers the pager component using the short helpers from engine_wrap, where Fn binds a method
// and Var a variable. Scripts drive it with the page functions and receive its reports through two
// assignable handlers.
void PageScrollTool(lua::LuaState& L) {
    using T = ::PageScrollTool;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "PageScrollTool");
    // This text is documentation attached to the class being registered, so it has to be kept in
    // step with the component's behaviour.
    L.Describe(
        "Makes its `ReScrollRect` a pager: when a drag ends the scroll bar glides to the page whose range holds "
        "its value; the page operations go to the next, previous or a given page. It makes one indicator per page "
        "(`onInitBottomItemLua(indicator, page)`) and reports each indicator with whether it is the current page "
        "(`OnShowBottomItemLua(indicator, page, isCurrent)`), the table given to `SetSelf` first when one was "
        "given.");
    Fn<&T::SetSelf>(L, "SetSelf", {"self"});
    Fn<&T::OnLeftClick>(L, "OnLeftClick");
    Fn<&T::OnRightClick>(L, "OnRightClick");
    Fn<&T::OnBottomClick>(L, "OnBottomClick", {"page"});
    Fn<&T::InitPages>(L, "InitPages", {"count"});
    Fn<&T::SetSelectPage>(L, "SetSelectPage", {"page"});
    // The member is given twice, once for reading and once for writing; the names describe the
    // arguments the handler receives.
    Var<&T::onInitBottomItemLua, &T::onInitBottomItemLua>(L, "onInitBottomItemLua", {"indicator", "page"});
    Var<&T::OnShowBottomItemLua, &T::OnShowBottomItemLua>(L, "OnShowBottomItemLua", {"indicator", "page", "isCurrent"});
    L.EndClass();
}

}  // namespace bindings::wrap
