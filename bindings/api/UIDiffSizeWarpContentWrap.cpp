// Wrapper of UIDiffSizeWarpContent (its delegate constructors are registry lines). The entry lists cross as Lua
// arrays of {index, itemSize, ItemPoolCtrl} tables: reading gives a copy, writing replaces the list.
// The two enumerations cross as their numbers; a number outside them changes nothing.
#include "bindings/api/ListWraps.h"
#include "engine/ui/EventData.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/UIDiffSizeWarpContent.h"

namespace lua {

// Moves list entries between C++ and Lua and registers the list component that holds them. The
// Stack specialization builds a table from an entry and reads one back, which is what lets lstData
// and lstTopData cross as arrays. The registration function below adds the component's methods,
// properties and callbacks, with lambdas where an enumeration, a handle or a reference needs
// converting first.
template <>
struct Stack<ListItemData> {
    // Leaves exactly one new value, the table, on the stack: each field is pushed above it, and
    // lua_setfield at -2 stores and pops that field.
    static void Push(lua_State* L, const ListItemData& e) {
        lua_createtable(L, 0, 3);
        Stack<int>::Push(L, e.index);
        lua_setfield(L, -2, "index");
        Stack<engine::Vector2>::Push(L, e.itemSize);
        lua_setfield(L, -2, "itemSize");
        Stack<GameBase::PoolCtrl*>::Push(L, e.ItemPoolCtrl.get());
        lua_setfield(L, -2, "ItemPoolCtrl");
    }
    static ListItemData Read(lua_State* L, int idx) {
        // The index is made absolute first because each lua_getfield pushes a value: -1 would name
        // the table before the first push and the field just fetched after it.
        idx = AbsIndex(L, idx);
        CheckTable(L, idx, "table");
        ListItemData e;
        lua_getfield(L, idx, "index");
        // A missing field keeps the value a new ListItemData starts with, so {itemSize = s} is
        // accepted without an index. The itemSize field follows the same rule.
        if (!lua_isnil(L, -1)) e.index = Stack<int>::Read(L, lua_gettop(L));
        lua_pop(L, 1);
        lua_getfield(L, idx, "itemSize");
        if (!lua_isnil(L, -1)) e.itemSize = Stack<engine::Vector2>::Read(L, lua_gettop(L));
        lua_pop(L, 1);
        lua_getfield(L, idx, "ItemPoolCtrl");
        // Has no nil test, unlike the two fields above: an absent pool controller also goes
        // through the pointer reader, and its result is stored.
        e.ItemPoolCtrl = Stack<GameBase::PoolCtrl*>::Read(L, lua_gettop(L));
        lua_pop(L, 1);
        return e;
    }
    // Checks only that the value is a table, not its fields, so a wrongly typed field shows up in
    // Read and not here.
    static bool Test(lua_State* L, int idx) { return lua_istable(L, idx); }
};

}  // namespace lua

namespace bindings::wrap {

namespace {
using T = ::UIDiffSizeWarpContent;

// Leaves loadType to AddItem's own default; the three-argument form below passes it on.
void AddItem2(T& t, int index, engine::Vector2 size) { t.AddItem(index, size); }
void AddItem3(T& t, int index, engine::Vector2 size, int loadType) { t.AddItem(index, size, loadType); }
}  // namespace

void UIDiffSizeWarpContent(lua::LuaState& L) {
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "UIDiffSizeWarpContent");
    L.Describe(
        "A list of entries of the sizes they were added with, on its `ReScrollRect`: only the entries in view have "
        "objects (from the pool), each calling `onInitializeItemLua(item, index)` (the table given to `SetSelf` "
        "first, when one was given, as for every callback here); a new entry at the end scrolls the view to the end. "
        "A drag released at the very top calls `onLoadHistoryItemLua()` for older entries, inserted above "
        "(`onHistoryAddLua()` once they are in); released at the very bottom, `onLoadNewItemLua()`, appended and "
        "scrolled into view (`onNewItemAddLua()`).");
    Fn<&T::SetSelf>(L, "SetSelf", {"self"});
    L.RegFunction("AddItem", lua::Overloads<lua::Method<&AddItem2>, lua::Method<&AddItem3>>::Call,
                  {"index", "size", "loadType"});
    Fn<&T::Refresh>(L, "Refresh");
    Fn<&T::ClearItems>(L, "ClearItems");
    // Scripts pass the event as a pointer while the handler takes a reference, so nil is dropped
    // here instead of being dereferenced.
    Fn<[](T& t, engine::PointerEventData* e) {
        if (e != nullptr) t.OnPointerClick(*e);
    }>(L, "OnPointerClick", {"eventData"});
    Fn<[](T& t, int index) { t.OnClick(index); }>(L, "OnClick", {"index"});
    Fn<[](T& t, float progress) { t.OnProgress(progress); }>(L, "OnProgress", {"progress"});
    Var<[](T& t) { return static_cast<int>(t.layout); }, [](T& t, int v) {
        // The bounds repeat the range of the enumeration by hand: 1 is stored, 2 is ignored
        // without an error. A new layout value needs this test widened, as does a new alignment
        // with the 0 to 4 test below.
        if (v == 0 || v == 1) t.layout = static_cast<T::Layout>(v);
    }>(L, "layout");
    Var<&T::spacing, &T::spacing>(L, "spacing");
    Var<&T::needMoveTop, &T::needMoveTop>(L, "needMoveTop");
    // Editing the table a script has read does not touch the list: after `local d = list.lstData`,
    // setting `d[1].index = 5` takes effect only once `list.lstData = d` is run. The same holds
    // for lstTopData.
    Var<&T::lstData, &T::lstData>(L, "lstData");
    Var<&T::lstTopData, &T::lstTopData>(L, "lstTopData");
    // The member is a handle, so the getter unwraps it to the raw pointer the binding pushes, and
    // the setter assigns one back.
    Var<[](T& t) { return t.itemPrefab.get(); }, [](T& t, engine::GameObject* go) { t.itemPrefab = go; }>(L, "itemPrefab");
    Var<[](T& t) { return static_cast<int>(t.alignment); }, [](T& t, int v) {
        if (v >= 0 && v <= 4) t.alignment = static_cast<T::Alignment>(v);
    }>(L, "alignment");
    Var<&T::onInitializeItemLua, &T::onInitializeItemLua>(L, "onInitializeItemLua", {"item", "index"});
    Var<&T::onLoadHistoryItemLua, &T::onLoadHistoryItemLua>(L, "onLoadHistoryItemLua");
    Var<&T::onHistoryAddLua, &T::onHistoryAddLua>(L, "onHistoryAddLua");
    Var<&T::onLoadNewItemLua, &T::onLoadNewItemLua>(L, "onLoadNewItemLua");
    Var<&T::onNewItemAddLua, &T::onNewItemAddLua>(L, "onNewItemAddLua");
    // Given a getter alone, the property cannot be written; each read calls the method.
    Var<[](T& t) { return t._ScrollRect(); }>(L, "_ScrollRect");
    Var<[](T& t) { return t._Content(); }>(L, "_Content");
    L.EndClass();
}

}  // namespace bindings::wrap
