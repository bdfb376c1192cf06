/*
 * Checks three layers of the Wren front end: the WrenData store with its JSON parser, the handlers
 * that turn a JSON answer into a listener call, and the WrenSDK facade. The handler test sends
 * messages by name to the event-handler object, and a RecordingListener attached to that object
 * writes down the resulting call, so an expected outcome is a plain string. The facade test needs
 * to start with no listener set and then sets two in turn. FormatError marks input that is
 * refused, such as an answer without a usable result code.
 */
#include "sdk/device/WrenSDK.h"

#include <any>

#include <gtest/gtest.h>

#include "core/DebugLog.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"

namespace wrensdk {
namespace {

// Records every listener call as "Name(args)".
class RecordingListener : public WrenSDKListener {
public:
    std::vector<std::string> calls;
    void OnInitSuccess() override { calls.push_back("InitSuccess()"); }
    void OnInitFailure(const std::string& m) override { calls.push_back("InitFailure(" + m + ")"); }
    void OnLoginSuccess(const std::string& u, const std::string& t, const std::string& e) override {
        calls.push_back("LoginSuccess(" + u + "," + t + "," + e + ")");
    }
    void OnLoginFailure(const std::string& m) override { calls.push_back("LoginFailure(" + m + ")"); }
    void OnReLoginSuccess(const std::string& u, const std::string& t, const std::string& e) override {
        calls.push_back("ReLoginSuccess(" + u + "," + t + "," + e + ")");
    }
    void OnReLoginFailure(const std::string& m) override { calls.push_back("ReLoginFailure(" + m + ")"); }
    void OnLogoutSuccess() override { calls.push_back("LogoutSuccess()"); }
    void OnLogoutFailure(const std::string& m) override { calls.push_back("LogoutFailure(" + m + ")"); }
    void OnPaySuccess() override { calls.push_back("PaySuccess()"); }
    void OnPayFailure(const std::string& m) override { calls.push_back("PayFailure(" + m + ")"); }
    void OnExitConfirm() override { calls.push_back("ExitConfirm()"); }
    void OnGameExit() override { calls.push_back("GameExit()"); }
    void OnExitCancel() override { calls.push_back("ExitCancel()"); }
    void OnExtraEventFinished(const std::string& n, const std::string& m) override {
        calls.push_back("Extra(" + n + "," + m + ")");
    }
};
// A second listener class, needed to show that SetListener keeps the first component even when
// asked for a different type.
class OtherListener : public RecordingListener {};

TEST(WrenDataTest, ValuesAndParsing) {
    WrenData d;
    // A null array is stored as the text [], while the absent value under "nothing" becomes an
    // empty string.
    d.SetStringArray("none", nullptr);
    const std::vector<std::string> ab = {"a", "b"};
    d.SetStringArray("ab", &ab);
    d.SetData("nothing", std::nullopt);
    d.SetInt("i", 12);
    d.SetBool("b", false);
    // Each round overwrites the same key, so only 1.5 is left for the dump below. Empty and
    // non-numeric texts read as 0 here, whereas GetInt throws on an empty value.
    for (auto [text, value] : std::vector<std::pair<const char*, float>>{{"", 0}, {"abc", 0}, {"1.5", 1.5f}}) {
        d.SetData("f", text);
        EXPECT_EQ(d.GetFloat("f"), value) << text;
    }
    // Values are kept as text in the order they were added: 12 becomes "12", false becomes "0",
    // and an array is JSON inside a string, hence the escaped quotes.
    EXPECT_EQ(d.DataToString(), R"({"none":"[]","ab":"[\"a\",\"b\"]","nothing":"","i":"12","b":"0","f":"1.5"})");
    EXPECT_EQ(d.GetData("missing"), "");
    EXPECT_THROW(d.GetInt("nothing"), FormatError);
    EXPECT_FALSE(d.GetBool("b"));

    EXPECT_EQ(WrenDataParser::Serialize(nullptr), "");
    // Three outcomes to keep apart: no text gives an empty object, malformed text gives null, and
    // well-formed JSON that is not an object throws.
    EXPECT_EQ(WrenDataParser::Deserialize(std::nullopt)->dump(), "{}");
    EXPECT_EQ(WrenDataParser::Deserialize("{oops"), nullptr);
    EXPECT_THROW(WrenDataParser::Deserialize("3"), FormatError);
    // A failed parse does not keep the old entries: the six stored above are gone.
    d.StringToData("{oops");
    EXPECT_EQ(d.DataToString(), "{}");
    EXPECT_EQ(std::size(AttName::All), 58u);
    EXPECT_EQ(AttName::All[44], "result_code");
}

class WrenSDKTest : public engine::EngineTest {
protected:
    RecordingListener* Handler() {
        WrenSDK::Inst().SetListener<RecordingListener>();
        return WrenSDK::HandlerObject()->GetComponent<RecordingListener>();
    }
    // Finds the receiver by name, so the constant and the object's real name must agree. The
    // payload is a std::string inside the std::any, not a char pointer.
    void Send(const char* name, const std::string& text) {
        engine::GameObject::Find(Constant::EVENT_HANDLER_NAME)->SendMessage(name, std::any(text));
    }
};

TEST_F(WrenSDKTest, HandlersByMessageName) {
    RecordingListener* listener = Handler();
    // Each row holds the message name, the JSON text and the expected call, where an empty
    // expectation means no call at all. The result code may be a number or numeric text, as in
    // "100", and absent fields arrive as empty strings. The third login argument comes from
    // extra_params, so the row with a session_id still ends in an empty one.
    const std::vector<std::tuple<const char*, std::string, std::string>> rows = {
        {"InitHandler", R"({"result_code":100})", "InitSuccess()"},
        {"InitHandler", R"({"result_code":101,"result_msg":"no"})", "InitFailure(no)"},
        {"LoginHandler", R"({"result_code":100,"user_id":"u","extra_params":"x"})", "LoginSuccess(u,,x)"},
        {"LoginHandler", R"({"result_code":"100","user_id":"u","access_token":"t","session_id":"s"})", "LoginSuccess(u,t,)"},
        {"LoginHandler", R"({"result_code":202,"result_msg":"m"})", "LoginFailure(m)"},
        {"ReloginHandler", R"({"result_code":100,"user_id":"v","access_token":"w"})", "ReLoginSuccess(v,w,)"},
        {"ReloginHandler", R"({"result_code":301})", "ReLoginFailure()"},
        {"LogoutHandler", R"({"result_code":100})", "LogoutSuccess()"},
        {"LogoutHandler", R"({"result_code":-100,"result_msg":"m"})", "LogoutFailure(m)"},
        {"PayHandler", R"({"result_code":100})", "PaySuccess()"},
        {"PayHandler", R"({"result_code":502,"result_msg":"c"})", "PayFailure(c)"},
        {"ExitHandler", R"({"result_code":401})", "ExitConfirm()"},
        {"ExitHandler", R"({"result_code":402})", "ExitCancel()"},
        {"ExitHandler", R"({"result_code":403})", "GameExit()"},
        {"ExitHandler", R"({"result_code":404})", ""},
        {"ExtraEventHanler", R"({"event_name":"e","event_msg":"m"})", "Extra(e,m)"},
        {"ExtraEventHanler", "{bad", "Extra(,)"},
    };
    for (const auto& [name, text, expected] : rows) {
        listener->calls.clear();
        Send(name, text);
        // Comparing the whole list also catches a second, unwanted call.
        EXPECT_EQ(listener->calls, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected}) << name << text;
    }
    // No or a bad result code fails before any listener call.
    for (const char* bad : {"{}", "{bad", R"({"result_code":"x"})", ""}) {
        listener->calls.clear();
        // Calls the handler directly, so the exception is checked without message dispatch in
        // between.
        EXPECT_THROW(listener->PayHandler(bad), FormatError) << bad;
        EXPECT_TRUE(listener->calls.empty());
    }
    EXPECT_THROW(listener->LoginHandler("[]"), FormatError);
}

TEST_F(WrenSDKTest, OneHandlerObjectAndTheFacade) {
    DebugLog::SetEnableState(true);
    engine::LogCapture capture;
    WrenSDK& sdk = WrenSDK::Inst();
    // Must run before Handler(), since the error is expected only while no listener is set.
    sdk.InitSDK();
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "You haven't set WrenSDKListener !!!"));
    RecordingListener* first = Handler();
    engine::GameObject* object = WrenSDK::HandlerObject();
    // The second request neither replaces nor adds a component: the lookup by base class still
    // finds one, and it is the first.
    sdk.SetListener<OtherListener>();
    EXPECT_EQ(WrenSDK::HandlerObject(), object);
    EXPECT_EQ(object->GetComponents<WrenSDKListener>().size(), 1u);
    EXPECT_EQ(object->GetComponent<WrenSDKListener>(), first);
    EXPECT_EQ(object->name(), "WrenSDKEventHandler");
    // Drops the earlier error, which would otherwise be counted against the second InitSDK.
    capture.Clear();
    sdk.InitSDK();
    EXPECT_EQ(capture.Count(engine::LogType::Error), 0u);
    EXPECT_EQ(sdk.ChannelName(), "orbit_editor");
    EXPECT_EQ(sdk.SDKVersion(), "orbit_editor_v1.0");
    EXPECT_EQ(sdk.ChannelID(), 0);
    EXPECT_THROW(sdk.SDKType(), FormatError);
    EXPECT_THROW(sdk.IsWrenOldMode(), FormatError);
    DebugLog::SetEnableState(false);
}

}  // namespace
}  // namespace wrensdk
