/*
 * Exercises the follow tweens on real game objects by starting a tween, moving or destroying its
 * ends, and calling Sample by hand instead of waiting for frames. Positions are chosen so that a
 * wrong start or end gives a clearly different number.
 */
#include "runtime/tweens/FollowTweens.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"

namespace uTools {
namespace {

using engine::GameObject;
using engine::Vector3;

// Each test gets a fresh fixture, with from at the origin and to at x = 10.
struct FollowFixture : ::testing::Test {
    GameObject* mover = GameObject::Create("mover");
    GameObject* from = GameObject::Create("from");
    GameObject* to = GameObject::Create("to");
    FollowFixture() {
        from->transform()->SetPosition({0, 0, 0});
        to->transform()->SetPosition({10, 0, 0});
    }
};

TEST_F(FollowFixture, TranslateStartsWhereFromStoodAndFollowsTo) {
    auto* tw = uTweenGameObjectTranslate::Begin(mover, from, to, 1, 0);
    // Both ends move after the start. The stored start 0 and the live end 20 give x = 10 at half
    // way; a live start of -50 would give -15.
    from->transform()->SetPosition({-50, 0, 0});
    to->transform()->SetPosition({20, 0, 0});
    tw->Sample(0.5f, false);
    EXPECT_EQ(mover->transform()->position(), Vector3(10, 0, 0));
    tw->SetMethod(EaseType::easeOutBack);  // unclamped: overshoots the end
    // easeOutBack at 0.8 is about 1.046, which puts x near 20.9.
    tw->Sample(0.8f, false);
    EXPECT_GT(mover->transform()->position().x, 20.0f);
}

TEST_F(FollowFixture, ZeroDurationPlacesOnFromThenOnTheEnd) {
    uTweenGameObjectTranslate::Begin(mover, from, to, 0, 0);
    EXPECT_EQ(mover->transform()->position(), Vector3(10, 0, 0));
}

TEST_F(FollowFixture, DestroyedEndsOrNoCameraLeaveTheObjectStill) {
    auto* tw = uTweenGameObjectTranslate::Begin(mover, from, to, 1, 0);
    engine::Object::DestroyImmediate(to);
    tw->Sample(0.5f, false);
    // Begin had already placed the mover on from, so staying still means staying at the origin.
    EXPECT_EQ(mover->transform()->position(), Vector3(0, 0, 0));
    // Uses from for both ends because to is destroyed, leaving the missing camera as the only
    // reason not to move.
    auto* screen = uTweenGameObjectTranslatePosToScreen::Begin(mover, from, from, 1, 0);
    ASSERT_EQ(engine::Camera::main(), nullptr);
    screen->Sample(0.5f, false);
    EXPECT_EQ(mover->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(FollowFixture, ScreenTweenFliesToTheProjectedPointAboveTo) {
    GameObject* camGo = GameObject::Create("cam");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    camGo->transform()->SetPosition({0, 0, -10});
    auto* tw = uTweenGameObject::Begin(mover, from, to, 1, 0);
    tw->Sample(1.0f, true);
    // Without a UI camera the end is the screen point itself.
    const Vector3 expected = cam->WorldToScreenPoint(Vector3(10, 1, 0));
    const Vector3 p = mover->transform()->position();
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
    EXPECT_NEAR(p.z, expected.z, 1e-3f);
}

TEST_F(FollowFixture, TheTwoScreenTweensAreDistinctComponents) {
    auto* a = uTweenGameObject::Begin(mover, from, to, 1, 0);
    auto* b = uTweenGameObjectTranslatePosToScreen::Begin(mover, from, to, 1, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The two classes are unrelated siblings, so the pointers are compared through their common
    // base.
    EXPECT_NE(static_cast<uTweener*>(a), static_cast<uTweener*>(b));
    // A second start on the same object reuses the component, so three starts leave two tweeners.
    EXPECT_EQ(uTweenGameObject::Begin(mover, from, to, 1, 0), a);
    EXPECT_EQ(mover->GetComponents<uTweener>().size(), 2u);
}

}  // namespace
}  // namespace uTools
