/*
 * Checks rectangle placement, resizing, reparenting, screen conversions and a document round trip
 * against numbers worked out by hand. The layout tests start from a 400 × 200 parent with a
 * centred pivot, so its edges lie at x = ±200 and y = ±100 in its own space. Expected child
 * positions are measured from those edges, while a child's rect is measured from the child's own
 * pivot.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/ObjectDocument.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/testing/TestSupport.h"

namespace engine {
namespace {

using uitest::MakeRect;

// The tolerance absorbs float rounding from the transform arithmetic; exact equality would be too
// strict for derived positions.
void ExpectNear(const Vector2& a, const Vector2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

// A 400 × 200 parent with its pivot at the centre; each row places a child and checks the
// resulting rectangle, local position and world corners.
TEST(RectTransformTest, AnchorsPivotAndSizeGiveRectAndCorners) {
    // The rect is relative to the child's pivot and localPosition to the parent's pivot, so the
    // two must be added to get a corner.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, sizeDelta, anchoredPosition, pivot;
        Rect rect;
        Vector2 localPosition;
    };
    // In the top-left row the anchor is the parent's corner (-200, 100); adding (10, -20) gives
    // (-190, 80), and pivot (0, 1) makes the rect run right and down from there. In the margins
    // row the size is the anchor span plus sizeDelta: 400 - 20 = 380 and 200 - 40 = 160.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {0.5f, 0.5f}, {-50, -25, 100, 50}, {0, 0}},
        {"top-left corner", {0, 1}, {0, 1}, {100, 50}, {10, -20}, {0, 1}, {0, -50, 100, 50}, {-190, 80}},
        {"stretched with margins", {0, 0}, {1, 1}, {-20, -40}, {0, 0}, {0.5f, 0.5f}, {-190, -80, 380, 160}, {0, 0}},
        {"stretched width, bottom", {0, 0}, {1, 0}, {0, 30}, {0, 15}, {0.5f, 0.5f}, {-200, -15, 400, 30}, {0, -85}},
        {"pivot bottom-right", {1, 0}, {1, 0}, {40, 40}, {-5, 5}, {1, 0}, {-40, 0, 40, 40}, {195, -95}},
    };
    RectTransform* parent = MakeRect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    // Moves the parent off the origin so that world corners and local corners cannot be mistaken
    // for each other.
    parent->SetLocalPosition({1000, 500, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* child = MakeRect(c.name, parent, c.anchorMin, c.anchorMax, c.sizeDelta, c.anchoredPosition, c.pivot);
        EXPECT_EQ(child->rect(), c.rect);
        ExpectNear({child->localPosition().x, child->localPosition().y}, c.localPosition);
        const auto corners = child->GetWorldCorners();
        const Vector2 origin = Vector2(1000, 500) + c.localPosition;
        // Corner 0 is bottom-left, 1 is top-left and 2 is top-right.
        ExpectNear({corners[0].x, corners[0].y}, origin + c.rect.min());
        ExpectNear({corners[2].x, corners[2].y}, origin + c.rect.max());
        ExpectNear({corners[1].x, corners[1].y}, origin + Vector2(c.rect.xMin(), c.rect.yMax()));
    }
}

TEST(RectTransformTest, ParentResizeKeepsAnchoredPositionAndStretchesChildren) {
    RectTransform* parent = MakeRect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    RectTransform* corner = MakeRect("corner", parent, {1, 1}, {1, 1}, {20, 20}, {-10, -10});
    RectTransform* fill = MakeRect("fill", parent, {0, 0}, {1, 1}, {0, 0});
    RectTransform* grandchild = MakeRect("grandchild", fill, {1, 0}, {1, 0}, {10, 10}, {0, 0});

    // The parent's top-right corner moves from (200, 100) to (300, 150), so a child held 10 units
    // inside it lands at (290, 140) with its anchored position unchanged.
    parent->SetSizeDelta({600, 300});

    ExpectNear(corner->anchoredPosition(), {-10, -10});
    EXPECT_NEAR(corner->localPosition().x, 290.0f, 1e-4f);
    EXPECT_NEAR(corner->localPosition().y, 140.0f, 1e-4f);
    EXPECT_EQ(fill->rect(), Rect(-300, -150, 600, 300));
    // The grandchild follows its stretched parent's right edge.
    EXPECT_NEAR(grandchild->localPosition().x, 300.0f, 1e-4f);
    // The resize has to pass through two levels: the bottom-right corner of fill is now (300,
    // -150).
    EXPECT_NEAR(grandchild->localPosition().y, -150.0f, 1e-4f);
}

TEST(RectTransformTest, BaseSettersAndReparentingRederiveTheAnchoredPosition) {
    RectTransform* a = MakeRect("a", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    RectTransform* b = MakeRect("b", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    b->SetLocalPosition({300, 0, 0});
    RectTransform* child = MakeRect("child", a, {0, 0}, {0, 0}, {10, 10}, {5, 5});
    EXPECT_NEAR(child->localPosition().x, -195.0f, 1e-4f);

    child->SetLocalPosition({-100, -50, 7});
    // The anchor is a's bottom-left corner at (-200, -100), so local (-100, -50) lies (100, 50)
    // away from it.
    ExpectNear(child->anchoredPosition(), {100, 50});
    EXPECT_FLOAT_EQ(child->anchoredPosition3D().z, 7.0f);

    // World position stays; the anchors now refer to b's rectangle.
    child->SetParent(b, true);
    ExpectNear({child->position().x, child->position().y}, {-100, -50});
    // The bottom-left corner of b is at world (300 - 50, -50) = (250, -50); from there to (-100,
    // -50) is (-350, 0).
    ExpectNear(child->anchoredPosition(), {-400 + 50, -50 + 50});
}

TEST(RectTransformTest, OffsetsAndEdgeHelpers) {
    RectTransform* parent = MakeRect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    RectTransform* r = MakeRect("r", parent, {0, 0}, {1, 1}, {0, 0});
    r->SetOffsetMin({10, 20});
    r->SetOffsetMax({-30, -40});
    // The margins leave 400 - 10 - 30 = 360 by 200 - 20 - 40 = 140. The origin is minus half of
    // that because the rect is measured from the centred pivot, not from the parent.
    EXPECT_EQ(r->rect(), Rect(-180, -70, 360, 140));
    ExpectNear(r->offsetMin(), {10, 20});
    ExpectNear(r->offsetMax(), {-30, -40});

    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(r->rect().width, 100.0f);
    // The anchors still span the parent's full width, so a width of 100 is stored as 100 - 400 =
    // -300; the vertical value stays -20 - 40 = -60.
    ExpectNear(r->sizeDelta(), {-300, -60});

    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    EXPECT_FLOAT_EQ(r->anchorMin().y, 1.0f);
    EXPECT_FLOAT_EQ(r->anchorMax().y, 1.0f);
    const auto corners = r->GetLocalCorners();
    // Corner 1 is on the top edge, which must sit 15 below the parent's top at y = 100.
    EXPECT_FLOAT_EQ(r->localPosition().y + corners[1].y, 100.0f - 15.0f);
    EXPECT_FLOAT_EQ(r->rect().height, 50.0f);
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 60);
    EXPECT_FLOAT_EQ(r->localPosition().x + r->rect().xMin(), -200.0f + 5.0f);
}

TEST(RectTransformTest, ScreenPointConversionsOnOverlayAndRotatedRects) {
    RectTransform* r = MakeRect("r", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50});
    r->SetLocalPosition({200, 100, 0});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, {230, 90}, nullptr, local));
    // With no rotation the local point is the screen point minus the pivot position: (230 - 200,
    // 90 - 100).
    ExpectNear(local, {30, -10});
    // (250, 125) is exactly the top-right corner, which counts as inside; one pixel further right
    // does not.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, {250, 125}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, {251, 100}));

    r->SetLocalEulerAngles({0, 0, 90});
    // After a quarter turn the long side is vertical, covering x 175 to 225 and y 50 to 150, so
    // the two answers depend on the rotation being undone.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, {200, 145}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, {245, 100}));

    // A rectangle behind the camera cannot take the point: the conversions say so.
    Vector3 world;
    GameObject* camGo = GameObject::Create("Cam");
    camGo->transform()->SetPosition({0, 0, 10});
    Camera* cam = camGo->AddComponent<Camera>();
    r->SetLocalEulerAngles({0, 0, 0});
    r->SetLocalPosition({0, 0, 0});  // the camera looks along +z from in front of it
    const Vector2 centre{cam->pixelWidth() / 2.0f, cam->pixelHeight() / 2.0f};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(r, centre, cam, world));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, centre, cam, local));
    // From z = -10 the rectangle lies ahead of the camera, and the centre pixel's ray passes
    // through its pivot.
    camGo->transform()->SetPosition({0, 0, -10});
    EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, centre, cam, local));
    ExpectNear(local, {0, 0});
}

TEST(RectTransformTest, DocumentRoundTripKeepsTheRectangle) {
    RectTransform* parent = MakeRect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    MakeRect("child", parent, {0, 1}, {1, 1}, {-20, 40}, {3, -25}, {0.5f, 1});
    const auto doc = ObjectDocument::Write(parent->gameObject());
    GameObject* copy = ObjectDocument::Instantiate(doc);
    ASSERT_NE(copy, nullptr);
    // The cast also checks that the child came back with a RectTransform and not a plain
    // transform.
    auto* child = dynamic_cast<RectTransform*>(copy->transform()->Find("child"));
    ASSERT_NE(child, nullptr);
    // The width is 400 - 20 = 380, the height is 40 because both anchors share one y, and the
    // pivot at the top centre puts the origin at (-190, -40).
    EXPECT_EQ(child->rect(), Rect(-190, -40, 380, 40));
    ExpectNear(child->anchoredPosition(), {3, -25});
    ExpectNear(child->pivot(), {0.5f, 1});
}

}  // namespace
}  // namespace engine
