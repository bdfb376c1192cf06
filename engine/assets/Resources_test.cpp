/*
 * Exercises resource loading against a temporary package written to disk for each test. The
 * fixture points the package path at that folder, and the tests then load by path and kind, walk
 * folders, try paths that leave the folder, and step the runtime to let deferred loads and unloads
 * run. Several checks compare pointers, since the same address shows that the cache answered and a
 * different one that the file was read anew. Ref serves as a watcher that does not keep its object
 * alive.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/testing/TestSupport.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using testing::WriteFile;

// Each test gets its own package folder, deleted together with the fixture.
class ResourcesTest : public EngineTest {
protected:
    void SetUp() override {
        testing::RegisterProbe();
        const auto res = dir_.path() / "Resources";
        WriteFile(res / "BundleVer.txt", " 1.2.3.45 \n");
        WriteFile(res / "UI/Icons/coin.png", testing::Png(2, 2));
        WriteFile(res / "UI/Icons/gem.png", testing::Png(3, 3));
        WriteFile(res / "UI/Icons/Deep/star.png", testing::Png(1, 1));
        // Shares the path UI/Icons/coin with coin.png, so only the requested kind can tell them
        // apart.
        WriteFile(res / "UI/Icons/coin.txt", "coin as text");
        WriteFile(res / "UI/Panel.prefab.json", R"({"components": [{"type": "Probe", "value": 5}]})");
        // The texture is given as a resource path, which makes loading the material load gem.png
        // from inside its own load.
        WriteFile(res / "Mats/Shine.mat.json", R"({"shader": "Unlit/Texture", "textures": {"_MainTex": "UI/Icons/gem"}})");
        // Lies in the package but beside Resources, as the target for the paths that climb out.
        WriteFile(dir_.path() / "secret.txt", "outside");
        Resources::SetPackagePathProvider([this] { return dir_.path(); });
    }
    void TearDown() override {
        // The provider captured this fixture and is stored in state that outlives it, so it has to
        // be cleared before the fixture goes.
        Resources::SetPackagePathProvider(nullptr);
        EngineTest::TearDown();
    }
    base::testing::TempDir dir_;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndByKind) {
    auto version = Resources::Load<TextAsset>("BundleVer");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), " 1.2.3.45 \n");
    EXPECT_EQ(Resources::Load("BundleVer"), version) << "cached by file";

    // Two files share the path: the kind picks.
    EXPECT_EQ(Resources::Load<TextAsset>("UI/Icons/coin")->text(), "coin as text");
    auto coin = Resources::Load<Sprite>("UI/Icons/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "coin");
    // One png yields a sprite and a texture; the width of 2 comes from Png(2, 2).
    EXPECT_EQ(Resources::Load<Texture2D>("UI/Icons/coin")->width(), 2);

    auto panel = Resources::Load<GameObject>("UI/Panel");
    ASSERT_NE(panel, nullptr);
    // The loaded prefab is a template, so the probe is read from an instance made of it; 5 is the
    // value in Panel.prefab.json.
    EXPECT_EQ(Object::Instantiate(panel.get())->GetComponent<testing::Probe>()->value, 5);

    auto shine = Resources::Load<Material>("Mats/Shine");
    ASSERT_NE(shine, nullptr);
    // Equal pointers show that the material's nested load and this direct one share a single cache
    // entry.
    EXPECT_EQ(shine->mainTexture(), Resources::Load<Texture2D>("UI/Icons/gem").get());

    EXPECT_EQ(Resources::Load("UI/Icons/none"), nullptr);
    // The file exists but holds no material: a wrong kind gives null just as a missing file does.
    EXPECT_EQ(Resources::Load<Material>("BundleVer"), nullptr);
}

TEST_F(ResourcesTest, ATemplateKeyNoFieldTakesIsReportedWithItsTypeAndTheRestLoads) {
    // Two keys have no field behind them, scale on the transform and colour on the probe. The
    // structural keys type and id must not be reported.
    WriteFile(dir_.path() / "Resources/UI/Loose.prefab.json", R"({"name": "Loose",
        "transform": {"localScale": [2, 2, 2], "scale": 3},
        "components": [{"type": "Probe", "id": 4, "value": 7, "colour": 1}]})");
    LogCapture log;
    ASSERT_NE(Resources::Load<GameObject>("UI/Panel"), nullptr);
    // Checked before Loose is loaded, so the two warnings counted below can only come from Loose.
    EXPECT_EQ(log.Count(LogType::Warning), 0u) << "every key of the panel is a field";
    auto loose = Resources::Load<GameObject>("UI/Loose");
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Probe on 'Loose' has no field 'colour'"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Transform on 'Loose' has no field 'scale'"));
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_EQ(loose->GetComponent<testing::Probe>()->value, 7);
    EXPECT_EQ(loose->transform()->localScale(), (Vector3{2, 2, 2}));
}

TEST_F(ResourcesTest, LoadAllReadsAFolderAndItsSubFolders) {
    auto sprites = Resources::LoadAll<Sprite>("UI/Icons");
    std::vector<std::string> names;
    for (const auto& s : sprites) names.push_back(s->name());
    // Upper-case 'D' sorts before lower-case 'c', so Deep/star.png precedes coin.png and gem.png.
    EXPECT_EQ(names, (std::vector<std::string>{"star", "coin", "gem"})) << "in path order: Deep/ sorts first";
    EXPECT_EQ(Resources::LoadAll("UI/Icons/coin").size(), 3u) << "sprite, texture and text of one path";
    // The empty path covers all of Resources: BundleVer.txt and coin.txt make two, and secret.txt
    // is outside.
    EXPECT_EQ(Resources::LoadAll<TextAsset>("").size(), 2u);
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefused) {
    LogCapture log;
    // In order: a climb out, an absolute path, a climb hidden behind a valid folder (one step
    // down, two up), and a doubled slash.
    for (const char* path : {"../secret", "/etc/passwd", "UI/../../secret", "UI//coin"}) {
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        EXPECT_TRUE(Resources::LoadAll(path).empty()) << path;
    }
    EXPECT_TRUE(log.Contains(LogType::Error, "refused path"));
    Resources::SetPackagePathProvider(nullptr);
    // Without a provider the folder is empty, so the lookup ends before any file is considered.
    EXPECT_EQ(Resources::Load("BundleVer"), nullptr);
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnALaterFrame) {
    auto request = Resources::LoadAsync("BundleVer", AssetType::Of<TextAsset>());
    // Has to be checked before asset() is read, because reading it would complete the request at
    // once.
    EXPECT_FALSE(request->isDone());
    Runtime::Instance().Step(0.016f);
    EXPECT_TRUE(request->isDone());
    EXPECT_NE(request->asset(), nullptr);
}

TEST_F(ResourcesTest, UnloadUnusedAssetsDropsOnlyWhatNothingHolds) {
    // The shared pointer returned by Load dies at the end of this statement, which leaves the
    // cache as the holder and the Ref as a mere observer.
    Ref<TextAsset> weakOnly = Resources::Load<TextAsset>("BundleVer").get();
    std::shared_ptr<Sprite> held = Resources::Load<Sprite>("UI/Icons/gem");
    Ref<Texture2D> heldTexture = held->texture();
    Ref<GameObject> panel = Resources::Load<GameObject>("UI/Panel").get();

    auto op = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(weakOnly.get(), nullptr) << "nothing happens inside the call";
    Runtime::Instance().Step(0.016f);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(weakOnly.get(), nullptr);
    EXPECT_NE(heldTexture.get(), nullptr) << "the held sprite keeps its texture";
    EXPECT_NE(panel.get(), nullptr) << "templates stay";
    EXPECT_NE(Resources::Load<TextAsset>("BundleVer"), nullptr) << "loads again from the file";

    // Orphans of a bundle unloaded without destroying go the same way.
    auto bundle = AssetBundle::LoadFromMemory(
        BundleBuilder::BuildFromFiles({{"a.txt", {'a'}, ""}, {"b.txt", {'b'}, ""}}, {"t.orbit3d", "", {}}).bytes);
    Ref<TextAsset> a = bundle->LoadAsset<TextAsset>("a").get();
    // Keeps b through a shared pointer while a has only a Ref, so the two orphans differ in
    // nothing but their holder.
    auto b = bundle->LoadAsset<TextAsset>("b");
    bundle->Unload(false);
    // Unload(false) leaves the bundle's loaded objects alive, and the store counts both as
    // orphans.
    EXPECT_EQ(AssetStore::orphanCount(), 2u);
    // The returned operation is dropped on purpose of brevity here, and the scheduled work still
    // runs on the next step.
    Resources::UnloadUnusedAssets();
    Runtime::Instance().Step(0.016f);
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(b->text(), "b");
    EXPECT_EQ(AssetStore::orphanCount(), 1u);
}

TEST_F(ResourcesTest, UnloadAssetRefusesSceneObjects) {
    LogCapture log;
    auto version = Resources::Load<TextAsset>("BundleVer");
    Resources::UnloadAsset(version.get());
    // version still holds the old object, so its address cannot be reused and the comparison
    // really tells two objects apart.
    EXPECT_NE(Resources::Load<TextAsset>("BundleVer"), version) << "a fresh copy after unloading";
    Resources::UnloadAsset(GameObject::Create("x"));
    EXPECT_TRUE(log.Contains(LogType::Error, "UnloadAsset"));
}

}  // namespace
}  // namespace engine
