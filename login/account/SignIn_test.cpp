// The sign-in screen against the loopback publisher service: request addresses byte for byte,
// the replies and what each changes, the per-frame views, the close button, the pages, and what
// happens without the SDK's app key or token.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "login/account/PublisherRequest.h"
#include "login/account/testing/AccountFixture.h"
#include "tools/devserver/http/HttpTestServer.h"

namespace {

using accounttest::AccountFixture;
using accounttest::kAppKey;
using accounttest::kClock;
using accounttest::kServiceToken;
using devserver::PublisherService;
using BrightArcade::BASDK;
using BrightArcade::BASDKConector;
using BrightArcade::PublisherPrefs;

class SignInTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        service.AddAccount("a+b/c=&d", "密码+1", "u-1", "tok-1");
        screen = OpenSignIn();
        ASSERT_NE(screen, nullptr);
    }
    void SignIn(const std::string& account, const std::string& password) {
        screen->UserInput->SetText(account);
        screen->PasswordInput->SetText(password);
        const std::size_t before = service.Targets().size();
        Click(screen->LoginBtn.get());
        ASSERT_TRUE(Served(before + 1));
    }
    SignInControl* screen = nullptr;
};

TEST_F(SignInTest, SignInAndSignOutAddressesCarryTheirValuesUnescaped) {
    // A sign-out before any sign-in on this screen has nothing to sign.
    Click(screen->SwitchBtn.get());  // hidden while signed out: the click reaches nothing
    EXPECT_TRUE(service.Targets().empty());
    screen->SignOutAsync();
    ASSERT_TRUE(Served(1));
    const std::string out = std::string("/user/signout?token=") + kServiceToken + "&appkey=" + kAppKey + "&_=" + kClock + "&sign=";
    EXPECT_EQ(service.Targets()[0], out + "_");

    SignIn("a+b/c=&d", "密码+1");
    EXPECT_EQ(service.Targets()[1], AccountQuery("/user/signin", "a+b/c=&d", "密码+1"));
    EXPECT_NE(service.Targets()[1].find("&password=40Hs7OrEKcxpBi8qt2FMhQ==&"), std::string::npos);
    EXPECT_EQ(screen->SignedQuery, std::string("account=a+b/c=&d&password=40Hs7OrEKcxpBi8qt2FMhQ==&token=") + kServiceToken +
                                       "&appkey=" + kAppKey + "&_=" + kClock);
    EXPECT_EQ(SignInPref(), 1);

    // Signed in, the switch button signs out with the sign-in's text signed for the sign-out path.
    Click(screen->SwitchBtn.get());
    ASSERT_TRUE(Served(3));
    EXPECT_EQ(service.Targets()[2], out + PublisherService::Sign(*screen->SignedQuery, kAppKey + service.BaseUrl() + "/user/signout"));
    EXPECT_EQ(SignInPref(), 0);
    EXPECT_TRUE(service.Refusals().empty());
}

TEST_F(SignInTest, TheAddressCarriesTheSecondClockReading) {
    base::ScopedClock stepping(std::make_shared<accounttest::SteppingClock>(base::DateTime(2026, 12, 30, 12, 0, 0).Ticks()));
    SignIn("a+b/c=&d", "密码+1");
    const std::string signedClock = screen->SignedQuery->substr(screen->SignedQuery->rfind("&_=") + 3);
    ASSERT_EQ(service.Targets().size(), 1u);
    const std::string target = service.Targets()[0];
    const std::size_t at = target.find("&_=") + 3;
    const std::string sentClock = target.substr(at, target.find("&sign=") - at);
    EXPECT_EQ(std::stoll(sentClock), std::stoll(signedClock) + 1);
    EXPECT_EQ(std::stoll(signedClock), std::stoll(kClock));
    // The service checks the signature against what it was sent: the moved clock fails it.
    EXPECT_EQ(service.Refusals(), std::vector<std::string>{"bad sign /user/signin"});
    EXPECT_EQ(PanelText(screen->Worning), "Invalid signature");
    EXPECT_TRUE(Shown(screen->Worning));
}

}  // namespace

namespace {

struct ReplyRow {
    const char* what;
    std::string body;
    int status;
    bool emailBoundBefore;
    // After the reply:
    std::string warning;  // its text ("old" when untouched)
    bool warningShown;    // it was hidden before
    int flags;            // the preference and the SDK instance's flag (7 when untouched)
    bool emailBound;
    std::vector<std::string> events;
    std::string userInput;    // it showed "typed"
    const char* logged;       // a line that must be on the log ("" for none)
    bool emailChecked;        // the sign-out line of the e-mail check was written
};

void PrintTo(const ReplyRow& r, std::ostream* os) { *os << r.what; }

class SignInReplies : public SignInTest, public ::testing::WithParamInterface<ReplyRow> {};

const ReplyRow kReplies[] = {
    {"error", R"(<Error Message="Wrong password"/>)", 200, true, "Wrong password", true, 7, true, {}, "typed", "", true},
    {"signed in, ids trimmed, e-mail False", "<User Account=\"acct\" BindEmail=\"False\"><Id> u-9 </Id><Token>\n tok-9 \n</Token></User>",
     200, true, "old", false, 1, false, {"login u-9 tok-9"}, "acct", "", false},
    {"signed in with an e-mail", R"(<User Account="acct" BindEmail="me@x.org"><Id>u</Id><Token>t</Token></User>)", 200, false,
     "old", false, 1, true, {"login u t"}, "acct", "", false},
    {"signed in, empty e-mail", R"(<User Account="acct" BindEmail=""><Id>u</Id><Token>t</Token></User>)", 200, true, "old", false, 1,
     false, {"login u t"}, "acct", "", false},
    {"signed in, no e-mail attribute", R"(<User Account="acct"><Id>u</Id><Token>t</Token></User>)", 200, true, "old", false, 1, true,
     {"login u t"}, "acct", "", true},
    {"signed in, a line break inside the id kept", "<User Account=\"acct\"><Id>\tu\n9\n</Id><Token>t</Token></User>", 200, true,
     "old", false, 1, true, {"login u\n9 t"}, "acct", "", true},
    {"signed out", "<User/>", 200, true, "old", false, 0, true, {"second"}, "", "Sign Out Success!", true},
    {"user with an id but no account", R"(<User Id="u"/>)", 200, false, "Error", false, 7, false, {}, "typed", "", true},
    {"signed in without a token", R"(<User Account="acct" BindEmail="a@b"><Id>u</Id></User>)", 200, false, "Error", false, 7, false,
     {}, "typed", "[SignIn] sign-in reply without the account's id or token", false},
    {"signed in without an id", R"(<User Account="acct"><Token>t</Token></User>)", 200, false, "Error", false, 7, false, {}, "typed",
     "[SignIn] sign-in reply without the account's id or token", false},
    {"not XML", R"({"stu":1})", 200, false, "old", false, 7, false, {}, "typed", "[SignIn] reply is not an XML document", false},
    {"error status with an XML body", R"(<Error Message="Busy"/>)", 500, false, "Busy", true, 7, false, {}, "typed",
     "[SignIn] HTTP/1.1 500", false},
};

INSTANTIATE_TEST_SUITE_P(Table, SignInReplies, ::testing::ValuesIn(kReplies));

TEST_P(SignInReplies, ChangeWhatTheirKindSays) {
    const ReplyRow& row = GetParam();
    BASDKConector::secondLoginEvent.Subscribe([this] { events.push_back("second"); });
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 7);
    BASDK::_Instance->IsSignInSuccess = 7;
    SignInControl::isEmailBind = row.emailBoundBefore;
    screen->UserInput->SetText("typed");
    screen->PasswordInput->SetText("typed-pw");
    account::SetPanelText(screen->Worning.get(), "old");
    service.Answer("/user/signin", row.body, row.status);
    screen->SignInAsync("acct", "pw");
    ASSERT_TRUE(Served(1));

    EXPECT_EQ(PanelText(screen->Worning), row.warning);
    EXPECT_EQ(Shown(screen->Worning), row.warningShown);
    EXPECT_EQ(SignInPref(), row.flags);
    EXPECT_EQ(BASDK::_Instance->IsSignInSuccess, row.flags);
    EXPECT_EQ(SignInControl::isEmailBind, row.emailBound);
    EXPECT_EQ(events, row.events);
    EXPECT_EQ(Text(screen->UserInput), row.userInput);
    if (*row.logged != '\0') {
        EXPECT_TRUE(Logged(row.logged)) << row.logged;
    }
    EXPECT_EQ(Logged("用户登出，不做绑定邮箱检测。"), row.emailChecked);
    // What the operation wrote before sending stays, whatever the reply.
    EXPECT_EQ(engine::PlayerPrefs::GetString("User"), "acct");
    EXPECT_EQ(PublisherPrefs::ReadPassword(), "pw");
}

TEST_F(SignInTest, ATransportFailureChangesNothingAndIsLogged) {
    BASDK::SetServiceAddress("https://127.0.0.1:" + std::to_string(devserver::HttpTestServer::ClosedPort()));
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 0);
    screen->SignInAsync("acct", "pw");
    ASSERT_TRUE(RunUntil([&] { return Logged("[SignIn] request failed"); }));
    EXPECT_EQ(SignInPref(), 0);
    EXPECT_EQ(BASDK::_Instance->IsSignInSuccess, 0);
    EXPECT_FALSE(Shown(screen->Worning));
    EXPECT_EQ(PanelText(screen->Worning), "");
    EXPECT_TRUE(events.empty());
}

}  // namespace

namespace {

struct ViewRow {
    const char* what;
    int pref;
    bool emailBound;
    bool signedInView, bindShown;
};

void PrintTo(const ViewRow& r, std::ostream* os) { *os << r.what; }

class SignInViews : public SignInTest, public ::testing::WithParamInterface<ViewRow> {};

INSTANTIATE_TEST_SUITE_P(Table, SignInViews,
                         ::testing::Values(ViewRow{"signed out", 0, false, false, false},
                                           ViewRow{"signed out, e-mail flag left set", 0, true, false, false},
                                           ViewRow{"signed in, e-mail bound", 1, true, true, false},
                                           ViewRow{"signed in, no e-mail", 1, false, true, true}));

// The view follows the preference and the e-mail flag every frame.
TEST_P(SignInViews, FollowThePreferenceEveryFrame) {
    const ViewRow& row = GetParam();
    engine::PlayerPrefs::SetString("User", "remembered");
    PublisherPrefs::WritePassword("kept-pw");
    screen->UserInput->SetText("typed");
    screen->PasswordInput->SetText("typed-pw");
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, row.pref);
    SignInControl::isEmailBind = row.emailBound;
    Frames(1);
    const bool in = row.signedInView;
    EXPECT_EQ(Shown(screen->AlreadyLoggedIn), in);
    EXPECT_EQ(Shown(screen->BindHint), row.bindShown);
    for (const auto* button : {&screen->LoginBtn, &screen->RegisterBtn, &screen->GuestBtn, &screen->ForgetPasswordBtn})
        EXPECT_EQ(Shown(*button), !in);
    EXPECT_EQ(Shown(screen->SwitchBtn), in);
    EXPECT_EQ(Shown(screen->EnterBtn), in);
    EXPECT_EQ(Shown(screen->BindEmailBtn), row.bindShown);
    EXPECT_TRUE(Shown(screen->PasswordInput));
    EXPECT_TRUE(Shown(screen->ExitBtn));
    EXPECT_EQ(screen->UserInput->readOnly(), in);
    EXPECT_EQ(screen->PasswordInput->readOnly(), in);
    EXPECT_EQ(Text(screen->UserInput), in ? "remembered" : "typed");
    EXPECT_EQ(Text(screen->PasswordInput), in ? "kept-pw" : "typed-pw");
    EXPECT_EQ(screen->AccountName, in ? "remembered" : "");
}

struct ExitRow {
    const char* what;
    int sdkFlag;
    bool enters;
};

void PrintTo(const ExitRow& r, std::ostream* os) { *os << r.what; }

class SignInExit : public SignInTest, public ::testing::WithParamInterface<ExitRow> {};

INSTANTIATE_TEST_SUITE_P(Table, SignInExit,
                         ::testing::Values(ExitRow{"signed out", 0, false}, ExitRow{"signed in", 1, true},
                                           ExitRow{"flag neither 0 nor 1", 2, false}));

// The close button reads the SDK instance's flag, not the preference the view shows.
TEST_P(SignInExit, EntersTheGameOnlyWhenSignedIn) {
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 1 - GetParam().sdkFlag % 2);
    BASDK::_Instance->IsSignInSuccess = GetParam().sdkFlag;
    BASDKConector::UIEventMaskBegin();
    Click(screen->ExitBtn.get());
    Frames(1);
    const bool entered = GetParam().enters;
    EXPECT_EQ(events, entered ? std::vector<std::string>{"enter"} : std::vector<std::string>{});
    EXPECT_EQ(SignInControl::Instance() == nullptr, entered);
    EXPECT_EQ(BASDKConector::UIMasking, !entered);
    EXPECT_EQ(Logged("进入游戏！"), entered);
}

TEST_F(SignInTest, PagesOpenInTheBrowserWithTheTokenOrTheModuleId) {
    engine::Application::ClearOpenedURLs();
    BASDK::SetModuleId("0123456789abcdef0123456789abcdef");
    Click(screen->ForgetPasswordBtn.get());
    screen->Clause();
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>{service.BaseUrl() + "/user/module/" + kServiceToken + "?action=retrieve",
                                        service.BaseUrl() + "/user/module/0123456789abcdef0123456789abcdef?action=clause"}));
    EXPECT_FALSE(Logged(kServiceToken));
}

TEST_F(SignInTest, ChildScreensOpenStretchedUnderTheScreen) {
    struct Case {
        engine::Ref<engine::Button> SignInControl::*button;
        const char* made;
        bool hidesWarning;
    } cases[] = {{&SignInControl::GuestBtn, "Guest(Clone)", true}, {&SignInControl::RegisterBtn, "Register(Clone)", true}};
    for (const auto& c : cases) {
        account::SetActive(screen->Worning.get(), true);
        Click((screen->*c.button).get());
        engine::Transform* last = screen->transform()->GetChild(screen->transform()->childCount() - 1);
        EXPECT_EQ(last->gameObject()->name(), c.made);
        EXPECT_EQ(Shown(screen->Worning), !c.hidesWarning);
        engine::Object::Destroy(last->gameObject());
        Frames(1);
    }
    // The binding screen opens from the signed-in view, the warning left as it is.
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 1);
    Frames(1);
    account::SetActive(screen->Worning.get(), true);
    Click(screen->BindEmailBtn.get());
    engine::Transform* last = screen->transform()->GetChild(screen->transform()->childCount() - 1);
    EXPECT_EQ(last->gameObject()->name(), "BindEmailObj(Clone)");
    EXPECT_NE(last->gameObject()->GetComponent<BindEmail>(), nullptr);
    EXPECT_TRUE(Shown(screen->Worning));
    auto* rect = static_cast<engine::RectTransform*>(last);
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1.0f, 1.0f));
}

// Without the SDK's app key or token no address is built: nothing is sent, the address of an
// earlier request is not sent again, and the case is logged.
TEST_F(SignInTest, WithoutAppKeyOrTokenNothingIsSent) {
    service.AddAccount("acct", "pw", "u", "t");
    SignIn("acct", "pw");
    ASSERT_EQ(service.Targets().size(), 1u);
    ASSERT_FALSE(screen->RequestUrl.empty());
    const struct {
        std::string key, token;
    } cases[] = {{"", kServiceToken}, {kAppKey, ""}, {"", ""}};
    for (const auto& c : cases) {
        BASDK::iAppKey = c.key;
        BASDK::Token = c.token;
        log.Clear();
        Click(screen->SwitchBtn.get());  // signed in: the switch button is shown
        screen->SignInAsync("acct", "pw2");
        Settle();
        EXPECT_EQ(service.Targets().size(), 1u);
        EXPECT_EQ(screen->RequestUrl, "");
        EXPECT_TRUE(Logged("[SignIn] request not sent: the publisher SDK has no app key or token yet"));
        EXPECT_EQ(SignInPref(), 1);
        // The sign-in still remembers what it was given.
        EXPECT_EQ(PublisherPrefs::ReadPassword(), "pw2");
    }
}

}  // namespace

namespace {

// The login result goes out before the screen sets the sign-in flags and the e-mail flag; the
// guest screen sets its flags first and then raises it.
TEST_F(SignInTest, TheLoginResultIsRaisedBeforeTheFlagsOnTheSignInScreenAndAfterThemOnTheGuestScreen) {
    service.AddAccount("acct", "pw", "u", "t", "me@x.org");
    std::vector<std::string> seen;
    BASDKConector::loginResultEvent.Subscribe([&](std::string, std::string) {
        seen.push_back(std::to_string(SignInPref()) + std::to_string(BASDK::_Instance->IsSignInSuccess) +
                       (SignInControl::isEmailBind ? "b" : "-"));
    });
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 0);
    SignIn("acct", "pw");
    EXPECT_EQ(seen, std::vector<std::string>{"00-"});
    EXPECT_EQ(SignInPref(), 1);
    EXPECT_TRUE(SignInControl::isEmailBind);

    BASDK::_Instance->IsSignInSuccess = 0;
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 0);
    Frames(1);
    Click(screen->GuestBtn.get());
    Frames(1);
    auto* guest = screen->transform()->GetChild(screen->transform()->childCount() - 1)->gameObject()->GetComponent<GuestControl>();
    ASSERT_NE(guest, nullptr);
    ASSERT_TRUE(RunUntil([&] { return guest->GuestReady == 1; }));
    guest->GuestContinue();
    ASSERT_TRUE(RunUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1], "11-") << "continue wrote the entry; the guest screen set the flag and cleared the e-mail flag";
}

}  // namespace
