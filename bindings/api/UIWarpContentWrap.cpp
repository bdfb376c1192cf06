// Wrapper of UIWarpContent (the registry registers its delegate types' constructors in its module).
#include "bindings/api/ListWraps.h"
#include "lua/LuaDelegate.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/UIWarpContent.h"

namespace bindings::wrap {

void UIWarpContent(lua::LuaState& L) {
    using T = ::UIWarpContent;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "UIWarpContent");
    Fn<&T::Init>(L, "Init");
    Fn<&T::AddInitFunction>(L, "AddInitFunction");
    Fn<&T::UpdateItem>(L, "UpdateItem");
    Fn<&T::setUpdateRectItem>(L, "setUpdateRectItem");
    Fn<&T::AddItem>(L, "AddItem");
    Fn<&T::ClearItems>(L, "ClearItems");
    Fn<&T::DelItem>(L, "DelItem");
    Fn<&T::getLocalPositionByIndex>(L, "getLocalPositionByIndex");
    Fn<&T::ResetPos>(L, "ResetPos");
    Fn<&T::Refresh>(L, "Refresh");
    Fn<&T::AimAtFirstPos>(L, "AimAtFirstPos");
    Fn<&T::AimAtEndPos>(L, "AimAtEndPos");
    Fn<&T::AimAtLastPos>(L, "AimAtLastPos");
    Fn<&T::AimAtCenterPos>(L, "AimAtCenterPos");
    Fn<&T::SetItemInView>(L, "SetItemInView");
    Var<&T::onInitializeItemLua, &T::onInitializeItemLua>(L, "onInitializeItemLua");
    Var<&T::onBeginDragLua, &T::onBeginDragLua>(L, "onBeginDragLua");
    Var<&T::onStopLua, &T::onStopLua>(L, "onStopLua");
    Var<&T::maxPerLine, &T::maxPerLine>(L, "maxPerLine");
    Var<&T::cellWidth, &T::cellWidth>(L, "cellWidth");
    Var<&T::cellHeight, &T::cellHeight>(L, "cellHeight");
    Var<&T::cellWidthSpace, &T::cellWidthSpace>(L, "cellWidthSpace");
    Var<&T::cellHeightSpace, &T::cellHeightSpace>(L, "cellHeightSpace");
    Var<&T::viewCount, &T::viewCount>(L, "viewCount");
    Var<&T::FixMaxCount, &T::FixMaxCount>(L, "FixMaxCount");
    Var<[](T& t) { return t.content.get(); }, [](T& t, engine::RectTransform* r) { t.content = r; }>(L, "content");
    // The list's references and axis, for a list a script sets up.
    Var<[](T& t) { return t.scrollRect.get(); }, [](T& t, engine::ScrollRect* s) { t.scrollRect = s; }>(L, "scrollRect");
    Var<[](T& t) { return t.goItemPrefab.get(); }, [](T& t, engine::GameObject* go) { t.goItemPrefab = go; }>(L, "goItemPrefab");
    Var<[](T& t) { return static_cast<int>(t.arrangement); }, [](T& t, int v) {
        if (v >= 0 && v <= 2) t.arrangement = static_cast<T::Arrangement>(v);
    }>(L, "arrangement");
    Var<&T::GetCurrentScrollPerLineIndex>(L, "GetCurrentScrollPerLineIndex");
    L.EndClass();
}

}  // namespace bindings::wrap
