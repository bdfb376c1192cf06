#include "sdk/device/WrenSDKMgr.h"

#include <any>

#include <gtest/gtest.h>

#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "core/Util.h"
#include "engine/app/AndroidJava.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "platform/DeviceStandIn.h"
#include "sdk/device/SDKEventController.h"
#include "sdk/device/SDKSystem.h"
#include "core/testing/CoreStandIns.h"

namespace {

using Kind = WrenSDKMgr::WrenEventType;

// Records what the decoding does to the front end; its answers (retry, silent logout) are set.
struct RecordingFrontEnd : WrenFrontEnd {
    std::vector<std::string> log;
    bool initRetry = false, silentLogout = false;
    std::optional<std::string> info = "unset";
    void SetInitSucc(bool s) override { log.push_back(std::string("initSucc=") + (s ? "1" : "0")); }
    bool IsInitRetry() override { return initRetry; }
    void SetInitRetry(bool r) override { initRetry = r; log.push_back(std::string("initRetry=") + (r ? "1" : "0")); }
    void Login() override { log.push_back("Login"); }
    void InvokeLoginFailCallback() override { log.push_back("loginFail"); }
    void InvokeLoginCallback() override { log.push_back("loginCallback"); }
    void SetLoginSDKCBInfo(std::optional<std::string> i) override { info = std::move(i); log.push_back(info ? "info" : "info=none"); }
    bool LogoutDoNotNeedRep() override { return silentLogout; }
    void Initialize() override { log.push_back("Initialize"); }
    void SetLogoutResult(bool s) override { log.push_back(std::string("logout=") + (s ? "1" : "0")); }
    void SetRelogin(bool s) override { log.push_back(std::string("relogin=") + (s ? "1" : "0")); }
    void InvokePayCallback(int r) override { log.push_back("pay=" + std::to_string(r)); }
};

// The receiver's message names as the engine reaches them, each answer handed straight to the
// decoding (no front end in between).
class TestReceiver : public engine::Component {
public:
    TestReceiver() {
        for (const auto& entry : SDKEventController::kMessages) {
            const Kind kind = static_cast<Kind>(entry.second);
            RegisterMessage(std::string(entry.first), MessageHandler([kind](const std::any& a) {
                WrenSDKMgr::Inst().OnWrenSDKEvent(kind, std::any_cast<std::string>(a));
            }));
        }
    }
};

class WrenSDKMgrTest : public engine::EngineTest {
protected:
    void SetUp() override {
        DebugLog::SetEnableState(true);
        DeviceStandIn::Instance().Reset();
        DeviceStandIn::Instance().Install();
        WrenSDKMgr::ForgetActivity();
        WrenSDKMgr::SetFrontEnd(&front);
        engine::GameObject::Create(std::string(WrenSDKMgr::SDK_RECEIVER))->AddComponent<TestReceiver>();
    }
    void TearDown() override {
        WrenSDKMgr::SetFrontEnd(nullptr);
        WrenSDKMgr::ForgetActivity();
        DeviceStandIn::Instance().Uninstall();
        EXPECT_EQ(engine::JavaRegistry::LiveHandles(), 0);
        DebugLog::SetEnableState(false);
        engine::EngineTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step(1.0f / 60);
    }
    RecordingFrontEnd front;
};

TEST(WrenBaseDataTest, NumbersKeysAndValueTexts) {
    const std::int32_t first = WrenSDKMgr::WrenBaseData::NextInsKey();
    WrenSDKMgr::WrenBaseData a, b;
    EXPECT_EQ(a.GetData("data_ins_key"), std::to_string(first));
    EXPECT_EQ(b.GetData("data_ins_key"), std::to_string(first + 1));
    a.SetData("flag", true);
    a.SetData("n", -7);
    a.SetData("s", "x");
    EXPECT_EQ(a.DataToString(), R"({"data_ins_key":")" + std::to_string(first) + R"(","flag":"1","n":"-7","s":"x"})");
    b.copyData(a);
    EXPECT_EQ(b.GetData("data_ins_key"), std::to_string(first)) << "a copy keeps nothing of its own";

    // A parsed record holds exactly the callback's keys; numbers and texts read alike.
    WrenSDKMgr::WrenBaseData c;
    c.StringToData(R"({"result_code":100,"b":"100","f":"1","z":"0","two":"2","e":"","t":"true","nul":null})");
    EXPECT_EQ(c.attMap().size(), 8u);
    EXPECT_EQ(c.GetInt("result_code"), 100);
    EXPECT_EQ(c.GetInt("b"), 100);
    EXPECT_TRUE(c.GetBool("f"));
    EXPECT_FALSE(c.GetBool("z"));
    EXPECT_FALSE(c.GetBool("two"));
    EXPECT_EQ(c.GetData("nul"), "");
    EXPECT_EQ(c.GetData("missing"), "");
    for (const char* bad : {"e", "t", "nul", "missing"}) EXPECT_THROW(c.GetBool(bad), WrenFormatError) << bad;

    c.StringToData("");
    EXPECT_EQ(c.DataToString(), "{}");
    engine::LogCapture capture;
    c.StringToData("null");
    EXPECT_EQ(c.DataToString(), "{}") << "no map reads as a fresh empty one";
    EXPECT_THROW(c.StringToData("[1]"), WrenFormatError);
}

TEST(WrenBaseDataTest, VocabularyInOrder) {
    ASSERT_EQ(std::size(WrenSDKMgr::AttrName::All), 46u);
    EXPECT_EQ(WrenSDKMgr::AttrName::All[0], "app_name");
    EXPECT_EQ(WrenSDKMgr::AttrName::All[20], "isVip");
    EXPECT_EQ(WrenSDKMgr::AttrName::All[45], "result_code");
    EXPECT_EQ(WrenSDKMgr::ResultCode::VIP_FAILURE, 601);
    EXPECT_EQ(WrenSDKMgr::EventTypeName(Kind::CheckReview), "CheckReview");
    EXPECT_EQ(WrenSDKMgr::EventTypeName(static_cast<Kind>(9)), "9");
}

// Each row: the event, its callback text, the state the front end is in, what decoding did.
TEST_F(WrenSDKMgrTest, DecodingByKind) {
    struct Row {
        Kind kind;
        std::string json;
        bool initRetry, silentLogout;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {Kind::Init, R"({"result_code":100})", false, false, {"initSucc=1"}},
        {Kind::Init, R"({"result_code":"100"})", true, false, {"initSucc=1", "initRetry=0", "Login"}},
        {Kind::Init, R"({"result_code":101})", true, false, {"initSucc=0", "initRetry=0", "loginFail"}},
        {Kind::Login, R"({"result_code":202})", false, false, {"loginFail"}},
        {Kind::Login, R"({"result_code":100,"user_id":"u","session_id":"s"})", false, false, {"info", "loginCallback"}},
        {Kind::Logout, R"({"result_code":100})", false, false, {"info=none", "logout=1"}},
        {Kind::Logout, R"({"result_code":-100})", false, false, {"info=none", "logout=0"}},
        {Kind::Logout, R"({"result_code":-100})", false, true, {"info=none", "Initialize"}},
        {Kind::Relogin, R"({"result_code":301})", false, false, {"relogin=0", "info"}},
        {Kind::VipInfo, R"({"result_code":100})", false, false, {}},
        {Kind::CheckReview, R"({"result_code":100})", false, false, {}},
        {Kind::ExitGame, R"({"result_code":402})", false, false, {}},
        {Kind::Pay, R"({"result_code":100})", false, false, {"pay=0"}},
        {Kind::Pay, R"({"result_code":502})", false, false, {"pay=2"}},
    };
    for (const Row& row : rows) {
        front.log.clear();
        front.initRetry = row.initRetry;
        front.silentLogout = row.silentLogout;
        WrenSDKMgr::Inst().OnWrenSDKEvent(row.kind, row.json);
        EXPECT_EQ(front.log, row.expected) << WrenSDKMgr::EventTypeName(row.kind) << " " << row.json;
    }
    for (int code : {501, 503, 504, 505, -100}) {
        front.log.clear();
        WrenSDKMgr::Inst().OnWrenSDKEvent(Kind::Pay, R"({"result_code":)" + std::to_string(code) + "}");
        EXPECT_EQ(front.log, std::vector<std::string>{"pay=1"}) << code;
    }
    // Login information: the account from the callback, channel and version from the device.
    WrenSDKMgr::Inst().OnWrenSDKEvent(Kind::Relogin, R"({"result_code":100,"user_id":"42","session_id":"tok"})");
    EXPECT_EQ(front.info, R"({"id":"42","token":"tok","data":"orbit","version":"1.0.0"})");
    WrenSDKMgr::Inst().OnWrenSDKEvent(Kind::Login, R"({"result_code":100})");
    EXPECT_EQ(front.info, R"({"id":"","token":"","data":"orbit","version":"1.0.0"})");
    // Exit confirmed: the bridge quits through the device.
    DeviceStandIn::Instance().ClearCalls();
    WrenSDKMgr::Inst().OnWrenSDKEvent(Kind::ExitGame, R"({"result_code":401})");
    EXPECT_EQ(DeviceStandIn::Instance().CalledMethods(), std::vector<std::string>{"QuitGame"});
}

TEST_F(WrenSDKMgrTest, BadCallbacksEndOnlyTheirOwnMessageAndLogNoSessionId) {
    engine::LogCapture capture;
    const std::int32_t before = WrenSDKMgr::WrenBaseData::NextInsKey();
    for (const char* bad : {"", "null", "[1,2]", "{\"session_id\":\"sec-1\"", "{\"result_code\":\"x\",\"session_id\":\"sec-2\"}",
                            "{\"result_code\":1.5}", "{\"session_id\":\"sec-3\",\"result_code\":true}", "not json sec-4"}) {
        front.log.clear();
        try {
            WrenSDKMgr::Inst().OnWrenSDKEvent(Kind::Login, bad);
            ADD_FAILURE() << bad;
        } catch (const WrenFormatError& e) {
            // The JSON reader's own message would quote the text.
            EXPECT_EQ(std::string(e.what()).find("sec-"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(front.log.empty()) << bad;
    }
    EXPECT_GT(WrenSDKMgr::WrenBaseData::NextInsKey(), before) << "every decoding draws a number";
    WrenSDKMgr::Inst().OnWrenSDKEvent(Kind::Login, R"({"result_code":100,"session_id":"sec-5","user_id":"u"})");
    EXPECT_EQ(front.log, (std::vector<std::string>{"info", "loginCallback"}));
    EXPECT_TRUE(capture.Contains(engine::LogType::Log, R"(OnWrenSDKEvent--->eventType:LogineventStr:{"result_code":100,"user_id":"u"})"));
    for (const auto& e : capture.entries())
        for (const char* secret : {"sec-1", "sec-2", "sec-3", "sec-5"}) EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
}

TEST_F(WrenSDKMgrTest, AnUnparsableTextHasItsSessionIdsCutInOnePass) {
    struct Case {
        std::string text, logged;
    };
    const std::vector<Case> cases = {
        {R"({"session_id":"abc)", R"({"session_id":)"},
        {R"({"a":1,"session_id" : "x\"y","b":2)", R"({"a":1,"session_id":,"b":2)"},
        {R"({"session_id":12,"user_id":"u",)", R"({"session_id":,"user_id":"u",)"},
        {"{\"session_id\":\"ab\\\ncd,e}", R"({"session_id":,e})"},  // a broken escape ends at ','
        {R"({"session_id":"ab\)", R"({"session_id":)"},
        {R"(["session_id","session_id":"s"])", R"(["session_id","session_id":])"},
        {R"(x "session_id":"1" "session_id":"2")", R"(x "session_id": "session_id":)"},
    };
    for (const Case& c : cases) EXPECT_EQ(WrenSDKMgr::RedactForLog(c.text), c.logged) << c.text;

    // A long unterminated value (a device answer cut short) is logged, refused and forgotten; the
    // next message is handled as usual.
    const std::string longValue = R"({"result_code":100,"session_id":")" + std::string(1 << 20, 's');
    EXPECT_EQ(WrenSDKMgr::RedactForLog(longValue), R"({"result_code":100,"session_id":)");
    EXPECT_THROW(WrenSDKMgr::Inst().OnWrenSDKEvent(Kind::Login, longValue), WrenFormatError);
    EXPECT_TRUE(front.log.empty());
    WrenSDKMgr::Inst().OnWrenSDKEvent(Kind::Login, R"({"result_code":100,"session_id":"s","user_id":"u"})");
    EXPECT_EQ(front.log, (std::vector<std::string>{"info", "loginCallback"}));
}

TEST_F(WrenSDKMgrTest, AnswersTravelThroughTheReceiverFramesLater) {
    DeviceStandIn& device = DeviceStandIn::Instance();
    device.Script("Login", {202, "", "", 1, ""});
    device.Script("Login", {100, "7", "sess-x", 3, ""});
    WrenSDKMgr::Inst().Login();
    EXPECT_TRUE(front.log.empty()) << "never a direct call";
    Frames(1);
    EXPECT_EQ(front.log, std::vector<std::string>{"loginFail"});
    front.log.clear();
    WrenSDKMgr::Inst().Login();
    Frames(2);
    EXPECT_TRUE(front.log.empty());
    Frames(1);
    EXPECT_EQ(front.log, (std::vector<std::string>{"info", "loginCallback"}));
    EXPECT_EQ(front.info, R"({"id":"7","token":"sess-x","data":"orbit","version":"1.0.0"})");

    // A broken answer is logged by the delivery; the next one still arrives.
    front.log.clear();
    engine::LogCapture capture;
    engine::GameObject::Find("sdk_receiver")->SendMessage("NotifyPayResult", std::any(std::string("{")));
    WrenSDKMgr::Inst().OnWrenSDKEvent(Kind::Pay, R"({"result_code":100})");
    EXPECT_EQ(front.log, std::vector<std::string>{"pay=0"});
}

TEST_F(WrenSDKMgrTest, DeviceCallsAndTheirArguments) {
    DeviceStandIn& device = DeviceStandIn::Instance();
    WrenSDKMgr& mgr = WrenSDKMgr::Inst();
    WrenSDKMgr::WrenBaseData order;
    order.SetData("pay_type", WrenSDKMgr::IAP);
    const std::string orderText = order.DataToString();
    mgr.Init();
    mgr.PayItem(order);
    mgr.ShowToolBar(true);
    mgr.OnExitGame();
    mgr.GetVipInfo("vip");
    mgr.LogEvents("10003", R"({"price":1})");
    mgr.LogEvents("10004", R"({"item_name":"gem"})");
    mgr.LogEvents("10004", R"({"price":6,"item_name":"gem","game_order_id":"o-1","pay_type":"2"})");
    EXPECT_THROW(mgr.LogEvents("10004", R"({"price":6,"item_name":"gem"})"), WrenFormatError);
    mgr.LogEventsByDataType(WrenSDKMgr::LOADING_COMPLETE);
    const auto& calls = device.calls();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[1].args, std::vector<std::string>{orderText});
    EXPECT_EQ(calls[2].args, std::vector<std::string>{"true"});
    EXPECT_EQ(calls[3].args, std::vector<std::string>{""});
    EXPECT_EQ(calls[4].args, (std::vector<std::string>{"GetVipInfo", "vip"}));
    WrenSDKMgr::WrenBaseData sent;
    sent.StringToData(calls[5].args.at(0));
    EXPECT_EQ(calls[5].method, "SubmitGameData");
    EXPECT_EQ(sent.GetData("data_type"), "5");
    EXPECT_EQ(sent.GetData("real_price"), "6");
    EXPECT_EQ(sent.GetData("bill_number"), "o-1");
    EXPECT_EQ(sent.GetData("pay_type"), "2");
    sent.StringToData(calls[6].args.at(0));
    EXPECT_EQ(sent.attMap().size(), 2u);
    EXPECT_EQ(sent.GetData("data_type"), "303");
    EXPECT_EQ(mgr.channelId(), 0);
}

TEST_F(WrenSDKMgrTest, DeviceErrorsReachTheCallerAndTheActivityIsFetchedOnce) {
    DeviceStandIn& device = DeviceStandIn::Instance();
    device.Script("InitSDK", {100, "", "", 1, "java.lang.RuntimeException: sdk not configured"});
    try {
        WrenSDKMgr::Inst().Init();
        FAIL() << "no error";
    } catch (const engine::JavaException& e) {
        EXPECT_STREQ(e.what(), "java.lang.RuntimeException: sdk not configured");
    }
    EXPECT_EQ(engine::JavaRegistry::LiveHandles(), 2) << "the class and the activity are kept";
    WrenSDKMgr::Inst().Login();
    EXPECT_EQ(engine::JavaRegistry::LiveHandles(), 2);

    // Without the activity class nothing is kept and the next call tries again.
    WrenSDKMgr::ForgetActivity();
    device.Uninstall();
    EXPECT_THROW(WrenSDKMgr::Inst().Login(), engine::JavaException);
    EXPECT_EQ(engine::JavaRegistry::LiveHandles(), 0);
    device.Install();
    EXPECT_NO_THROW(WrenSDKMgr::Inst().Login());
}

TEST_F(WrenSDKMgrTest, VersionCodeReleasesEveryHandle) {
    engine::Application::SetVersionCode(57);
    EXPECT_EQ(AndroidNativeCode::GetVersionCode(), 57);
    EXPECT_EQ(engine::JavaRegistry::LiveHandles(), 0);
    // A step that fails midway (three handles made by then) still releases them all.
    engine::JavaRegistry::UnregisterClass("android/content/pm/PackageManager");
    try {
        AndroidNativeCode::GetVersionCode();
        ADD_FAILURE() << "no error";
    } catch (const engine::JavaException& e) {
        EXPECT_NE(std::string(e.what()).find("ClassNotFoundException"), std::string::npos);
    }
    EXPECT_EQ(engine::JavaRegistry::LiveHandles(), 0);
    engine::Application::SetVersionCode(1);
    EXPECT_FALSE(IOSNativeCode::GetBuildNumber().has_value());
}

TEST_F(WrenSDKMgrTest, TheClientsVersionCodeIsTheDevicesAndZeroWhenItCannotTell) {
    // The core's Util reads it through the SDK seam (the launch flow's package keys use it).
    auto& services = AppFramework::CoreServices::Get();
    AppFramework::ResetToStandIns(services);
    InstallSdkFrontEnd(services);
    engine::Application::SetVersionCode(57);
    EXPECT_EQ(AppFramework::Util::GetVersionCodeOrBuildNumber(), "57");
    engine::JavaRegistry::UnregisterClass("android/content/pm/PackageManager");
    engine::LogCapture log;
    EXPECT_EQ(AppFramework::Util::GetVersionCodeOrBuildNumber(), "0");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "ClassNotFoundException"));
    EXPECT_EQ(engine::JavaRegistry::LiveHandles(), 0);
    engine::Application::SetVersionCode(1);
    AppFramework::ResetToStandIns(services);
}

}  // namespace
