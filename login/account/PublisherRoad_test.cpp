// The publisher road end to end against the loopback HTTPS service: a guest account, continue,
// the signed-in view, an e-mail bound, the game entered. Every step is a click through the
// engine's event system; what reaches the log and the preference files is checked at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Files.h"
#include "engine/app/ProtectedPrefs.h"
#include "login/account/testing/AccountFixture.h"
#include "sdk/store/Register.h"

namespace {

using accounttest::AccountFixture;
using accounttest::kInitSign;
using accounttest::kServiceToken;
using BrightArcade::BASDK;
using BrightArcade::BASDKConector;
using BrightArcade::PublisherPrefs;

class PublisherRoadTest : public AccountFixture {
protected:
    // The newest child screen of `parent` carrying a T.
    template <class T>
    T* Child(engine::Component* parent) {
        engine::Transform* t = parent->transform();
        return t->GetChild(t->childCount() - 1)->gameObject()->GetComponent<T>();
    }
};

TEST_F(PublisherRoadTest, GuestAccountContinueBindEmailEnterGame) {
    BASDKConector::UIEventMaskBegin();  // as the connector does when it opens the screen
    SignInControl* signIn = OpenSignIn();
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(SignInControl::Instance(), signIn);
    EXPECT_TRUE(Shown(signIn->GuestBtn));
    EXPECT_FALSE(Shown(signIn->AlreadyLoggedIn));

    Click(signIn->GuestBtn.get());
    Frames(1);
    GuestControl* guest = Child<GuestControl>(signIn);
    ASSERT_NE(guest, nullptr);
    ASSERT_TRUE(RunUntil([&] { return guest->GuestReady == 1; }));
    const std::string account = guest->AccountName;
    const std::string password = guest->AccountPassword;
    EXPECT_EQ(account, "guest1001");
    EXPECT_EQ(password.size(), 8u);
    EXPECT_EQ(Text(guest->PasswordInput), "Password  |  " + password);

    Click(guest->GuestContinueBtn.get());
    ASSERT_TRUE(RunUntil([&] { return !events.empty(); }));
    Frames(2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "login " + BASDKConector::UserId + " " + BASDKConector::Token);
    EXPECT_FALSE(BASDKConector::UserId.empty());
    EXPECT_EQ(service.SignedInAccount(), account);
    EXPECT_EQ(BASDK::_Instance->IsSignInSuccess, 1);
    EXPECT_EQ(Child<GuestControl>(signIn), nullptr) << "the guest screen closed";

    // The signed-in view, no e-mail bound yet.
    EXPECT_TRUE(Shown(signIn->AlreadyLoggedIn));
    EXPECT_TRUE(Shown(signIn->BindHint));
    EXPECT_TRUE(Shown(signIn->BindEmailBtn));
    EXPECT_TRUE(Shown(signIn->EnterBtn));
    EXPECT_FALSE(Shown(signIn->LoginBtn));
    EXPECT_EQ(Text(signIn->UserInput), account);
    EXPECT_EQ(Text(signIn->PasswordInput), password);
    EXPECT_TRUE(signIn->UserInput->readOnly());

    Click(signIn->BindEmailBtn.get());
    Frames(1);
    BindEmail* bind = Child<BindEmail>(signIn);
    ASSERT_NE(bind, nullptr);
    bind->UserEmail->SetText("me+1@x.org");
    Click(bind->GetCodeBtn.get());
    ASSERT_TRUE(RunUntil([&] { return !bind->LastReply.empty(); }));
    EXPECT_EQ(bind->LastReply, R"({"stu":2})");
    bind->CodeInput->SetText("246810");
    Click(bind->BindEmailBtn.get());
    ASSERT_TRUE(RunUntil([&] { return SignInControl::Instance() == nullptr; }));

    EXPECT_EQ(events, (std::vector<std::string>{events[0], "enter"}));
    EXPECT_EQ(service.BoundEmail(account), "me+1@x.org");
    EXPECT_FALSE(BASDKConector::UIMasking);
    EXPECT_TRUE(Logged("进入游戏！"));
    EXPECT_TRUE(service.Refusals().empty());
    const auto targets = service.Targets();
    ASSERT_EQ(targets.size(), 5u);
    EXPECT_EQ(targets[0], "/user/getNewAccount");
    EXPECT_EQ(targets[1].rfind("/user/normalsignup?account=" + account + "&", 0), 0u);
    EXPECT_EQ(targets[2].rfind("/user/signin?account=" + account + "&", 0), 0u);

    // Nothing secret on the log: no password, digest, token, signature or request address.
    const std::vector<std::string> secrets = {password, devserver::PublisherService::Digest(password), BASDKConector::Token,
                                              kServiceToken, kInitSign, "sign=", "/user/", service.BaseUrl()};
    for (const auto& entry : log.entries())
        for (const auto& secret : secrets) EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
    // The password is kept sealed, never as plain text in either preference file.
    engine::PlayerPrefs::Save();
    EXPECT_EQ(PublisherPrefs::ReadPassword(), password);
    EXPECT_EQ(base::ReadAllText(engine::PlayerPrefs::filePath()).find(password), std::string::npos);
    EXPECT_EQ(base::ReadAllText(engine::ProtectedPrefs::filePath()).find(password), std::string::npos);
}

// The connector over the real sign-in screen: a remembered account is signed out, then in again
// with the remembered name and password, through the core's seam that login/ fills.
TEST_F(PublisherRoadTest, TheConnectorSignsARememberedAccountOutAndInAgain) {
    service.AddAccount("ann", "pa55", "u-ann", "t-ann");
    auto* connector = sdkObject->GetComponent<BASDKConector>();
    connector->uiCanvas = engine::Ref<engine::GameObject>(canvas);
    auto templ = bundle->LoadAsset<engine::GameObject>("SignInObj");
    connector->SignInObj = engine::Ref<engine::GameObject>(templ.get());
    ASSERT_TRUE(BASDKConector::sdkInitSuccess);
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 1);
    engine::PlayerPrefs::SetString(PublisherPrefs::kUser, "ann");
    PublisherPrefs::WritePassword("pa55");
    connector->BALogin();
    ASSERT_TRUE(RunUntil([&] { return !events.empty(); }));
    Settle();
    const auto targets = service.Targets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].rfind("/user/signout?", 0), 0u);
    EXPECT_EQ(targets[1].rfind("/user/signin?account=ann&password=" + devserver::PublisherService::Digest("pa55") + "&", 0), 0u);
    EXPECT_TRUE(service.Refusals().empty());
    EXPECT_EQ(events[0], "login u-ann t-ann");
    EXPECT_EQ(SignInPref(), 1);
    EXPECT_EQ(BASDKConector::UserId, "u-ann");
    EXPECT_TRUE(BASDKConector::secondLoginEvent.Empty());
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find("pa55"), std::string::npos) << entry.message;
}

// The sign-in screen's sign-up screen: a taken account shows the service's message; a new one
// is handed to the live sign-in screen, which signs it in; the sign-up screen closes.
TEST_F(PublisherRoadTest, ASignUpSignsTheNewAccountInOnTheLiveSignInScreen) {
    service.AddAccount("taken", "x", "u-t", "t-t");
    SignInControl* signIn = OpenSignIn();
    ASSERT_NE(signIn, nullptr);
    Click(signIn->RegisterBtn.get());
    Frames(1);
    auto* signUp = Child<BrightArcade::Register>(signIn);
    ASSERT_NE(signUp, nullptr);
    engine::Ref<BrightArcade::Register> alive(signUp);
    EXPECT_FALSE(Shown(signUp->Worning));
    signUp->UserInput->SetText("taken");
    signUp->PasswordInput->SetText("m4trix");
    Click(signUp->SignUpBtn.get());
    ASSERT_TRUE(Served(1));
    EXPECT_TRUE(Shown(signUp->Worning));
    EXPECT_EQ(PanelText(signUp->Worning), "The account already exists");
    service.ClearTargets();
    signUp->UserInput->SetText("neo");
    Click(signUp->SignUpBtn.get());
    ASSERT_TRUE(RunUntil([&] { return !events.empty(); }));
    EXPECT_EQ(alive.get(), nullptr);
    Settle();
    const auto targets = service.Targets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], AccountQuery("/user/normalsignup", "neo", "m4trix"));
    EXPECT_EQ(targets[1], AccountQuery("/user/signin", "neo", "m4trix"));
    EXPECT_EQ(service.SignedInAccount(), "neo");
    EXPECT_EQ(SignInPref(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(PublisherPrefs::kUser, ""), "neo");
    EXPECT_EQ(PublisherPrefs::ReadPassword(), "m4trix");
}

}  // namespace
