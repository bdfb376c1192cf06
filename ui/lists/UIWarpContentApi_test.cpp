// The fixed-cell list as the scripts see it: built, filled and scrolled from Lua, with the
// initialiser and the delegate constructors in Lua, and the bridge's errors for wrong arguments.
#include <gtest/gtest.h>

#include "lua/LuaDelegate.h"
#include "lua/Stack.h"

#include "ui/lists/UIWarpContent.h"
#include "ui/lists/testing/WarpTestSupport.h"

namespace {

// Fixture whose list gets its view, template and vertical axis natively while the content stays
// unset, so each test assigns it, from Lua or C++, before its first Init. The view is 300 × 200
// and scrolls vertically only.
class WarpApiTest : public liststest::ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        view = MakeView("Bag", 300, 200);
        view->SetHorizontal(false);
        engine::GameObject* slot = MakeTemplate("Slot");
        // Editor data: the references scripts do not set.
        list = view->gameObject()->AddComponent<UIWarpContent>();
        list->scrollRect = view;
        list->goItemPrefab = slot;
        list->arrangement = UIWarpContent::Arrangement::Vertical;
    }
    // Runs a chunk and returns the text of the exception it raises, or an empty string when it
    // runs through, so an expected "" means the call was accepted.
    std::string Error(const std::string& chunk) {
        try {
            lua->DoString(chunk);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    engine::ScrollRect* view = nullptr;
    UIWarpContent* list = nullptr;
};

// Four lines of three give entries 0 to 11, all initialised inside Init. The initialiser takes
// self first because AddInitFunction hands over bag before Init runs.
TEST_F(WarpApiTest, AScriptBuildsScrollsAndInitialisesTheList) {
    lua->DoString(R"(
        bag = {seen = {}}
        local view = OrbitEngine.GameObject.Find('Bag')
        list = view:GetComponent(typeof(UIWarpContent))
        list.content = OrbitEngine.GameObject.Find('BagContent').transform
        list.cellWidth, list.cellHeight, list.cellHeightSpace = 100, 50, 10
        list.maxPerLine, list.viewCount = 3, 4
        list.onInitializeItemLua = function(self, go, index) self.seen[#self.seen + 1] = go.name .. '=' .. index end
        list:AddInitFunction(bag)
        list:Init(30)
        first = table.concat(bag.seen, ' ')
        bag.seen = {})");
    EXPECT_EQ(Eval("first"), "Slot0=0 Slot1=1 Slot2=2 Slot3=3 Slot4=4 Slot5=5 Slot6=6 Slot7=7 Slot8=8 Slot9=9 Slot10=10 Slot11=11");
    // The first frame initialises the shown entries again, so the next chunk empties bag.seen once
    // more and what it holds afterwards comes from the scroll alone.
    coretest::Frames(1);
    lua->DoString(R"(
        bag.seen = {}
        local p = list.content.anchoredPosition
        list.content.anchoredPosition = {x = p.x, y = 125})");
    coretest::Frames(1);
    EXPECT_EQ(Eval("table.concat(bag.seen, ' ')"), "Slot12=12 Slot13=13 Slot14=14 Slot15=15 Slot16=16 Slot17=17");
    EXPECT_EQ(Eval("list.GetCurrentScrollPerLineIndex"), "2");
    // With three per line, entry 4 sits in row 1, one pitch below the top.
    EXPECT_EQ(Eval("list:getLocalPositionByIndex(4).y"), "-60");
    EXPECT_EQ(Missing("list", {"Init", "AddInitFunction", "UpdateItem", "setUpdateRectItem", "AddItem", "ClearItems",
                               "DelItem", "getLocalPositionByIndex", "ResetPos", "Refresh", "AimAtFirstPos",
                               "AimAtEndPos", "AimAtLastPos", "AimAtCenterPos", "SetItemInView", "cellWidthSpace",
                               "FixMaxCount"}),
              "");
}

TEST_F(WarpApiTest, AScriptSetsTheListsReferencesAndAxis) {
    // Names of this test's own; the template is inactive, so the script takes it from the list
    // before it is cleared.
    view->gameObject()->SetName("ScriptBag");
    view->content()->gameObject()->SetName("ScriptBagContent");
    lua->DoString(R"(
        list = OrbitEngine.GameObject.Find('ScriptBag'):GetComponent(typeof(UIWarpContent))
        slot = list.goItemPrefab)");
    // The references and the axis are undone natively, so the checks below can pass only through
    // the script's own assignments.
    list->scrollRect = nullptr;
    list->goItemPrefab = nullptr;
    list->arrangement = UIWarpContent::Arrangement::Horizontal;
    // No table is added here, so the initialiser gets the object as its first argument. Writing 7
    // after 1 and reading 1 back shows that the second write is dropped, neither stored nor
    // clamped.
    lua->DoString(R"(
        list.scrollRect = OrbitEngine.GameObject.Find('ScriptBag'):GetComponent(typeof(OrbitEngine.UI.ScrollRect))
        list.goItemPrefab = slot
        list.arrangement = 1
        list.arrangement = 7
        list.content = OrbitEngine.GameObject.Find('ScriptBagContent').transform
        list.viewCount = 2
        names = {}
        list.onInitializeItemLua = function(go, index) names[#names + 1] = go.name end
        list:Init(2)
        read = list.arrangement .. ' ' .. list.goItemPrefab.name .. ' ' .. tostring(list.scrollRect == nil))");
    EXPECT_EQ(list->scrollRect.get(), view);
    EXPECT_EQ(list->arrangement, UIWarpContent::Arrangement::Vertical) << "a value outside the axes is ignored";
    EXPECT_EQ(Eval("read"), "1 Slot false");
    EXPECT_EQ(Eval("table.concat(names, ' ')"), "Slot0 Slot1");
}

TEST_F(WarpApiTest, DelegateConstructorsLiveOnTheClassTable) {
    // The constructor takes a function and a table, and the table comes back as self in every
    // call: tag 't' with index 0 gives t0.
    lua->DoString(R"(
        got = {}
        local list = OrbitEngine.GameObject.Find('Bag'):GetComponent(typeof(UIWarpContent))
        kinds = type(UIWarpContent.OnInitializeItem) .. ' ' .. type(UIWarpContent.OnStopFun) .. ' ' ..
                type(UIWarpContent.OnStartDragFun) .. ' ' .. type(list.Init)
        init = UIWarpContent.OnInitializeItem(function(self, go, i) got[#got + 1] = self.tag .. i end, {tag = 't'}))");
    EXPECT_EQ(Eval("kinds"), "function function function function");
    EXPECT_EQ(Missing("UIWarpContent", {"Init", "__eq", "__tostring", "OnInitializeItem"}), "")
        << "one table: the class and its delegate constructors";
    // lua_getglobal pushes the delegate, Read takes it from the top at -1, and the pop brings the
    // stack back to its former height.
    lua_State* L = lua->state()->L();
    lua_getglobal(L, "init");
    list->onInitializeItem = lua::Stack<UIWarpContent::OnInitializeItem>::Read(L, -1);
    lua_pop(L, 1);
    list->content = view->content();
    list->viewCount = 2;
    list->Init(2);
    EXPECT_EQ(Eval("table.concat(got, ' ')"), "t0 t1");
}

TEST_F(WarpApiTest, WrongArgumentsGetTheBridgeErrorAndBadIndicesChangeNothing) {
    lua->DoString("list = OrbitEngine.GameObject.Find('Bag'):GetComponent(typeof(UIWarpContent))");
    EXPECT_NE(Error("list:Init('many')").find("number expected, got string"), std::string::npos);
    // The colon call passes the list itself, so a call without a count reports 1 argument, not 0.
    EXPECT_NE(Error("list:Init()").find("no overload for method takes '1' arguments"), std::string::npos);
    EXPECT_NE(Error("list.onStopLua = 5").find("function expected, got number"), std::string::npos);
    list->content = view->content();
    list->viewCount = 2;
    EXPECT_EQ(Error("list:Init(3)"), "");
    // With three entries the valid indices are 0 to 2. Each of these calls is out of range and has
    // to return without raising an error or touching the count, line and position checked below.
    for (const char* c : {"list:DelItem(7)", "list:AddItem(-2)", "list:UpdateItem(99)", "list:setUpdateRectItem(-1)", "list:AimAtFirstPos(9)"}) {
        EXPECT_EQ(Error(c), "") << c;
    }
    EXPECT_EQ(list->dataCount, 3);
    EXPECT_EQ(list->currentLine, 0);
    EXPECT_FLOAT_EQ(view->content()->anchoredPosition().y, 0.0f);
}

}  // namespace
