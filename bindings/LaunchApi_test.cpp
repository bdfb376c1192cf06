// The launch configuration as the scripts see it: Client, ClientConfig and DebugConfig, and the
// script-host members that now reach the launch flow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bindings/LuaBinder.h"
#include "engine/app/EngineSetup.h"
#include "engine/assets/Resources.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "launch/LaunchInstall.h"
#include "launch/LaunchManager.h"
#include "launch/config/Client.h"
#include "launch/config/DebugConfig.h"
#include "launch/config/EncryptKeyConfig.h"
#include "sdk/device/SDKManager.h"

using namespace AppFramework;
using ::testing::HasSubstr;

namespace {

// Each test starts from a launch configuration written to a temporary folder, with the channel and
// the client's state put back first, because both are class-wide.
class LaunchApiTest : public coretest::LuaHostTest {
protected:
    // The order matters: the paths must point at the temporary folder and the files must exist
    // before the launch flow is installed and the configuration is read, and the binder must be
    // set before InitStart.
    void SetUp() override {
        LuaHostTest::SetUp();
        engine::SetUpEngine();
        engine::Application::ConfigurePaths(temp.path().string(), temp.path().string());
        base::CreateDirectories(temp / "Resources");
        // Fields left out here keep their defaults, which the tests rely on: GameID reads
        // "default" and LoadingGroupID reads 1.
        base::WriteAllText(temp / "Resources" / "ClientConfig.asset.json",
                           R"({"class": "ClientConfig", "fields": {"Version": "3.2.1.0", "FileServerUrl": "http://files/",
                               "ReviewUI": "Rv", "Languages": ["English"]}})");
        base::WriteAllText(temp / "Resources" / "encrypt_key.txt", "123456789");
        InstallLaunch(services());
        Client::ResetConfig();
        SDKManager::SetChannelId(-1);
        services().binder = &LuaBinder::Bind;
        gm = AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
        lua->InitStart();
    }
    // A failing chunk can surface in two ways, as a C++ exception or as a logged error, and both
    // are turned into text. Without an exception the last logged error is returned, so an error
    // logged earlier in the same test would be reported too.
    std::string ErrorOf(const std::string& chunk) {
        try {
            lua->DoString(chunk);
        } catch (const std::exception& e) {
            return e.what();
        }
        return log.Messages(engine::LogType::Error).empty() ? "(no error)" : log.Messages(engine::LogType::Error).back();
    }
    GameManager* gm = nullptr;
};

TEST_F(LaunchApiTest, ClientIsAStaticTableWithItsReadOnlyVariables) {
    // With no group suffix set, the goods channel equals the channel itself. Once groupSuffix is 2
    // it becomes 280200, which is 280000 + 2 * 100.
    EXPECT_EQ(Eval("Client.Channel .. ' ' .. Client.SDKChannel .. ' ' .. Client.ChannelToGetGoodsId"), "280000 0 280000");
    lua->DoString("Client.groupSuffix = 2 Client.Version = '9.9.9.9' Client.Zone = 12 Client.ZoneName = 'north' "
                  "Client.LoginUrls = {'a:1', 'b:2'} Client.OnlineState = 2 Client.ChannelToLocateGroup = 7");
    EXPECT_EQ(Client::State().groupSuffix, 2);
    EXPECT_EQ(Client::Version(), "9.9.9.9");
    EXPECT_EQ(Client::State().zone, 12);
    // The script table arrives as a vector in the same order. Lua counts from 1, so LoginUrls[2]
    // below is the second entry, 'b:2'.
    EXPECT_EQ(Client::State().loginUrls, (std::vector<std::string>{"a:1", "b:2"}));
    EXPECT_EQ(Eval("Client.ChannelToGetGoodsId .. ' ' .. Client.ZoneName .. ' ' .. Client.LoginUrls[2]"), "280200 north b:2");
    EXPECT_EQ(Eval("Client.FileServerUrl .. ' ' .. Client.GameID .. ' ' .. Client.LoadingGroupID"), "http://files/ default 1");
    // Assigning Client.Version did not touch the loaded record: it still holds the version from
    // the file.
    EXPECT_EQ(Eval("Client.Client_Config.Version"), "3.2.1.0");
    for (const char* ro : {"Client_Config", "ChannelToGetGoodsId", "Channel", "SDKChannel", "FileServerUrl", "AnalyticsAppID",
                           "sdkid", "GameID", "LoadingGroupID", "LogoID", "LogoType", "LogoText"}) {
        engine::LogCapture capture;
        const std::string problem = ErrorOf(std::string("Client.") + ro + " = 1");
        EXPECT_NE(problem, "(no error)") << ro << " is read-only";
    }
    // Client is registered as a library and not as a class, so it has neither a constructor nor a
    // text form.
    EXPECT_EQ(Eval("rawget(Client, 'New') == nil and getmetatable(Client).__tostring == nil"), "true");
}

TEST_F(LaunchApiTest, ClientConfigRecordsAreMadeComparedAndWritten) {
    EXPECT_EQ(Eval("ClientConfig.New().GameID .. ClientConfig.New().Version"), "default1.0.0.1");
    lua->DoString("c = ClientConfig.New() c.LogoText = 'hi' c.Sdkid = 4 c.Languages = {'Thai'} c.IncludeAssetBundle = true");
    // The text leaves out Languages and IncludeAssetBundle, which is why the next check reads them
    // separately.
    EXPECT_EQ(Eval("c:ToString()"), "ver[1.0.0.1],url[],tdappid[],sdkid[4],gameid[default],LoadingGroupID[1],LogoID[0],LogoType[0],LogoText[hi]");
    EXPECT_EQ(Eval("c.Languages[1] .. tostring(c.IncludeAssetBundle)"), "Thaitrue");
    EXPECT_EQ(Eval("c == c"), "true");
    EXPECT_EQ(Eval("Client.Client_Config == Client.Client_Config"), "true");
    // Equality means identity: two new records with the same field values still differ, while the
    // shared one above equals itself across two reads.
    EXPECT_EQ(Eval("ClientConfig.New() == ClientConfig.New()"), "false");
    lua->DoString("Client.Client_Config.ReviewUI = 'R2'");
    // The script and the native side hold the same record; with a copy, the native read would
    // still give "Rv".
    EXPECT_EQ(Client::Client_Config()->ReviewUI, "R2") << "the fields are writable from the scripts";
}

TEST_F(LaunchApiTest, DebugConfigSwitchesAreInstanceFunctions) {
    const auto path = (temp / "debug.json").string();
    // The file names a single request address, rk_requesturl, and both request getters are
    // expected to return it.
    base::WriteAllText(path, R"({"rk_requesturl": "http://rk/", "Res_loading_show_button_type": 3,
                                 "Res_loading_show_button_url_1": "http://one"})");
    lua->DoString("d = DebugConfig.Instance ok = d:Load('" + path + "')");
    EXPECT_EQ(Eval("ok"), "true");
    EXPECT_EQ(Eval("d:GetCWRequestUrl() .. ' ' .. d:GetRKRequestUrl()"), "http://rk/ http://rk/");
    // The function returns four values, so an inner function joins them into one string. The
    // second address is missing from the file and comes back as an empty string, not nil, since
    // joining nil would raise an error.
    EXPECT_EQ(Eval("(function() local on, t, a, b = d:GetResLoadingShowBtnState() return tostring(on) .. t .. a .. '|' .. b end)()"),
              "true3http://one|");
    // These settings are absent from the file, so the defaults show: the level is 2147483647, the
    // largest 32-bit signed integer.
    EXPECT_EQ(Eval("d:LoginSceneType() .. ' ' .. d:GetBAPayOpenLevel() .. ' ' .. tostring(d:HasLanguageType())"),
              "1 2147483647 true");
    EXPECT_EQ(Eval("DebugConfig.Instance == DebugConfig.Instance"), "true");
    lua->DoString("d:Clear()");
    // Clear drops the loaded values, and the getter then gives an empty string instead of nil.
    EXPECT_EQ(Eval("d:GetRKRequestUrl()"), "");
}

TEST_F(LaunchApiTest, TheScriptHostMembersReachTheLaunchFlow) {
    // The expected value goes through the same RearrangeKeyDigits, so this proves that the file is
    // read and the function applied, not which digits result.
    EXPECT_EQ(Eval("AppFramework.Util.GetEncryptKey()"), std::to_string(EncryptKeyConfig::RearrangeKeyDigits(123456789)));
    // No group yet: the debug file's content is empty after the logged failure.
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetServerDebugFileContent()"), "");
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "启动文件未加载"));
    base::WriteAllText(temp / "package_config.json", "[1]");
    // The file just written lies in the temporary folder, but without a Connect the path is the
    // bare file name, so it is not found there and the content is empty.
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetServerPackageConfigContent()"), "") << "before a Connect: the bare name";
    EXPECT_EQ(services().launch->ReviewUISuffix(), "Rv");
    EXPECT_EQ(services().launch->PackageConfigFilePath(), "package_config.json");

    // The switch probe without a group answers false at once; the online probe with an address
    // without "http" calls nothing back.
    lua->DoString("answers = {} AppFramework.LuaHelper.GetGameManager():CheckFunctionState('pay', function(on) "
                  "answers[#answers + 1] = tostring(on) end)");
    // The frames give a delayed callback time to arrive. A single "false" in the joined list also
    // shows that the answer came once.
    coretest::Frames(2);
    EXPECT_EQ(Eval("table.concat(answers, ',')"), "false");
    Client::SetCheckOnlineUrl("nowhere");
    lua->DoString("called = false AppFramework.LuaHelper.GetGameManager():CheckIAPConn(function() called = true end)");
    // The frames matter here as well: without them, a callback that arrives late would go
    // unnoticed and the check would pass too early.
    coretest::Frames(2);
    EXPECT_EQ(Eval("called"), "false");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[CheckAppState Error:url is invalid ]nowhere"));
}

}  // namespace
