// Wrapper of ScrollViewLayout. Reposition gives the routine unstarted, for the script to start
// with a behaviour's StartCoroutine.
#include "bindings/api/CarouselWraps.h"
#include "engine/ui/EventData.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/ScrollViewLayout.h"

namespace bindings::wrap {

namespace {
// Scripts call the drag callbacks with nil as often as with an event; the layout reads none of it.
engine::PointerEventData& Blank() {
    // One event serves every call and every instance, made at the first use. That holds as long as
    // the layout ignores its contents: anything written to it would still be there at the next
    // call.
    static engine::PointerEventData blank;
    return blank;
}
}  // namespace

void ScrollViewLayout(lua::LuaState& L) {
    using T = ::ScrollViewLayout;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "ScrollViewLayout");
    L.Describe(
        "Beside a scroll view: `Create` makes an item from the template under the layout parent "
        "(`onCreated(item)`). A drag's start calls `startDragFunc()`; after the release the content settles with the "
        "item nearest the anchor object on it, and the settling calls the function `SetRefreshFunc` gave. `onDraggingFunc` is kept for the scripts "
        "and never called.");
    Fn<&T::SetRefreshFunc>(L, "SetRefreshFunc", {"func"});
    Fn<&T::LerpToIndex>(L, "LerpToIndex", {"index"});
    Fn<&T::getClosestIndex>(L, "getClosestIndex");
    // The label names the callback and, in brackets, what it is called with, so a reader of the
    // script side sees that it gets the new item.
    Fn<&T::Create>(L, "Create", {"onCreated(item)"});
    Fn<&T::CreateWithGameobject>(L, "CreateWithGameobject", {"prefab", "onCreated(item)"});
    // The routine is moved into a shared object that the script can hold beyond this call. Calling
    // Reposition alone therefore moves nothing until the routine is started.
    Fn<[](T& t) { return std::make_shared<engine::PendingRoutine>(t.Reposition()); }>(L, "Reposition");
    // Nil still reaches the handler, with the blank event in its place. A script can thus begin
    // and end a drag by hand; skipping the call, as the ReScrollRect wrapper does, would lose
    // those drags.
    Fn<[](T& t, engine::PointerEventData* e) { t.OnBeginDrag(e != nullptr ? *e : Blank()); }>(L, "OnBeginDrag",
        {"eventData"});
    Fn<[](T& t, engine::PointerEventData* e) { t.OnDrag(e != nullptr ? *e : Blank()); }>(L, "OnDrag", {"eventData"});
    Fn<[](T& t, engine::PointerEventData* e) { t.OnEndDrag(e != nullptr ? *e : Blank()); }>(L, "OnEndDrag",
        {"eventData"});
    // From here on each field is given twice to Var, once to read and once to write; leaving out
    // the second would make it read-only.
    Var<&T::itemPrefab, &T::itemPrefab>(L, "itemPrefab");
    Var<&T::LayoutParent, &T::LayoutParent>(L, "LayoutParent");
    Var<&T::scroll, &T::scroll>(L, "scroll");
    Var<&T::anchorObject, &T::anchorObject>(L, "anchorObject");
    Var<&T::CanLerp, &T::CanLerp>(L, "CanLerp");
    Var<&T::lerpType, &T::lerpType>(L, "lerpType");
    Var<&T::anchorIndex, &T::anchorIndex>(L, "anchorIndex");
    Var<&T::currentSelectIndex, &T::currentSelectIndex>(L, "currentSelectIndex");
    Var<&T::startDragFunc, &T::startDragFunc>(L, "startDragFunc");
    // Registered so that scripts which assign it keep working, though nothing calls it.
    Var<&T::onDraggingFunc, &T::onDraggingFunc>(L, "onDraggingFunc");
    L.EndClass();
}

}  // namespace bindings::wrap
