/*
 * Plays the device's side of the SDK front end: a recording bridge stands in for the device, notes
 * each call SDKManager makes and takes the answers that come back. A test calls the manager, reads
 * the bridge's calls, then sends an answer by message name to the "sdk_receiver" object and steps
 * the engine so that it is delivered. The decoding turns that answer into SDKManager's flags,
 * login info and callbacks, which the test then checks. Those flags are static and outlive a test,
 * so the fixture resets them on both sides of each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Format.h"
#include "engine/core/DeviceMessages.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/testing/TestSupport.h"
#include "lua/LuaState.h"
#include "platform/testing/TestSupport.h"
#include "sdk/device/SDKEventController.h"
#include "sdk/device/SDKManager.h"
#include "sdk/device/SDKSystem.h"
#include "sdk/device/testing/TestSupport.h"
#include "core/testing/CoreStandIns.h"
#include "core/DebugLog.h"

namespace {

using sdktest::RecordingBridge;

// Both values are distinctive enough that a plain substring search in TearDown cannot match other
// log text by chance.
constexpr const char* kToken = "tok-5f3a9e";
constexpr const char* kSession = "sess-77c1d0";

// Builds an answer with a numeric code, so Answer(100) is
// {"result_code":100,"user_id":"u1","session_id":"sess-77c1d0"}. The session is pasted in
// unescaped and must hold no quote or backslash. The default session is the one TearDown searches
// for, which makes nearly every test also a check on what gets logged.
std::string Answer(int code, const char* session = kSession) {
    return "{\"result_code\":" + std::to_string(code) + ",\"user_id\":\"u1\",\"session_id\":\"" + session + "\"}";
}

// The members are constructed before SetUp and destroyed after TearDown, so the log capture covers
// the whole test and its entries can still be read in the closing scan.
class SDKManagerTest : public engine::EngineTest {
protected:
    void SetUp() override {
        // The reset comes first because flags, callbacks and account are static: without it a test
        // would start from whatever the one before it left behind.
        SDKManager::ResetClassState();
        DebugLog::SetEnableState(true);  // the decoding's lines reach the log the scan below reads
        WrenSDKMgr::ForgetActivity();  // the activity of this test's phone
        device = sdktest::InstallRecordingBridge();
        // With this decoding an answer changes the manager's state. A test that only wants the raw
        // kind and text sets it to null again.
        device->decode = sdktest::BridgeDecoding();
        SDKManager::Instance();
    }
    void TearDown() override {
        // No log line of the run may carry a session id or a token the device handed over.
        for (const auto& e : log.entries()) {
            EXPECT_EQ(e.message.find(kToken), std::string::npos) << e.message;
            EXPECT_EQ(e.message.find(kSession), std::string::npos) << e.message;
        }
        // The scan above reads the captured entries before this point; the static state and the
        // log switch are then put back so that later tests don't inherit them.
        SDKManager::ResetClassState();
        DebugLog::SetEnableState(false);
        engine::EngineTest::TearDown();
    }
    // The device answers through the engine's message queue, as on the phone.
    void DeviceSays(const char* message, const std::string& text) {
        // Send only queues the message and Step delivers it, so the answer has been handled when
        // this returns. A test that needs two messages in the same step calls Send twice and Step
        // once itself.
        engine::DeviceMessages::Send("sdk_receiver", message, text);
        engine::Runtime::Instance().Step(0.0f);
    }
    // Takes the list and leaves an empty one, so each check sees just the calls made since the
    // previous one. Calling it and dropping the result clears the record.
    std::vector<std::string> Calls() { return std::exchange(device->calls, {}); }

    platformtest::Phone phone;  // what the decoding asks of the device (channel, SDK version)
    engine::LogCapture log;
    std::shared_ptr<RecordingBridge> device;
};

TEST_F(SDKManagerTest, InstanceMakesOneReceiverThatSurvivesSceneChanges) {
    engine::GameObject* receiver = SDKManager::receiverObject();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->name(), "sdk_receiver");
    EXPECT_NE(receiver->GetComponent<SDKEventController>(), nullptr);
    EXPECT_EQ(receiver->scene().name(), "DontDestroyOnLoad") << "kept across scene changes";
    SDKManager& again = SDKManager::Instance();
    EXPECT_EQ(&again, &SDKManager::Instance());
    // Instance() has run three times by now, counting the one in SetUp, so an unchanged pointer
    // shows that the later calls reuse the receiver.
    EXPECT_EQ(SDKManager::receiverObject(), receiver) << "created once";
}

TEST_F(SDKManagerTest, EachMessageNameReachesTheDecodingWithItsKindAndTheTextUnchanged) {
    device->decode = nullptr;
    // The spaces, the array and the code given as a string would not all survive a parse and
    // rewrite, so the equality below proves that the text is passed on as it came.
    const std::string text = "{\"result_code\":\"100\", \"x\" : [1]}";
    // The device's message names and the kinds the decoding tells apart, as the device sends them.
    const std::pair<const char*, std::int32_t> messages[] = {
        {"NotifyInitFinish", 0}, {"NotifyLogin", 1},     {"NotifyLogout", 2},    {"NotifyRelogin", 3},
        {"NotifyVipInfo", 4},    {"NotifyExitGame", 5},  {"NotifyPayResult", 6}, {"NotifyCheckReview", 7},
    };
    for (const auto& [name, kind] : messages) {
        DeviceSays(name, text);
        ASSERT_FALSE(device->answers.empty()) << name;
        EXPECT_EQ(device->answers.back().kind, kind) << name;
        EXPECT_EQ(device->answers.back().json, text) << name;
    }
    // Eight names, eight answers: a message that reached the decoding twice would pass the checks
    // on back() but fail here.
    EXPECT_EQ(device->answers.size(), 8u);
}

TEST_F(SDKManagerTest, ADecodingErrorEndsOnlyItsOwnMessage) {
    // Init has not succeeded yet, so this login is held back and waits for the init answer. The
    // line after it drops the call recorded so far, leaving the list empty for the final check.
    SDKManager::Instance().Login([] {});
    Calls();
    engine::DeviceMessages::Send("sdk_receiver", "NotifyInitFinish", "");  // no "result_code"
    // Both messages are in the queue before the single Step. That is the point of the test: the
    // exception of the first must not stop the delivery of the second.
    engine::DeviceMessages::Send("sdk_receiver", "NotifyInitFinish", Answer(100));
    engine::Runtime::Instance().Step(0.0f);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);
    EXPECT_TRUE(SDKManager::isInitSucc) << "the next message was decoded";
    EXPECT_EQ(Calls(), std::vector<std::string>{"Login"});
}

// A login asked for before init asks the device for InitSDK and raises isInitRetry. The init
// answer then decides its fate: 100 sends the waiting Login, 101 runs the failure listener
// instead.
TEST_F(SDKManagerTest, InitAnswersWhileALoginWaits) {
    struct Case {
        int code;
        std::vector<std::string> afterAnswer;
        int failures;
    };
    const Case cases[] = {{100, {"Login"}, 0}, {101, {}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The two cases share the static flags, so each has to start as not initialised or Login
        // would go straight to the device.
        SDKManager::isInitSucc = false;
        int successes = 0, failures = 0;
        SDKManager& sdk = SDKManager::Instance();
        sdk.SetLoginFailedListener([&] { ++failures; });
        sdk.Login([&] { ++successes; });
        EXPECT_EQ(Calls(), std::vector<std::string>{"InitSDK"}) << "not initialised: no login yet";
        EXPECT_TRUE(SDKManager::isInitRetry);
        DeviceSays("NotifyInitFinish", Answer(c.code));
        EXPECT_FALSE(SDKManager::isInitRetry);
        EXPECT_EQ(Calls(), c.afterAnswer);
        EXPECT_EQ(failures, c.failures);
        // A good init answer merely sends the login on. The success callback has to wait for the
        // device's NotifyLogin.
        EXPECT_EQ(successes, 0);
        if (c.code == 100) {
            DeviceSays("NotifyLogin", Answer(100));
            EXPECT_EQ(successes, 1) << "the waiting login's callback";
        }
        // The waiting flag is down by now, so this failed init must neither touch the listener nor
        // call the device: failures stays 0 after the 100 case and 1 after the 101 case.
        DeviceSays("NotifyInitFinish", Answer(101));
        EXPECT_EQ(failures, c.failures) << "an init answer with no login waiting only sets the flag";
        EXPECT_FALSE(SDKManager::isInitSucc);
        EXPECT_TRUE(Calls().empty());
    }
}

TEST_F(SDKManagerTest, LoginWithoutCallbackKeepsTheFirstAndEachCallbackRunsOnce) {
    // With init marked as done, Login reaches the device at once and no init answer is needed.
    SDKManager::isInitSucc = true;
    // Both are raised by hand so that the checks below can see Login lower them.
    SDKManager::hasReceiveRelogin = SDKManager::isShouldRelogin = true;
    int first = 0, failures = 0;
    SDKManager& sdk = SDKManager::Instance();
    sdk.Login([&] { ++first; });
    EXPECT_FALSE(SDKManager::hasReceiveRelogin);
    EXPECT_FALSE(SDKManager::isShouldRelogin);
    // A login without a callback still calls the device but leaves the stored callback alone; if
    // it overwrote it, first would stay 0 at the end.
    sdk.Login();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Login", "Login"}));

    sdk.SetLoginFailedListener([&] { ++failures; });
    // The failure is sent twice to show that the first one uses the listener up. It must not use
    // up the success callback, which the 100 further down still has to run.
    DeviceSays("NotifyLogin", Answer(202));
    DeviceSays("NotifyLogin", Answer(202));
    EXPECT_EQ(failures, 1) << "the listener fires once per SetLoginFailedListener";
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(SDKManager::loginSDKCBInfo);

    DeviceSays("NotifyLogin", Answer(100));
    DeviceSays("NotifyLogin", Answer(100));
    EXPECT_EQ(first, 1) << "the stored callback survives a failure and runs once";
    EXPECT_EQ(SDKManager::loginSDKCBInfo,
              std::string("{\"id\":\"u1\",\"token\":\"") + kSession + "\",\"data\":\"orbit\",\"version\":\"1.0.0\"}")
        << "the account of the answer, the device's channel and SDK version";
}

TEST_F(SDKManagerTest, CallbacksThatLogInAgainKeepTheirNewCallbacks) {
    // The login screen retries from its failure handler and chains from its success handler.
    SDKManager::isInitSucc = true;
    SDKManager& sdk = SDKManager::Instance();
    int retried = 0, chained = 0;
    // Passes only if the manager empties its slot before it runs the function. Emptying it
    // afterwards would wipe the listener set inside, and retried would stay 0.
    sdk.SetLoginFailedListener([&] { sdk.SetLoginFailedListener([&] { ++retried; }); });
    // The same rule for success: the first 100 runs the outer callback, whose Login stores the
    // inner one, and the second 100 runs that, giving chained == 1.
    sdk.Login([&] { sdk.Login([&] { ++chained; }); });
    DeviceSays("NotifyLogin", Answer(202));
    DeviceSays("NotifyLogin", Answer(202));
    EXPECT_EQ(retried, 1) << "the listener set during the failure is the retry's";
    DeviceSays("NotifyLogin", Answer(100));
    DeviceSays("NotifyLogin", Answer(100));
    EXPECT_EQ(chained, 1) << "the callback stored during the success is the next login's";
}

TEST_F(SDKManagerTest, ReportedAndSilentLogout) {
    struct Case {
        bool silent, reportedAfter;  // reportedAfter: Logout follows LogoutDoNotNeedRep before the answer
        int code;
        bool logoutSucc, hasLogout, reset;
    };
    // A reported logout raises both logout flags on 100 and neither on 501. A silent one resets
    // the login state instead, with the same outcome for 100 and -100. In the last row the later
    // Logout turns the pending silent logout into a reported one.
    const Case cases[] = {
        {false, false, 100, true, true, false},
        {false, false, 501, false, false, false},
        {true, false, 100, false, false, true},
        {true, false, -100, false, false, true},
        {true, true, 100, true, true, false},
    };
    auto system = std::make_unique<SDKSystem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(base::Format("silent {0} then reported {1} code {2}", c.silent, c.reportedAfter, c.code));
        // The rows share these flags and some rows leave them raised, so each one starts with them
        // down.
        SDKManager::hasLogout = SDKManager::isLogoutSucc = SDKManager::hasCallInitialize = false;
        // Login info and hasCallSDKLogin are filled in so that clearing them shows. The info goes
        // in each row, even after the failed 501, while hasCallSDKLogin falls only with the reset.
        SDKManager::loginSDKCBInfo = "info";
        SDKManager::hasCallSDKLogin = true;
        SDKManager& sdk = SDKManager::Instance();
        if (c.silent) sdk.LogoutDoNotNeedRep();
        if (!c.silent || c.reportedAfter) sdk.Logout();
        EXPECT_EQ(Calls().back(), "Logout");
        DeviceSays("NotifyLogout", Answer(c.code));
        EXPECT_FALSE(SDKManager::loginSDKCBInfo);
        EXPECT_EQ(SDKManager::isLogoutSucc, c.logoutSucc);
        EXPECT_EQ(SDKManager::hasLogout, c.hasLogout);
        EXPECT_EQ(SDKManager::hasCallInitialize, c.reset);
        EXPECT_EQ(SDKManager::hasCallSDKLogin, !c.reset);
        // The game manager's frame check through the core's seam.
        EXPECT_EQ(system->IsLogoutSucc(), c.logoutSucc);
        // Initialize is what lowers isLogoutSucc, so a successful logout is acted on once and not
        // again on the next check.
        if (system->IsLogoutSucc()) system->Initialize();
        EXPECT_FALSE(SDKManager::isLogoutSucc);
    }
}

TEST_F(SDKManagerTest, AccountSwitchSetsTheFlagsAndTheSwitchedLogin) {
    auto system = std::make_unique<SDKSystem>();
    struct Case {
        int code;
        const char* session;
        bool switched;
    };
    // The failed switch comes first, while isSwitchAcc is still down from the reset, and the
    // second row leaves it raised for ClearSwitchAcc below. Each row has its own session, so the
    // search can't match the previous answer's info.
    const Case cases[] = {{301, "sess-fail", false}, {100, kSession, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SDKManager::hasReceiveRelogin = false;
        DeviceSays("NotifyRelogin", Answer(c.code, c.session));
        EXPECT_EQ(SDKManager::isSwitchAcc, c.switched);
        EXPECT_TRUE(SDKManager::hasReceiveRelogin) << "whatever the result";
        ASSERT_TRUE(SDKManager::loginSDKCBInfo);
        EXPECT_NE(SDKManager::loginSDKCBInfo->find(c.session), std::string::npos) << "even a failed switch's";
        EXPECT_EQ(system->IsSwitchAcc(), c.switched);
    }
    // Proves that the scan in TearDown has something to look at: with logging off it would pass on
    // an empty log.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "OnWrenSDKEvent--->eventType:RelogineventStr:"))
        << "the decoding logged the answers (without their session ids, as the scan checks)";
    system->ClearSwitchAcc();
    EXPECT_FALSE(SDKManager::isSwitchAcc);
    // The token enters the manager here, which brings this path under the log scan as well. The
    // call ends the switch by clearing the relogin flag and the login info and storing the
    // account.
    system->OnSDKLoginGame("42", "Ann", kToken);
    EXPECT_FALSE(SDKManager::hasReceiveRelogin);
    EXPECT_FALSE(SDKManager::loginSDKCBInfo);
    ASSERT_TRUE(SDKManager::userAttribute());
    EXPECT_EQ(SDKManager::userAttribute()->userId, "42");
    EXPECT_EQ(SDKManager::userAttribute()->userToken, kToken);
}

TEST_F(SDKManagerTest, InitializeResetsOnlyTheLoginState) {
    SDKManager& sdk = SDKManager::Instance();
    sdk.OnSDKLoginGame("1", "n", kToken);
    // These three must survive Initialize along with the account stored above; the flags, info and
    // callback set after them must not.
    SDKManager::isInitSucc = SDKManager::isInitRetry = SDKManager::hasLogout = true;
    SDKManager::hasCallSDKLogin = SDKManager::isLogoutSucc = SDKManager::isSwitchAcc = true;
    SDKManager::isShouldRelogin = SDKManager::hasReceiveRelogin = SDKManager::logoutDoNotNeedRep = true;
    SDKManager::loginSDKCBInfo = "x";
    int failures = 0;
    sdk.SetLoginFailedListener([&] { ++failures; });
    SDKManager::_loginCallback = [] {};
    // The second round shows that a repeated Initialize changes nothing further, neither clearing
    // what was kept nor failing on what is already empty.
    for (int i = 0; i < 2; ++i) {
        sdk.Initialize();
        EXPECT_FALSE(SDKManager::hasCallSDKLogin || SDKManager::isLogoutSucc || SDKManager::isSwitchAcc ||
                     SDKManager::isShouldRelogin || SDKManager::hasReceiveRelogin || SDKManager::logoutDoNotNeedRep);
        EXPECT_FALSE(SDKManager::loginSDKCBInfo);
        EXPECT_FALSE(SDKManager::_loginCallback);
        EXPECT_TRUE(SDKManager::hasCallInitialize);
        EXPECT_TRUE(SDKManager::isInitSucc && SDKManager::isInitRetry && SDKManager::hasLogout);
        EXPECT_TRUE(SDKManager::userAttribute());
    }
    sdk.InvokeLoginFailCallback();
    EXPECT_EQ(failures, 1) << "the failure listener is kept";
}

TEST_F(SDKManagerTest, ExitAsksTheDeviceAndIsLogged) {
    DebugLog::SetEnableState(true);
    SDKManager::Instance().ExitGame();
    // ExitGame only passes the request on. The device's own reply would arrive as NotifyExitGame,
    // which is not sent here.
    EXPECT_EQ(Calls(), std::vector<std::string>{"ExitGame"});
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "ExitGame--->"));
}

TEST_F(SDKManagerTest, ChannelAnswersAndSwitches) {
    struct Case {
        std::int32_t stored, id, group;
    };
    // The group channel is 280000 plus the channel id, so 7 gives 280007. A stored -1 reads back
    // as 0 and therefore gives 280000.
    for (const Case& c : {Case{-1, 0, 280000}, Case{0, 0, 280000}, Case{7, 7, 280007}}) {
        SDKManager::SetChannelId(c.stored);
        EXPECT_EQ(SDKManager::ChannelId(), c.id) << c.stored;
        EXPECT_EQ(SDKManager::Instance().GetGroupChannel(), c.group) << c.stored;
    }
    const std::string& name = SDKManager::ChannelName();
    EXPECT_EQ(name, SDKManager::kDefaultChannelName);
    // Equal addresses show that both calls return a reference to the same string, not to a fresh
    // copy.
    EXPECT_EQ(&SDKManager::ChannelName(), &name);
    EXPECT_FALSE(SDKManager::SupportWebActivity());
    SDKManager::SetSupportThirdPay(true);
    EXPECT_TRUE(SDKManager::SupportThirdPay());
    // The platform configuration holds only its own record number; its keys read empty.
    EXPECT_EQ(SDKManager::platformConfig().attMap().size(), 1u);
    EXPECT_TRUE(SDKManager::platformConfig().attMap().contains("data_ins_key"));
    EXPECT_EQ(SDKManager::platformConfig().GetData("app_id"), "");
}

TEST_F(SDKManagerTest, PayResultsReachTheScriptsFunctionAndADisposedOneFailsOnlyItsMessage) {
    DeviceSays("NotifyPayResult", Answer(100));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u) << "no function stored: nothing happens";
    auto state = std::make_unique<lua::LuaState>();
    state->DoString("results = {} function onPay(r) results[#results + 1] = r end");
    SDKManager::payCallback = sdktest::GlobalFunction(*state, "onPay");
    struct Case {
        int code, result;
    };
    // What the script gets is not the device's code: 100 becomes 0, 502 becomes 2 and the other
    // codes listed become 1.
    const Case cases[] = {{100, 0}, {502, 2}, {501, 1}, {503, 1}, {504, 1}, {505, 1}, {-100, 1}};
    std::string expected;
    for (const Case& c : cases) {
        DeviceSays("NotifyPayResult", Answer(c.code));
        expected += std::to_string(c.result) + ",";
    }
    // concat puts commas between the results only, so one is added at the end to match expected,
    // which gains one after each number: "0,2,1,1,1,1,1,".
    state->DoString("joined = table.concat(results, ',') .. ','");
    lua_getglobal(state->L(), "joined");
    EXPECT_EQ(std::string(lua_tostring(state->L(), -1)), expected);
    // Popped only after the text was copied into a std::string, as Lua guarantees the pointer just
    // while the value is on the stack.
    lua_pop(state->L(), 1);

    state->Close();  // the game manager's reset replaced the state
    engine::DeviceMessages::Send("sdk_receiver", "NotifyPayResult", Answer(100));
    // Queued behind the pay result for the same Step, so isInitSucc can only become true if the
    // Lua failure ends with its own message.
    engine::DeviceMessages::Send("sdk_receiver", "NotifyInitFinish", Answer(100));
    engine::Runtime::Instance().Step(0.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "the Lua function has been disposed"));
    EXPECT_TRUE(SDKManager::isInitSucc) << "the next message is handled";
}

}  // namespace
