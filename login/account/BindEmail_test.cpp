// The e-mail binding screen, opened from the signed-in sign-in screen, against the loopback
// publisher service: both request addresses, the two reply texts, closing, the agreement page.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "login/account/testing/AccountFixture.h"
#include "tools/devserver/http/HttpTestServer.h"

namespace {

using accounttest::AccountFixture;
using accounttest::kClock;
using accounttest::kInitSign;
using accounttest::kServiceToken;
using BrightArcade::BASDK;
using BrightArcade::PublisherPrefs;

class BindEmailTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        signIn = OpenSignIn();
        ASSERT_NE(signIn, nullptr);
        engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 1);
        Frames(1);
        Click(signIn->BindEmailBtn.get());
        Frames(1);
        engine::Transform* last = signIn->transform()->GetChild(signIn->transform()->childCount() - 1);
        screen = last->gameObject()->GetComponent<BindEmail>();
        ASSERT_NE(screen, nullptr);
    }
    SignInControl* signIn = nullptr;
    BindEmail* screen = nullptr;
};

TEST_F(BindEmailTest, TheAddressGoesAsTypedForTheCodeAndEscapedForTheSubmit) {
    EXPECT_FALSE(Shown(screen->TextError));
    service.Answer("/user/sendIdentiEmail/bindEmailSave", R"({"stu":2})", 200, "application/json");
    screen->UserEmail->SetText("a+b/c=@x.org");
    screen->CodeInput->SetText("12+34");
    Click(screen->GetCodeBtn.get());
    ASSERT_TRUE(Served(1));
    const std::string tail = std::string("&token=") + kServiceToken + "&_=" + kClock + "&sign=" + kInitSign;
    EXPECT_EQ(service.Targets()[0], "/user/sendIdentiEmail/bindEmailSave?email=a+b/c=@x.org&flag=1" + tail);
    EXPECT_EQ(screen->LastReply, R"({"stu":2})");
    Click(screen->BindEmailBtn.get());
    ASSERT_TRUE(Served(2));
    EXPECT_EQ(service.Targets()[1], "/user/sendIdentiEmail/bindEmailSave?email=a%2Bb%2Fc%3D%40x.org&code=12+34" + tail);
    EXPECT_TRUE(events.empty());
    EXPECT_NE(SignInControl::Instance(), nullptr);
}

struct BindRow {
    const char* what;
    std::string body;
    int status;
    bool closedPort;
    bool enters;
    bool errorShown;
    std::string lastReply;
};

void PrintTo(const BindRow& r, std::ostream* os) { *os << r.what; }

class BindEmailReplies : public BindEmailTest, public ::testing::WithParamInterface<BindRow> {};

INSTANTIATE_TEST_SUITE_P(
    Table, BindEmailReplies,
    ::testing::Values(BindRow{"confirmed, even for the code request", R"({"stu":1})", 200, false, true, false, R"({"stu":1})"},
                      BindRow{"refused: the body is the error text", R"({"stu":3})", 200, false, false, true, R"({"stu":3})"},
                      BindRow{"refused under an error status", R"({"stu":3})", 500, false, false, true, R"({"stu":3})"},
                      BindRow{"any other text", R"({"stu":3} )", 200, false, false, false, R"({"stu":3} )"},
                      BindRow{"transport failure", "", 200, true, false, false, ""}));

TEST_P(BindEmailReplies, AreComparedWholeEveryFrame) {
    const BindRow& row = GetParam();
    service.Answer("/user/sendIdentiEmail/bindEmailSave", row.body, row.status, "application/json");
    if (row.closedPort) BASDK::SetServiceAddress("https://127.0.0.1:" + std::to_string(devserver::HttpTestServer::ClosedPort()));
    screen->LastReply = "before";
    Click(screen->GetCodeBtn.get());
    if (row.closedPort)
        ASSERT_TRUE(RunUntil([&] { return screen->LastReply.empty(); }));
    else
        ASSERT_TRUE(Served(1));
    EXPECT_EQ(events, row.enters ? std::vector<std::string>{"enter"} : std::vector<std::string>{});
    EXPECT_EQ(SignInControl::Instance() == nullptr, row.enters) << "the sign-in screen closes with its child";
    if (row.enters) return;
    EXPECT_EQ(screen->LastReply, row.lastReply);
    EXPECT_EQ(Shown(screen->TextError), row.errorShown);
    if (row.errorShown) {
        EXPECT_EQ(PanelText(screen->TextError), R"({"stu":3})");
        // Submitting again leaves the error shown; asking for a code hides it at once.
        Click(screen->BindEmailBtn.get());
        EXPECT_TRUE(Shown(screen->TextError));
        Served(2);
        screen->GetCode();
        EXPECT_FALSE(Shown(screen->TextError));
    }
}

TEST_F(BindEmailTest, BackAndExitCloseOnlyThisScreenAndTheAgreementOpensWithTheToken) {
    engine::Application::ClearOpenedURLs();
    Click(screen->UserAgreementBtn.get());
    EXPECT_EQ(engine::Application::openedURLs(),
              std::vector<std::string>{service.BaseUrl() + "/user/module/" + kServiceToken + "?action=clause"});
    for (auto button : {&BindEmail::BackBtn, &BindEmail::ExitBtn}) {
        const int children = signIn->transform()->childCount();
        Click((screen->*button).get());
        Frames(1);
        EXPECT_EQ(signIn->transform()->childCount(), children - 1);
        EXPECT_NE(SignInControl::Instance(), nullptr);
        signIn->BindEmail();
        Frames(1);
        screen = signIn->transform()->GetChild(signIn->transform()->childCount() - 1)->gameObject()->GetComponent<BindEmail>();
        ASSERT_NE(screen, nullptr);
    }
    EXPECT_TRUE(events.empty());
}

}  // namespace
