// The data utilities as the scripts see them, through their wrappers.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "bindings/api/DataWraps.h"
#include "data/ConfigSource.h"
#include "data/LanguageMgr.h"
#include "data/LanguageService.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "lua/testing/TestSupport.h"

namespace {

using lua::testing::ErrorOf;
using lua::testing::Eval;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Uses a bare LuaState with just the wrappers under test, not the full bound host. The services
// behind them are static, so SetUp points them at a temporary folder and TearDown resets what
// would leak into the next test.
class DataLuaApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir_.path().string());
        std::filesystem::create_directories(dir_.path() / "Config/string");
        // The file is stored by column: the two arrays pair up by position, so id 7 is "need {0}
        // and {1}" and id 8 is "plain". The HINT lookups below depend on both.
        base::WriteAllText(dir_.path() / "Config/string/StringConfig_Hint.json",
                           R"({"id":[7,8],"string":["need {0} and {1}","plain"]})");
        ConfigSource::Set(std::make_shared<FolderConfigSource>(dir_.path().string()));

        namespace w = bindings::wrap;
        // A null name opens the global table, which is why the scripts can write LanguageMgr or
        // TextType without a prefix.
        state.BeginModule(nullptr);
        w::LanguageMgr(state);
        // Reopens the name of the class just registered, so that Config lands inside it and is
        // reached as LanguageMgr.Config. Each BeginModule needs its own EndModule; the outer one
        // closes after the last wrapper.
        state.BeginModule("LanguageMgr");
        w::LanguageMgr_Config(state);
        state.EndModule();
        w::LanguageService(state);
        w::TextType(state);
        w::PlayerPrefsX(state);
        w::FileCacheManager(state);
        w::FTPTool(state);
        state.EndModule();
    }
    // Without this, a later test could read the preference keys saved here, or texts from a source
    // whose folder belongs to a finished fixture.
    void TearDown() override {
        ConfigSource::Set(nullptr);
        LanguageService::Clear();
        engine::PlayerPrefs::DeleteAll();
    }
    // Declared before `state`, so it is destroyed after it and the folder outlasts the Lua state.
    base::testing::TempDir dir_;
    lua::LuaState state;
};

// The steps build on one another through the shared LanguageMgr and LanguageService instances, so
// their order matters.
TEST_F(DataLuaApiTest, LanguagesAndTexts) {
    LanguageMgr::Instance().SetSupport(std::vector<std::string>{"Chinese", "English"}, true);
    LanguageMgr::Instance().SetSavedLanguage("Chinese");
    EXPECT_EQ(Eval(state, "return LanguageMgr.Instance.Variant"), "cn");
    // Thai is accepted although the support list set above names only Chinese and English. The
    // choice stays in the instance: the later SetSupport(nil, true) still reports "th".
    EXPECT_EQ(Eval(state, "local m = LanguageMgr.Instance m:SetSavedLanguage('Thai') return m.Variant .. m.LanguageName"),
              "thThai");
    EXPECT_EQ(Eval(state, "return LanguageMgr.Instance:FindVariant('ChineseTraditional')"), "tw");
    EXPECT_EQ(Eval(state, "return LanguageMgr.Instance:FindVariant('Japanese')"), "nil");
    EXPECT_EQ(Eval(state, "return #LanguageMgr.Instance:GetUnusedVariant('English')"), "6");
    EXPECT_EQ(Eval(state, "local m = LanguageMgr.Instance m:SetSupport(nil, true) return m.Variant"), "th");
    EXPECT_EQ(Eval(state, "return LanguageMgr.Instance.SupportList[1].LanguageName"), "Chinese");
    // Variant and VariantName are two views of one value: writing 'v' to the first is read back
    // through the second, which itself refuses writes.
    EXPECT_EQ(Eval(state, "local c = LanguageMgr.Config.New() c.Display = 'x' c.Variant = 'v' return c.Display .. c.VariantName"),
              "xv");
    EXPECT_THAT(ErrorOf(state, "LanguageMgr.Config.New().VariantName = 'y'"), HasSubstr("read-only"));
    EXPECT_THAT(ErrorOf(state, "LanguageMgr.Instance = nil"), HasSubstr("read-only"));

    // Text types cross as enumeration objects, not numbers.
    EXPECT_EQ(Eval(state, "return TextType.IntToEnum(14) == TextType.REVIEW"), "true");
    EXPECT_EQ(Eval(state, "return tostring(TextType.HINT)"), "HINT");
    EXPECT_EQ(Eval(state, "return LanguageService.Instance:GetFromFile(TextType.HINT, 8)"), "plain");
    // A surplus argument is tolerated here, whereas PlayerPrefsX.Set and GetFilePath below reject
    // a wrong count.
    EXPECT_EQ(Eval(state, "return LanguageService.Instance:GetFromFile(TextType.HINT, 8, 'ignored')"), "plain");
    EXPECT_THAT(ErrorOf(state, "LanguageService.Instance:GetFromFile(1, 8)"), HasSubstr("TextType expected, got number"));
    EXPECT_EQ(Eval(state, "return LanguageService.Instance:GetFromFileWithParam(TextType.HINT, 7, 3, 'x')"),
              "need 3 and x");
    // Two placeholders but one value: the mistake comes back as visible text naming the type and
    // id, not as a Lua error.
    EXPECT_EQ(Eval(state, "return LanguageService.Instance:GetFromFileWithParam(TextType.HINT, 7, 3)"),
              "<color=red>GetFromFileWithParam Error:HINT,7</color>");

    // A script keeps the service it holds across a Clear; the next Instance is a new one.
    EXPECT_EQ(Eval(state, "held = LanguageService.Instance LanguageService.Clear() return held:GetFromFile(TextType.HINT, 8)"),
              "plain");
    // `held` is a global, so it survives from the previous chunk. rawequal compares identity and
    // bypasses any __eq the class defines.
    EXPECT_EQ(Eval(state, "return rawequal(held, LanguageService.Instance)"), "false");
    EXPECT_EQ(Eval(state, "LanguageService.Languages = {'Chinese', 'English'} return #LanguageService.Languages"), "2");
    EXPECT_EQ(Eval(state, "LanguageService.Instance.Language = 'English' return LanguageService.Default"), "English");
}

TEST_F(DataLuaApiTest, PreferencesAsScriptValues) {
    // Nested tables must come back with their number types and list positions intact: 3 + 10 gives
    // 13.
    EXPECT_EQ(Eval(state, "PlayerPrefsX.Set('roles', {{zone = 3, level = 10}}) local r = PlayerPrefsX.Get('roles')"
                          " return r[1].zone + r[1].level"),
              "13");
    EXPECT_EQ(Eval(state, "PlayerPrefsX.Set('flag', true) return PlayerPrefsX.Get('flag')"), "true");
    EXPECT_EQ(Eval(state, "return PlayerPrefsX.Get('missing')"), "nil");
    // A key that was never stamped counts as a new day; once it is stamped, the next line expects
    // false.
    EXPECT_EQ(Eval(state, "return PlayerPrefsX.ChecIsNewDayByKey('never')"), "true");
    EXPECT_EQ(Eval(state, "PlayerPrefsX.SaveNowTickByKey('day') return PlayerPrefsX.ChecIsNewDayByKey('day')"), "false");
    // A day stamp is beyond a double's exact range: it comes back whole.
    EXPECT_EQ(Eval(state, "return tostring(PlayerPrefsX.Get('day'))"), engine::PlayerPrefs::GetString("day"));
    EXPECT_EQ(Eval(state, "PlayerPrefsX.DeleteKey('day') return PlayerPrefsX.HasKey('day')"), "false");
    // A table that contains itself has no end, so the depth limit must stop the conversion with an
    // error.
    EXPECT_THAT(ErrorOf(state, "local t = {} t.self = t PlayerPrefsX.Set('loop', t)"), HasSubstr("nested too deeply"));
    // Leaving the value out is a wrong argument count; it is not treated as passing nil.
    EXPECT_THAT(ErrorOf(state, "PlayerPrefsX.Set('k')"), HasSubstr("no overload for method takes '1' arguments"));
}

TEST_F(DataLuaApiTest, FileCacheAndUploadTool) {
    // The doubled backslash reaches Lua as a line break inside the text. What is read back is
    // "ab", without that break.
    EXPECT_EQ(Eval(state, "local f = FileCacheManager.Instance local p = f:GetFilePath('mail', 1001)"
                          " f:WriteContent(p, 'a\\nb') return f:GetContent(p)"),
              "ab");
    EXPECT_EQ(Eval(state, "return FileCacheManager.Instance:GetChildFolders('none')"), "nil");
    // An existing folder with no subfolders gives an empty table, while the unknown one above
    // gives nil. 'mail' exists only because of the write at the top of this test.
    EXPECT_EQ(Eval(state, "return #FileCacheManager.Instance:GetChildFolders('mail')"), "0");
    EXPECT_THAT(ErrorOf(state, "FileCacheManager.Instance:GetFilePath('..', 'x')"), HasSubstr("refused folder"));
    // The count in the message includes self, so one visible argument is reported as '2'.
    EXPECT_THAT(ErrorOf(state, "FileCacheManager.Instance:GetFilePath('mail')"),
                HasSubstr("no overload for method takes '2' arguments"));

    EXPECT_THAT(ErrorOf(state, "FTPTool.New(1)"), StartsWith("invalid arguments to ctor method: FTPTool.New"));
    EXPECT_EQ(Eval(state, "return tostring(FTPTool.New())"), "FTPTool");
    EXPECT_THAT(ErrorOf(state, "FTPTool.UploadStr('http://example.invalid/x', 'y')"), HasSubstr("FTP request"));
    // The returned word only proves that the call finished without an error.
    EXPECT_EQ(Eval(state, "FTPTool.SetUsrPwd('u', 'p') return 'set'"), "set");
}

}  // namespace
