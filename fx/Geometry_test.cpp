/*
 * Tests the angular range, the ray-hit order and the Bezier path through their public calls. The
 * plain value types are checked directly, while the path tests share a fixture that builds a fresh
 * object and curve before each test. Because that object stands away from the origin, a mix-up of
 * local and world positions shows up as an offset of 100 in x.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/core/Transform.h"
#include "fx/BezierCurve.h"
#include "fx/Geometry.h"

namespace {

using engine::Vector3;

TEST(AngleBounds, MovingTheStartKeepsTheSize) {
    AngleBounds b(10.0f, 50.0f);
    EXPECT_EQ(b.extents(), 20.0f);
    // The half-size from the constructor is (50 - 10) / 2 = 20, so a start of -100 puts the end at
    // -100 + 2 * 20 = -60.
    b.SetMin(-100.0f);
    EXPECT_EQ(b.min(), -100.0f);
    EXPECT_EQ(b.max(), -60.0f);
    EXPECT_EQ(b.extents(), 20.0f);
}

TEST(RayHitComparer, SortsNearestFirst) {
    std::vector<engine::RaycastHit> hits(3);
    hits[0].distance = 5.0f;
    hits[1].distance = 0.5f;
    hits[2].distance = 2.0f;
    std::sort(hits.begin(), hits.end(), RayHitComparer::Comparer());
    EXPECT_EQ(hits[0].distance, 0.5f);
    EXPECT_EQ(hits[2].distance, 5.0f);
    // Comparer() hands out one function-local static, so both calls give the same address.
    EXPECT_EQ(&RayHitComparer::Comparer(), &RayHitComparer::Comparer());
    EXPECT_EQ(RayHitComparer::Comparer().Compare(hits[1], hits[1]), 0);
}

class BezierCurveTest : public engine::EngineTest {
protected:
    void SetUp() override {
        root = engine::GameObject::Create("CurveRoot");
        root->transform()->SetPosition({100, 0, 0});
        curve = root->AddComponent<BezierCurve>();
    }
    engine::GameObject* root = nullptr;
    BezierCurve* curve = nullptr;
};

TEST_F(BezierCurveTest, PointsAreNamedChildrenAtLocalOrWorldPositions) {
    engine::GameObject* a = curve->AddPointAt({1, 0, 0}, true);
    // The same coordinates mean x = 100 + 1 = 101 for the local point above and x = 1 for this
    // world point.
    engine::GameObject* b = curve->AddPointAt({1, 0, 0}, false);
    EXPECT_EQ(a->name(), "Point_00");
    EXPECT_EQ(b->name(), "Point_01");
    EXPECT_EQ(a->transform()->parent(), root->transform());
    EXPECT_EQ(a->transform()->position().x, 101.0f);
    EXPECT_EQ(b->transform()->position().x, 1.0f);
    EXPECT_EQ(curve->pointCount(), 2);
    EXPECT_EQ(curve->lastPt()->gameObject(), b);
    BezierPoint* p = nullptr;
    // Valid indices are 0 and 1 here; a failed lookup leaves the pointer null.
    EXPECT_FALSE(curve->TryGetPointByIndex(2, p));
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ((*curve)[-1], nullptr);
    EXPECT_TRUE(curve->TryGetPointByIndex(0, p));

    curve->ClearPoint();
    EXPECT_EQ(curve->pointCount(), 0);
    EXPECT_EQ(curve->lastPt(), nullptr);
    // The count drops to 0 as soon as the path is cleared, but the child objects are checked only
    // after a frame step.
    engine::Runtime::Instance().Step(0.0f);
    EXPECT_EQ(root->transform()->childCount(), 0);

    // A path made elsewhere takes up the points already under it.
    curve->AddPointAt({0, 0, 0}, true);
    auto* again = root->AddComponent<BezierCurve>();
    EXPECT_EQ(again->pointCount(), 1);
}

TEST_F(BezierCurveTest, PointAtAFractionOfTheLength) {
    // Starts at a non-zero value so that the check below proves the call resets it even when there
    // is no point.
    Vector3 direction{9, 9, 9};
    EXPECT_EQ(curve->GetPointAt(0.5f, direction), std::nullopt) << "an empty path has no point";
    EXPECT_EQ(direction.y, 0.0f);

    // A straight path along x with handles a third of the way: evenly paced.
    curve->AddPointAt({0, 0, 0}, true)->GetComponent<BezierPoint>()->SetHandle2({10.0f / 3, 0, 0});
    // Control points at x = 0, 10/3, 20/3 and 10 make the cubic linear in its parameter, so a
    // fraction t lies at 10t.
    curve->AddPointAt({10, 0, 0}, true)->GetComponent<BezierPoint>()->SetHandle1({-10.0f / 3, 0, 0});
    EXPECT_NEAR(curve->length(), 10.0f, 1e-3f);
    struct Case {
        float t, x;
    };
    // Fractions outside 0 to 1 clamp to the ends: -1 gives 100 and 3 gives 110, the root's 100
    // included.
    for (const Case& c : {Case{-1, 100}, Case{0, 100}, Case{0.25f, 102.5f}, Case{0.5f, 105}, Case{1, 110}, Case{3, 110}}) {
        const Vector3 p = curve->GetPointAt(c.t, direction).value();
        EXPECT_NEAR(p.x, c.x, 1e-3f) << c.t;
        EXPECT_NEAR(direction.y, 90.0f, 1e-3f) << "looking along +x";
    }

    // A bent third point: equal fractions cover equal lengths.
    curve->AddPointAt({10, 0, 10}, true)->GetComponent<BezierPoint>()->SetHandle1({0, 0, -3});
    const float len = curve->length();
    // The straight distances add up to 10 + 10, so a greater length shows that the second segment
    // really bends.
    EXPECT_GT(len, 20.0f);
    const Vector3 q1 = curve->GetPointAt(0.1f, direction).value();
    const Vector3 q2 = curve->GetPointAt(0.2f, direction).value();
    EXPECT_NEAR(Vector3::Distance(*curve->GetPointAt(0.0f, direction), q1), Vector3::Distance(q1, q2), len * 0.01f);
    // A path of one point is that point, also at the origin.
    curve->ClearPoint();
    curve->AddPointAt({0, 0, 0}, false);
    EXPECT_EQ(curve->GetPointAt(0.5f, direction), Vector3::zero());
}

}  // namespace
