#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/testing/TestSupport.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

using engine::testing::Near;

TEST(RectTest, EdgesContainmentAndOverlap) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    struct Case { Vector2 point; bool inside; };
    for (const Case& c : std::vector<Case>{{{10, 20}, true}, {{39.9f, 59.9f}, true},
                                           {{40, 30}, false}, {{20, 60}, false},
                                           {{9.9f, 30}, false}}) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.ToString();
    }
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));  // touching edges only

    Rect inverted(40, 60, -30, -40);
    EXPECT_FALSE(inverted.Contains(Vector3(25, 40, 0)));
    EXPECT_TRUE(inverted.Contains(Vector3(25, 40, 0), true));
    EXPECT_FALSE(inverted.Overlaps(r));
    EXPECT_TRUE(inverted.Overlaps(r, true));

    r.SetXMin(0);  // keeps xMax
    EXPECT_EQ(r, Rect(0, 20, 40, 40));
    r.SetCenter(Vector2::zero());
    EXPECT_EQ(r.position(), Vector2(-20, -20));
    EXPECT_EQ(r.ToString(), "(x:-20.00, y:-20.00, width:40.00, height:40.00)");
}

TEST(BoundsTest, GrowAndQuery) {
    Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.center(), Vector3(1, 0, 0));
    b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3::one()));
    EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));
    b.Expand(2);
    EXPECT_EQ(b.min(), Vector3(-2, -2, -2));

    Bounds unit(Vector3::zero(), Vector3(2, 2, 2));
    EXPECT_TRUE(unit.Contains(Vector3(1, 1, 1)));  // faces inclusive
    EXPECT_FALSE(unit.Contains(Vector3(1.01f, 0, 0)));
    EXPECT_TRUE(unit.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(unit.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_EQ(unit.ClosestPoint(Vector3(5, 0.5f, -3)), Vector3(1, 0.5f, -1));
    EXPECT_EQ(unit.ClosestPoint(Vector3(0.2f, 0.3f, 0)), Vector3(0.2f, 0.3f, 0));
    EXPECT_FLOAT_EQ(unit.SqrDistance(Vector3(4, 5, 0)), 25.0f);
    EXPECT_EQ(unit.SqrDistance(Vector3::zero()), 0.0f);
}

TEST(BoundsTest, IntersectRay) {
    Bounds unit(Vector3::zero(), Vector3(2, 2, 2));
    struct Case { Vector3 origin; Vector3 direction; bool hit; float distance; };
    for (const Case& c : std::vector<Case>{
             {{-5, 0, 0}, {1, 0, 0}, true, 4},
             {{-5, 0, 0}, {-1, 0, 0}, false, 0},  // box behind
             {{-5, 3, 0}, {1, 0, 0}, false, 0},   // parallel, outside the slab
             {{0, 0, 0}, {0, 0, 1}, true, -1},    // inside: entry lies behind
             {{-5, -5, 0}, {1, 1, 0}, true, 5.656854f},
         }) {
        float distance = 0;
        EXPECT_EQ(unit.IntersectRay(Ray(c.origin, c.direction), distance), c.hit)
            << c.origin.ToString();
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.origin.ToString();
        }
    }
}

TEST(PlaneTest, DistancesSidesAndRaycast) {
    Plane ground(Vector3(0, 3, 0), Vector3(0, 2, 0));
    EXPECT_EQ(ground.normal(), Vector3::up());
    EXPECT_FLOAT_EQ(ground.distance(), -2.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(5, 7, 1)), 5.0f);
    EXPECT_TRUE(ground.GetSide(Vector3(0, 3, 0)));
    EXPECT_FALSE(ground.GetSide(Vector3(0, 1, 0)));
    EXPECT_TRUE(ground.SameSide(Vector3(0, 0, 0), Vector3(9, 1, 9)));
    EXPECT_EQ(ground.ClosestPointOnPlane(Vector3(4, -6, 2)), Vector3(4, 2, 2));
    EXPECT_FLOAT_EQ(ground.flipped().GetDistanceToPoint(Vector3(5, 7, 1)), -5.0f);

    Plane fromPoints(Vector3::zero(), Vector3::forward(), Vector3::right());
    EXPECT_EQ(fromPoints.normal(), Vector3::up());

    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3(0, -2, 0)), enter));
    EXPECT_FLOAT_EQ(enter, 8.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3(0, 1, 0)), enter));
    EXPECT_FLOAT_EQ(enter, -8.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3::right()), enter));
    EXPECT_EQ(enter, 0.0f);
}

TEST(RayTest, DirectionIsNormalised) {
    Ray ray(Vector3(1, 0, 0), Vector3(0, 0, 10));
    EXPECT_EQ(ray.direction(), Vector3::forward());
    EXPECT_TRUE(Near(ray.GetPoint(2.5f), Vector3(1, 0, 2.5f)));
    ray.SetDirection(Vector3(0, -4, 0));
    EXPECT_EQ(ray.direction(), Vector3::down());
    EXPECT_EQ(ray.ToString(), "Origin: (1.00, 0.00, 0.00), Dir: (0.00, -1.00, 0.00)");
}

}  // namespace
}  // namespace engine
