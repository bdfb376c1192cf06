// A script's purchase from the Lua call to the device's answer: LuaHelper.PayItem, the pay order
// through the core's SDK seam, the answer through the engine's message queue to "sdk_receiver",
// and the script's function called with 0, 1 or 2; after the game manager's reset closed the
// state, the next answer fails as disposed and the one after it is still handled.
#include <gtest/gtest.h>

#include "bindings/LuaBinder.h"
#include "engine/app/EngineSetup.h"
#include "engine/core/DeviceMessages.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "sdk/device/SDKSystem.h"
#include "sdk/device/testing/TestSupport.h"

using namespace AppFramework;

namespace {

class PayEndToEndTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        engine::SetUpEngine();
        SDKManager::ResetClassState();
        InstallSdkFrontEnd(services());
        device = sdktest::InstallRecordingBridge();
        device->decode = sdktest::Decode;
        SDKManager::Game().nickname = [] { return std::optional<std::string>("Ann"); };
        services().binder = &LuaBinder::Bind;
        gm = AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
        lua->InitStart();
        services().sdk->OnRoleLogin();
    }
    void TearDown() override {
        LuaHostTest::TearDown();
        SDKManager::ResetClassState();
    }
    void DeviceSays(int code) {
        engine::DeviceMessages::Send("sdk_receiver", "NotifyPayResult", "{\"result_code\":" + std::to_string(code) + "}");
    }

    std::shared_ptr<sdktest::RecordingBridge> device;
    GameManager* gm = nullptr;
};

TEST_F(PayEndToEndTest, TheScriptsFunctionGetsTheResultAndADisposedOneFailsOnlyItsAnswer) {
    lua->DoString(R"(got = {}
        AppFramework.LuaHelper.PayItem('{"pay_type":"1","item_local_id":"7","id":"p7","amount":"0.99","desc":"d",'
            .. '"ratio":"1","type":"0","count":"1","name":"Gem","cp_order":"CP-9","real_count":"1"}',
            function(r) got[#got + 1] = r end))");
    ASSERT_EQ(device->calls, (std::vector<std::string>{"SubmitGameData", "PayItem"})) << "the entry report, then the order";
    for (int code : {100, 502, 501}) DeviceSays(code);
    coretest::Frames(1);
    EXPECT_EQ(Eval("table.concat(got, ',')"), "0,2,1");

    engine::Routine reset = gm->Reset();
    gm->StartCoroutine(std::move(reset));
    coretest::Frames(10);
    ASSERT_TRUE(lua->state() == nullptr || lua->state()->IsClosed()) << "the reset closed the state";
    DeviceSays(100);
    engine::DeviceMessages::Send("sdk_receiver", "NotifyInitFinish", "{\"result_code\":100}");
    coretest::Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "the Lua function has been disposed"));
    EXPECT_TRUE(SDKManager::isInitSucc) << "the next answer is handled";
}

}  // namespace
