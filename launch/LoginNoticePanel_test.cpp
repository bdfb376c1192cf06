// The notice panel on a hand-built panel: the body as one text or as list pieces, the caption
// hiding the button, the button's action or address, the force-update texts, and the links.
#include "launch/LoginNoticePanel.h"

#include <gtest/gtest.h>

#include "data/StringConst.h"
#include "engine/app/Application.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/lists/UIDiffSizeWarpContent.h"
#include "ui/text/TextPic.h"

namespace {

// Builds the panel's objects by hand under one root, so each test can call the Show methods
// directly and read the widgets back. root_ is a Ref that reads null once its object is destroyed,
// and Open() relies on this to tell whether a press closed the panel.
class NoticePanelTest : public engine::EngineTest {
protected:
    // Also called in the middle of a test to rebuild a closed panel, so it must replace root_ and,
    // through Make, panel_ on each call.
    void SetUp() override {
        engine::Application::ClearOpenedURLs();
        root_ = engine::GameObject::Create("UI_ServerNotice2_Panel");
        root_->AddComponent<engine::RectTransform>();
        // Built inactive, as a template's fields are set before its components wake.
        root_->SetActive(false);
        Make(withList_);
        // Waking comes after Make so that the components start with their references filled. The
        // link test calls no Show method and depends on this activation alone.
        root_->SetActive(true);
    }
    // withList decides where the body goes: with m_ContentWarp left empty it is shown in the one
    // text, otherwise as list items.
    void Make(bool withList) {
        auto* title = Child("Title")->AddComponent<engine::Text>();
        auto* body = Child("Content")->AddComponent<TextPic>();
        body->gameObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({300.0f, 40.0f});
        engine::GameObject* btn = Child("Btn");
        auto* button = btn->AddComponent<engine::Button>();
        engine::GameObject* caption = engine::GameObject::Create("Caption");
        caption->AddComponent<engine::RectTransform>();
        caption->transform()->SetParent(btn->transform(), false);
        panel_ = root_->AddComponent<UI_LoginNotice_Panel_Update>();
        panel_->m_TextTitle = engine::Ref<engine::Text>(title);
        panel_->m_TextContent = engine::Ref<TextPic>(body);
        panel_->m_TextBtn = engine::Ref<engine::Text>(caption->AddComponent<engine::Text>());
        panel_->m_ButtonGoto = engine::Ref<engine::Button>(button);
        if (withList) panel_->m_ContentWarp = engine::Ref<UIDiffSizeWarpContent>(Child("List")->AddComponent<UIDiffSizeWarpContent>());
    }
    engine::GameObject* Child(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->transform()->SetParent(root_->transform(), false);
        return go;
    }
    void Press() { panel_->m_ButtonGoto->onClick().Invoke(); }
    bool Open() { return root_.get() != nullptr; }
    NoticeInfo Info(const char* json) { return NoticeInfo{JsonValue::parse(json)}; }

    bool withList_ = false;
    engine::Ref<engine::GameObject> root_;
    // A plain pointer to a component on root_'s object: after a close it must not be used until
    // SetUp has run again.
    UI_LoginNotice_Panel_Update* panel_ = nullptr;
};

TEST_F(NoticePanelTest, TheButtonRunsTheActionOrOpensTheAddressTable) {
    struct Case {
        const char* name;
        const char* notice;
        bool withAction;
        bool openAfter;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"action, skip: runs and closes, no address", R"({"type": 3, "skip": 1, "btntext": "Go", "url": "https://a"})", true,
         false, {}},
        {"action, no skip: runs and stays", R"({"type": 3, "btntext": "Go", "url": "https://a"})", true, true, {}},
        {"no action, skip: closes and opens", R"({"type": 3, "skip": 1, "btntext": "Go", "url": "https://a"})", false, false,
         {"https://a"}},
        {"no action, no address: stays", R"({"type": 3, "btntext": "Go"})", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases with skip destroy the panel and the others leave it for the next case. The third
        // case therefore reuses the second's panel, and its null action has to replace the one set
        // before, or no address would open.
        if (!Open()) SetUp();
        engine::Application::ClearOpenedURLs();
        int ran = 0;
        UI_LoginNotice_Panel_Update::ClickAction action;
        // Counts a run only when the action is handed the button's own object.
        if (c.withAction) action = [&](engine::GameObject* go) { ran += go == panel_->m_ButtonGoto->gameObject(); };
        panel_->ShowByNoticeInfo(Info(c.notice), action, "", "");
        Press();
        // A close takes effect at the end of a frame, so one step of zero length is needed before
        // Open() can report it.
        engine::Runtime::Instance().Step(0.0f);
        EXPECT_EQ(ran, c.withAction ? 1 : 0);
        EXPECT_EQ(Open(), c.openAfter);
        EXPECT_EQ(engine::Application::openedURLs(), c.opened);
    }
}

TEST_F(NoticePanelTest, TextsCaptionAndTheForceUpdateForm) {
    panel_->ShowByNoticeInfo(Info(R"({"type": 3, "title": "T", "content": "Body", "btntext": "Go", "url": "u"})"), nullptr,
                             "Mine", "https://mine");
    EXPECT_EQ(panel_->m_TextTitle->text(), "T");
    EXPECT_EQ(panel_->m_TextContent->text(), "Body");
    EXPECT_EQ(panel_->m_TextBtn->text(), "Mine") << "the caller's caption first";
    EXPECT_EQ(panel_->m_Url, "https://mine");
    EXPECT_TRUE(panel_->m_ButtonGoto->gameObject()->activeSelf());
    EXPECT_EQ(panel_->m_NoticeType, NoticeInfoType::LoginNotice);

    panel_->ShowByCustom("T", "B", "", "", nullptr, true);
    EXPECT_FALSE(panel_->m_ButtonGoto->gameObject()->activeSelf()) << "no caption hides the button";

    // With stringconst 0 a force-update notice takes texts 302 and 304 from StringConst and
    // ignores the record's "own"; with 1, as below, the record's title is used.
    panel_->ShowByNoticeInfo(Info(R"({"type": 4, "stringconst": 0, "title": "own", "btntext": "own"})"), nullptr, "", "");
    EXPECT_EQ(panel_->m_TextTitle->text(), *StringConst::GetText(302));
    EXPECT_EQ(panel_->m_TextBtn->text(), *StringConst::GetText(304));
    panel_->ShowByNoticeInfo(Info(R"({"type": 4, "stringconst": 1, "title": "own", "btntext": "own"})"), nullptr, "", "");
    EXPECT_EQ(panel_->m_TextTitle->text(), "own");
}

class NoticeListPanelTest : public NoticePanelTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which passes the flag to Make while building the
        // panel.
        withList_ = true;
        NoticePanelTest::SetUp();
    }
};

TEST_F(NoticeListPanelTest, TheBodyIsShownAsOneItemPerPiece) {
    // Splitting at each "\n|" gives "first", "", "second" and "third"; dropping the empty piece
    // leaves three, which is also the list's item count.
    panel_->ShowByCustom("T", "first\n|\n|second\n|third", "Go", "", nullptr, false);
    EXPECT_EQ(panel_->m_ContentLines, (std::vector<std::string>{"first", "second", "third"})) << "empty pieces dropped";
    EXPECT_FALSE(panel_->m_TextContent->gameObject()->activeSelf());
    EXPECT_EQ(panel_->m_ContentWarp->lstData.size(), 3u);
    engine::GameObject* item = engine::GameObject::Create("Item");
    auto* itemText = item->AddComponent<engine::Text>();
    // Calls the list's callback by hand in place of the list itself. The index counts from zero
    // over the kept pieces, so 1 is "second".
    panel_->m_ContentWarp->onInitializeItem(item, 1);
    EXPECT_EQ(itemText->text(), "second") << "a list item shows its piece";
}

TEST_F(NoticePanelTest, ALinkInTheBodyOpensWhileThePanelIsEnabled) {
    panel_->m_TextContent->onHrefClick().Invoke("https://link");
    EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{"https://link"});
    // Disabling has to remove the link listener: the second link adds nothing, and the count stays
    // at the one address opened before.
    panel_->SetEnabled(false);
    panel_->m_TextContent->onHrefClick().Invoke("https://other");
    EXPECT_EQ(engine::Application::openedURLs().size(), 1u);
}

}  // namespace
