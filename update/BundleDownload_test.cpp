// The bundle loader's downloads through HttpDownloader against a loopback resource server that
// serves a fixture written by the bundle builder.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/assets/AssetBundleManifest.h"
#include "resources/bundles/LoadedAB.h"
#include "resources/testing/TestSupport.h"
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
        served_ = dir_.path() / "server";
        server_.Get(R"(/res/Android/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            auto path = base::SafeJoin(served_ / "Android", req.matches[1].str());
            if (failing_ || !path || !base::FileExists(*path)) {
                res.status = 500;
                return;
            }
            auto bytes = base::ReadAllBytes(*path);
            res.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        AssetBundleModule::SetSourceAssetBundleURL("http://127.0.0.1:" + std::to_string(port_) + "/res");
        std::vector<engine::BuiltBundle> built = {
            engine::BundleBuilder::BuildFromFiles({{"Main.lua", Bytes("m"), ""}}, {"lua.orbit3d", "", {}}),
            engine::BundleBuilder::BuildFromFiles({{"e.txt", Bytes("e"), ""}}, {"extra.orbit3d", "", {}})};
        for (const auto& b : built) engine::BundleBuilder::Write(b, served_ / "Android");
        engine::BundleBuilder::Write(engine::BundleBuilder::BuildManifest(built, "Android"), served_ / "Android");
    }
    void TearDown() override {
        server_.stop();
        thread_.join();
        BundleFixture::TearDown();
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

    std::filesystem::path served_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<std::uint64_t> tick_{1'000'000};
    std::atomic<int> requests_{0};
    std::atomic<bool> failing_{false};
};

TEST_F(LoopbackDownloadTest, TheManifestDownloadsAndAFailedBundleShowsOneBoxUntilTheRetry) {
    auto& m = Init();
    ASSERT_TRUE(FramesUntil([&] { return m.AssetBundleManifestObject != nullptr; }));
    EXPECT_EQ(m.AssetBundleManifestObject->GetAllAssetBundles(), (std::vector<std::string>{"lua.orbit3d", "extra.orbit3d"}));
    EXPECT_EQ(AssetBundleModule::LoadedBundles.at("Android")->Type, LoadedABType::RESIDENT);

    failing_ = true;
    const int before = requests_;
    m.DownLoadAssetBundle("extra.orbit3d", nullptr);
    ASSERT_TRUE(FramesUntil([&] { return m.DownloadFailed; }));
    EXPECT_EQ(requests_ - before, 5) << "five attempts with the one base address";
    Frames(30);
    auto& boxes = ResourceHooks::StandInMessageBoxes();
    EXPECT_EQ(boxes.shownCount, 1);
    EXPECT_FALSE(m.IsInDownLoadList("extra.orbit3d"));

    failing_ = false;
    ASSERT_TRUE(boxes.PressOK());
    ASSERT_TRUE(FramesUntil([&] { return m.IsInDownLoadList("extra.orbit3d"); }));
    EXPECT_EQ(base::ReadAllBytes(ResourceHooks::dpathUrl() + "Android/extra.orbit3d"),
              base::ReadAllBytes(served_ / "Android/extra.orbit3d"));
    EXPECT_EQ(boxes.shownCount, 1);
}

}  // namespace
