/*
 * Runs the manager against a local HTTP server and steps frames by hand, since notifications
 * arrive only when Update runs. Recorder stores the name, text and thread of each one, and
 * FramesUntil alternates frames with short sleeps until the expected result is there or time runs
 * out. The cases cover successful, failed and refused downloads, the shared callback and stopping
 * the worker.
 */
#include "core/ThreadManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/Files.h"
#include "core/testing/TestSupport.h"
#include "core/Util.h"
#include "tools/devserver/http/HttpTestServer.h"

using namespace AppFramework;

namespace {

// An HTTP server on loopback for the duration of a test: "/file.bin" and a 404 for the rest.
class LoopbackServer {
public:
    // The size of 2048 bytes is what the tests later expect on disk.
    LoopbackServer() { server.PutFile("file.bin", std::string(2048, 'x')); }
    // Drops the leading slash, so "/file.bin" asks the server for "file.bin"; the path must not be
    // empty.
    std::string Url(const std::string& path) const { return server.Url(path.substr(1)); }

    devserver::HttpTestServer server;
};

// The thread id is kept to prove where delivery took place.
struct Received {
    std::string name;
    std::string body;
    std::thread::id thread;
};

class ThreadManagerTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        manager = engine::GameObject::Create("GameManager")->AddComponent<ThreadManager>();
        coretest::Frames(1);  // starts the worker
    }
    ThreadManager::Callback Recorder(std::vector<Received>& into) {
        // Captures the vector by reference, so it must outlive every delivery to this callback.
        return [&into](const NotiData& n) { into.push_back({n.evName, BodyText(n.evParam), std::this_thread::get_id()}); };
    }
    // Steps frames until `done` holds or two seconds have passed.
    void FramesUntil(const std::function<bool()>& done) {
        // The deadline keeps a missing notification from hanging the run; the assertions after the
        // wait then report it.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            coretest::Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    static ThreadEvent Download(const std::string& url, const std::string& local) {
        return ThreadEvent{NotiConst::UPDATE_DOWNLOAD, {url, local}};
    }
    ThreadManager* manager = nullptr;
    LoopbackServer http;
};

TEST_F(ThreadManagerTest, DownloadsIntoTheDataPathAndReportsOnTheMainThread) {
    std::vector<Received> got;
    std::string local = Util::DataPath() + "assets/file.bin";
    manager->AddEvent(Download(http.Url("/file.bin"), local), Recorder(got));
    // Progress notices may come first, so the wait is for the final one rather than for any.
    FramesUntil([&] { return !got.empty() && got.back().name == NotiConst::UPDATE_DOWNLOAD; });

    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().name, "UpdateDownload");
    EXPECT_EQ(got.back().body, local);
    EXPECT_EQ(base::FileSize(local), 2048);
    for (const auto& r : got) {
        EXPECT_EQ(r.thread, std::this_thread::get_id()) << r.name;
        // How many progress notices arrive depends on timing, so only their form is checked, and
        // none at all is accepted.
        if (r.name == NotiConst::UPDATE_PROGRESS) {
            EXPECT_TRUE(r.body.ends_with(" kb/s")) << r.body;
        }
    }
}

TEST_F(ThreadManagerTest, AFailedDownloadIsReportedAndLeavesNoFile) {
    std::vector<Received> got;
    std::string local = Util::DataPath() + "assets/missing.bin";
    manager->AddEvent(Download(http.Url("/missing"), local), Recorder(got));
    FramesUntil([&] { return !got.empty(); });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, NotiConst::UPDATE_DOWNLOAD_FAILED);
    EXPECT_FALSE(base::FileExists(local));
    // The temporary sibling must be gone as well as the target.
    EXPECT_FALSE(base::FileExists(local + ".part"));
}

TEST_F(ThreadManagerTest, TargetsOutsideTheDataPathAreRefused) {
    // One relative path that climbs out of the data path and two absolute paths outside it; each
    // must give exactly one failure notice.
    for (const std::string& local : {std::string("../escape.bin"), (temp / "elsewhere.bin").string(), std::string("/tmp/x.bin")}) {
        std::vector<Received> got;
        manager->AddEvent(Download(http.Url("/file.bin"), local), Recorder(got));
        FramesUntil([&] { return !got.empty(); });
        ASSERT_EQ(got.size(), 1u) << local;
        EXPECT_EQ(got[0].name, NotiConst::UPDATE_DOWNLOAD_FAILED) << local;
    }
    EXPECT_FALSE(base::FileExists(temp / "elsewhere.bin"));
    // A relative path lands below the data path.
    std::vector<Received> got;
    // The notice alone would not show where the file went, so its size is read back below the data
    // path.
    manager->AddEvent(Download(http.Url("/file.bin"), "cache/rel.bin"), Recorder(got));
    FramesUntil([&] { return !got.empty() && got.back().name == NotiConst::UPDATE_DOWNLOAD; });
    EXPECT_EQ(base::FileSize(Util::DataPath() + "cache/rel.bin"), 2048);
}

TEST_F(ThreadManagerTest, TheLastCallbackReceivesEveryItemAndUnknownKeysAreDropped) {
    std::vector<Received> first, second;
    // With the worker stopped, all three events are queued before any is processed, so the second
    // recorder is certain to be in place at delivery.
    manager->StopWorker();
    manager->AddEvent(ThreadEvent{NotiConst::UPDATE_EXTRACT, {std::string("a")}}, Recorder(first));
    manager->AddEvent(ThreadEvent{"SomethingElse", {}}, Recorder(first));
    manager->AddEvent(ThreadEvent{NotiConst::UPDATE_EXTRACT, {}}, Recorder(second));
    manager->Start();
    FramesUntil([&] { return second.size() >= 2; });
    EXPECT_TRUE(first.empty());
    // Three events but two notices: the unknown key yields none, and both extract events report
    // under the download name.
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].name, "UpdateDownload");
    EXPECT_EQ(manager->PendingEvents(), 0u);
    // The count comes from the first event, which carried one parameter.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Thread evParams: >>1"));
}

TEST_F(ThreadManagerTest, StopJoinsTheWorker) {
    EXPECT_TRUE(manager->WorkerRunning());
    manager->StopWorker();
    EXPECT_FALSE(manager->WorkerRunning());
    // A second stop must return quietly although there is no thread left to join.
    manager->StopWorker();
}

TEST(DownloadSpeed, Text) {
    EXPECT_EQ(DownloadSpeedText(2048, 2), "1.00 kb/s");
    // 1536 / 1024 = 1.5 with two decimals; the zero-second case below must give 0.00 instead of
    // infinity.
    EXPECT_EQ(DownloadSpeedText(1536, 1), "1.50 kb/s");
    EXPECT_EQ(DownloadSpeedText(1536, 0), "0.00 kb/s");
}

}  // namespace
