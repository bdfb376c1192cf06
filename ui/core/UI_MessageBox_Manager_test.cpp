// Message boxes on the shipped built-in template, clicked through the real event system.
#include "ui/core/UI_MessageBox_Manager.h"

#include <gtest/gtest.h>

#include "data/LanguageMgr.h"
#include "data/StringConst.h"
#include "engine/core/GameObject.h"
#include "resources/PanelManager.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using engine::GameObject;

// The helpers look the box up afresh on each call, because a view pointer goes stale once its box
// is closed or replaced.
class MessageBoxTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Asking for the UI manager first gives the boxes a root to hang under; the first test
        // checks that parent.
        UIManager::GetInst();
        Frames(1);
    }
    static UI_MessageBox_Manager& Box() { return *UI_MessageBox_Manager::GetInst(); }
    // Exists() is tested before Box(), so looking for a view after the last close does not bring a
    // new instance into being through GetInst. Null means that no box is on screen.
    static UI_MessageBox_Update* View() { return UI_MessageBox_Manager::Exists() ? Box().View() : nullptr; }
    static std::string Content() { return View() ? View()->text_content.get()->text() : "<none>"; }
    static bool Shown(const engine::Ref<GameObject>& go) { return go.get()->activeSelf(); }
    void ClickOn(const engine::Ref<GameObject>& go) {
        uitest::Click(go.get(), [this](int n) { Frames(n); });
    }
    // A tap beside the dialog, on the background.
    void TapBackground() {
        uitest::ClickAt({20.0f, 20.0f}, [this](int n) { Frames(n); });
    }
    // Closing destroys the panel at the end of the frame.
    void Settle() { Frames(1); }
    void TearDown() override {
        // The waiting stack is class-wide and can hold records even when there is no instance, so
        // both are tested. Records left behind would shift the pending counts of the next test.
        if (UI_MessageBox_Manager::Exists() || UI_MessageBox_Manager::PendingCount() > 0) Box().ClearAll();
        UiFixture::TearDown();
    }
};

TEST_F(MessageBoxTest, TheThreeKindsLayOutTheirButtonsAndLabels) {
    LanguageMgr::Instance().SetSavedLanguage("English");
    // Text 106 is the fallback for an empty OK label. Pinning it here keeps a language problem
    // from looking like a layout failure further down.
    ASSERT_EQ(StringConst::GetText(106), "CONFIRM");
    Box().ShowMessageBox_OK("", "ok box", nullptr);
    UI_MessageBox_Update* view = View();
    ASSERT_NE(view, nullptr) << "the built-in template arrives inside the call";
    EXPECT_TRUE(Shown(view->btn_ok));
    EXPECT_FALSE(Shown(view->btn_cancel));
    EXPECT_FALSE(Shown(view->btn_close));
    EXPECT_FALSE(Shown(view->btn_bg));
    EXPECT_FALSE(Shown(view->text_title_obj));
    EXPECT_EQ(view->text_btn_ok.get()->text(), "CONFIRM");
    EXPECT_EQ(view->gameObject()->transform()->parent(), UIManager::GUIRoot()->transform());

    // The final false is isShowOkBtnIcon; the empty strings before it ask for the default labels.
    Box().ShowMessageBox_OKCancel("t", "two buttons", nullptr, nullptr, nullptr, nullptr, true, "", "", false);
    view = View();
    EXPECT_EQ(Content(), "two buttons");
    EXPECT_TRUE(Shown(view->btn_ok));
    EXPECT_TRUE(Shown(view->btn_cancel));
    EXPECT_EQ(view->text_btn_ok.get()->text(), "CONFIRM");
    EXPECT_EQ(view->text_btn_cancel.get()->text(), "CANCEL");
    EXPECT_FALSE(Shown(view->image_btn_icon_obj));
    EXPECT_EQ(view->text_title.get()->text(), "t");

    Box().ShowMessageBox_OKCancel("", "labels", nullptr, nullptr, nullptr, nullptr, true, "Yes", "No");
    EXPECT_EQ(View()->text_btn_ok.get()->text(), "Yes");
    EXPECT_EQ(View()->text_btn_cancel.get()->text(), "No");

    Box().ShowMessageBox_Tips("tips", nullptr);
    view = View();
    EXPECT_FALSE(Shown(view->btn_ok));
    EXPECT_FALSE(Shown(view->btn_cancel));
    EXPECT_FALSE(Shown(view->btn_close));
    EXPECT_TRUE(Shown(view->btn_bg));
}

TEST_F(MessageBoxTest, ClicksRunOnlyTheirActionAndTheBoxStaysUntilClosed) {
    std::vector<std::string> ran;
    Box().ShowMessageBox_OKCancel("", "choose", [&] { ran.push_back("ok"); }, [&] { ran.push_back("cancel"); }, nullptr,
                                  nullptr);
    UI_MessageBox_Update* view = View();
    ClickOn(view->btn_ok);
    EXPECT_EQ(ran, std::vector<std::string>{"ok"});
    EXPECT_EQ(View(), view) << "a box never closes itself";
    ClickOn(view->btn_cancel);
    EXPECT_EQ(ran, (std::vector<std::string>{"ok", "cancel"}));

    // An action that closes: the usual shape.
    Box().ShowMessageBox_OK("", "close me", [&] {
        ran.push_back("closing");
        UI_MessageBox_Manager::GetInst()->CloseUI();
    });
    ClickOn(View()->btn_ok);
    Settle();
    EXPECT_EQ(ran.back(), "closing");
    EXPECT_EQ(Content(), "choose") << "the replaced box came back";

    Box().ShowMessageBox_Tips("tap", [&] { ran.push_back("bg"); });
    TapBackground();
    EXPECT_EQ(ran.back(), "bg");
    EXPECT_EQ(Content(), "tap") << "a tap on the background leaves the tips box";
}

TEST_F(MessageBoxTest, StackOrderUniquenessAndClearAll) {
    // One row of a scenario: the operation, its content, and what must be true after the frame has
    // settled.
    struct Step {
        std::string op, content;
        std::string shown;  // the content on screen afterwards ("<none>": no box)
        std::size_t pending;
    };
    auto run = [&](const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.op == "unique") Box().ShowMessageBox_OK("", s.content, nullptr);
            // The last argument, false, is needUnique. The "unique" row leaves it at its default
            // of true, so the two rows differ only in whether the content is registered.
            if (s.op == "plain") Box().ShowMessageBox_OK("", s.content, nullptr, "", "", true, false);
            if (s.op == "close") UI_MessageBox_Manager::GetInst()->CloseUI();
            if (s.op == "clear") UI_MessageBox_Manager::GetInst()->ClearAll();
            Settle();
            EXPECT_EQ(Content(), s.shown) << s.op << " " << s.content;
            EXPECT_EQ(UI_MessageBox_Manager::PendingCount(), s.pending) << s.op << " " << s.content;
        }
    };
    // B replaces A and C replaces B, leaving A and B waiting. The refused A keeps C on screen and
    // the count at 2, then the closes unwind the stack from the newest: B, A, nothing.
    run({{"unique", "A", "A", 0}, {"unique", "B", "B", 1}, {"unique", "C", "C", 2},
         {"unique", "A", "C", 2},  // A waits on the stack: a duplicate changes nothing
         {"close", "", "B", 1}, {"close", "", "A", 0}, {"close", "", "<none>", 0}});
    EXPECT_FALSE(UI_MessageBox_Manager::Exists()) << "the last close drops the instance";

    // Only a needUnique box leaves an entry, so a plain P never blocks a unique one. The fourth
    // row is refused because the unique P still waits under the second plain P. Two closes later
    // the first plain P is showing and a unique P is accepted again.
    run({{"plain", "P", "P", 0}, {"unique", "P", "P", 1},  // unique beside a plain box of the same content
         {"plain", "P", "P", 2}, {"unique", "P", "P", 2},  // the unique P waits: refused
         {"close", "", "P", 1}, {"close", "", "P", 0},   // closing the unique P frees its content
         {"unique", "P", "P", 1}});
    EXPECT_EQ(Box().UIDs().size(), 1u);
    Box().ClearAll();

    // The second X is accepted only because ClearAll emptied the uniqueness entries along with the
    // stack; Y's hash must be gone too.
    run({{"unique", "X", "X", 0}, {"unique", "Y", "Y", 1}, {"clear", "", "<none>", 0}, {"unique", "X", "X", 0}});
    EXPECT_EQ(Box().UIDs(), std::vector<std::int32_t>{UI_MessageBox_Manager::ContentHash("X")});

    // CloseUI with nothing on screen but records waiting brings back the top one.
    run({{"unique", "Q", "Q", 1}});
    // The panel is closed through PanelManager, not the manager, so Q's view dies while X is still
    // waiting. The following close then has no view to close and must still pop X, taking the
    // count from 1 to 0.
    AppFramework::PanelManager::ClosePanelUI(View()->gameObject(), true);
    Settle();
    run({{"close", "", "X", 0}});
}

TEST_F(MessageBoxTest, ATipsBoxBackFromTheStackIsATipsBoxAgain) {
    int taps = 0;
    Box().ShowMessageBox_Tips("tips", [&] {
        ++taps;
        UI_MessageBox_Manager::GetInst()->CloseUI();
    });
    // Covering the tips box puts its record on the stack, so the later checks look at a view built
    // from the stored request, not from the original call.
    Box().ShowMessageBox_OK("", "over it", nullptr);
    Settle();
    UI_MessageBox_Manager::GetInst()->CloseUI();
    Settle();
    UI_MessageBox_Update* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Content(), "tips");
    EXPECT_FALSE(Shown(view->btn_ok));
    EXPECT_TRUE(Shown(view->btn_bg)) << "it can be tapped away";
    TapBackground();
    Settle();
    // One tap gives one call, so the action survived its time on the stack. That action also
    // closes the last box, which drops the instance.
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(UI_MessageBox_Manager::Exists());
}

}  // namespace
