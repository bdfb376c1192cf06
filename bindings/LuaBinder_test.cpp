/*
 * Runs script text against a Lua state filled by LuaBinder::Bind and checks what comes back, so a
 * binding is tested together with the C++ code behind it. Scripts leave their results in Lua
 * globals; the tests read these as text through Eval, or look at the C++ objects and the log
 * instead. Objects made in C++ reach a script by being pushed on the Lua stack and stored under a
 * global name. Where a binding depends on the host, the test fills the matching entry of
 * services() first and runs the script afterwards.
 */
#include "bindings/LuaBinder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/AppConst.h"
#include "core/testing/CoreStandIns.h"
#include "host/GameManager.h"
#include "core/LuaBehaviour.h"
#include "core/MD5Job.h"
#include "base/Files.h"
#include "core/ThreadManager.h"
#include "data/WordFilterManager.h"
#include "engine/core/ComponentRegistry.h"
#include "host/testing/TestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "lua/LuaDelegate.h"
#include "messages/Guild.h"
#include "net/proto/Sync.pb.h"
#include "runtime/RuntimeInstall.h"

using namespace AppFramework;
using ::testing::HasSubstr;

namespace {

class BindingsTest : public coretest::LuaHostTest {
protected:
    // The order matters: the base SetUp comes first because services() and lua are used right
    // after it, and the binder hook has to be in place before InitStart, from which point the
    // tests expect the bound names to exist.
    void SetUp() override {
        LuaHostTest::SetUp();
        services().binder = &LuaBinder::Bind;
        gm = AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
        lua->InitStart();
    }
    GameManager* gm = nullptr;
};

TEST_F(BindingsTest, TheScriptsSeeTheListedNames) {
    // Comparing with an empty string, rather than testing a flag, lets a failure print the text
    // Missing returned. The names are the keys that scripts look up, so spellings such as
    // RegesiterTimerCallBack must match the registration letter for letter.
    EXPECT_EQ(Missing("AppFramework.LuaHelper",
                      {"GetType", "GetPanelManager", "GetResManager", "GetAudioManager", "GetPushManager", "GetLoginManager",
                       "GetGameManager", "GetLuaManager", "GetDownloadManager", "GetMe", "GetMyGuild", "OnCallLuaFunc",
                       "OnJsonCallFunc", "GetInputManager", "GetGameTownSceneControl", "GetGameTownShaderControl",
                       "GetHomeSceneControl", "GetGuildSceneControl", "GetFadeInOutControl", "GetNetConnectingControl",
                       "GetDialogueMgr", "GetShowUIModel", "GetShowCharacterModel", "GetServerNameByID",
                       "GetServerDebugFileContent", "GetServerPackageConfigContent", "GetTickCount", "GetCurTime",
                       "GetCurLocalTime", "RegisterNormalTimePoint", "RegisterScalableTimePoint", "RegesiterTimerCallBack",
                       "SetReconnectSilentModel", "SetReconnectForceSilentModel", "SetGameData", "SetEconomy", "PayItem",
                       "PaySuccess", "GetPlatformFlag", "SetAutoDefineEvent", "HasFilterWord", "SetWordFilterPattern",
                       "FilterWord", "IsValidName", "GetSystemLanguageName", "IsSupporThirdPay", "IsSupportWebActivity",
                       "IsIOSSPMode", "ShowLogForGM", "SwitchAccBySDK", "ShowPersonalCenter", "ShowCustomService",
                       "CompleteTutorial", "ChangeLanguage", "GetCSLangTypeList", "IsReviewMode"}),
              "");
    EXPECT_EQ(Missing("AppFramework.Util",
                      {"Int", "Float", "Long", "Random", "Uid", "GetTime", "Child", "Peer", "md5", "md5file", "ClearChild",
                       "ClearMemory", "GetRelativePath", "GetFileText", "AppContentPath", "CheckRuntimeFile", "CallMethod",
                       "CheckEnvironment", "FindObjectInChildren", "FindInChildren", "VersionCompare", "TouchObjectbyName",
                       "SetLayer", "GetOrCreateObjByPath", "GetOrAddComponent", "GetGameObjectNodePath",
                       "SetAllSubNodeComponentsState", "ConvertSecondToString", "ConvertSecondToFormatString", "GetUICamera",
                       "CheckAndDeleteAllFilesInDir", "GetFileExtName", "EncryptBuff", "GetEncryptKey",
                       "GetVersionCodeOrBuildNumber", "ReadAssetFromABFile", "IsAbsoluteHttpPath", "New", "DataPath",
                       "NetAvailable", "IsWifi"}),
              "");
    EXPECT_EQ(Missing("AppFramework.LuaManager", {"InitStart", "DoFile", "Require", "CallFunction", "DoString", "LuaGC",
                                                  "Close", "AttachProfiler", "DetachProfiler"}),
              "");
    EXPECT_EQ(Missing("AppFramework.GameManager",
                      {"Init", "GetGameModule", "GetLogicFrame", "GetBattleLogicFrame", "SetTimeScale", "GetTimeScale",
                       "CheckIAPConn", "CheckFunctionState", "LoicFrameTime", "ExecuteFrameTime", "IsPrivacyOk"}),
              "");
    EXPECT_EQ(Missing("AppFramework.LuaBehaviour", {"AddClick", "RemoveClick", "RemoveValueChange", "ClearClick",
                                                    "AddLongClick", "AddValueChange"}),
              "");
    EXPECT_EQ(Missing("GameModule", {"OnStart", "OnUpdate", "OnScaledFixedUpdate", "OnUnscaledFixedUpdate",
                                     "OnLateUpdate", "Close", "New"}),
              "");
    EXPECT_EQ(Missing("LuaPlayer", {"SetRole", "SetNickName", "SetGuildId", "SetAutoGraph", "GetVar", "GetValue",
                                    "GetMyGuild", "CallServerScript", "New"}),
              "");
    EXPECT_EQ(Missing("LuaGuild", {"SetName", "SetDeclaration", "SetJoinLvlLimit", "GetJionLvlLimit", "GetVar",
                                   "GetValue", "New"}),
              "");
    EXPECT_EQ(Missing("DelayLuaFun", {"SetNow", "ClearTime", "IsInCountDown", "New"}), "");
    EXPECT_EQ(Missing("LuaProfiler", {"Clear", "GetID", "BeginSample", "EndSample"}), "");
    EXPECT_EQ(Missing("View", {"OnMessage"}), "");
    EXPECT_EQ(Missing("OrbitBattleVersion", {"GetPathFileList", "New"}), "");
    EXPECT_EQ(Missing("AppFramework.ThreadManager", {"AddEvent"}), "");
    EXPECT_EQ(Missing("AppFramework.AppConst",
                      {"New", "DebugMode", "LuaByteMode", "LuaBundleMode", "SceneBundleMode", "TimerInterval", "AppName",
                       "LuaTempDir", "AppPrefix", "ExtName", "AssetDir", "WebUrl", "ABZipFileName", "ClientVersionName",
                       "FilesSizeName", "FilesTextVerifyName", "FilesMD5Name", "VersionCodeOrBuildNumber",
                       "NewSetupCheckStringKeyStr", "ZipInfoFileName", "IsMiniClient", "DecryptKey", "ExtraFileName",
                       "FileServerUrlKey", "Sdkid", "PkgCustomCfgFileName", "FileServerUrlFileName", "SdkIdFileName",
                       "BuildSettingPath", "UserId", "SocketPort", "SocketAddress", "Online", "Offline", "FrameworkRoot"}),
              "");
    // LuaActor.New is read as a member, so a LuaActor that is not there raises an error, while the
    // other three names only have to exist.
    EXPECT_EQ(Eval("LuaActor.New ~= nil and KVProfiler ~= nil and Base ~= nil and Manager ~= nil"), "true");
    // A static library has no constructor. Reading a name it lacks gives nil instead of raising an
    // error, so a script can probe for a function before calling it.
    EXPECT_EQ(Eval("AppFramework.LuaHelper.New"), "nil");
    // This line is written during the start in SetUp, which means that log is already recording
    // when InitStart runs.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Register lua type cost time: "));
}

TEST_F(BindingsTest, AppConstReadsTheRegisteredNumbers) {
    // The modes arrive as numbers, not booleans. In Lua 0 counts as true, so a script has to
    // compare the value with a number; "if AppConst.DebugMode then" would take the branch even
    // here, where it is 0.
    EXPECT_EQ(Eval("AppFramework.AppConst.LuaBundleMode"), "0");
    EXPECT_EQ(Eval("AppFramework.AppConst.DebugMode"), "0");
    EXPECT_EQ(Eval("AppFramework.AppConst.LuaByteMode"), "1");
    EXPECT_EQ(Eval("AppFramework.AppConst.Offline"), "2");
    EXPECT_EQ(Eval("AppFramework.AppConst.AppName"), "RAZov");
    // The expected path is built from the test's temporary directory because this value is worked
    // out at run time and differs between runs.
    EXPECT_EQ(Eval("AppFramework.AppConst.FrameworkRoot"), temp.path().string() + "/AppFramework");
    // Assigning to a field of the class table has to reach the C++ static itself. If it merely
    // stored a key in the Lua table, a script would read its own value back while the host kept
    // the old one, so the check is made from the C++ side.
    lua->DoString("AppFramework.AppConst.UserId = 'u1' AppFramework.AppConst.SocketPort = 9000");
    EXPECT_EQ(AppConst::UserId, "u1");
    EXPECT_EQ(AppConst::SocketPort, 9000);
    // An enumeration value is an object with methods, and ToInt gives its number.
    EXPECT_EQ(Eval("SoundType.SE:ToInt()"), "1");
}

TEST_F(BindingsTest, PlayerAndGuildViews) {
    auto& guild = ::Guild::Self();
    guild.id = 5;
    guild.name = "Owls";
    Packet::GuildValuesSync values;
    auto* value = values.add_values();
    value->set_key(1);
    value->set_value(10);
    values.set_source(-1);
    guild.GetValues().OnValuesSync(values);
    // The two script arguments form one 64-bit key, the first in the upper half: GetVar(2, 3)
    // looks up 2 * 2^32 + 3 = 8589934595. The 2 is widened before the shift, since shifting a
    // 32-bit int by 32 is undefined.
    guild.GetVars().OnSync((std::uint64_t{2} << 32) | 3, 7);
    // The player has no guild until SetGuildId(5) matches the id given to the guild above, so the
    // first GetMyGuild returns nil and the second returns the view. SetGuildId(0) then clears the
    // guild's values, yet LuaHelper.GetMyGuild still returns an object that can be asked.
    lua->DoString(R"(
        me = AppFramework.LuaHelper.GetMe()
        unnamed = me.NickName
        me:SetNickName('Ann')
        noGuild = me:GetMyGuild()
        me:SetGuildId(5)
        g = me:GetMyGuild()
        before = g:GetValue(1) + g:GetVar(2, 3)
        me:SetGuildId(0)
        after = AppFramework.LuaHelper.GetMyGuild():GetValue(1)
        me:CallServerScript('')
        me:CallServerScript('abc')
        me:CallServerScript(nil))");
    EXPECT_EQ(Eval("unnamed"), "nil") << "a name never written is absent";
    EXPECT_EQ(Eval("me.NickName"), "Ann");
    EXPECT_EQ(Eval("noGuild"), "nil");
    EXPECT_EQ(Eval("g.Name"), "Owls");
    // 10 from the value under key 1 plus 7 from the variable under (2, 3).
    EXPECT_EQ(Eval("before"), "17");
    // A key without a value reads as 0 rather than nil, so scripts can do arithmetic with it
    // unchecked.
    EXPECT_EQ(Eval("after"), "0");
    EXPECT_EQ(guild.name, "Owls") << "a reset keeps id and name";
    // Casting to a reference throws if the service is of another type, which ends the test here
    // instead of going on with a null pointer.
    auto& net = dynamic_cast<StandInNetwork&>(*services().network);
    // Only the three CallServerScript calls send anything; setting the nickname or the guild id
    // does not. This is an ASSERT because the lines below index the list and would read past its
    // end if it were shorter.
    ASSERT_EQ(net.sent.size(), 3u);
    EXPECT_EQ(net.sent[0].id, 101);
    EXPECT_TRUE(net.sent[0].resend);
    // The length is given explicitly because a plain C string would stop at the zero byte. In the
    // protobuf encoding 0x0A is field 1 with a length-delimited value, (1 << 3) | 2, and the next
    // byte is the length, here 0.
    EXPECT_EQ(net.sent[0].body, std::string("\x0A\x00", 2)) << "a present empty buffer is written";
    // The literal is split after \x03 because a hex escape takes in as many hex digits as follow,
    // and a, b and c are hex digits too.
    EXPECT_EQ(net.sent[1].body, std::string("\x0A\x03" "abc"));
    // With nil the field is left out altogether, but the message itself still goes out.
    EXPECT_EQ(net.sent[2].body, "") << "an absent buffer is not";
}

TEST_F(BindingsTest, ManagersAndTimePointsFromLua) {
    coretest::Frames(1);
    // The callback is installed before the time point is registered, so the point cannot come due
    // unheard. An unknown module name raises an error instead of returning nil, hence the pcall.
    // ExecuteFrameTime is read from the class table, without an instance.
    lua->DoString(R"(
        local gm = AppFramework.LuaHelper.GetGameManager()
        scale = gm:GetTimeScale()
        step = AppFramework.GameManager.ExecuteFrameTime
        camera = gm:GetGameModule('CameraModule') ~= nil
        ok, err = pcall(function() return gm:GetGameModule('Nope') end)
        reached = {}
        AppFramework.LuaHelper.RegesiterTimerCallBack(function(point, scaled) reached[#reached + 1] = point end)
        point = AppFramework.LuaHelper.RegisterNormalTimePoint(2)
        lm = AppFramework.LuaHelper.GetLuaManager()
        sum = lm:CallFunction('math.max', 3, 9)[1])");
    EXPECT_EQ(Eval("scale"), "1");
    // One sixtieth of a second, rounded to six decimals so that the comparison does not depend on
    // the last digits of the stored number.
    EXPECT_EQ(Eval("string.format('%.6f', step)"), "0.016667");
    EXPECT_EQ(Eval("camera"), "true");
    EXPECT_EQ(Eval("ok"), "false");
    EXPECT_THAT(Eval("err"), HasSubstr("Nope"));
    EXPECT_EQ(Eval("sum"), "9");
    // Three frames go past the delay of 2, so the count below shows both that the point was
    // reached and that the later frame did not report it again.
    coretest::Frames(3);
    EXPECT_EQ(Eval("#reached"), "1");
    // The callback receives the same number that registration returned, so a script can use it to
    // tell its points apart.
    EXPECT_EQ(Eval("reached[1] == point"), "true");
    // Past the counter's first frame the largest delay wraps the 32-bit sum to a negative number,
    // which the scripts get back widened with its sign: far above every counter value.
    ASSERT_EQ(Eval("AppFramework.LuaHelper.GetGameManager():GetLogicFrame() > 0"), "true");
    // With the counter at 4, for example, the sum 2147483651 wraps to -2147483645, and widened to
    // an unsigned 64-bit number that is 2^64 - 2147483645. At counter 0 nothing would wrap, which
    // is why the line above insists on a later frame.
    EXPECT_EQ(Eval("AppFramework.LuaHelper.RegisterNormalTimePoint(2147483647) > 2^63"), "true");
}

TEST_F(BindingsTest, LuaBehaviourHandlersFromLua) {
    auto* panel = engine::GameObject::Create("Panel");
    auto* behaviour = panel->AddComponent<LuaBehaviour>();
    auto* button = engine::GameObject::Create("Button");
    button->AddComponent<engine::Button>();
    lua_State* L = lua->state()->L();
    // PushObject leaves one value on the Lua stack and lua_setglobal takes it off again, so each
    // pair leaves the stack as it was.
    lua::PushObject(L, behaviour);
    lua_setglobal(L, "beh");
    lua::PushObject(L, button);
    lua_setglobal(L, "btn");
    // The table given after the function becomes its self, so the handler records 'owner' from
    // owner.name. AfterTrigger is set on the behaviour, not on the button, and runs once the
    // handler is done.
    lua->DoString(R"(
        got = {}
        owner = { name = 'owner' }
        beh:AddClick(btn, function(self, go) got[#got + 1] = self.name end, owner, false)
        beh.AfterTrigger = function(go) got[#got + 1] = 'after' end)");
    button->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_EQ(Eval("table.concat(got, ',')"), "owner,after");
    lua->DoString("beh:RemoveClick(btn)");
    button->GetComponent<engine::Button>()->onClick().Invoke();
    // Still the two entries of the first click: removing the handler also silences AfterTrigger
    // for this button, as it runs only as part of a handled click.
    EXPECT_EQ(Eval("#got"), "2");

    // Components by class table.
    lua->DoString(R"(
        Extra = { Awake = function(go) awoken = true end }
        local T = AppFramework.LuaHelper.GetType('AppFramework.LuaBehaviour')
        added = AppFramework.Util.GetOrAddComponent('UIRoot/Extra', T)
        again = AppFramework.Util.GetOrAddComponent('UIRoot/Extra', T)
        noType = AppFramework.LuaHelper.GetType('No.Such.Type'))");
    // The global table Extra carries the same name as the object at the end of the path, and its
    // Awake runs while the component is being added. The table therefore has to be defined before
    // GetOrAddComponent is called.
    EXPECT_EQ(Eval("awoken"), "true");
    // The second call finds the component added by the first and does not add another.
    EXPECT_EQ(Eval("added == again"), "true");
    EXPECT_EQ(Eval("noType"), "nil");
    // An empty table is not a class table and is refused with an error. pcall returns false and
    // then the message, so select(2, ...) keeps the message alone.
    EXPECT_THAT(Eval("select(2, pcall(AppFramework.Util.GetOrAddComponent, 'UIRoot/Extra', {}))"),
                HasSubstr("cannot be added from scripts"));
}

TEST_F(BindingsTest, NeighbourSingletonsReachTheScripts) {
    const char* probe = R"(
        dialogue = AppFramework.LuaHelper.GetDialogueMgr()
        uiCamera = AppFramework.Util.GetUICamera()
        key = AppFramework.Util.GetEncryptKey())";
    // The first run has no services filled in: missing objects read as nil and the missing key as
    // 0, without an error.
    lua->DoString(probe);
    EXPECT_EQ(Eval("dialogue == nil and uiCamera == nil"), "true");
    EXPECT_EQ(Eval("key"), "0");

    auto* dialogue = engine::GameObject::Create("DialogueMgr");
    // The hook is asked by name and answers for this one only, so the dialogue check below also
    // proves which name the binding asks for.
    services().singleton = [dialogue](std::string_view name) -> engine::Object* {
        return name == "DialogueMgr" ? dialogue : nullptr;
    };
    auto* camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    coretest::StandIn<StandInUi>(services().ui).uiCamera = camera;
    coretest::StandIn<StandInLaunch>(services().launch).encryptKey = 77;
    // The same script now sees the new values, so the bindings must ask the services at each call
    // and not keep what they found when the state was bound.
    lua->DoString(probe);
    EXPECT_EQ(Eval("dialogue.name"), "DialogueMgr");
    EXPECT_EQ(Eval("uiCamera.gameObject.name"), "UICamera");
    EXPECT_EQ(Eval("key"), "77");
}

// The notification callback of the thread manager: scripts build it with or without a self
// table and receive the record's name and parameter.
TEST_F(BindingsTest, ScriptsBuildNotificationCallbacks) {
    // An optional second argument becomes the function's self. nil is accepted as well and yields
    // a delegate with nothing to call, which is still a userdata and not nil.
    lua->DoString(R"(
        seen = {}
        owner = { tag = 'owner' }
        withSelf = System.Action_NotiData(function(self, n) seen[#seen + 1] = self.tag .. ':' .. n.evName .. '=' .. n.evParam end, owner)
        plain = System.Action_NotiData(function(n) seen[#seen + 1] = n.evName end)
        none = System.Action_NotiData(nil))");
    EXPECT_EQ(Eval("type(withSelf) .. ' ' .. type(plain) .. ' ' .. type(none)"), "userdata userdata userdata");
    using Callback = lua::Delegate<void(const NotiData&)>;
    lua_State* L = lua->state()->L();
    // The node passed to ToDelegate names the delegate type wanted, and the static_cast below
    // relies on that. The pointer stays usable after the pop because the Lua global still holds
    // the userdata.
    for (const char* name : {"withSelf", "plain", "none"}) {
        lua_getglobal(L, name);
        const lua::DelegateBase* d = lua::ToDelegate(L, -1, &lua::NodeOf<Callback>());
        lua_pop(L, 1);
        ASSERT_NE(d, nullptr) << name;
        (*static_cast<const Callback*>(d))(NotiData(NotiConst::UPDATE_DOWNLOAD, std::string("a.zip")));
    }
    // Two entries for three calls: invoking the delegate built from nil does nothing. The
    // std::string parameter arrives as a Lua string, otherwise the script could not join it to the
    // text.
    EXPECT_EQ(Eval("table.concat(seen, ',')"), std::string("owner:") + NotiConst::UPDATE_DOWNLOAD + "=a.zip," +
                                                    NotiConst::UPDATE_DOWNLOAD);
    EXPECT_THAT(Eval("select(2, pcall(System.Action_NotiData, 42))"), HasSubstr("function expected, got number"));

    // The thread manager delivers its notifications to such a callback.
    auto* threads = AppFacade::Instance().AddManager<ThreadManager>(ManagerName::Thread);
    lua::PushObject(L, threads);
    lua_setglobal(L, "threads");
    lua->DoString("threads:AddEvent('UpdateExtract', {}, System.Action_NotiData(function(n) delivered = n.evName end))");
    // The notification does not arrive at once and needs frames to run, so the loop alternates a
    // frame with a short sleep and stops as soon as it is delivered. 400 turns of 5 ms give it at
    // least two seconds; after that the check below fails with "nil".
    for (int i = 0; i < 400 && Eval("delivered") == "nil"; ++i) {
        coretest::Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Eval("delivered"), NotiConst::UPDATE_DOWNLOAD);
}

TEST_F(BindingsTest, FilterWordTakesTheMaskAsItsCode) {
    WordFilterManager::Instance().AddKey(u"bad");
    WordFilterManager::Instance().SortKey();
    // Each of the three letters of "bad" is replaced by one mask character, and without a mask, or
    // with an empty text, that is '*'. The code 0x4E00 shows that masks outside ASCII work,
    // although each one takes three bytes in the UTF-8 result.
    struct Case {
        const char* call;
        const char* result;
    } cases[] = {
        {"FilterWord('so bad')", "so ***"},
        {"FilterWord('so bad', 35)", "so ###"},  // '#' by its code, not the text "3"
        {"FilterWord('so bad', 0x4E00)", "so 一一一"},
        {"FilterWord('so bad', '#')", "so ###"},  // a one-character text still works
        {"FilterWord('so bad', '')", "so ***"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval("AppFramework.LuaHelper." + std::string(c.call)), c.result) << c.call;
}

// The scripts add our components by their class tables and by the names they see.
TEST_F(BindingsTest, ScriptsAddOurComponentsByType) {
    // The component types have to be registered before the script runs, as AddComponent looks them
    // up there.
    runtime::RegisterRuntimeComponents();
    lua->DoString(R"(
        local go = OrbitEngine.GameObject.New('Timed')
        timer = go:AddComponent(CountDownTimer)
        timerAgain = go:GetComponent(CountDownTimer)
        pool = go:AddComponent(GameBase.PoolCtrl)
        poolAgain = go:GetComponent(GameBase.PoolCtrl)
        alpha = go:AddComponent(uTools.uTweenAlpha)
        remover = go:AddComponent('DelayTimeRemove')
        byDottedName = go:GetComponent('GameBase.PoolCtrl')
        -- A base class finds the derived component, in every query.
        tweener = go:GetComponent(uTools.uTweener)
        tweenerInChildren = go:GetComponentInChildren(uTools.uTweener)
        local Util = AppFramework.Util
        shown = Util.GetOrAddComponent('UIRoot/Shown', UIDisplayOneByOne)
        shownAgain = Util.GetOrAddComponent('UIRoot/Shown', UIDisplayOneByOne)
        button = Util.GetOrAddComponent('UIRoot/Shown', OrbitEngine.UI.Button))");
    EXPECT_EQ(Eval("timer ~= nil and timer == timerAgain"), "true");
    EXPECT_EQ(Eval("pool ~= nil and pool == poolAgain and pool == byDottedName"), "true");
    // Adding the pool component does not initialise it; a script has to do that as a separate
    // step.
    EXPECT_EQ(Eval("pool:IsInitialized()"), "false");
    EXPECT_EQ(Eval("alpha.duration"), "1");
    EXPECT_EQ(Eval("tweener == alpha and tweenerInChildren == alpha"), "true");
    EXPECT_EQ(Eval("remover ~= nil"), "true");
    // The button is asked for on an object that already carries another component, so an existing
    // object does not stop a new type from being added to it.
    EXPECT_EQ(Eval("shown ~= nil and shown == shownAgain and button ~= nil"), "true");
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "AddComponent: no component type named"));
}

// The path tween's spline functions are members of a tween object: the scripts call them with a colon.
TEST_F(BindingsTest, PathTweenSplineFunctionsAreCalledOnTheTween) {
    runtime::RegisterRuntimeComponents();
    // Two points become four controls because a Catmull-Rom segment needs a neighbour beyond each
    // of its ends. Halfway along the segment from x = 0 to x = 2 lies x = 1.
    lua->DoString(R"(
        pathTween = OrbitEngine.GameObject.New('Path'):AddComponent(uTools.uTweenPath)
        controls = pathTween:BuildCRSplinePath({{x = 0, y = 0, z = 0}, {x = 2, y = 0, z = 0}})
        middle = pathTween:CRSpline(controls, 0.5))");
    EXPECT_EQ(Eval("#controls"), "4");
    EXPECT_EQ(Eval("middle.x .. ',' .. middle.y .. ',' .. middle.z"), "1,0,0");
}

// The switch reaches every component of the given class on the active part of the tree.
TEST_F(BindingsTest, SubNodeComponentStateTakesAnyBoundComponentClass) {
    auto* top = engine::GameObject::Create("Top");
    auto* shown = engine::GameObject::Create("Shown");
    auto* hidden = engine::GameObject::Create("Hidden");
    shown->transform()->SetParent(top->transform());
    hidden->transform()->SetParent(top->transform());
    hidden->SetActive(false);
    std::vector<engine::Image*> images;
    // The images are stored in the order top, shown, hidden, which is what the indexes 0, 1 and 2
    // below stand for.
    for (auto* go : {top, shown, hidden}) images.push_back(go->AddComponent<engine::Image>());
    auto* behaviour = shown->AddComponent<LuaBehaviour>();
    lua::PushObject(lua->state()->L(), top);
    lua_setglobal(lua->state()->L(), "top");

    // The class table selects which components are switched. The object passed in is included
    // along with those below it, while the behaviour on the same child keeps its state.
    lua->DoString("AppFramework.Util.SetAllSubNodeComponentsState(top, false, OrbitEngine.UI.Image)");
    EXPECT_FALSE(images[0]->enabled());
    EXPECT_FALSE(images[1]->enabled());
    EXPECT_TRUE(images[2]->enabled());  // below an inactive object
    EXPECT_TRUE(behaviour->enabled());

    lua->DoString("AppFramework.Util.SetAllSubNodeComponentsState(top, false, AppFramework.LuaBehaviour)");
    EXPECT_FALSE(behaviour->enabled());
}

TEST_F(BindingsTest, MetamethodsCalledDirectlyCheckTheirArguments) {
    // Lua normally passes the object itself as the first argument, but a script can fetch a
    // metamethod and call it with anything or nothing. Each one has to check before it treats the
    // argument as a bound object, and report a Lua error if it is not.
    for (const char* call : {"AppFramework.LuaHelper.__newindex(1, 'k', 'v')", "AppFramework.Util.__newindex(true, 'k', 'v')",
                             "AppFramework.LuaHelper.__newindex()", "AppFramework.LuaHelper.__index(1, 'k')",
                             "AppFramework.LuaHelper.__index()", "OrbitEngine.GameObject.__newindex('s', 'name', 'v')"}) {
        EXPECT_THAT(Eval("select(2, pcall(function() " + std::string(call) + " end))"), HasSubstr("bad argument #1")) << call;
    }
    // Comparing and printing are more lenient: with no arguments they return an answer instead of
    // raising an error.
    EXPECT_EQ(Eval("OrbitEngine.GameObject.__eq()"), "false");
    EXPECT_EQ(Eval("OrbitEngine.GameObject.__tostring()"), "no value");
    // A script calling __gc itself leaves a dead box the collector later skips.
    EXPECT_THAT(Eval(R"((function()
        local go = OrbitEngine.GameObject.New('gc')
        go.__gc(go)
        collectgarbage()
        return select(2, pcall(function() return go.name end))
    end)())"),
                HasSubstr("expected"));
}

TEST_F(BindingsTest, NumbersWithoutAnIntegerValueAreArgumentErrors) {
    // Not a number, both infinities and two values that are too large: 2^63 is just one past the
    // largest signed 64-bit integer, 9223372036854775807. Converting such a number in C++ is
    // undefined, so it has to be refused beforehand.
    for (const char* value : {"0/0", "1/0", "-1/0", "1e300", "2^63"}) {
        EXPECT_THAT(Eval("select(2, pcall(function() OrbitEngine.SceneManagement.SceneManager.LoadScene('x', " +
                         std::string(value) + ") end))"),
                    HasSubstr("bad argument #2 to 'LoadScene' (number has no integer representation)"))
            << value;
    }
}

// Inputs the bridge fuzz target found: bounds that fit no range were converted regardless.
TEST_F(BindingsTest, RandomTakesAnyNumbersWithoutUndefinedConversions) {
    // The bounds may exceed the integer range: 2^63 is about 9.2e18, which a float still holds,
    // while 1e300 below is far beyond a float's maximum of about 3.4e38. Only the type is checked,
    // as the value is random.
    EXPECT_EQ(Eval("type(AppFramework.Util.Random(2^63, 2^63))"), "number");
    EXPECT_EQ(Eval("type(AppFramework.Util.Random(-2^40, 2^40))"), "number");
    EXPECT_EQ(Eval("AppFramework.Util.Random(3, 3)"), "3");
    for (const char* args : {"1e300, 1", "1, -1e300"}) {
        EXPECT_THAT(Eval("select(2, pcall(function() return AppFramework.Util.Random(" + std::string(args) + ") end))"),
                    HasSubstr("number out of range"))
            << args;
    }
}

TEST_F(BindingsTest, RecursionThroughTheBridgeIsAStackOverflowError) {
    // CallMethod logs a failed call and returns nothing, so the innermost error shows in the log.
    Eval(R"((function()
        M = {}
        depth = 0
        M.f = function() depth = depth + 1 return AppFramework.Util.CallMethod('M', 'f') end
        return M.f()
    end)())");
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "stack overflow"));
    // The outermost M.f is called directly by Lua and each deeper one through CallMethod, so the
    // function can be entered once more than the bridge may nest. Without the limit, each round
    // would use up more of the native stack until the process crashed.
    EXPECT_LE(std::stoi(Eval("depth")), lua::NativeCallDepth::kLimit + 1);
    // The same through tostring: a __tostring that logs its own table.
    EXPECT_THAT(Eval(R"((function()
        local t = setmetatable({}, {__tostring = function(self) OrbitEngine.Debug.Log(self) return 'x' end})
        return select(2, pcall(OrbitEngine.Debug.Log, t))
    end)())"),
                HasSubstr("stack overflow"));
    EXPECT_EQ(Eval("AppFramework.Util.CallMethod ~= nil"), "true");  // the state still runs
}

TEST_F(BindingsTest, NoLauncherLanguageListIsNil) {
    // With no list set, scripts get nil and not an empty table, so they have to check the result
    // before indexing it.
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetCSLangTypeList() == nil"), "true");
}

}  // namespace

namespace {

TEST_F(BindingsTest, Md5FileHashesThroughTheSharedStream) {
    base::WriteAllText(temp.path() / "bundle.orbit3d", "abc");
    // md5file returns two values, the hash as hex text and the size in bytes, here 3 for "abc".
    lua->DoString("h, n = AppFramework.Util.md5file('" + (temp.path() / "bundle.orbit3d").string() + "')");
    EXPECT_EQ(Eval("h"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Eval("tostring(n)"), "3");
    EXPECT_TRUE(CacheStream::Exists()) << "the cached form served the call";
    lua->DoString("h, n = AppFramework.Util.md5file('" + (temp.path() / "none").string() + "')");
    // A missing file gives an empty hash rather than an error, so a caller has to test for the
    // empty text.
    EXPECT_EQ(Eval("h"), "");
}

}  // namespace

// Scripts hand the tree helpers a transform as often as its object.
TEST_F(BindingsTest, ChildAndPeerTakeATransformOrItsObject) {
    lua->DoString(R"(
        parent = OrbitEngine.GameObject.New('Parent')
        child = OrbitEngine.GameObject.New('Kid')
        child.transform:SetParent(parent.transform))");
    // Child looks below the object it is given, Peer among the children of that object's parent.
    // As Kid is the only child, asking it for a peer named 'Kid' finds Kid itself, so all four
    // calls give the same object.
    for (const char* call : {"AppFramework.Util.Child(parent, 'Kid')", "AppFramework.Util.Child(parent.transform, 'Kid')",
                             "AppFramework.Util.Peer(child, 'Kid')", "AppFramework.Util.Peer(child.transform, 'Kid')"}) {
        EXPECT_EQ(Eval(std::string(call) + " == child"), "true") << call;
    }
    EXPECT_EQ(Eval("AppFramework.Util.Child(parent.transform, 'None')"), "nil");
}
