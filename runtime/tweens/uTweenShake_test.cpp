/*
 * Checks random shakes by their bounds and by the end value, where the offset is zero. Exact
 * results come from SetValue, which applies a fixed offset without drawing one.
 */
#include "runtime/tweens/uTweenShake.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace uTools {
namespace {

using engine::GameObject;
using engine::Vector3;

TEST(ShakeTest, OffsetShrinksAndTheEndRestoresTheBase) {
    GameObject* go = GameObject::Create("s");
    go->transform()->SetLocalPosition({1, 2, 3});
    auto* tw = uTweenShake::Begin(go, {10, 0, -4});
    // Repeated because a single random draw could fall within the bounds by luck.
    for (int i = 0; i < 50; ++i) {
        tw->Sample(0.5f, false);
        const Vector3 p = go->transform()->localPosition();
        // At factor 0.5 half of each limit is left: 5 of 10 on x, 2 of 4 on z, and exactly nothing
        // on y.
        EXPECT_LE(std::abs(p.x - 1), 5.0f);
        EXPECT_EQ(p.y, 2.0f);
        EXPECT_LE(std::abs(p.z - 3), 2.0f);  // negative limits spread the same
    }
    tw->Sample(1.0f, true);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
    // A later run shakes around the first base, even after the object moved.
    go->transform()->SetLocalPosition({50, 50, 50});
    // A duration of 0 ends the shake inside Begin with a zero offset, so the object lands on the
    // recorded base.
    uTweenShake::Begin(go, {1, 1, 1}, 0.0f);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
}

TEST(ShakeTest, ScaleRotationAndUiPosition) {
    GameObject* go = GameObject::Create("s");
    auto* tw = uTweenShake::Begin(go, {1, 1, 1});
    tw->SetShakeType(eShake::Scale);
    tw->SetValue({0.5f, 0, 0});
    EXPECT_EQ(go->transform()->localScale(), Vector3(1.5f, 1, 1));
    tw->SetShakeType(eShake::Rotation);
    tw->SetValue({0, 0, 30});
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 30.0f, 1e-3f);

    GameObject* ui = GameObject::Create<engine::RectTransform>("ui");
    // Set before the base is recorded; a z offset of 5 that got through would show up as 12 at the
    // end.
    ui->transform()->SetLocalPosition({0, 0, 7});
    auto* uiShake = uTweenShake::Begin(ui, {1, 1, 1});
    uiShake->SetValue({3, 4, 5});
    auto* rt = static_cast<engine::RectTransform*>(ui->transform());
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(3, 4));
    EXPECT_EQ(rt->localPosition().z, 7.0f);
}

}  // namespace
}  // namespace uTools
