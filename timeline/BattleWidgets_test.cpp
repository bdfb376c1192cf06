/*
 * Builds small object trees by hand and checks the widgets through their public fields and active
 * states. The floating number is tested without running a frame, since its calls act at once. The
 * bars and the countdown need Frames to advance the engine, so their expectations depend on how
 * many frames have passed by then.
 */
#include "timeline/BattleWidgets.h"

#include <gtest/gtest.h>

#include "battle/testing/TestSupport.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using battletest::Frames;

engine::Text* TextChild(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<engine::Text>();
}

TEST(BattleWidgets, AFloatingNumberShowsOnlyItsOwnWidget) {
    engine::GameObject* root = engine::GameObject::Create("HPValue");
    auto* ctrl = root->AddComponent<TextHPValueCtrl>();
    ctrl->m_kTextDamage = TextChild(root, "Damage");
    ctrl->m_kTextRecover = TextChild(root, "Recover");
    ctrl->m_kTextBuffBenefit = TextChild(root, "Buff");
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    icon->transform()->SetParent(root->transform(), false);
    ctrl->m_kImageBuffIcon = icon->AddComponent<engine::Image>();

    ctrl->DisplayTextDamage("-120");
    // The second call must replace the text and still count, hence "-80" and an offset of 2.
    ctrl->DisplayTextDamage("-80");
    EXPECT_EQ(ctrl->m_kTextDamage->text(), "-80");
    EXPECT_TRUE(ctrl->m_kTextDamage->gameObject()->activeSelf());
    EXPECT_FALSE(ctrl->m_kTextRecover->gameObject()->activeSelf());
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(ctrl->DamageOffset(), 2);
    ctrl->ResetDamageOffset();
    EXPECT_EQ(ctrl->DamageOffset(), 0);

    ctrl->DisplayTexBuffBenefit("ATK+");
    EXPECT_TRUE(icon->activeSelf()) << "a buff shows its icon";
    EXPECT_FALSE(ctrl->m_kTextDamage->gameObject()->activeSelf());
    // m_kTextCritical was never assigned, so ShowOnly receives null and hides the buff text and
    // its icon as well.
    ctrl->DisplayTexCritical("crit");  // no widget for it: the others hide, nothing breaks
    EXPECT_FALSE(ctrl->m_kTextBuffBenefit->gameObject()->activeSelf());
}

TEST(BattleWidgets, BarsFollowTheirTargetAndStayWhenItGoes) {
    engine::GameObject* actor = engine::GameObject::Create("Actor");
    actor->transform()->SetPosition({1, 0, 2});
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<HPBarFollow>();
    bar->FollowGameObject = actor;
    bar->offsetY = 1.5f;
    auto* bar3d = engine::GameObject::Create("Bar3D")->AddComponent<HpBarFollow3DGameObject>();
    bar3d->SetTransformOffset(actor->transform(), {0, 2, 0});
    // No frame has run yet: the position comes from the LateUpdate call inside SetTransformOffset,
    // (1, 0, 2) plus (0, 2, 0).
    EXPECT_EQ(bar3d->transform()->position(), engine::Vector3(1, 2, 2)) << "placed at once";
    actor->transform()->SetPosition({3, 0, 0});
    Frames(1);
    EXPECT_EQ(bar->transform()->position(), engine::Vector3(3, 1.5f, 0));
    EXPECT_EQ(bar3d->transform()->position(), engine::Vector3(3, 2, 0));
    // DestroyImmediate removes the actor before the next frame, so that frame's LateUpdate finds
    // no target and must leave the bar at its last position.
    engine::Object::DestroyImmediate(actor);
    Frames(1);
    EXPECT_EQ(bar->transform()->position(), engine::Vector3(3, 1.5f, 0));
    bar->Delete();
    // Destroy takes effect at the end of a frame, so the bar can only be looked up as gone after
    // one has run.
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Bar"), nullptr);
}

TEST(BattleWidgets, TheCountDownShowsTheWholeSecondsLeftRoundedUp) {
    auto* count = engine::GameObject::Create("CountDown")->AddComponent<BattleCountDown>();
    count->SetStartTime(3.0f);
    EXPECT_EQ(count->m_countNumber, 3);
    struct Row {
        int frames;
        int number;
    };
    // The rows add up to 1, 61, 121, 181 and 241 frames. At 60 frames a second, 61 frames leave
    // about 1.98 seconds, shown as 2. The single frame at the start keeps the checks off exact
    // whole seconds, where float rounding could tip the result either way. The last row checks
    // that the count stays at 0.
    for (Row r : {Row{1, 3}, Row{60, 2}, Row{60, 1}, Row{60, 0}, Row{60, 0}}) {
        Frames(r.frames);
        EXPECT_EQ(count->m_countNumber, r.number) << count->m_currentTime;
    }
    EXPECT_EQ(count->m_currentTime, 0.0f);
}

}  // namespace
