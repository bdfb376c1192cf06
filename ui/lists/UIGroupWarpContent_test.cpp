/*
 * Drives the group list inside a scroll view and checks what each step leaves behind: node
 * positions, live rows, content height and the log of initialiser calls. The tests take their
 * sizes from the fixture, build groups with Init, then click, edit, scroll or drag. Local y is
 * negative going down; a header takes 50 with its gap and a row 40, so the expected positions
 * follow from those two steps. A click lays the list out at once, while a moved content needs a
 * frame to run first.
 */
#include "ui/lists/UIGroupWarpContent.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/lists/testing/WarpTestSupport.h"

namespace {

using engine::GameObject;
using Group = UIGroupWarpContent;

// Headers 40 high, rows 30, a gap of 10 after each; a band of 400.
class GroupTest : public liststest::ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        view = MakeView("Groups", 300, 400);
        view->SetHorizontal(false);
        list = view->gameObject()->AddComponent<Group>();
        list->scrollRect = view;
        list->content = view->content();
        list->goItemPrefab = MakeTemplate("Row", 300, 30);
        list->goHeaderPrefab = MakeTemplate("Head", 300, 40);
        list->headerHeight = 40;
        list->cellHeight = 30;
        list->heightSpace = 10;
        // Matches the view's height of 400, so the band used for pooling is the area on screen.
        list->viewPixel = 400;
        list->onInitializeItem = Group::OnInitializeItem::From([this](GameObject*, std::string name, int index, bool open) {
            // Gives entries such as "Head0+" for an open header 0, so one string comparison covers
            // name, index, open flag and call order.
            inits.push_back(name + std::to_string(index) + (open ? "+" : "-"));
        });
    }
    // Local y of the object showing a node; 1 when it has none.
    static float Y(const Group::GroupNode& node) {
        // Laid-out nodes sit at zero or below, so 1 cannot be mistaken for a position.
        return node.ItemPoolCtrl ? node.ItemPoolCtrl->transform()->localPosition().y : 1.0f;
    }
    // Dereferences ChildItemList, so the group must already have its rows; after Init even a
    // closed group does.
    const Group::GroupNode& Row(int group, int row) const { return (*list->headers[group].ChildItemList)[row]; }
    int LiveRows(int group) const {
        int n = 0;
        for (const auto& r : *list->headers[group].ChildItemList) n += r.ItemPoolCtrl ? 1 : 0;
        return n;
    }
    // A positive y moves the content up, towards later groups. The frame lets the list see the new
    // position and lay itself out again.
    void ScrollTo(float y) {
        list->content->SetAnchoredPosition({0, y});
        coretest::Frames(1);
    }

    engine::ScrollRect* view = nullptr;
    Group* list = nullptr;
    std::vector<std::string> inits;
};

TEST_F(GroupTest, InitLaysOutClosedHeadersAndNumbersTheRows) {
    list->Init({3, 0, 2});
    EXPECT_EQ(inits, (std::vector<std::string>{"Head0-", "Head1-", "Head2-"}));
    EXPECT_EQ(Y(list->headers[0]), 0.0f);
    EXPECT_EQ(Y(list->headers[1]), -50.0f);
    EXPECT_EQ(Y(list->headers[2]), -100.0f);
    // Gaps count between headers but not after the last: 120 + 20 = 140.
    EXPECT_FLOAT_EQ(list->content->sizeDelta().y, 3 * 40 + 2 * 10);
    EXPECT_EQ(Row(0, 2).Index, 2);
    // Row numbers run on across groups: group 0 takes 0 to 2, the empty group 1 takes none, so
    // group 2 starts at 3.
    EXPECT_EQ(Row(2, 0).Index, 3);
    EXPECT_EQ(Row(2, 1).Index, 4);
    EXPECT_EQ(LiveRows(0), 0) << "closed groups show no rows";
    // Running-index queries and group counts, with their out-of-range answers.
    EXPECT_EQ(list->GetItemGroupId(3), 2);
    EXPECT_EQ(list->GetItemIndexInGroup(3), 0);
    // The groups hold five rows, numbered 0 to 4, so 5 is the first index past the end.
    EXPECT_EQ(list->GetItemGroupId(5), -1);
    EXPECT_EQ(list->GetItemIndexInGroup(5), -1);
    EXPECT_EQ(list->GetGroupCount(0), 3);
    EXPECT_EQ(list->GetGroupCount(3), -1);
    EXPECT_EQ(list->GetGroupCount(-1), -1);
}

TEST_F(GroupTest, ClickingAHeaderOpensItsGroupBelowIt) {
    list->Init({3, 0, 2});
    inits.clear();
    list->ClickHeader(0);
    // The header is initialised a second time so that its look can follow the open flag; a row
    // reports its own flag, which stays false.
    EXPECT_EQ(inits, (std::vector<std::string>{"Head0+", "Row0-", "Row1-", "Row2-"})) << "the header again, then its rows";
    EXPECT_EQ(Y(Row(0, 0)), -50.0f);
    // The first row starts at 40 + 10 = 50, and row 2 lies two steps of 40 further down, at 130.
    EXPECT_EQ(Y(Row(0, 2)), -130.0f);
    EXPECT_EQ(Y(list->headers[1]), -170.0f) << "moved down by 3 × (30 + 10)";
    EXPECT_FLOAT_EQ(list->content->sizeDelta().y, 140 + 3 * 40);
    // An open header's bound grows from 40 to 160, one gap short of the next header at 170.
    EXPECT_EQ(list->headers[0].BoundY(), 40 + 3 * 40);
    // A later sibling is drawn on top, so a pinned header covers the rows passing under it only
    // while its sibling index is the higher one.
    for (int r = 0; r < 3; ++r) {
        EXPECT_LT(Row(0, r).ItemPoolCtrl->transform()->GetSiblingIndex(), list->headers[0].ItemPoolCtrl->transform()->GetSiblingIndex())
            << "headers are drawn over rows";
    }
    list->ClickHeader(0);
    EXPECT_EQ(LiveRows(0), 0);
    EXPECT_EQ(Y(list->headers[1]), -50.0f);
    inits.clear();
    list->ClickHeader(3);
    list->ClickHeader(-1);
    list->RefreshHeader(7);
    list->RefreshGroup(-2);
    EXPECT_TRUE(inits.empty()) << "out-of-range groups are ignored";
}

TEST_F(GroupTest, TheHeaderOfAnOpenGroupStaysOnTopUntilItsGroupEnds) {
    // The content is 490 high in a view of 400, so positions such as 460 lie beyond the normal
    // scroll range and need a movement type that does not pull the content back.
    view->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    list->Init({10, 3});
    list->ClickHeader(0);  // rows 50 … 410, the group ends at 440
    struct Case {
        float scroll;
        float headerY;  // 1: no object
    };
    // Up to 400 the header follows the scroll. The group ends at 440, so a header 40 high stops at
    // -400 and is pushed out; at 439 one unit still shows, at 460 it has no object, and scrolling
    // back pins it again.
    const Case cases[] = {{0, 0}, {100, -100}, {300, -300}, {420, -400}, {439, -400}, {460, 1}, {100, -100}};
    for (const Case& c : cases) {
        ScrollTo(c.scroll);
        EXPECT_EQ(Y(list->headers[0]), c.headerY) << c.scroll;
    }
    list->topHover = false;
    ScrollTo(20);
    EXPECT_EQ(Y(list->headers[0]), 0.0f) << "without topHover it scrolls away with the list";
}

TEST_F(GroupTest, OnlyRowsInTheBandHoldObjects) {
    list->Init({1000});
    list->ClickHeader(0);
    // Row 8 starts at 50 + 320 = 370, inside the band, and row 9 at 410, outside it.
    EXPECT_EQ(LiveRows(0), 9) << "rows 0–8 reach into the 400 band";
    ScrollTo(40 * 500 + 5);  // row r's top is 50 + 40 r: row 498 ends 5 above the band
    // The band now runs from 20005 to 20405. Row 499 starts at 20010 and row 508 at 20370, which
    // makes ten; row 509 starts at 20410.
    EXPECT_EQ(LiveRows(0), 10);
    EXPECT_EQ(Y(Row(0, 498)), 1.0f);
    EXPECT_EQ(Y(Row(0, 499)), -(50 + 40 * 499.0f));
    EXPECT_EQ(Y(Row(0, 508)), -(50 + 40 * 508.0f));
    EXPECT_EQ(Y(Row(0, 509)), 1.0f);
    // Rows that leave the band must go back to the pool, or a long scroll would keep adding active
    // objects.
    EXPECT_LE(pools()->GetPool("Row")->GetActiveCount(), 10);
    ScrollTo(0);
    EXPECT_EQ(LiveRows(0), 9);
    EXPECT_EQ(Y(Row(0, 0)), -50.0f);
}

TEST_F(GroupTest, EditsChangeTheEndsOfGroupsAndShiftLaterIndices) {
    list->Init({3, 0, 2});
    list->ClickHeader(2);
    list->AddItem(0, 2);
    EXPECT_EQ(list->GetGroupCount(0), 5);
    EXPECT_EQ(Row(2, 0).Index, 5) << "later groups' running indices shift";
    // Index 4 belonged to group 2 before the two rows were added, and is now the last row of group
    // 0.
    EXPECT_EQ(list->GetItemGroupId(4), 0);
    list->DelItem(2, 3);  // more than the group has: nothing
    list->DelItem(5, 1);
    list->AddItem(1, 0);
    // A deletion larger than the group is refused whole instead of being cut down to what is
    // there.
    EXPECT_EQ(list->GetGroupCount(2), 2);
    list->DelItem(2, 1);
    EXPECT_EQ(list->GetGroupCount(2), 1);
    EXPECT_EQ(LiveRows(2), 1);
    inits.clear();
    list->AddHeader(2);
    EXPECT_EQ(list->headers.size(), 4u);
    EXPECT_TRUE(list->headers[3].IsOpen());
    // The groups before it now hold 5, 0 and 1 rows, so the new group's rows are 6 and 7.
    EXPECT_EQ(Row(3, 1).Index, 7);
    // A new group starts open, and nodes already on show are not initialised again.
    EXPECT_EQ(inits, (std::vector<std::string>{"Head3+", "Row6-", "Row7-"}));
    list->SetGroupOpen(0, true);  // only the flag: nothing moves until the next pass
    EXPECT_EQ(LiveRows(0), 0);
    ScrollTo(1);
    EXPECT_GT(LiveRows(0), 0);
    inits.clear();
    list->RefreshAll();
    // The count is exact, so an initialiser has to bear being run twice on one object in a single
    // refresh.
    EXPECT_EQ(std::count(inits.begin(), inits.end(), "Head0+"), 2) << "each shown header twice";
}

// The callback runs inside ClickHeader's layout pass and replaces the very nodes being walked; the
// outer pass has to stop without touching the old ones.
TEST_F(GroupTest, AnInitialiserMayChangeTheGroupsUnderThePass) {
    list->Init({4, 2});
    bool done = false;
    list->onInitializeItem = Group::OnInitializeItem::From([&](GameObject*, std::string name, int index, bool) {
        if (done || name != "Row" || index != 1) return;
        // Set before the edits, since they can call this handler again before they return.
        done = true;
        list->AddItem(0, 3);  // while the rows of group 0 are being shown
        list->Init({2, 2});
    });
    list->ClickHeader(0);
    EXPECT_TRUE(done);
    // The 2 comes from the nested Init, not from the first count of 4 or the 7 after AddItem.
    EXPECT_EQ(list->GetGroupCount(0), 2);
    int live = 0;
    for (const auto& h : list->headers) live += h.ItemPoolCtrl ? 1 : 0;
    EXPECT_EQ(live, 2) << "the rebuilt list: two closed headers";
    // Rows the interrupted pass had already shown must be back in the pool too.
    EXPECT_EQ(pools()->GetPool("Row")->GetActiveCount(), 0);
}

TEST_F(GroupTest, ScriptsFillTheGroupsAndHearTheirNames) {
    lua->DoString(R"(
        seen = {}
        groups = OrbitEngine.GameObject.Find('Groups'):GetComponent(typeof(UIGroupWarpContent))
        groups.onInitializeItemLua = function(self, go, name, index, open)
            seen[#seen + 1] = self.tag .. ':' .. name .. index .. tostring(open)
        end
        groups:AddInitFunction({tag = 'g'})
        groups:Init({2, 1})
        groups:ClickHeader(1)
        kinds = type(UIGroupWarpContent.OnInitializeItem) .. type(UIGroupWarpContent.OnStopFun))");
    // The table given to AddInitFunction arrives as the first argument, hence the tag. Opening
    // group 1 shows row 2, because group 0 owns 0 and 1 although it is closed.
    EXPECT_EQ(Eval("table.concat(seen, ' ')"), "g:Head0false g:Head1false g:Head1true g:Row2false");
    EXPECT_EQ(Eval("kinds"), "functionfunction");
    // Two results joined together: group 1 for index 2, then -1 for the absent group 9.
    EXPECT_EQ(Eval("groups:GetItemGroupId(2) .. groups:GetGroupCount(9)"), "1-1");
    EXPECT_EQ(Missing("groups", {"GetItemIndexInGroup", "SetGroupOpen", "AddHeader", "AddItem", "DelItem", "ResetPos",
                                 "RefreshHeader", "RefreshGroup", "RefreshAll", "cellHeight", "headerHeight"}),
              "");
}

TEST_F(GroupTest, ADragReportsItsBeginAndOneStopWithoutArguments) {
    // The select('#', ...) call counts nil arguments as well, so the zeros prove that nothing at
    // all is passed.
    lua->DoString(R"(
        calls = {}
        function onBegin(...) calls[#calls + 1] = 'begin ' .. select('#', ...) end
        function onStop(...) calls[#calls + 1] = 'stop ' .. select('#', ...) end)");
    list->onBeginDragLua = Function("onBegin");
    list->onStopLua = Function("onStop");
    int stops = 0;
    list->onStop = Group::OnStopFun::From([&] { ++stops; });
    list->Init({20, 20});
    list->ClickHeader(0);
    coretest::Frames(1);
    Drag(ScreenOf(view->transform()), {0, 30}, 3);
    // Gives the motion after release time to die down, then keeps running so that a repeated stop
    // would show up.
    for (int i = 0; i < 300; ++i) coretest::Frames(1);
    EXPECT_EQ(Eval("table.concat(calls, ', ')"), "begin 0, stop 0");
    EXPECT_EQ(stops, 1);
    EXPECT_GT(list->content->anchoredPosition().y, 0.0f) << "the drag scrolled the list";
    EXPECT_GT(LiveRows(0), 0);
}

TEST_F(GroupTest, DestroyingTheListClearsItsPoolsAndReleasesItsScripts) {
    // The weak keys let the table watch the function and the owner without keeping them alive.
    lua->DoString(R"(
        held = setmetatable({}, {__mode = 'k'})
        f, owner = function() end, {}
        held[f], held[owner] = true, true)");
    list->onInitializeItemLua = Function("f");
    list->AddInitFunction(Table("owner"));
    // With the globals gone, the references held through the list are what the test has left to
    // check.
    lua->DoString("f, owner = nil, nil");
    list->Init({2});
    // Makes the later absence meaningful: the pool did exist before the list was destroyed.
    ASSERT_TRUE(pools()->CheckPoolExist("Row"));
    engine::Object::Destroy(view->gameObject());
    coretest::Frames(1);
    EXPECT_FALSE(pools()->CheckPoolExist("Row"));
    EXPECT_FALSE(pools()->CheckPoolExist("Head"));
    lua->DoString("collectgarbage('collect')");
    EXPECT_EQ(Eval("next(held) == nil"), "true");
}

TEST_F(GroupTest, MissingReferencesOrCountsBuildNothing) {
    list->goHeaderPrefab = nullptr;
    list->Init({1});
    EXPECT_TRUE(list->headers.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Groups _GroupsContent_Row_null"));
    // The template is restored so that the empty counts alone explain the second empty result.
    list->goHeaderPrefab = MakeTemplate("Head", 300, 40);
    list->Init({});
    EXPECT_TRUE(list->headers.empty());
}

}  // namespace
