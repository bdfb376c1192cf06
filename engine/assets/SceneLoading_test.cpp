/*
 * Tests scene loading from the build list and from bundles, with real scenes built in the runtime.
 * The fixture lists one scene given as a document and one kept in a file, so both ways of
 * supplying a document are covered. The tests then check which scenes and objects survive Single
 * and Additive loads, step frames to watch asynchronous loads and unloads finish, and resolve a
 * sprite across two bundles. Probe values tell which document an object came from.
 */
#include "engine/assets/SceneLoading.h"

#include <gtest/gtest.h>

#include "engine/assets/testing/TestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using testing::Probe;
using testing::WriteFile;

// Builds a scene with one root carrying a Probe. SceneDoc("TownRoot", 1) is named TownRootScene
// inside the document, yet the scene loads as Town, because the build list's name is the one used.
nlohmann::json SceneDoc(const std::string& root, int value = 0) {
    return {{"name", root + "Scene"},
            {"roots", {{{"name", root}, {"components", {{{"type", "Probe"}, {"value", value}}}}}}}};
}

class SceneLoadingTest : public EngineTest {
protected:
    void SetUp() override {
        testing::RegisterProbe();
        WriteFile(dir_.path() / "scenes/Field.scene.json", SceneDoc("FieldRoot", 2).dump());
        // Town gets index 0 and brings its document along; Field gets index 1 and is read from the
        // file just written.
        SceneLoading::SetBuildScenes({{"Town", {}, SceneDoc("TownRoot", 1)}, {"Field", dir_.path() / "scenes/Field.scene.json"}});
    }
    void TearDown() override {
        // Bundles stay loaded across tests unless dropped, and their scenes would remain visible
        // to the scene lookup.
        AssetBundle::UnloadAllAssetBundles(true);
        EngineTest::TearDown();
    }
    base::testing::TempDir dir_;
};

TEST_F(SceneLoadingTest, SingleReplacesScenesButThePersistentOneAdditiveAdds) {
    GameObject::Create("old");
    GameObject* keeper = GameObject::Create("keeper");
    Object::DontDestroyOnLoad(keeper);
    // Watches the object without owning it, so it turns null if a load destroys the keeper.
    Ref<GameObject> keep = keeper;

    ASSERT_TRUE(SceneLoading::LoadScene(0));
    // One scene, although keeper still lives: the persistent scene is not part of the count.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Town");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(keep.get(), nullptr);
    ASSERT_NE(GameObject::Find("TownRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("TownRoot")->GetComponent<Probe>()->value, 1);

    ASSERT_TRUE(SceneLoading::LoadScene("Field", LoadSceneMode::Additive));
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Town") << "additive loads do not take over";
    EXPECT_NE(GameObject::Find("TownRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("FieldRoot")->GetComponent<Probe>()->value, 2);

    // Index 1 is Field, loaded as Single by default, so both Town and the earlier Field are
    // replaced.
    ASSERT_TRUE(SceneLoading::LoadScene(1));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("TownRoot"), nullptr);
    EXPECT_NE(keep.get(), nullptr);

    LogCapture log;
    EXPECT_FALSE(SceneLoading::LoadScene(7));
    EXPECT_EQ(SceneLoading::LoadSceneAsync(-1), nullptr);
    EXPECT_FALSE(SceneLoading::LoadScene("Nowhere"));
    // One error for each of the three failures: index 7, index -1 and the unknown name.
    EXPECT_EQ(log.Count(LogType::Error), 3u);
}

TEST_F(SceneLoadingTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneLoading::LoadSceneAsync(1, LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    // Set before any frame runs, so the load cannot activate the scene in the meantime.
    op->SetAllowSceneActivation(false);
    EXPECT_FALSE(op->isDone());
    Runtime::Instance().RunFrames(3);
    // Three frames would be enough to finish, so the value shows the load waiting for permission,
    // not still working.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(SceneManager::GetSceneByName("Field").isLoaded());
    op->SetAllowSceneActivation(true);
    Runtime::Instance().Step(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(SceneManager::GetSceneByName("Field").isLoaded());
}

TEST_F(SceneLoadingTest, ScenesOfLoadedBundlesLoadByNameOrPath) {
    auto dungeonDoc = SceneDoc("DungeonRoot", 3);
    // A root that names an asset of another loaded bundle.
    dungeonDoc["roots"].push_back({{"name", "Torch"}, {"components", {{{"type", "SpriteRenderer"}, {"sprite", {{"asset", "flame"}}}}}}});
    WriteFile(dir_.path() / "dungeon/Scenes/Dungeon.scene.json", dungeonDoc.dump());
    // Loaded before the scene, so that flame can be found at the moment the scene's asset fields
    // are written in.
    auto icons = AssetBundle::LoadFromMemory(
        BundleBuilder::BuildFromFiles({{"flame.png", testing::Png(2, 2), ""}}, {"icons.orbit3d", "", {}}).bytes);
    ASSERT_NE(icons, nullptr);
    auto bundle = AssetBundle::LoadFromMemory(BundleBuilder::Build(dir_.path() / "dungeon", {"dungeon.orbit3d", "", {}}).bytes);
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->isStreamedSceneAssetBundle());
    // The path is relative to the folder the bundle was built from, and it is the same string the
    // scene is loaded by below.
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"Scenes/Dungeon.scene.json"});
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    {
        // The inner scope ends this capture before the later one starts.
        LogCapture log;
        EXPECT_EQ(bundle->LoadAsset("Dungeon"), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "holds scenes"));
    }

    EXPECT_TRUE(SceneLoading::CanStreamedLevelBeLoaded("Dungeon"));
    EXPECT_TRUE(SceneLoading::CanStreamedLevelBeLoaded("Town"));
    // Goes to the SceneManager directly; this works because setting the build list registered the
    // scene source.
    ASSERT_TRUE(SceneManager::LoadScene("Scenes/Dungeon.scene.json", LoadSceneMode::Additive));
    const Scene dungeon = SceneManager::GetSceneByName("Dungeon");
    EXPECT_TRUE(dungeon.isLoaded());
    EXPECT_EQ(dungeon.path(), "Scenes/Dungeon.scene.json");
    // Bundle scenes have no place in the build list, hence -1.
    EXPECT_EQ(dungeon.buildIndex(), -1);
    EXPECT_EQ(GameObject::Find("DungeonRoot")->GetComponent<Probe>()->value, 3);
    // Torch is the second root, so this covers a root index above zero; equal pointers show that
    // the sprite is the bundle's own object and not a copy.
    EXPECT_EQ(GameObject::Find("Torch")->GetComponent<SpriteRenderer>()->sprite(), icons->LoadAsset<Sprite>("flame").get());

    bundle->Unload(false);
    // Once its bundle is unloaded the scene can no longer be found, though the Dungeon scene
    // already built is not what is asked about here.
    EXPECT_FALSE(SceneLoading::CanStreamedLevelBeLoaded("Dungeon"));
    LogCapture log;
    EXPECT_FALSE(SceneLoading::LoadScene("Dungeon", LoadSceneMode::Additive));
    EXPECT_TRUE(log.Contains(LogType::Error, "Dungeon"));
}

TEST_F(SceneLoadingTest, UnloadSceneAsyncUnloadsOnALaterFrame) {
    ASSERT_TRUE(SceneLoading::LoadScene("Town"));
    // A second scene is needed, as the last one cannot be unloaded.
    ASSERT_TRUE(SceneLoading::LoadScene("Field", LoadSceneMode::Additive));
    Ref<GameObject> fieldRoot = GameObject::Find("FieldRoot");
    auto op = SceneLoading::UnloadSceneAsync("Field");
    ASSERT_NE(op, nullptr);
    // The call only schedules the unload; the root lives until the next step.
    EXPECT_NE(fieldRoot.get(), nullptr);
    Runtime::Instance().Step(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(fieldRoot.get(), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);

    LogCapture log;
    EXPECT_EQ(SceneLoading::UnloadSceneAsync("Town"), nullptr) << "the last scene stays";
    // Field is already gone, so the lookup by name and by path finds no loaded scene.
    EXPECT_EQ(SceneLoading::UnloadSceneAsync("Field"), nullptr);
    EXPECT_TRUE(SceneLoading::CanStreamedLevelBeLoaded(1));
    // The list has two entries, which makes 2 the first index past the end.
    EXPECT_FALSE(SceneLoading::CanStreamedLevelBeLoaded(2));
    EXPECT_FALSE(SceneLoading::CanStreamedLevelBeLoaded("Nowhere"));
}

}  // namespace
}  // namespace engine
