/*
 * Checks how the current language is chosen, the launcher texts per variant, and the loading of
 * text tables from a temporary folder. The device language and the hooks are process-wide, so the
 * tests set what they need before building a manager and put a neutral hook back afterwards.
 * LanguageMgr is mostly built as a local object for a fresh start, while the launcher texts and
 * LanguageService are reached through shared state. Log capture objects let the tests check
 * messages as well as results.
 */
#include "data/LanguageMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/ConfigSource.h"
#include "data/DataHooks.h"
#include "data/DataLog.h"
#include "data/LanguageService.h"
#include "data/StringConst.h"

namespace {

using engine::SystemLanguage;
using Names = std::optional<std::vector<std::string>>;

// One row: the names the build offers and the device language, then the expected language name and
// variant.
struct PickCase {
    Names offered;
    SystemLanguage device;
    std::string language;
    std::string variant;
};

// The rows cover an absent list, a device language that is offered, one that is not, unknown names
// and an empty list.
TEST(LanguageMgr, PicksTheCurrentLanguageAtConstruction) {
    const PickCase cases[] = {
        {std::nullopt, SystemLanguage::English, "Chinese", "cn"},
        {Names({"English", "Korean"}), SystemLanguage::Korean, "Korean", "kr"},
        {Names({"English", "Korean"}), SystemLanguage::French, "English", "en"},
        {Names({"ChineseSimplified"}), SystemLanguage::ChineseSimplified, "ChineseSimplified", "cn"},
        // An unknown first name leaves the first slot empty: the default, not the next offered.
        {Names({"Japanese", "English"}), SystemLanguage::German, "Chinese", "cn"},
        {Names({"Japanese", "English"}), SystemLanguage::English, "English", "en"},
        {Names({"Japanese"}), SystemLanguage::German, "Chinese", "cn"},
        // An empty list still leaves a current language.
        {Names(std::vector<std::string>{}), SystemLanguage::German, "Chinese", "cn"},
    };
    for (const PickCase& c : cases) {
        engine::Application::SetSystemLanguage(c.device);
        // The hook holds a reference to the loop variable, and the constructor calls it, so it is
        // set anew before each manager is built.
        DataHooks::buildLanguages = [&] { return c.offered; };
        LanguageMgr mgr;
        EXPECT_EQ(mgr.LanguageName(), c.language) << c.language;
        EXPECT_EQ(mgr.Variant(), c.variant) << c.language;
    }
    // Replaces the last hook, whose reference ended with the loop.
    DataHooks::buildLanguages = [] { return Names(); };
}

TEST(LanguageMgr, LaterSupportListsAndSavedChoice) {
    engine::Application::SetSystemLanguage(SystemLanguage::English);
    // The device is English but only Chinese is offered, so construction falls back to the first
    // entry.
    DataHooks::buildLanguages = [] { return Names({"Chinese"}); };
    LanguageMgr mgr;
    EXPECT_EQ(mgr.LanguageName(), "Chinese");
    mgr.SetSupport(Names({"English"}), false);  // current no longer offered, device is
    EXPECT_EQ(mgr.LanguageName(), "English");

    engine::Application::SetSystemLanguage(SystemLanguage::German);
    // German is never offered below and pickDefault is false, so this manager keeps Chinese
    // although its list becomes English alone.
    LanguageMgr other;
    other.SetSupport(Names({"English"}), false);
    EXPECT_EQ(other.LanguageName(), "Chinese");
    EXPECT_EQ(other.IsSupport(SystemLanguage::English), 0);
    EXPECT_EQ(other.IsSupport(SystemLanguage::German), -1);
    // A later absent or empty list leaves the offered list and the current language alone.
    for (const Names& nothing : {Names(), Names(std::vector<std::string>{})}) {
        other.SetSupport(nothing, true);
        EXPECT_EQ(other.SupportList().size(), 1u);
        EXPECT_EQ(other.IsSupport(SystemLanguage::English), 0);
        EXPECT_EQ(other.LanguageName(), "Chinese");
    }

    // Thai is not in the offered list; the saved choice is still taken, as it is looked up among
    // all eight configurations.
    other.SetSavedLanguage("Thai");
    EXPECT_EQ(other.Variant(), "th");
    DataLog::ScopedCapture log;
    // An unknown name must log one error and leave the earlier choice, Thai, in force.
    other.SetSavedLanguage("Klingon");
    EXPECT_EQ(log.Count(DataLog::Level::Error, "找不到有效的语言配置：Klingon"), 1);
    EXPECT_EQ(other.Variant(), "th");

    EXPECT_EQ(other.FindVariant("ChineseTraditional"), "tw");
    EXPECT_EQ(other.FindVariant("Japanese"), std::nullopt);
    // Eight configurations share seven variants, so six remain after leaving one out.
    EXPECT_EQ(other.GetUnusedVariant("English"), (std::set<std::string>{"cn", "tw", "de", "kr", "th", "fr"}));
    // "cn" is missing although Chinese is another configuration, because both use that variant.
    EXPECT_EQ(other.GetUnusedVariant("ChineseSimplified"), (std::set<std::string>{"tw", "en", "de", "kr", "th", "fr"}));
    EXPECT_THROW(other.GetUnusedVariant("Japanese"), std::invalid_argument);
    DataHooks::buildLanguages = [] { return Names(); };
}

// Checks the size of each variant's table, a few texts from each, and then lookup through the
// shared manager's current language.
TEST(StringConst, LauncherTextsPerVariant) {
    const auto& dict = StringConst::LanguageDict();
    ASSERT_EQ(dict.size(), 7u);
    for (const auto& [variant, texts] : dict) {
        ASSERT_EQ(texts.size(), 25u) << variant;
        // Text 209 is the same in each variant except Korean.
        EXPECT_EQ(texts.at(209), variant == "kr" ? "소셜" : "Social") << variant;
    }
    const std::tuple<const char*, int, const char*> spot[] = {
        {"cn", 101, "客户端版本号不匹配或者找不到渠道号:\n Url[{0}]\nClient.version[{1}],Channel[{2}]"},
        {"en", 210, "Other\nDownloads"},
        {"tw", 110, "是否清除本地緩存??"},
        {"de", 101, "Die Client-Versionsnummer stimmt nicht überein oder die Kanalnummer wurde nicht gefunden::\n Url[{0}]\nClient.version[{1}],Channel[{2}]"},
        {"kr", 301, " {0:0.00}MB 업데이트 파일이 확인되었습니다.\nWIFI환경에서 이용해주세요!"},
        {"th", 207, "กำลังอัพโหลดข้อมูล..."},
        {"fr", 303, "Votre version client est trop ancienne, veuillez mettre à jour la dernière version! \nNuméro de version client actuel [{0}], numéro de version serveur [{1} - {2}]"},
    };
    // at() throws on a missing variant or number, so a gap fails the test as well.
    for (const auto& [variant, number, text] : spot) EXPECT_EQ(dict.at(variant).at(number), text);

    engine::Application::SetSystemLanguage(SystemLanguage::ChineseTraditional);
    // Set before Instance() is first used here, since that call may construct the shared manager
    // and read the hook.
    DataHooks::buildLanguages = [] { return Names({"ChineseTraditional", "English"}); };
    LanguageMgr::Instance().SetSupport(Names({"ChineseTraditional", "English"}), true);
    // The shared manager may already hold another offered language, which SetSupport would keep,
    // so the wanted one is chosen explicitly.
    LanguageMgr::Instance().SetSavedLanguage("ChineseTraditional");
    EXPECT_EQ(StringConst::GetText(106), "確定");
    DataLog::ScopedCapture log;
    // A number without a text gives none and, as the empty log below shows, reports nothing.
    EXPECT_EQ(StringConst::GetText(999), std::nullopt);
    EXPECT_EQ(StringConst::GetText(112), std::nullopt);
    EXPECT_TRUE(log.Empty());
    EXPECT_EQ(StringConst::CSLanguageTypeList(), nullptr);
    DataHooks::buildLanguages = [] { return Names(); };
}

// Gives each test its own folder of tables and installs it as the configuration source.
class LanguageServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side from sharing a folder.
        root_ = std::filesystem::temp_directory_path() / ("langsvc_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Config/string");
        ConfigSource::Set(std::make_shared<FolderConfigSource>(root_.string()));
    }
    void TearDown() override {
        // The source and the service outlive a single test, so both are reset before the folder is
        // deleted; otherwise the next test could meet texts loaded by this one.
        ConfigSource::Set(nullptr);
        LanguageService::Clear();
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& table, const std::string& json) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before the service reads it.
        std::ofstream(root_ / "Config/string" / (table + ".json")) << json;
    }
    std::filesystem::path root_;
};

// Three tables are written: a good one, a malformed one and one with a repeated id. The others are
// absent, which must be logged without stopping the load.
TEST_F(LanguageServiceTest, LoadsTablesAndReportsMissingTexts) {
    Write("StringConfig_Hint", R"({"id":[7,8],"string":["need {0} and {1}","plain"]})");
    Write("StringConfig_Interface", "{ not json");  // unreadable: skipped, the rest still load
    Write("StringConfig_Item", R"({"id":[1,2,2,3],"string":["one","two","dup","three"]})");
    int traces = 0;
    // Counts only the stack-trace chunk; other chunks add 0. The lambda refers to the local
    // traces, so the hook is replaced at the end of the test.
    DataHooks::doLuaString = [&](std::string_view chunk) { traces += chunk == "Debug.LogWarning(debug.traceback())"; };

    DataLog::ScopedCapture log;
    LanguageService& svc = LanguageService::Instance();
    EXPECT_EQ(svc.GetFromFile(TextType::HINT, 8), "plain");
    EXPECT_EQ(svc.GetFromFile(TextType::ITEM, 1), "one");
    // The first row with id 2 stays; its repeat is logged and ends the reading of that table.
    EXPECT_EQ(svc.GetFromFile(TextType::ITEM, 2), "two");
    EXPECT_TRUE(log.Contains(DataLog::Level::Error, "[ReadTextAsset]string/StringConfig_Item format error,id:2"));
    EXPECT_EQ(svc.GetFromFile(TextType::ITEM, 3), "ERROR_TEXT");  // rows after the bad one are not read
    EXPECT_TRUE(log.Contains(DataLog::Level::Error, "Localization Files Not Found :string/StringConfig_Task"));

    EXPECT_EQ(svc.GetFromFile(TextType::DESC, 1), "ERROR_TEXT");
    EXPECT_EQ(log.Count(DataLog::Level::Warning, "Localization Type Not Found : DESC"), 1);
    EXPECT_EQ(svc.GetFromFile(TextType::HINT, 99), "ERROR_TEXT");
    EXPECT_EQ(log.Count(DataLog::Level::Warning, "HINT Localization ID Not Found : 99"), 1);
    EXPECT_EQ(svc.GetFromFile(TextType::REVIEW, 1), "ERROR_TEXT");
    // The four are ITEM 3, DESC 1, HINT 99 and REVIEW 1; texts that were found add none.
    EXPECT_EQ(traces, 4);  // one stack trace per missing text

    EXPECT_EQ(svc.GetFromFileWithParam(TextType::HINT, 7, 1, "x"), "need 1 and x");
    // The text has {0} and {1} but one argument is given, so the result is the red error text,
    // with the error logged too.
    EXPECT_EQ(svc.GetFromFileWithParam(TextType::HINT, 7, 1), "<color=red>GetFromFileWithParam Error:HINT,7</color>");
    EXPECT_TRUE(log.Contains(DataLog::Level::Error, "GetFromFileWithParam Error:HINT,7 ["));
    DataHooks::doLuaString = [](std::string_view) {};
}

// Rewrites a table after it was loaded and expects the new text once the language is assigned.
TEST_F(LanguageServiceTest, LanguageAssignmentReloads) {
    Write("StringConfig_Name", R"({"id":[1],"string":["first"]})");
    LanguageService& svc = LanguageService::Instance();
    EXPECT_EQ(svc.GetFromFile(TextType::NAME, 1), "first");
    Write("StringConfig_Name", R"({"id":[1],"string":["second"]})");
    DataLog::ScopedCapture log;
    // The name is reported as invalid, yet the test expects it to become the default and the
    // tables to be read again.
    svc.SetLanguage("English");
    EXPECT_EQ(log.Count(DataLog::Level::Error, "Invalid Language English"), 1);
    EXPECT_EQ(LanguageService::Default(), "English");
    EXPECT_EQ(svc.GetFromFile(TextType::NAME, 1), "second");
}

}  // namespace
