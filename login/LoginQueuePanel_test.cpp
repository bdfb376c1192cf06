// The login queue panel driven through net/'s LoginQueueManager, and by the game entry's queue:
// the panel template comes from a built bundle through the real panel manager and bundle loader,
// frames stepped until it arrives.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "base/Clock.h"
#include "base/testing/TestSupport.h"
#include "data/ConfigSource.h"
#include "data/LanguageService.h"
#include "login/UI_LoginQueue_Panel_Update.h"
#include "login/testing/TestSupport.h"
#include "login/steps/ProcessGameEnter.h"
#include "net/Net.h"
#include "net/LoginQueueManager.h"
#include "resources/PanelManager.h"
#include "resources/SceneInstall.h"
#include "resources/testing/TestSupport.h"

namespace {

using AppFramework::PanelManager;
using engine::GameObject;
using resources::testing::Bytes;


class LoginQueuePanelTest : public resources::testing::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        resources::RegisterPanelComponents();
        UI_LoginQueue_Panel_Update::Register();
        GameObject::Create("UIRoot")->SetTag("GUIRoot");
        Package({{"ui_loginqueue_panel.orbit3d", "", {}, {{"UI_LoginQueue_Panel.prefab.json", Bytes(Template()), ""}}}});
        Init().TemplateDict = {{"ui_loginqueue_panel", "ui_loginqueue_panel.orbit3d"}};
    }

    virtual const char* Template() const { return logintest::kQueuePanelTemplate; }

    static LoginQueueManager& Queue() { return LoginQueueManager::Instance(); }
    static UI_LoginQueue_Panel_Update* Open() {
        GameObject* panel = PanelManager::OpenPanel(LoginQueueManager::kPanelPath);
        return panel == nullptr ? nullptr : panel->GetComponent<UI_LoginQueue_Panel_Update>();
    }

public:
    // The rows' steps; each is followed by a look for a newly opened panel.
    void Show(const std::string& text, std::optional<std::string> tag) {
        LoginQueueManager::ClickAction action;
        if (tag) action = [this, t = *tag](GameObject* clicked) { clicks.push_back(t + "@" + clicked->name()); };
        Queue().ShowLoginQueueUI(text, action);
        Note();
    }
    void Update(const std::string& text) {
        Queue().UpdateContent(text);
        Note();
    }
    void Close() {
        Queue().CloseNoticeUI();
        Note();
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            Note();
        }
    }
    void Note() {
        if (GameObject* panel = PanelManager::OpenPanel(LoginQueueManager::kPanelPath)) made.insert(panel->GetInstanceID());
    }

    std::vector<std::string> clicks;
    std::set<int> made;
};

struct Row {
    const char* what;
    std::function<void(LoginQueuePanelTest&)> steps;
    std::size_t panels;               // made in the row
    std::optional<std::string> text;  // none: no panel open at the end
    std::vector<std::string> clicks;  // after one press of the button
    bool openAfterClick;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.what; }

// Each row on a fresh engine and bundle loader: the template is loaded for the first time, so a
// creation stays in flight until the load ends (a loaded template makes the panel inside the show).
class QueuePanelRows : public LoginQueuePanelTest, public ::testing::WithParamInterface<Row> {};

const Row kRows[] = {
    {"first show creates one panel", [](auto& t) { t.Show("place 7", "a"); }, 1, "place 7", {"a@Btn_Leave"}, true},
    {"show while open: new text, only the latest handler",
     [](auto& t) {
         t.Show("place 7", "a");
         t.Step(6);
         t.Show("place 6", "b");
     },
     1, "place 6", {"b@Btn_Leave"}, true},
    {"update on the open panel changes the text only",
     [](auto& t) {
         t.Show("place 7", "a");
         t.Step(6);
         t.Update("place 5");
     },
     1, "place 5", {"a@Btn_Leave"}, true},
    {"close then show in the same frame makes a new panel",
     [](auto& t) {
         t.Show("place 7", "a");
         t.Step(6);
         t.Close();
         t.Show("place 3", "b");
     },
     2, "place 3", {"b@Btn_Leave"}, true},
    {"close, a frame, show: a new panel",
     [](auto& t) {
         t.Show("place 7", "a");
         t.Step(6);
         t.Close();
         t.Step(1);
         t.Show("place 3", "b");
     },
     2, "place 3", {"b@Btn_Leave"}, true},
    {"update while being created is lost",
     [](auto& t) {
         t.Show("place 7", "a");
         t.Update("place 6");
     },
     1, "place 7", {"a@Btn_Leave"}, true},
    {"close while being created is lost",
     [](auto& t) {
         t.Show("place 7", "a");
         t.Close();
     },
     1, "place 7", {"a@Btn_Leave"}, true},
    {"two shows before the creation make one panel, the refused request shows nothing",
     [](auto& t) {
         t.Show("place 7", "a");
         t.Show("place 6", "b");
     },
     1, "place 7", {"a@Btn_Leave"}, true},
    {"no callback: the button closes the panel", [](auto& t) { t.Show("place 7", std::nullopt); }, 1, "place 7", {},
     false},
    {"update and close before any panel do nothing",
     [](auto& t) {
         t.Update("place 1");
         t.Close();
     },
     0, std::nullopt, {}, false},
};

TEST_P(QueuePanelRows, ShowUpdateCloseAndClick) {
    const Row& r = GetParam();
    r.steps(*this);
    Step(6);
    EXPECT_EQ(made.size(), r.panels);
    EXPECT_LE(PanelManager::PanelCount(), 1u);
    UI_LoginQueue_Panel_Update* panel = Open();
    ASSERT_EQ(panel != nullptr, r.text.has_value());
    if (panel != nullptr) {
        EXPECT_EQ(panel->m_TextContent->text(), *r.text);
        EXPECT_EQ(panel->m_TextBtn->text(), "Leave") << "the caption stays";
        panel->m_Btn->onClick().Invoke();
        Step(1);
    }
    EXPECT_EQ(clicks, r.clicks);
    EXPECT_EQ(Open() != nullptr, r.openAfterClick);
}

INSTANTIATE_TEST_SUITE_P(LoginQueue, QueuePanelRows, ::testing::ValuesIn(kRows), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

class BarePanelTest : public LoginQueuePanelTest {
protected:
    const char* Template() const override { return R"({"name": "Bare"})"; }
};

TEST_F(BarePanelTest, APanelWithoutTheControllerShowsNothing) {
    Show("place 7", "a");
    Step(6);
    ASSERT_NE(PanelManager::OpenPanel(LoginQueueManager::kPanelPath), nullptr);
    Update("place 6");
    Close();
    Step(1);
    EXPECT_NE(PanelManager::OpenPanel(LoginQueueManager::kPanelPath), nullptr) << "no controller: nothing to close";
    EXPECT_TRUE(clicks.empty());
}

}  // namespace

// The game entry's queue on the real panel: the place shown at once, the newest place at the next
// refresh (more than 1000 ms on the tick count after the last), the panel closed when ready, and
// the button's press cancelling the entry.
TEST_F(LoginQueuePanelTest, GameEntryQueueDrivesThePanel) {
    auto clock = std::make_shared<base::FakeClock>(base::DateTime(2024, 6, 1));
    base::ScopedClock scoped(clock);
    // Hint text 39 from a table of its own, so that each place reads differently.
    base::testing::TempDir texts("queue-texts");
    std::filesystem::create_directories(texts.path() / "Config/string");
    std::ofstream(texts.path() / "Config/string/StringConfig_Hint.json") << R"({"id":[39],"string":["place {0}"]})";
    ConfigSource::Set(std::make_shared<FolderConfigSource>(texts.path().string()));
    LanguageService::Clear();
    const auto text = [](int place) { return "place " + std::to_string(place); };
    ProcessGameEnter step;
    step.Queue(12);
    Net::Instance()->StartCoroutine(step.Start());
    Step(6);
    UI_LoginQueue_Panel_Update* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_TextContent->text(), text(12));

    step.Queue(11);
    step.Queue(10);
    clock->Advance(base::TimeSpan::FromMilliseconds(1000));
    Step(1);
    EXPECT_EQ(panel->m_TextContent->text(), text(12)) << "exactly 1000 ms: not yet";
    clock->Advance(base::TimeSpan::FromMilliseconds(1));
    Step(1);
    EXPECT_EQ(panel->m_TextContent->text(), text(10)) << "the newest place only";

    // The button cancels: the step ends and closes its panel.
    panel->m_Btn->onClick().Invoke();
    EXPECT_EQ(step.state(), ProcessGameEnter::EnterState::CANCEL);
    Step(2);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(Net::Instance()->KeepQueue().empty()) << "no role list after a cancel";
    ConfigSource::Set(nullptr);
    LanguageService::Clear();
}
