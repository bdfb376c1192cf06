/*
 * Checks the 2D point and ray queries against geometry worked out by hand, with shapes placed
 * through MakeShape and then queried through Physics2D's static functions. Expected lists are
 * written in creation order for point queries and by distance for rays. Two of the tests switch a
 * process-wide query setting and do not switch it back in their own bodies.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/testing/TestSupport.h"

namespace engine {
namespace {

constexpr float kTol = 1e-4f;

class Physics2DTest : public PhysicsTest {};

TEST_F(Physics2DTest, OverlapPointFollowsRotationScaleAndOffset) {
    // A 2x1 box scaled 2 on its x and turned 90 degrees about z: x 9.5..10.5, y -2..2.
    auto* turned = MakeShape<BoxCollider2D>("turned", {10, 0, 0});
    turned->SetSize({2, 1});
    turned->transform()->SetEulerAngles({0, 0, 90});
    // Scale acts before rotation: the side of 2 grows to 4 and then stands along y, while the side
    // of 1 lies along x.
    turned->transform()->SetLocalScale({2, 1, 1});
    auto* circle = MakeShape<CircleCollider2D>("circle", {0, 0, 0});
    circle->SetOffset({0, 1});
    // The offset is scaled as well, so the centre moves from (0, 1) to (0, 3). The shape stays
    // round, which is why (1.4, 3) is inside although x is not scaled.
    circle->transform()->SetLocalScale({1, 3, 1});  // radius 0.5 × 3

    // The points sit in pairs just inside and just outside an edge: the circle's top is at 4.5, so
    // 4.4 hits and 4.6 misses.
    struct {
        Vector2 point;
        Collider2D* expected;
    } cases[] = {
        {{10, 1.9f}, turned}, {{10, -1.9f}, turned}, {{10.45f, 0}, turned}, {{10.6f, 0}, nullptr},
        {{11, 0}, nullptr},   {{0, 3 + 1.4f}, circle}, {{0, 3 + 1.6f}, nullptr}, {{1.4f, 3}, circle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point.ToString());
        EXPECT_EQ(Physics2D::OverlapPoint(c.point), c.expected);
    }
}

TEST_F(Physics2DTest, OverlapPointAllFiltersByLayerDepthAndState) {
    auto* a = MakeShape<BoxCollider2D>("a", {0, 0, 0});
    auto* b = MakeShape<CircleCollider2D>("b", {0, 0, 5});
    auto* ui = MakeShape<BoxCollider2D>("ui", {0, 0, 0});
    ui->gameObject()->SetLayer(5);
    auto* off = MakeShape<BoxCollider2D>("off", {0, 0, 0});
    off->SetEnabled(false);

    // The default mask includes layer 5 and the default depth range is unbounded, so only the
    // disabled box is missing.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{a, b, ui}));
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, 1 << 5), std::vector<Collider2D*>{ui});
    // Depth 0 puts a and ui outside 1 to 10, while b at 5 stays.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, Physics2D::AllLayers, 1.0f, 10.0f), std::vector<Collider2D*>{b});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 5), ui);
    b->SetIsTrigger(true);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{a, ui}));
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

TEST_F(Physics2DTest, RaycastAndLinecastFindTheNearestEdge) {
    auto* box = MakeShape<BoxCollider2D>("box", {5, 0, 0});
    box->SetSize({2, 2});
    box->transform()->SetEulerAngles({0, 0, 45});  // a diamond with its tip at x = 5 - 1.414
    auto* circle = MakeShape<CircleCollider2D>("circle", {10, 0, 0});

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f), kTol);
    EXPECT_NEAR(hit.point.x, 5 - std::sqrt(2.0f), kTol);

    hit = Physics2D::Raycast({5, 5}, {0, -1});  // onto the top tip from above
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f), kTol);

    // At x = 10 the ray passes clear of the diamond, whose right tip is near 6.414. The circle's
    // top is at 0.5, so the distance is 5 - 0.5 and the fraction 4.5 / 10.
    hit = Physics2D::Raycast({10, 5}, {0, -1}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, circle);
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
    EXPECT_NEAR(hit.fraction, 0.45f, kTol);
    EXPECT_NEAR(hit.normal.y, 1.0f, kTol);

    // A face of the diamond: from below-left along its normal.
    hit = Physics2D::Raycast({3, -2}, Vector2(1, 1));
    // The ray runs at the diamond's centre (5, 0) and meets the lower-left face squarely, so the
    // normal is the exact reverse of its unit direction.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), kTol);
    EXPECT_NEAR(hit.normal.y, -std::sqrt(0.5f), kTol);

    const auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, box);  // nearest first
    EXPECT_EQ(all[1].collider, circle);

    // The segment ends at x = 3, short of the tip near 3.586; the next call reaches far enough,
    // but a mask of 0 selects no layer.
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {3, 0}));
    hit = Physics2D::Linecast({0, 0}, {20, 0}, 0);
    EXPECT_FALSE(hit);
    // Cast from the right, the circle comes first, though the box was created earlier and is
    // nearer to the world origin.
    hit = Physics2D::Linecast({12, 0}, {0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, circle);
    EXPECT_NEAR(hit.point.x, 10.5f, kTol);
    EXPECT_NEAR(hit.normal.x, 1.0f, kTol);
}

TEST_F(Physics2DTest, RaysStartingInsideReportDistanceZeroUnlessSwitchedOff) {
    auto* box = MakeShape<BoxCollider2D>("box", {0, 0, 0});
    auto* ahead = MakeShape<BoxCollider2D>("ahead", {5, 0, 0});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.distance, 0.0f);
    Physics2D::SetQueriesStartInColliders(false);
    // The first box is passed over even though the ray leaves through its edge at x = 0.5.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, ahead);
}

TEST_F(Physics2DTest, ZeroScaleGivesNoShape) {
    auto* flat = MakeShape<BoxCollider2D>("flat", {0, 0, 0});
    // A zero x scale makes the XY matrix singular, so both queries must miss even though the point
    // and the ray go through the object's position.
    flat->transform()->SetLocalScale({0, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
}

}  // namespace
}  // namespace engine
