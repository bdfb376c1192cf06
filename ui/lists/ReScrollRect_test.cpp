/*
 * Checks that the extended view scrolls like the engine's own and that its delegates run in a
 * fixed order, even when one replaces itself. The tests call the drag callbacks directly with
 * made-up events instead of injecting touches, so each position is exact and no drag threshold
 * comes in. The fixture builds both views through one template, which leaves the component type as
 * their only intended difference.
 */
#include "ui/lists/ReScrollRect.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/EventData.h"
#include "engine/ui/testing/TestSupport.h"

namespace {

using engine::PointerEventData;

// Two equal vertical views side by side over 200 × 600 contents: one plain, one extended.
class ReScrollRectTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Canvas* canvas = engine::uitest::MakeOverlayCanvas(600, 600);
        plainContent = MakeView<engine::ScrollRect>(canvas, "plain", plain);
        extendedContent = MakeView<ReScrollRect>(canvas, "extended", extended);
        Step();
    }
    template <typename View>
    engine::RectTransform* MakeView(engine::Canvas* canvas, const std::string& name, View*& out) {
        using engine::uitest::MakeRect;
        engine::RectTransform* view = MakeRect(name, canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
        engine::RectTransform* content = MakeRect(name + "_content", view, {0, 1}, {1, 1}, {0, 600}, {0, 0}, {0.5f, 1});
        out = view->gameObject()->AddComponent<View>();
        out->SetContent(content);
        // With horizontal scrolling off only y matters, so At keeps x fixed.
        out->SetHorizontal(false);
        return content;
    }
    // Steps the whole runtime by a fixed time, so both views advance by the same amount in every
    // frame.
    static void Step() { engine::Runtime::Instance().Step(1.0f / 60.0f); }
    static PointerEventData At(float y) {
        PointerEventData d;
        d.position = {300, y};
        return d;
    }
    // Begin, two moves and an end on a view, then frames until it rests.
    static void DragOn(engine::ScrollRect* view) {
        auto begin = At(300);
        view->OnBeginDrag(begin);
        auto move = At(340);
        view->OnDrag(move);
        auto further = At(380);
        view->OnDrag(further);
        // The end reuses the last move's event, so the release adds no movement of its own.
        view->OnEndDrag(further);
    }

    engine::ScrollRect* plain = nullptr;
    ReScrollRect* extended = nullptr;
    engine::RectTransform* plainContent = nullptr;
    engine::RectTransform* extendedContent = nullptr;
};

TEST_F(ReScrollRectTest, WithoutDelegatesScrollsLikeThePlainView) {
    DragOn(plain);
    // Both drags finish before the next frame is stepped, so the views are compared from the same
    // starting point.
    DragOn(extended);
    for (int i = 0; i < 120; ++i) {
        Step();
        ASSERT_FLOAT_EQ(extendedContent->anchoredPosition().y, plainContent->anchoredPosition().y) << "frame " << i;
        // Comparing the velocity as well catches a difference in the motion after release before
        // it adds up to a visible offset.
        ASSERT_FLOAT_EQ(extended->velocity().y, plain->velocity().y) << "frame " << i;
    }
    auto exit = At(0);
    extended->OnPointerExit(exit);  // no delegates: nothing happens
}

TEST_F(ReScrollRectTest, DelegatesRunAfterTheViewPlainFormFirst) {
    std::vector<std::string> calls;
    // Reads the dragging state at the moment of the call, which reveals whether the view has
    // already handled the event.
    auto record = [&](const char* name) {
        return [&calls, name, this] {
            calls.push_back(std::string(name) + " " + (extended->dragging() ? "dragging" : "idle"));
        };
    };
    auto recordEvent = [&](const char* name) {
        return [&calls, name](PointerEventData& e) { calls.push_back(std::string(name) + " " + std::to_string(int(e.position.y))); };
    };
    extended->OnPointerDown = record("down");
    extended->OnPointerDownWithParam = recordEvent("downEvent");
    extended->OnPointerDrag = record("drag");
    extended->OnPointerDragWithParam = recordEvent("dragEvent");
    extended->OnPointerUp = record("up");
    extended->OnPointerUpWithParam = recordEvent("upEvent");
    extended->OnExit = record("exit");
    extended->OnExitWithParam = recordEvent("exitEvent");

    auto begin = At(300);
    extended->OnBeginDrag(begin);
    auto move = At(340);
    extended->OnDrag(move);
    // From 300 to 340 the pointer moves 40, and the content follows one to one inside its scroll
    // range.
    EXPECT_FLOAT_EQ(extendedContent->anchoredPosition().y, 40.0f);  // handled before the delegates ran
    extended->OnEndDrag(move);
    auto exit = At(10);
    extended->OnPointerExit(exit);

    // "down dragging" and "up idle" prove the order: the view sets the flag before the begin
    // delegates and clears it before the end delegates. upEvent carries 340 because the end reuses
    // the move's event.
    const std::vector<std::string> expected = {"down dragging", "downEvent 300", "drag dragging", "dragEvent 340",
                                               "up idle",       "upEvent 340",   "exit idle",     "exitEvent 10"};
    EXPECT_EQ(calls, expected);
}

TEST_F(ReScrollRectTest, ADelegateMayReplaceItselfWhileCalled) {
    int first = 0;
    int second = 0;
    // The assignment destroys the function stored in the field while its body is running; only the
    // copy made for the call keeps that body alive.
    extended->OnPointerDown = [&] {
        ++first;
        extended->OnPointerDown = [&] { ++second; };
    };
    auto begin = At(300);
    extended->OnBeginDrag(begin);
    extended->OnEndDrag(begin);
    // The second begin reads the field afresh and finds the replacement, so each counter ends at
    // 1.
    extended->OnBeginDrag(begin);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
