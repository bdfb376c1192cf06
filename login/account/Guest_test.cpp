// The guest-account screen, opened from the sign-in screen, against the loopback publisher
// service: its three requests, the replies and what each changes, back and exit by sign-in state.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "login/account/testing/AccountFixture.h"

namespace {

using accounttest::AccountFixture;
using accounttest::kAppKey;
using accounttest::kServiceToken;
using BrightArcade::BASDK;
using BrightArcade::BASDKConector;
using BrightArcade::PublisherPrefs;
using devserver::PublisherService;

class GuestTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        signIn = OpenSignIn();
        ASSERT_NE(signIn, nullptr);
        ownChildren = signIn->transform()->childCount();
        service.SetNextGuest("guest+1/=", "pw&1");
    }
    // Presses the sign-in screen's guest button; the new-account request runs at once.
    GuestControl* OpenGuest() {
        Click(signIn->GuestBtn.get());
        Frames(1);  // its start
        engine::Transform* last = signIn->transform()->GetChild(signIn->transform()->childCount() - 1);
        return last->gameObject()->GetComponent<GuestControl>();
    }
    bool GuestOpen() const { return signIn->transform()->childCount() == ownChildren + 1; }
    SignInControl* signIn = nullptr;
    int ownChildren = 0;
};

TEST_F(GuestTest, TheGuestRoadSendsItsRequestsAndSignsIn) {
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 7);
    GuestControl* guest = OpenGuest();
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(SignInPref(), 0) << "opening the screen says signed out";
    EXPECT_TRUE(guest->UserInput->readOnly());
    EXPECT_TRUE(guest->PasswordInput->readOnly());
    ASSERT_TRUE(Served(2));
    EXPECT_EQ(service.Targets()[0], "/user/getNewAccount");
    EXPECT_EQ(service.Targets()[1], AccountQuery("/user/normalsignup", "guest+1/=", "pw&1"));
    EXPECT_EQ(Text(guest->UserInput), "Account  |     guest+1/=");
    EXPECT_EQ(Text(guest->PasswordInput), "Password  |  pw&1");
    EXPECT_EQ(guest->GuestReady, 1);
    EXPECT_EQ(guest->AccountName, "guest+1/=");

    // Continue: the entries say signed in as soon as the sign-in leaves, before its reply.
    SignInControl::isEmailBind = true;
    guest->GuestContinue();
    EXPECT_EQ(SignInPref(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("User"), "guest+1/=");
    EXPECT_EQ(PublisherPrefs::ReadPassword(), "pw&1");
    EXPECT_EQ(BASDK::_Instance->IsSignInSuccess, 0);
    ASSERT_TRUE(Served(3));
    EXPECT_EQ(service.Targets()[2], AccountQuery("/user/signin", "guest+1/=", "pw&1"));
    EXPECT_EQ(BASDK::_Instance->IsSignInSuccess, 1);
    EXPECT_FALSE(SignInControl::isEmailBind);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("login u", 0), 0u);
    EXPECT_EQ("login " + BASDKConector::UserId + " " + BASDKConector::Token, events[0]);
    EXPECT_FALSE(GuestOpen()) << "the guest screen closed";
    // The sign-in screen beneath shows its signed-in view with the guest account.
    EXPECT_TRUE(Shown(signIn->AlreadyLoggedIn));
    EXPECT_EQ(Text(signIn->UserInput), "guest+1/=");
    EXPECT_TRUE(service.Refusals().empty());
}

struct GuestRow {
    const char* what;
    std::string newAccount, signUp, signIn;  // canned bodies ("" for the service's own)
    std::size_t requests;                   // sent in all, after a press of continue
    std::int32_t ready;
    std::string warning;  // "hidden" when not shown
    std::string name;     // AccountName
    std::string user;     // UserInput
    int pref;             // "IsSignInSuccess" at the end
    int sdkFlag;
    bool open;            // the screen is still open
    const char* logged;
};

void PrintTo(const GuestRow& r, std::ostream* os) { *os << r.what; }

class GuestReplies : public GuestTest, public ::testing::WithParamInterface<GuestRow> {};

const std::string kNamed = "Account  |     guest+1/=";
const GuestRow kGuestRows[] = {
    {"new account without a password", "<User><Account>g2</Account></User>", "", "", 1, 0, "hidden", "", "", 0, 0, true,
     "[Guest] new-account reply without a password"},
    {"new-account error", R"(<Error Message="Closed"/>)", "", "", 1, 0, "Closed", "", "", 0, 0, true, ""},
    {"new account of another form", "<User><Name>g2</Name></User>", "", "", 1, 0, "hidden", "", "", 0, 0, true, ""},
    {"new account not XML", "oops", "", "", 1, 0, "hidden", "", "", 0, 0, true, "[Guest] reply is not an XML document"},
    {"registration without a token", "", "<User><Id>u</Id></User>", "", 2, 0, "hidden", "guest+1/=", kNamed, 0, 0, true,
     "[Guest] reply without the account's id or token"},
    {"registration error: continue does nothing", "", R"(<Error Message="Taken"/>)", "", 2, 0, "Taken", "guest+1/=", kNamed, 0, 0,
     true, ""},
    {"sign-in without an id", "", "", "<User><Token>t</Token></User>", 3, 1, "hidden", "guest+1/=", kNamed, 1, 0, true,
     "[Guest] reply without the account's id or token"},
    {"sign-in error: signed-in entries, SDK flag 0", "", "", R"(<Error Message="Later"/>)", 3, 1, "Later", "guest+1/=", kNamed, 1, 0,
     true, ""},
    {"sign-in user: ids kept untrimmed", "", "", "<User><Id> u </Id><Token>t\n</Token></User>", 3, 1, "hidden", "guest+1/=", kNamed,
     1, 1, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, GuestReplies, ::testing::ValuesIn(kGuestRows));

TEST_P(GuestReplies, ChangeWhatTheirKindSays) {
    const GuestRow& row = GetParam();
    if (!row.newAccount.empty()) service.Answer("/user/getNewAccount", row.newAccount);
    if (!row.signUp.empty()) service.Answer("/user/normalsignup", row.signUp);
    if (!row.signIn.empty()) service.Answer("/user/signin", row.signIn);
    GuestControl* guest = OpenGuest();
    ASSERT_NE(guest, nullptr);
    Served(row.requests < 2 ? 1 : 2);
    Click(guest->GuestContinueBtn.get());
    Settle();
    EXPECT_EQ(service.Targets().size(), row.requests);
    EXPECT_EQ(SignInPref(), row.pref);
    EXPECT_EQ(BASDK::_Instance->IsSignInSuccess, row.sdkFlag);
    EXPECT_EQ(GuestOpen(), row.open);
    if (*row.logged != '\0') {
        EXPECT_TRUE(Logged(row.logged)) << row.logged;
    }
    if (!row.open) {
        EXPECT_EQ(events, std::vector<std::string>{"login  u  t\n"});
        return;
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(guest->GuestReady, row.ready);
    EXPECT_EQ(Shown(guest->Worning) ? PanelText(guest->Worning) : "hidden", row.warning);
    EXPECT_EQ(guest->AccountName, row.name);
    EXPECT_EQ(Text(guest->UserInput), row.user);
}

struct LeaveRow {
    const char* what;
    engine::Ref<engine::Button> GuestControl::*button;
    std::int32_t sdkFlag;
    bool closes, forgets;
};

void PrintTo(const LeaveRow& r, std::ostream* os) { *os << r.what; }

class GuestLeaves : public GuestTest, public ::testing::WithParamInterface<LeaveRow> {};

INSTANTIATE_TEST_SUITE_P(Table, GuestLeaves,
                         ::testing::Values(LeaveRow{"back", &GuestControl::BackBtn, 0, true, false},
                                           LeaveRow{"back to sign-in", &GuestControl::BackToLogin, 1, true, false},
                                           LeaveRow{"exit while signed in", &GuestControl::ExitBtn, 1, false, false},
                                           LeaveRow{"exit while signed out", &GuestControl::ExitBtn, 0, true, true}));

TEST_P(GuestLeaves, BackKeepsTheEntriesAndExitForgetsThemUnlessSignedIn) {
    const LeaveRow& row = GetParam();
    engine::PlayerPrefs::SetString("User", "someone");
    PublisherPrefs::WritePassword("their-pw");
    BASDK::_Instance->IsSignInSuccess = row.sdkFlag;
    GuestControl* guest = OpenGuest();
    ASSERT_TRUE(Served(2));
    Click((guest->*row.button).get());
    Frames(1);
    EXPECT_EQ(!GuestOpen(), row.closes);
    EXPECT_EQ(SignInPref(), 0) << "the value opening the screen wrote";
    EXPECT_EQ(engine::PlayerPrefs::HasKey("User"), !row.forgets);
    EXPECT_EQ(PublisherPrefs::ReadPassword(), row.forgets ? "" : "their-pw");
    if (!row.closes) {
        EXPECT_EQ(guest->AccountName, "guest+1/=");
    }
}

TEST_F(GuestTest, SignOutSignsTheLastSignInAndNothingLeavesWithoutAToken) {
    GuestControl* guest = OpenGuest();
    ASSERT_TRUE(Served(2));
    guest->SignOutAsync();
    ASSERT_TRUE(Served(3));
    const std::string out = std::string("/user/signout?token=") + kServiceToken + "&appkey=" + kAppKey + "&_=" + accounttest::kClock + "&sign=";
    EXPECT_EQ(service.Targets()[2], out + "_");
    service.Answer("/user/signin", R"(<Error Message="later"/>)");  // a signed-in reply would close the screen
    guest->SignInAsync("guest+1/=", "pw&1");
    ASSERT_TRUE(Served(4));
    guest->SignOutAsync();
    ASSERT_TRUE(Served(5));
    EXPECT_EQ(service.Targets()[4], out + PublisherService::Sign(*guest->SignedQuery, kAppKey + service.BaseUrl() + "/user/signout"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PublisherPrefs::kIsSignInSuccess), 0) << "the guest's own sign-in writes no entry";

    BASDK::Token.clear();
    guest->SignUpAsync("g", "p");
    guest->SignOutAsync();
    Settle();
    EXPECT_EQ(service.Targets().size(), 5u);
    EXPECT_EQ(guest->RequestUrl, "");
    EXPECT_TRUE(Logged("[Guest] request not sent: the publisher SDK has no app key or token yet"));
}

}  // namespace
