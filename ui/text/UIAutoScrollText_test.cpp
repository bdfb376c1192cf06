// The ticker on its own timer manager and the tween kit: lines every 3 s in text order, the old
// line leaving and removed, the new one current at the display position.
#include "ui/text/UIAutoScrollText.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "ui/text/testing/TestSupport.h"

namespace {

class UIAutoScrollTextTest : public texttest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        auto point = [](const char* name, float y) {
            auto* go = engine::GameObject::Create(name);
            go->transform()->SetPosition({0, y, 0});
            return go;
        };
        auto* line = point("Line", 0);
        line->AddComponent<engine::Text>();
        ticker = engine::GameObject::Create("Ticker")->AddComponent<UIAutoScrollText>();
        ticker->chatText = line;
        ticker->content = point("Content", 0);
        ticker->bornPoint = point("Born", -100);
        ticker->gonePoint = point("Gone", 100);
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        auto* c = ticker->content->transform();
        for (int i = 0; i < c->childCount(); ++i) {
            if (!c->GetChild(i)->gameObject()->IsDestroyed()) out.push_back(c->GetChild(i)->GetComponent<engine::Text>()->text());
        }
        return out;
    }
    UIAutoScrollText* ticker = nullptr;
};

TEST_F(UIAutoScrollTextTest, LinesRollInEveryThreeSecondsInTextOrder) {
    ticker->tempText = {"a", "b", "c"};
    Frames(5, 0.5f);  // 2.5 s
    EXPECT_TRUE(Lines().empty());
    Frames(2, 0.5f);  // 3.5 s
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a"}));
    Frames(3, 0.5f);  // 5 s: moved in
    ASSERT_NE(ticker->currentItem(), nullptr);
    EXPECT_EQ(ticker->currentItem()->transform()->position(), (engine::Vector3{0, 0, 0}));
    Frames(2, 0.5f);  // 6 s: the step that begins at 6 s raises the next line
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a"}));
    Frames(1, 0.5f);  // 6.5 s
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "b"})) << "the old line leaves while the new one comes";
    Frames(3, 0.5f);  // 8 s
    EXPECT_EQ(Lines(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(ticker->currentItem()->GetComponent<engine::Text>()->text(), "b");
    Frames(6, 0.5f);  // 11 s
    EXPECT_EQ(Lines(), (std::vector<std::string>{"c"}));
    Frames(6, 0.5f);  // 14 s
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a"})) << "back to the first text";
}

TEST_F(UIAutoScrollTextTest, AnEmptyListShowsNothing) {
    Frames(30, 0.5f);
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
