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

}  // namespace
