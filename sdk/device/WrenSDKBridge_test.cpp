#include "sdk/device/WrenSDKBridge.h"

#include <gtest/gtest.h>

#include "engine/app/AndroidJava.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "platform/DeviceStandIn.h"
#include "sdk/device/SDKManager.h"

namespace {

class WrenSDKBridgeTest : public engine::EngineTest {
protected:
    void SetUp() override {
        SDKManager::ResetClassState();
        DeviceStandIn::Instance().Reset();
        DeviceStandIn::Instance().Install();
        WrenSDKMgr::ForgetActivity();
        SDKManager::SetBridge(std::make_shared<WrenSDKBridge>());
    }
    void TearDown() override {
        SDKManager::ResetClassState();
        WrenSDKMgr::ForgetActivity();
        DeviceStandIn::Instance().Uninstall();
        engine::EngineTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step(1.0f / 60);
    }
};

// The front end, the bridge and the phone: a login before initialisation waits for it, and the
// answers come back through "sdk_receiver" frames later.
TEST_F(WrenSDKBridgeTest, LoginThroughThePhone) {
    engine::LogCapture capture;
    DeviceStandIn::Instance().Script("Login", {100, "77", "sess-bridge", 2, ""});
    int called = 0;
    SDKManager::Instance().Login([&] { ++called; });
    // Only initialisation has been requested so far; the login waits for the Init event.
    EXPECT_EQ(DeviceStandIn::Instance().CalledMethods(), std::vector<std::string>{"InitSDK"});
    // This frame delivers the Init answer, whose handling sends the postponed login.
    Frames(1);
    EXPECT_TRUE(SDKManager::isInitSucc);
    EXPECT_EQ(DeviceStandIn::Instance().CalledMethods(), (std::vector<std::string>{"InitSDK", "Login"}));
    Frames(2);
    EXPECT_EQ(called, 1);
    // The id and token come from the scripted answer, while data and version are asked from the
    // device.
    EXPECT_EQ(SDKManager::loginSDKCBInfo, R"({"id":"77","token":"sess-bridge","data":"orbit","version":"1.0.0"})");
    // The session id must not show up in any captured log entry.
    for (const auto& e : capture.entries()) EXPECT_EQ(e.message.find("sess-bridge"), std::string::npos) << e.message;

    // A record's none goes out as JSON null, after the record's number.
    const SDKRecordFields fields = {{"a", "1"}, {"b", std::nullopt}};
    const std::string text = WrenSDKBridge::Record(fields).DataToString();
    EXPECT_NE(text.find(R"("a":"1","b":null})"), std::string::npos) << text;
    // Searching backwards from position 0 tests for a prefix. The number itself is left out, as it
    // depends on how many records were made earlier in the process.
    EXPECT_EQ(text.rfind(R"({"data_ins_key":")", 0), 0u) << text;
}

}  // namespace
