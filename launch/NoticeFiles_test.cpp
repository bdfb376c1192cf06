// "notice.json" as the notice manager reads and shows it: duplicate kinds, show flags, files that
// fail, the once-a-day and once-per-version rules on the local clock, and the message-box form.
#include <gtest/gtest.h>

#include <fstream>

#include "base/Clock.h"
#include "base/testing/TestSupport.h"
#include "core/CoreServices.h"
#include "core/CoreStandIns.h"
#include "core/DebugLog.h"
#include "data/PlayerPrefsX.h"
#include "data/StringConst.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/LogCapture.h"
#include "launch/LaunchStandIns.h"

namespace {

using K = NoticeInfoType;

class NoticeFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        DebugLog::SetEnableState(true);
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        DebugLog::ResetForTests();
        AppFramework::CoreServices::Get().ResetToStandIns();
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

    base::testing::TempDir dir_{"orbit-notice"};
    engine::LogCapture log_;
    LoginNoticeManager notices_;
};

TEST_F(NoticeFilesTest, LoadingKindsFlagsAndFailures) {
    EXPECT_FALSE(notices_.CheckNoticeExist(K::LoginNotice)) << "no flags before a load";
    ASSERT_TRUE(Load(R"([{"type": 3, "title": "first"}, null, {"type": 3, "show": 1, "title": "second"},
                        {"type": 0, "show": 1}, {"type": 5, "show": 1}, {"type": 1, "show": 1}])"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "ShowNoticeUI Error: Notice Type [LoginNotice] is exist!"));
    EXPECT_TRUE(notices_.CheckNoticeExist(K::LoginNotice)) << "the dropped duplicate's show flag counts";
    ASSERT_TRUE(Show(K::LoginNotice));
    EXPECT_EQ(notices_.shown.back().title, "first");
    for (K k : {K::None, K::Num, K::UpdateNotice, static_cast<K>(-1)}) EXPECT_FALSE(notices_.CheckNoticeExist(k));
    EXPECT_TRUE(notices_.CheckNoticeExist(K::CloseServerNotice));

    // Not a list: no notices, the flags of the earlier file stay, and the load still succeeds.
    EXPECT_TRUE(Load(R"({"type": 3})"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Notice Parse Error:base node is not list"));
    EXPECT_TRUE(notices_.CheckNoticeExist(K::CloseServerNotice));
    EXPECT_FALSE(Show(K::LoginNotice));
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "ShowNoticeUI Error: can't find _eNoticeType[LoginNotice]"));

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
        EXPECT_TRUE(notices_.shown.empty()) << "no panel";
    }
}

}  // namespace
