// A script's purchase from the Lua call to the device's answer: LuaHelper.PayItem, the pay order
// through the core's SDK seam and the device bridge to the phone, the phone's answers through the
// engine's message queue to "sdk_receiver", and the script's function called with 0, 1 or 2;
// after the game manager's reset closed the state, the next answer fails as disposed and the one
// after it is still handled.
#include <gtest/gtest.h>

#include "bindings/testing/TestSupport.h"
#include "engine/app/EngineSetup.h"
#include "engine/core/DeviceMessages.h"
#include "platform/testing/TestSupport.h"
#include "sdk/device/SDKManager.h"
#include "sdk/device/SDKSystem.h"
#include "sdk/device/WrenSDKBridge.h"

using namespace AppFramework;

namespace {

class PayEndToEndTest : public bindingstest::BoundLuaHostTest {
protected:
    void BeforeStart() override {
        engine::SetUpEngine();
        SDKManager::ResetClassState();
        WrenSDKMgr::ForgetActivity();
        InstallSdkFrontEnd(services());
        SDKManager::SetBridge(std::make_shared<WrenSDKBridge>());
        SDKManager::Game().nickname = [] { return std::optional<std::string>("Ann"); };
    }
    void SetUp() override {
        BoundLuaHostTest::SetUp();
        services().sdk->OnRoleLogin();
    }
    void TearDown() override {
        BoundLuaHostTest::TearDown();
        SDKManager::ResetClassState();
    }
    static DeviceAnswer Code(int code) {
        DeviceAnswer answer;
        answer.resultCode = code;
        return answer;
    }

    platformtest::Phone phone;
};

TEST_F(PayEndToEndTest, TheScriptsFunctionGetsTheResultAndADisposedOneFailsOnlyItsAnswer) {
    for (int code : {100, 502, 501}) phone.device().Script("PayItem", Code(code));
    lua->DoString(R"(got = {}
        for i = 1, 3 do
            AppFramework.LuaHelper.PayItem('{"pay_type":"1","item_local_id":"7","id":"p7","amount":"0.99","desc":"d",'
                .. '"ratio":"1","type":"0","count":"1","name":"Gem","cp_order":"CP-9","real_count":"1"}',
                function(r) got[#got + 1] = r end)
        end)");
    EXPECT_EQ(phone.device().CalledMethods(), (std::vector<std::string>{"SubmitGameData", "PayItem", "PayItem", "PayItem"}))
        << "the entry report, then the orders";
    const std::vector<std::string>& order = phone.device().calls()[1].args;
    ASSERT_EQ(order.size(), 1u);
    EXPECT_NE(order[0].find(R"("item_id":"p7")"), std::string::npos) << order[0];
    EXPECT_NE(order[0].find(R"("real_price":"0.99")"), std::string::npos) << order[0];
    EXPECT_EQ(Eval("#got"), "0") << "the answers come a frame later";
    coretest::Frames(1);
    EXPECT_EQ(Eval("table.concat(got, ',')"), "0,2,1");

    engine::Routine reset = gm->Reset();
    gm->StartCoroutine(std::move(reset));
    coretest::Frames(10);
    ASSERT_TRUE(lua->state() == nullptr || lua->state()->IsClosed()) << "the reset closed the state";
    engine::DeviceMessages::Send("sdk_receiver", "NotifyPayResult", R"({"result_code":100})");
    engine::DeviceMessages::Send("sdk_receiver", "NotifyInitFinish", R"({"result_code":100})");
    coretest::Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "the Lua function has been disposed"));
    EXPECT_TRUE(SDKManager::isInitSucc) << "the next answer is handled";
}

}  // namespace
