// The snapping layout and the sinking row as scripts use them: a horizontal scroll view of five
// cells under an overlay canvas (world units are screen pixels), an anchor just right of the middle
// cell, callbacks in Lua.
#include "ui/lists/ScrollViewLayout.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/testing/TestSupport.h"
#include "ui/lists/testing/LuaListTest.h"

namespace {

using engine::RectTransform;
using engine::Vector3;

// Builds the same scene for each test. The list and its content are centred at (400, 300), the
// cells stand at x 200, 300, 400, 500 and 600, and the anchor is at (430, 307). Cell 2 is
// therefore nearest at first, 30 units to the left. The anchor's extra 7 units of height show
// which layouts correct y.
class SnapLayoutTest : public liststest::LuaListTest {
protected:
    void SetUp() override {
        LuaListTest::SetUp();
        canvas = engine::uitest::MakeOverlayCanvas(800, 600);
        RectTransform* list = engine::uitest::MakeRect("List", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
        scroll = list->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->SetVertical(false);
        // Unrestricted movement keeps the scroll view from pulling the content back to its bounds,
        // so the tests can place it freely.
        scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        content = engine::uitest::MakeRect("Content", list, {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 100});
        scroll->SetContent(content);
        for (int k = 0; k < 5; ++k) {
            engine::uitest::MakeRect("i" + std::to_string(k), content, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80},
                                     {100.0f * k - 200.0f, 0});
        }
        anchor = engine::uitest::MakeRect("Anchor", canvas->transform());
        anchor->SetPosition({430, 307, 0});
        layout = list->gameObject()->AddComponent<ScrollViewLayout>();
        // Wires the component from Lua so the bindings are exercised as well. The drag and settle
        // callbacks write to the log that Recorded reads, and CanLerp stays off until a test needs
        // it.
        lua->DoString(R"(
            layout = OrbitEngine.GameObject.Find('List'):GetComponent(typeof(ScrollViewLayout))
            layout.scroll = OrbitEngine.GameObject.Find('List'):GetComponent(typeof(OrbitEngine.UI.ScrollRect))
            layout.anchorObject = OrbitEngine.GameObject.Find('Anchor')
            layout.lerpType = 0
            layout.startDragFunc = function() rec('drag') end
            layout:SetRefreshFunc(function() rec('settled') end))");
        // Lets Start run before the test body, so the tracked position begins at the content's
        // initial place.
        coretest::Frames(1);
    }
    float ContentX() const { return content->position().x; }

    engine::Canvas* canvas = nullptr;
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    RectTransform* anchor = nullptr;
    ScrollViewLayout* layout = nullptr;
};

TEST_F(SnapLayoutTest, AReleasedListGlidesTheNearestCellOntoTheAnchorEveryOtherFrameAndSettlesOnce) {
    // The handlers never read their event argument, so the test can pass nil and needs no event
    // system.
    lua->DoString("layout.CanLerp = true layout:OnBeginDrag(nil)");
    EXPECT_EQ(Recorded(), "drag");
    // Cell 2 is 30 units off the anchor and the content is still, so only the drag flags hold the
    // snap back here.
    coretest::Frames(3);
    EXPECT_EQ(ContentX(), 400.0f) << "no snap while dragging";
    lua->DoString("layout:OnEndDrag(nil)");

    // While the content still moves half a unit a frame, only the nearest index follows.
    for (int i = 0; i < 10; ++i) {
        // Eight units a frame is well above the stillness limit. After ten frames the content is
        // at 320 and cell 3 at 420, while cell 2 has dropped back to 320.
        content->SetPosition(content->position() + Vector3(-8, 0, 0));
        coretest::Frames(1);
    }
    EXPECT_EQ(layout->anchorIndex, 3) << "cell 3 came nearest";
    EXPECT_EQ(ContentX(), 320.0f);
    EXPECT_EQ(Recorded(), "");

    // Then the glide: one smooth-damp step from rest covers 0.715 / 2.715 of the offset, and a step
    // of half a unit or more is followed by a frame without one.
    std::vector<float> xs{ContentX()};
    // The cap makes a layout that never settles fail at the assertion below instead of looping
    // forever.
    for (int i = 0; i < 200 && Eval("#log") == "0"; ++i) {
        coretest::Frames(1);
        xs.push_back(ContentX());
        if (i == 0) {
            EXPECT_FALSE(scroll->inertia()) << "inertia is off while snapping";
        }
    }
    ASSERT_EQ(Recorded(), "settled");
    // The offset is 10, so the first step is about 2.63. The following ones are 1.94 and 1.43,
    // each with an idle frame before it, until the steps fall below half a unit and can come every
    // frame.
    const float firstOffset = 430.0f - (320.0f + 100.0f);
    EXPECT_NEAR(xs[1] - xs[0], firstOffset * 0.715f / 2.715f, 1e-3f);
    // Starts at 2 because each check compares two neighbouring differences, which takes three
    // positions.
    for (std::size_t i = 2; i < xs.size(); ++i) {
        EXPECT_FALSE(std::fabs(xs[i - 1] - xs[i - 2]) >= 0.5f && std::fabs(xs[i] - xs[i - 1]) > 0.0f)
            << "a long step and another right after it, at frame " << i;
    }
    // The glide ends on a speed limit and not on arrival, so the cell stops slightly short of the
    // anchor and the check needs a tolerance.
    EXPECT_NEAR(ContentX() + 100.0f, 430.0f, 0.03f) << "cell 3 stands on the anchor";
    EXPECT_EQ(content->position().y, 300.0f) << "a horizontal layout keeps y";
    EXPECT_TRUE(scroll->inertia());
    // Settling cleared snapEnabled, so these frames must neither move the content nor call the
    // script again.
    coretest::Frames(10);
    EXPECT_EQ(Recorded(), "") << "no further snap until the next release";
    EXPECT_EQ(xs.back(), ContentX());
}

// A finger flings the list through the event system: the scroll view glides on its inertia, then
// the layout takes over and puts a cell on the anchor.
TEST_F(SnapLayoutTest, AFlungListComesToRestWithACellOnTheAnchor) {
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
    // Gives the raycaster a graphic to hit on the list, so the touches reach the scroll view and
    // the layout.
    scroll->gameObject()->AddComponent<engine::Image>();
    lua->DoString("layout.CanLerp = true");
    coretest::Frames(1);
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {400, 300});
    coretest::Frames(1);
    // The finger travels 110 units to the left in four frames, which leaves the scroll view with
    // speed when it lifts.
    for (float x : {380.0f, 350.0f, 320.0f, 290.0f}) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Moved, {x, 300});
        coretest::Frames(1);
    }
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {290, 300});
    coretest::Frames(1);
    EXPECT_EQ(Recorded(), "drag");
    // Asks for 60 of the 110 units, leaving slack for movement used up before the drag is
    // recognised.
    EXPECT_LT(ContentX(), 340.0f) << "the content followed the finger";
    int frames = 0;
    // The scroll view's inertia must first fall below half a unit a frame, so the number of frames
    // is bounded but not fixed.
    while (frames < 600 && Eval("#log") == "0") {
        coretest::Frames(1);
        ++frames;
    }
    EXPECT_EQ(Recorded(), "settled");
    // Which cell wins depends on how far the fling carried, so the test takes the index from the
    // layout and checks only that this cell is on the anchor.
    const int cell = layout->anchorIndex;
    EXPECT_NEAR(content->GetChild(cell)->position().x, 430.0f, 0.03f) << "cell " << cell;
    EXPECT_TRUE(scroll->inertia());
    const float rest = ContentX();
    coretest::Frames(30);
    EXPECT_EQ(ContentX(), rest);
    EXPECT_EQ(Recorded(), "");
}

TEST_F(SnapLayoutTest, WithoutCanLerpTheIndexStaysAndNothingSnaps) {
    lua->DoString("layout:OnBeginDrag(nil) layout:OnEndDrag(nil)");
    // LateUpdate returns before it tracks anything, so the stored position stays at 400 while the
    // content is at 330. The last part of this test relies on that gap.
    content->SetPosition({330, 300, 0});
    coretest::Frames(20);
    EXPECT_EQ(layout->anchorIndex, 0);
    EXPECT_EQ(ContentX(), 330.0f);
    EXPECT_EQ(Recorded(), "drag");
    // The nearest cell: of two equally near the earlier wins; an empty content has none.
    anchor->SetPosition({380, 300, 0});  // between cells 2 (x 330) and 3 (x 430)
    EXPECT_EQ(Eval("layout:getClosestIndex()"), "2");
    // Index 0 is destroyed five times because the remaining children move down after each removal.
    for (int k = 0; k < 5; ++k) engine::Object::DestroyImmediate(content->GetChild(0)->gameObject());
    EXPECT_EQ(Eval("layout:getClosestIndex()"), "-1");
    // The first tracked frame sees the jump of 70 units from 400 to 330 and does not snap. The
    // second sees no movement and snaps with a zero offset, whose speed is below the limit at
    // once.
    lua->DoString("layout.CanLerp = true");
    coretest::Frames(1);
    EXPECT_EQ(Recorded(), "") << "the content moved since the last tracked frame";
    coretest::Frames(1);
    EXPECT_EQ(Recorded(), "settled") << "nothing to glide to: settled at once";
    EXPECT_EQ(layout->anchorIndex, -1);
}

TEST_F(SnapLayoutTest, LerpToIndexJumpsPerArrangementAndIgnoresAMissingCell) {
    struct Case {
        int lerpType;
        int index;
        Vector3 content;  // where the content ends, from (400, 300, 5)
    } cases[] = {
        {0, 1, {530, 300, 0}},  // horizontal: x only, and z becomes 0
        {1, 1, {530, 307, 0}},  // vertical: x is corrected too
        {2, 4, {230, 307, 0}},
        {2, 5, {400, 300, 5}},  // no such cell
        {2, -1, {400, 300, 5}},
    };
    for (const auto& c : cases) {
        // Each case starts from the same place. The depth of 5 tells a real jump, which sets z to
        // 0, from an ignored index, which leaves it at 5.
        content->SetPosition({400, 300, 5});
        lua->DoString("layout.lerpType = " + std::to_string(c.lerpType) + " layout:LerpToIndex(" + std::to_string(c.index) + ")");
        EXPECT_EQ(content->position(), c.content) << c.lerpType << " " << c.index;
    }
    // Index 4 was the last one that named a cell; 5 and -1 came after it and must not replace it.
    EXPECT_EQ(layout->lastLerpIndex, 4) << "a missing cell is not remembered";
    EXPECT_EQ(Missing("ScrollViewLayout", {"SetRefreshFunc", "LerpToIndex", "getClosestIndex", "Create",
                                           "CreateWithGameobject", "Reposition", "OnBeginDrag", "OnDrag", "OnEndDrag"}),
              "");
    // A table in place of the index must raise a Lua error that pcall can catch.
    EXPECT_NE(Eval("select(2, pcall(layout.LerpToIndex, layout, {}))").find("number expected, got table"), std::string::npos);

    // The script's functions go with the component.
    lua::LuaFunction probe = Function("rec");
    lua->DoString("layout.startDragFunc = rec layout.onDraggingFunc = rec layout:SetRefreshFunc(rec)");
    // Counted after the three assignments, so a drop of exactly three shows that each callback
    // field gave up its own reference.
    const int held = probe.RefCount();
    engine::Object::DestroyImmediate(layout);
    EXPECT_EQ(probe.RefCount(), held - 3);
}

TEST_F(SnapLayoutTest, CreatedItemsJoinTheLayoutAndARepositionStartedByTheScriptLerpsAgain) {
    // The second Create passes no function. Its item must still be made, which is why seven
    // children are expected but only one record.
    lua->DoString(R"(
        template = OrbitEngine.GameObject.New('Cell')
        layout.itemPrefab = template
        layout.LayoutParent = OrbitEngine.GameObject.Find('Content')
        layout:Create(function(go) rec('made', go.transform:GetSiblingIndex()) end)
        layout:Create(nil))");
    EXPECT_EQ(Recorded(), "made,5");
    EXPECT_EQ(content->childCount(), 7);
    EXPECT_EQ(content->GetChild(5)->localPosition(), Vector3::zero());

    lua->DoString("layout:LerpToIndex(3)");
    EXPECT_EQ(ContentX() + 100.0f, 430.0f);
    // Moves the content away from where LerpToIndex put it, so only the routine can bring cell 3
    // back.
    content->SetPosition({400, 300, 0});
    lua->DoString("co = layout:StartCoroutine(layout:Reposition())");
    coretest::Frames(2);
    EXPECT_EQ(ContentX(), 400.0f) << "waits 0.05 s";
    coretest::Frames(2);
    EXPECT_EQ(ContentX() + 100.0f, 430.0f);
    EXPECT_EQ(Eval("co.running"), "false");
    // A routine can be started only once. Starting the same one again must raise an error.
    EXPECT_NE(Eval("(function() local r = layout:Reposition() layout:StartCoroutine(r) "
                   "return select(2, pcall(layout.StartCoroutine, layout, r)) end)()")
                  .find("the routine has been started already"),
              std::string::npos);

    // An item made first runs the reposition itself; the same index now names the cell before.
    lua->DoString("layout:CreateWithGameobject(template, function(go) rec('first', go.transform:GetSiblingIndex()) end)");
    EXPECT_EQ(Recorded(), "first,0");
    coretest::Frames(4);
    // Cell 2 now has index 3, so it is the one on the anchor.
    EXPECT_EQ(content->GetChild(3)->position().x, 430.0f);
}

TEST_F(SnapLayoutTest, TheBottomLayoutShrinksAndSinksChildrenByTheirDistanceInThePlane) {
    RectTransform* row = engine::uitest::MakeRect("Row", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
    auto* rowScroll = row->gameObject()->AddComponent<engine::ScrollRect>();
    rowScroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    RectTransform* rowContent = engine::uitest::MakeRect("RowContent", row);
    rowScroll->SetContent(rowContent);
    // The anchor is at (430, 307, 0). The first child differs from it only in height, which must
    // change neither its scale nor its sinking.
    struct Case {
        Vector3 start;
        float scale;
        Vector3 end;
    } cases[] = {
        {{430, 350, 0}, 1.0f, {430, 307, 0}},       // straight above the anchor
        {{431, 320, 0}, 0.75f, {431, 306.9f, 0}},   // one unit away
        {{433, 250, 0}, 0.5f, {433, 306.7f, 0}},    // three units away
    };
    for (const auto& c : cases) engine::uitest::MakeRect("r", rowContent)->SetPosition(c.start);
    // Added after the three children, so its Start records their positions on the next frame.
    auto* bottom = row->gameObject()->AddComponent<BottomScrollViewLayout>();
    bottom->scrollRect = rowScroll;
    bottom->anchorObject = anchor->gameObject();
    coretest::Frames(1);
    // A child that came after the first frame has no start position: it keeps its own depth.
    engine::uitest::MakeRect("late", rowContent)->SetPosition({430, 100, 7});
    coretest::Frames(1);
    for (int i = 0; i < 3; ++i) {
        engine::Transform* child = rowContent->GetChild(i);
        EXPECT_FLOAT_EQ(child->localScale().x, cases[i].scale) << i;
        EXPECT_NEAR(Vector3::Distance(child->position(), cases[i].end), 0.0f, 1e-3f) << i;
    }
    engine::Transform* late = rowContent->GetChild(3);
    EXPECT_FLOAT_EQ(late->localScale().z, 0.5f);
    // This child is 7 units away in depth alone, so it sinks by 0.7 to 306.3 and has the smallest
    // scale.
    EXPECT_NEAR(Vector3::Distance(late->position(), {430, 306.3f, 7}), 0.0f, 1e-3f);
}

}  // namespace
