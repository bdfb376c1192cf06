// "notice.json" as the notice manager reads and shows it: duplicate kinds, show flags, files that
// fail, the once-a-day and once-per-version rules on the local clock, the message-box form, and
// the two notice panels (built-in and bundled) and the custom texts end to end.
#include <gtest/gtest.h>

#include <fstream>

#include "base/Clock.h"
#include "base/testing/TestSupport.h"
#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"
#include "core/DebugLog.h"
#include "data/PlayerPrefsX.h"
#include "data/StringConst.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/LogCapture.h"
#include "launch/LoginNoticeManager.h"
#include "launch/testing/TestSupport.h"
#include "resources/PanelManager.h"
#include "resources/bundles/AssetBundleModule.h"
#include "apps/orbit-bundle/PackageBuilder.h"
#include "base/Files.h"

namespace {

using K = NoticeInfoType;

class NoticeFilesTest : public launchtest::LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        notices_.CloseNoticeUI();
        engine::PlayerPrefs::DeleteAll();
        DebugLog::ResetForTests();
        AppFramework::ResetToStandIns();
        LaunchTest::TearDown();
    }
    bool Load(const std::string& text) {
        const auto path = dir_.path() / "notice.json";
        std::ofstream(path) << text;
        return notices_.Load(path.string());
    }
    bool Show(K kind, bool force = false, const std::string& url = "") {
        return notices_.ShowNoticeUI(kind, nullptr, "", url, force);
    }
    AppFramework::StandInUi& Ui() { return dynamic_cast<AppFramework::StandInUi&>(*AppFramework::CoreServices::Get().ui); }
    UI_LoginNotice_Panel_Update* Panel() { return notices_.noticePanel(); }
    // The open panel's button, then the frame that ends a close.
    void Press() {
        ASSERT_NE(Panel(), nullptr);
        Panel()->m_ButtonGoto->onClick().Invoke();
        engine::Runtime::Instance().Step(0.0f);
    }

    engine::LogCapture& log = log_;
    LoginNoticeManager notices_;
};

TEST_F(NoticeFilesTest, LoadingKindsFlagsAndFailures) {
    EXPECT_FALSE(notices_.CheckNoticeExist(K::LoginNotice)) << "no flags before a load";
    ASSERT_TRUE(Load(R"([{"type": 3, "title": "first"}, null, {"type": 3, "show": 1, "title": "second"},
                        {"type": 0, "show": 1}, {"type": 5, "show": 1}, {"type": 1, "show": 1, "title": "closed"},
                        {"type": 1, "title": "again"}])"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ShowNoticeUI Error: Notice Type [LoginNotice] is exist!"));
    EXPECT_TRUE(notices_.CheckNoticeExist(K::LoginNotice)) << "the dropped duplicate's show flag counts";
    ASSERT_TRUE(Show(K::CloseServerNotice));
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->m_TextTitle->text(), "closed") << "the first of a kind is kept";
    notices_.CloseNoticeUI();
    for (K k : {K::None, K::Num, K::UpdateNotice, static_cast<K>(-1)}) EXPECT_FALSE(notices_.CheckNoticeExist(k));
    EXPECT_TRUE(notices_.CheckNoticeExist(K::CloseServerNotice));

    // Not a list: no notices, the flags of the earlier file stay, and the load still succeeds.
    EXPECT_TRUE(Load(R"({"type": 3})"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Notice Parse Error:base node is not list"));
    EXPECT_TRUE(notices_.CheckNoticeExist(K::CloseServerNotice));
    EXPECT_FALSE(Show(K::LoginNotice));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ShowNoticeUI Error: can't find _eNoticeType[LoginNotice]"));

    // An element that is neither an object nor null fails the load; what came before it stays.
    EXPECT_FALSE(Load(R"([{"type": 2, "show": 1}, 7, {"type": 4}])"));
    EXPECT_TRUE(Show(K::UpdateNotice));
    EXPECT_FALSE(Show(K::ForceUpdateNotice));
}

TEST_F(NoticeFilesTest, OnceADayAndOncePerVersionOnTheLocalClock) {
    auto clock = std::make_shared<base::FakeClock>(base::DateTime(2025, 3, 1, 15, 0, 0), base::TimeSpan::FromHours(8));
    base::ScopedClock scoped(clock);  // local 23:00
    ASSERT_TRUE(Load(R"([{"type": 3, "onceoneday": 1}, {"type": 1, "onceoneday": 1, "noticeversion": "1.0.2"},
                        {"type": 2, "onceoneday": 1, "noticeversion": "0.0.0"}, {"type": 4}])"));
    // Without a version: once a day, by local midnight.
    EXPECT_TRUE(Show(K::LoginNotice));
    EXPECT_FALSE(Show(K::LoginNotice)) << "the same day";
    EXPECT_TRUE(Show(K::LoginNotice, /*force=*/true));
    clock->Advance(base::TimeSpan::FromHours(2));  // local 01:00 the next day
    EXPECT_TRUE(Show(K::LoginNotice));

    // A new version shows at once and is remembered; then the day rule holds it.
    PlayerPrefsX::Set("NoticePrefsKey", JsonValue::parse(R"([{"type": 1, "version": "1.0.1"}])"));
    ASSERT_TRUE(Load(R"([{"type": 3, "onceoneday": 1}, {"type": 1, "onceoneday": 1, "noticeversion": "1.0.2"},
                        {"type": 2, "onceoneday": 1, "noticeversion": "0.0.0"}, {"type": 4}])"));
    EXPECT_TRUE(Show(K::CloseServerNotice));
    EXPECT_EQ(PlayerPrefsX::Get("NoticePrefsKey")->dump(), R"([{"type":1,"version":"1.0.2"}])");
    EXPECT_FALSE(Show(K::CloseServerNotice)) << "seen, and the same day";
    // 0.0.0 counts as new every time.
    EXPECT_TRUE(Show(K::UpdateNotice));
    EXPECT_TRUE(Show(K::UpdateNotice));
    // Without the rule: every call.
    EXPECT_TRUE(Show(K::ForceUpdateNotice));
    EXPECT_TRUE(Show(K::ForceUpdateNotice));

    // A forced showing remembers a new version but leaves the stored time alone.
    const std::string tick = engine::PlayerPrefs::GetString("LoginNoticeDataTimeTick", "");
    clock->Advance(base::TimeSpan::FromHours(1));
    ASSERT_TRUE(Load(R"([{"type": 1, "onceoneday": 1, "noticeversion": "1.0.3"}])"));
    EXPECT_TRUE(Show(K::CloseServerNotice, /*force=*/true));
    EXPECT_EQ(PlayerPrefsX::Get("NoticePrefsKey")->dump(), R"([{"type":1,"version":"1.0.3"},{"type":2,"version":"0.0.0"}])")
        << "the other kinds' versions stay remembered";
    EXPECT_EQ(engine::PlayerPrefs::GetString("LoginNoticeDataTimeTick", ""), tick);
}

TEST_F(NoticeFilesTest, TheMessageBoxFormFormatsItsOneArgumentTable) {
    struct Case {
        const char* name;
        const char* notice;
        const char* url;
        std::string text;
    };
    const std::string launcher301 = *StringConst::GetText(301);
    const Case cases[] = {
        {"launcher text with a size", R"({"type": 2, "messagebox": 1})", "12.5", base::Format(launcher301, 12.5)},
        {"launcher text with a text", R"({"type": 2, "messagebox": 1})", "big", base::Format(launcher301, "big")},
        {"own content", R"({"type": 2, "messagebox": 1, "stringconst": 1, "content": "get {0} now"})", "x", "get x now"},
        // A content that is no valid format text is shown as it stands, never an exception.
        {"broken format", R"({"type": 2, "messagebox": 1, "stringconst": 1, "content": "50% {off} {"})", "3", "50% {off} {"},
        {"missing argument", R"({"type": 2, "messagebox": 1, "stringconst": 1, "content": "a {1} b"})", "3", "a {1} b"},
    };
    EXPECT_NE(base::Format(launcher301, 12.5).find("12.50"), std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Load(std::string("[") + c.notice + "]"));
        int pressed = 0;
        ASSERT_TRUE(notices_.ShowNoticeUI(K::UpdateNotice, [&](engine::GameObject* go) { pressed += go == nullptr; }, "",
                                          c.url, false));
        ASSERT_FALSE(Ui().boxes.empty());
        EXPECT_EQ(Ui().boxes.back().content, c.text);
        EXPECT_EQ(Ui().boxes.back().title, "");
        (*Ui().boxes.back().onOk)();
        EXPECT_EQ(pressed, 1) << "confirmed with no object";
        EXPECT_TRUE(Ui().boxes.empty()) << "the action closes its box";
        EXPECT_EQ(Panel(), nullptr) << "no panel";
    }
}

// Both panels end to end: the built-in one for a close-server notice, the bundled one (built by the
// bundle tool) for a login notice; each shown, its button pressed, closed; a second showing while
// one is open reuses it.
TEST_F(NoticeFilesTest, ThePanelsAreCreatedShownPressedAndClosed) {
    const std::string builtIn = base::ReadAllText(package() / "Resources" / "UIPrefab" / "UI_ServerNotice_Panel.prefab.json");
    std::string bundled = builtIn;
    bundled.replace(bundled.find("UI_ServerNotice_Panel"), std::string("UI_ServerNotice_Panel").size(), "UI_ServerNotice2_Panel");
    const std::filesystem::path content = dir_.path() / "content";
    base::CreateDirectories(content / "UI");
    base::WriteAllText(content / "bundles.json", R"({"bundles": [{"name": "ui/ui_notice.orbit3d", "folder": "UI"}]})");
    base::WriteAllText(content / "UI" / "UI_ServerNotice2_Panel.prefab.json", bundled);
    orbit_bundle::PackageOptions options;
    options.content = content;
    options.out = package();
    orbit_bundle::BuildPackage(options);
    AssetBundleModule::Initialize();
    AssetBundleModule& loader = *AssetBundleModule::GetInst();
    bool preloaded = false;
    loader.StartCoroutine(loader.PreloadOnStart([&preloaded] { preloaded = true; }));
    ASSERT_TRUE(RunUntil([&] { return preloaded; }, 60));

    ASSERT_TRUE(Load(R"([{"type": 1, "show": 1, "title": "Closed", "content": "Back soon", "btntext": "Retry", "skip": 1},
                        {"type": 3, "show": 1, "title": "News", "content": "Hello", "btntext": "Read", "skip": 1,
                         "url": "https://news.example"}])"));
    struct Case {
        K kind;
        const char* path;
        bool withAction;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {K::CloseServerNotice, "UIPrefab/UI_ServerNotice_Panel", true, {}},
        {K::LoginNotice, "UI_ServerNotice2_Panel", false, {"https://news.example"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Application::ClearOpenedURLs();
        int ran = 0;
        std::function<void(engine::GameObject*)> action;
        if (c.withAction) action = [&](engine::GameObject* go) { ran += go != nullptr; };
        ASSERT_TRUE(notices_.ShowNoticeUI(c.kind, action, "", "", false));
        ASSERT_TRUE(RunUntil([&] { return Panel() != nullptr; }, 60));
        EXPECT_NE(AppFramework::PanelManager::OpenPanel(c.path), nullptr);
        EXPECT_EQ(Panel()->m_NoticeType, c.kind);
        UI_LoginNotice_Panel_Update* first = Panel();
        // A second showing while it is open fills the same panel.
        ASSERT_TRUE(notices_.ShowNoticeUI(c.kind, action, "Again", "", true));
        EXPECT_EQ(Panel(), first);
        EXPECT_EQ(Panel()->m_TextBtn->text(), "Again");
        Press();
        EXPECT_EQ(ran, c.withAction ? 1 : 0);
        EXPECT_EQ(engine::Application::openedURLs(), c.opened);
        EXPECT_EQ(Panel(), nullptr) << "skip closes the panel";
        EXPECT_EQ(AppFramework::PanelManager::OpenPanel(c.path), nullptr);
    }

    // Closed by the manager (as at logout).
    ASSERT_TRUE(Show(K::CloseServerNotice));
    ASSERT_NE(Panel(), nullptr);
    notices_.CloseNoticeUI();
    engine::Runtime::Instance().Step(0.0f);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(AppFramework::PanelManager::OpenPanel("UIPrefab/UI_ServerNotice_Panel"), nullptr);
    notices_.CloseNoticeUI();  // nothing open: nothing happens
}

// Given texts without a record: a new built-in panel, or the open one.
TEST_F(NoticeFilesTest, CustomTextsUseTheOpenPanelOrANewBuiltInOne) {
    int ran = 0;
    notices_.ShowNoticeUICustom("T", "Body", "Go", "https://x", [&](engine::GameObject*) { ++ran; }, false);
    UI_LoginNotice_Panel_Update* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(AppFramework::PanelManager::OpenPanel("UIPrefab/UI_ServerNotice_Panel"), nullptr);
    EXPECT_EQ(panel->m_TextTitle->text(), "T");
    EXPECT_EQ(panel->m_TextContent->text(), "Body");
    Press();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Panel(), panel) << "no skip: stays open";

    engine::Application::ClearOpenedURLs();
    notices_.ShowNoticeUICustom("T2", "Body2", "Open", "https://y", nullptr, true);
    EXPECT_EQ(Panel(), panel) << "the open panel is reused";
    EXPECT_EQ(panel->m_TextTitle->text(), "T2");
    Press();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{"https://y"});
    EXPECT_EQ(ran, 1);

    // No caption: the button is hidden.
    notices_.ShowNoticeUICustom("T3", "B", "", "", nullptr, true);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->m_ButtonGoto->gameObject()->activeSelf());
}

}  // namespace
