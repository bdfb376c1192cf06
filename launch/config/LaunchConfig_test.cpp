// The configuration records: the client settings asset and its facade, the server debug
// switches, the key number, the package files and the package customisation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "core/DebugLog.h"
#include "data/LanguageMgr.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/ui/Image.h"
#include "launch/testing/LaunchStandIns.h"
#include "launch/config/Client.h"
#include "launch/config/ClientConfig.h"
#include "launch/config/DebugConfig.h"
#include "launch/config/EncryptKeyConfig.h"
#include "launch/config/PackageConfig.h"
#include "launch/config/PackageCustomCfgMgr.h"
#include "sdk/device/SDKManager.h"

namespace {

using ::testing::HasSubstr;
using PackageCustomSystem::PackageCustomCfgMgr;

class ConfigTest : public engine::EngineTest {
protected:
    void SetUp() override {
        engine::SetUpEngine();
        DebugLog::SetEnableState(true);
        engine::Application::ConfigurePaths(package().string(), (dir_.path() / "user").string());
        base::CreateDirectories(package() / "Resources");
        Client::ResetConfig();
        Client::ResetState();
        SDKManager::SetChannelId(-1);
    }
    std::filesystem::path package() const { return dir_.path() / "package"; }
    void Resource(const std::string& name, const std::string& text) { base::WriteAllText(package() / "Resources" / name, text); }
    void PackageFile(const std::string& name, const std::string& text) { base::WriteAllText(package() / name, text); }
    std::string File(const std::string& name, const std::string& text) {
        const auto path = dir_.path() / name;
        base::WriteAllText(path, text);
        return path.string();
    }
    void Config(const nlohmann::json& fields) {
        Resource("ClientConfig.asset.json", nlohmann::json{{"class", "ClientConfig"}, {"fields", fields}}.dump());
        Client::ResetConfig();
    }

    base::testing::TempDir dir_{"orbit-launch-config"};
    engine::LogCapture log_;
};

TEST_F(ConfigTest, TheClientConfigAssetKeepsTheDefaultsOfWhatTheFileLeavesOut) {
    EXPECT_EQ(Client::Client_Config(), nullptr) << "no asset: no record";
    EXPECT_EQ(Client::GameID(), "default") << "a fresh record's values";
    EXPECT_EQ(Client::LoadingGroupID(), 1);
    Config({{"Version", "1.2.3.45"}, {"FileServerUrl", "http://f/"}, {"Languages", {"Chinese", "English"}}, {"XORKey", 7}});
    ClientConfig* c = Client::Client_Config();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c, Client::Client_Config()) << "loaded once and kept";
    EXPECT_EQ(c->Version, "1.2.3.45");
    EXPECT_EQ(c->GameID, "default");
    EXPECT_EQ(c->LoadingGroupID, 1);
    EXPECT_EQ(c->Languages, (std::vector<std::string>{"Chinese", "English"}));
    EXPECT_EQ(c->XORKey, 7);
    EXPECT_FALSE(c->IncludeAssetBundle);
    EXPECT_EQ(c->ToString(), "ver[1.2.3.45],url[http://f/],tdappid[],sdkid[0],gameid[default],LoadingGroupID[1],LogoID[0],"
                             "LogoType[0],LogoText[]");

    // A field of the wrong kind fails the asset's load (logged), and the facade answers defaults.
    Config({{"Sdkid", "seven"}});
    EXPECT_EQ(Client::Client_Config(), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "has a field of the wrong kind"));
    Resource("ClientConfig.asset.json", R"({"class": "NoSuchClass", "fields": {}})");
    EXPECT_EQ(Client::Client_Config(), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "no class 'NoSuchClass'"));
}

TEST_F(ConfigTest, TheFacadesChannelsAndTextForm) {
    EXPECT_EQ(Client::SDKChannel(), 0) << "unset -1 counts as 0";
    EXPECT_EQ(Client::Channel(), 280000);
    EXPECT_EQ(Client::ChannelToGetGoodsId(), 280000);
    SDKManager::SetChannelId(5);
    Client::State().groupSuffix = 2;
    EXPECT_EQ(Client::ChannelToGetGoodsId(), 280205);
    EXPECT_EQ(Client::Version(), "1.0.0.1");
    EXPECT_EQ(Client::State().onlineState, 1);
    Config({{"FileServerUrl", "http://f/"}, {"Sdkid", 9}, {"LogoText", ""}});
    Client::SetClientVersion("2.0.0.3");
    EXPECT_EQ(Client::Tostring(), "ver[2.0.0.3]\nurl[http://f/]\ntdappid[]\nsdkid[9]\nGameID[default]\nLoadingGroupID[1]\n"
                                  "LogoID[0]\nLogoType[0]\nLogoText[]");
}

TEST_F(ConfigTest, DebugSwitchesAnswerTheirKindsAndDefaults) {
    DebugConfig& d = DebugConfig::Instance();
    d.Clear();
    EXPECT_EQ(d.LoginSceneType(), 1);
    EXPECT_EQ(d.GetResLoadingShowNextImgTime(), 4);
    EXPECT_TRUE(d.HasLanguageType());
    EXPECT_EQ(d.GetBAPayOpenLevel(), INT_MAX);
    EXPECT_EQ(d.GetPayDebugValue(), "1");
    EXPECT_FALSE(d.IsOpenInternalPay() || d.IsThirdPayOpen() || d.ShowLoginScene2DBG() || d.PayDebugFlag());
    EXPECT_EQ(d.BattleReplayIP(), DebugConfig::DefaultBattleReplayIP());
    std::int32_t type = -1;
    std::string u1 = "x", u2 = "y";
    EXPECT_FALSE(d.GetResLoadingShowBtnState(type, u1, u2));
    EXPECT_EQ(type, 0);
    EXPECT_EQ(u1, "");

    struct Case {
        const char* json;
        std::function<bool(DebugConfig&)> check;
    } cases[] = {
        {R"({"internalpay": "1"})", [](DebugConfig& c) { return c.IsOpenInternalPay(); }},
        {R"({"internalpay": 1})", [](DebugConfig& c) { return c.IsOpenInternalPay(); }},
        {R"({"internalpay": "yes"})", [](DebugConfig& c) { return !c.IsOpenInternalPay(); }},
        {R"({"internalpay": 2})", [](DebugConfig& c) { return !c.IsOpenInternalPay(); }},
        {R"({"has_language_type": 0})", [](DebugConfig& c) { return !c.HasLanguageType(); }},
        {R"({"has_language_type": 3})", [](DebugConfig& c) { return c.HasLanguageType(); }},
        {R"({"ba_pay_open_level": "abc"})", [](DebugConfig& c) { return c.GetBAPayOpenLevel() == 0; }},
        {R"({"ba_pay_open_level": "30"})", [](DebugConfig& c) { return c.GetBAPayOpenLevel() == 30; }},
        {R"({"gm_view_flag": "1", "log_view_flag": 2})", [](DebugConfig& c) { return c.GMViewFlag() == 1 && c.LogViewFlag() == 2; }},
        {R"({"pay_debug_flag_value": 6.5})", [](DebugConfig& c) { return c.GetPayDebugValue() == "6.5"; }},
        {R"({"rk_requesturl": "http://rk/"})", [](DebugConfig& c) { return c.GetRKRequestUrl() == "http://rk/"; }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(d.Load(File("debug.json", c.json))) << c.json;
        EXPECT_TRUE(c.check(d)) << c.json;
    }
    // A present value of the wrong kind is the getter's error to its caller.
    ASSERT_TRUE(d.Load(File("debug.json", R"({"login_scene_type": "two", "default_ui_config_type": 3})")));
    EXPECT_ANY_THROW(d.LoginSceneType());
    EXPECT_ANY_THROW(d.GetDefaultUIConfigType());

    ASSERT_TRUE(d.Load(File("debug.json", R"({"Res_loading_show_button_type": 2, "Res_loading_show_button_url_1": "http://a"})")));
    EXPECT_TRUE(d.GetResLoadingShowBtnState(type, u1, u2));
    EXPECT_EQ(type, 2);
    EXPECT_EQ(u1, "http://a");
    EXPECT_EQ(u2, "");
}

TEST_F(ConfigTest, LoadingDebugSwitchesAppliesTheReviewModeTheLoadingPicturesAndTheLanguages) {
    DebugConfig& d = DebugConfig::Instance();
    StandInIOSSPMode() = false;
    TheStandInUpdateModule() = StandInUpdateModule{};
    ASSERT_TRUE(d.Load(File("debug.json", R"({"config_type": "x_ios_sp_2", "Res_loading_show_img_type": 1,
        "Res_loading_show_button_type": 1, "Res_loading_show_button_url_2": "http://b", "Res_loading_show_next_img_time": 6,
        "languages": ["English"]})")));
    EXPECT_TRUE(StandInIOSSPMode());
    EXPECT_EQ(TheStandInUpdateModule().calls,
              (std::vector<std::string>{"SetLoadingImageState 1  http://b 6", "StartPlayLoadingImage false"}));
    ASSERT_TRUE(d.Load(File("debug.json", R"({"config_type": "normal"})")));
    EXPECT_TRUE(StandInIOSSPMode()) << "a load never clears the review mode";
    EXPECT_EQ(d.GetConfigType(), "normal");

    // Unreadable: every default, and still true. A wrong kind that loading applies: false.
    engine::LogCapture log;
    EXPECT_TRUE(d.Load((dir_.path() / "missing.json").string()));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Debug Parse Error:base node is not dictionary"));
    EXPECT_EQ(d.LoginSceneType(), 1);
    EXPECT_FALSE(d.Load(File("debug.json", R"({"config_type": 5})")));
    EXPECT_FALSE(d.Load(File("debug.json", R"({"languages": "English"})")));
}

TEST_F(ConfigTest, ThePaymentCallbackTakesTheLastMatchAndKeepsIt) {
    DebugConfig& d = DebugConfig::Instance();
    d.ResetPayCallbackCache();
    Config({{"Sdkid", 4}});
    EXPECT_EQ(d.GetPayCallbackUrl(), "") << "nothing loaded: nothing cached";
    ASSERT_TRUE(d.Load(File("debug.json", R"({"channels": [
        {"sdk_id": 4, "channel_id": 280000, "pay_callback_url": "http://first"},
        {"sdk_id": 4, "pay_callback_url": "http://no-channel"},
        {"sdk_id": 4, "channel_id": 5, "pay_callback_url": "http://bare-channel"},
        {"sdk_id": "4", "channel_id": 280000, "pay_callback_url": "http://second"}]})")));
    EXPECT_EQ(d.GetPayCallbackUrl(), "http://second");
    ASSERT_TRUE(d.Load(File("debug.json", R"({"channels": []})")));
    EXPECT_EQ(d.GetPayCallbackUrl(), "http://second") << "kept across loads";
}

TEST_F(ConfigTest, TheKeyNumberIsReadOnceAndItsTextNeverLogged) {
    struct Case {
        int stored;
        int key;
    } table[] = {{123456789, 214365879}, {0, 0}, {-12, -21}, {7, 7}, {1999999999, 9199999999LL % 2147483647}};
    for (const auto& c : table) EXPECT_EQ(EncryptKeyConfig::RearrangeKeyDigits(c.stored), c.key) << c.stored;

    EncryptKeyConfig& k = EncryptKeyConfig::Instance();
    k.Reset();
    EXPECT_EQ(k.GetKey(), 0);
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "Can't find encrypt_key.txt, pleasse check it!"));

    k.Reset();
    Resource("encrypt_key.txt", " \r\n 123456789 \n");
    EXPECT_EQ(k.GetKey(), 214365879);
    Resource("encrypt_key.txt", "42");
    EXPECT_EQ(k.GetKey(), 214365879) << "kept for the process";

    k.Reset();
    engine::Resources::UnloadUnusedAssets();
    const std::string secret = "s3cr3t-key-text";
    Resource("encrypt_key_other.txt", "");
    base::WriteAllText(package() / "Resources" / "encrypt_key.txt", secret);
    engine::Resources::UnloadAsset(engine::Resources::Load("encrypt_key").get());
    engine::LogCapture log;
    EXPECT_EQ(k.GetKey(), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Can't parse <text of 15 characters> to int type"));
    for (const auto& m : log.Messages(engine::LogType::Log)) EXPECT_THAT(m, ::testing::Not(HasSubstr(secret)));
}

TEST_F(ConfigTest, PackageLookupsTryTheBuildKeyFirst) {
    const std::string packages = File("package.json", R"([{"id": 2, "packages": ["A", "A"]}, {"id": 7, "name": "b", "packages": ["A@123"]}])");
    struct Case {
        int versionCode;
        std::string identifier;
        int group;  // -1: none
    } cases[] = {{123, "A", 7}, {124, "A", 2}, {124, "B", -1}};
    for (const auto& c : cases) {
        engine::Application::SetVersionCode(c.versionCode);
        PackageConfig p;
        ASSERT_TRUE(p.Load(packages));
        const auto* g = p.FindPackage(c.identifier);
        EXPECT_EQ(g ? g->id : -1, c.group) << c.identifier << "@" << c.versionCode;
        EXPECT_FALSE(p.groups->front().name) << "absent name: none";
    }
    PackageConfig empty;
    EXPECT_TRUE(empty.Load(File("p2.json", "[]")));
    EXPECT_EQ(empty.FindPackage("A"), nullptr);
    struct Bad {
        const char* json;
        std::size_t kept;
    } bad[] = {{R"([{"id": 1, "packages": []}, {"packages": []}])", 1}, {R"({"id": 1})", 0}, {"[1]", 0}, {"nope", 0}};
    for (const auto& b : bad) {
        PackageConfig p;
        EXPECT_FALSE(p.Load(File("bad.json", b.json))) << b.json;
        EXPECT_EQ(p.groups ? p.groups->size() : 0u, b.kept) << b.json;
    }

    engine::Application::SetIdentifier("A");
    engine::Application::SetVersionCode(1);
    EnhancedPackageConfig e;
    ASSERT_TRUE(e.Load(File("pc.json", R"([{"ids": ["A"]}, {"surl": "p1", "ids": ["A"]}, {"surl": "p2", "ids": ["A@1"]}])")));
    ASSERT_NE(e.FindProductPackage(), nullptr);
    EXPECT_EQ(e.FindProductPackage()->productUrl, "p2");
    EXPECT_FALSE(EnhancedPackageConfig().Load(File("pc2.json", R"([{"surl": "p1"}])"))) << "surl without ids";
}

TEST_F(ConfigTest, ThePackageCustomisationOverwritesTheClientConfigurationOnce) {
    struct Case {
        std::string pkg, extra;
        int logoId;
        std::string logoImage, fileServer;
        int sdk;
    } cases[] = {
        {R"({"urls": "http://pkg/", "loginLogoImg": "3", "sdkid": 5})", "", 3, "", "http://pkg/", 5},
        {R"({"urls": "http://pkg/", "loginLogoImg": "logo.png"})", "", 0, "logo.png", "http://pkg/", 0},
        {R"({"urls": "http://pkg/"})", "", 0, "", "http://pkg/", 0},
        {R"({"sdkid": 5})", R"({"FileServerUrl": "  http://extra/  ", "SdkId": "x"})", 0, "", "http://extra/", 0},
        {R"({"urls": "http://pkg/"})", R"({"FileServerUrl": "ftp-less", "SdkId": 8})", 0, "", "http://pkg/", 8},
        {"", "", 11, "", "http://authored/", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pkg + " | " + c.extra);
        Config({{"FileServerUrl", "http://authored/"}, {"LogoID", 11}, {"Sdkid", 1}});
        base::DeleteFile(package() / "PkgCustomCfg.json");
        base::DeleteFile(package() / "extra.json");
        if (!c.pkg.empty()) PackageFile("PkgCustomCfg.json", c.pkg);
        if (!c.extra.empty()) PackageFile("extra.json", c.extra);
        PackageCustomCfgMgr::ResetForTest();
        engine::LogCapture log;
        PackageCustomCfgMgr& m = PackageCustomCfgMgr::GetInst();
        EXPECT_EQ(Client::LogoID(), c.logoId);
        EXPECT_EQ(m.LoginLogoImgName, c.logoImage);
        EXPECT_EQ(Client::FileServerUrl(), c.fileServer);
        EXPECT_EQ(Client::sdkid(), c.sdk);
        if (c.pkg.empty()) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "LoadConfig error,can't load PkgCustomCfgFileName form PkgCustomCfg.json"));
            EXPECT_EQ(m.SplashShowTime(), 1.0f);
            EXPECT_EQ(m.LogoHealthAnnText1(), "0");
        }
        if (c.extra.empty()) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "ReadExtraJson error,can't load extra file form extra.json"));
        }
    }
    EXPECT_EQ(PackageCustomSystem::PkgCustomCfg{}.ToString(),
              "SplashType[0],SplashShowTime[1],SplashCopyRight[],ReviewLoadingImg[],LoginLogoImg[0]healthAnn1[0]healthAnn2[0]");
}

TEST_F(ConfigTest, PackagePicturesGoOnTheImageOrAnswerFalse) {
    Config({});
    PackageFile("PkgCustomCfg.json", R"({"loginLogoImg": "logo.png", "reviewLoadingImg": ""})");
    // A 1x1 PNG.
    const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
                                 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4,
                                 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
                                 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
                                 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    base::WriteAllBytes(package() / "logo.png", std::span<const std::uint8_t>(png, sizeof png));
    PackageCustomCfgMgr::ResetForTest();
    PackageCustomCfgMgr& m = PackageCustomCfgMgr::GetInst();
    auto* image = engine::GameObject::Create("logo")->AddComponent<engine::Image>();
    EXPECT_TRUE(m.SetLoginLogoImage(image));
    ASSERT_NE(image->overrideSprite(), nullptr);
    EXPECT_EQ(image->overrideSprite()->normalizedPivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_FALSE(m.SetReviewSetupLoadingImage(image)) << "no review picture named: nothing tried";
    m.LoginLogoImgName = "missing.png";
    engine::LogCapture log;
    EXPECT_FALSE(m.SetLoginLogoImage(image));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SetImageSprite  error,can't load LoadBundleTexture form missing.png"));
}

}  // namespace
