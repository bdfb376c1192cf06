// The bundle self-test over a bundle build folder made by orbit-bundle, read from its log.
#include "resources/TestLoadAllAssetBundle.h"

#include <gtest/gtest.h>

#include "apps/orbit-bundle/PackageBuilder.h"
#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/testing/TestSupport.h"

namespace {

using engine::LogCapture;
using engine::LogType;

// Each test gets a temporary folder holding three small bundles, one with a template and two with
// a scene each, plus a scene list that names only one of those scenes. The fixture builds the
// bundles and points the engine's paths at them; a test then adds the self-test component, steps
// one frame and checks the captured log, the loaded scenes and the static loadedBundles map. The
// name tests at the end use no fixture, as they call the static helpers directly.
class BundleSelfTest : public engine::EngineTest {
protected:
    void SetUp() override {
        engine::SetUpEngine();
        const auto content = dir_.path() / "content";
        Write(content / "Main.lua", "function Main() end");
        Write(content / "Templates/Hero.prefab.json", R"({"name": "Hero"})");
        Write(content / "Scenes/Town/Town.scene.json", R"({"name": "Town", "roots": [{"name": "Hall"}]})");
        Write(content / "Scenes/Cave/Cave.scene.json", R"({"name": "Cave", "roots": [{"name": "Dark"}]})");
        Write(content / "bundles.json", R"({"bundles": [{"name": "hero.orbit3d", "folder": "Templates"},
            {"name": "town.orbit3d", "folder": "Scenes/Town"}, {"name": "cave.orbit3d", "folder": "Scenes/Cave"}]})");
        orbit_bundle::PackageOptions o;
        o.content = content;
        o.out = dir_.path() / "AssetBundles";  // the build folder beside the data folder "Assets"
        // Runs after the content files and bundles.json are written, since it reads them from the
        // content folder.
        orbit_bundle::BuildPackage(o);
        // "Assets" and the build folder must keep the same parent: the first test expects the
        // bundle path to be this data folder's sibling "AssetBundles".
        engine::Application::ConfigurePaths((dir_.path() / "Assets").string(), (dir_.path() / "user").string());
        // "Cave" stands under another key on purpose, so a reader that took every list in the file
        // would wrongly find it.
        Write(dir_.path() / "SceneInfo.json", R"({"scene_name": ["TOWN", "Field"], "other": ["Cave"]})");
    }
    void TearDown() override {
        // Done before the base teardown; dir_ still exists here, because the fixture's members are
        // destroyed only after TearDown returns.
        engine::AssetBundle::UnloadAllAssetBundles(true);
        EngineTest::TearDown();
    }
    static void Write(const std::filesystem::path& path, std::string_view text) {
        // Creates nested parents such as Scenes/Town, so callers can write files in any order.
        std::filesystem::create_directories(path.parent_path());
        base::WriteAllText(path, text);
    }
    base::testing::TempDir dir_;
};

TEST_F(BundleSelfTest, LoadsEveryBundleAndLogsEachStep) {
    LogCapture log(true);
    engine::GameObject* host = engine::GameObject::Create("SelfTest");
    auto* test = host->AddComponent<TestLoadAllAssetBundle>();
    // Set before the first step, because Start reads it during that step.
    test->scene_config = (dir_.path() / "SceneInfo.json").string();
    engine::Runtime::Instance().Step(1.0f / 60.0f);  // Start runs the pass

    EXPECT_EQ(TestLoadAllAssetBundle::assetBundlePath, (dir_.path() / "AssetBundles").string() + "//Android/")
        << "the build path keeps its two slashes";
    EXPECT_EQ(test->sceneNames, (std::vector<std::string>{"TOWN", "Field"})) << "only \"scene_name\" counts";
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("Town").isLoaded()) << "the list's name, matched ignoring case";
    EXPECT_TRUE(log.Contains(LogType::Log, "开始加载场景 1：TOWN"));
    // The cave bundle exists but "scene_name" lacks it, so the lookup logs an error and the scene
    // stays unloaded, while the start line for scene 2 is still logged.
    EXPECT_TRUE(log.Contains(LogType::Error, "在场景配置SceneInfo.json中未找到场景:cave"));
    EXPECT_TRUE(log.Contains(LogType::Log, "开始加载场景 2："));
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("Cave").isLoaded());
    EXPECT_TRUE(log.Contains(LogType::Warning, "开始实例化资源：Hero"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "实例化资源:Hero成功"));
    EXPECT_TRUE(log.Contains(LogType::Log, "成功加载出来hero.orbit3d的所有资源："));
    EXPECT_TRUE(log.Contains(LogType::Log, "已经加载出来资源：hero.orbit3d"));
    ASSERT_EQ(host->transform()->childCount(), 1) << "the template is instantiated under the component";
    EXPECT_EQ(TestLoadAllAssetBundle::loadedBundles.count("town.orbit3d"), 1u);
}

TEST_F(BundleSelfTest, WithoutAManifestNothingLoads) {
    // SetUp has already built the bundles, so they are removed here while the configured paths
    // stay as they were.
    std::filesystem::remove_all(dir_.path() / "AssetBundles");
    LogCapture log(true);
    engine::GameObject::Create("SelfTest")->AddComponent<TestLoadAllAssetBundle>()->scene_config = "missing.json";
    engine::Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains(LogType::Error, "missing.json")) << "the JSON reader names the file";
    EXPECT_TRUE(log.Contains(LogType::Error, "no manifest bundle"));
    EXPECT_TRUE(TestLoadAllAssetBundle::loadedBundles.empty());
}

TEST(BundleSelfTestNames, VariantsAndBaseNames) {
    EXPECT_EQ(TestLoadAllAssetBundle::TryGetVariant("ui/a.orbit3d.tw"), "tw");
    EXPECT_EQ(TestLoadAllAssetBundle::TryGetVariant("ui/a.orbit3d"), std::nullopt);
    EXPECT_EQ(TestLoadAllAssetBundle::TryGetVariant(""), std::nullopt);
    // The folder and the last extension go: a variant name keeps ".orbit3d", a plain one shrinks
    // to "town", the form compared with the scene list.
    EXPECT_EQ(TestLoadAllAssetBundle::BaseName("ui/a.orbit3d.tw"), "a.orbit3d");
    EXPECT_EQ(TestLoadAllAssetBundle::BaseName("ui/town.orbit3d"), "town");

    // One variant at a time: the cn load drops the loaded tw one; a plain name drops nothing.
    auto& loaded = TestLoadAllAssetBundle::loadedBundles;
    // The entries hold null bundles, so RemoveOtherVariant must be able to drop an entry with no
    // bundle behind it.
    loaded = {{"skin.orbit3d.tw", nullptr}, {"other.orbit3d", nullptr}};
    LogCapture log(true);
    TestLoadAllAssetBundle::RemoveOtherVariant("skin.orbit3d");
    EXPECT_EQ(loaded.size(), 2u);
    TestLoadAllAssetBundle::RemoveOtherVariant("skin.orbit3d.cn");
    EXPECT_EQ(loaded.count("skin.orbit3d.tw"), 0u);
    EXPECT_TRUE(log.Contains(LogType::Log, "移除相同的变体资源：skin.orbit3d.cn另一个变体资源：skin.orbit3d.tw"));
}

}  // namespace
