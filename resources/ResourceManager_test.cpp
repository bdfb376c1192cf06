/*
 * Exercises the facade, the component registry, the XOR stream, bundle file access, downloads and
 * actor loads against files in temporary folders. Tests usually write bundles, start the module
 * with Init, then step Frames until the asynchronous work has arrived. Hooks are swapped for
 * lambdas where a test must decide when something finishes or fails. Because the facade's tables
 * are static, checks on exact ids such as 1, 2, 3 depend on each test starting from cleared state.
 */
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/Util.h"
#include "data/ConfigSource.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/LogCapture.h"
#include "resources/MyComponentCtrl.h"
#include "resources/bundles/AssetBundleDownloadTask.h"
#include "resources/bundles/AssetBundleLoadTask.h"
#include "resources/bundles/LoadedAB.h"
#include "resources/testing/TestSupport.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/pools/PoolModule.h"
#include "engine/core/Transform.h"

namespace {

using AppFramework::ResourceManager;
using engine::LogCapture;
using engine::LogType;
using resources::testing::BundleFixture;
using resources::testing::Bytes;

// Gives the facade tests their own suite name; the set-up is all BundleFixture's.
class FacadeTest : public BundleFixture {};

TEST_F(FacadeTest, LoadResourceStartsTheBundleSystemOnceAndCallsBackTheFirstCaller) {
    std::vector<std::function<void()>> starts;
    // Keeps each completion function instead of running it, so the test can make calls while the
    // start-up is still open and finish it by hand.
    ResourceHooks::abLoadMgrInit = [&](std::function<void()> done) { starts.push_back(std::move(done)); };
    ResourceManager* rm = ResourceManager::GetInst();
    ASSERT_EQ(rm, ResourceManager::GetInst());
    EXPECT_NE(engine::GameObject::Find("_ResourceManager"), nullptr);
    int first = 0, second = 0, later = 0;
    rm->LoadResource([&] { ++first; });
    rm->LoadResource([&] { ++second; });
    // Two requests but one start: the second call met ResourceLoading and returned.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(rm->ResourceLoading);
    starts[0]();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "a caller during the start-up is never called";
    EXPECT_TRUE(rm->ResourceLoadOk);
    rm->LoadResource([&] { ++later; });
    EXPECT_EQ(later, 1) << "ready: called at once";
    // Both have to be cleared. ResourceLoadOk alone would call back at once, and ResourceLoading
    // alone would make the call return early.
    rm->ResourceLoadOk = rm->ResourceLoading = false;
    rm->LoadResource(nullptr);
    EXPECT_EQ(starts.size(), 2u) << "cleared flags start it again";
}

TEST_F(FacadeTest, LoadIdsCountsCloseCallBackAndRelease) {
    // The template's bundle carries its name, so releases by name meet the loads.
    Package({{"hero.orbit3d", "", {}, {{"Hero.prefab.json", Bytes(R"({"name": "Hero"})"), ""}}},
             {"ui_main_panel.orbit3d", "", {}, {{"UI_Main_Panel.prefab.json", Bytes(R"({"name": "P"})"), ""}}}});
    auto& m = Init();
    // The template keys are lower case although the loads below ask for "Hero" and
    // "UI_Main_Panel".
    m.TemplateDict = {{"hero", "hero.orbit3d"}, {"ui_main_panel", "ui_main_panel.orbit3d"}};
    std::vector<std::string> got;
    auto record = [&](const AppFramework::LoadedObject& o) {
        const auto* a = std::get_if<Asset>(&o);
        // Anything other than a non-null asset is recorded as "none", so a wrong result shows up
        // in the list comparison.
        got.push_back(a && *a ? (*a)->name() : "none");
    };
    const int a = ResourceManager::LoadPrefabAsync("Hero", record);
    const int b = ResourceManager::LoadPrefabAsync("Hero", record);
    const int c = ResourceManager::LoadPrefabAsync("UI_Main_Panel", record);
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ResourceManager::m_kPreloadDict.at("Hero").count, 2);
    EXPECT_EQ(ResourceManager::m_kPreloadDict.count("UI_Main_Panel"), 0u) << "panels are not counted";
    // Closed before the frames are stepped, while the load is still on its way, so the asset
    // arrives for an id that is gone.
    ResourceManager::CloseCallBack(b);
    Frames(6);
    // Three loads but two results: the closed one is not delivered, and the order follows the
    // requests.
    EXPECT_EQ(got, (std::vector<std::string>{"Hero", "UI_Main_Panel"}));
    // The handle is kept so the bundle's dependents can still be examined after the last release.
    auto heroes = AssetBundleModule::LoadedBundles.at("hero.orbit3d");
    EXPECT_EQ(heroes->RootCount, 1) << "the closed load gave its hold up on arrival";

    ResourceManager::ReleaseResource("Hero");
    // Closing b did not lower the count, so it is still 2 before this block: the first release
    // brings it to 1 and the second removes the entry.
    EXPECT_EQ(ResourceManager::m_kPreloadDict.at("Hero").count, 1);
    ResourceManager::ReleaseResource("Hero");
    EXPECT_EQ(ResourceManager::m_kPreloadDict.count("Hero"), 0u);
    EXPECT_TRUE(heroes->DependenciesBy.empty());
    {
        LogCapture log;
        ResourceManager::ReleaseResource("UI_Main_Panel");  // by template name, no error
        ResourceManager::ReleaseResource("Never");
        // One error for two releases: the panel takes the uncounted branch silently, and only the
        // unknown name is reported.
        EXPECT_EQ(log.Count(LogType::Error), 1u);
        EXPECT_TRUE(log.Contains(LogType::Error, "[ReleaseResource]not preload this assetbundle:Never"));
    }
    ResourceManager::Reset();
    EXPECT_EQ(ResourceManager::LoadPrefabAsync("Hero", nullptr), 1) << "ids restart after Reset";
}

TEST_F(FacadeTest, SaveVersionAndBuiltInResources) {
    base::CreateDirectories(package() / "Resources/UI");
    // The blanks and the line break around the version check that it is trimmed before use.
    base::WriteAllText(package() / "Resources/BundleVer.txt", " 1.2.3.45 \n");
    EXPECT_EQ(ResourceManager::GetResourceSaveVersion(), "1.2.3.45");
    EXPECT_EQ(ResourceManager::GetResourceSaveLastVersion(), "45");
    for (auto [text, last] : std::vector<std::pair<std::string, std::string>>{{"1.2.3", "0"}, {"1.2.3.4.5", "4"}}) {
        // Written straight into the cache; as it is not empty, the file is not read again. Three
        // parts have no index 3 and give "0", while five parts give the fourth, "4".
        ResourceManager::m_sSaveVersion = text;
        EXPECT_EQ(ResourceManager::GetResourceSaveLastVersion(), last) << text;
    }
    base::WriteAllText(package() / "Resources/UI/a.txt", "A");
    // The path holds one asset, so index 0 is the only valid one: 1 is past the end, and -1 is
    // turned away before anything is loaded.
    EXPECT_NE(ResourceManager::LoadAllFromLocalRes<engine::TextAsset>("UI/a", 0), nullptr);
    EXPECT_EQ(ResourceManager::LoadAllFromLocalRes<engine::TextAsset>("UI/a", 1), nullptr);
    EXPECT_EQ(ResourceManager::LoadAllFromLocalRes<engine::TextAsset>("UI/a", -1), nullptr) << "a negative index gives none";
}

// The MD5 hashes what LoadConfig reads, on either road; a table LoadConfig does not find logs
// nothing and gives the empty text, and its name goes to the watcher (the runner's report).
TEST_F(FacadeTest, LoadConfigAndItsMD5ReadTheSameTablesOnEitherRoadAndAMissingOneIsTold) {
    // The content road: the tables come from a folder, not from bundles.
    std::vector<std::string> missing;
    // The source, the flag and the watch are process-wide. A destructor puts them back even when
    // an ASSERT leaves the test early. It is declared after `missing`, so it runs first and the
    // watch is removed before the vector it refers to is destroyed.
    struct Restore {
        ~Restore() {
            ConfigSource::Set(nullptr);
            ResourceManager::s_TablesFromBundles = true;
            ResourceManager::WatchMissingTables(nullptr);
        }
    } restore;
    ResourceManager::WatchMissingTables([&](const std::string& name) { missing.push_back(name); });
    LogCapture log;
    base::CreateDirectories(dir_.path() / "content/Config/client");
    base::WriteAllText(dir_.path() / "content/Config/client/Item.json", "{\"a\": 1}");
    base::WriteAllText(dir_.path() / "content/Config/client/Empty.json", "");
    ConfigSource::Set(std::make_shared<FolderConfigSource>((dir_.path() / "content").string()));
    ResourceManager::s_TablesFromBundles = false;
    ASSERT_EQ(ResourceManager::LoadConfig("client/Item"), "{\"a\": 1}");
    EXPECT_EQ(ResourceManager::LoadConfig("client/Empty"), "") << "an empty table is there";
    EXPECT_EQ(ResourceManager::GetConfigFileMD5("client/Item"), AppFramework::Util::md5("{\"a\": 1}"));
    // An absent file throws, since a hash of the empty text would look like a real answer.
    EXPECT_THROW(ResourceManager::GetConfigFileMD5("client/Missing"), std::runtime_error);
    const auto file = ResourceManager::LoadFile("client/Item", ".json");
    EXPECT_EQ(file ? std::string(file->begin(), file->end()) : "none", "{\"a\": 1}") << "a script's file read too";
    EXPECT_EQ(ResourceManager::LoadConfig("quest/Quests"), "");
    // "client/Missing" is not in the list, as the MD5 read does not tell the watch; nor is
    // "client/Empty", which exists.
    EXPECT_EQ(missing, std::vector<std::string>{"quest/Quests"});

    // The bundle road, from the configuration folder's bundle.
    ResourceManager::s_TablesFromBundles = true;
    // The folder part of "client/Item" leads to the bundle lua_config_client, and the rest names
    // the asset Item.json in it.
    Package({{"lua_config_client.orbit3d", "", {}, {{"Item.json", Bytes("{}"), ""}}}});
    Init().LoadBundleAssetAsync("lua_config_client.orbit3d", "", LoadedABType::RESIDENT, nullptr, "", nullptr, true);
    Frames(4);
    // The folder source is still installed and would give {"a": 1}. Getting "{}" shows that the
    // flag alone decides which road is read.
    ASSERT_EQ(ResourceManager::LoadConfig("client/Item"), "{}");
    EXPECT_EQ(ResourceManager::GetConfigFileMD5("client/Item"), AppFramework::Util::md5("{}"));
    EXPECT_THROW(ResourceManager::GetConfigFileMD5("client/Missing"), std::runtime_error);
    EXPECT_EQ(ResourceManager::LoadConfig("client/Absent"), "");
    EXPECT_EQ(missing, (std::vector<std::string>{"quest/Quests", "client/Absent"})) << "only LoadConfig's reads are told";
    // Covers the whole test: missing tables on both roads were reported without a single logged
    // error.
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST(ComponentRegistry, AttachFindsGivesOrMakesTheObjectAndRecordsTheFirst) {
    engine::GameObject* existing = engine::GameObject::Create("_Found");
    engine::GameObject* host = engine::GameObject::Create("Host");
    // Gives the object a parent beforehand, so the check below can show that finding it does not
    // move it.
    existing->transform()->SetParent(host->transform());
    // With true as the second argument an existing object of that name is used, even though a host
    // is also given.
    auto* a = MyComponentCtrl::Attach<engine::Behaviour>("_Found", true, host, true, false);
    EXPECT_EQ(a->gameObject(), existing);
    EXPECT_EQ(existing->transform()->parent(), host->transform()) << "a found object keeps its place";
    // With false and a host, the component goes on the host itself and "_Hosted" is only the name
    // it is registered under.
    auto* b = MyComponentCtrl::Attach<engine::Behaviour>("_Hosted", false, host);
    EXPECT_EQ(b->gameObject(), host);
    // With neither a search nor a host, each call makes a new object. The registry keeps the first
    // under the name, so the second is not reachable through it.
    auto* c1 = MyComponentCtrl::Attach<engine::Behaviour>("_Made", false);
    auto* c2 = MyComponentCtrl::Attach<engine::Behaviour>("_Made", false);
    EXPECT_NE(c1->gameObject(), c2->gameObject()) << "two objects, the first registered";
    EXPECT_EQ(MyComponentCtrl::CreatedObjects().at("_Made").get(), c1->gameObject());
    EXPECT_EQ(MyComponentCtrl::Attach<engine::Behaviour>("_Hosted", false, host), b) << "no second component";
    engine::Ref<engine::GameObject> hostRef(host);
    // The registered object for this name is the host, so the host is destroyed and not just the
    // component on it.
    MyComponentCtrl::DestoryObj("_Hosted");
    // A frame is stepped before the check, so a destruction that waits for the frame to run has
    // taken effect.
    engine::Runtime::Instance().Step(0.0f);
    EXPECT_EQ(hostRef.get(), nullptr) << "the registered host itself goes";
    MyComponentCtrl::DestoryAllObj();
    EXPECT_TRUE(MyComponentCtrl::CreatedObjects().empty());
    // The second call runs on an empty registry and must leave it empty.
    MyComponentCtrl::DestoryAllObj();
    EXPECT_TRUE(MyComponentCtrl::CreatedObjects().empty());
}

// The key 0x1A7 has the low byte 0xA7, so both keys change the data alike. The byte 1 becomes
// 0xA6, and applying 0xA7 again brings back 1. An empty buffer stays empty.
TEST(BundleFiles, XorTwiceRestoresAndOnlyTheLowByteCounts) {
    std::vector<std::uint8_t> plain = {0, 1, 2, 250, 255};
    auto a = plain, b = plain;
    XORFileStream::XOR(a, 0x1A7);
    XORFileStream::XOR(b, 0xA7);
    EXPECT_EQ(a, b);
    XORFileStream::XOR(a, 0xA7);
    EXPECT_EQ(a, plain);
    std::vector<std::uint8_t> empty;
    XORFileStream::XOR(empty, 5);
    EXPECT_TRUE(empty.empty());
}

// A separate suite name for tests that read and write bundle files directly.
class FileAccessTest : public BundleFixture {};

TEST_F(FileAccessTest, PackageBundlesGoThroughTheNameMapAndTheKeyCacheBundlesDoNot) {
    auto built = Package({{"a.orbit3d", "", {}, {{"a.txt", Bytes("package"), ""}}}}, false);
    // The package copy: stored as "x1", scrambled with 0x5C.
    auto bytes = base::ReadAllBytes(platformFolder() / "a.orbit3d");
    // Scrambled here with 0x5C while the configured key below is 0x15C: the low byte is the same,
    // so the loader can undo it.
    XORFileStream::XOR(bytes, 0x5C);
    base::WriteAllBytes(platformFolder() / "x1", bytes);
    base::WriteAllText(platformFolder() / "ABDESNameDict.json", R"({"a.orbit3d": "x1"})");
    // With the original gone, the bundle can be reached only through the name map, as "x1".
    base::DeleteFile(platformFolder() / "a.orbit3d");
    ResourceHooks::clientConfig.XORKey = 0x15C;
    ResourceHooks::clientConfig.DESKey = "k";
    const std::string spath = ResourceHooks::spathUrl() + "Android/";
    auto fromPackage = AssetBundleLoadTask::LoadAssetbundleSync(spath, "a.orbit3d");
    ASSERT_NE(fromPackage, nullptr);
    EXPECT_EQ(fromPackage->LoadAsset<engine::TextAsset>("a")->text(), "package");
    fromPackage->Unload(true);
    {
        LogCapture log;
        // A name that the map does not list gives null and an error naming the bundle.
        EXPECT_EQ(AssetBundleLoadTask::LoadAssetbundleSync(spath, "unmapped.orbit3d"), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "unmapped.orbit3d"));
    }
    // The cache copy is plain and under its own name whatever the configuration says.
    const std::string dpath = ResourceHooks::dpathUrl() + "Android/";
    // Written unscrambled while the XOR key is still configured. Reading "cache" back shows that
    // the key is not applied to this folder; otherwise the bundle would be garbled.
    engine::BundleBuilder::Write(engine::BundleBuilder::BuildFromFiles({{"a.txt", Bytes("cache"), ""}}, {"b.orbit3d", "", {}}),
                                 dpath);
    EXPECT_EQ(ResourceHooks::getDataReadPath("b.orbit3d"), ResourceHooks::dpathUrl()) << "only the cache has it";
    auto fromCache = AssetBundleLoadTask::LoadAssetbundleSync(dpath, "b.orbit3d");
    ASSERT_NE(fromCache, nullptr);
    EXPECT_EQ(fromCache->LoadAsset<engine::TextAsset>("a")->text(), "cache");
}

TEST_F(FileAccessTest, SaveBytesToFileRefusesNamesThatLeaveTheCache) {
    LogCapture log;
    // Climbs out of the cache folder through "..", so it is refused with an error.
    ResourceHooks::saveBytesToFile("../../evil.orbit3d", Bytes("x"));
    EXPECT_TRUE(log.Contains(LogType::Error, "unsafe name"));
    // A subfolder below the cache is allowed, and it is made when it does not exist yet.
    ResourceHooks::saveBytesToFile("sub/ok.orbit3d", Bytes("x"));
    EXPECT_TRUE(base::FileExists(ResourceHooks::dpathUrl() + "Android/sub/ok.orbit3d"));
}

// Downloads through the loader's downloader seam: a downloader that answers from a served folder
// on the next frame, or fails while `failing` is set.
struct Served {
    std::filesystem::path folder;
    bool failing = false;
    // Goes up by one for each answered request, failed ones included.
    int requests = 0;
};

// Holds a reference to Served, not a copy, so a test can change the folder between attempts and
// the next request sees it. Served must outlive the downloader.
class FolderDownloader : public IBundleDownloader {
public:
    FolderDownloader(Served& served, std::string base) : served_(served), base_(std::move(base)) {}
    engine::Routine Download(std::string file) override {
        // The state of the last attempt is cleared first, so a retry on the same object does not
        // show the old error or look finished.
        done_ = false;
        error_.clear();
        // Waits one frame before answering, so the loader has to cope with a download that is not
        // done yet.
        co_await engine::NextFrame{};
        ++served_.requests;
        // SafeJoin gives no path for a name it will not join under the folder; that case is
        // answered as a failure, like a missing file.
        auto path = base::SafeJoin(served_.folder / "Android", file);
        if (served_.failing || !path || !base::FileExists(*path)) {
            error_ = "HTTP/1.1 500 Internal Server Error";
        } else {
            bytes_ = base::ReadAllBytes(*path);
        }
        // Set last, so whoever sees isDone turn true finds the bytes or the error already in
        // place.
        done_ = true;
    }
    bool isDone() const override { return done_; }
    const std::string& error() const override { return error_; }
    const std::vector<std::uint8_t>& bytes() const override { return bytes_; }
    float progress() const override { return done_ ? 1.0f : 0.0f; }

private:
    Served& served_;
    std::string base_;
    bool done_ = false;
    std::string error_;
    std::vector<std::uint8_t> bytes_;
};

class DownloadTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        served_.folder = dir_.path() / "server";
        // Replaces the factory the loader takes its downloaders from, so requests end in the
        // served folder and no network is used. Only the first host is passed on, and at() throws
        // if the list is empty.
        BundleDownloaders() = [this](std::vector<std::string> hosts) -> std::shared_ptr<IBundleDownloader> {
            return std::make_shared<FolderDownloader>(served_, hosts.at(0));
        };
        AssetBundleModule::SetSourceAssetBundleURL("http://127.0.0.1:1/res");
    }
    // Builds the bundles and a manifest that lists only the specs of this call. Files from an
    // earlier call stay in the folder, but a manifest written before is replaced.
    void Serve(const std::vector<resources::testing::BundleSpec>& specs) {
        std::vector<engine::BuiltBundle> built;
        for (const auto& s : specs) built.push_back(engine::BundleBuilder::BuildFromFiles(s.files, {s.name, s.variant, s.dependencies}));
        for (const auto& b : built) engine::BundleBuilder::Write(b, served_.folder / "Android");
        engine::BundleBuilder::Write(engine::BundleBuilder::BuildManifest(built, "Android"), served_.folder / "Android");
    }
    Served served_;
};

TEST_F(DownloadTest, WithoutAPackageManifestTheManifestIsDownloadedAndLoadedFromItsBytes) {
    Serve({{"lua.orbit3d", "", {}, {{"Main.lua", Bytes("m"), ""}}}});
    EXPECT_EQ(AssetBundleModule::BaseDownloadingURL(), "http://127.0.0.1:1/res/Android/");
    auto& m = Init();
    // The answer runs opposite to the name: false while the file is still waiting to be
    // downloaded, true once it is no longer pending.
    EXPECT_FALSE(m.IsInDownLoadList("Android"));
    Frames(6);
    ASSERT_NE(m.AssetBundleManifestObject, nullptr);
    EXPECT_EQ(m.AssetBundleManifestObject->GetAllAssetBundles(), std::vector<std::string>{"lua.orbit3d"});
    EXPECT_TRUE(m.IsInDownLoadList("Android"));
    EXPECT_EQ(AssetBundleModule::LoadedBundles.at("Android")->Type, LoadedABType::RESIDENT);
}

TEST_F(DownloadTest, AFailingDownloadShowsOneBoxHoweverManyFramesPassAndTheRetryFetchesIt) {
    Serve({{"extra.orbit3d", "", {}, {{"e.txt", Bytes("e"), ""}}}, {"more.orbit3d", "", {}, {{"m.txt", Bytes("m"), ""}}}});
    auto& m = Init();
    Frames(6);
    ASSERT_NE(m.AssetBundleManifestObject, nullptr);
    // Removed only after the manifest has been loaded, so the bundle is still listed but its
    // request fails.
    base::DeleteFile(served_.folder / "Android/extra.orbit3d");
    m.DownLoadAssetBundle("extra.orbit3d", nullptr);
    m.DownLoadAssetBundle("more.orbit3d", nullptr);
    auto& boxes = ResourceHooks::StandInMessageBoxes();
    // Far more frames than the downloads need, so a box raised again on each frame would show in
    // the count.
    Frames(30);
    EXPECT_TRUE(m.DownloadFailed);
    EXPECT_EQ(boxes.shownCount, 1) << "one box however many frames pass";
    EXPECT_FALSE(m.IsInDownLoadList("extra.orbit3d")) << "the failed task stays";
    EXPECT_TRUE(m.IsInDownLoadList("more.orbit3d")) << "the good one is saved and gone";
    EXPECT_TRUE(base::FileExists(ResourceHooks::dpathUrl() + "Android/more.orbit3d"));
    // Puts the missing file back before the box is confirmed, so the retry can succeed.
    Serve({{"extra.orbit3d", "", {}, {{"e.txt", Bytes("e"), ""}}}});
    // Confirming the box is what starts the retry; it also clears DownloadFailed at once, before a
    // frame has passed.
    ASSERT_TRUE(boxes.PressOK());
    EXPECT_FALSE(m.DownloadFailed);
    Frames(4);
    EXPECT_TRUE(m.IsInDownLoadList("extra.orbit3d"));
    EXPECT_TRUE(base::FileExists(ResourceHooks::dpathUrl() + "Android/extra.orbit3d"));
    EXPECT_TRUE(boxes.open.empty());
}

}  // namespace

namespace {

TEST(BundleFiles, AShortXorReadLeavesTheRestOfTheBufferUntouched) {
    base::testing::TempDir dir;
    base::WriteAllBytes(dir.path() / "f", std::vector<std::uint8_t>{1, 2, 3});
    XORFileStream stream((dir.path() / "f").string(), 0xFF);
    std::vector<std::uint8_t> buffer(6, 7);
    // Asks for 5 bytes at offset 1 but the file has 3. They land at indexes 1 to 3 as 1, 2, 3 XOR
    // 0xFF, that is 0xFE, 0xFD, 0xFC; index 0 and the last two keep their 7.
    EXPECT_EQ(stream.Read(buffer, 1, 5), 3);
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{7, 0xFE, 0xFD, 0xFC, 7, 7}));
    EXPECT_FALSE(stream.CanWrite());
    // A missing file is reported by the constructor, not by the first read.
    EXPECT_THROW(XORFileStream((dir.path() / "missing").string(), 1), std::runtime_error);
}

// Adds a pool module to the bundle fixture and packages a single template for the actors.
class ActorTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        pools_ = std::make_shared<GameBase::PoolModule>();
        // The facade finds its pools through this hook, so replacing it later is enough to make
        // the module disappear.
        ResourceHooks::findGameModule = [this](const std::string& name) -> GameModule* {
            return name == "PoolModule" ? pools_.get() : nullptr;
        };
        // InstallResources is not called here, so the pools' template load is wired by hand.
        RuntimeHooks::loadPrefabSync = [](const std::string& name, const std::string& referrer) -> engine::GameObject* {
            return AssetBundleModule::GetInst()->LoadPrefabSync(name, referrer);
        };
        Package({{"knight.orbit3d", "", {}, {{"Knight.prefab.json", Bytes(R"({"name": "Knight"})"), ""}}}});
        Init().TemplateDict = {{"knight", "knight.orbit3d"}};
    }
    std::shared_ptr<GameBase::PoolModule> pools_;
};

TEST_F(ActorTest, AnActorComesFromItsPoolScaledAndInitialisedAndFailuresAreReported) {
    OrbitActorCtrl* actor = nullptr;
    // Formation 3, force 1, position (1, 2, 3), facing (0, 0, 1), scale 50 per cent; the checks
    // below look for these values.
    const int id = ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(3, 1, 1, 2, 3, 0, 1, "Knight", 50,
                                                                      [&](const AppFramework::LoadedObject& o) {
                                                                          if (auto* a = std::get_if<OrbitActorCtrl*>(&o)) actor = *a;
                                                                      });
    // The id is the caller's own, taken before the inner pool load takes the next one.
    EXPECT_EQ(id, 1);
    Frames(8);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->FormationID, 3);
    EXPECT_EQ(actor->ForceID, 1);
    EXPECT_EQ(actor->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(actor->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(actor->transform()->parent(), ResourceHooks::actorRoot()->transform());
    ASSERT_TRUE(pools_->CheckPoolExist("Knight"));
    EXPECT_TRUE(ResourceManager::m_kPreloadDict.at("Knight").isPool);

    OrbitActorCtrl* second = ResourceManager::LoadPrefabSyncAndCreateActorCtrl(4, 2, 0, 0, 0, 1, 0, "Knight");
    ASSERT_NE(second, nullptr);
    // The first actor has not been released, so the pool must give out another object.
    EXPECT_NE(second, actor);

    // No pool to be had: the error, and the callback with nothing.
    bool calledWithNothing = false;
    // With no pool module the prefab still loads but no pool results, which leads to the monostate
    // callback.
    ResourceHooks::findGameModule = [](const std::string&) -> GameModule* { return nullptr; };
    LogCapture log;
    ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(0, 0, 0, 0, 0, 0, 1, "Knight", 100,
                                                        [&](const AppFramework::LoadedObject& o) {
                                                            calledWithNothing = std::holds_alternative<std::monostate>(o);
                                                        });
    Frames(4);
    EXPECT_TRUE(calledWithNothing);

    // Release clears the pool and gives the bundle up.
    ResourceHooks::findGameModule = [this](const std::string& name) -> GameModule* {
        return name == "PoolModule" ? pools_.get() : nullptr;
    };
    // The two asynchronous actor loads counted the name twice, and the synchronous one counted
    // nothing. Setting 1 makes the next release the last, which also needs the restored hook to
    // find the pool.
    ResourceManager::m_kPreloadDict["Knight"].count = 1;
    ResourceManager::ReleaseResource("Knight");
    EXPECT_FALSE(pools_->CheckPoolExist("Knight"));

    // The synchronous form's missing pool and a failed spawn are engine errors, whether or not
    // the system logger is on.
    log.Clear();
    // The pool was cleared just above, so the error is logged, yet CreatePool makes the pool anew
    // and an actor is returned.
    EXPECT_NE(ResourceManager::LoadPrefabSyncAndCreateActorCtrl(0, 0, 0, 0, 0, 0, 1, "Knight"), nullptr)
        << "the pool is made by name all the same";
    EXPECT_TRUE(log.Contains(LogType::Error, "[LoadPrefabSyncAndCreateActorCtrl]pool not exist:Knight"));
    auto* ghost = engine::GameObject::Create("Ghost");
    ASSERT_NE(pools_->CreatePool("Ghost", ghost, 0, false, ResourceHooks::actorRoot(), nullptr), nullptr);
    // Destroying the template leaves a pool that exists but cannot spawn. The failure then comes
    // from the spawn check in SetUpActor and not from the missing-pool check.
    engine::Object::DestroyImmediate(ghost);
    EXPECT_EQ(ResourceManager::LoadPrefabSyncAndCreateActorCtrl(0, 0, 0, 0, 0, 0, 1, "Ghost"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "CreateActor Spawn failed:Ghost"));
}

}  // namespace
