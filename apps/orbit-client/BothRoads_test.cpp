// One content folder run on the development road (--content) and, built by orbit-bundle, on the
// bundle road (--package): the scripts must see the same texts, tables and panels on both.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/orbit-client/GuideExample.h"
#include "apps/orbit-client/RunnerProcess.h"
#include "base/Files.h"
#include "base/testing/TestSupport.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using runner::testing::Finished;
using runner::testing::RunProcess;
namespace fs = std::filesystem;

namespace {

// Prints what the scripts see: the language, two texts, the row count of every text table and of
// one plain table, a panel of the game's own, the loading panel of a scene change and the fade of
// the next one.
constexpr const char* kGame = R"(
Game = {}
local function Rows(name)
  local text = AppFramework.ResourceManager.LoadMultiLngConfig(name)
  local ids = text and text:match('"id"%s*:%s*%[([^%]]*)%]')
  if not ids then return 'missing' end
  local n = 0
  for _ in ids:gmatch('[^,]+') do n = n + 1 end
  return n
end
function Game.OnInitOK()
  print('[Both] language ' .. LanguageMgr.Instance.Variant)
  local texts = LanguageService.Instance
  print('[Both] interface 1: ' .. texts:GetFromFile(TextType.INTERFACE, 1))
  print('[Both] hint 1: ' .. texts:GetFromFile(TextType.HINT, 1))
  for _, t in ipairs({'Hint', 'Interface', 'Dialogue', 'Task', 'Item', 'Unit', 'Skill', 'Activity', 'Name'}) do
    print('[Both] string/StringConfig_' .. t .. ' rows ' .. tostring(Rows('string/StringConfig_' .. t)))
  end
  print('[Both] normal/Levels rows ' .. tostring(Rows('normal/Levels')))
  AppFramework.PanelManager.CreatePanel('UI_Probe_Panel', function(tbl, panel)
    print('[Both] panel ' .. panel.name .. ' for ' .. tbl.who)
    local S = SceneSchedulerNative
    S.AddScene(1, 'BothTown')
    S.SetMainScene(1, 'BothTown')
    S.AddScene(2, 'BothTown')
    S.SetMainScene(2, 'BothTown')
    S.SetNeedLoading(true, false)
    S.Goto(1, nil, function()
      print('[Both] scene group 1 on screen')
      -- Every scene loaded now: the next change covers the screen with the fade instead (kept
      -- although nothing is left to load).
      coroutine.start(function()
        coroutine.wait(0.1)
        S.SetNeedLoading(true, true)
        S.Goto(2, nil, function() print('[Both] scene group 2 on screen') end, nil, 0.1)
      end)
    end, nil, 0)
  end, { who = 'the game' })
end
)";

constexpr const char* kPreLoad = R"(
UI_Loading_Panel = {}
function UI_Loading_Panel.Awake(go) print('[Both] loading panel ' .. go.name .. ' up') end
function UI_Loading_Panel.OnDestroy() print('[Both] loading panel down') end
UI_FadeInOut_Panel = {}
function UI_FadeInOut_Panel.Awake(go) print('[Both] fade panel ' .. go.name .. ' up') end
)";

// Switches once to Chinese through the guide's module, then reads the texts again from a new
// text service, as the game's reset makes one.
constexpr const char* kSwitchingGame = R"(
Game = {}
local Languages = require 'Guide.Languages'
local function Show(when)
  print('[Both] ' .. when .. ' ' .. LanguageMgr.Instance.LanguageName .. ', service says ' ..
        LanguageService.Instance.Language .. ': ' .. LanguageService.Instance:GetFromFile(TextType.INTERFACE, 1))
end
function Game.OnInitOK()
  Show('start')
  if LanguageMgr.Instance.LanguageName ~= 'English' then return end
  Languages.Switch('Chinese')
  LanguageService.Clear()
  Show('switched')
end
)";

class BothRoadsTest : public ::testing::Test {
protected:
    void Write(const std::string& rel, const std::string& text) {
        const fs::path file = content() / rel;
        base::CreateDirectories(file.parent_path());
        base::WriteAllText(file, text);
    }
    fs::path content() const { return temp / "content"; }

    // A base text table and an English variant of one of its tables, as a team lays them out.
    void MakeContent() {
        Write("Main.lua", "function Main() end\n");
        Write("PreLoad.lua", kPreLoad);
        Write("Base/Game_C.lua", kGame);
        Write("Base/EventManager.lua", "EventManager = {}\n");
        Write("Config/normal/BadWords.json", R"({"id": [1], "string": ["cheat"]})");
        Write("Config/normal/CodeRanges.json", R"({"id": [1], "from": ["30"], "to": ["7A"]})");
        Write("Config/normal/Levels.json", R"({"id": [1, 2, 3], "name": ["a", "b", "c"]})");
        for (const char* table : {"Hint", "Dialogue", "Task", "Item", "Unit", "Skill", "Activity", "Name"}) {
            Write(std::string("Config/string/StringConfig_") + table + ".json",
                  std::string(R"({"id": [1], "string": ["base )") + table + "\"]}");
        }
        Write("Config/string/StringConfig_Interface.json", R"({"id": [1, 2], "string": ["base interface", "two"]})");
        Write("en/Config/string/StringConfig_Interface.json",
              R"({"id": [1, 2, 3], "string": ["English interface", "two", "three"]})");
        Write("UI/UI_Probe_Panel.prefab.json", R"({"name": "UI_Probe_Panel", "transform": {"type": "RectTransform"}})");
        Write("UI/UI_Loading_Panel.prefab.json", R"({"name": "UI_Loading_Panel", "transform": {"type": "RectTransform"}})");
        // What the UI core reads on every road: its picture tables (empty) and the waiting overlay.
        for (const char* kind : {"Head", "Icon", "Skill", "UI"}) {
            Write(std::string("Config/client/ABFileConfig") + kind + ".json", R"({"id": [], "ab_name": [], "asset_name": []})");
        }
        Write("UI/UI_NetConnecting_Panel.prefab.json",
              base::ReadAllText(fs::path(ORBIT_SOURCE_DIR) / "demo/content/UI/UI_NetConnecting_Panel.prefab.json"));
        Write("UI/UI_FadeInOut_Panel.prefab.json", R"({"name": "UI_FadeInOut_Panel", "transform": {"type": "RectTransform"},
            "components": [{"type": "UI_FadeInOut_Update", "m_Image_Black": {"ref": 2}}],
            "children": [{"name": "Black", "transform": {"type": "RectTransform"}, "components": [{"type": "Image", "id": 2}]}]})");
        Write("bundles.json", R"({"bundles": [{"name": "ui/ui_both.orbit3d", "folder": "UI"}]})");
        Write("Resources/Scenes/BuildList.json", R"({"scenes": ["BothTown"]})");
        Write("Resources/Scenes/BothTown.scene.json", R"({"name": "BothTown", "roots": [{"name": "Square"}]})");
    }

    // The "[Both]" lines of a run, in order; the run must end cleanly.
    std::vector<std::string> Seen(const std::string& road, const fs::path& folder) {
        Finished f = RunProcess(ORBIT_CLIENT_BINARY,
                                {{road, folder.string(), "--data", (temp / ("data" + road)).string(), "--frames", "240"}, {}, {}},
                                temp.path());
        EXPECT_EQ(f.code, 0) << road << "\n" << f.err;
        EXPECT_THAT(f.err, Not(HasSubstr("Ambigious"))) << road;
        std::vector<std::string> lines;
        std::istringstream in(f.err);
        for (std::string line; std::getline(in, line);) {
            if (auto at = line.find("[Both] "); at != std::string::npos) lines.push_back(line.substr(at));
        }
        return lines;
    }

    // The same content on both roads: the lines of the development road, checked equal to the
    // bundle road's. The package is built on the first call; each road keeps its data folder, so
    // a later call is the next start of both.
    std::vector<std::string> OnBothRoads() {
        const std::vector<std::string> development = Seen("--content", content());
        if (!fs::exists(temp / "package")) {
            Finished built = RunProcess(ORBIT_BUNDLE_BINARY,
                                        {{"--content", content().string(), "--out", (temp / "out").string(),
                                          "--package", (temp / "package").string()},
                                         {},
                                         {}},
                                        temp.path());
            EXPECT_EQ(built.code, 0) << built.err;
        }
        const std::vector<std::string> bundle = Seen("--package", temp / "package");
        EXPECT_EQ(development, bundle) << "the development road's lines, then the bundle road's";
        return development;
    }

    base::testing::TempDir temp{"orbit-both-roads"};
};

TEST_F(BothRoadsTest, TheBuildsLanguageSeesTheBaseTablesWhereItHasNoVariant) {
    MakeContent();  // no language list: the build offers Chinese alone, which has no folder
    const auto seen = OnBothRoads();
    EXPECT_THAT(seen, Contains("[Both] language cn"));
    EXPECT_THAT(seen, Contains("[Both] interface 1: base interface"));
    EXPECT_THAT(seen, Contains("[Both] string/StringConfig_Interface rows 2"));
    EXPECT_THAT(seen, Contains("[Both] string/StringConfig_Hint rows 1")) << "every table is there";
    EXPECT_THAT(seen, Contains("[Both] string/StringConfig_Name rows 1"));
    EXPECT_THAT(seen, Contains("[Both] normal/Levels rows 3"));
    EXPECT_THAT(seen, Contains("[Both] panel UI_Probe_Panel for the game"));
    EXPECT_THAT(seen, Contains("[Both] loading panel UI_Loading_Panel up"));
    EXPECT_THAT(seen, Contains("[Both] scene group 1 on screen"));
    EXPECT_THAT(seen, Contains("[Both] fade panel UI_FadeInOut_Panel up"));
    EXPECT_THAT(seen, Contains("[Both] scene group 2 on screen"));
}

TEST_F(BothRoadsTest, AnOfferedLanguageSeesItsVariantOverTheBaseFileByFile) {
    MakeContent();
    Write("Resources/ClientConfig.asset.json", R"({"class": "ClientConfig", "fields": {"Languages": ["English", "Chinese"]}})");
    const auto seen = OnBothRoads();
    EXPECT_THAT(seen, Contains("[Both] language en"));
    EXPECT_THAT(seen, Contains("[Both] interface 1: English interface"));
    EXPECT_THAT(seen, Contains("[Both] string/StringConfig_Interface rows 3"));
    EXPECT_THAT(seen, Contains("[Both] hint 1: base Hint")) << "the variant lacks it: the base's";
    EXPECT_THAT(seen, Contains("[Both] string/StringConfig_Activity rows 1"));
    EXPECT_THAT(seen, Contains("[Both] loading panel UI_Loading_Panel up"));
}

TEST_F(BothRoadsTest, ASwitchedLanguageShowsFromTheNextStartOnBothRoads) {
    MakeContent();
    Write("Resources/ClientConfig.asset.json", R"({"class": "ClientConfig", "fields": {"Languages": ["English", "Chinese"]}})");
    Write("Base/Game_C.lua", kSwitchingGame);
    const runner::testing::GuideExample guide = runner::testing::ReadGuideExample(fs::path(ORBIT_SOURCE_DIR) / "docs/game-guide.md");
    ASSERT_EQ(guide.problems, "");
    const auto found = guide.files.find("content/Guide/Languages.lua");
    const std::string module = found == guide.files.end() ? std::string() : found->second;
    ASSERT_THAT(module, HasSubstr("function Languages.Switch")) << "the guide's language module";
    Write("Guide/Languages.lua", module);

    // The run keeps the tables of its start language, though the language is switched.
    EXPECT_EQ(OnBothRoads(), (std::vector<std::string>{
                                 "[Both] start English, service says Chinese: English interface",
                                 "[Both] switched Chinese, service says Chinese: English interface",
                             }));
    // The next start begins in the saved language.
    EXPECT_EQ(OnBothRoads(), (std::vector<std::string>{"[Both] start Chinese, service says Chinese: base interface"}));
}

}  // namespace
