// Wrapper of UIGroupWarpContent (the registry registers its delegate types' constructors in its module).
#include "bindings/api/ListWraps.h"
#include "lua/LuaDelegate.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/UIGroupWarpContent.h"

namespace bindings::wrap {

void UIGroupWarpContent(lua::LuaState& L) {
    using T = ::UIGroupWarpContent;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "UIGroupWarpContent");
    Fn<&T::Init>(L, "Init");
    Fn<&T::GetItemIndexInGroup>(L, "GetItemIndexInGroup");
    Fn<&T::GetItemGroupId>(L, "GetItemGroupId");
    Fn<&T::AddInitFunction>(L, "AddInitFunction");
    Fn<&T::SetGroupOpen>(L, "SetGroupOpen");
    Fn<&T::GetGroupCount>(L, "GetGroupCount");
    Fn<&T::AddHeader>(L, "AddHeader");
    Fn<&T::AddItem>(L, "AddItem");
    Fn<&T::DelItem>(L, "DelItem");
    Fn<&T::ResetPos>(L, "ResetPos");
    Fn<&T::ClickHeader>(L, "ClickHeader");
    Fn<&T::RefreshHeader>(L, "RefreshHeader");
    Fn<&T::RefreshGroup>(L, "RefreshGroup");
    Fn<&T::RefreshAll>(L, "RefreshAll");
    Var<&T::onInitializeItemLua, &T::onInitializeItemLua>(L, "onInitializeItemLua");
    Var<&T::onBeginDragLua, &T::onBeginDragLua>(L, "onBeginDragLua");
    Var<&T::onStopLua, &T::onStopLua>(L, "onStopLua");
    Var<&T::cellHeight, &T::cellHeight>(L, "cellHeight");
    Var<&T::headerHeight, &T::headerHeight>(L, "headerHeight");
    // The list's references, for a list a script sets up.
    Var<[](T& t) { return t.scrollRect.get(); }, [](T& t, engine::ScrollRect* s) { t.scrollRect = s; }>(L, "scrollRect");
    Var<[](T& t) { return t.content.get(); }, [](T& t, engine::RectTransform* r) { t.content = r; }>(L, "content");
    Var<[](T& t) { return t.goItemPrefab.get(); }, [](T& t, engine::GameObject* go) { t.goItemPrefab = go; }>(L, "goItemPrefab");
    Var<[](T& t) { return t.goHeaderPrefab.get(); }, [](T& t, engine::GameObject* go) { t.goHeaderPrefab = go; }>(
        L, "goHeaderPrefab");
    L.EndClass();
}

}  // namespace bindings::wrap
