// The sign-in screen against the loopback publisher service: request addresses byte for byte,
// the replies and what each changes, the per-frame views, the close button, the pages, and what
// happens without the SDK's app key or token.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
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
