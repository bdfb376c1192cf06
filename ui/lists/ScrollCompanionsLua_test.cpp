// The scroll view's delegates and the isle companion as the scripts use them: Lua delegates on a
// drag made of injected touches, the constructors, argument errors, and the marker pool.
#include <gtest/gtest.h>

#include "engine/core/ObjectDocument.h"
#include "engine/ui/ScrollRect.h"
#include "lua/Stack.h"
#include "ui/lists/UIIsleCtrl.h"
#include "ui/lists/testing/ListsLuaFixture.h"

namespace {

using ScrollLuaTest = liststest::ListsLuaTest;

// Sets delegates both through the constructors and as bare functions. A table given to a
// constructor becomes the first argument; without one a plain delegate receives nothing, logged as
// nil, and the other form receives the event as userdata. Each rec entry also logs the dragging
// flag and the content's y, which shows whether the view acted first.
TEST_F(ScrollLuaTest, LuaDelegatesRunOnARealDragAfterTheView) {
    ReScrollRect* scroll = MakeScroll("Scroll", {200, 200}, {200, 600});
    scroll->SetHorizontal(false);
    lua->DoString(R"(
        calls = {}
        local owner = {name = 'owner'}
        local s = OrbitEngine.GameObject.Find('Scroll'):GetComponent(typeof(ReScrollRect))
        local function rec(what) return function(self_or_e, e)
            calls[#calls + 1] = what .. ' ' .. (type(self_or_e) == 'table' and self_or_e.name or type(self_or_e))
                .. ' ' .. tostring(s.dragging) .. ' ' .. s.content.anchoredPosition.y
        end end
        s.OnPointerDown = ReScrollRect.OnScrollBeginDrag(rec('down'), owner)
        s.OnPointerDownWithParam = ReScrollRect.OnScrollBeginDragWithParam(rec('downEvent'))
        s.OnPointerDrag = rec('drag')
        s.OnPointerUp = ReScrollRect.OnScrollEndDrag(rec('up'))
        s.OnPointerUpWithParam = function(e) kept = e; calls[#calls + 1] = 'upEvent ' .. type(e) end
        s.OnExit = rec('exit')
        s.OnExitWithParam = rec('exitEvent')
        readBack = type(s.OnPointerDown) .. ' ' .. tostring(s.OnPointerDragWithParam))");
    // A delegate that was set reads back as an object, one that was left empty as nil.
    EXPECT_EQ(Eval("readBack"), "userdata nil");
    Drag({300, 300}, {300, 380});
    // Begin-drag comes 20 pixels up, where the view starts following; the drag moves it 60 more.
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 60.0f);
    // The first drag call comes at the position where the drag began, so y is still 0; the next
    // one has moved 380 − 320 = 60. At the release the flag is already cleared. The upEvent entry
    // is shorter because its handler logs only the type.
    EXPECT_EQ(Eval("table.concat(calls, ', ')"),
              "down owner true 0, downEvent userdata true 0, drag nil true 0, drag nil true 60, up nil false 60, "
              "upEvent userdata, exit nil false 60, exitEvent userdata false 60")
        << "the lifted finger leaves the view too";
    // The event a script kept is its own copy and can be handed back to the view's callbacks.
    lua->DoString(R"(
        calls = {}
        OrbitEngine.GameObject.Find('Scroll'):GetComponent(typeof(ReScrollRect)):OnPointerExit(kept))");
    // The drag is over and no frame has run since, so the flag is still false and the content
    // still at 60.
    EXPECT_EQ(Eval("table.concat(calls, ', ')"), "exit nil false 60, exitEvent userdata false 60");
    // A native delegate reads back as a delegate; a script one as the same one it set.
    scroll->OnPointerDrag = [] {};
    EXPECT_EQ(Eval("type(OrbitEngine.GameObject.Find('Scroll'):GetComponent(typeof(ReScrollRect)).OnPointerDrag)"),
              "userdata");
    lua->DoString("OrbitEngine.GameObject.Find('Scroll'):GetComponent(typeof(ReScrollRect)).OnPointerUp = nil");
    // Assigning nil from Lua empties the native function, so the view's own test for a handler
    // skips it.
    EXPECT_FALSE(static_cast<bool>(scroll->OnPointerUp));
}

// Scripts look these names up at run time, so a renamed or dropped binding would not show when the
// C++ code is built.
TEST_F(ScrollLuaTest, TheClassCarriesItsMembersAndConstructorsWrittenTwice) {
    EXPECT_EQ(Missing("ReScrollRect", {"OnBeginDrag", "OnEndDrag", "OnDrag", "OnPointerExit", "OnScrollExitWithParam",
                                       "OnScrollExit", "OnScrollDragWithParam", "OnScrollDrag", "OnScrollEndDragWithParam",
                                       "OnScrollEndDrag", "OnScrollBeginDragWithParam", "OnScrollBeginDrag"}),
              "");
    EXPECT_EQ(Missing("UIIsleCtrl", {"GetPointer", "ReleasePointer"}), "");
    EXPECT_EQ(Missing("PageScrollTool", {"SetSelf", "OnLeftClick", "OnRightClick", "OnBottomClick", "InitPages", "SetSelectPage"}), "");
    EXPECT_EQ(Missing("UIDiffSizeWarpContent", {"SetSelf", "AddItem", "Refresh", "ClearItems", "OnPointerClick", "OnClick",
                                                "OnProgress", "OnInitializeItem", "OnLoadHistoryItem"}),
              "");
    EXPECT_EQ(Eval("type(UIDiffSizeWarpContent.OnInitializeItem(function() end))"), "userdata");
    // nil is accepted and still yields a delegate object, unlike the number tried below.
    EXPECT_EQ(Eval("type(ReScrollRect.OnScrollBeginDrag(nil))"), "userdata");
    // Wrong arguments get the bridge's argument errors.
    EXPECT_EQ(Eval("select(2, pcall(ReScrollRect.OnScrollDrag, 5)):match('function expected, got number') ~= nil"), "true");
    // The function is valid here, so the error has to come from the second argument, the table
    // handed to the handler.
    EXPECT_EQ(Eval("select(2, pcall(ReScrollRect.OnScrollDrag, function() end, 5)):match('table expected, got number') ~= nil"),
              "true");
    MakeScroll("Scroll", {200, 200}, {200, 600});
    // The method call is wrapped in a function so that pcall also catches errors raised while the
    // object is being looked up.
    EXPECT_EQ(Eval("select(2, pcall(function() OrbitEngine.GameObject.Find('Scroll'):GetComponent(typeof(ReScrollRect))"
                   ":OnBeginDrag(5) end)):match('expected, got number') ~= nil"),
              "true");
}

TEST_F(ScrollLuaTest, IsleMarkersComeFromTheirOwnPoolAndCellScrollsReachLua) {
    // Each ref number points at the child with the same id, so the component gets its parent,
    // prefab and scroll view from the document alone.
    engine::GameObject* root = engine::ObjectDocument::Instantiate(std::string_view(R"({
        "name": "Isle",
        "components": [{"type": "UIIsleCtrl", "_pointerParent": {"ref": 2}, "_pointerPrefab": {"ref": 3},
                        "_cellScroll": {"ref": 4}}],
        "children": [{"name": "Markers", "id": 2},
                     {"name": "Marker", "id": 3, "active": false},
                     {"name": "Cells", "id": 4, "components": [{"type": "ScrollRect"}]}]
    })"));
    ASSERT_NE(root, nullptr);
    auto* isle = root->GetComponent<UIIsleCtrl>();
    ASSERT_NE(isle, nullptr);
    // No frame has run yet: the pool and its two ready copies have to exist as soon as the
    // document is instantiated.
    ASSERT_NE(isle->pointerPool, nullptr);
    EXPECT_EQ(isle->pointerPool->Name(), "_");
    ASSERT_EQ(isle->pointerPool->GetAllCount(), 2);
    // Remembered so that the objects handed to Lua can be compared by identity with the pooled
    // ones.
    engine::GameObject* first = isle->pointerPool->GetAllObjects()[0].get();
    engine::GameObject* second = isle->pointerPool->GetAllObjects()[1].get();
    // Changed after the first two copies were made, so only the third one could pick up the scale
    // of 2.
    isle->_pointerPrefab->transform()->SetLocalScale({2, 2, 2});  // a new copy still starts at scale one
    lua->DoString(R"(
        local isle = OrbitEngine.GameObject.Find('Isle'):GetComponent(typeof(UIIsleCtrl))
        markers = {isle:GetPointer(), isle:GetPointer(), isle:GetPointer()}
        scrolled = 0
        isle.CellScrolledAction = function() scrolled = scrolled + 1 end
        isle:ReleasePointer(markers[1]))");
    lua_State* L = lua->state()->L();
    lua_getglobal(L, "markers");
    lua_rawgeti(L, -1, 1);
    EXPECT_EQ(lua::Stack<engine::GameObject*>::Read(L, -1), first);
    // The first marker now lies on top of the table, which has moved from index −1 to −2.
    lua_rawgeti(L, -2, 2);
    EXPECT_EQ(lua::Stack<engine::GameObject*>::Read(L, -1), second);
    // Clears the table and both markers off the stack before more script code runs.
    lua_settop(L, 0);
    EXPECT_EQ(isle->pointerPool->GetAllCount(), 3) << "the third is a new copy";
    EXPECT_EQ(isle->pointerPool->GetAllObjects()[2]->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(first->transform()->parent(), root->transform()->Find("Markers"));
    // The script gave this marker back, and the pool keeps it switched off but still under its
    // parent.
    EXPECT_FALSE(first->activeSelf());
    // Giving one back twice logs the pool's error.
    lua->DoString("OrbitEngine.GameObject.Find('Isle'):GetComponent(typeof(UIIsleCtrl)):ReleasePointer(markers[1])");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Object has UnSpawn!"));
    auto* cells = root->transform()->Find("Cells")->gameObject()->GetComponent<engine::ScrollRect>();
    // Invoking the view's event directly takes the place of a drag; each change has to reach the
    // Lua function once.
    cells->onValueChanged().Invoke({0, 0.5f});
    cells->onValueChanged().Invoke({0, 0.25f});
    EXPECT_EQ(Eval("scrolled"), "2");
    // Destroys only the component. The cell view lives on and can still raise its event, so the
    // unchanged count shows that the listener was removed.
    engine::Object::DestroyImmediate(isle);
    cells->onValueChanged().Invoke({0, 0.0f});
    EXPECT_EQ(Eval("scrolled"), "2") << "a destroyed companion hears no more scrolls";
}

}  // namespace
