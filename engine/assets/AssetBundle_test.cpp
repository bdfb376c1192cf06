/*
 * Builds bundles from small folders or in-memory file lists, loads them back, and checks the
 * resulting objects, the cache, unloading, asynchronous requests, the manifest and the handling of
 * bad or damaged input. Loaded bundles are listed process-wide and a second one of the same name
 * is refused, so the tests can reuse names only because the fixture unloads everything afterwards.
 * Refusals are checked twice over, by the null result and by the line captured from the log.
 * Frames advance only when a test steps the runtime itself.
 */
#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/assets/testing/BundleDamage.h"
#include "engine/assets/testing/TestSupport.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/LogCapture.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using testing::Probe;
using testing::WriteFile;

class AssetBundleTest : public EngineTest {
protected:
    void SetUp() override { testing::RegisterProbe(); }
    // The bundles go first, while the engine is still up. One left loaded would make a later
    // test's bundle of the same name be refused.
    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        EngineTest::TearDown();
    }

    // A content folder with text assets and one object template.
    std::filesystem::path ShipsFolder() {
        // Several tests count on this content: three text assets (readme, Item, Main) and one
        // template. The template's root is called ShipRoot while its file is Ship, so a check for
        // the name "Ship" shows that the file name wins.
        const auto f = dir_.path() / "ships";
        WriteFile(f / "texts/readme.txt", "hello");
        WriteFile(f / "config/Item.json", "{\"id\": 3}");
        WriteFile(f / "scripts/Main.lua", "return 1");
        WriteFile(f / "prefabs/Ship.prefab.json", R"({
            "name": "ShipRoot", "transform": {"localPosition": [1, 2, 3]},
            "components": [{"type": "Probe", "value": 7}],
            "children": [{"name": "Hull"}]})");
        return f;
    }

    base::testing::TempDir dir_;
};

TEST_F(AssetBundleTest, BuiltFolderLoadsTextsAndTemplatesThatInstantiate) {
    LogCapture log;
    const auto built = BundleBuilder::Build(ShipsFolder(), {"ships.orbit3d", "", {}});
    const auto file = BundleBuilder::Write(built, dir_.path() / "out");
    auto bundle = AssetBundle::LoadFromFile(file);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "ships.orbit3d");
    EXPECT_FALSE(bundle->isStreamedSceneAssetBundle());
    // The paths come back in lower case and in path order, although the files were written in
    // another order and with capitals.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"config/item.json", "prefabs/ship.prefab.json",
                                                                    "scripts/main.lua", "texts/readme.txt"}));
    // The same entries are found by asset name, by file name and by full path, in either case. A
    // folder name alone, as checked after the loop, matches nothing.
    for (const char* name : {"readme", "readme.txt", "TEXTS/README.TXT", "Item.json", "item"}) {
        EXPECT_TRUE(bundle->Contains(name)) << name;
    }
    EXPECT_FALSE(bundle->Contains("texts"));

    auto item = bundle->LoadAsset<TextAsset>("Item.json");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), "Item");
    EXPECT_EQ(item->text(), "{\"id\": 3}");
    // This compares pointers: an untyped load under another spelling must return the very object
    // that the typed load made.
    EXPECT_EQ(bundle->LoadAsset("item"), item) << "loaded once, then cached";
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Main")->text(), "return 1");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Ship"), nullptr) << "a template is no text asset";
    EXPECT_EQ(bundle->LoadAsset("nothing"), nullptr);

    auto ship = bundle->LoadAsset<GameObject>("Ship");
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->name(), "Ship");
    // A loaded template belongs to no scene. That is why Find does not see it and why its Probe
    // still counts zero updates after two frames.
    EXPECT_FALSE(ship->scene().IsValid());
    EXPECT_FALSE(ship->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Ship"), nullptr);
    Runtime::Instance().RunFrames(2);
    EXPECT_EQ(ship->GetComponent<Probe>()->updates, 0) << "templates never run";

    GameObject* copy = Object::Instantiate(ship.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Ship(Clone)");
    EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
    EXPECT_TRUE(copy->activeInHierarchy());
    // The copy has no parent, so its world position equals the local position [1, 2, 3] from the
    // template's document.
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->GetComponent<Probe>()->value, 7);
    Runtime::Instance().RunFrames(2);
    // The copy's counter starts from the template's zero, so two frames give exactly 2.
    EXPECT_EQ(copy->GetComponent<Probe>()->updates, 2);
}

TEST_F(AssetBundleTest, ABundleOfTheSameNameIsRefusedUntilUnloaded) {
    const auto built = BundleBuilder::Build(ShipsFolder(), {"ships.orbit3d", "en", {}});
    EXPECT_EQ(built.name, "ships.orbit3d.en");
    const auto file = BundleBuilder::Write(built, dir_.path() / "out");
    auto first = AssetBundle::LoadFromMemory(built.bytes);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "ships.orbit3d.en");
    EXPECT_EQ(first->variant(), "en");
    {
        LogCapture log;
        // The first bundle came from memory and this one from a file. The refusal goes by the full
        // name, not by where the bytes came from.
        EXPECT_EQ(AssetBundle::LoadFromFile(file), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "already loaded"));
    }
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
    // Unload(false) is enough to free the name, even though assets loaded from the bundle may live
    // on.
    first->Unload(false);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_NE(AssetBundle::LoadFromFile(file), nullptr);
}

TEST_F(AssetBundleTest, UnloadTrueDestroysWhatWasLoadedAndFalseKeepsIt) {
    const auto built = BundleBuilder::Build(ShipsFolder(), {"ships.orbit3d", "", {}});
    // The second round loads the same bytes again, which works only because the first round's
    // Unload released the name.
    for (const bool destroy : {true, false}) {
        auto bundle = AssetBundle::LoadFromMemory(built.bytes);
        ASSERT_NE(bundle, nullptr);
        // The shared_ptr from LoadAsset is gone at the end of the statement; the test keeps just a
        // Ref, which reads as null once its object is destroyed. In the false round it is
        // therefore no local shared_ptr that keeps the asset usable.
        Ref<TextAsset> text = bundle->LoadAsset<TextAsset>("readme").get();
        Ref<GameObject> ship = bundle->LoadAsset<GameObject>("Ship").get();
        Ref<GameObject> copy = Object::Instantiate(ship.get());
        Ref<AssetBundle> handle = bundle.get();
        bundle->Unload(destroy);
        EXPECT_EQ(handle.get(), nullptr) << "the bundle itself reads as gone";
        EXPECT_NE(copy.get(), nullptr) << "copies belong to the scene, not to the bundle";
        if (destroy) {
            EXPECT_EQ(text.get(), nullptr);
            EXPECT_EQ(ship.get(), nullptr);
        } else {
            ASSERT_NE(text.get(), nullptr);
            EXPECT_EQ(text->text(), "hello");
            ASSERT_NE(ship.get(), nullptr);
            EXPECT_NE(Object::Instantiate(ship.get()), nullptr);
        }
        LogCapture log;
        // The local shared_ptr still holds the closed bundle in memory, so calling it is valid. It
        // answers null and logs an error, even for a name it had cached before.
        EXPECT_EQ(bundle->LoadAsset("readme"), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "unloaded"));
    }
}

TEST_F(AssetBundleTest, AsyncLoadsCompleteOnALaterFrameOrWhenTheResultIsRead) {
    const auto built = BundleBuilder::Build(ShipsFolder(), {"ships.orbit3d", "", {}});
    auto create = AssetBundle::LoadFromMemoryAsync(built.bytes);
    EXPECT_FALSE(create->isDone());
    // The request alone neither opens the bundle nor takes its name; both happen in the step
    // below.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    Runtime::Instance().Step(0.016f);
    ASSERT_TRUE(create->isDone());
    auto bundle = create->assetBundle();
    ASSERT_NE(bundle, nullptr);

    auto one = bundle->LoadAssetAsync("readme", AssetType::Of<TextAsset>());
    auto all = bundle->LoadAllAssetsAsync(AssetType::Of<TextAsset>());
    EXPECT_FALSE(one->isDone());
    EXPECT_FALSE(all->isDone());
    Runtime::Instance().Step(0.016f);
    ASSERT_TRUE(one->isDone());
    EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(one->asset())->text(), "hello");
    // The three are readme, Item and Main. The template in the same folder is filtered out by
    // type.
    EXPECT_EQ(all->allAssets().size(), 3u);

    auto early = bundle->LoadAssetAsync("Item");
    // No step runs between the request and this read, so asset() itself must have completed the
    // load.
    ASSERT_NE(early->asset(), nullptr) << "reading the result finishes the load";
    EXPECT_TRUE(early->isDone());
    auto missing = bundle->LoadAssetAsync("nothing");
    Runtime::Instance().Step(0.016f);
    // A name that is not in the bundle still completes its request; the outcome is a null asset,
    // not a request that stays pending.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
}

TEST_F(AssetBundleTest, ManifestRecordsBundlesDependenciesVariantsAndHashes) {
    std::vector<BuiltBundle> bundles;
    // Both folder and file content are made from name plus variant, so "ui.orbit3d" with "en"
    // writes the text "ui.orbit3den". The two variants thus differ in content, which the hash
    // checks below need.
    auto build = [&](const std::string& name, const std::string& variant, std::vector<std::string> deps) {
        const auto folder = dir_.path() / (name + variant);
        WriteFile(folder / "a.txt", name + variant);
        bundles.push_back(BundleBuilder::Build(folder, {name, variant, std::move(deps)}));
    };
    build("base.orbit3d", "", {});
    build("common.orbit3d", "", {"base.orbit3d"});
    build("ui.orbit3d", "en", {"common.orbit3d"});
    build("ui.orbit3d", "cn", {"common.orbit3d"});
    // These two depend on each other. The manifest lists loop_a first, so the walk starts there,
    // keeps loop_a -> loop_b and drops the edge back.
    build("loop_a.orbit3d", "", {"loop_b.orbit3d"});
    build("loop_b.orbit3d", "", {"loop_a.orbit3d"});

    auto manifestBundle = AssetBundle::LoadFromMemory(BundleBuilder::BuildManifest(bundles, "Android").bytes);
    ASSERT_NE(manifestBundle, nullptr);
    EXPECT_EQ(manifestBundle->name(), "Android");
    auto manifest = manifestBundle->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
    ASSERT_NE(manifest, nullptr);
    // The names keep the order of the builds; they are not sorted.
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"base.orbit3d", "common.orbit3d", "ui.orbit3d.en", "ui.orbit3d.cn",
                                        "loop_a.orbit3d", "loop_b.orbit3d"}));
    EXPECT_EQ(manifest->GetAllAssetBundlesWithVariant(), (std::vector<std::string>{"ui.orbit3d.en", "ui.orbit3d.cn"}));
    EXPECT_EQ(manifest->GetDirectDependencies("ui.orbit3d.en"), std::vector<std::string>{"common.orbit3d"});
    // Depth-first order puts the direct dependency first, followed by what it needs in turn:
    // common, then base.
    EXPECT_EQ(manifest->GetAllDependencies("ui.orbit3d.en"),
              (std::vector<std::string>{"common.orbit3d", "base.orbit3d"}));
    EXPECT_EQ(manifest->GetAllDependencies("loop_a.orbit3d"), std::vector<std::string>{"loop_b.orbit3d"});
    EXPECT_TRUE(manifest->GetAllDependencies("unknown").empty());
    EXPECT_TRUE(manifest->GetDirectDependencies("loop_b.orbit3d").empty()) << "the edge closing the cycle is dropped";

    const Hash128 hash = manifest->GetAssetBundleHash("ui.orbit3d.cn");
    // Index 3 is the "cn" build and index 2 the "en" one, counted in the order of the build calls
    // above.
    EXPECT_EQ(hash, bundles[3].hash);
    EXPECT_NE(hash, bundles[2].hash);
    EXPECT_EQ(hash.ToString().size(), 32u);
    EXPECT_EQ(Hash128::Parse(hash.ToString()), hash);
    // An unknown bundle gives a default hash. It reads as invalid, just as text that is not a hash
    // does when parsed.
    EXPECT_FALSE(manifest->GetAssetBundleHash("unknown").isValid());
    EXPECT_FALSE(Hash128::Parse("xyz").isValid());

    // The same content builds the same bytes and hash.
    const auto again = BundleBuilder::Build(dir_.path() / "ui.orbit3dcn", {"ui.orbit3d", "cn", {"common.orbit3d"}});
    // The folder is the one the helper wrote for "cn", so this is a second build of identical
    // input. It would fail if anything that varies between runs got into the archive.
    EXPECT_EQ(again.hash, bundles[3].hash);
    EXPECT_EQ(again.bytes, bundles[3].bytes);
}

// Holds a template and a scene object, as a spawner or a list does.
class Spawns : public Behaviour {
public:
    // Set to an asset of the bundle, so the written document can refer to it by name.
    Ref<GameObject> prefab;
    // Set to an object in the scene, which has no asset name to be written under.
    Ref<GameObject> anchor;
};

TEST_F(AssetBundleTest, WrittenDocumentsNameTheirAssetsAndTemplatesAndLoadAgain) {
    // These field names are the keys under which the document writer stores the two references, as
    // the checks on "prefab" and "anchor" show.
    ComponentRegistry::Register<Spawns>("Spawns").Field("prefab", &Spawns::prefab).Field("anchor", &Spawns::anchor);
    auto text = [](std::string_view s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    std::vector<BundleBuilder::File> files{
        {"icon.png", testing::Png(4, 2), ""},
        {"Glow.mat.json", text(R"({"shader": "Unlit/Texture", "textures": {"_MainTex": "icon"}})"), ""},
        {"Marker.prefab.json", text(R"({"components": [{"type": "Probe", "value": 3}]})"), ""},
    };
    auto bundle = AssetBundle::LoadFromMemory(BundleBuilder::BuildFromFiles(files, {"written.orbit3d", "", {}}).bytes);
    ASSERT_NE(bundle, nullptr);
    auto sprite = bundle->LoadAsset<Sprite>("icon");
    auto material = bundle->LoadAsset<Material>("Glow");
    auto marker = bundle->LoadAsset<GameObject>("Marker");
    ASSERT_TRUE(sprite && material && marker);

    // Elsewhere is not a child of Ship, so it lies outside the document that is written from Ship.
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    GameObject* ship = GameObject::Create("Ship");
    auto* renderer = ship->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite.get());
    // Made by code and never named, so nothing could find it again.
    auto unnamed = Object::Create<Material>(material->shader());
    unnamed->SetName("");
    renderer->SetSharedMaterials({material.get(), unnamed.get()});
    auto* spawns = ship->AddComponent<Spawns>();
    spawns->prefab = marker.get();
    spawns->anchor = elsewhere;

    const nlohmann::json doc = ObjectDocument::Write(ship);
    // Components are written in the order they were added: index 0 is the SpriteRenderer, index 1
    // the Spawns.
    const nlohmann::json& fields = doc["components"];
    // The type is written beside the name because a name alone can be ambiguous: one picture entry
    // can give both a Sprite and a Texture2D called "icon".
    EXPECT_EQ(fields[0]["sprite"], (nlohmann::json{{"asset", "icon"}, {"type", "Sprite"}}));
    // The unnamed material becomes null but keeps its place in the array, so the indices of the
    // other materials do not shift.
    EXPECT_EQ(fields[0]["sharedMaterials"], nlohmann::json::parse(R"([{"asset": "Glow", "type": "Material"}, null])"));
    EXPECT_EQ(fields[1]["prefab"], (nlohmann::json{{"asset", "Marker"}, {"type", "GameObject"}}));
    EXPECT_TRUE(fields[1]["anchor"].is_null()) << "a scene object outside the document has no form in it";

    {
        LogCapture log;
        auto again = ObjectTemplates::Create(doc, "", &ObjectTemplates::FindLoaded);
        ASSERT_NE(again, nullptr);
        // Pointer equality shows that the lookup returned the objects the loaded bundle had
        // cached, not fresh copies.
        EXPECT_EQ(again->GetComponent<SpriteRenderer>()->sprite(), sprite.get());
        EXPECT_EQ(again->GetComponent<SpriteRenderer>()->sharedMaterial(), material.get());
        EXPECT_EQ(again->GetComponent<Spawns>()->prefab.get(), marker.get());
        EXPECT_EQ(log.Count(LogType::Warning), 0u) << "every named asset was found again";
        ObjectTemplates::Destroy(again.get());
    }
    {
        // The object reader alone cannot look assets up: it says so and leaves the fields empty.
        LogCapture log;
        GameObject* plain = ObjectDocument::Instantiate(doc);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->GetComponent<SpriteRenderer>()->sprite(), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Warning, "asset 'icon' is not looked up by the object reader"));
        // References that cannot be looked up count as warnings; the object itself is still
        // created.
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
}

TEST_F(AssetBundleTest, EachKindLoadsThroughItsLoaderAndTemplatesReferenceAssets) {
    // Scripts name kinds by text before anything was loaded.
    const AssetType* spriteType = AssetType::Find("Sprite");
    ASSERT_NE(spriteType, nullptr);
    auto text = [](std::string_view s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    // The last member of each file is its kind. Left empty, the kind follows from the file name;
    // "texture" overrides it for plain.png, which is why that picture later yields no sprite.
    // References between the files, such as "icon", "walk" and "Door", are asset names without
    // folder or extension.
    std::vector<BundleBuilder::File> files{
        {"icons/icon.png", testing::Png(4, 2), ""},
        {"raw/plain.png", testing::Png(8, 8), "texture"},
        {"mats/Glow.mat.json", text(R"({"shader": "Unlit/Texture", "renderQueue": 3100,
                                        "colors": {"_Color": [0, 1, 0, 1]}, "textures": {"_MainTex": "icon"}})"), ""},
        {"sfx/beep.wav", testing::Wav(4000), ""},
        {"anim/walk.anim.json", text(R"({"wrapMode": "Loop",
            "curves": [{"path": "", "property": "localPosition.x", "keys": [[0, 0], [2, 5]]}],
            "events": [{"time": 1, "functionName": "OnStep"}]})"), ""},
        {"Marker.prefab.json", text(R"({"components": [{"type": "SpriteRenderer", "sprite": {"asset": "icon"}}]})"), ""},
        {"anim/Door.controller.json", text(R"({"parameters": [{"name": "Open", "type": "Bool"}, {"name": "Slam", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "defaultState": "Closed", "states": [
              {"name": "Closed", "length": 1, "loop": true, "transitions": [
                {"to": "Opening", "duration": 0, "conditions": [{"parameter": "Open", "mode": "If"}]}]},
              {"name": "Opening", "motion": "walk", "transitions": [
                {"to": "Closed", "duration": 0, "conditions": [{"parameter": "Slam", "mode": "If"}]}]}]}]})"), ""},
        {"Gate.prefab.json", text(R"({"components": [{"type": "Animator", "runtimeAnimatorController": {"asset": "Door"}}]})"), ""},
    };
    auto bundle = AssetBundle::LoadFromMemory(BundleBuilder::BuildFromFiles(files, {"kinds.orbit3d", "", {}}).bytes);
    ASSERT_NE(bundle, nullptr);

    auto sprite = bundle->LoadAsset<Sprite>("icon");
    ASSERT_NE(sprite, nullptr);
    // The type found by its text name must select the same cached object as the C++ template form.
    EXPECT_EQ(bundle->LoadAsset("icon", spriteType), sprite);
    // One picture entry gives two objects under the name "icon". The requested type decides which
    // is returned, and the sprite points at that same texture.
    auto texture = bundle->LoadAsset<Texture2D>("icon");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(sprite->texture(), texture.get());
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(sprite->rect().height, 2.0f);
    EXPECT_EQ(bundle->LoadAsset<Sprite>("plain"), nullptr) << "a texture-kind picture has no sprite";
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("plain")->height(), 8);
    EXPECT_EQ(bundle->LoadAllAssets<Sprite>().size(), 1u);
    // Both pictures count here, icon and plain, while only icon has a sprite.
    EXPECT_EQ(bundle->LoadAllAssets<Texture2D>().size(), 2u);

    auto material = bundle->LoadAsset<Material>("Glow");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->mainTexture(), texture.get());
    EXPECT_EQ(material->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(material->renderQueue(), 3100);

    auto clip = bundle->LoadAsset<AudioClip>("beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    auto walk = bundle->LoadAsset<AnimationClip>("walk");
    ASSERT_NE(walk, nullptr);
    // The length comes from the curve, whose last key is at time 2.
    EXPECT_FLOAT_EQ(walk->length(), 2.0f);
    EXPECT_EQ(walk->wrapMode(), AnimationWrapMode::Loop);
    EXPECT_EQ(walk->events().size(), 1u);

    auto marker = bundle->LoadAsset<GameObject>("Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetComponent<SpriteRenderer>()->sprite(), sprite.get());
    GameObject* copy = Object::Instantiate(marker.get());
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite(), sprite.get()) << "copies share the asset";

    // A template's animator takes its controller from the bundle; bool and trigger transitions.
    auto gate = bundle->LoadAsset<GameObject>("Gate");
    ASSERT_NE(gate, nullptr);
    auto* animator = Object::Instantiate(gate.get())->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(animator->runtimeAnimatorController()->name(), "Door");
    // The animator is driven by hand, without frames. Closed has length 1, so 0.5 seconds put its
    // normalized time at 0.5.
    animator->Update(0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    animator->SetBool("Open", true);
    EXPECT_TRUE(animator->GetBool("Open"));
    animator->Update(0.1f);
    // The transition has duration 0, so a single Update after setting the parameter already
    // reports the new state.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f) << "the motion clip's length";
    animator->SetTrigger("Slam");
    animator->Update(0.1f);
    // Open is still true when Closed is entered again, and its transition back to Opening would
    // match. The check therefore also shows that this Update takes no second transition.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
}

TEST_F(AssetBundleTest, ManifestReaderDropsEachEdgeThatClosesACycleNamingBothBundles) {
    LogCapture log;
    // The walk goes a, b, c. There c -> a leads back to a bundle on the path and is dropped, then
    // c -> d is followed and d -> d is dropped as a cycle of one. When e is reached, a is already
    // done, so e -> a stays. That makes two errors in all.
    auto manifest = AssetBundleManifest::FromJson(R"({"bundles": [
        {"name": "a", "dependencies": ["b"]}, {"name": "b", "dependencies": ["c"]},
        {"name": "c", "dependencies": ["a", "d"]}, {"name": "d", "dependencies": ["d"]},
        {"name": "e", "dependencies": ["a"], "allDependencies": ["a", "e"]}]})");
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->GetDirectDependencies("c"), std::vector<std::string>{"d"});
    EXPECT_TRUE(manifest->GetDirectDependencies("d").empty());
    EXPECT_EQ(manifest->GetAllDependencies("a"), (std::vector<std::string>{"b", "c", "d"}));
    // The document gave ["a", "e"] for e. That list is replaced by one worked out anew, which no
    // longer names e itself.
    EXPECT_EQ(manifest->GetAllDependencies("e"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "'c' -> 'a'"));
    EXPECT_TRUE(log.Contains(LogType::Error, "'d' -> 'd'"));
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST_F(AssetBundleTest, BuilderRefusesBadInputNamingTheFile) {
    using F = BundleBuilder::File;
    auto bytes = [](const char* t) { return std::vector<std::uint8_t>(t, t + std::char_traits<char>::length(t)); };
    struct Case {
        std::vector<F> files;
        BundleBuildOptions options;
        // Text that the error must contain, so that whoever reads it can tell which input was
        // refused.
        const char* named;
    };
    // In order: an extension with no known kind, an unknown kind, two paths equal but for case,
    // two files sharing an asset name despite different folders and extensions, a path that climbs
    // out of the bundle, a backslash in a path, a scene mixed with another asset, bundle names
    // that climb out or are absolute, a variant with a dot in it, and an empty bundle name.
    const std::vector<Case> cases = {
        {{{"notes.unknownext", bytes("x"), ""}}, {"a.orbit3d", "", {}}, "notes.unknownext"},
        {{{"a.txt", bytes("x"), "nokind"}}, {"a.orbit3d", "", {}}, "a.txt"},
        {{{"A.txt", bytes("x"), ""}, {"a.TXT", bytes("y"), ""}}, {"a.orbit3d", "", {}}, "a.TXT"},
        {{{"x/Icon.txt", bytes("x"), ""}, {"y/icon.json", bytes("{}"), ""}}, {"a.orbit3d", "", {}}, "icon.json"},
        {{{"../up.txt", bytes("x"), ""}}, {"a.orbit3d", "", {}}, "../up.txt"},
        {{{"w\\in.txt", bytes("x"), ""}}, {"a.orbit3d", "", {}}, "in.txt"},
        {{{"s.scene.json", bytes("{}"), ""}, {"t.txt", bytes("x"), ""}}, {"s.orbit3d", "", {}}, "t.txt"},
        {{{"a.txt", bytes("x"), ""}}, {"../a.orbit3d", "", {}}, "../a.orbit3d"},
        {{{"a.txt", bytes("x"), ""}}, {"/abs.orbit3d", "", {}}, "/abs.orbit3d"},
        {{{"a.txt", bytes("x"), ""}}, {"a.orbit3d", "e.n", {}}, "e.n"},
        {{{"a.txt", bytes("x"), ""}}, {"", "", {}}, "''"},
    };
    for (const auto& c : cases) {
        try {
            BundleBuilder::BuildFromFiles(c.files, c.options);
            // ADD_FAILURE does not end the test, so the remaining cases still run after one that
            // was wrongly built.
            ADD_FAILURE() << "built although " << c.named << " is bad";
        } catch (const BundleBuildError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    // A bundle of scenes only is fine.
    EXPECT_NO_THROW(BundleBuilder::BuildFromFiles({{"s.scene.json", bytes("{}"), ""}}, {"s.orbit3d", "", {}}));
    const auto folder = dir_.path() / "odd";
    WriteFile(folder / "notes.unknownext", "x");
    EXPECT_THROW(BundleBuilder::Build(folder, {"odd.orbit3d", "", {}}), BundleBuildError);
}

TEST_F(AssetBundleTest, AListedFileMissingFromTheArchiveMakesTheBundleUnreadableWhenOpened) {
    // bundle.json names two files; the archive holds one.
    const std::string doc = R"({"name": "gap.orbit3d", "assets": [{"path": "a.txt"}, {"path": "b.txt"}]})";
    zip_error_t ze;
    zip_error_init(&ze);
    // A source created without data serves as an in-memory file that libzip can write the archive
    // to.
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &ze);
    // The archive takes over one reference to the source and releases it in zip_close. This extra
    // one keeps the source alive so that the finished bytes can be read from it afterwards.
    zip_source_keep(src);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &ze);
    // The final 0 leaves ownership of the buffer with the caller. libzip reads it only when the
    // archive is closed, so doc must live until then.
    zip_file_add(za, "bundle.json", zip_source_buffer(za, doc.data(), doc.size(), 0), 0);
    zip_file_add(za, "a.txt", zip_source_buffer(za, "A", 1, 0), 0);
    ASSERT_EQ(zip_close(za), 0);
    std::vector<std::uint8_t> bytes;
    zip_source_open(src);
    // Seeking to the end and asking for the position gives the archive's size, for which the
    // vector is then made large enough.
    zip_source_seek(src, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(zip_source_tell(src)));
    zip_source_seek(src, 0, SEEK_SET);
    zip_source_read(src, bytes.data(), bytes.size());
    zip_source_close(src);
    // Gives back the reference taken with zip_source_keep.
    zip_source_free(src);

    LogCapture log;
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes), nullptr);
    // The gap is found on opening, before any asset is asked for, and the message names the absent
    // file.
    EXPECT_TRUE(log.Contains(LogType::Error, "b.txt"));
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundleTest, AnotherVariantOfALoadedBaseNameIsRefused) {
    auto en = AssetBundle::LoadFromMemory(BundleBuilder::Build(ShipsFolder(), {"ships.orbit3d", "en", {}}).bytes);
    ASSERT_NE(en, nullptr);
    LogCapture log;
    // The full names differ here, "ships.orbit3d.cn" against "ships.orbit3d.en". The refusal goes
    // by the base name, so the build without a variant is turned away as well.
    EXPECT_EQ(AssetBundle::LoadFromMemory(BundleBuilder::Build(ShipsFolder(), {"ships.orbit3d", "cn", {}}).bytes), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromMemory(BundleBuilder::Build(ShipsFolder(), {"ships.orbit3d", "", {}}).bytes), nullptr);
    // The message names the bundle that is in the way, not just the one being refused.
    EXPECT_TRUE(log.Contains(LogType::Error, "ships.orbit3d.en"));
    en->Unload(true);
    EXPECT_NE(AssetBundle::LoadFromMemory(BundleBuilder::Build(ShipsFolder(), {"ships.orbit3d", "cn", {}}).bytes), nullptr);
}

TEST_F(AssetBundleTest, UnreadableBundlesAreRefusedWithAReason) {
    LogCapture log;
    EXPECT_EQ(AssetBundle::LoadFromFile(dir_.path() / "none.orbit3d"), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromMemory({'n', 'o', 't', 'z', 'i', 'p'}), nullptr);
    // Exactly one error for each of the two refused loads.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    // A picture that does not decode gives nothing, with an error.
    auto broken = AssetBundle::LoadFromMemory(
        BundleBuilder::BuildFromFiles({{"bad.png", {1, 2, 3}, ""}}, {"broken.orbit3d", "", {}}).bytes);
    // Three bytes that are no picture pass both the builder and the opening of the bundle; the
    // fault shows only when the asset itself is loaded.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->LoadAsset("bad"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "bad.png"));
}

// Damage the archive's own checksums show: an entry whose bytes were flipped reads as damaged
// (not missing) when it is read, once reported for the bundle, while its other entries still read;
// damage to the bundle's own description refuses the bundle when it is opened.
TEST_F(AssetBundleTest, FlippedBytesReadAsDamageNotAsAMissingFile) {
    const auto folder = ShipsFolder();
    // Main.lua holds eight characters and this file a run of 20,000 equal ones, so the two cases
    // differ greatly in how far their entry can be compressed.
    WriteFile(folder / "scripts/Big.lua", "return '" + std::string(20000, 'x') + "'");
    const auto built = BundleBuilder::Build(folder, {"ships.orbit3d", "", {}}).bytes;
    std::vector<std::string> reported;
    // The handler writes to reported through a reference. Declared after that vector, the
    // subscription is destroyed before it.
    base::ScopedSubscription watch = AssetBundle::damageFound().SubscribeScoped([&](const std::string& n) { reported.push_back(n); });
    struct Case {
        const char* entry;
        const char* asset;  // what a load finds damaged
    };
    for (const Case c : {Case{"scripts/Main.lua", "Main"}, Case{"scripts/Big.lua", "Big"}}) {
        SCOPED_TRACE(c.entry);
        reported.clear();
        // The damage is done in place, so each round works on a copy; the whole bytes are needed
        // again after the loop.
        auto bytes = built;
        testing::FlipBytesInEntry(bytes, c.entry);
        LogCapture log;
        auto bundle = AssetBundle::LoadFromMemory(bytes);
        ASSERT_NE(bundle, nullptr) << "its directory is whole";
        EXPECT_FALSE(bundle->damaged()) << "nothing read yet";
        EXPECT_TRUE(bundle->Contains(c.asset));
        EXPECT_EQ(bundle->LoadAsset(c.asset), nullptr);
        // The second load fails on the same entry again, and the event must still have been raised
        // only once.
        EXPECT_EQ(bundle->LoadAsset(c.asset), nullptr);
        EXPECT_TRUE(bundle->damaged());
        EXPECT_NE(bundle->damage().find(c.entry), std::string::npos) << bundle->damage();
        EXPECT_EQ(reported, std::vector<std::string>{"ships.orbit3d"}) << "reported once";
        EXPECT_TRUE(log.Contains(LogType::Warning, "damaged file '" + std::string(c.entry) + "'"));
        EXPECT_FALSE(log.Contains(LogType::Error, "missing file"));
        EXPECT_NE(bundle->LoadAsset<TextAsset>("readme"), nullptr) << "the whole entries still read";
        // Needed within the loop: the next round loads a bundle of the same name.
        bundle->Unload(true);
    }
    reported.clear();
    auto bytes = built;
    testing::FlipBytesInEntry(bytes, "bundle.json");
    LogCapture log;
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "damaged file 'bundle.json'"));
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

// A caller that judges a file that does not open itself gets the reader's line instead of an
// error in the log: a header that disagrees with the archive's directory, a missing file, a
// refused name, by each load form.
TEST_F(AssetBundleTest, AFileThatDoesNotOpenHandsItsLineToACallerThatAsks) {
    auto broken = BundleBuilder::Build(ShipsFolder(), {"ships.orbit3d", "", {}}).bytes;
    // Only the entry's local header is altered, so the archive's directory and that header no
    // longer agree.
    testing::BreakLocalHeader(broken, "bundle.json");
    const auto file = dir_.path() / "broken.orbit3d";
    base::WriteAllBytes(file, broken);
    LogCapture log;
    std::string failure;
    EXPECT_EQ(AssetBundle::LoadFromFile(file, 0, 0, &failure), nullptr);
    EXPECT_EQ(failure, "Unable to read AssetBundle '" + file.string() + "': Zip archive inconsistent");
    // The same string is passed again without being cleared; the check below shows that it now
    // holds the new reason.
    EXPECT_EQ(AssetBundle::LoadFromFile(dir_.path() / "none.orbit3d", 0, 0, &failure), nullptr);
    EXPECT_NE(failure.find("Unable to open AssetBundle file"), std::string::npos) << failure;
    auto request = AssetBundle::LoadFromMemoryAsync(broken, 0, true);
    // Reading the result carries out the load at once, without a step, so the failure line is
    // there to be read next.
    EXPECT_EQ(request->assetBundle(), nullptr);
    EXPECT_EQ(request->failure(), "Unable to read AssetBundle '<memory>': Zip archive inconsistent");
    const auto good = BundleBuilder::Build(ShipsFolder(), {"ships.orbit3d", "", {}}).bytes;
    auto ships = AssetBundle::LoadFromMemory(good);
    ASSERT_NE(ships, nullptr);
    auto again = AssetBundle::LoadFromFileAsync(file.string() + ".none", 0, 0, true);
    EXPECT_EQ(again->assetBundle(), nullptr);
    EXPECT_FALSE(again->failure().empty());
    EXPECT_EQ(AssetBundle::LoadFromMemory(good, 0, &failure), nullptr);
    EXPECT_NE(failure.find("another AssetBundle with the same name"), std::string::npos) << failure;
    // Five loads have failed by now, three direct and two through requests, and each handed its
    // line to the caller instead of the log.
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    // Without keepFailure the line goes to the log. No step runs here, so reading failure() must
    // itself have completed the load for the error checked next to be there.
    EXPECT_EQ(AssetBundle::LoadFromMemoryAsync(broken)->failure(), "") << "logged instead";
    EXPECT_TRUE(log.Contains(LogType::Error, "Zip archive inconsistent"));
    ships->Unload(true);
}

}  // namespace
}  // namespace engine
