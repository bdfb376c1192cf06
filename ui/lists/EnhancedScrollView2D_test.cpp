// The stepping ring as a script drives it: seven slots of different sizes and scales under an
// overlay canvas, callbacks in Lua, drags made of injected touches through the event system.
#include "ui/lists/EnhancedScrollView2D.h"

#include <string>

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
using engine::Vector2;
using View = EnhancedScrollView2D;

// Builds seven children, c0 to c6, so c0 and c6 become the buffers and five slots show. Position,
// size and scale differ from child to child, so one left on the wrong slot fails the comparison:
// c5, for example, stands at y = 70 * 5 - 210 = 140 with size 105 by 45.
class RingViewTest : public liststest::LuaListTest {
protected:
    void SetUp() override {
        LuaListTest::SetUp();
        engine::Canvas* canvas = engine::uitest::MakeOverlayCanvas(800, 600);
        canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        events->AddComponent<engine::StandaloneInputModule>();
        RectTransform* scrollRt = engine::uitest::MakeRect("Scroll", canvas->transform(), {0, 0}, {1, 1}, {0, 0});
        // The image gives the raycaster something to hit, so that injected touches reach the
        // scroll view.
        scrollRt->gameObject()->AddComponent<engine::Image>();
        scroll = scrollRt->gameObject()->AddComponent<ReScrollRect>();
        scroll->SetContent(engine::uitest::MakeRect("Content", scrollRt, {0, 0}, {1, 1}, {0, 0}));
        RectTransform* ring = engine::uitest::MakeRect("Ring", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 500});
        for (int k = 0; k < 7; ++k) {
            RectTransform* slot = engine::uitest::MakeRect("c" + std::to_string(k), ring, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                           {100.0f + k, 40.0f + k}, {0, 70.0f * k - 210.0f});
            slot->SetLocalScale({1.0f + 0.1f * k, 1.0f + 0.1f * k, 1.0f});
        }
        view = ring->gameObject()->AddComponent<View>();
        // Must be set before the frame below runs Start, which attaches the pointer handlers and
        // gives up when there is no scroll view.
        view->scrollRect = scroll;
        coretest::Frames(1);
        lua->DoString(R"(
            view = OrbitEngine.GameObject.Find('Ring'):GetComponent(typeof(EnhancedScrollView2D))
            view.onInitializeItemLua = function(...) rec('init', ...) end
            view.onItemSelectedLua = function(...) rec('sel', ...) end)");
    }
    // Looks children up by name because their sibling indices rotate with the steps.
    RectTransform* Child(int k) const {
        return static_cast<RectTransform*>(view->transform()->Find("c" + std::to_string(k)));
    }
    // Slot 0's data index onwards, as the slots show them now.
    std::string Slots() const {
        std::string out;
        for (const auto& item : view->visibleItems) out += (out.empty() ? "" : " ") + std::to_string(item->viewIndex);
        return out;
    }
    // Frames until the ring stops stepping (at most `limit`); how many it took.
    int UntilIdle(int limit = 200) {
        int n = 0;
        while (n < limit && (view->isMoving || view->stepsDone != 0)) {
            coretest::Frames(1);
            ++n;
        }
        coretest::Frames(1);  // a chained step starts at the end of the frame that finished the last
        while (n < limit && view->isMoving) {
            coretest::Frames(1);
            ++n;
        }
        return n;
    }
    // Plays one touch phase per frame so the event system sees each. The view records its press
    // position when the drag begins, at beginAt, so the measured distance runs from there to the
    // end point and not from the first touch.
    void Drag(Vector2 from, Vector2 beginAt, Vector2 to) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, from);
        coretest::Frames(1);
        engine::Input::InjectTouch(0, engine::TouchPhase::Moved, beginAt);  // past the drag threshold
        coretest::Frames(1);
        engine::Input::InjectTouch(0, engine::TouchPhase::Moved, to);
        coretest::Frames(1);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, to);
        coretest::Frames(1);
    }
    // Compares exactly, which holds because the step assigns the recorded values at its end.
    // Scales are left out, as they are not part of a slot's record.
    void ExpectOnSlots() {
        for (std::size_t j = 0; j < view->visibleItems.size(); ++j) {
            auto* rt = static_cast<RectTransform*>(view->visibleItems[j]->mine->transform());
            EXPECT_EQ(rt->anchoredPosition(), view->slotParams[j].anchorPos) << "slot " << j;
            EXPECT_EQ(rt->sizeDelta(), view->slotParams[j].size) << "slot " << j;
        }
        EXPECT_EQ(static_cast<RectTransform*>(view->tailBuffer->mine->transform())->anchoredPosition(), view->tailBufferPos);
        EXPECT_EQ(static_cast<RectTransform*>(view->headBuffer->mine->transform())->anchoredPosition(), view->headBufferPos);
    }

    ReScrollRect* scroll = nullptr;
    View* view = nullptr;
};

TEST_F(RingViewTest, APositiveStepBringsTheHeadBufferInAndPutsEveryChildOnItsSlot) {
    lua->DoString("view:InitItems(8)");
    // Items are filled in child order, so the indices count down; the select report follows once
    // the slots have been reversed.
    EXPECT_EQ(Recorded(), "init,c1,4 | init,c2,3 | init,c3,2 | init,c4,1 | init,c5,0 | sel,c5,0,true");
    EXPECT_EQ(Slots(), "0 1 2 3 4");
    EXPECT_FALSE(Child(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Child(6)->gameObject()->activeSelf());
    EXPECT_EQ(view->slotParams[0].anchorPos, Vector2(0, 140));
    EXPECT_EQ(view->slotParams[0].size, Vector2(105, 45));

    lua->DoString("view:OnButtonClicked(1)");
    // c0 enters behind index 4 and so gets 5, and the deselect report goes out at the start of the
    // step, not at its end.
    EXPECT_EQ(Recorded(), "init,c0,5 | sel,c5,0,false");
    EXPECT_EQ(Eval("view:GetMoveFlag()"), "true");
    lua->DoString("view:OnButtonClicked(1)");  // refused during a step
    UntilIdle();
    // The refused second click left no trace: there is neither another init nor another deselect
    // report.
    EXPECT_EQ(Recorded(), "sel,c4,1,true");
    EXPECT_EQ(Slots(), "1 2 3 4 5");
    // The buffers moved back by one id: tail 6 to 5, head 0 round to 6.
    EXPECT_EQ(view->tailBuffer->mine.get(), Child(5)->gameObject());
    EXPECT_EQ(view->headBuffer->mine.get(), Child(6)->gameObject());
    EXPECT_FALSE(Child(5)->gameObject()->activeSelf());
    EXPECT_TRUE(Child(0)->gameObject()->activeSelf());
    ExpectOnSlots();
    // Scales move one place with z going to 0; the drawing order rotates by one.
    EXPECT_EQ(Child(4)->localScale(), engine::Vector3(1.5f, 1.5f, 0.0f));
    EXPECT_EQ(Child(6)->GetSiblingIndex(), 0);
    EXPECT_EQ(Child(0)->GetSiblingIndex(), 1);

    // A Negative step takes it back; the tail buffer (c5) enters at slot 0 with index 0.
    lua->DoString("view:OnButtonClicked(2)");
    EXPECT_EQ(Recorded(), "init,c5,0 | sel,c4,1,false");
    UntilIdle();
    EXPECT_EQ(Recorded(), "sel,c5,0,true");
    EXPECT_EQ(Slots(), "0 1 2 3 4");
    ExpectOnSlots();
}

TEST_F(RingViewTest, AShortRingSkipsItsPhantomsAndACountOfZeroStopsTheSkip) {
    lua->DoString("view:InitItems(5)");
    Recorded();
    lua->DoString("view:OnButtonClicked(1)");
    // rfind with position 0 matches at the start of the text alone, so this is a prefix check.
    // Index 4 + 1 passes the ring's last index, 4, and wraps.
    EXPECT_EQ(Recorded().rfind("init,c0,0 |", 0), 0u) << "a ring of five wraps to 0";
    UntilIdle();

    lua->DoString("view:InitItems(3)");
    EXPECT_EQ(Slots(), "0 1 2 3 4") << "3 and 4 only fill the ring";
    // These two steps leave 1 and then 2 in slot 0, both real indices below 3, so neither goes on
    // to skip.
    for (const char* after : {"1 2 3 4 0", "2 3 4 0 1"}) {
        lua->DoString("view:OnButtonClicked(1)");
        UntilIdle();
        EXPECT_EQ(Slots(), after);
    }
    Recorded();
    lua->DoString("view:OnButtonClicked(1)");
    UntilIdle();
    EXPECT_EQ(Slots(), "0 1 2 3 4") << "slot 0 showed 3 and then 4: two more steps";
    // One init for the requested step and one for each of the two skips that pass 3 and 4.
    EXPECT_EQ(Eval("(function() local n = 0 for _, e in ipairs(log) do if e:find('^init') then n = n + 1 end end "
                   "return n end)()"),
              "3");
    ExpectOnSlots();

    lua->DoString("view:InitItems(0)");
    lua->DoString("view:OnButtonClicked(1)");
    // A single step fits well below 40 frames, while an endless skip would run to the limit of
    // 200.
    EXPECT_LT(UntilIdle(), 40) << "every index is a filler: one step, no endless skip";
    EXPECT_EQ(Slots(), "1 2 3 4 0");
}

TEST_F(RingViewTest, AClickThreeSlotsAheadRunsThreeFasterStepsWithOneSelectReport) {
    lua->DoString("view:SetSelf({tag = 'me'}) view:InitItems(8)");
    Recorded();
    lua->DoString("view:OnItemClicked('c2')");  // slot 3
    // Three steps are requested, so the duration is 0.3 / 2.
    EXPECT_EQ(view->StepDuration(), 0.15f);
    const int frames = UntilIdle();
    // Three steps of 0.15 s make 0.45 s, which is 27 frames at sixty a second; full-length steps
    // would need 54. The upper bound leaves two spare frames per step.
    EXPECT_GE(frames, 27);
    EXPECT_LE(frames, 33) << "three steps of 0.15 s, not 0.3 s";
    // Each step deselects the item then in slot 0, so c5, c4 and c3 are reported in turn, and c2
    // alone is selected, when the last step ends.
    EXPECT_EQ(Recorded(),
              "init,me,c0,5 | sel,me,c5,0,false | init,me,c6,6 | sel,me,c4,1,false | init,me,c5,7 | "
              "sel,me,c3,2,false | sel,me,c2,3,true");
    EXPECT_EQ(Slots(), "3 4 5 6 7");
    EXPECT_EQ(view->StepDuration(), 0.3f) << "the request is over";
    ExpectOnSlots();

    // The selected slot's own item, or a name no slot shows, does nothing.
    lua->DoString("view:OnItemClicked('c2') view:OnItemClicked('nobody')");
    EXPECT_EQ(Recorded(), "");
    EXPECT_EQ(Eval("view:GetMoveFlag()"), "false");
}

TEST_F(RingViewTest, TheFilterRefusesNegativeStepsAndARefusedClickKeepsNoStepCount) {
    lua->DoString("view:InitItems(8) view.shouldFilter = true view.selectIndex = 2");
    EXPECT_EQ(Recorded(), "init,c1,4 | init,c2,3 | init,c3,2 | init,c4,1 | init,c5,0 | sel,c5,0,true")
        << "selectIndex was still 0 at the report";
    // c5 stands in slot 0, below the selected slot 2, so the click asks for two Negative steps and
    // is refused before the count is stored.
    lua->DoString("view:OnButtonClicked(2) view:OnItemClicked('c5')");
    EXPECT_EQ(Recorded(), "");
    EXPECT_EQ(view->stepsRequested, 1);
    lua->DoString("view:OnButtonClicked(1)");
    UntilIdle();
    EXPECT_EQ(Slots(), "1 2 3 4 5") << "one step only";
    // Reports now follow slot 2: c3 with index 2 leaves it and c2 with index 3 takes its place.
    EXPECT_EQ(Recorded(), "init,c0,5 | sel,c3,2,false | sel,c2,3,true");

    // A selected slot outside the slots reports nothing and steps still run.
    lua->DoString("view.selectIndex = 9 view:OnButtonClicked(1)");
    UntilIdle();
    EXPECT_EQ(Recorded(), "init,c6,6");
}

TEST_F(RingViewTest, DragsOverTheScrollViewStepByTheirDirectionPastTenPixels) {
    lua->DoString("view:InitItems(8)");
    struct Case {
        int dir;  // 2 vertical, 1 horizontal
        Vector2 begin, to;
        const char* slots;
    } cases[] = {
        {2, {400, 320}, {400, 331}, "1 2 3 4 5"},  // 11 up: Positive
        {2, {400, 320}, {400, 330}, "1 2 3 4 5"},  // exactly 10: nothing
        {2, {400, 280}, {400, 269}, "0 1 2 3 4"},  // 11 down: Negative
        {1, {420, 300}, {431, 300}, "7 0 1 2 3"},  // 11 right: Negative
        {1, {380, 300}, {369, 300}, "0 1 2 3 4"},  // 11 left: Positive
    };
    for (const auto& c : cases) {
        view->m_dirType = static_cast<View::ScrollDirType>(c.dir);
        Drag({400, 300}, c.begin, c.to);
        UntilIdle();
        EXPECT_EQ(Slots(), c.slots) << c.to.x << "," << c.to.y;
        // Holds for the ten-pixel case too, since the positions are cleared whether or not the
        // drag was long enough to step.
        EXPECT_EQ(view->pressPos, Vector2()) << "both positions are cleared";
    }
    EXPECT_EQ(Eval("view.m_dirType"), "1");
}

TEST_F(RingViewTest, FewerThanThreeChildrenBuildNothingAndTheScriptReferencesGoWithTheView) {
    lua->DoString("view:InitItems(8) view:OnButtonClicked(3) view:OnButtonClicked(0)");
    EXPECT_EQ(Eval("view:GetMoveFlag()"), "false") << "no such direction";
    // Starts a step on purpose, so that the rebuild below happens while isMoving is still true.
    lua->DoString("view:OnButtonClicked(1)");
    Recorded();
    engine::Object::DestroyImmediate(Child(6)->gameObject());
    // Leaves c0 and c1, one child fewer than two buffers and a slot need.
    for (int k = 2; k < 6; ++k) engine::Object::DestroyImmediate(Child(k)->gameObject());
    lua->DoString("view:InitItems(4) view:OnButtonClicked(1) view:OnItemClicked('c1')");
    EXPECT_EQ(Recorded(), "");
    EXPECT_TRUE(view->allItems.empty());
    // With no buffers left, Update lowers isMoving without finishing the step, so no select report
    // is sent.
    coretest::Frames(30);  // the step that was running when the ring was rebuilt ends quietly
    EXPECT_EQ(Eval("view:GetMoveFlag()"), "false");
    EXPECT_EQ(Recorded(), "");

    // A wrong argument is the bridge's argument error.
    EXPECT_NE(Eval("select(2, pcall(view.InitItems, view, 'many'))").find("number expected, got string"), std::string::npos);
    EXPECT_EQ(Missing("EnhancedScrollView2D", {"SetSelf", "InitItems", "OnButtonClicked", "OnItemClicked", "GetMoveFlag",
                                               "__eq", "__tostring"}),
              "");

    // The probe is a second reference to the function assigned to the view, so it can still read
    // the count after the view is gone. The count falls by one when OnDestroy releases the view's
    // reference.
    lua::LuaFunction probe = Function("rec");
    lua->DoString("view.onItemSelectedLua = rec view:SetSelf({})");
    const int held = probe.RefCount();
    engine::Object::DestroyImmediate(view->gameObject());
    EXPECT_EQ(probe.RefCount(), held - 1);
}

}  // namespace
