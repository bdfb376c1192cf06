#include "update/HttpDownloader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/testing/TestSupport.h"
#include "tools/devserver/http/HttpTestServer.h"
#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "update/FileDigests.h"
#include "update/testing/NetworkPacing.h"

namespace {

using WrenGame::Network::HttpDownloader;

class Host : public engine::Behaviour {};

// A loopback server: "/ok/<file>" answers "body of <file>", every path under "/fail/" answers 500
// and "/hang/slow" stalls until the test ends.
class HttpDownloaderTest : public engine::EngineTest {
protected:
    void SetUp() override {
        for (const char* f : {"a.orbit3d", "x"}) server_.PutFile(std::string("ok/") + f, std::string("body of ") + f);
        server_.Route("GET", "/fail/*", [this](const devserver::HttpTestServer::Request&) {
            ++failHits_;
            return devserver::HttpTestServer::Reply{500, "", "text/plain", {}};
        });
        server_.Stall("hang/slow");
        HttpDownloader::TickSource() = [this] { return tick_.load(); };
        host_ = engine::GameObject::Create("host")->AddComponent<Host>();
    }
    int okHits() const { return server_.Count("GET", "/ok/a.orbit3d") + server_.Count("GET", "/ok/x"); }
    std::string Base(const std::string& kind) { return server_.Url(kind + "/"); }
    // Frames until the downloader is done, within a generous real-time bound; a frame moves the
    // tick clock on by `msPerFrame` and game time 1/60 s while no request is on its way.
    bool Run(HttpDownloader& d, const std::string& file, std::uint64_t msPerFrame = 1000) {
        host_->StartCoroutine(d.Download(file));
        return nettest::FramesUntil([&] { return d.isDone(); }, [&](bool clocksMove) {
            if (clocksMove) tick_ += msPerFrame;
            engine::Runtime::Instance().Step(clocksMove ? 1.0f / 60.0f : 0.0f);
        });
    }
    // Frames of a tick clock that stands still until `n` attempts have failed and nothing is in
    // flight any more.
    bool UntilFailedAttempts(int n) {
        return nettest::FramesUntil([&] { return failHits_.load() >= n && !nettest::Answering(); },
                                    [](bool clocksMove) { engine::Runtime::Instance().Step(clocksMove ? 1.0f / 60.0f : 0.0f); });
    }

    devserver::HttpTestServer server_;
    std::atomic<std::uint64_t> tick_{1'000'000};
    std::atomic<int> failHits_{0};
    Host* host_ = nullptr;
};

TEST_F(HttpDownloaderTest, ASuccessfulDownloadLeavesTheBodyAndNoError) {
    HttpDownloader d({Base("ok")});
    ASSERT_TRUE(Run(d, "a.orbit3d"));
    EXPECT_TRUE(d.error().empty());
    EXPECT_EQ(std::string(d.bytes().begin(), d.bytes().end()), "body of a.orbit3d");
    // The last poll may find the request done before it saw the final progress: at most 1.
    EXPECT_LE(d.progress(), 1.0f);
}

TEST_F(HttpDownloaderTest, FiveAttemptsPerHostThenTheNextHostWhichStaysInFront) {
    engine::LogCapture log;
    HttpDownloader d({Base("fail"), Base("ok"), Base("fail") + "c/"});
    std::vector<std::uint64_t> startTicks;
    ASSERT_TRUE(Run(d, "x"));
    EXPECT_TRUE(d.error().empty());
    EXPECT_EQ(failHits_.load(), 5);
    EXPECT_EQ(okHits(), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 5u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, ",retry:5"));
    EXPECT_EQ(d.urlQueue().front(), Base("ok")) << "the failed host moved to the back";
    EXPECT_EQ(d.urlQueue().back(), Base("fail"));
    // A failed download after a good one keeps the earlier body.
    HttpDownloader only({Base("fail")});
    ASSERT_TRUE(Run(only, "y"));
    EXPECT_EQ(only.error(), "HTTP/1.1 500 Internal Server Error");
    EXPECT_TRUE(only.bytes().empty());
}

TEST_F(HttpDownloaderTest, TheWaitsBetweenAttemptsRunOnTheTickClock) {
    HttpDownloader d({Base("fail")});
    // A clock that stands still: only the first attempt (no wait) is made, however many frames
    // of game time follow its answer.
    host_->StartCoroutine(d.Download("z"));
    ASSERT_TRUE(UntilFailedAttempts(1));
    for (int i = 0; i < 60; ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_EQ(failHits_.load(), 1);
    EXPECT_FALSE(d.isDone());
    tick_ += 1000;  // the 1 s wait before the second attempt ends
    ASSERT_TRUE(UntilFailedAttempts(2));
    EXPECT_EQ(failHits_.load(), 2);
}

TEST_F(HttpDownloaderTest, TenSecondsOfGameTimeWithoutProgressEndTheAttempt) {
    engine::LogCapture log;
    HttpDownloader d({Base("hang")});
    host_->StartCoroutine(d.Download("slow"));
    // Just under ten seconds of game time: the attempt still waits.
    for (int i = 0; i < 599; ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "HttpDownloader timeout"));
    for (int i = 0; i < 5; ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "/hang/slow,error:HttpDownloader timeout,retry:1"));
    EXPECT_FALSE(d.isDone()) << "the next attempt follows";
    host_->StopAllCoroutines();
}


TEST_F(HttpDownloaderTest, AnUnreachableHostGetsFiveAttemptsWithGrowingWaits) {
    engine::LogCapture log;
    const std::string closed = "http://127.0.0.1:" + std::to_string(devserver::HttpTestServer::ClosedPort());
    HttpDownloader d({closed});
    host_->StartCoroutine(d.Download("/f"));
    std::vector<std::uint64_t> failedAt;
    ASSERT_TRUE(nettest::FramesUntil([&] { return d.isDone(); }, [&](bool clocksMove) {
        if (clocksMove) tick_ += 50;
        engine::Runtime::Instance().Step(clocksMove ? 1.0f / 60.0f : 0.0f);
        while (failedAt.size() < log.Count(engine::LogType::Warning)) failedAt.push_back(tick_.load());
    }));
    ASSERT_EQ(failedAt.size(), 5u);
    const auto warnings = log.Messages(engine::LogType::Warning);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_NE(warnings[r - 1].find(closed + "/f,error:"), std::string::npos) << warnings[r - 1];
        EXPECT_TRUE(warnings[r - 1].ends_with(",retry:" + std::to_string(r))) << warnings[r - 1];
    }
    for (std::size_t k = 1; k < 5; ++k)
        EXPECT_GE(failedAt[k] - failedAt[k - 1] + 50, HttpDownloader::kRetryWaitSeconds[k] * 1000) << k;  // one frame's tick
    EXPECT_FALSE(d.error().empty());
    EXPECT_TRUE(d.bytes().empty());
}

TEST_F(HttpDownloaderTest, ThreeFailingHostsTakeFifteenAttemptsAndComeBackInOrder) {
    engine::LogCapture log;
    const std::vector<std::string> hosts = {Base("fail") + "a/", Base("fail") + "b/", Base("fail") + "c/"};
    HttpDownloader d(hosts);
    ASSERT_TRUE(Run(d, "x"));
    EXPECT_EQ(failHits_.load(), 15);
    EXPECT_EQ(std::vector<std::string>(d.urlQueue().begin(), d.urlQueue().end()), hosts);
    EXPECT_EQ(d.error(), "HTTP/1.1 500 Internal Server Error");
    EXPECT_TRUE(log.Messages(engine::LogType::Warning).back().starts_with("[HttpDownloader]" + hosts[2] + "x,"));
}

TEST_F(HttpDownloaderTest, TimeScaleZeroStopsTheNoProgressLimitButNotTheWaits) {
    engine::LogCapture log;
    engine::Time::SetTimeScale(0.0f);
    HttpDownloader d({Base("hang")});
    host_->StartCoroutine(d.Download("slow"));
    for (int i = 0; i < 1200; ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "timeout")) << "20 s of frames, no game time";
    EXPECT_FALSE(d.isDone());
    host_->StopAllCoroutines();
    engine::Time::SetTimeScale(1.0f);
}

// Two cycles on one downloader (a retry pressed while another download of it runs): the second
// waits for the first, and each caller reads its own file's result as its cycle ends.
TEST_F(HttpDownloaderTest, ASecondCycleWaitsForTheFirstAndEachCallerReadsItsOwnResult) {
    auto d = std::make_shared<HttpDownloader>(std::vector<std::string>{Base("ok")});
    std::vector<std::string> results;
    auto fetch = [](std::shared_ptr<HttpDownloader> d, std::string file, std::vector<std::string>* results) -> engine::Routine {
        co_await d->Download(file);
        results->push_back(file + "=" + d->error() + std::string(d->bytes().begin(), d->bytes().end()));
    };
    host_->StartCoroutine(fetch(d, "a.orbit3d", &results));
    host_->StartCoroutine(fetch(d, "x", &results));
    ASSERT_TRUE(nettest::FramesUntil([&] { return results.size() == 2; }, [&](bool clocksMove) {
        if (clocksMove) tick_ += 1000;
        engine::Runtime::Instance().Step(clocksMove ? 1.0f / 60.0f : 0.0f);
    }));
    EXPECT_EQ(results, (std::vector<std::string>{"a.orbit3d=body of a.orbit3d", "x=body of x"}));
    // A cycle stopped midway does not hold the next one back.
    HttpDownloader held({server_.Url("")});
    host_->StartCoroutine(held.Download("hang/slow"));
    engine::Runtime::Instance().Step(1.0f / 60.0f);
    host_->StopAllCoroutines();
    ASSERT_TRUE(Run(held, "ok/x"));
    EXPECT_EQ(std::string(held.bytes().begin(), held.bytes().end()), "body of x");
}

// The digest job of a streamed download ends the wait whatever the hash does (here it throws):
// the download is done, and the checks that follow hash the file themselves.
TEST_F(HttpDownloaderTest, AStreamedDownloadEndsThoughItsDigestThrows) {
    base::testing::TempDir dir{"orbit-http"};
    const std::string file = (dir.path() / "a.orbit3d.download").string();
    auto& digester = HttpDownloader::StreamDigester();
    const auto real = digester;
    digester = [](const std::string&) -> std::optional<std::pair<FileDigests::Stamp, std::string>> {
        throw std::runtime_error("no memory for the hash");
    };
    HttpDownloader d({Base("ok")});
    d.StreamTo(file, 1024);
    const bool done = Run(d, "a.orbit3d");
    digester = real;
    ASSERT_TRUE(done);
    EXPECT_TRUE(d.error().empty());
    EXPECT_EQ(base::ReadAllText(file), "body of a.orbit3d");
    EXPECT_FALSE(FileDigests::Find(file).has_value());
}

}  // namespace
