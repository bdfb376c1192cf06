// Wrapper of EnhancedScrollView2D. Directions cross as the numbers of the view's move type.
#include "bindings/api/CarouselWraps.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/EnhancedScrollView2D.h"

namespace bindings::wrap {

void EnhancedScrollView2D(lua::LuaState& L) {
    using T = ::EnhancedScrollView2D;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "EnhancedScrollView2D");
    Fn<&T::SetSelf>(L, "SetSelf");
    Fn<&T::InitItems>(L, "InitItems");
    Fn<&T::OnButtonClicked>(L, "OnButtonClicked");
    Fn<&T::OnItemClicked>(L, "OnItemClicked");
    Fn<&T::GetMoveFlag>(L, "GetMoveFlag");
    Var<&T::selectIndex, &T::selectIndex>(L, "selectIndex");
    Var<&T::onInitializeItemLua, &T::onInitializeItemLua>(L, "onInitializeItemLua");
    Var<&T::onItemSelectedLua, &T::onItemSelectedLua>(L, "onItemSelectedLua");
    Var<&T::shouldFilter, &T::shouldFilter>(L, "shouldFilter");
    Var<&T::m_dirType, &T::m_dirType>(L, "m_dirType");
    L.EndClass();
}

}  // namespace bindings::wrap
