// The bent list, the card row and the graphic that draws nothing.
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/ui/Image.h"
#include "runtime/tweens/ValueTweens.h"
#include "ui/core/testing/TestSupport.h"
#include "world/behaviours/UiLayoutHelpers.h"

namespace {

class LayoutTest : public uitest::UiFixture {
protected:
    // The default height of 100 makes h / 100 in LayoutItems exactly one unit per row.
    engine::GameObject* Ui(const std::string& name, engine::Transform* parent, float height = 100.0f) {
        auto* go = engine::GameObject::Create<engine::RectTransform>(name);
        if (parent) go->transform()->SetParent(parent, false);
        static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({100.0f, height});
        return go;
    }
};

// Item 0 lands at anchor + h × k ÷ 100 − 0.05, so with h = 100 its height above the anchor is k − 0.05.
TEST_F(LayoutTest, LayoutItemsRaisesTheListByKRows) {
    struct Case { int items; int narrowK; int wideK; };
    // One and two items use count / 2, giving 0 and 1. Five gives 5 / 2 + 1 = 3 by integer
    // division, and six is the first count at which the screen shape decides between 3 and 4.
    for (const Case& c : {Case{1, 0, 0}, Case{2, 1, 1}, Case{5, 3, 3}, Case{6, 3, 4}}) {
        for (bool narrow : {true, false}) {
            // 1024 / 768 sits right on the 1.3333334 limit and still counts as narrow; 1334 / 750
            // is about 1.78 and counts as wide.
            engine::Screen::SetResolution(narrow ? 1024 : 1334, narrow ? 768 : 750, true);
            auto* root = Ui("List", nullptr);
            auto* helper = root->AddComponent<AnimationCurveHelper>();
            for (int i = 0; i < c.items; ++i) Ui("Item" + std::to_string(i), root->transform());
            auto* anchor = engine::GameObject::Create("Anchor");
            anchor->transform()->SetPosition({0.0f, 2.0f, 0.0f});
            helper->SetAnimationCurveData(anchor);
            ASSERT_TRUE(helper->IsRunning());
            EXPECT_EQ(helper->IsNarrowScreen(), narrow);
            const int k = narrow ? c.narrowK : c.wideK;
            // For six items on a wide screen this expects 2 + 4 - 0.05 = 5.95.
            EXPECT_NEAR(helper->m_ItemPositions[0].y, 2.0f + static_cast<float>(k) - 0.05f, 1e-4f)
                << c.items << (narrow ? " narrow" : " wide");
            if (c.items > 1) {
                // One row down is h / 100 = 1 plus the gap, so neighbours stand 1.15 apart on a
                // narrow screen and 1.2 on a wide one.
                const float s = narrow ? -0.15f : -0.2f;
                EXPECT_NEAR(helper->m_ItemPositions[1].y - helper->m_ItemPositions[0].y, -1.0f + s, 1e-4f);
            }
            engine::Object::DestroyImmediate(root);
        }
    }
}

TEST_F(LayoutTest, ItemsBendByTheCurveOfTheirDistanceFromTheAnchor) {
    engine::Screen::SetResolution(1334, 750, true);
    auto* root = Ui("List", nullptr);
    auto* helper = root->AddComponent<AnimationCurveHelper>();
    *helper->positionCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
    struct Case { float distance; float offset; };
    // The curve is sampled at l * l * 0.5 and this one doubles its input. At 2.5, l = 0.5 gives
    // 0.125 and so 0.25; at 7 the clamp holds l at 0, the same as at 5.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{2.5f, 0.25f}, Case{5.0f, 0.0f}, Case{7.0f, 0.0f}}) {
        EXPECT_NEAR(helper->EvaluateCurveOffset(c.distance), c.offset, 1e-5f) << c.distance;
    }
    // A height of zero takes the rows out of the layout, leaving only the constant -0.05 in y.
    auto* item = Ui("Item", root->transform(), 0.0f);
    item->transform()->SetPosition({3.0f, 9.0f, 4.0f});
    auto* anchor = engine::GameObject::Create("Anchor");
    helper->SetAnimationCurveData(anchor);
    EXPECT_NEAR(item->transform()->position().z, 0.0f, 1e-5f);
    // Moving x to 0 tells the recorded x from the current one. The height is 2.5 from the anchor
    // at 0, so the next update must give 0.25 + 3 - 1.7 = 1.55.
    item->transform()->SetPosition({0.0f, 2.5f, 0.0f});
    Frames(1);
    EXPECT_NEAR(item->transform()->position().x, 0.25f + 3.0f - 1.7f, 1e-4f) << "recorded x plus the wide-screen shift";
    EXPECT_NEAR(item->transform()->position().y, 2.5f, 1e-5f);
    // Deactivation reaches OnDisable, which clears the running flag; only another
    // SetAnimationCurveData call sets it again.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(helper->IsRunning()) << "disabling stops the bending and enabling does not restart it";
}

TEST_F(LayoutTest, NoActiveChildOrNoRectangleLaysOutNothing) {
    auto* root = Ui("List", nullptr);
    auto* helper = root->AddComponent<AnimationCurveHelper>();
    auto* anchor = engine::GameObject::Create("Anchor");
    auto* hidden = Ui("Hidden", root->transform());
    hidden->SetActive(false);
    // The only child is inactive, so the list of active children is empty.
    helper->SetAnimationCurveData(anchor);
    EXPECT_FALSE(helper->IsRunning());
    auto* plain = engine::GameObject::Create("Plain");
    plain->transform()->SetParent(root->transform(), false);
    // Index 0 makes the plain object the first active child, the one whose rectangle is checked.
    // The item added behind it has a rectangle, but that does not help.
    plain->transform()->SetSiblingIndex(0);
    plain->transform()->SetPosition({1.0f, 5.0f, 0.0f});
    Ui("Item", root->transform());
    helper->SetAnimationCurveData(anchor);
    EXPECT_FALSE(helper->IsRunning());
    EXPECT_TRUE(helper->m_Items.empty());
    // The rectangle check comes before the children are moved, so the height is still the one set
    // above.
    EXPECT_EQ(plain->transform()->position().y, 5.0f);
}

TEST_F(LayoutTest, CardsCloseTheGapOfAHiddenCard) {
    auto* row = Ui("Row", nullptr);
    auto* sort = row->AddComponent<SmoothTranslateSortObj>();
    sort->SmoothTranslateSort(true);  // before start: no container, nothing happens
    // This frame runs Start, which stores the container that the sort needs.
    Frames(1);
    std::vector<engine::GameObject*> cards;
    for (int i = 0; i < 3; ++i) cards.push_back(Ui("Card" + std::to_string(i), row->transform()));
    // An object without a rectangle transform is neither moved nor given a slot.
    auto* plain = engine::GameObject::Create("NotUi");
    plain->transform()->SetParent(row->transform(), false);
    cards[1]->SetActive(false);
    sort->SmoothTranslateSort(true);
    EXPECT_EQ(cards[0]->transform()->localPosition().x, -640.0f);
    // With card 1 hidden, card 2 takes slot 1: 148 - 640 = -492.
    EXPECT_EQ(cards[2]->transform()->localPosition().x, -492.0f);
    EXPECT_EQ(plain->transform()->localPosition().x, 0.0f);

    cards[1]->SetActive(true);
    // Card 1 takes slot 1 again and card 2 is pushed to slot 2, at 296 - 640 = -344. Card 0
    // already stands on its target.
    sort->SmoothTranslateSort(false);
    EXPECT_EQ(cards[0]->GetComponent<uTools::uTweenLocalPosition>(), nullptr) << "a card in place starts no tween";
    ASSERT_NE(cards[1]->GetComponent<uTools::uTweenLocalPosition>(), nullptr);
    Frames(12);
    EXPECT_NEAR(cards[1]->transform()->localPosition().x, -492.0f, 1e-3f);
    EXPECT_NEAR(cards[2]->transform()->localPosition().x, -344.0f, 1e-3f);
}

TEST_F(LayoutTest, NoDrawBlockEmitsNothing) {
    auto* block = Ui("Block", nullptr)->AddComponent<NoDrawBlock>();
    EXPECT_EQ(block->mesh().currentVertCount(), 0);
    // The counterpart to the check above: it shows that meshes do get built here, so the zero
    // comes from the override and not from a mesh that was never filled.
    auto* image = Ui("Image", nullptr)->AddComponent<engine::Image>();
    EXPECT_GT(image->mesh().currentVertCount(), 0) << "a plain graphic draws its rectangle";
}

}  // namespace
