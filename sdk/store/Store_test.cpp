// The publisher SDK pieces the account screens stand on: the signature, the instance slot, the
// remembered password's two stores, the connector's events and its screen template operation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "core/DebugLog.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/ProtectedPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/testing/TestSupport.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/BASDKConector.h"
#include "sdk/store/CreateSign.h"
#include "sdk/store/PublisherPrefs.h"

namespace {

using BrightArcade::BASDK;
using BrightArcade::BASDKConector;
using BrightArcade::CreateSign;
using BrightArcade::PublisherPrefs;
using engine::GameObject;

// Gives each test its own preference folder and a captured log, and puts the static state of the
// SDK, the connector and the log back afterwards.
class StoreTest : public engine::EngineTest {
protected:
    // The data path is set before a test touches preferences, so their files land in the temporary
    // folder. The log is switched on because several tests search it.
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir.path().string());
        DebugLog::SetEnableState(true);
    }
    // The SDK and connector keep their settings, events and last account in static members, which
    // outlive a test. Without these resets one test's subscribers or addresses would reach the
    // next.
    void TearDown() override {
        BASDK::ResetClassState();
        BASDKConector::ResetClassState();
        DebugLog::ResetForTests();
        EngineTest::TearDown();
    }
    // Matches any part of a message. Tests also use it negated, to show that a text was not
    // logged.
    bool Logged(std::string_view needle) const {
        for (const auto& e : log.entries())
            if (e.message.find(needle) != std::string::npos) return true;
        return false;
    }
    base::testing::TempDir dir;
    engine::LogCapture log;
};

TEST(CreateSignTest, SignsUtf8BytesAndFallsBackToUnderscore) {
    const std::string aa20(20, '\xaa'), aa80(80, '\xaa'), c20(20, '\x0c'), dd50(50, '\xdd'), cd50(50, '\xcd');
    std::string key25;
    for (char b = 1; b <= 25; ++b) key25 += b;
    // The views point into the strings above, so those must stay alive as long as the table does.
    const std::string_view kAa20 = aa20, kAa80 = aa80, kC20 = c20, kDd50 = dd50, kCd50 = cd50, kKey25 = key25;
    struct Case {
        // Optional values keep "absent" apart from "empty": two empty texts still give a real
        // signature, while a missing message or key gives "_".
        std::optional<std::string_view> message, key;
        std::string sign;
    } cases[] = {
        // RFC 2202's HMAC-SHA1 cases, in Base64.
        {"Hi There", std::string_view("\x0b\x0b\x0b\x0b\x0b\x0b\x0b\x0b\x0b\x0b\x0b\x0b\x0b\x0b\x0b\x0b\x0b\x0b\x0b\x0b"), "thcxhlUFcmTii8C2+zeMjvFGvgA="},
        {"what do ya want for nothing?", "Jefe", "7/zfauXrL6LSdBbV8YTfnCWafHk="},
        {kDd50, kAa20, "El1zQrmsEc2Ro5r0iqF7T2PxddM="},
        {kCd50, kKey25, "TJAH9AJiUMa8hBT5v1DIbC1yNdo="},
        {"Test With Truncation", kC20, "TBoDQktV4H/n8nvh1Yu5MkqaWgQ="},
        {"Test Using Larger Than Block-Size Key - Hash Key First", kAa80, "qkrl4VJy0A6VcFY3zoo7Ve1AIRI="},
        {"Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data", kAa80, "6OmdD0UjfXhta7qnllx4CLv/GpE="},
        {"", "", "+9sdGxiqbAgyS31ktx+3Y3BpDh0="},
        {std::nullopt, "key", "_"},
        {"text", std::nullopt, "_"},
    };
    for (const auto& c : cases) EXPECT_EQ(CreateSign::Sign(c.message, c.key), c.sign);
    // Non-ASCII text is signed over its UTF-8 bytes: the same bytes, the same signature.
    const std::string sign = CreateSign::Sign("账号=é", "钥匙");
    // HMAC-SHA1 yields 20 bytes. Base64 writes each started group of 3 as 4 characters, so 7
    // groups make 28, and the last group holds only 2 bytes and ends in one "=".
    EXPECT_EQ(sign.size(), 28u);
    EXPECT_EQ(sign.back(), '=');
    EXPECT_EQ(sign, CreateSign::Sign(std::string("\xe8\xb4\xa6\xe5\x8f\xb7=\xc3\xa9"), std::string("\xe9\x92\xa5\xe5\x8c\x99")));
}

TEST(StoreEncodingTest, HexIsLowerCaseAndBase64IsOfTheUtf8Bytes) {
    // 171 is 0xab; 0 and 15 check that a value below 16 keeps its leading zero, as in "0f".
    const std::uint8_t bytes[] = {0, 171, 15};
    EXPECT_EQ(BASDK::byteToHexStr(std::span<const std::uint8_t>(bytes)), "00ab0f");
    EXPECT_EQ(BASDK::byteToHexStr(std::span<const std::uint8_t>()), "");
    EXPECT_EQ(BASDK::byteToHexStr(std::nullopt), "");
    EXPECT_EQ(BASDK::Base64Encode(""), "");
    EXPECT_EQ(BASDK::Base64Encode("ab"), "YWI=");
    // The character is three bytes in UTF-8, E9 87 91, which fill one Base64 group without
    // padding.
    EXPECT_EQ(BASDK::Base64Encode("金"), "6YeR");
}

TEST_F(StoreTest, InstanceIsTheDefaultUntilTheComponentExistsAndAgainAfterItGoes) {
    BASDK* fallback = BASDK::_Instance.get();
    ASSERT_NE(fallback, nullptr);
    // Marks the default instance, so the checks below can tell its state from the component's,
    // which starts at 0, and show that it survives unchanged.
    BASDK::_Instance->IsSignInSuccess = 1;
    GameObject* go = GameObject::Create("BASDK");
    auto* sdk = go->AddComponent<BASDK>();
    EXPECT_EQ(BASDK::_Instance.get(), sdk);
    EXPECT_EQ(BASDK::_Instance->IsSignInSuccess, 0);
    // Destroyed at once and not at the end of a frame, because the next line already expects the
    // slot to have gone back to the default.
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(BASDK::_Instance.get(), fallback);
    EXPECT_EQ(BASDK::_Instance->IsSignInSuccess, 1);
}

// The service address and the module id are settings: environment defaults, then setters.
TEST_F(StoreTest, ServiceSettingsComeFromTheEnvironmentUnlessSet) {
    ::unsetenv("ORBIT_PUBLISHER_SERVICE_URL");
    ::unsetenv("ORBIT_PUBLISHER_MODULE_ID");
    // The environment is taken up by the reset, so each change of the variables is followed by one
    // before the values are read.
    BASDK::ResetClassState();
    EXPECT_EQ(BASDK::ServiceAddress(), "https://account.publisher.invalid");
    EXPECT_EQ(BASDK::ModuleId(), std::string(32, '0'));
    ::setenv("ORBIT_PUBLISHER_SERVICE_URL", "https://accounts.example.org", 1);
    ::setenv("ORBIT_PUBLISHER_MODULE_ID", "0123456789abcdef0123456789abcdef", 1);
    BASDK::ResetClassState();
    EXPECT_EQ(BASDK::ServiceAddress(), "https://accounts.example.org");
    EXPECT_EQ(BASDK::ModuleId(), "0123456789abcdef0123456789abcdef");
    // The variables are still set at this point, so the checks show that the setters win over
    // them.
    BASDK::SetServiceAddress("https://127.0.0.1:1");
    BASDK::SetModuleId("f");
    EXPECT_EQ(BASDK::ServiceAddress(), "https://127.0.0.1:1");
    EXPECT_EQ(BASDK::ModuleId(), "f");
    ::unsetenv("ORBIT_PUBLISHER_SERVICE_URL");
    ::unsetenv("ORBIT_PUBLISHER_MODULE_ID");
}

TEST_F(StoreTest, PasswordIsKeptProtectedAndAnOldPlainOneIsStillRead) {
    engine::PlayerPrefs::SetString("Password", "old-plain");
    EXPECT_EQ(PublisherPrefs::ReadPassword(), "old-plain");
    PublisherPrefs::WritePassword("n3w+pw");
    EXPECT_EQ(PublisherPrefs::ReadPassword(), "n3w+pw");
    // Writing the new password also removes the old plain entry. If it stayed, a readable password
    // would remain in the ordinary preferences.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Password"));
    EXPECT_EQ(engine::ProtectedPrefs::GetString("Password"), "n3w+pw");
    // Saving first makes the file on disk reflect the current values; otherwise the search below
    // could look at an outdated file.
    engine::PlayerPrefs::Save();
    EXPECT_EQ(base::ReadAllText(engine::PlayerPrefs::filePath()).find("n3w+pw"), std::string::npos);
    EXPECT_EQ(base::ReadAllText(engine::ProtectedPrefs::filePath()).find("n3w+pw"), std::string::npos);
    PublisherPrefs::DeletePassword();
    // After the delete neither place may supply a password, and a missing one reads as an empty
    // text.
    EXPECT_EQ(PublisherPrefs::ReadPassword(), "");
}

TEST_F(StoreTest, ConnectorKeepsTheLastAccountWithoutLoggingItsToken) {
    std::vector<std::string> order;
    // Subscribed before the connector exists, so it runs ahead of the connector's own handler.
    BASDKConector::loginResultEvent.Subscribe([&](std::string id, std::string) { order.push_back("early " + id); });
    GameObject* go = GameObject::Create("BASDKConector");
    go->AddComponent<BASDKConector>();
    // The slot is filled while the component is added; no frame has to run first.
    EXPECT_EQ(BASDKConector::_instance.get(), go->GetComponent<BASDKConector>());
    // Subscribed after the connector, so the user id it reads must already be the new one. It then
    // clears the event in the middle of the raise: "last" still runs, since the current round goes
    // on with the handlers it began with, and the event is empty afterwards.
    BASDKConector::loginResultEvent.Subscribe([&](std::string id, std::string) {
        order.push_back("late " + id + " " + BASDKConector::UserId);
        BASDKConector::loginResultEvent.Clear();
    });
    BASDKConector::loginResultEvent.Subscribe([&](std::string id, std::string) { order.push_back("last " + id); });
    // The id contains "{0}" to show that user text reaches the log as it is and is not taken for a
    // format placeholder.
    BASDKConector::loginResultEvent.Raise("u{0}1", "secret-token");
    EXPECT_EQ(order, (std::vector<std::string>{"early u{0}1", "late u{0}1 u{0}1", "last u{0}1"}));
    EXPECT_EQ(BASDKConector::Token, "secret-token");
    EXPECT_TRUE(BASDKConector::loginResultEvent.Empty());
    BASDKConector::enterGameEvent.Raise();
    EXPECT_TRUE(Logged("LoginResultSuccess"));
    EXPECT_TRUE(Logged("userID=u{0}1"));
    EXPECT_TRUE(Logged("进入游戏！"));
    EXPECT_FALSE(Logged("secret-token"));
    BASDKConector::UIEventMaskBegin();
    EXPECT_TRUE(BASDKConector::UIMasking);
    BASDKConector::UIEventMaskEnd();
    EXPECT_FALSE(BASDKConector::UIMasking);
}

TEST_F(StoreTest, CreatePrefabStretchesTheCopyOverItsParent) {
    engine::RectTransform* parent = engine::uitest::MakeRect("Canvas", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {800.0f, 480.0f});
    // Anchors, size, pivot, scale and rotation all differ from what the copy must end up with, so
    // the checks cannot pass on values merely carried over from the template.
    engine::RectTransform* templ = engine::uitest::MakeRect("Screen", nullptr, {0.2f, 0.2f}, {0.3f, 0.3f}, {10.0f, 20.0f},
                                                            {7.0f, 8.0f}, {0.0f, 1.0f});
    templ->SetLocalScale({2.0f, 2.0f, 2.0f});
    templ->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    GameObject* made = BASDKConector::CreatePrefab(templ->gameObject(), parent->gameObject());
    ASSERT_NE(made, nullptr);
    auto* rect = static_cast<engine::RectTransform*>(made->transform());
    EXPECT_EQ(rect->parent(), parent);
    EXPECT_EQ(made->name(), "Screen(Clone)");
    EXPECT_EQ(rect->pivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(800.0f, 480.0f));
    EXPECT_EQ(rect->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    // Rotation is compared as an angle with a small tolerance, because the result is computed in
    // floating point.
    EXPECT_LT(engine::Quaternion::Angle(rect->localRotation(), engine::Quaternion::identity()), 0.01f);
    // Without a template or a parent nothing is made, and the caller gets null.
    EXPECT_EQ(BASDKConector::CreatePrefab(nullptr, parent->gameObject()), nullptr);
    EXPECT_EQ(BASDKConector::CreatePrefab(templ->gameObject(), nullptr), nullptr);
}

}  // namespace
