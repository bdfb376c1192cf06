/*
 * Drives the fixed-cell list from C++ through a fixture that records every initialiser call, then
 * compares those calls with the slots, the content's children and the scroll position. Most tests
 * follow one pattern: configure the public fields, call Init, run a frame to use up the refresh
 * that follows a build, clear the record, then act and check. Init, edits and aim operations take
 * effect partly at once and partly in the next frame, so where a test runs its frames is part of
 * what it checks. Later tests cover script callbacks, snapping, degenerate sizes and teardown.
 */
#include "ui/lists/UIWarpContent.h"

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Scrollbar.h"
#include "ui/lists/testing/WarpTestSupport.h"

namespace {

using Arrangement = UIWarpContent::Arrangement;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A 300 × 200 view; cells of 100 × 100 with gaps of 10 between rows.
class WarpTest : public liststest::ListFixture {
protected:
    // Three rows of three make a window of nine entries. The row pitch is 100 + 10 = 110 and the
    // column pitch 100, the numbers behind most expectations below.
    void SetUp() override {
        ListFixture::SetUp();
        view = MakeView("List", 300, 200);
        view->SetHorizontal(false);
        cell = MakeTemplate("Cell");
        list = view->gameObject()->AddComponent<UIWarpContent>();
        list->scrollRect = view;
        list->content = view->content();
        list->goItemPrefab = cell;
        list->arrangement = Arrangement::Vertical;
        list->cellWidth = 100;
        list->cellHeight = 100;
        list->cellHeightSpace = 10;
        list->maxPerLine = 3;
        list->viewCount = 3;
        // Keeps the order of the calls in inits and the latest object for each index in objectOf,
        // so a test can check both what was initialised and which pooled object served it.
        list->onInitializeItem = UIWarpContent::OnInitializeItem::From([this](GameObject* go, int index) {
            inits.push_back(index);
            objectOf[index] = go;
        });
    }
    // The shown entries' objects by entry index (every item object is live and under the content).
    std::map<int, GameObject*> Shown() const {
        // Built from the slots, so an active object that no slot owns is missing here but still
        // counted by Live; comparing the two exposes a leaked object.
        std::map<int, GameObject*> out;
        for (const auto& slot : list->slots) {
            if (slot.ItemPoolCtrl) out[slot.Index] = slot.ItemPoolCtrl->gameObject();
        }
        return out;
    }
    // Counts the content's active children, adding each activeSelf flag as 0 or 1; objects that
    // are inactive under the content are left out.
    int Live() const {
        int n = 0;
        for (int i = 0; i < list->content->childCount(); ++i) n += list->content->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
    // A positive y moves the content up, towards later entries. The frame afterwards gives the
    // list its chance to follow the new position.
    void ScrollTo(float y) {
        list->content->SetAnchoredPosition({0, y});
        coretest::Frames(1);
    }

    engine::ScrollRect* view = nullptr;
    GameObject* cell = nullptr;
    UIWarpContent* list = nullptr;
    std::vector<int> inits;
    std::map<int, GameObject*> objectOf;
};

TEST_F(WarpTest, InitShowsTheWindowAndTheFirstFrameInitialisesItAgain) {
    list->Init(20);
    EXPECT_EQ(inits, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FLOAT_EQ(list->content->sizeDelta().y, 100 * 7 + 10 * 6) << "ceil(20 / 3) rows";
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 9u);
    for (const auto& [index, go] : shown) {
        EXPECT_EQ(go->name(), "Cell" + std::to_string(index));
        EXPECT_EQ(go->transform()->parent(), list->content.get());
        EXPECT_EQ(go->transform()->GetSiblingIndex(), index);
        // Entry 5, for example, is column 2 of row 1 and sits at (200, -110); rows grow downwards,
        // so y is negative.
        EXPECT_EQ(go->transform()->localPosition(), Vector3(100.0f * (index % 3), -110.0f * (index / 3), 0)) << index;
    }
    inits.clear();
    coretest::Frames(1);
    EXPECT_EQ(inits, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "the first frame initialises every shown item again";
    inits.clear();
    // Two quiet frames show that the repeat happens once after a build and not in every frame.
    coretest::Frames(2);
    EXPECT_TRUE(inits.empty());
}

TEST_F(WarpTest, ScrollingMovesTheWindowReleasingBeforeShowing) {
    list->Init(20);
    coretest::Frames(1);
    const auto before = Shown();
    EXPECT_EQ(pools()->GetPool(list->poolName)->GetAvailableCount(), 0) << "four made up front, five more on demand";
    inits.clear();
    // At each call, counts how many of the three objects from the leaving row are active. 1, 2, 3
    // means all were inactive before the first call and came back one by one; had showing gone
    // before releasing, the count would start at 3.
    std::vector<int> firstRowLiveAtInit;
    list->onInitializeItem = UIWarpContent::OnInitializeItem::From([&](GameObject* go, int index) {
        inits.push_back(index);
        firstRowLiveAtInit.push_back(before.at(0)->activeSelf() + before.at(1)->activeSelf() + before.at(2)->activeSelf());
        objectOf[index] = go;
    });
    ScrollTo(115);  // one row down
    EXPECT_EQ(list->currentLine, 1);
    EXPECT_EQ(inits, (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(firstRowLiveAtInit, (std::vector<int>{1, 2, 3})) << "the leaving row was back in the pool first";
    const std::set<GameObject*> reused{objectOf[9], objectOf[10], objectOf[11]};
    EXPECT_EQ(reused, (std::set<GameObject*>{before.at(0), before.at(1), before.at(2)})) << "the same three objects";
    const auto after = Shown();
    EXPECT_EQ(after.size(), 9u);
    EXPECT_EQ(after.begin()->first, 3);
    std::vector<std::string> order;
    // The reused objects were the first children, so without a reorder Cell9 to Cell11 would stand
    // ahead of Cell3.
    for (int i = 0; i < list->content->childCount(); ++i) order.push_back(list->content->GetChild(i)->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Cell3", "Cell4", "Cell5", "Cell6", "Cell7", "Cell8", "Cell9", "Cell10", "Cell11"}))
        << "sibling order follows the entries";
    // Back up two rows at once (the windows overlap by one row) and then far away (apart).
    inits.clear();
    // The window returns from entries 3–11 to 0–8; 3–8 stay as they are and only the top row is
    // initialised.
    ScrollTo(0);
    EXPECT_EQ(inits, (std::vector<int>{0, 1, 2}));
    inits.clear();
    ScrollTo(550);
    EXPECT_EQ(list->currentLine, 5);
    EXPECT_EQ(inits, (std::vector<int>{15, 16, 17, 18, 19})) << "rows past the last entry show nothing";
    EXPECT_EQ(Live(), 5);
}

// Initialisers that rebuild, grow or move the list while a window walk is running.
TEST_F(WarpTest, AnInitialiserMayChangeTheListUnderTheWalk) {
    struct Case {
        const char* what;
        int window;  // live objects afterwards
    };
    // The window holds nine at most: a rebuild with 6 entries fills six, growing to 31 or moving
    // one line still fills nine, and clearing leaves none.
    const Case cases[] = {{"init", 6}, {"add", 9}, {"move", 9}, {"clear", 0}};
    for (const Case& c : cases) {
        const std::string what = c.what;
        bool done = false;
        list->onInitializeItem = UIWarpContent::OnInitializeItem::From([&](GameObject*, int index) {
            // Index 4 lies in the middle of the walk, with entries before and after it. The flag
            // is set before the edit because the edit can initialise index 4 again, which would
            // otherwise repeat the change without end.
            if (done || index != 4) return;
            done = true;
            if (what == "init") list->Init(6);
            if (what == "add") list->AddItem(0);
            if (what == "move") list->setUpdateRectItem(1);
            if (what == "clear") list->ClearItems();
        });
        list->Init(30);
        EXPECT_TRUE(done) << what;
        EXPECT_EQ(Live(), c.window) << what;
        // The live count alone would miss an object that was shown by the interrupted walk and
        // then lost by its slot, so the objects held by slots are counted as well.
        int held = 0;
        for (const auto& slot : list->slots) held += slot.ItemPoolCtrl ? 1 : 0;
        EXPECT_EQ(held, c.window) << what << ": every live object belongs to a slot";
        coretest::Frames(1);
    }
}

TEST_F(WarpTest, EditsMarkTheShownEntriesFromTheirIndex) {
    list->Init(6);
    coretest::Frames(1);
    inits.clear();
    // Marking takes effect in the next frame, and one marked entry is enough to initialise all six
    // shown ones.
    list->UpdateItem(2);
    list->UpdateItem(30);  // not shown: nothing
    coretest::Frames(1);
    EXPECT_EQ(inits, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "every shown item, not only the marked one";
    inits.clear();
    // An index equal to the count appends. Six entries leave room in the window of nine, so the
    // new one is initialised inside AddItem, before a frame runs.
    list->AddItem(6);  // at the end: nothing marked, the new entry shows in the window
    EXPECT_EQ(inits, (std::vector<int>{6}));
    EXPECT_EQ(list->dataCount, 7);
    coretest::Frames(1);
    EXPECT_EQ(inits, (std::vector<int>{6}));
    inits.clear();
    // Entries behind the removed one move up by one index. The record starts empty and holds each
    // index once after the frame, so DelItem itself initialises nothing and leaves that to the
    // refresh.
    list->DelItem(1);
    EXPECT_EQ(list->dataCount, 6);
    EXPECT_EQ(Shown().size(), 6u);
    coretest::Frames(1);
    EXPECT_EQ(inits, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    inits.clear();
    // With six entries, AddItem accepts 0 to 6 and DelItem 0 to 5, so these are the nearest values
    // outside each range.
    for (int bad : {-1, 7}) list->AddItem(bad);
    for (int bad : {-1, 6}) list->DelItem(bad);
    list->setUpdateRectItem(-1);
    coretest::Frames(1);
    EXPECT_TRUE(inits.empty());
    EXPECT_EQ(list->dataCount, 6);
    list->ClearItems();
    EXPECT_EQ(Live(), 0);
    EXPECT_TRUE(Shown().empty());
    coretest::Frames(1);
    // The height is lines × 100 + (lines - 1) × 10, which for no lines gives 0 - 10.
    EXPECT_FLOAT_EQ(list->content->sizeDelta().y, -10.0f) << "zero lines: minus one gap";
}

TEST_F(WarpTest, ScriptsInitialiseAndHearStopsWithTheirTableFirst) {
    lua->DoString(R"(
        calls = {}
        owner = {name = 'owner'}
        function onInit(self, go, index) calls[#calls + 1] = self.name .. ':' .. go.name .. ':' .. index end
        function onBegin() calls[#calls + 1] = 'begin' end
        function onStop(value) calls[#calls + 1] = 'stop ' .. value end)");
    std::vector<std::string> order;
    // Each native callback notes how many Lua calls have been logged so far. "native 1 1" means
    // that entry 0's Lua call had finished and entry 1's had not yet started.
    list->onInitializeItem = UIWarpContent::OnInitializeItem::From([&](GameObject*, int i) {
        order.push_back("native " + std::to_string(i) + " " + Eval("#calls"));
    });
    list->onBeginDrag = UIWarpContent::OnStartDragFun::From([&] { order.push_back("native begin " + Eval("#calls")); });
    list->onStop = UIWarpContent::OnStopFun::From([&] { order.push_back("native stop " + Eval("#calls")); });
    list->onInitializeItemLua = Function("onInit");
    list->onBeginDragLua = Function("onBegin");
    list->onStopLua = Function("onStop");
    list->AddInitFunction(Table("owner"));
    list->viewCount = 1;
    list->Init(2);
    EXPECT_EQ(Eval("calls[1] .. ' ' .. calls[2]"), "owner:Cell0:0 owner:Cell1:1");
    EXPECT_EQ(order, (std::vector<std::string>{"native 0 0", "native 1 1"})) << "native just before its Lua twin";
    // Lets the repeated initialisation pass before the logs are emptied, so that only the drag's
    // begin and stop are left to count.
    coretest::Frames(1);
    lua->DoString("calls = {}");
    order.clear();
    Drag(ScreenOf(view->transform()), {0, 20}, 3);
    // The stop comes only after the motion has died down, so this waits for the second Lua call,
    // with 240 frames as the limit in case it never arrives.
    for (int i = 0; i < 240 && Eval("#calls") != "2"; ++i) coretest::Frames(1);
    EXPECT_EQ(Eval("calls[1]"), "begin");
    // The stop callback gets the scroll bar value as its first argument, not the owner table that
    // the initialiser gets.
    EXPECT_EQ(Eval("calls[2]"), "stop 0") << "no scroll bar: 0";
    EXPECT_EQ(order, (std::vector<std::string>{"native begin 0", "native stop 1"}));
}

TEST_F(WarpTest, ASnapAfterReleaseSettlesTheNearestCellWithOneStop) {
    int stops = 0;
    list->onStop = UIWarpContent::OnStopFun::From([&] { ++stops; });
    list->CanLerp = true;
    list->lerpType = UIWarpContent::LerpType::Vertical;
    auto* bar = engine::GameObject::Create<engine::RectTransform>("Bar")->AddComponent<engine::Scrollbar>();
    view->SetVerticalScrollbar(bar);
    list->Init(30);
    coretest::Frames(2);
    const Vector3 anchor = list->snapAnchor;
    Drag(ScreenOf(view->transform()), {0, 23}, 2);  // 46 up: between rows
    EXPECT_EQ(stops, 0);
    int frames = 0;
    // A stop report and zero velocity need not come in the same frame, so the loop waits for both
    // and gives up after 600 frames.
    while (frames < 600 && (stops == 0 || list->contentVelocity != Vector3::zero())) {
        coretest::Frames(1);
        ++frames;
    }
    // Extra frames after the rest give a second stop report or a late drift time to show up.
    coretest::Frames(30);
    EXPECT_EQ(stops, 1) << "one stop report";
    ASSERT_GE(list->lerpIndex, 0);
    // lerpIndex is used as a child position under the content, which differs from the entry index
    // once the window has moved.
    const Vector3 nearest = list->content->GetChild(list->lerpIndex)->position();
    EXPECT_NEAR(nearest.y, anchor.y, 0.01f) << "the nearest cell sits on the anchor";
    EXPECT_EQ(list->contentVelocity, Vector3::zero()) << "exact rest";
    EXPECT_FLOAT_EQ(view->velocity().y, 0.0f);
}

TEST_F(WarpTest, OneSnapStepCoversTheSmoothDampShareFromRest) {
    list->CanLerp = true;
    list->lerpType = UIWarpContent::LerpType::Vertical;
    list->Init(30);
    coretest::Frames(2);
    const float anchorY = list->snapAnchor.y;
    // At 40 the first row is 40 past the anchor and the second 70 short of it, so the first row is
    // the nearest.
    list->content->SetAnchoredPosition({0, 40});
    coretest::Frames(1);  // the move counts as this frame's motion: no step yet
    const float start = list->content->GetChild(list->lerpIndex)->position().y;
    coretest::Frames(1);  // at rest now: one step
    const float moved = list->content->GetChild(list->lerpIndex)->position().y - start;
    // SmoothDamp from rest leaves (1 + x) / (1 + x + 0.48x² + 0.235x³) of the distance. For x = 2
    // that is 3 / 6.8, so one step covers 3.8 / 6.8, about 22.4 of a gap of 40.
    EXPECT_NEAR(moved, (anchorY - start) * 3.8f / 6.8f, 1e-3f);
    EXPECT_FLOAT_EQ(list->content->localPosition().z, 0.0f) << "the snap keeps the content on its canvas plane";
}

// Normalised positions from the aim-at operations on a list of 20 single rows with 2 visible,
// pitch 110: vertical range 18 × 110 = 1980; horizontal pitch 100, range −1800.
TEST_F(WarpTest, AimAtPlacesTheEntryPerArrangement) {
    struct Case {
        Arrangement arrangement;
        const char* op;
        int index;
        float expected;
    };
    // These indices count from 1. Vertically 1 is the start and 0 the end: entry 10 lies nine
    // pitches down, 990 of 1980, giving 0.5. Horizontally 0 is the start, and both offset and
    // range are negative, so their quotient is positive.
    const Case cases[] = {
        {Arrangement::Vertical, "first", 1, 1.0f},
        {Arrangement::Vertical, "first", 10, 1.0f - 990.0f / 1980.0f},
        {Arrangement::Vertical, "end", 20, 0.0f},
        {Arrangement::Vertical, "center", 11, 1.0f - 1100.0f / 1980.0f},
        {Arrangement::Vertical, "last", 4, 1.0f},  // slot 4 − index 4 = 0
        {Arrangement::Horizontal, "first", 10, -900.0f / -1800.0f},
        {Arrangement::Horizontal, "end", 20, 1.0f},
        {Arrangement::Horizontal, "center", 1, 0.0f},  // clamped at the start
    };
    list->maxPerLine = 1;
    list->visibleCount = 2;
    for (const Case& c : cases) {
        list->arrangement = c.arrangement;
        // The view has to scroll along the arrangement's axis, since the normalised position is
        // read back from that axis.
        view->SetHorizontal(c.arrangement == Arrangement::Horizontal);
        view->SetVertical(c.arrangement == Arrangement::Vertical);
        list->Init(20);
        coretest::Frames(1);  // the late step sizes the content for the new axis
        const std::string op = c.op;
        if (op == "first") list->AimAtFirstPos(c.index);
        if (op == "end") list->AimAtEndPos(c.index);
        if (op == "center") list->AimAtCenterPos(c.index);
        if (op == "last") list->AimAtLastPos(c.index, c.index, {0, 0});
        const float got = c.arrangement == Arrangement::Vertical ? view->verticalNormalizedPosition()
                                                                 : view->horizontalNormalizedPosition();
        EXPECT_NEAR(got, c.expected, 1e-4f) << static_cast<int>(c.arrangement) << " " << op << " " << c.index;
    }
}

TEST_F(WarpTest, AimAtWithoutARangeGoesToTheStartAndPastTheCountDoesNothing) {
    list->maxPerLine = 1;
    list->visibleCount = 4;
    // The range is (4 - 4) × 110 = 0, and dividing by it would give NaN, which the first check
    // rules out before the position is compared.
    list->Init(4);  // dataCount = visibleCount, no extra offset: a range of 0
    list->content->SetAnchoredPosition({0, 120});
    list->AimAtFirstPos(3);
    EXPECT_FALSE(std::isnan(view->verticalNormalizedPosition()));
    EXPECT_FLOAT_EQ(list->content->anchoredPosition().y, 0.0f) << "the start";
    EXPECT_EQ(list->currentLine, 0);
    // Moved away from the start again, so that doing nothing can be told apart from going to the
    // start.
    list->content->SetAnchoredPosition({0, 120});
    list->AimAtEndPos(5);  // past the count
    EXPECT_FLOAT_EQ(list->content->anchoredPosition().y, 120.0f);
    list->Init(3);  // fewer than visible: position 0
    list->AimAtFirstPos(1);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.0f);
}

TEST_F(WarpTest, AHorizontalListRunsDownThenRight) {
    list->arrangement = Arrangement::Horizontal;
    view->SetHorizontal(true);
    view->SetVertical(false);
    // In a horizontal list maxPerLine is the number of entries in a column: 15 entries in twos
    // need 8 columns.
    list->maxPerLine = 2;
    list->cellWidthSpace = 5;
    list->Init(15);
    EXPECT_FLOAT_EQ(list->content->sizeDelta().x, 100 * 8 + 5 * 8) << "a trailing gap after the last column";
    EXPECT_EQ(Shown().size(), 6u);
    // Entry 5 is row 1 of column 2: x = 2 × 105 and y = -110.
    EXPECT_EQ(list->getLocalPositionByIndex(5), Vector3(210, -110, 0));
    coretest::Frames(1);
    inits.clear();
    list->content->SetAnchoredPosition({-220, 0});  // past two columns of 105
    coretest::Frames(1);
    EXPECT_EQ(list->currentLine, 2);
    EXPECT_EQ(inits, (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ(Shown().begin()->first, 4);
}

// SetItemInView puts the far edge of entry i (from 1) on the far edge of the view; ResetPos and
// Refresh act at once.
TEST_F(WarpTest, SetItemInViewResetPosAndRefresh) {
    list->maxPerLine = 1;
    list->Init(20);
    list->SetItemInView(2);  // 2 − viewCount < 0: nothing, not even a window move
    EXPECT_FLOAT_EQ(list->content->anchoredPosition().y, 0.0f);
    list->SetItemInView(5);
    EXPECT_FLOAT_EQ(list->content->anchoredPosition().y, 220 + 300 + 20 - 200);
    EXPECT_EQ(list->currentLine, 3);
    // Lining up entry 4's far edge would mean 430 - 200 = 230; staying at 340 shows that the list
    // does not scroll back for an edge already inside the view.
    list->SetItemInView(4);  // already in view: the position stays
    EXPECT_FLOAT_EQ(list->content->anchoredPosition().y, 340.0f);
    coretest::Frames(1);
    inits.clear();
    // Initialises the shown entries inside the call and clears the pending flag, so no frame is
    // needed before the check.
    list->Refresh();
    EXPECT_EQ(inits, (std::vector<int>{3, 4, 5}));
    EXPECT_FALSE(list->refreshPending);
    inits.clear();
    // The old window 3–5 and the new one 0–2 do not overlap, so all three entries are initialised,
    // again without a frame.
    list->ResetPos();
    EXPECT_FLOAT_EQ(list->content->localPosition().y, 0.0f);
    EXPECT_EQ(list->currentLine, 0);
    EXPECT_EQ(inits, (std::vector<int>{0, 1, 2}));
}

TEST_F(WarpTest, AMaxPerLineBelowOneCountsAsOne) {
    list->maxPerLine = 0;
    list->Init(5);
    EXPECT_FLOAT_EQ(list->content->sizeDelta().y, 100 * 5 + 10 * 4);
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_EQ(list->getLocalPositionByIndex(2), Vector3(0, -220, 0));
    list->maxPerLine = -4;
    ScrollTo(230);
    EXPECT_EQ(list->currentLine, 2);
    // Cells of no size (scripts write them): no line from 0 / 0, a far one from y / 0.
    list->cellHeight = 0;
    list->cellHeightSpace = 0;
    ScrollTo(0);
    EXPECT_EQ(list->currentLine, 0);
    // Dividing by a pitch of zero puts the first line far beyond the five entries, so the window
    // is empty and every object is released.
    ScrollTo(50);
    EXPECT_GT(list->currentLine, 0);
    EXPECT_EQ(Live(), 0);
}

TEST_F(WarpTest, ShortListsOnAGridNeitherScrollNorCatchTouchesAtTheFirstBuild) {
    auto* grid = list->content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Switched off beforehand, so finding it enabled after Init shows that the build turned it on.
    grid->SetEnabled(false);
    list->FixMaxCount = 5;
    // Four entries stay below FixMaxCount of 5, which makes the build disable scrolling and the
    // view image's raycasts.
    list->Init(4);
    EXPECT_TRUE(grid->enabled());
    EXPECT_FALSE(view->enabled());
    EXPECT_FALSE(view->gameObject()->GetComponent<engine::Image>()->raycastTarget());
    list->Init(40);
    EXPECT_FALSE(view->enabled()) << "set once, at the first build that finds the grid";
}

TEST_F(WarpTest, MissingReferencesBuildNothingAndSayWhich) {
    list->goItemPrefab = nullptr;
    list->Init(5);
    EXPECT_TRUE(list->slots.empty());
    // Two errors are expected: one with the list object's name, the other joining the names of
    // list and content with null for the template.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "异常:请检测<List>"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "List _ListContent_null"));
}

TEST_F(WarpTest, DestroyingTheListReleasesItsScriptsAndItsPool) {
    // The table has weak keys, so it records which values are alive without keeping them alive.
    lua->DoString(R"(
        held = setmetatable({}, {__mode = 'k'})
        onInit, onStop, owner = function() end, function() end, {}
        held[onInit], held[onStop], held[owner] = true, true, true)");
    list->onInitializeItemLua = Function("onInit");
    list->onStopLua = Function("onStop");
    list->AddInitFunction(Table("owner"));
    // With the globals cleared, the list's own references are what keeps the functions and the
    // table from being collected.
    lua->DoString("onInit, onStop, owner = nil, nil, nil");
    list->Init(5);
    // Copied because the list, and its poolName with it, is gone by the time the pool is looked up
    // again.
    const std::string name = list->poolName;
    ASSERT_TRUE(pools()->CheckPoolExist(name));
    lua->DoString("collectgarbage('collect')");
    EXPECT_EQ(Eval("next(held) ~= nil"), "true") << "the list holds them";
    engine::Object::Destroy(view->gameObject());
    // Destroy takes effect with the frame, so the pool check and the second collection have to
    // come after it; an empty table then means all three values were released.
    coretest::Frames(1);
    EXPECT_FALSE(pools()->CheckPoolExist(name));
    lua->DoString("collectgarbage('collect')");
    EXPECT_EQ(Eval("next(held) == nil"), "true") << "released with the list";
}

}  // namespace
