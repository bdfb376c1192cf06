// The scripts' text downloads through HttpDownloader against an in-process loopback server.
#include "resources/DownloadManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/testing/TestSupport.h"
#include "tools/devserver/http/HttpTestServer.h"
#include "update/testing/NetworkPacing.h"
#include "update/HttpDownloader.h"

namespace {

using AppFramework::DownloadManager;
using WrenGame::Network::HttpDownloader;

// Every path answers its own name in UTF-8, except that the first `failures` requests get 500.
class DownloadManagerTest : public engine::EngineTest {
protected:
    // The handler counts failures_ down per request, whatever its path, so the downloader's own
    // retries use it up as well. Time for the downloader comes from tick_, which stands still
    // until RunUntil moves it: its waits pass in frames instead of real seconds.
    void SetUp() override {
        server_.Route("GET", "/*", [this](const devserver::HttpTestServer::Request& req) {
            // "slow" answers late enough that the test acts before the download can end.
            if (req.path.find("slow") != std::string::npos) std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (failures_ > 0) {
                --failures_;
                return devserver::HttpTestServer::Reply{500, "", "text/plain", {}};
            }
            return devserver::HttpTestServer::Reply{200, "Grüße aus " + req.path + " ✓", "text/plain; charset=utf-8", {}};
        });
        HttpDownloader::TickSource() = [this] { return tick_.load(); };
        WrenGame::Network::InstallBundleDownloader();
        manager_ = engine::GameObject::Create("GameManager")->AddComponent<DownloadManager>();
    }
    // No slash at the end, and HttpDownload adds none: a file named "slow-notice.txt" is asked for
    // as /filesslow-notice.txt. Tests that want a separator put it in the domain or the file name.
    std::string Domain() { return server_.BaseUrl() + "files"; }
    AppFramework::StandInUi& ui() { return static_cast<AppFramework::StandInUi&>(*AppFramework::CoreServices::Get().ui); }
    // Frames until `done` holds, within a generous real-time bound; the downloader's clock moves
    // a second a frame (past its waits) and game time 1/60 s, while no request is on its way.
    bool RunUntil(const std::function<bool()>& done) {
        // While a request is on its way the frame still runs, but with a step of zero and tick_
        // unchanged, so a slow answer cannot use up the downloader's waits.
        return nettest::FramesUntil(done, [this](bool clocksMove) {
            if (clocksMove) tick_ += 1000;
            engine::Runtime::Instance().Step(clocksMove ? 1.0f / 60.0f : 0.0f);
        });
    }

    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& r : server_.Log()) out.push_back(r.path);
        return out;
    }

    devserver::HttpTestServer server_;
    std::atomic<std::uint64_t> tick_{1'000'000};
    std::atomic<int> failures_{0};
    DownloadManager* manager_ = nullptr;
};

TEST_F(DownloadManagerTest, IdsCountUpTheUrlIsDomainPlusFileAndTheTextIsUtf8) {
    std::vector<std::string> got;
    // Both answer late: a loopback answer could otherwise end the first download before the second
    // one's overlay is counted.
    const int first = manager_->HttpDownload(Domain(), "slow-notice.txt", [&](const std::string& t) { got.push_back(t); }, 7);
    // Without a callback this download adds nothing to `got`. The server's log, checked at the
    // end, shows that its request went out and that the domain's slash was kept.
    const int second = manager_->HttpDownload(Domain() + "/", "slow-b.txt", nullptr, 7);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(ui().waiting[DownloadManager::kNormalWaiting], 2) << "one overlay show per download";
    ASSERT_TRUE(RunUntil([&] { return !got.empty() && !manager_->HasCallBack(2); }));
    EXPECT_EQ(got, (std::vector<std::string>{"Grüße aus /filesslow-notice.txt ✓"})) << "no separator is inserted";
    EXPECT_FALSE(manager_->HasCallBack(1));
    // The text can arrive before the overlay is taken down, so this is a wait of its own. Two
    // shows need two hides before the overlay is gone.
    ASSERT_TRUE(RunUntil([&] { return ui().waiting.empty(); }));
    EXPECT_EQ(ui().waitingShows, 2);
    EXPECT_EQ(ui().waitingHides, 2);
    EXPECT_EQ(ui().boxesShown, 0);
    const auto seen = paths();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "/files/slow-b.txt"), seen.end());
}

TEST_F(DownloadManagerTest, TwoFailedAttemptsThenSuccessAskTwiceAndCallOnce) {
    // Ten requests get 500: the first five end in box 1, the five after its OK end in box 2, and
    // the eleventh, after the second OK, gets the text.
    failures_ = 2 * 5;  // the downloader itself tries five times before it gives up
    int calls = 0;
    engine::LogCapture log;
    manager_->HttpDownload(Domain(), "/a.txt", [&](const std::string&) { ++calls; }, 3);
    for (int box = 1; box <= 2; ++box) {
        ASSERT_TRUE(RunUntil([&] { return ui().boxes.size() == 1; })) << "retry box " << box;
        EXPECT_EQ(ui().boxesShown, box);
        EXPECT_EQ(ui().boxes.back().title, "");
        ASSERT_TRUE(ui().PressOK());
        // The old box must be gone before the next round, or its wait for one open box would end
        // at once without a new failure.
        EXPECT_TRUE(ui().boxes.empty()) << "OK closes the box";
    }
    ASSERT_TRUE(RunUntil([&] { return calls == 1; }));
    ASSERT_TRUE(RunUntil([&] { return ui().waiting.empty(); }));
    // The overlay spans all three attempts: asking again neither shows it anew nor hides it in
    // between.
    EXPECT_EQ(ui().waitingShows, 1);
    EXPECT_EQ(ui().waitingHides, 1);
    int failures = 0;
    // The prefix leaves out errors logged by other code. What is counted is one line per attempt
    // given up, so two, not the ten failed requests.
    for (const auto& line : log.Messages(engine::LogType::Error)) failures += line.starts_with("[DownloadManager]") ? 1 : 0;
    EXPECT_EQ(failures, 2);
}

TEST_F(DownloadManagerTest, CancelGivesUpAndFailuresWithOneTextShareTheirBox) {
    // Far more than the ten requests two downloads can make at five tries each, so neither can
    // succeed.
    failures_ = 1000;
    int calls = 0;
    engine::LogCapture log;
    const int a = manager_->HttpDownload(Domain(), "/a.txt", [&](const std::string&) { ++calls; }, 3);
    const int b = manager_->HttpDownload(Domain(), "/b.txt", [&](const std::string&) { ++calls; }, 3);
    // The wait goes by the log because the first failure alone already opens the box; waiting for
    // the box could end before the second download has failed.
    ASSERT_TRUE(RunUntil([&] {
        int failures = 0;
        for (const auto& line : log.Messages(engine::LogType::Error)) failures += line.starts_with("[DownloadManager]") ? 1 : 0;
        return failures >= 2;
    }));
    EXPECT_EQ(ui().boxes.size(), 1u) << "the second failure follows the box already up";
    // One Cancel answers both downloads that share the box: both callbacks go unrun and are
    // removed, and each download hides its own overlay.
    ASSERT_TRUE(ui().PressCancel());
    ASSERT_TRUE(RunUntil([&] { return ui().waiting.empty(); }));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(manager_->HasCallBack(a));
    EXPECT_FALSE(manager_->HasCallBack(b));
    manager_->CloseCallBack(a);  // nothing to remove
    // An id that was never handed out. Like the repeated close of `a`, it must change nothing, so
    // the hides stay at one per download.
    manager_->CloseCallBack(99);
    EXPECT_EQ(ui().waitingHides, 2);
}

TEST_F(DownloadManagerTest, AClosedCallbackDropsTheText) {
    int calls = 0;
    const int id = manager_->HttpDownload(Domain(), "/slow.txt", [&](const std::string&) { ++calls; }, 1);
    // Closed before any frame has run, while the server still holds its answer back. This removes
    // the callback but does not stop the download.
    manager_->CloseCallBack(id);
    ASSERT_TRUE(RunUntil([&] { return ui().waiting.empty(); }));
    // Checked only once the overlay is gone; any earlier, zero calls could just mean that the text
    // had not arrived yet.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ui().waitingHides, 1) << "the download ran its course";
}

}  // namespace
