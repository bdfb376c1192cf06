// Wrapper of UIWarpContent (the registry registers its delegate types' constructors in its module).
#include "bindings/api/ListWraps.h"
#include "lua/LuaDelegate.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/UIWarpContent.h"

namespace bindings::wrap {

// Registers the list of equal cells: operations on items and scroll position, three callbacks, the
// cell geometry, and the references and axis. Geometry properties name one member for both
// directions, so no list method is named to run on a write. References pass through handles, and
// the axis crosses as a number that is checked before it is stored.
void UIWarpContent(lua::LuaState& L) {
    using T = ::UIWarpContent;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "UIWarpContent");
    L.Describe(
        "A list of equal cells on its scroll view: only the visible lines have objects (from the pool), and each "
        "line that comes into view calls `onInitializeItemLua(item, index)` (the table given to `AddInitFunction` "
        "first, when one was given). A finger down on the screen calls `onBeginDragLua()` once; when the content stands still after it, "
        "`onStopLua(scrollbarValue)` runs, and with `CanLerp` the content then glides until the nearest cell sits on "
        "the snap anchor.");
    Fn<&T::Init>(L, "Init", {"count"});
    Fn<&T::AddInitFunction>(L, "AddInitFunction", {"self"});
    Fn<&T::UpdateItem>(L, "UpdateItem", {"index"});
    Fn<&T::setUpdateRectItem>(L, "setUpdateRectItem", {"line"});
    Fn<&T::AddItem>(L, "AddItem", {"index"});
    Fn<&T::ClearItems>(L, "ClearItems");
    Fn<&T::DelItem>(L, "DelItem", {"index"});
    Fn<&T::getLocalPositionByIndex>(L, "getLocalPositionByIndex", {"index"});
    Fn<&T::ResetPos>(L, "ResetPos");
    Fn<&T::Refresh>(L, "Refresh");
    Fn<&T::AimAtFirstPos>(L, "AimAtFirstPos", {"index"});
    Fn<&T::AimAtEndPos>(L, "AimAtEndPos", {"index"});
    Fn<&T::AimAtLastPos>(L, "AimAtLastPos", {"slot", "index", "offset"});
    Fn<&T::AimAtCenterPos>(L, "AimAtCenterPos", {"index"});
    Fn<&T::SetItemInView>(L, "SetItemInView", {"index"});
    // The labels leave out the table from AddInitFunction. Once one is given, the call becomes
    // (self, item, index), which suits a handler defined with a colon; without it, item is the
    // first argument.
    Var<&T::onInitializeItemLua, &T::onInitializeItemLua>(L, "onInitializeItemLua", {"item", "index"});
    Var<&T::onBeginDragLua, &T::onBeginDragLua>(L, "onBeginDragLua");
    // Its label names the scrollbar value that the callback receives, where onBeginDragLua above
    // has no argument to label.
    Var<&T::onStopLua, &T::onStopLua>(L, "onStopLua", {"scrollbarValue"});
    Var<&T::maxPerLine, &T::maxPerLine>(L, "maxPerLine");
    Var<&T::cellWidth, &T::cellWidth>(L, "cellWidth");
    Var<&T::cellHeight, &T::cellHeight>(L, "cellHeight");
    Var<&T::cellWidthSpace, &T::cellWidthSpace>(L, "cellWidthSpace");
    Var<&T::cellHeightSpace, &T::cellHeightSpace>(L, "cellHeightSpace");
    Var<&T::viewCount, &T::viewCount>(L, "viewCount");
    Var<&T::FixMaxCount, &T::FixMaxCount>(L, "FixMaxCount");
    // The handle is unwrapped for reading and assigned a raw pointer for writing, as are the
    // scroll rect and the item prefab below.
    Var<[](T& t) { return t.content.get(); }, [](T& t, engine::RectTransform* r) { t.content = r; }>(L, "content");
    // The list's references and axis, for a list a script sets up.
    Var<[](T& t) { return t.scrollRect.get(); }, [](T& t, engine::ScrollRect* s) { t.scrollRect = s; }>(L, "scrollRect");
    Var<[](T& t) { return t.goItemPrefab.get(); }, [](T& t, engine::GameObject* go) { t.goItemPrefab = go; }>(L, "goItemPrefab");
    Var<[](T& t) { return static_cast<int>(t.arrangement); }, [](T& t, int v) {
        // Stores 0, 1 or 2 and ignores the rest without an error, so writing 3 leaves the old axis
        // in place. The cast alone would accept any number, and the upper bound has to follow the
        // enumeration if it grows.
        if (v >= 0 && v <= 2) t.arrangement = static_cast<T::Arrangement>(v);
    }>(L, "arrangement");
    // Registered as a property although it is a method: scripts read it without parentheses, each
    // read calls it again, and it cannot be assigned.
    Var<&T::GetCurrentScrollPerLineIndex>(L, "GetCurrentScrollPerLineIndex");
    L.EndClass();
}

}  // namespace bindings::wrap
