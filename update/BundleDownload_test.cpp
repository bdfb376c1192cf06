// The bundle loader's downloads through HttpDownloader against a loopback resource server that
// serves a fixture written by the bundle builder.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/assets/AssetBundleManifest.h"
#include "resources/bundles/LoadedAB.h"
#include "resources/testing/TestSupport.h"
#include "tools/devserver/http/HttpTestServer.h"
#include "update/HttpDownloader.h"
#include "update/ResourceUpdateModule.h"
#include "update/UpdateInstall.h"

namespace {

using resources::testing::BundleFixture;
using resources::testing::Bytes;

class LoopbackDownloadTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        WrenGame::Network::InstallBundleDownloader();
        WrenGame::Network::HttpDownloader::TickSource() = [this] { return tick_.load(); };
        AssetBundleModule::SetSourceAssetBundleURL(server_.BaseUrl());
        std::vector<engine::BuiltBundle> built = {
            engine::BundleBuilder::BuildFromFiles({{"Main.lua", Bytes("m"), ""}}, {"lua.orbit3d", "", {}}),
            engine::BundleBuilder::BuildFromFiles({{"e.txt", Bytes("e"), ""}}, {"extra.orbit3d", "", {}})};
        for (const auto& b : built) engine::BundleBuilder::Write(b, served_ / "Android");
        engine::BundleBuilder::Write(engine::BundleBuilder::BuildManifest(built, "Android"), served_ / "Android");
    }
    // Frames until the condition holds; each moves the downloader's tick clock on by a second.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            tick_ += 1000;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    int requests() const { return static_cast<int>(server_.Log().size()); }

    std::filesystem::path served_ = dir_.path() / "server";
    // The resource server: the served folder under "/res".
    devserver::HttpTestServer server_{served_, "/res"};
    std::atomic<std::uint64_t> tick_{1'000'000};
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


// A bundle of the verified server list that arrives with other bytes (corrupt, truncated by a
// proxy, an error page) is never written: the download counts as failed, the retry box shows,
// and the cache keeps what it had until the right bytes come.
TEST_F(LoopbackDownloadTest, ABundleThatDoesNotMatchTheVerifiedListIsNeverWritten) {
    ResourceUpdateModule::ResetForTests();
    ResourceUpdateModule::SetPlatformFolder("Android");
    InstallUpdate();
    ResourceHooks::saveBytesToFile = [](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        ResourceUpdateModule::SaveBytesToFile(name, bytes);
    };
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
    for (const Fault& f : {Fault{"corrupt", std::string(good.size(), 'x')}, Fault{"short", good.substr(0, good.size() / 2)}}) {
        SCOPED_TRACE(f.what);
        server_.PutFile("Android/extra.orbit3d", f.body);
        const int shown = boxes.shownCount;
        m.DownLoadAssetBundle("extra.orbit3d", nullptr);
        ASSERT_TRUE(FramesUntil([&] { return m.DownloadFailed; }));
        Frames(2);
        EXPECT_EQ(boxes.shownCount, shown + 1) << "the retry box";
        EXPECT_EQ(base::ReadAllText(dp + "/extra.orbit3d"), "cached");
        server_.RemoveFile("Android/extra.orbit3d");
        ASSERT_TRUE(boxes.PressOK());
        ASSERT_TRUE(FramesUntil([&] { return m.IsInDownLoadList("extra.orbit3d"); }));
        EXPECT_EQ(base::ReadAllText(dp + "/extra.orbit3d"), good);
        base::WriteAllText(dp + "/extra.orbit3d", "cached");
    }
    ResourceUpdateModule::ResetForTests();
}

}  // namespace
