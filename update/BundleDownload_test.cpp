// The bundle loader's downloads through HttpDownloader against a loopback resource server that
// serves a fixture written by the bundle builder.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"
#include "data/StringConst.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/LogCapture.h"
#include "resources/bundles/LoadedAB.h"
#include "resources/testing/TestSupport.h"
#include "tools/devserver/http/HttpTestServer.h"
#include "update/HttpDownloader.h"
#include "update/ResourceUpdateModule.h"
#include "update/UpdateInstall.h"
#include "update/testing/NetworkPacing.h"

namespace {

using resources::testing::BundleFixture;
using resources::testing::Bytes;

class LoopbackDownloadTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        WrenGame::Network::InstallBundleDownloader();
        WrenGame::Network::HttpDownloader::TickSource() = [this] { return tick_.load(); };
        server_.SetClock([this] { return gameSeconds_.load(); });
        AssetBundleModule::SetSourceAssetBundleURL(server_.BaseUrl());
        std::vector<engine::BuiltBundle> built = {
            engine::BundleBuilder::BuildFromFiles({{"Main.lua", Bytes("m"), ""}}, {"lua.orbit3d", "", {}}),
            engine::BundleBuilder::BuildFromFiles({{"e.txt", Bytes("e"), ""}}, {"extra.orbit3d", "", {}})};
        for (const auto& b : built) engine::BundleBuilder::Write(b, served_ / "Android");
        engine::BundleBuilder::Write(engine::BundleBuilder::BuildManifest(built, "Android"), served_ / "Android");
    }
    // Frames until the condition holds, within a generous real-time bound. A frame moves the
    // downloader's tick clock a second and game time `dt`, but only while no request is on its
    // way over the loopback; the server paces its drips on that game time.
    bool FramesUntil(const std::function<bool()>& done, float dt = 1.0f / 60.0f) {
        return nettest::FramesUntil(done, [this, dt](bool clocksMove) {
            if (clocksMove) {
                tick_ += 1000;
                gameSeconds_ = gameSeconds_ + dt;
            }
            Frames(1, clocksMove ? dt : 0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }

    int requests() const { return static_cast<int>(server_.Log().size()); }
    // A fresh update module installed, its bundle writes through SaveBytesToFile.
    static void InstallVerifyingUpdate() {
        ResourceUpdateModule::ResetForTests();
        ResourceUpdateModule::SetPlatformFolder("Android");
        InstallUpdate();
        ResourceHooks::saveBytesToFile = [](const std::string& name, const std::vector<std::uint8_t>& bytes) {
            ResourceUpdateModule::SaveBytesToFile(name, bytes);
        };
    }

    std::filesystem::path served_ = dir_.path() / "server";
    // The resource server: the served folder under "/res".
    devserver::HttpTestServer server_{served_, "/res"};
    std::atomic<std::uint64_t> tick_{1'000'000};
    std::atomic<double> gameSeconds_{0.0};
    engine::LogCapture log_;
};

TEST_F(LoopbackDownloadTest, TheManifestDownloadsAndAFailedBundleShowsOneBoxUntilTheRetry) {
    auto& m = Init();
    ASSERT_TRUE(FramesUntil([&] { return m.AssetBundleManifestObject != nullptr; }));
    EXPECT_EQ(m.AssetBundleManifestObject->GetAllAssetBundles(), (std::vector<std::string>{"lua.orbit3d", "extra.orbit3d"}));
    EXPECT_EQ(AssetBundleModule::LoadedBundles.at("Android")->Type, LoadedABType::RESIDENT);

    server_.SetStatus("*", 500);
    const int before = requests();
    m.DownLoadAssetBundle("extra.orbit3d", nullptr);
    ASSERT_TRUE(FramesUntil([&] { return m.DownloadFailed; }));
    EXPECT_EQ(requests() - before, 5) << "five attempts with the one base address";
    Frames(30);
    auto& boxes = ResourceHooks::StandInMessageBoxes();
    EXPECT_EQ(boxes.shownCount, 1);
    EXPECT_FALSE(m.IsInDownLoadList("extra.orbit3d"));

    server_.ClearRule("*");
    ASSERT_TRUE(boxes.PressOK());
    ASSERT_TRUE(FramesUntil([&] { return m.IsInDownLoadList("extra.orbit3d"); }));
    EXPECT_EQ(base::ReadAllBytes(ResourceHooks::dpathUrl() + "Android/extra.orbit3d"),
              base::ReadAllBytes(served_ / "Android/extra.orbit3d"));
    EXPECT_EQ(boxes.shownCount, 1);
}


// The retry box's OK restarts the downloads that ended failed; one still on its attempts (between
// two of them, its error set) keeps its downloader instead of a second download beside it.
TEST_F(LoopbackDownloadTest, OkRetriesTheFailedDownloadsAndLeavesARunningOneOnItsAttempts) {
    auto& m = Init();
    ASSERT_TRUE(FramesUntil([&] { return m.AssetBundleManifestObject != nullptr; }));
    server_.SetStatus("*", 500);
    m.DownLoadAssetBundle("extra.orbit3d", nullptr);
    // The second starts as the first waits its last 8 s: it is between attempts when the first ends.
    ASSERT_TRUE(FramesUntil([&] { return server_.Count("GET", "/res/Android/extra.orbit3d") == 4; }));
    m.DownLoadAssetBundle("lua.orbit3d", nullptr);
    auto& boxes = ResourceHooks::StandInMessageBoxes();
    ASSERT_TRUE(FramesUntil([&] { return !boxes.open.empty(); }));
    ASSERT_EQ(boxes.open.size(), 1u);
    EXPECT_EQ(boxes.open.back().text, StringConst::GetText(108).value_or("?") + "\nextra.orbit3d: " +
                                          AssetBundleModule::DownloadTasks.at("extra.orbit3d")->downloader->error());
    const auto running = AssetBundleModule::DownloadTasks.at("lua.orbit3d");
    ASSERT_FALSE(running->IsDone());
    ASSERT_FALSE(running->downloader->error().empty()) << "between two attempts";
    const auto* before = running->downloader.get();

    server_.ClearRule("*");
    ASSERT_TRUE(boxes.PressOK());
    EXPECT_EQ(running->downloader.get(), before);
    ASSERT_TRUE(FramesUntil([&] { return m.IsInDownLoadList("extra.orbit3d") && m.IsInDownLoadList("lua.orbit3d"); }));
    EXPECT_EQ(server_.Count("GET", "/res/Android/lua.orbit3d"), 5) << "one download: four failures, then served";
    EXPECT_EQ(boxes.shownCount, 1);
}

// A reset (the clear-cache road) while the retry box is up takes the failure with its tasks: the
// next download is not stopped behind a box that names the old one.
TEST_F(LoopbackDownloadTest, AResetWhileTheRetryBoxIsUpLeavesNoFailureBehind) {
    auto& m = Init();
    ASSERT_TRUE(FramesUntil([&] { return m.AssetBundleManifestObject != nullptr; }));
    server_.SetStatus("*", 500);
    m.DownLoadAssetBundle("extra.orbit3d", nullptr);
    auto& boxes = ResourceHooks::StandInMessageBoxes();
    ASSERT_TRUE(FramesUntil([&] { return !boxes.open.empty(); }));
    m.AssetBundleModuleReset();
    boxes.open.clear();  // the reset's own box clearing

    server_.ClearRule("*");
    m.DownLoadAssetBundle("extra.orbit3d", nullptr);
    ASSERT_TRUE(FramesUntil([&] { return m.IsInDownLoadList("extra.orbit3d"); }));
    EXPECT_EQ(boxes.shownCount, 1) << "no box for a failure that is gone";
    EXPECT_EQ(base::ReadAllBytes(ResourceHooks::dpathUrl() + "Android/extra.orbit3d"),
              base::ReadAllBytes(served_ / "Android/extra.orbit3d"));
}

// A bundle of the verified server list that arrives with other bytes (corrupt, truncated by a
// proxy, an error page) is never written: the download counts as failed, the retry box shows,
// and the cache keeps what it had until the right bytes come.
TEST_F(LoopbackDownloadTest, ABundleThatDoesNotMatchTheVerifiedListIsNeverWritten) {
    InstallVerifyingUpdate();
    auto& update = ResourceUpdateModule::GetInst();
    const std::string good = base::ReadAllText(served_ / "Android/extra.orbit3d");
    const std::string list = "{\"extra.orbit3d\":{\"name\":\"extra.orbit3d\",\"size\":" + std::to_string(good.size()) +
                             ",\"MD5\":\"" + MD5Job::Md5Sum(good) + "\"}}";
    const std::string dp = ResourceUpdateModule::DPath_Url_WithPlatformName();
    base::CreateDirectories(dp);
    base::WriteAllText(dp + "/FileList.json", list);
    base::WriteAllText(dp + "/FileList.json.md5", MD5Job::Md5Sum(list) + "\n");
    update.CheckFileListMD5();
    ASSERT_TRUE(update.IsFileListMd5Ok());
    update.ReadFileList();
    base::WriteAllText(dp + "/extra.orbit3d", "cached");

    auto& m = Init();
    ASSERT_TRUE(FramesUntil([&] { return m.AssetBundleManifestObject != nullptr; }));
    auto& boxes = ResourceHooks::StandInMessageBoxes();
    struct Fault {
        const char* what;
        std::string body;
    };
    // A body longer than the declared size stops where it passes it: the bundle streams to the
    // disk and never grows past what the list says.
    const std::string tooLong = "Download larger than its limit of " + std::to_string(good.size()) + " bytes";
    for (const Fault& f : {Fault{"corrupt", std::string(good.size(), 'x')}, Fault{"short", good.substr(0, good.size() / 2)},
                           Fault{"longer than declared", good + std::string(4 << 20, 'x')}}) {
        SCOPED_TRACE(f.what);
        log_.Clear();
        server_.PutFile("Android/extra.orbit3d", f.body);
        const int shown = boxes.shownCount;
        m.DownLoadAssetBundle("extra.orbit3d", nullptr);
        ASSERT_TRUE(FramesUntil([&] { return m.DownloadFailed; }));
        Frames(2);
        EXPECT_EQ(boxes.shownCount, shown + 1) << "the retry box";
        EXPECT_EQ(base::ReadAllText(dp + "/extra.orbit3d"), "cached");
        bool stopped = false;
        for (const auto& line : log_.Messages(engine::LogType::Warning)) stopped |= line.find(tooLong) != std::string::npos;
        EXPECT_EQ(stopped, std::string(f.what) == "longer than declared");
        server_.RemoveFile("Android/extra.orbit3d");
        ASSERT_TRUE(boxes.PressOK());
        ASSERT_TRUE(FramesUntil([&] { return m.IsInDownLoadList("extra.orbit3d"); }));
        EXPECT_EQ(base::ReadAllText(dp + "/extra.orbit3d"), good);
        base::WriteAllText(dp + "/extra.orbit3d", "cached");
        EXPECT_EQ(base::ListFiles(dp).size(), 3u) << "the list, its MD5 file and the bundle: no partial file left";
    }
    ResourceUpdateModule::ResetForTests();
}

class Host : public engine::Behaviour {};

// Every file in a folder (relative name -> bytes): what the cache holds.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& f : base::ListFiles(folder, true))
        files[std::filesystem::relative(f, folder).generic_string()] = base::ReadAllText(f);
    return files;
}

// Each fault of the update server on each of the update's downloads: the file list's MD5 file and
// the list (the 111 box), and a bundle of the verified list (the 108 box). A fault ends in the
// retry box with the cache as it was (nothing partial, no temporary file), and OK after the
// fault is gone brings the right file (a refused base address stays refused). Frames are a
// twentieth of a second of game time while no request is on its way, so a stall reaches the
// downloader's no-progress limit in 200 frames, while a drip, a byte every quarter second of game
// time, keeps moving however long it lasts.
TEST_F(LoopbackDownloadTest, EveryServerFaultEndsInTheRetryBoxAndLeavesTheCacheIntact) {
    InstallVerifyingUpdate();
    auto& ui = dynamic_cast<AppFramework::StandInUi&>(*AppFramework::CoreServices::Get().ui);
    auto& bundleBoxes = ResourceHooks::StandInMessageBoxes();
    const std::string good = base::ReadAllText(served_ / "Android/extra.orbit3d");
    auto listOf = [](const std::string& md5, std::size_t size) {
        return "{\"extra.orbit3d\":{\"name\":\"extra.orbit3d\",\"size\":" + std::to_string(size) + ",\"MD5\":\"" + md5 + "\"}}";
    };
    const std::string oldList = listOf(MD5Job::Md5Sum("cached"), 6);
    const std::string newList = listOf(MD5Job::Md5Sum(good), good.size());
    const std::map<std::string, std::string> served = {
        {"Android/FileList.json", newList}, {"Android/FileList.json.md5", MD5Job::Md5Sum(newList) + "\n"}};
    const std::string dp = ResourceUpdateModule::DPath_Url_WithPlatformName();
    const std::string closedBase = "http://127.0.0.1:" + std::to_string(devserver::HttpTestServer::ClosedPort()) + "/res/";
    auto until = [&](const std::function<bool()>& done) { return FramesUntil(done, 0.05f); };
    const auto dripPause = std::chrono::milliseconds(250);
    auto& m = Init();
    ASSERT_TRUE(until([&] { return m.AssetBundleManifestObject != nullptr; }));

    enum class Kind { Status404, Status500, Truncated, Corrupt, Stall, Drip, DripWrongBytes, Refused, FailThenServe };
    struct Fault {
        const char* what;
        Kind kind;
        bool box;  // a drip that keeps moving is no fault: it completes
    };
    const Fault faults[] = {
        {"404", Kind::Status404, true},          {"500", Kind::Status500, true},
        {"truncated", Kind::Truncated, true},    {"corrupt", Kind::Corrupt, true},
        {"stall", Kind::Stall, true},            {"slow drip", Kind::Drip, false},
        {"slow drip of wrong bytes", Kind::DripWrongBytes, true}, {"five failures then served", Kind::FailThenServe, true},
        // Last: a retry keeps its downloader's base address, so it stays on the closed port.
        {"refused", Kind::Refused, true},
    };
    const char* targets[] = {"Android/FileList.json.md5", "Android/FileList.json", "Android/extra.orbit3d"};
    for (const std::string target : targets) {
        const bool bundle = target.ends_with(".orbit3d");
        for (const Fault& f : faults) {
            SCOPED_TRACE(target + ": " + f.what);
            engine::LogCapture log;
            for (const auto& [file, body] : served) server_.PutFile(file, body);
            server_.RemoveFile("Android/extra.orbit3d");
            // The cache before: an older list that matches its MD5 file, and a cached bundle.
            std::filesystem::remove_all(dp);
            base::CreateDirectories(dp);
            const std::string cachedList = bundle ? newList : oldList;
            base::WriteAllText(dp + "/FileList.json", cachedList);
            base::WriteAllText(dp + "/FileList.json.md5", MD5Job::Md5Sum(cachedList) + "\n");
            base::WriteAllText(dp + "/extra.orbit3d", "cached");
            const auto before = Snapshot(dp);
            ResourceUpdateModule::ResetForTests();
            ResourceUpdateModule::SetPlatformFolder("Android");
            auto& update = ResourceUpdateModule::GetInst();
            update.Host = engine::GameObject::Create("ResourceUpdateModule")->AddComponent<Host>();
            std::string url = server_.BaseUrl();
            url.pop_back();
            update.Url = url;
            if (bundle) {
                update.CheckFileListMD5();
                ASSERT_TRUE(update.IsFileListMd5Ok());
                update.ReadFileList();
            }
            const std::string body = bundle ? good : served.at(target);
            std::string wrong = body;
            for (char& c : wrong) c = c == 'x' ? 'y' : 'x';
            switch (f.kind) {
                case Kind::Status404: server_.SetStatus(target, 404); break;
                case Kind::Status500: server_.SetStatus(target, 500); break;
                case Kind::Truncated: server_.Truncate(target, body.size() / 2); break;
                case Kind::Corrupt: server_.Corrupt(target); break;
                case Kind::Stall: server_.Stall(target); break;
                case Kind::Drip: server_.Drip(target, 1, dripPause); break;
                case Kind::DripWrongBytes:
                    server_.PutFile(target, wrong);
                    server_.Drip(target, 1, dripPause);
                    break;
                case Kind::Refused:
                    if (bundle) AssetBundleModule::SetSourceAssetBundleURL(closedBase);
                    update.Url = closedBase.substr(0, closedBase.size() - 1);
                    break;
                case Kind::FailThenServe: server_.FailTimes(target, 5); break;
            }
            const int uiShown = ui.boxesShown, bundleShown = bundleBoxes.shownCount;
            auto boxShown = [&] { return bundle ? bundleBoxes.shownCount > bundleShown : ui.boxesShown > uiShown; };
            auto fetched = [&] {
                return bundle ? m.IsInDownLoadList("extra.orbit3d") && base::ReadAllText(dp + "/extra.orbit3d") == good
                              : update.IsFileListMd5Ok() && update.DownloadFileTxtOk();
            };
            const float startedAt = engine::Time::time();
            if (bundle) m.DownLoadAssetBundle("extra.orbit3d", nullptr);
            else update.TryDownloadFileTxt(true);
            if (f.box) {
                ASSERT_TRUE(until(boxShown));
                Frames(3, 0.25f);
                EXPECT_EQ(bundle ? bundleBoxes.shownCount - bundleShown : ui.boxesShown - uiShown, 1);
                const std::string text = bundle ? bundleBoxes.open.back().text : ui.shownBoxes.back().content;
                // The bundle module's box names the bundle below its text.
                if (bundle) EXPECT_TRUE(text.starts_with(StringConst::GetText(108).value_or("?") + "\nextra.orbit3d: ")) << text;
                else EXPECT_EQ(text, StringConst::GetText(111).value_or(text));
                const auto after = Snapshot(dp);
                if (bundle) {
                    EXPECT_EQ(after, before) << "the cache as it was";
                } else {
                    // The list's pair is compared on disk: a whole file as it came may stand in
                    // it (the MD5 file before a failed list), never a part of one. A list that
                    // came whole but does not read is taken out, so no later start trusts it.
                    const bool dropped = after.count("FileList.json") == 0;
                    EXPECT_TRUE(!dropped || target == "Android/FileList.json");
                    ASSERT_EQ(after.size() + (dropped ? 1 : 0), before.size());
                    for (const auto& [name, content] : after) {
                        if (name == "extra.orbit3d") EXPECT_EQ(content, "cached");
                        else EXPECT_TRUE(content == before.at(name) || content.size() == served.at("Android/" + name).size()) << name;
                    }
                }
                EXPECT_FALSE(fetched());
                EXPECT_EQ(log.Contains(engine::LogType::Warning, "HttpDownloader timeout"), f.kind == Kind::Stall);
                // The fault goes (five failures pass by themselves); OK fetches the right file.
                if (f.kind != Kind::FailThenServe) server_.ClearRule(target);
                server_.Release();
                server_.PutFile(target, body);
                if (bundle) server_.RemoveFile(target);
                if (f.kind == Kind::Refused) {
                    // The retry keeps the downloader it had, closed port and all: the test drops
                    // the waiting routine and its box (the box is unique by its text).
                    AssetBundleModule::SetSourceAssetBundleURL(server_.BaseUrl());
                    update.Host->StopAllCoroutines();
                    if (!bundle) ui.CloseUI();
                    continue;
                }
                ASSERT_TRUE(bundle ? bundleBoxes.PressOK() : ui.PressOK());
                ASSERT_TRUE(until(fetched));
            } else {
                ASSERT_TRUE(until(fetched));
                EXPECT_FALSE(boxShown());
                EXPECT_FALSE(log.Contains(engine::LogType::Warning, "HttpDownloader"));
                // The list and the bundle drip for longer than the no-progress limit (the MD5
                // file's 33 bytes are too few to).
                if (!target.ends_with(".md5")) {
                    EXPECT_GT(engine::Time::time() - startedAt, WrenGame::Network::HttpDownloader::kNoProgressSeconds)
                        << "the whole drip outlasts the no-progress limit";
                }
                server_.ClearRule(target);
            }
            if (!bundle) {
                EXPECT_EQ(base::ReadAllText(dp + "/FileList.json"), newList);
                EXPECT_EQ(base::ReadAllText(dp + "/FileList.json.md5"), served.at("Android/FileList.json.md5"));
            }
            EXPECT_EQ(Snapshot(dp).size(), before.size()) << "no temporary file left";
        }
    }
    ResourceUpdateModule::ResetForTests();
}

// The update module's reset waits out the bundle loads in progress: the download reset, the
// bundle module's reset and the network's close come only after the load has answered, so no
// load finishes into a module that was just emptied.
TEST_F(BundleFixture, TheUpdateResetWaitsForTheBundleLoadsInProgress) {
    Package({{"ui.orbit3d", "", {"common.orbit3d"}, {{"u.txt", Bytes("u"), ""}}},
             {"common.orbit3d", "", {}, {{"c.txt", Bytes("c"), ""}}}});
    auto& m = Init();
    ResourceUpdateModule::ResetForTests();
    std::vector<std::string> order;
    auto& seams = ResourceUpdateModule::Seams();
    seams.gameManagerAlive = [] { return false; };
    seams.resetDownload = [&] {
        order.push_back("ResetDownload loaded:" + std::to_string(AssetBundleModule::LoadedBundles.count("ui.orbit3d")));
    };
    seams.netClose = [&] { order.push_back("Net.Close loaded:" + std::to_string(AssetBundleModule::LoadedBundles.size())); };
    m.LoadAssetBundleInternal("ui.orbit3d", "owner", LoadedABType::NONE, [&](const std::shared_ptr<LoadedAB>& r) {
        order.push_back(r ? "loaded " + r->name : "load failed");
    });
    ASSERT_TRUE(m.IsLoadingAB());
    auto* host = engine::GameObject::Create("ResourceUpdateModule")->AddComponent<Host>();
    host->StartCoroutine(ResourceUpdateModule::GetInst().Reset());
    EXPECT_TRUE(order.empty()) << "nothing is torn down while the load runs";
    for (int i = 0; i < 20 && order.size() < 3; ++i) Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"loaded ui.orbit3d", "ResetDownload loaded:1", "Net.Close loaded:0"}));
    EXPECT_FALSE(m.IsLoadingAB());
    EXPECT_TRUE(AssetBundleModule::LoadedBundles.empty()) << "the bundle module reset after the load";
    ResourceUpdateModule::ResetForTests();
}

}  // namespace
