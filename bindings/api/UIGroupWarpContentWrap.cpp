// Wrapper of UIGroupWarpContent (the registry registers its delegate types' constructors in its module).
#include "bindings/api/ListWraps.h"
#include "lua/LuaDelegate.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/UIGroupWarpContent.h"

namespace bindings::wrap {

// Registers a list of collapsible groups: first the operations on rows and groups, then the script
// callbacks, the row heights and the references. The references are writable so that a script can
// build such a list without a prepared prefab. The names in braces label parameters in order, so
// they have to follow the C++ signatures when those change.
void UIGroupWarpContent(lua::LuaState& L) {
    using T = ::UIGroupWarpContent;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "UIGroupWarpContent");
    L.Describe(
        "A vertical list of groups, each a header row and, while open, its item rows; only the rows in view have "
        "objects, and each that comes into view calls `onInitializeItemLua(obj, name, index, open)` (the table "
        "given to `AddInitFunction` first, when one was given). With `topHover` the header of an open group scrolled past stays pinned at the top until its group's end "
        "pushes it away. A finger down calls `onBeginDragLua()` once, the content standing still after it "
        "`onStopLua()`, then the snap as `UIWarpContent`'s.");
    Fn<&T::Init>(L, "Init", {"counts"});
    Fn<&T::GetItemIndexInGroup>(L, "GetItemIndexInGroup", {"index"});
    Fn<&T::GetItemGroupId>(L, "GetItemGroupId", {"index"});
    Fn<&T::AddInitFunction>(L, "AddInitFunction", {"self"});
    Fn<&T::SetGroupOpen>(L, "SetGroupOpen", {"group", "open"});
    Fn<&T::GetGroupCount>(L, "GetGroupCount", {"group"});
    Fn<&T::AddHeader>(L, "AddHeader", {"rows"});
    Fn<&T::AddItem>(L, "AddItem", {"group", "n"});
    Fn<&T::DelItem>(L, "DelItem", {"group", "n"});
    Fn<&T::ResetPos>(L, "ResetPos");
    Fn<&T::ClickHeader>(L, "ClickHeader", {"group"});
    Fn<&T::RefreshHeader>(L, "RefreshHeader", {"group"});
    Fn<&T::RefreshGroup>(L, "RefreshGroup", {"group"});
    Fn<&T::RefreshAll>(L, "RefreshAll");
    // The labels leave out the optional leading table. After AddInitFunction(self) the call is
    // (self, obj, name, index, open), so a handler written with a colon still sees obj as its
    // first named parameter; without that table, obj itself comes first.
    Var<&T::onInitializeItemLua, &T::onInitializeItemLua>(L, "onInitializeItemLua", {"obj", "name", "index", "open"});
    Var<&T::onBeginDragLua, &T::onBeginDragLua>(L, "onBeginDragLua");
    Var<&T::onStopLua, &T::onStopLua>(L, "onStopLua");
    // Getter and setter name the same member, so no list method is named to run on a write, for
    // this height or the header's.
    Var<&T::cellHeight, &T::cellHeight>(L, "cellHeight");
    Var<&T::headerHeight, &T::headerHeight>(L, "headerHeight");
    // The list's references, for a list a script sets up.
    Var<[](T& t) { return t.scrollRect.get(); }, [](T& t, engine::ScrollRect* s) { t.scrollRect = s; }>(L, "scrollRect");
    // Held in a handle, like the scroll rect and both prefabs: reading unwraps it to a raw pointer
    // and writing assigns the pointer back to the handle.
    Var<[](T& t) { return t.content.get(); }, [](T& t, engine::RectTransform* r) { t.content = r; }>(L, "content");
    Var<[](T& t) { return t.goItemPrefab.get(); }, [](T& t, engine::GameObject* go) { t.goItemPrefab = go; }>(L, "goItemPrefab");
    Var<[](T& t) { return t.goHeaderPrefab.get(); }, [](T& t, engine::GameObject* go) { t.goHeaderPrefab = go; }>(
        L, "goHeaderPrefab");
    // Closes the class opened by BeginComponent, so new registrations belong above this line.
    L.EndClass();
}

}  // namespace bindings::wrap
