// The variable-size list: windows and progress per position, the initialisers from native code
// and Lua, entries the scripts rewrite, history pulled by a drag of injected touches, clearing,
// and what goes with the component.
#include "ui/lists/UIDiffSizeWarpContent.h"

#include <gtest/gtest.h>

#include "engine/ui/Scrollbar.h"
#include "ui/lists/testing/ListsLuaFixture.h"

namespace {

// Records the progress every re-window reports.
class RecordingList : public UIDiffSizeWarpContent {
public:
    void OnProgress(float progress) override { reported.push_back(progress); }
    void OnClick(int index) override { clicked.push_back(index); }
    std::vector<float> reported;
    std::vector<int> clicked;
};

class DiffSizeListTest : public liststest::ListsLuaTest {
protected:
    // A 300 × 300 view; items are 300 wide, anchored at the content's top-left.
    void SetUp() override {
        ListsLuaTest::SetUp();
        scroll = MakeScroll("Chat", {300, 300}, {300, 0});
        bar = engine::uitest::MakeRect("ChatBar", canvas->transform())->gameObject()->AddComponent<engine::Scrollbar>();
        scroll->SetVerticalScrollbar(bar);
        prefab = engine::uitest::MakeRect("Line", nullptr, {0, 1}, {0, 1}, {300, 100}, {0, 0}, {0, 1})->gameObject();
        prefab->SetActive(false);
    }
    // The scripts see the list class itself; a test of the progress reports records them.
    template <class T = UIDiffSizeWarpContent>
    T* MakeList() {
        T* made = scroll->gameObject()->AddComponent<T>();
        made->itemPrefab = prefab;
        list = made;
        return made;
    }
    void Fill(int n, float height) {
        for (int i = 0; i < n; ++i) list->AddItem(i, {300, height});
    }
    std::string Shown() const {
        std::string out;
        for (const ListItemData& e : list->lstData) {
            if (e.ItemPoolCtrl) out += std::to_string(e.index) + " ";
        }
        return out;
    }
    void Settle(float seconds) { coretest::Frames(static_cast<int>(seconds * 60.0f) + 1); }

    ReScrollRect* scroll = nullptr;
    engine::Scrollbar* bar = nullptr;
    engine::GameObject* prefab = nullptr;
    UIDiffSizeWarpContent* list = nullptr;
};

TEST_F(DiffSizeListTest, WindowAndProgressFollowTheFirstVisibleEntry) {
    RecordingList* recording = MakeList<RecordingList>();
    struct Case {
        int count;
        engine::Vector2 spacing;
        UIDiffSizeWarpContent::Layout layout;
        engine::Vector2 position;
        int first;
        std::string shown;
        float progress;
    };
    using L = UIDiffSizeWarpContent::Layout;
    const Case cases[] = {
        {10, {0, 0}, L::Vertical, {0, 0}, 0, "0 1 2 3 4 ", 0.125f},
        {10, {0, 0}, L::Vertical, {0, 150}, 1, "1 2 3 4 5 ", 0.25f},
        {2, {0, 0}, L::Vertical, {0, 0}, 0, "0 1 ", 1.0f},
        // A vertical entry leaves two gaps above the view's top, a horizontal one at its left edge.
        {10, {0, 10}, L::Vertical, {0, 119}, 0, "0 1 2 3 4 ", 0.125f},
        {10, {0, 10}, L::Vertical, {0, 120}, 1, "1 2 3 4 5 ", 0.25f},
        {10, {10, 0}, L::Horizontal, {-99, 0}, 0, "0 1 2 3 4 ", 0.125f},
        {10, {10, 0}, L::Horizontal, {-100, 0}, 1, "1 2 3 4 5 ", 0.25f},
        {10, {0, 0}, L::Vertical, {0, 5000}, 0, "0 1 2 3 4 ", 0.125f},  // past the end: from the start
    };
    for (const Case& c : cases) {
        list->ClearItems();
        list->layout = c.layout;
        list->spacing = c.spacing;
        list->needMoveTop = false;
        list->initialised = false;  // prepares again for the layout
        scroll->SetViewport(nullptr);
        for (int i = 0; i < c.count; ++i) list->AddItem(i, {100, 100});
        scroll->content()->SetAnchoredPosition(c.position);
        list->Refresh();
        EXPECT_EQ(list->GetFirstVisibleIndex(), c.first) << c.position.x << "," << c.position.y;
        EXPECT_EQ(Shown(), c.shown) << c.position.x << "," << c.position.y;
        EXPECT_FLOAT_EQ(recording->reported.back(), c.progress) << c.position.x << "," << c.position.y;
    }
    // Entries are named and placed by their index.
    const auto* third = list->lstData[3].ItemPoolCtrl.get();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->gameObject()->name(), "Line3");
    EXPECT_EQ(static_cast<engine::RectTransform*>(third->transform())->anchoredPosition(), engine::Vector2(0, -300));
    // An index past the count is placed as the last entry; a size asked beyond the end is logged.
    EXPECT_EQ(list->GetItemPosition(40), list->GetItemPosition(9));
    EXPECT_EQ(list->GetSizeAt(10), engine::Vector2());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Current index is out of range:10"));
}

TEST_F(DiffSizeListTest, InitialisersRunOncePerObjectNativeFirstThenLuaWithItsSelf) {
    MakeList();
    std::vector<std::string> calls;
    list->onInitializeItem = UIDiffSizeWarpContent::OnInitializeItem::From(
        [&](engine::GameObject* item, int index) { calls.push_back("native " + item->name() + " " + std::to_string(index)); });
    lua->DoString(R"(
        owner = {}
        local l = OrbitEngine.GameObject.Find('Chat'):GetComponent(typeof(UIDiffSizeWarpContent))
        l:SetSelf(owner)
        l.onInitializeItemLua = function(self, item, index) owner.last = (self == owner and 'self ' or '') .. item.name .. ' ' .. index end
        l:AddItem(5, {x = 300, y = 40}, 5)
        prepared = tostring(l.needMoveTop))");
    // A dropped load type still prepared the list: the pool with four objects, the axis.
    const std::string poolName = "Line" + std::to_string(list->GetInstanceID());
    ASSERT_NE(pools()->GetPool(poolName), nullptr);
    EXPECT_EQ(pools()->GetPool(poolName)->GetAllCount(), 4);
    EXPECT_TRUE(scroll->vertical());
    EXPECT_FALSE(scroll->horizontal());
    EXPECT_TRUE(list->lstData.empty());
    EXPECT_EQ(Eval("prepared"), "true");

    lua->DoString(R"(
        local l = OrbitEngine.GameObject.Find('Chat'):GetComponent(typeof(UIDiffSizeWarpContent))
        for i = 0, 5 do l:AddItem(i, {x = 300, y = 100}) end)");
    EXPECT_EQ(Eval("owner.last"), "self Line5 5");
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), "native Line0 0");
    // needMoveTop: every default entry leaves the end of the list at the view's bottom.
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 300.0f);
    EXPECT_EQ(scroll->content()->sizeDelta(), engine::Vector2(300, 600));
    const std::size_t before = calls.size();
    list->Refresh();
    EXPECT_EQ(calls.size(), before) << "shown items are moved, not initialised again";

    // The scripts may rewrite the entries: the sums start from the first entry again.
    lua->DoString(R"(
        local l = OrbitEngine.GameObject.Find('Chat'):GetComponent(typeof(UIDiffSizeWarpContent))
        local data = l.lstData
        entries = #data .. ' ' .. data[1].index .. ' ' .. data[1].itemSize.y .. ' ' .. tostring(data[4].ItemPoolCtrl ~= nil)
        data[4].itemSize = {x = 300, y = 10}
        l.lstData = data
        l:Refresh())");
    EXPECT_EQ(Eval("entries"), "6 0 100 true");
    EXPECT_EQ(static_cast<engine::RectTransform*>(list->lstData[5].ItemPoolCtrl->transform())->anchoredPosition(),
              engine::Vector2(0, -410));
    // Wrong arguments from a script get the bridge's errors and change nothing.
    EXPECT_EQ(Eval("select(2, pcall(function() OrbitEngine.GameObject.Find('Chat'):GetComponent(typeof(UIDiffSizeWarpContent))"
                   ":AddItem('x', {x = 1, y = 1}) end)):match('number expected') ~= nil"),
              "true");
    EXPECT_EQ(list->lstData.size(), 6u);
}

TEST_F(DiffSizeListTest, APullAtTheTopInsertsTheScriptsHistoryOncePerSecond) {
    MakeList();
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);  // the pulled content stays put
    list->needMoveTop = false;
    Fill(10, 100);
    coretest::Frames(1);
    ASSERT_EQ(bar->value(), 1.0f) << "at the top";
    lua->DoString(R"(
        asked, added = 0, 0
        local l = OrbitEngine.GameObject.Find('Chat'):GetComponent(typeof(UIDiffSizeWarpContent))
        history = {list = l}
        l:SetSelf(history)
        l.onLoadHistoryItemLua = function(self)
            asked = asked + 1
            for i = 0, 2 do self.list:AddItem(i, {x = 300, y = 50}, 0) end
        end
        l.onHistoryAddLua = function(self) added = added + 1; count = #self.list.lstData end)");
    Drag({300, 250}, {300, 150});  // begins at 230: the drag is 80 pixels long, the content pulled down 80
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, -80.0f);
    EXPECT_EQ(Eval("asked"), "1");
    Drag({300, 250}, {300, 200});  // within the second: ignored
    EXPECT_EQ(Eval("asked"), "1");
    const float pulled = scroll->content()->anchoredPosition().y;
    Settle(0.2f);
    EXPECT_EQ(Eval("added .. ' ' .. count"), "1 13");
    for (std::size_t i = 0; i < list->lstData.size(); ++i) EXPECT_EQ(list->lstData[i].index, static_cast<int>(i));
    EXPECT_FLOAT_EQ(list->lstData[3].itemSize.y, 100.0f);
    // Up by the batch's 150 less the last drag's 30.
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, pulled + 150.0f - 30.0f);
    EXPECT_EQ(scroll->content()->sizeDelta().y, 1150.0f);

    // Entries added at the top without a pull wait; the next pull inserts them without asking.
    list->AddItem(0, {300, 20}, 0);
    EXPECT_EQ(list->lstData.size(), 13u);
    Settle(1.0f);
    scroll->content()->SetAnchoredPosition({0, 0});
    coretest::Frames(1);
    Drag({300, 250}, {300, 200});
    Settle(0.2f);
    EXPECT_EQ(Eval("asked .. ' ' .. added"), "1 2");
    EXPECT_EQ(list->lstData.size(), 14u);
    EXPECT_FLOAT_EQ(list->lstData[0].itemSize.y, 20.0f);
}

TEST_F(DiffSizeListTest, HidingTheListMidLoadKeepsTheBatchAndOpensTheGate) {
    MakeList();
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    list->needMoveTop = false;
    Fill(10, 100);
    coretest::Frames(1);
    lua->DoString(R"(
        asked = 0
        local l = OrbitEngine.GameObject.Find('Chat'):GetComponent(typeof(UIDiffSizeWarpContent))
        l.onLoadHistoryItemLua = function()
            asked = asked + 1
            for i = 0, 1 do l:AddItem(i, {x = 300, y = 50}, 0) end
        end)");
    Drag({300, 250}, {300, 150});
    ASSERT_EQ(Eval("asked"), "1");
    scroll->gameObject()->SetActive(false);  // within the fifth of a second
    Settle(0.3f);
    EXPECT_EQ(list->lstData.size(), 10u);
    EXPECT_EQ(list->lstTopData.size(), 2u) << "the batch waits for the next pull";
    EXPECT_TRUE(list->historyReady);
    scroll->gameObject()->SetActive(true);
    scroll->content()->SetAnchoredPosition({0, 0});
    coretest::Frames(1);
    Drag({300, 250}, {300, 150});
    Settle(0.2f);
    EXPECT_EQ(Eval("asked"), "1");
    EXPECT_EQ(list->lstData.size(), 12u);
}

TEST_F(DiffSizeListTest, APushAtTheBottomAppendsTheNewEntriesAndScrollsTheFirstIntoView) {
    MakeList();
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    Fill(10, 100);
    coretest::Frames(1);
    ASSERT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 700.0f) << "at the end";
    ASSERT_EQ(bar->value(), 0.0f);
    lua->DoString(R"(
        local l = OrbitEngine.GameObject.Find('Chat'):GetComponent(typeof(UIDiffSizeWarpContent))
        l.onLoadNewItemLua = function()
            for i = 0, 1 do l:AddItem(i, {x = 300, y = 50}, 2) end
        end
        l.onNewItemAddLua = function() appended = #l.lstData end)");
    Drag({300, 250}, {300, 350});  // begins at 270: 80 long, pushed 80 past the end
    const float pushed = scroll->content()->anchoredPosition().y;
    EXPECT_FLOAT_EQ(pushed, 780.0f);
    Settle(0.2f);
    EXPECT_EQ(Eval("appended"), "12");
    EXPECT_EQ(list->lstData[10].index, 10);
    EXPECT_EQ(list->lstData[11].index, 11);
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, pushed + 80.0f + 50.0f);
}

TEST_F(DiffSizeListTest, AClickMapsToTheShownEntryUnderThePointer) {
    RecordingList* recording = MakeList<RecordingList>();
    auto click = [](engine::Vector2 at) {
        engine::PointerInput::SetTouch(2, at, true);
        coretest::Frames(1);
        engine::PointerInput::SetTouch(2, at, false);
        coretest::Frames(1);
    };
    click({300, 320});
    EXPECT_TRUE(recording->clicked.empty()) << "nothing before the first entry";
    Fill(3, 100);
    coretest::Frames(1);
    // From the view's top-left (150, 450), items measured from the content's centre: with a content
    // 300 high entry 0 answers around y 300 and entry 1 around y 200.
    click({300, 320});
    click({300, 200});
    click({300, 440});
    EXPECT_EQ(recording->clicked, (std::vector<int>{0, 1}));
}

TEST_F(DiffSizeListTest, ClearingGivesEveryObjectBackAndKeepsThePendingEntries) {
    RecordingList* recording = MakeList<RecordingList>();
    Fill(6, 100);
    list->AddItem(0, {300, 50}, 0);
    list->AddItem(0, {300, 50}, 2);
    GameBase::GameObjectPool* pool = list->itemPool;
    ASSERT_NE(pool, nullptr);
    EXPECT_GT(pool->GetActiveCount(), 0);
    for (int round = 0; round < 3; ++round) {  // every clear, not only the first two, hides what is shown
        list->ClearItems();
        EXPECT_EQ(pool->GetActiveCount(), 0) << round;
        EXPECT_TRUE(list->lstData.empty());
        EXPECT_EQ(scroll->content()->sizeDelta(), engine::Vector2(300, 0));
        EXPECT_FLOAT_EQ(recording->reported.back(), 1.0f);
        for (const auto& item : pool->GetAllObjects()) EXPECT_EQ(item->name(), "Line");
        Fill(3, 100);
    }
    EXPECT_EQ(list->lstTopData.size(), 1u);
    EXPECT_EQ(list->lstBottomData.size(), 1u);
}

TEST_F(DiffSizeListTest, TheScriptReferencesGoWithTheList) {
    MakeList();
    lua->DoString(R"(
        f1 = function() end
        f2 = function() end
        self = {}
        local l = OrbitEngine.GameObject.Find('Chat'):GetComponent(typeof(UIDiffSizeWarpContent))
        l:SetSelf(self)
        l.onInitializeItemLua = f1
        l.onLoadHistoryItemLua = f1
        l.onHistoryAddLua = f1
        l.onLoadNewItemLua = f2
        l.onNewItemAddLua = f2)");
    lua::LuaFunction f1 = Function("f1");
    lua::LuaFunction f2 = Function("f2");
    lua::LuaTable self = Table("self");
    const int held1 = f1.RefCount(), held2 = f2.RefCount(), heldSelf = self.RefCount();
    Fill(2, 100);
    engine::Object::Destroy(scroll->gameObject());
    coretest::Frames(1);
    EXPECT_EQ(f1.RefCount(), held1 - 3);
    EXPECT_EQ(f2.RefCount(), held2 - 2);
    EXPECT_EQ(self.RefCount(), heldSelf - 1);
}

}  // namespace
