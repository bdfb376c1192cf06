#include "platform/DeviceStandIn.h"

#include <any>

#include <gtest/gtest.h>

#include "engine/app/AndroidJava.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/testing/TestSupport.h"

namespace {

// Collects what reaches the receiver object, by message name.
class Inbox : public engine::Component {
public:
    // One entry per message in arrival order, the name, a space and then the payload, so a single
    // comparison checks order and content.
    std::vector<std::string> got;
    Inbox() {
        // The handler keeps the bare pointer, which stays valid because string literals live as
        // long as the program. A payload that is not a std::string makes any_cast throw.
        for (const char* name : {"NotifyInitFinish", "NotifyLogin", "NotifyRelogin", "NotifyVipInfo", "NotifyExitGame"})
            RegisterMessage(name, MessageHandler([this, name](const std::any& a) { got.push_back(std::string(name) + " " + std::any_cast<std::string>(a)); }));
    }
};

class DeviceStandInTest : public engine::EngineTest {
protected:
    // The reset comes first because the shared instance may still hold a profile, answers or
    // recorded calls from an earlier test.
    void SetUp() override {
        device.Reset();
        device.Install();
        inbox = engine::GameObject::Create("sdk_receiver")->AddComponent<Inbox>();
    }
    void TearDown() override {
        device.Reset();
        device.Uninstall();
        engine::EngineTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step(1.0f / 60);
    }
    engine::AndroidJavaObject Activity() {
        engine::AndroidJavaClass cls(engine::kPlayerActivityClass);
        return cls.GetStaticObject("currentActivity");
    }
    DeviceStandIn& device = DeviceStandIn::Instance();
    Inbox* inbox = nullptr;
};

TEST_F(DeviceStandInTest, ConfiguredAnswersArriveAfterTheirFrames) {
    // Login gets a list, used one answer per call: the first waits two frames, the second gives no
    // delay. GetVipInfo gets a single object instead of a list.
    device.Configure(R"({"profile":{"memory_mb":1024,"model":"M","gpu":"G","native_width":1280,"native_height":720,"sdk_level":26,"channel":"c","sdk_version":"9"},
        "answers":{"Login":[{"result_code":202,"after_frames":2},{"user_id":"u1","session_id":"s1"}],"GetVipInfo":{"result_code":601}}})");
    device.ApplyProfile();
    EXPECT_EQ(engine::SystemInfo::systemMemorySize(), 1024);
    EXPECT_EQ(engine::SystemInfo::deviceModel(), "M");
    EXPECT_EQ(engine::SystemInfo::graphicsDeviceName(), "G");
    EXPECT_EQ(engine::Screen::currentResolution().width, 1280);
    EXPECT_EQ(engine::AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"), 26);

    engine::AndroidJavaObject activity = Activity();
    activity.Call("Login");
    // The wrapped name picks the answer, so this one arrives as NotifyVipInfo.
    activity.Call("CallAnyFunction", std::string("GetVipInfo"), std::string("a"));
    activity.Call("InitSDK");
    EXPECT_EQ(activity.Call<std::string>("GetChannel"), "c");
    // Answers are never delivered inside the call itself; a frame has to pass first.
    EXPECT_TRUE(inbox->got.empty());
    Frames(1);
    // The answers without a delay arrive after one frame in call order, while Login, called first,
    // still waits for its second frame.
    EXPECT_EQ(inbox->got, (std::vector<std::string>{R"(NotifyVipInfo {"result_code":601})", R"(NotifyInitFinish {"result_code":100})"}));
    Frames(1);
    ASSERT_EQ(inbox->got.size(), 3u);
    // Members the script leaves out are filled with defaults; only the result code came from the
    // description.
    EXPECT_EQ(inbox->got[2], R"(NotifyLogin {"result_code":202,"user_id":"10001","session_id":"session-stand-in"})");
    activity.Call("Login");
    activity.Call("Login");  // the last scripted answer stays
    Frames(1);
    EXPECT_EQ(inbox->got.back(), R"(NotifyLogin {"result_code":100,"user_id":"u1","session_id":"s1"})");
    EXPECT_EQ(inbox->got.size(), 5u);
    // The record holds the method called on the activity, so the wrapped call appears as
    // CallAnyFunction and not as GetVipInfo.
    EXPECT_EQ(device.CalledMethods(), (std::vector<std::string>{"Login", "CallAnyFunction", "InitSDK", "GetChannel", "Login", "Login"}));
}

TEST_F(DeviceStandInTest, BadDescriptionsAreRefusedByName) {
    // Each message is the path of the bad member, with the list index where there is one, followed
    // by the rule it broke.
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"[]", "must be a JSON object"},
        {"{", "not JSON"},
        {R"({"profil":{}})", "profil: unknown member"},
        {R"({"profile":{"memory_mb":"big"}})", "profile.memory_mb: must be a positive integer"},
        {R"({"profile":{"memory_mb":0}})", "profile.memory_mb: must be a positive integer"},
        {R"({"profile":{"model":3}})", "profile.model: must be a string"},
        {R"({"answers":{"QuitGame":{}}})", "answers.QuitGame: not a method that answers"},
        {R"({"answers":{"Login":[{"after_frames":0}]}})", "answers.Login[0].after_frames: must be 1 or more"},
        {R"({"answers":{"Login":{"result":1}}})", "answers.Login.result: unknown member"},
    };
    for (const auto& [text, message] : rows) {
        try {
            device.Configure(text);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(device.profile().memoryMb, DeviceProfile{}.memoryMb) << "a refused description changes nothing";
    EXPECT_THROW(device.ConfigureFile("/nonexistent/device.json"), std::runtime_error);
}

}  // namespace
