/*
 * Checks the curve functions against points worked out by hand, then drives the path components
 * and reads the object's position back. The Bezier component is moved with Sample, SetPath or
 * Begin and needs no engine frame. The spline component does need one, because it builds its
 * control points in Start.
 */
#include "runtime/tweens/PathTweens.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/testing/TestSupport.h"

namespace uTools {
namespace {

using engine::GameObject;
using engine::Vector3;

using runtime::testing::ExpectNear;

// At t = 0.5 the quadratic weights are 0.25, 0.5 and 0.25, so y = 0.5 * 2 = 1. The cubic weights
// are 1/8, 3/8, 3/8 and 1/8, so y = 3/8 + 3/8 = 0.75 and x = 3/8 + 1/8 = 0.5.
TEST(BezierTest, CurvePoints) {
    ExpectNear(uTweenBezier::GetBezierPoint(0.5f, {0, 0, 0}, {1, 2, 0}, {2, 0, 0}), {1, 1, 0});
    ExpectNear(uTweenBezier::GetBezierPoint(1.0f, {0, 0, 0}, {1, 2, 0}, {2, 0, 0}), {2, 0, 0});
    ExpectNear(uTweenBezier::GetBezierPoint(0.5f, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}), {0.5f, 0.75f, 0});
    GameObject* go = GameObject::Create("b");
    auto* tw = uTweenBezier::Begin(go, false);
    tw->path = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {5, 5, 5}, {9, 9, 9}};  // five points: first three
    ExpectNear(tw->GetBezierPoint(0.5f), {1, 1, 0});
}

// easeOutBack has already passed 1 at 0.8, so the curve parameter must be held at 1 and the object
// rests on the last point. Unclamped, the quadratic would run on past it and y would drop below 0.
TEST(BezierTest, ClampsOvershootAndIgnoresShortPaths) {
    GameObject* go = GameObject::Create("b");
    go->transform()->SetLocalPosition({7, 7, 7});
    auto* tw = uTweenBezier::Begin(go, false);
    tw->path = {{0, 0, 0}, {1, 0, 0}};
    tw->Sample(0.5f, false);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(7, 7, 7));  // too few points: left alone
    tw->SetPath({0, 0, 0}, {1, 1, 0}, {2, 0, 0});
    tw->SetMethod(EaseType::easeOutBack);
    tw->Sample(0.8f, false);
    ExpectNear(go->transform()->localPosition(), {2, 0, 0});
}

// With a width scale of 2 the first point (10, 20) becomes (5, 10) and the last (50, 60) becomes
// (25, 30). SetPath must place the object at once, since no frame is stepped here. The second
// Begin works on the same component: tw ends up disabled and its path is kept.
TEST(BezierTest, UiPathIsScaledAndStartsAtOnceAndZeroDurationLandsAtTheEnd) {
    RuntimeHooks::screenWidthScale = [] { return 2.0f; };
    GameObject* go = GameObject::Create<engine::RectTransform>("ui");
    auto* tw = uTweenBezier::Begin(go, true);
    tw->SetPath({10, 20, 0}, {30, 40, 0}, {50, 60, 0});
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(5, 10));
    uTweenBezier::Begin(go, true, 0.0f);
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(25, 30));
    EXPECT_FALSE(tw->enabled());
    // The hook is shared by the whole process, so a scale left at 2 would leak into later tests.
    RuntimeHooks::Reset();
}

// An open path gets its guides by mirroring: (0,0,0) - (1,0,0) gives -1 in front, and 2 + (2 - 1)
// gives 3 at the back. A closed path, whose first and last points are equal, borrows its
// neighbours across the seam instead. A single point gets no guides, and an empty list yields the
// origin.
TEST(SplinePathTest, BuildsGuidePointsAndInterpolates) {
    const std::vector<Vector3> open = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    const auto cp = uTweenPath::BuildCRSplinePath(open);
    ASSERT_EQ(cp.size(), 5u);
    ExpectNear(cp.front(), {-1, 0, 0});
    ExpectNear(cp.back(), {3, 0, 0});
    ExpectNear(uTweenPath::CRSpline(cp, 0.5f), {1, 0, 0});
    ExpectNear(uTweenPath::CRSpline(cp, 1.0f), {2, 0, 0});
    ExpectNear(uTweenPath::CRSpline(cp, 7.0f), {2, 0, 0});   // clamped
    ExpectNear(uTweenPath::CRSpline(cp, -1.0f), {0, 0, 0});
    const std::vector<Vector3> closed = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {0, 0, 0}};
    const auto cc = uTweenPath::BuildCRSplinePath(closed);
    ExpectNear(cc.front(), {2, 0, 0});
    ExpectNear(cc.back(), {1, 1, 0});
    EXPECT_EQ(uTweenPath::BuildCRSplinePath({{4, 4, 4}}).size(), 1u);
    ExpectNear(uTweenPath::CRSpline({}, 0.5f), {0, 0, 0});
}

// The first step runs Start, which turns path into control points. Replacing path afterwards must
// not change the curve, so the end is still (0, 10, 0).
TEST(SplinePathTest, PathIsReadOnceAtStart) {
    GameObject* go = GameObject::Create("p");
    auto* tw = go->AddComponent<uTweenPath>();
    tw->path = {{0, 0, 0}, {0, 10, 0}};
    engine::Runtime::Instance().Step(0.016f);
    tw->path = {{5, 5, 5}, {6, 6, 6}};
    tw->SetValue(1.0f);
    ExpectNear(go->transform()->localPosition(), {0, 10, 0});
}

}  // namespace
}  // namespace uTools
