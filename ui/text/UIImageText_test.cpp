// The digit row on real sprites of the UI table: copies of the first image for longer values,
// the surplus disabled for shorter ones, widths from what each image shows when the call runs.
#include "ui/text/UIImageText.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "ui/text/testing/TestSupport.h"

namespace {

class UIImageTextTest : public texttest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        auto* go = engine::GameObject::Create<engine::RectTransform>("Digits");
        go->transform()->SetParent(UIManager::UICanvasObj()->transform(), false);
        digits = go->AddComponent<UIImageText>();
        digits->Reset();
        digits->_zeroSpriteId = 10;
        digits->_spacing = 2;
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const auto& r : digits->digitImages()) {
            engine::Image* img = r.get();
            out.push_back(!img->enabled() ? "off" : img->sprite() ? img->sprite()->name() : "none");
        }
        return out;
    }
    UIImageText* digits = nullptr;
};

TEST_F(UIImageTextTest, AShorterValueDisablesTheSurplusAndSizesTheRow) {
    digits->SetValue("98765");
    Frames(10);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"d9", "d8", "d7", "d6", "d5"})) << "four copies of RawImg";
    // The digits' bundle is loaded by now, so the sprites land during the call and each width is
    // that of the new sprite (d1 2, d2 3, d0 1 pixels wide).
    digits->SetValue(120);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"d1", "d2", "d0", "off", "off"}));
    float expected = 2 * 2;
    for (int i = 0; i < 3; ++i) expected += digits->digitImages()[i]->preferredWidth();
    EXPECT_GT(expected, 4.0f);
    EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(digits->transform())->rect().width, expected);
    EXPECT_FLOAT_EQ(digits->digitImages()[1]->rectTransform()->anchoredPosition().x,
                    digits->digitImages()[0]->preferredWidth() + 2)
        << "laid out from the left edge with the gap";
    digits->SetValue("7");
    Frames(10);
    const auto asText = Shown();
    digits->SetValue(7);
    Frames(10);
    EXPECT_EQ(Shown(), asText);
    EXPECT_EQ(asText[0], "d7");
    digits->SetValue("");
    EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(digits->transform())->rect().width, 0.0f) << "clamped";
}

TEST_F(UIImageTextTest, WithoutRawImgNothingHappens) {
    auto* bare = engine::GameObject::Create<engine::RectTransform>("Bare")->AddComponent<UIImageText>();
    bare->SetValue("12");
    bare->SetSprite(11);
    EXPECT_TRUE(bare->digitImages().empty());
    EXPECT_EQ(bare->transform()->childCount(), 0);
}

}  // namespace
