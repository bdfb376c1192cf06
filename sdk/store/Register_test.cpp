// The sign-up screen against the loopback service: the exact query, digest and signature, the
// service's error shown, a success handed to the live sign-in screen.
#include <gtest/gtest.h>

#include <string>

#include "sdk/store/PublisherPrefs.h"
#include "sdk/store/PublisherWeb.h"
#include "sdk/store/Register.h"
#include "sdk/store/testing/StoreFixture.h"

namespace {

using BrightArcade::BASDK;
using BrightArcade::PublisherPrefs;
using BrightArcade::Register;
using storetest::kAppKey;
using storetest::kClock;
using storetest::kServiceToken;

class RegisterTest : public storetest::StoreFixture {
protected:
    Register* Open() {
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Register");
        go->transform()->SetParent(canvas->transform(), false);
        auto* screen = go->AddComponent<Register>();
        warning = engine::GameObject::Create<engine::RectTransform>("Worning");
        warning->transform()->SetParent(go->transform(), false);
        warning->AddComponent<engine::Text>()->SetText("stale warning");
        screen->Worning = engine::Ref<engine::GameObject>(warning);
        go->SetActive(false);
        go->SetActive(true);
        Frames(1);
        return screen;
    }
    std::string Warning() const { return warning->GetComponent<engine::Text>()->text(); }
    void SignUp(Register* screen, const std::string& account, const std::string& password) {
        screen->accountText = account;
        screen->passwordText = password;
        screen->SignUp();
        ASSERT_TRUE(RunUntil([] { return BrightArcade::PendingRequests() == 0; }));
        Frames(1);
    }
    engine::GameObject* warning = nullptr;
};

TEST_F(RegisterTest, ASignUpSendsTheSignedQueryAndHandsTheAccountToTheSignInScreen) {
    MakeConnector();
    service.ClearTargets();
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 1);
    Register* screen = Open();
    engine::Ref<Register> alive(screen);
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_EQ(Warning(), "");
    SignUp(screen, "new.user", "pw 1&2");
    const std::string signedText = std::string("account=new.user&password=") + BrightArcade::PasswordDigest("pw 1&2") +
                                   "&token=" + kServiceToken + "&appkey=" + kAppKey + "&_=" + kClock;
    const std::string sign = devserver::PublisherService::Sign(signedText, kAppKey + service.BaseUrl() + "/user/normalsignup");
    ASSERT_EQ(service.Targets().size(), 1u);
    EXPECT_EQ(service.Targets()[0], "/user/normalsignup?" + signedText + "&sign=" + sign);
    EXPECT_TRUE(service.Refusals().empty());
    EXPECT_EQ(signInScreens->calls, (std::vector<std::string>{"live new.user pw 1&2"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PublisherPrefs::kIsSignInSuccess, -1), 0);
    EXPECT_EQ(alive.get(), nullptr);  // closed
    // Neither the address nor the password reaches the log.
    for (const auto& m : Messages()) {
        EXPECT_EQ(m.find("pw 1&2"), std::string::npos) << m;
        EXPECT_EQ(m.find(sign), std::string::npos) << m;
        EXPECT_EQ(m.find("normalsignup"), std::string::npos) << m;
    }
}

TEST_F(RegisterTest, RepliesByKind) {
    MakeConnector();
    struct Case {
        const char* name;
        const char* reply;
        int status;
        bool closes;
        const char* warning;  // shown text, null: hidden
    } cases[] = {
        {"error", "<Error Message=\"Account taken\"/>", 200, false, "Account taken"},
        {"error without message", "<Error/>", 200, false, ""},
        {"error as HTTP failure", "<Error Message=\"Bad\"/>", 400, false, "Bad"},
        {"error below another root", "<Reply><Error Message=\"x\"/></Reply>", 200, true, nullptr},
        {"not XML", "oops", 200, false, nullptr},
        {"empty", "", 200, false, nullptr},
    };
    for (const auto& c : cases) {
        signInScreens->calls.clear();
        service.Answer("/user/normalsignup", c.reply, c.status);
        Register* screen = Open();
        engine::Ref<Register> alive(screen);
        SignUp(screen, "", "");
        EXPECT_EQ(signInScreens->calls.size(), c.closes ? 1u : 0u) << c.name;
        EXPECT_EQ(alive.get() == nullptr, c.closes) << c.name;
        if (!c.closes) {
            EXPECT_EQ(warning->activeSelf(), c.warning != nullptr) << c.name;
            if (c.warning) {
                EXPECT_EQ(Warning(), c.warning) << c.name;
            }
            screen->Back();
            Frames(1);
        }
    }
    // Both fields empty still send: an empty account and the digest of no bytes.
    EXPECT_NE(service.Targets().back().find("account=&password=" + BrightArcade::PasswordDigest("") + "&"), std::string::npos);
}

TEST_F(RegisterTest, NothingIsSentWithoutTheAppKeyOrTokenAndTheTermsOpenInTheBrowser) {
    Register* screen = Open();
    SignUp(screen, "a", "b");
    EXPECT_TRUE(service.Targets().empty());
    BASDK::SetModuleId("0123456789abcdef0123456789abcdef");
    screen->Clause();
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>{service.BaseUrl() + "/user/module/0123456789abcdef0123456789abcdef?action=clause"}));
}

}  // namespace
