#include "update/BundleLoadManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <thread>

#include "core/DebugLog.h"
#include "core/Facade.h"
#include "data/LanguageMgr.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "resources/bundles/AssetBundleDownloadTask.h"
#include "resources/testing/TestSupport.h"
#include "tools/devserver/http/HttpTestServer.h"
#include "update/testing/NetworkPacing.h"
#include "update/HttpDownloader.h"
#include "update/ResourceUpdateModule.h"
#include "update/UpdateInstall.h"
#include "update/VerifyListWriter.h"
#include "update/testing/PatchSupport.h"
#include "update/testing/FailingFiles.h"
#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"
#include "core/testing/TestSupport.h"

namespace {

using resources::testing::Bytes;
using updatetest::Listed;
using updatetest::ListOf;
using Names = std::vector<std::string>;

TEST(BundleLoadManagerTest, ShortNames) {
    struct Row {
        const char* path;
        const char* shortName;
    };
    for (const Row& r : {Row{"ui/login/loginpanel.orbit3d", "loginpanel"}, Row{"loginpanel", "loginpanel"},
                         Row{"a/b.orbit3d.orbit3d", "b"}, Row{"ui/", ""}, Row{"x.orbit3d.cn", "x.cn"}}) {
        EXPECT_EQ(BundleLoadManager::FullABNameToShortABName(r.path), r.shortName) << r.path;
    }
    // Without a "." behind the last "/" the asset's whole short name is kept (not a negative length).
    for (const Row& r : {Row{"res/ui/loginpanel.txt", "loginpanel"}, Row{"loginpanel.txt", "loginpanel"},
                         Row{"res.old/panel.txt", "panel"}, Row{"res.old/panel", "panel"}, Row{"res/panel", "panel"},
                         Row{"panel", "panel"}, Row{"res/", ""}, Row{"a/b.c.d", "b.c"}}) {
        EXPECT_EQ(BundleLoadManager::FullAssetNameToShortAssetName(r.path), r.shortName) << r.path;
    }
}

TEST(BundleLoadManagerTest, SpeedTexts) {
    struct Row {
        float speed;
        const char* text;
    };
    for (const Row& r : {Row{1048576.0f, "1024.00 K/s"}, Row{1024.0f, "1024 B/s"}, Row{1536.0f, "1.50 K/s"},
                         Row{1048577.0f, "1.00 M/s"}, Row{3.5f * 1048576.0f, "3.50 M/s"}, Row{0.0f, "0 B/s"},
                         Row{1024.5f, "1.00 K/s"}, Row{12.4f, "12 B/s"}}) {
        EXPECT_EQ(BundleLoadManager::SpeedText(r.speed), r.text) << r.speed;
    }
}

class BundleLoadManagerFixture : public resources::testing::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        DebugLog::SetEnableState(true, false);
        ResourceUpdateModule::ResetForTests();
        BundleLoadManager::ResetForTests();
        ResourceUpdateModule::SetPlatformFolder("Android");
        engine::PlayerPrefs::DeleteAll();
        LanguageMgr::Instance().SetSavedLanguage("English");
        m().Screen = &screen_;
        m().Host = engine::GameObject::Create("ResourceUpdate")->AddComponent<Host>();
    }
    void TearDown() override {
        ResourceUpdateModule::ResetForTests();
        BundleLoadManager::ResetForTests();
        BundleDownloaders() = nullptr;
        BundleFixture::TearDown();
    }
    static ResourceUpdateModule& m() { return ResourceUpdateModule::GetInst(); }
    static BundleLoadManager& manager() { return *BundleLoadManager::GetInst(); }
    // One frame at the given real time (seconds since start-up).
    void FrameAt(double seconds) {
        now_ = seconds;
        engine::Runtime::Instance().Step(1.0f / 60.0f);
    }

    class Host : public engine::Behaviour {};
    updatetest::RecordingScreen screen_;
};

TEST_F(BundleLoadManagerFixture, InstantiateObjectPlacesTheCopyOnItsParentsOrigin) {
    EXPECT_EQ(BundleLoadManager::InstantiateObject(nullptr, "x", nullptr), nullptr);
    auto* prefab = engine::GameObject::Create("Prefab");
    prefab->transform()->SetLocalPosition({3.0f, 4.0f, 5.0f});
    prefab->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    prefab->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
    for (engine::Transform* p : {static_cast<engine::Transform*>(nullptr), parent->transform()}) {
        engine::GameObject* copy = BundleLoadManager::InstantiateObject(prefab, "Copy", p);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, prefab);
        EXPECT_EQ(copy->name(), "Copy");
        EXPECT_EQ(copy->transform()->parent(), p);
        EXPECT_EQ(copy->transform()->position(), p ? p->position() : engine::Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(copy->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
        EXPECT_EQ(copy->transform()->localRotation(), engine::Quaternion::identity());
    }
}

// A download that never ends by itself: the test sets its fraction and ends it by dropping the
// bundle module's task, as the module does once the file is written.
struct HeldDownload : IBundleDownloader {
    engine::Routine Download(std::string file) override {
        name = std::move(file);
        co_return;
    }
    bool isDone() const override { return false; }
    const std::string& error() const override { return none; }
    const std::vector<std::uint8_t>& bytes() const override { return noBytes; }
    float progress() const override { return fraction; }
    std::string name, none;
    std::vector<std::uint8_t> noBytes;
    float fraction = 0.0f;
};

class ProgressTest : public BundleLoadManagerFixture {
protected:
    void SetUp() override {
        BundleLoadManagerFixture::SetUp();
        Package({{"base.orbit3d", "", {}, {{"b.txt", Bytes("b"), ""}}}});
        Init();
        BundleDownloaders() = [this](std::vector<std::string>) {
            auto d = std::make_shared<HeldDownload>();
            held_.push_back(d);
            return d;
        };
    }
    // Sets up the patch of the named sizes and starts its download routine.
    void StartPatch(const std::vector<std::pair<std::string, std::int32_t>>& patch, std::int32_t total) {
        std::string list = "{";
        m().PatchABFileDiffList.clear();
        base::CreateDirectories(ResourceUpdateModule::DPath_Url_WithPlatformName());
        for (const auto& [name, size] : patch) {
            list += (list.size() > 1 ? "," : "") + ("\"" + name + "\":{\"size\":" + std::to_string(size) + ",\"MD5\":\"x\"}");
            m().PatchABFileDiffList.push_back(name);
            base::WriteAllText(ResourceUpdateModule::DPath_Url_WithPlatformNameWithBackSlant() + name, name);
        }
        updatetest::ServeCachedList(list + "}");
        m().NeedDownLoadAllSize = total;
        manager().StartCoroutine(manager().DownloadPatchBundlesRoutine());
    }
    HeldDownload& Held(const std::string& name) {
        for (auto& d : held_)
            if (d->name == name) return *d;
        throw std::runtime_error("no download of " + name);
    }
    static void Finish(const std::string& name) { AssetBundleModule::DownloadTasks.erase(name); }
    std::vector<std::shared_ptr<HeldDownload>> held_;
};

// Once a second the bar, the size and the speed follow the sampled bytes; a bundle finished before
// any sample counts in full; a drop (a retried download) refreshes at once without moving the bar
// back; the refresh of a frame that measured no time shows no speed.
TEST_F(ProgressTest, TheBarTheSizeAndTheSpeedFollowTheSampledBytes) {
    constexpr std::int32_t MiB = 1048576;
    StartPatch({{"a.orbit3d", 2 * MiB}, {"b.orbit3d", MiB}, {"c.orbit3d", MiB / 2}}, 3 * MiB + MiB / 2);
    // c is written before the first sample.
    Finish("c.orbit3d");
    manager().SetABNameAndDownLoadTime("c.orbit3d", 0.1f);
    struct Step {
        double at;
        std::function<void()> before;
        const char* text;  // "" when the frame shows nothing new
        float process;
    };
    const Step steps[] = {
        {0.5, nullptr, "", 0.0f},
        {2.0, nullptr, "Updating configuration file (0.50M/3.50M)|256.00 K/s|", 1.0f / 7.0f},
        {4.0, [this] { Held("a.orbit3d").fraction = 0.5f; }, "Updating configuration file (1.50M/3.50M)|512.00 K/s|",
         3.0f / 7.0f},
        {6.0,
         [this] {
             Finish("a.orbit3d");
             Held("b.orbit3d").fraction = 0.25f;
         },
         "Updating configuration file (2.75M/3.50M)|128.00 K/s|", 5.5f / 7.0f},
        // b's download starts again in the same instant.
        {6.0, [this] { Held("b.orbit3d").fraction = 0.0f; }, "Updating configuration file (2.75M/3.50M)|0 B/s|",
         5.5f / 7.0f},
        {6.5, [this] { Held("b.orbit3d").fraction = 0.5f; }, "", 5.5f / 7.0f},
        {8.0, [] { Finish("b.orbit3d"); }, "Updating configuration file (3.50M/3.50M)|256.00 K/s|", 1.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        if (s.before) s.before();
        screen_.calls.clear();
        FrameAt(s.at);
        const Names texts = screen_.Texts();
        if (*s.text == '\0') {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts[0], s.text);
        }
        EXPECT_FLOAT_EQ(BundleLoadManager::LoadedProcess(), s.process);
    }
    EXPECT_EQ(screen_.Texts(), (Names{"Updating configuration file (3.50M/3.50M)|256.00 K/s|", "Loading...||"}));
    EXPECT_EQ(BundleLoadManager::PatchABDoneCount(), 3);
    EXPECT_TRUE(BundleLoadManager::Downloading().empty());
    EXPECT_EQ(m().VerifyTable().size(), 3u) << "each finished bundle is recorded once";

    // Without a byte total the bar follows the finished count, never NaN.
    StartPatch({{"d.orbit3d", 0}, {"e.orbit3d", 0}}, 0);
    Finish("d.orbit3d");
    screen_.calls.clear();
    FrameAt(20.0);
    EXPECT_FALSE(std::isnan(BundleLoadManager::LoadedProcess()));
    EXPECT_FLOAT_EQ(BundleLoadManager::LoadedProcess(), 0.5f);
    ASSERT_FALSE(screen_.Texts().empty());
    EXPECT_EQ(screen_.Texts()[0], "Updating configuration file (0.00M/0.00M)|0 B/s|");
}

// At most ten downloads: the first ten are queued in the routine's first step, each later one
// when a slot frees; a name already being fetched is not a second download.
TEST_F(ProgressTest, TwentyFiveBundlesGoTenAtATime) {
    std::vector<std::pair<std::string, std::int32_t>> patch;
    for (int i = 0; i < 25; ++i) patch.push_back({"b" + std::to_string(100 + i) + ".orbit3d", 10});
    StartPatch(patch, 250);
    EXPECT_EQ(BundleLoadManager::Downloading().size(), 10u);
    EXPECT_EQ(AssetBundleModule::DownloadTasks.size(), 10u);
    EXPECT_EQ(BundleLoadManager::PatchABCount(), 25);
    ASSERT_TRUE(BundleLoadManager::PatchABPaths().has_value());
    EXPECT_EQ(BundleLoadManager::PatchABPaths()->size(), 25u);
    double t = 1.0;
    FrameAt(t);
    EXPECT_EQ(BundleLoadManager::Downloading().size(), 10u) << "nothing freed, nothing more queued";
    // Three finish in one frame: three more are queued in the next.
    for (int i = 0; i < 3; ++i) Finish(patch[static_cast<std::size_t>(i)].first);
    FrameAt(t += 0.1);
    EXPECT_EQ(BundleLoadManager::Downloading().size(), 7u);
    FrameAt(t += 0.1);
    EXPECT_EQ(BundleLoadManager::Downloading().size(), 10u);
    EXPECT_EQ(AssetBundleModule::DownloadTasks.size(), 10u);
    while (BundleLoadManager::PatchABDoneCount() < 25 && t < 100) {
        if (!AssetBundleModule::DownloadTasks.empty()) Finish(AssetBundleModule::DownloadTasks.begin()->first);
        FrameAt(t += 0.1);
        EXPECT_LE(AssetBundleModule::DownloadTasks.size(), 10u);
    }
    EXPECT_EQ(BundleLoadManager::PatchABDoneCount(), 25);
    EXPECT_EQ(held_.size(), 25u);
    EXPECT_TRUE(BundleLoadManager::CheckIsDownloadPatchABFile("b100.orbit3d"));
    EXPECT_FALSE(BundleLoadManager::CheckIsDownloadPatchABFile("b100"));
    EXPECT_FALSE(BundleLoadManager::CheckNeedDownLoadPatchAB("b100.orbit3d")) << "once only";
    EXPECT_FALSE(BundleLoadManager::CheckNeedDownLoadPatchAB(""));
    EXPECT_FALSE(BundleLoadManager::CheckNeedDownLoadPatchAB("unknown.orbit3d"));
    manager().ResetDownload();
    EXPECT_FALSE(BundleLoadManager::PatchABPaths().has_value());
    EXPECT_TRUE(BundleLoadManager::CheckIsDownloadPatchABFile("b100.orbit3d")) << "from the update module's list";
}

// The whole start-up against a loopback resource server: file list, manifest, difference, the
// patch ten at a time with its verification records, promotion, preloads, and the callback. The
// facade's "BundleManager" samples the same downloads beside the singleton.
class StartUpTest : public BundleLoadManagerFixture {
protected:
    void SetUp() override {
        BundleLoadManagerFixture::SetUp();
        InstallUpdate();
        WrenGame::Network::InstallBundleDownloader();
        WrenGame::Network::HttpDownloader::TickSource() = [this] { return tick_.load(); };
        ResourceHooks::saveBytesToFile = [](const std::string& name, const std::vector<std::uint8_t>& bytes) {
            ResourceUpdateModule::SaveBytesToFile(name, bytes);
        };
        std::vector<engine::BuiltBundle> built;
        for (int i = 0; i < 25; ++i) {
            const std::string name = "b" + std::to_string(100 + i) + ".orbit3d";
            built.push_back(engine::BundleBuilder::BuildFromFiles({{"f.txt", Bytes(name + std::string(i * 100, 'x')), ""}},
                                                                  {name, "", {}}));
            names_.push_back(name);
        }
        std::vector<Listed> listed;
        for (const auto& b : built) {
            engine::BundleBuilder::Write(b, served_ / "Android");
            listed.push_back({b.name, base::ReadAllText(served_ / "Android" / b.name)});
        }
        engine::BundleBuilder::Write(engine::BundleBuilder::BuildManifest(built, "Android"), served_ / "Android");
        const std::string list = ListOf(listed);
        base::WriteAllText(served_ / "Android/FileList.json", list);
        base::WriteAllText(served_ / "Android/FileList.json.md5", MD5Job::Md5Sum(list) + "\n");
        m().Url = server_.BaseUrl().substr(0, server_.BaseUrl().size() - 1);
        m().SetClientVersionType(ClientVersionNewType::DPathNew);
    }
    // Frames until the condition holds, within a generous real-time bound; a frame moves the
    // downloader's tick clock on by a second and game time 1/60 s while no request is on its way.
    bool FramesUntil(const std::function<bool()>& done) {
        return nettest::FramesUntil(done, [this](bool clocksMove) {
            if (clocksMove) tick_ += 1000;
            Frames(1, clocksMove ? 1.0f / 60.0f : 0.0f);
            sizes_.push_back(BundleLoadManager::Downloading().size());
        });
    }
    Names States() const {
        Names states;
        for (const auto& c : screen_.calls)
            if (c.starts_with("ChangeState")) states.push_back(c);
        return states;
    }
    int BundleRequests() const {
        int n = 0;
        for (const auto& r : server_.Log()) n += r.path.ends_with(".orbit3d");
        return n;
    }

    std::filesystem::path served_ = dir_.path() / "server";
    devserver::HttpTestServer server_{served_, "/res"};
    std::atomic<std::uint64_t> tick_{1'000'000};
    Names names_;
    std::vector<std::size_t> sizes_;  // the download list after each frame
};

TEST_F(StartUpTest, ThePatchIsFetchedTenAtATimeRecordedAndPromoted) {
    auto* facadeComponent = AppFacade::Instance().AddManager<BundleLoadManager>("BundleManager");
    ASSERT_NE(facadeComponent, nullptr);
    ASSERT_NE(facadeComponent, BundleLoadManager::GetInst()) << "two components of the class";
    int calls = 0;
    bool okBeforePromotion = true;
    manager().ABLoadMgrInit([&] {
        ++calls;
        okBeforePromotion = !BundleLoadManager::IsBundleInitOk();
    });
    ASSERT_TRUE(FramesUntil([] { return BundleLoadManager::IsBundleInitOk(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(okBeforePromotion) << "the callback comes before the ready flag";

    std::size_t first = 0, most = 0;
    for (std::size_t s : sizes_) {
        if (first == 0) first = s;
        most = std::max(most, s);
    }
    EXPECT_EQ(first, 10u) << "ten queued in the routine's first step";
    EXPECT_EQ(most, 10u);
    EXPECT_EQ(BundleRequests(), 25);
    // Every bundle is in the cache, verified, and read from there from now on.
    const std::string dp = ResourceUpdateModule::DPath_Url_WithPlatformNameWithBackSlant();
    const FileListTable verify = ReadFileListText(base::ReadAllText(dp + "FileList_verify.json"));
    ASSERT_EQ(verify.size(), 25u);
    for (const auto& [name, record] : verify) {
        EXPECT_EQ(base::ReadAllText(dp + name), base::ReadAllText(served_ / "Android" / name)) << name;
        EXPECT_EQ(record.MD5, ResourceUpdateModule::ServerMd5Table().at(name));
    }
    for (const auto& n : names_) EXPECT_TRUE(m().CheckCanLoadFromDPath(n)) << n;
    EXPECT_TRUE(m().PatchABFileDiffList.empty());
    EXPECT_EQ(States(), (Names{"ChangeState 5", "ChangeState 8"})) << "ResUpdating, then LoadResource";
    EXPECT_EQ(screen_.Texts().back(), "Loading...||");
    EXPECT_FALSE(ResourceUpdateModule::IsMiniClient());

    // The next start reads its lists from the cache and fetches nothing.
    server_.ClearLog();
    screen_.calls.clear();
    m().ReadFileListJsonVerify();
    manager().ABLoadMgrInit([&] { ++calls; });
    ASSERT_TRUE(FramesUntil([&] { return calls == 2; }));
    EXPECT_EQ(BundleRequests(), 0);
    EXPECT_EQ(server_.Count("GET", "/res/Android/FileList.json"), 0);
    for (const auto& n : names_) EXPECT_TRUE(m().CheckCanLoadFromDPath(n)) << n;
    EXPECT_EQ(screen_.calls.front(), "ChangeState 8") << "straight to LoadResource";

    // A server-new case always checks the file list and takes the download branch, here with
    // nothing to fetch: the finished count (0 of 0) holds at once.
    server_.ClearLog();
    screen_.calls.clear();
    m().SetClientVersionType(ClientVersionNewType::ServerNew_DPath);
    manager().ABLoadMgrInit([&] { ++calls; });
    ASSERT_TRUE(FramesUntil([&] { return calls == 3; }));
    EXPECT_EQ(server_.Count("GET", "/res/Android/FileList.json.md5"), 1);
    EXPECT_EQ(server_.Count("GET", "/res/Android/FileList.json"), 0) << "the cached list still matches";
    EXPECT_EQ(BundleRequests(), 0);
    EXPECT_EQ(States(), (Names{"ChangeState 5", "ChangeState 8"}));
}

// A clear-cache reset while bundles download: queueing stops, the wait ends with "Connecting...",
// and the start-up ends without its callback or the ready flag.
TEST_F(StartUpTest, AResetDuringTheDownloadEndsTheStartUpWithoutItsCallback) {
    for (const auto& n : names_) server_.Stall("Android/" + n);
    bool called = false;
    manager().ABLoadMgrInit([&] { called = true; });
    ASSERT_TRUE(FramesUntil([] { return BundleLoadManager::Downloading().size() == 10; }));
    m().IsResetting = true;
    m().IsContinueDownloadABFile = true;
    m().Host->StartCoroutine(m().Reset());
    // The reset's end, and every request sent by then at the server (the stalled ones held).
    ASSERT_TRUE(FramesUntil([&] {
        return std::find(screen_.calls.begin(), screen_.calls.end(), "StartConnectServer") != screen_.calls.end() &&
               !nettest::Answering();
    }));
    Frames(30);
    server_.Release();
    EXPECT_FALSE(called);
    EXPECT_FALSE(BundleLoadManager::IsBundleInitOk());
    EXPECT_TRUE(BundleLoadManager::Downloading().empty());
    EXPECT_LE(BundleRequests(), 10) << "nothing queued after the reset";
    const Names texts = screen_.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Connecting...||"), texts.end());
    EXPECT_NE(std::find(screen_.calls.begin(), screen_.calls.end(), "StartConnectServer"), screen_.calls.end());
}

// Every write of the bundle start-up that fails ends in a box, the bundle module's retry box (a
// bundle or the staged manifest) or the update's (the verification list, the promotion), with
// the error named; once there is room, OK writes again and the start-up finishes with every
// bundle cached and recorded.
TEST_F(StartUpTest, AWriteThatFailsEndsInABoxAndOkFinishesTheStartUp) {
    using Op = updatetest::FailingFiles::Op;
    struct Row {
        Op op;
        const char* file;
        int error;
        ClientVersionNewType type;
        bool updateBox;  // the update's box (launcher text 111), else the bundle module's
    };
    const Row rows[] = {
        {Op::Move, "b105.orbit3d", EROFS, ClientVersionNewType::DPathNew, false},
        {Op::Write, "FileList_verify.json", ENOSPC, ClientVersionNewType::DPathNew, true},
        {Op::FlushFile, "b107.orbit3d", EIO, ClientVersionNewType::DPathNew, true},
        {Op::Write, "AndroidNew", ENOSPC, ClientVersionNewType::ServerNew_DPath, false},
        {Op::Move, "client.json", EACCES, ClientVersionNewType::ServerNew_DPath, true},
        {Op::Move, "Android", EROFS, ClientVersionNewType::ServerNew_DPath, true},
    };
    AppFramework::ResetToStandIns(AppFramework::CoreServices::Get());
    auto& ui = coretest::StandIn<AppFramework::StandInUi>(AppFramework::CoreServices::Get().ui);
    auto& bundleBoxes = ResourceHooks::StandInMessageBoxes();
    engine::LogCapture log;
    int calls = 0;
    const auto standInManifest = ResourceHooks::getMainBundleManifest;
    const auto standInStaging = ResourceHooks::saveNetAssetBundleManifestToCache;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string dp = ResourceUpdateModule::DPath_Url_WithPlatformNameWithBackSlant();
        base::DeleteRecursive(dp);
        base::CreateDirectories(dp);
        m().ReadFileListJsonVerify();
        m().SetClientVersionType(row.type);
        const bool serverCase = row.type == ClientVersionNewType::ServerNew_DPath;
        if (serverCase) base::WriteAllText(dp + "client.jsonNew", R"({"id":[1],"version":["2.0.0"]})");
        // The bundle module takes the update's manifest, as with the module's object: none in a
        // server case, so the served one is fetched and staged.
        ResourceHooks::getMainBundleManifest = [] { return m().GetMainBundleManifest(); };
        ResourceHooks::saveNetAssetBundleManifestToCache = [](const std::vector<std::uint8_t>& bytes) {
            return ResourceUpdateModule::SaveNetAssetBundleManifestToCache(bytes);
        };
        const int updateShown = ui.boxesShown, bundleShown = bundleBoxes.shownCount;
        updatetest::FailingFiles files;
        files.Fail(row.op, row.file, row.error);
        const int before = calls;
        manager().ABLoadMgrInit([&] { ++calls; });
        ASSERT_TRUE(FramesUntil([&] { return ui.boxesShown > updateShown || bundleBoxes.shownCount > bundleShown; }));
        EXPECT_GE(files.Failures(), 1);
        // The promotion comes after the callback.
        const bool promotion = row.op == Op::Move && (std::string(row.file) == "client.json" || std::string(row.file) == "Android");
        EXPECT_EQ(calls, before + (promotion ? 1 : 0)) << "not finished past a failed write";
        if (row.updateBox) {
            ASSERT_EQ(ui.boxesShown, updateShown + 1);
            EXPECT_NE(ui.boxes.back().content.find(std::strerror(row.error)), std::string::npos) << ui.boxes.back().content;
        } else {
            ASSERT_EQ(bundleBoxes.shownCount, bundleShown + 1);
            EXPECT_TRUE(log.Contains(engine::LogType::Error, std::strerror(row.error)));
        }
        files.Heal();
        ASSERT_TRUE(row.updateBox ? ui.PressOK() : bundleBoxes.PressOK());
        ASSERT_TRUE(FramesUntil([&] { return calls == before + 1 && !base::FileExists(dp + "client.jsonNew"); }));
        ASSERT_TRUE(FramesUntil([] { return VerifyListWriter::Instance().Idle(); }));
        const FileListTable verify = ReadFileListText(base::ReadAllText(dp + "FileList_verify.json"));
        EXPECT_EQ(verify.size(), 25u);
        for (const auto& [name, record] : verify) EXPECT_EQ(record.MD5, MD5Job::Md5Sum(base::ReadAllText(dp + name))) << name;
        if (serverCase) {
            EXPECT_TRUE(base::FileExists(dp + "Android"));
            EXPECT_FALSE(base::FileExists(dp + "AndroidNew"));
            EXPECT_EQ(base::ReadAllText(dp + "client.json"), R"({"id":[1],"version":["2.0.0"]})");
            EXPECT_FALSE(base::FileExists(dp + "client.jsonNew"));
        }
        EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
    }
    ResourceHooks::getMainBundleManifest = standInManifest;
    ResourceHooks::saveNetAssetBundleManifestToCache = standInStaging;
}

// A bundle fetched again (here its cached file has the wrong length) loses its record on the disk
// before its new bytes are moved into place: a crash between the two must not leave a record that
// vouches for bytes not flushed yet. A list that cannot be written then asks before any fetch.
TEST_F(StartUpTest, ABundleFetchedAgainLosesItsRecordBeforeItsNewBytesArrive) {
    AppFramework::ResetToStandIns(AppFramework::CoreServices::Get());
    auto& ui = coretest::StandIn<AppFramework::StandInUi>(AppFramework::CoreServices::Get().ui);
    manager().ABLoadMgrInit([] {});
    ASSERT_TRUE(FramesUntil([] { return BundleLoadManager::IsBundleInitOk(); }));
    const std::string dp = ResourceUpdateModule::DPath_Url_WithPlatformNameWithBackSlant();
    base::WriteAllText(dp + "b110.orbit3d", "cut");
    m().ReadFileListJsonVerify();

    updatetest::FailingFiles files;
    bool recordedAtMove = true;
    UpdateFiles::Ops& ops = UpdateFiles::Current();
    ops.move = [&, real = ops.move](const std::filesystem::path& from, const std::filesystem::path& to) {
        if (to.filename() == "b110.orbit3d") {
            const FileListTable onDisk = ReadFileListText(base::ReadAllText(dp + "FileList_verify.json"));
            recordedAtMove = std::any_of(onDisk.begin(), onDisk.end(), [](const auto& e) { return e.first == "b110.orbit3d"; });
        }
        real(from, to);
    };
    files.Fail(updatetest::FailingFiles::Op::Write, "FileList_verify.json", ENOSPC);
    bool done = false;
    manager().ABLoadMgrInit([&] { done = true; });
    ASSERT_TRUE(FramesUntil([&] { return ui.boxesShown == 1; }));
    EXPECT_NE(ui.boxes.back().content.find(std::strerror(ENOSPC)), std::string::npos) << ui.boxes.back().content;
    Frames(10);
    EXPECT_EQ(BundleRequests(), 25) << "nothing fetched while the old record stands";
    files.Heal();
    ASSERT_TRUE(ui.PressOK());
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    EXPECT_FALSE(recordedAtMove);
    EXPECT_EQ(BundleRequests(), 1 + 25) << "the first start's 25, then the cut one";
    const FileListTable verify = ReadFileListText(base::ReadAllText(dp + "FileList_verify.json"));
    EXPECT_EQ(verify.size(), 25u);
    EXPECT_EQ(base::ReadAllText(dp + "b110.orbit3d"), base::ReadAllText(served_ / "Android" / "b110.orbit3d"));
}

}  // namespace
