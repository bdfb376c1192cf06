#include "platform/PushStandIn.h"

#include <gtest/gtest.h>

#include "engine/core/testing/TestSupport.h"
#include "platform/testing/TestSupport.h"

namespace {

using engine::JavaArgs;

class PushStandInTest : public engine::EngineTest {
protected:
    void TearDown() override {
        EXPECT_EQ(engine::JavaRegistry::LiveHandles(), 0);
        engine::EngineTest::TearDown();
    }
    // What a call through the bridge raised, or "" when it went through.
    static std::string Raised(const engine::AndroidJavaObject& push, const char* method, const JavaArgs& args) {
        try {
            push.CallValue(method, args);
        } catch (const engine::JavaException& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(PushStandInTest, TheMethodsTakeTheirArgumentKindsExactly) {
    platformtest::PushClient client;
    client.device().receiver = "nobody";  // answers go to an object that does not exist
    engine::AndroidJavaClass cls(PushDeviceClass::kClassName);
    const engine::AndroidJavaObject push = cls.GetStaticObject("instance_push");
    struct Case {
        const char* method;
        JavaArgs args;
        const char* error;  // "" when the call goes through
    } cases[] = {
        {"WrenPushSetup", {std::int64_t{2100000001}, std::string("k"), std::string("c"), std::string("ck")}, ""},
        {"WrenPushSetup", {2100000001, std::string("k"), std::string("c"), std::string("ck")}, "WrenPushSetup (argument 0)"},
        {"ShowNotifyDelay", {7, std::int64_t{60}, 8, 22, std::string("t"), std::string("c")}, ""},
        {"ShowNotifyDelay", {7, 60, 8, 22, std::string("t"), std::string("c")}, "ShowNotifyDelay (argument 1)"},
        {"ShowNotifyWhenRepeat", {std::string("daily"), std::int64_t{1}, 2}, "ShowNotifyWhenRepeat (argument 2)"},
        {"CancelNotify", {std::int64_t{7}}, "CancelNotify (argument 0)"},
        {"TogglePushSets", {1}, "TogglePushSets takes 2 arguments"},
        {"Vibrate", {}, "java.lang.NoSuchMethodError: no method Vibrate in com/orbit/push/OrbitPushClient"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const std::string raised = Raised(push, c.method, c.args);
        if (*c.error == '\0') {
            EXPECT_EQ(raised, "");
        } else {
            EXPECT_NE(raised.find(c.error), std::string::npos) << raised;
        }
    }
    EXPECT_EQ(client.device().notifications.at(7).seconds, 60);
    EXPECT_EQ(client.device().calls.size(), 7u) << "every call reaching the client is recorded, refused ones too";
}

TEST_F(PushStandInTest, TheClassIsOnTheBridgeOnlyWhileInstalled) {
    EXPECT_THROW(engine::AndroidJavaClass{PushDeviceClass::kClassName}, engine::JavaException);
    {
        platformtest::PushClient client;
        engine::AndroidJavaClass cls("com.orbit.push.OrbitPushClient");
        EXPECT_EQ(cls.GetStaticObject("instance_push").className(), PushDeviceClass::kClassName);
    }
    EXPECT_THROW(engine::AndroidJavaClass{PushDeviceClass::kClassName}, engine::JavaException);
}

}  // namespace
