/*
 * Checks that the localised components fill their texts and images when the first frame runs. The
 * fixture writes one small text table into a temporary folder and makes it the configuration
 * source, so the LanguageService loads it when a component first asks. The tests build objects,
 * set fields, step one frame and compare the label texts. The last test goes through an object
 * template instead, which covers the registered type and field names.
 */
#include "data/LocalisedWidgets.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "data/ConfigSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/Runtime.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"

namespace {

using engine::GameObject;

class LocalisedWidgetsTest : public engine::EngineTest {
protected:
    // The table is stored by column: position 0 of both arrays forms the row 0/"zero", position 1
    // the row 5/"five". No other table exists, so other types have no entry. The source has to be
    // set before anything touches the service, since the tables load on its creation.
    void SetUp() override {
        std::filesystem::create_directories(root_.path() / "Config/string");
        base::WriteAllText(root_.path() / "Config/string/StringConfig_Interface.json",
                           R"({"id":[0,5],"string":["zero","five"]})");
        ConfigSource::Set(std::make_shared<FolderConfigSource>(root_.path().string()));
    }
    void TearDown() override {
        ConfigSource::Set(nullptr);
        // The singleton would otherwise carry its loaded tables into the next test, which writes
        // its own folder.
        LanguageService::Clear();
        engine::EngineTest::TearDown();
    }
    // The initial text acts as a marker: if it is still there after a frame, the component left
    // the label alone.
    static engine::Text* Label(const char* name, const char* initial) {
        auto* text = GameObject::Create(name)->AddComponent<engine::Text>();
        text->SetText(initial);
        return text;
    }
    // Start has not run when AddComponent returns, so the tests can set fields first and then step
    // a frame to trigger it.
    static void Frame() { engine::Runtime::Instance().Step(0.016f); }
    base::testing::TempDir root_;
};

TEST_F(LocalisedWidgetsTest, TextsAndImagesAreFilledOnStart) {
    // Covers id 0 as a real id, an ordinary id, a negative id that keeps the designer's text, and
    // a miss.
    const std::tuple<int, TextType, const char*> cases[] = {
        {0, TextType::INTERFACE, "zero"}, {5, TextType::INTERFACE, "five"}, {-1, TextType::INTERFACE, "designer"},
        {1, TextType::DESC, "ERROR_TEXT"},  // a type without a table
    };
    std::vector<engine::Text*> texts;
    for (auto [id, type, expected] : cases) {
        engine::Text* text = Label("label", "designer");
        auto* lt = text->gameObject()->AddComponent<LanguageText>();
        lt->ID = id;
        lt->Type = type;
        texts.push_back(text);
    }
    std::vector<std::pair<engine::Image*, int>> sprites;
    // The hook records calls in place of loading sprites. It captures a local by reference, so it
    // has to be replaced before the test returns.
    DataHooks::setImageSprite = [&](engine::Image* image, UIConfigTypeEnum type, int id) {
        EXPECT_EQ(type, UIConfigTypeEnum::Icon);
        sprites.emplace_back(image, id);
    };
    auto* image = GameObject::Create("icon")->AddComponent<engine::Image>();
    auto* shown = image->gameObject()->AddComponent<LanguageImage>();
    shown->ImageId = 12;
    shown->CfgType = UIConfigTypeEnum::Icon;
    GameObject::Create("none")->AddComponent<engine::Image>()->gameObject()->AddComponent<LanguageImage>();  // id 0

    Frame();
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i]->text(), std::get<2>(cases[i])) << i;
    // Exactly one call is expected: the second image keeps the default id 0 and must not reach the
    // hook.
    EXPECT_EQ(sprites, (std::vector<std::pair<engine::Image*, int>>{{image, 12}}));
    DataHooks::setImageSprite = [](engine::Image*, UIConfigTypeEnum, int) {};
}

TEST_F(LocalisedWidgetsTest, AccountLabelsSwitchBetweenTheTwoLanguages) {
    GameObject* screen = GameObject::Create("screen");
    auto* change = screen->AddComponent<LauangeChange>();
    // The member defaults to English, so a Chinese result proves that Start reads the field.
    change->_lauange = Lauange::Chinese;
    engine::Text* pay1 = Label("pay1", "");
    engine::Text* pay2 = Label("pay2", "");
    engine::Text* guide = Label("guide", "");
    engine::Text* guestGuide = Label("guestGuide", "");
    // Two refs in one list show that the whole list is filled, not just its first entry.
    change->pay = {pay1, pay2};
    change->guide1 = {guide};
    change->guestGuide = {guestGuide};  // every other label is empty and is skipped

    Frame();
    EXPECT_EQ(LauangeChange::lauange, Lauange::Chinese);
    EXPECT_TRUE(LauangeChange::lauangeChangeSignInOrOut);
    EXPECT_TRUE(LauangeChange::lauangeChangeTextField);
    EXPECT_EQ(pay1->text(), "支   付");
    EXPECT_EQ(pay2->text(), "支   付");
    EXPECT_EQ(guide->text(), "<color=black>通过点击\"注册\"按钮，同意 </color><color=blue>我们的条款</color>");

    // Takes effect at once, with no further frame, because the switch writes the texts directly.
    change->english();
    EXPECT_EQ(LauangeChange::lauange, Lauange::English);
    EXPECT_EQ(pay1->text(), "Pay");
    EXPECT_EQ(guestGuide->text(), "Notice: Your account haven't bound with email. ");
    EXPECT_EQ(guide->text(), "<color=black>Click Register and agree </color><color=blue>Terms of User</color>");
}

TEST_F(LocalisedWidgetsTest, TemplateFieldsReachTheComponents) {
    // Both registrations come before Instantiate, which finds component types by name.
    engine::RegisterUIComponents();
    RegisterLocalisedWidgets();
    // Here 1 stands for English and Type 0 for INTERFACE. The ref 2 points to the child with id 2,
    // which appears later in the document, so this also checks that refs to later objects resolve.
    GameObject* screen = engine::ObjectDocument::Instantiate(std::string_view(R"({
        "name": "screen",
        "components": [{"type": "LauangeChange", "_lauange": 1, "signIn": [{"ref": 2}]}],
        "children": [{"name": "signIn", "id": 2, "components": [{"type": "Text", "text": "?"}]},
                     {"name": "title", "components": [{"type": "Text", "text": "?"},
                                                       {"type": "LanguageText", "ID": 5, "Type": 0}]}]})"));
    ASSERT_NE(screen, nullptr);
    Frame();
    EXPECT_EQ(screen->transform()->Find("signIn")->gameObject()->GetComponent<engine::Text>()->text(), "Sign In");
    EXPECT_EQ(screen->transform()->Find("title")->gameObject()->GetComponent<engine::Text>()->text(), "five");
}

}  // namespace
