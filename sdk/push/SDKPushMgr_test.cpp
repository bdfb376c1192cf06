/*
 * Runs the push manager against a fake device client, a temporary configuration table and a Lua
 * stub that records the token it is given. The fixture prepares these before a test creates the
 * manager, because a single frame is enough to start it and send the registration. Tests then
 * compare the device's list of calls, the printed messages and the text log. After each test the
 * manager is destroyed and the count of live Java handles must be back where it began.
 */
#include "sdk/push/SDKPushMgr.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "core/DebugLog.h"
#include "data/ConfigSource.h"
#include "host/testing/TestSupport.h"
#include "platform/testing/TestSupport.h"

namespace {

class PushTest : public coretest::LuaHostTest {
protected:
    // The base set-up comes first because it provides the Lua state used below. The platform must
    // be Android, as the manager makes no device calls in the editor. The handle count is taken
    // before a manager exists, so later differences are the manager's own.
    void SetUp() override {
        LuaHostTest::SetUp();
        DebugLog::SetEnableState(true);
        engine::Application::SetIdentifier("com.orbit.client");
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        SDKPushMgr::SetPushClassName(PushDeviceClass::kClassName);
        handlesAtStart = engine::JavaRegistry::LiveHandles();
        lua->InitStart();
        // The stub keeps its receiver, token and number in `got`, which stays nil until the
        // scripts are called.
        lua->DoString(R"(MessagePush = {} function MessagePush:RequestSubmitTokenAndPhone(token, n)
                           got = {self == MessagePush, token, n} end)");
        // The table is stored by column: the first entry of each list belongs to another package,
        // and the next two share the tested package, so the result shows which of them was chosen.
        Table(R"({"id": [1, 2, 3], "package_name": ["com.other", "com.orbit.client", "com.orbit.client"],
                  "push_app_id": ["1", "2100000001", "9"], "push_app_key": ["k0", "app-key-1", "app-key-2"],
                  "push_channel_id": ["c0", "chan-1", "chan-2"], "push_channel_key": ["ck0", "chan-key-1", "chan-key-2"]})");
    }
    // Installs a new source after writing the file, so a test can call this again to replace the
    // table. It has to happen before Manager(), which reads the row during its first frame.
    void Table(const std::string& text) {
        base::CreateDirectories(temp / "cfg" / "Config" / "normal");
        base::WriteAllText(temp / "cfg" / "Config" / "normal" / "PushChannel.json", text);
        ConfigSource::Set(std::make_shared<FolderConfigSource>((temp / "cfg").string()));
    }
    // The manager as the start-up command makes it, started by one frame.
    SDKPushMgr* Manager() {
        auto* push = AppFacade::Instance().AddManager<SDKPushMgr>("PushMgr");
        coretest::Frames(1);
        return push;
    }
    // Destroying the manager has to precede the handle check, since its class and object are
    // static and are released only in OnDestroy.
    void TearDown() override {
        // The manager's class and object handles go with it.
        if (auto* push = AppFacade::Instance().GetManager<SDKPushMgr>("PushMgr")) engine::Object::DestroyImmediate(push);
        AppFacade::Instance().RemoveManager("PushMgr");  // the next test adds its own
        EXPECT_EQ(engine::JavaRegistry::LiveHandles(), handlesAtStart);
        LuaHostTest::TearDown();
    }
    static PushDeviceObject& Device() { return platformtest::PushClient::device(); }
    // The marker text keeps a missing file apart from an empty one.
    static std::string PushLog() { return base::TryReadAllText(SDKPushMgr::LogPath()).value_or("<none>"); }

    platformtest::PushClient client;
    int handlesAtStart = 0;
};

TEST_F(PushTest, RegistersWithThePackagesFirstRowAndHandsTheTokenToTheScripts) {
    // Written before the manager starts, so that the start has an old file to remove.
    base::WriteAllText(SDKPushMgr::LogPath(), "an old run\n");
    Manager();
    ASSERT_EQ(Device().calls.size(), 1u);
    EXPECT_EQ(Device().calls[0].method, "WrenPushSetup");
    // The id is compared as a 64-bit integer although the table holds it as text, and app-key-1
    // shows that the first of the two matching rows was used.
    EXPECT_EQ(Device().calls[0].args, (engine::JavaArgs{std::int64_t{2100000001}, std::string("app-key-1"), std::string("chan-1"),
                                                              std::string("chan-key-1")}));
    EXPECT_EQ(PushLog(), "<none>") << "each run starts a fresh log";
    ASSERT_FALSE(Device().token.empty());
    // Stops one frame short of the answer to pin its timing; the next single frame must deliver
    // it.
    coretest::Frames(Device().answerAfterFrames - 1);
    EXPECT_EQ(Eval("got"), "nil") << "the service has not answered yet";
    coretest::Frames(1);  // the device's answer arrives as a message
    EXPECT_EQ(Eval("got[1]"), "true") << "method form: the table itself first";
    EXPECT_EQ(Eval("got[2]"), Device().token);
    EXPECT_EQ(Eval("got[3] == 1"), "true") << "the integer arrives as a number";
    // The token must not show up in any log message.
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find(Device().token), std::string::npos) << entry.message;
}

TEST_F(PushTest, OperationsReachTheDeviceInOrderAndScheduleEntriesAreLogged) {
    SDKPushMgr* push = Manager();
    push->ShowNotifyDelay(7, 3600, 8, 22, "Stamina", "full");
    push->ShowNotifyWhenRepeat(9, "daily", 100, 200);
    push->CancelNotify(7);
    push->ToggleOnBootUpAuto();
    push->TogglePushSets(2, true);
    // Silences the text log only: the two calls after it still appear in the device's list.
    push->DisableDebug(true);
    push->ShowNotifyDelay(8, 60, 0, 24, "t", "c");
    push->CancelNotify(8);
    std::vector<std::string> methods;
    for (const auto& c : Device().calls) methods.push_back(c.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"WrenPushSetup", "ShowNotifyDelay", "ShowNotifyWhenRepeat", "CancelNotify", "ToggleOnBootUpAuto",
                                                 "TogglePushSets", "ShowNotifyDelay", "CancelNotify"}));
    // Index 2 is the repeat request, after the registration at 0 and the delayed one at 1.
    EXPECT_EQ(Device().calls[2].args, (engine::JavaArgs{std::string("daily"), std::int64_t{100}, std::int64_t{200}})) << "the id is not sent";
    EXPECT_TRUE(Device().bootUpAuto);
    EXPECT_TRUE(Device().pushSets.at(2));
    const std::string text = PushLog();
    const std::string add = " : ,++Add one:uid:7,second:3600,accept_from:8, accept_to22, title:Stamina, content:full\n";
    const std::string remove = " : ,--Remove one:uid:7\n";
    // 19 is the length of a stamp like "2024-01-31 08:05:09", which varies and is therefore
    // skipped rather than compared. The total leaves room for exactly two entries, so the repeat
    // request and the toggles wrote nothing. Stopping here on a mismatch also keeps the substr
    // offsets below within the text.
    ASSERT_EQ(text.size(), 19 + add.size() + 19 + remove.size()) << text;
    EXPECT_EQ(text.substr(19, add.size()), add);
    EXPECT_EQ(text.substr(19 + add.size() + 19), remove);
    EXPECT_EQ(text.find("uid:8"), std::string::npos) << "DisableDebug keeps the log untouched";
}

TEST_F(PushTest, TheClassAndObjectLiveWithTheManagerAndTheNextManagerObtainsThemAgain) {
    SDKPushMgr* push = Manager();
    EXPECT_EQ(engine::JavaRegistry::LiveHandles(), handlesAtStart + 2) << "the class and its push object";
    push->CancelNotify(1);
    EXPECT_EQ(engine::JavaRegistry::LiveHandles(), handlesAtStart + 2) << "obtained once";
    engine::Object::DestroyImmediate(push);
    EXPECT_EQ(engine::JavaRegistry::LiveHandles(), handlesAtStart);
    // Frees the name, so the next Manager() call adds a new instance.
    AppFacade::Instance().RemoveManager("PushMgr");
    Manager()->CancelNotify(2);
    std::vector<std::string> methods;
    for (const auto& c : Device().calls) methods.push_back(c.method);
    // The second registration appears because setupDone starts false in the new manager.
    EXPECT_EQ(methods, (std::vector<std::string>{"WrenPushSetup", "CancelNotify", "WrenPushSetup", "CancelNotify"}));
}

TEST_F(PushTest, AClientTheBridgeCannotFindKeepsNoHandleAndIsLookedUpAgain) {
    // Set before the manager exists, since its start already looks the class up.
    SDKPushMgr::SetPushClassName("com/orbit/push/Absent");
    SDKPushMgr* push = Manager();
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "java.lang.ClassNotFoundException: com/orbit/push/Absent"));
    EXPECT_EQ(Printed("push not register,no ajo"), 1u);
    EXPECT_EQ(engine::JavaRegistry::LiveHandles(), handlesAtStart);
    SDKPushMgr::SetPushClassName(PushDeviceClass::kClassName);
    // The name is now valid and no object is held, so this call obtains the client. setupDone is
    // still true from the failed attempt, so only the cancel request reaches the device.
    push->CancelNotify(3);
    ASSERT_EQ(Device().calls.size(), 1u) << "registration was not retried";
    EXPECT_EQ(Device().calls[0].method, "CancelNotify");
}

TEST_F(PushTest, ACallBeforeTheStartRegistersFirstAndOnlyOnce) {
    auto* push = AppFacade::Instance().AddManager<SDKPushMgr>("PushMgr");
    // Obtaining the client runs Setup, which sends the registration before this request goes out.
    // The Setup call in the following frame's Start then returns at once.
    push->CancelNotify(4);  // a script during start-up, before the component's start
    coretest::Frames(1);
    std::vector<std::string> methods;
    for (const auto& c : Device().calls) methods.push_back(c.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"WrenPushSetup", "CancelNotify"}));
}

TEST_F(PushTest, WithoutAReadableRowPushIsOffForGood) {
    Table(R"({"id": [1], "package_name": ["com.other"], "push_app_id": ["1"], "push_app_key": ["k"], "push_channel_id": ["c"], "push_channel_key": ["ck"]})");
    SDKPushMgr* push = Manager();
    EXPECT_TRUE(push->pushDisabled);
    push->CancelNotify(1);
    push->ToggleOnBootUpAuto();
    EXPECT_TRUE(Device().calls.empty());
    // pushDisabled makes later calls return before they print, and Setup itself returned before
    // its own device call, hence no "no ajo" message either.
    EXPECT_EQ(Printed("push not register,no config"), 1u) << "logged once, later calls log nothing";
    EXPECT_EQ(Printed("push not register,no ajo"), 0u);
}

TEST_F(PushTest, ThePackagesFirstRowDecidesAndItsApplicationIdMustBeANumber) {
    // The second cell is a readable 5 throughout, so an empty result proves that the search
    // stopped at the first row. "12.9" is cut to 12 and "-7" is accepted, while "1e30" parses but
    // lies beyond the 64-bit limit.
    struct Case {
        const char* ids;  // the package's two rows' "push_app_id" cells
        std::optional<std::int64_t> appId;
    } cases[] = {
        {R"(["abc", "5"])", std::nullopt}, {R"(["12.9", "5"])", 12}, {R"([42, "5"])", 42}, {R"(["-7", "5"])", -7},
        {R"(["1e30", "5"])", std::nullopt}, {R"(["9", "5"])", 9},   {R"([null, "5"])", std::nullopt}, {R"(["", "5"])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids);
        // Both rows differ in their key, so k1 confirms the row as well as the id.
        Table(std::string(R"({"id": [1, 2], "package_name": ["com.orbit.client", "com.orbit.client"], "push_app_id": )") + c.ids +
              R"(, "push_app_key": ["k1", "k2"], "push_channel_id": ["c", "c"], "push_channel_key": ["ck", "ck"]})");
        const auto row = SDKPushMgr::FindPushChannelRow("com.orbit.client");
        ASSERT_EQ(row.has_value(), c.appId.has_value());
        if (row) {
            EXPECT_EQ(row->appId, *c.appId);
            EXPECT_EQ(row->appKey, "k1");
        }
    }
    EXPECT_FALSE(SDKPushMgr::FindPushChannelRow("com.unknown"));
    // Repeats the unreadable id through a whole start, where it must switch push off just as a
    // missing row does.
    Table(R"({"id": [1], "package_name": ["com.orbit.client"], "push_app_id": ["abc"], "push_app_key": ["k"], "push_channel_id": ["c"], "push_channel_key": ["ck"]})");
    EXPECT_TRUE(Manager()->pushDisabled);
    EXPECT_TRUE(Device().calls.empty());
}

TEST_F(PushTest, AnEmptyClassNameLogsAndTheEditorSkipsDeviceCallsButNotLogEntries) {
    // The row is still found, so push stays enabled; only the client lookup fails, giving one
    // message from the lookup and one from the registration call.
    SDKPushMgr::SetPushClassName("");
    SDKPushMgr* push = Manager();
    EXPECT_FALSE(push->pushDisabled);
    EXPECT_EQ(Printed("push not register,no activity"), 1u);
    EXPECT_EQ(Printed("push not register,no ajo"), 1u);
    EXPECT_TRUE(Device().calls.empty());

    // With a valid class name again, the editor platform is the only thing left that can hold the
    // device call back.
    SDKPushMgr::SetPushClassName(PushDeviceClass::kClassName);
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    push->ShowNotifyDelay(1, 5, 0, 24, "t", "c");
    EXPECT_TRUE(Device().calls.empty());
    EXPECT_NE(PushLog().find("++Add one:uid:1"), std::string::npos);
    // In the editor the token is not passed to the scripts, so `got` is still nil.
    push->CallbackPush_SUC("tok");
    push->CallbackPush_FAIL("any");
    EXPECT_EQ(Eval("got"), "nil");
}

}  // namespace
