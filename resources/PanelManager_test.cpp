// Panels from built bundles and the built-in resources, on the real engine's UI.
#include "resources/PanelManager.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "core/CoreServices.h"
#include "core/LuaBehaviour.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "lua/LuaState.h"
#include "resources/AutoAdjustAllScreen.h"
#include "resources/BundleNames.h"
#include "resources/ResourceHooks.h"
#include "resources/SceneInstall.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/testing/TestSupport.h"

namespace {

using AppFramework::PanelManager;
using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using resources::testing::Bytes;

// Fixture that gives each test a UI root and a package of two bundles. One holds a usable panel
// template and the other holds only a text file, so a bundle that loads but has no template can be
// tested too.
class PanelTest : public resources::testing::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        resources::RegisterPanelComponents();
        root = GameObject::Create("UIRoot");
        // The object panels are expected to be parented to; the wide-screen test compares against
        // it.
        root->SetTag("GUIRoot");
        // The template calls itself "Main" while its asset is UI_Main_Panel, so a later check on
        // the panel's name shows that the name comes from the request and not from the template.
        Package({{"ui_main_panel.orbit3d", "", {}, {{"UI_Main_Panel.prefab.json", Bytes(R"({"name": "Main"})"), ""}}},
                 {"ui_text_panel.orbit3d", "", {}, {{"UI_Text_Panel.txt", Bytes("no template"), ""}}}});
        // The keys are lower case although the tests ask for "UI_Main_Panel", so the lookup has to
        // work across that difference in case.
        Init().TemplateDict = {{"ui_main_panel", "ui_main_panel.orbit3d"}, {"ui_text_panel", "ui_text_panel.orbit3d"}};
    }

    GameObject* root = nullptr;
};

// Folder and suffix are both stripped, a doubled suffix goes completely ("a/b.orbit3d.orbit3d"
// gives "b"), and letter case is kept.
TEST(BundleNamesTest, ShortNames) {
    EXPECT_EQ(resources::ShortBundleName("ui/login/loginpanel.orbit3d"), "loginpanel");
    EXPECT_EQ(resources::ShortBundleName("loginpanel"), "loginpanel");
    EXPECT_EQ(resources::ShortBundleName("a/b.orbit3d.orbit3d"), "b");
    EXPECT_EQ(resources::ShortBundleName("UI_Loading_Panel"), "UI_Loading_Panel");
}

// Checks the inset arithmetic alone first, then a panel built on a 2400x1080 screen whose children
// carry one alignment each.
TEST_F(PanelTest, WideScreensGetACentredTwoToOneAreaAndAdjustedEdges) {
    struct Row {
        int width, height;
        float inset;
    };
    // At height 1080 a 2:1 area is 2160 wide, so 2400 leaves 240 over, 120 a side; scaling by
    // 750/1080 to canvas units gives 83.33. Exactly 2:1 and narrower screens give 0, and so does a
    // zero height, which would otherwise be a divisor.
    for (const Row& r : {Row{2400, 1080, 240.0f * 0.5f * 750.0f / 1080.0f}, Row{2160, 1080, 0.0f}, Row{1334, 750, 0.0f},
                         Row{1080, 0, 0.0f}}) {
        EXPECT_FLOAT_EQ(PanelManager::WideScreenInset(r.width, r.height), r.inset) << r.width << "x" << r.height;
    }
    EXPECT_NEAR(PanelManager::WideScreenInset(2400, 1080), 83.33f, 0.01f);

    // The size must be set before the panel is created, because fitting happens while CreatePanel
    // runs.
    engine::Screen::SetResolution(2400, 1080, true);
    nlohmann::json parts = nlohmann::json::array();
    for (int align : {1, 2, 3, 0}) {
        parts.push_back({{"name", "Part" + std::to_string(align)},
                         {"active", align != 1},  // inactive parts are adjusted too
                         {"transform", {{"type", "RectTransform"}}},
                         {"components", {{{"type", "AutoAdjustAllScreen"}, {"Align", align}}}}});
    }
    // Built-in resources are looked up below the package's Resources folder, so the path "UI/Wide"
    // finds UI/Wide.prefab.json there.
    std::filesystem::create_directories(package() / "Resources/UI");
    base::WriteAllText(package() / "Resources/UI/Wide.prefab.json",
                    nlohmann::json({{"name", "Wide"}, {"transform", {{"type", "RectTransform"}}}, {"children", parts}}).dump());
    GameObject* made = nullptr;
    {
        LogCapture log;
        // A missing built-in template logs an error and never runs the callback, which is why
        // `made` must still be null.
        PanelManager::CreatePanel("NoSuchPanel", [&](GameObject* p) { made = p; }, true);
        EXPECT_TRUE(log.Contains(LogType::Error, "PanelManager::LoadPrefab::InvalidPrefab, path=NoSuchPanel, local=True"));
        EXPECT_EQ(made, nullptr);
    }
    PanelManager::CreatePanel("UI/Wide", [&](GameObject* p) { made = p; }, true);
    ASSERT_NE(made, nullptr) << "built-in panels arrive inside the call";
    auto* rect = dynamic_cast<engine::RectTransform*>(made->transform());
    const float inset = PanelManager::WideScreenInset(2400, 1080);
    // The canvas is 2400 * 750 / 1080 = 1666.67 units wide; taking 83.33 off both sides leaves
    // 1500, twice the canvas height of 750.
    EXPECT_FLOAT_EQ(rect->rect().width, 1500.0f);
    auto part = [&](int align) {
        return dynamic_cast<engine::RectTransform*>(made->transform()->Find("Part" + std::to_string(align)));
    };
    // Each part starts as the default 100-unit rectangle around its anchor: edges at -50 and 50.
    EXPECT_FLOAT_EQ(part(1)->offsetMin().x, -50.0f - inset);
    EXPECT_FLOAT_EQ(part(1)->offsetMax().x, 50.0f - inset);
    // Align 1 moves both edges left by the inset and align 2 moves both right, so the width stays
    // 100 in either case.
    EXPECT_FLOAT_EQ(part(2)->offsetMin().x, -50.0f + inset);
    EXPECT_FLOAT_EQ(part(2)->offsetMax().x, 50.0f + inset);
    // Align 3 stretches rather than moves: 100 + 2 * 83.33 is about 266.67, reaching back over
    // both insets.
    EXPECT_FLOAT_EQ(part(3)->offsetMax().x - part(3)->offsetMin().x, 100.0f + 2 * inset);
    EXPECT_FLOAT_EQ(part(0)->offsetMin().x, -50.0f) << "NONE stays";
    EXPECT_EQ(made->name(), "Wide");
    // The template names no layer, so the UI layer must have been set during creation.
    EXPECT_EQ(made->layer(), engine::LayerMask::NameToLayer("UI"));
    EXPECT_EQ(made->transform()->parent(), root->transform());
}

// Follows one path through a double request, a close, a reopening, a Clear and another creation,
// checking after each removal that no entry is left to block the next request.
TEST_F(PanelTest, OnePanelPerPathCloseReleasesAndClearDestroys) {
    // Exactly 2:1, so no inset plays a part here.
    engine::Screen::SetResolution(2160, 1080, true);
    std::vector<GameObject*> made;
    PanelManager::CreatePanel("UI_Main_Panel", [&](GameObject* p) { made.push_back(p); }, false);
    // Both requests are made before any frame runs, when no panel is registered yet. The duplicate
    // can therefore only be caught when its template arrives, which is where the error is logged.
    PanelManager::CreatePanel("UI_Main_Panel", [&](GameObject* p) { made.push_back(p); }, false);
    EXPECT_TRUE(made.empty()) << "bundle panels arrive later";
    LogCapture log;
    Frames(6);
    ASSERT_EQ(made.size(), 1u) << "the second arrival is refused";
    EXPECT_TRUE(log.Contains(LogType::Error, " panel has existed that can NOT create again"));
    GameObject* panel = made[0];
    EXPECT_EQ(panel->name(), "UI_Main_Panel");
    EXPECT_TRUE(panel->activeSelf());
    // The template lists no components, so this one was added by the panel's creation.
    EXPECT_NE(panel->GetComponent<AppFramework::LuaBehaviour>(), nullptr);
    EXPECT_EQ(PanelManager::OpenPanel("UI_Main_Panel"), panel);
    // A Ref reads as null once its object is destroyed; the raw `panel` pointer would dangle and
    // could not be tested.
    engine::Ref<GameObject> first(panel);
    {
        // A capture of its own, so the count leaves out the refusal already logged above.
        LogCapture closing;
        PanelManager::ClosePanelUI(panel);
        EXPECT_EQ(closing.Count(LogType::Error), 0u) << "a panel's resource is released by its path";
    }
    // The checks on the destroyed object come after a frame has passed, as destruction need not be
    // complete when ClosePanelUI returns.
    Frames(1);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(PanelManager::OpenPanel("UI_Main_Panel"), nullptr);
    EXPECT_EQ(PanelManager::PanelCount(), 0u);
    PanelManager::ClosePanelUI(nullptr);  // ignored

    made.clear();
    PanelManager::CreatePanel("UI_Main_Panel", [&](GameObject* p) { made.push_back(p); }, false);
    Frames(6);
    ASSERT_EQ(made.size(), 1u) << "a closed path opens again";
    engine::Ref<GameObject> second(made[0]);
    PanelManager::Clear();
    Frames(1);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(PanelManager::PanelCount(), 0u);
    made.clear();
    PanelManager::CreatePanel("UI_Main_Panel", [&](GameObject* p) { made.push_back(p); }, false);
    Frames(6);
    EXPECT_EQ(made.size(), 1u) << "Clear then CreatePanel creates it again";
}

// The script form hands no pointer back to C++, so the panel is fetched with OpenPanel and the
// callback's arguments are checked from inside Lua.
TEST_F(PanelTest, TheScriptsFormSortsOnItsOwnCanvasAndCallsFunctionWithTableAndPanel) {
    // Declared before `fn` and `tbl` so that it is destroyed after them; their references need a
    // live Lua state when they are released.
    lua::LuaState lua;
    // The function stores the table itself but only a boolean for the panel, which is enough to
    // show that a non-nil value arrived in second place.
    lua.DoString("got = {}\nfunction onPanel(tbl, panel) got.tbl = tbl; got.panel = panel ~= nil end\nmine = {}");
    lua_State* L = lua.L();
    lua_getglobal(L, "onPanel");
    lua::LuaFunction fn(L, -1);
    lua_getglobal(L, "mine");
    lua::LuaTable tbl(L, -1);
    // Building the two references left both values on the stack, so they are popped here to
    // balance it.
    lua_pop(L, 2);
    PanelManager::CreatePanel("UI_Main_Panel", fn, tbl);
    Frames(6);
    GameObject* panel = PanelManager::OpenPanel("UI_Main_Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_TRUE(panel->GetComponent<engine::Canvas>()->overrideSorting());
    EXPECT_NE(panel->GetComponent<engine::GraphicRaycaster>(), nullptr);
    // Lua compares tables by identity, so this holds only if the very same table was passed
    // through, not a copy.
    lua.DoString("ok = got.tbl == mine and got.panel");
    lua_getglobal(L, "ok");
    EXPECT_TRUE(lua_toboolean(L, -1)) << "called as function(table, panel)";
    lua_pop(L, 1);
}

// The bundle of UI_Text_Panel loads but contains only a .txt entry, so the failure comes from the
// missing template and not from a missing bundle. Neither the callback nor the registry may see
// it.
TEST_F(PanelTest, GetInstAttachesOnceAndAPanelWithoutTemplateIsLogged) {
    PanelManager* a = PanelManager::GetInst();
    EXPECT_EQ(PanelManager::GetInst(), a);
    EXPECT_EQ(a->gameObject()->name(), "_PanelManager");
    LogCapture log;
    bool called = false;
    PanelManager::CreatePanel("UI_Text_Panel", [&](GameObject*) { called = true; }, false);
    Frames(6);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(LogType::Error, "PanelManager::LoadPrefab::NoTemplate, path=UI_Text_Panel"));
    EXPECT_EQ(PanelManager::PanelCount(), 0u);
}

// The development road: no package bundles, so the loader comes up on the bundles the content
// folder lists, built from their folders, and a panel finds its template there.
TEST_F(PanelTest, OnTheDevelopmentRoadTemplatesComeFromTheContentFoldersListedBundles) {
    // With the package's bundles gone and no resource URL set, start-up takes the content folder
    // branch.
    base::DeleteRecursive(platformFolder());
    const auto content = dir_.path() / "content";
    base::CreateDirectories(content / "UI");
    base::WriteAllText(content / "UI/UI_Dev_Panel.prefab.json", R"({"name": "UI_Dev_Panel", "children": [{"name": "Title"}]})");
    // Entries it cannot use are logged and left out; the others still load.
    base::WriteAllText(content / "bundles.json", R"({"bundles": [{"name": 7, "folder": "UI"},
        {"name": "ui/ui_dev.orbit3d", "folder": "UI"}, {"name": "ui/ui_dev.orbit3d", "folder": "UI"}]})");
    // Start-up reads the content folder from this setting, so it must be in place before
    // abLoadMgrInit is called.
    AppFramework::CoreServices::Get().scriptFolder = content.string();
    LogCapture log;
    bool up = false;
    // On this road the callback runs inside the call, so `up` can be checked without running a
    // frame.
    ResourceHooks::abLoadMgrInit([&] { up = true; });
    EXPECT_TRUE(up);
    // The name 7 is a number, not text, and is reported as an empty name.
    EXPECT_TRUE(log.Contains(LogType::Error, "[ContentBundles]'bundles.json': malformed bundle name ''"));
    EXPECT_TRUE(log.Contains(LogType::Error, "the bundle ui/ui_dev.orbit3d is listed twice"));
    GameObject* panel = nullptr;
    bool missing = false;
    PanelManager::CreatePanel("UI_Dev_Panel", [&](GameObject* p) { panel = p; }, false, [&] { missing = true; });
    Frames(6);
    // Put back before the assertion below, which leaves the test at once on failure and would let
    // the setting leak into later tests.
    AppFramework::CoreServices::Get().scriptFolder.reset();
    EXPECT_FALSE(missing);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "UI_Dev_Panel");
    EXPECT_EQ(panel->transform()->childCount(), 1);
    EXPECT_EQ(AssetBundleModule::LoadedBundles.count("ui/ui_dev.orbit3d"), 1u) << "through the loader's registry";
    EXPECT_FALSE(log.Contains(LogType::Error, "NoTemplate"));
}

}  // namespace
