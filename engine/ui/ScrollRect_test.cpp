/*
 * Drives a vertical ScrollRect with synthetic pointer events and fixed-length frames, checking
 * content position, velocity and change notifications. The fixture builds canvas, view and content
 * afresh for each test and runs one frame before the body. Each test opens a drag, releases it,
 * and steps the runtime to compare the motion with known values. Content 600 high in a view 200
 * high gives an anchored y from 0 at the top to 400 at the bottom.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/testing/TestSupport.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A 200 × 200 vertical view over a 200 × 600 content anchored to its top, on an overlay canvas
// whose view centre sits at screen (300, 300).
class ScrollRectTest : public testing::Test {
protected:
    void SetUp() override {
        Canvas* canvas = uitest::MakeOverlayCanvas(600, 600);
        RectTransform* view = uitest::MakeRect("view", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
        content = uitest::MakeRect("content", view, {0, 1}, {1, 1}, {0, 600}, {0, 0}, {0.5f, 1});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        Step();  // Start
    }
    void Step() { Runtime::Instance().Step(kDt); }
    PointerEventData At(float x, float y) {
        PointerEventData d;
        d.position = {x, y};
        return d;
    }
    // Leaves the drag open, so a test can inspect the content mid-drag and has to send OnEndDrag
    // itself.
    void Drag(float fromY, float toY) {
        auto begin = At(300, fromY);
        scroll->OnBeginDrag(begin);
        auto move = At(300, toY);
        scroll->OnDrag(move);
    }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DragThenInertiaDecaysVelocity) {
    Drag(300, 330);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 30.0f);
    // With dt = 1/60 this is 1800 × 1/6 = 300 units per second.
    Step();  // v = lerp(0, 30 / dt, dt × 10)
    EXPECT_NEAR(scroll->velocity().y, 300.0f, 1e-2f);
    auto end = At(300, 330);
    scroll->OnEndDrag(end);
    Step();
    // One frame of decay leaves about 290.2, which carries the content about 4.84 units past 30.
    const float v1 = 300.0f * std::pow(0.135f, kDt);
    EXPECT_NEAR(scroll->velocity().y, v1, 1e-2f);
    EXPECT_NEAR(content->anchoredPosition().y, 30.0f + v1 * kDt, 1e-3f);
    // Decay by a factor alone would still leave a tiny speed after 600 frames, so reaching exactly
    // zero depends on a cut-off.
    for (int i = 0; i < 600 && scroll->velocity().y != 0.0f; ++i) Step();
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_LT(content->anchoredPosition().y, 400.0f);
    // 0 at the bottom end of the content, 1 at the top.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 400.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
}

TEST_F(ScrollRectTest, ElasticOverdragRubberBandsAndSpringsBack) {
    Drag(300, 200);  // pull the top edge 100 down
    // 100 × 0.55 / 200 + 1 = 1.275, so a pull of 100 shows as about 43.1 units; the formula
    // approaches the view height of 200 without reaching it.
    const float rubber = (1.0f - 1.0f / (100.0f * 0.55f / 200.0f + 1.0f)) * 200.0f;
    EXPECT_NEAR(content->anchoredPosition().y, -rubber, 1e-3f);
    auto end = At(300, 200);
    scroll->OnEndDrag(end);
    Step();
    EXPECT_GT(content->anchoredPosition().y, -rubber);
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.05f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

// A released view comes to exact rest, so lists watching its content see a motion of exactly 0.
TEST_F(ScrollRectTest, ASpringBackEndsInExactRest) {
    Drag(300, 200);
    auto end = At(300, 200);
    scroll->OnEndDrag(end);
    int changes = 0;
    scroll->onValueChanged().AddListener([&](Vector2) { ++changes; });
    int frames = 0;
    float last = content->anchoredPosition().y;
    // Ten unchanged frames in a row count as rest, and one moving frame restarts the count. The
    // floats are compared exactly because a slow creep is not rest.
    for (int still = 0; frames < 600 && still < 10; ++frames) {
        Step();
        still = content->anchoredPosition().y == last ? still + 1 : 0;
        last = content->anchoredPosition().y;
    }
    EXPECT_LT(frames, 600) << "the motion stops";
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.001f) << "within the bounds' tolerance";
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    const int settled = changes;
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(changes, settled) << "no value changes after rest";
}

TEST_F(ScrollRectTest, ClampedNeverLeavesTheBoundsAndStopMovementHalts) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag(300, 200);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
    auto move = At(300, 900);
    scroll->OnDrag(move);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);
    auto end = At(300, 900);
    scroll->OnEndDrag(end);
    scroll->SetVelocity({0, -500});
    // Without the stop, -500 units per second would carry the content about 8 units off the bottom
    // in the next frame.
    scroll->StopMovement();
    Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);
    std::vector<Vector2> seen;
    // Subscribed after the content has settled, so the single recorded value belongs to the setter
    // below.
    scroll->onValueChanged().AddListener([&](Vector2 v) { seen.push_back(v); });
    scroll->SetVerticalNormalizedPosition(0.5f);
    Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
