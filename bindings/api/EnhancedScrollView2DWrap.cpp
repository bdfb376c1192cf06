// Wrapper of EnhancedScrollView2D. Directions cross as the numbers of the view's move type.
#include "bindings/api/CarouselWraps.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/EnhancedScrollView2D.h"

namespace bindings::wrap {

void EnhancedScrollView2D(lua::LuaState& L) {
    using T = ::EnhancedScrollView2D;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "EnhancedScrollView2D");
    L.Describe(
        "A long ring of data items seen through its children as slots (the first and last hidden buffers): a move "
        "(`OnButtonClicked`, or a swipe) shifts every child one slot with a short tween, and the buffer that comes "
        "in calls `onInitializeItemLua(item, dataIndex)`; `onItemSelectedLua(item, viewIndex, selected)` reports "
        "the selection, the table given to `SetSelf` first when one was given.");
    Fn<&T::SetSelf>(L, "SetSelf", {"table"});
    Fn<&T::InitItems>(L, "InitItems", {"count"});
    Fn<&T::OnButtonClicked>(L, "OnButtonClicked", {"direction"});
    Fn<&T::OnItemClicked>(L, "OnItemClicked", {"name"});
    Fn<&T::GetMoveFlag>(L, "GetMoveFlag");
    Var<&T::selectIndex, &T::selectIndex>(L, "selectIndex");
    Var<&T::onInitializeItemLua, &T::onInitializeItemLua>(L, "onInitializeItemLua", {"item", "dataIndex"});
    Var<&T::onItemSelectedLua, &T::onItemSelectedLua>(L, "onItemSelectedLua", {"item", "viewIndex", "selected"});
    Var<&T::shouldFilter, &T::shouldFilter>(L, "shouldFilter");
    Var<&T::m_dirType, &T::m_dirType>(L, "m_dirType");
    L.EndClass();
}

}  // namespace bindings::wrap
