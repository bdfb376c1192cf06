/*
 * Runs web requests against a small HTTP server on a loopback port and checks how they end: body,
 * status, headers, progress, error kind and message. The fixture starts the server on its own
 * thread, while the requests are advanced on the test thread by stepping the runtime, by asking
 * isDone() or by waiting for completion. A flag guarded by a mutex holds the slow route until
 * teardown. Local files need no server, the https tests start their own with a fresh certificate,
 * and the last test checks form escaping alone.
 */
#include "engine/web/WebRequest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/testing/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A loopback server with a few fixed routes; slow routes hang until the test lets them go.
class WebRequestTest : public EngineTest {
protected:
    void SetUp() override {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Test", "yes");
            res.set_content("hello world", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // The size matters to later tests: 300000 bytes pass a limit of 300000 and fail one of
            // 299999.
            res.set_content(std::string(300000, 'x'), "application/octet-stream");
        });
        // A body without end (chunked, no length), and one that announces more than it sends.
        server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            // The provider never calls sink.done(), so the chunked body has no end; it stops when
            // a write fails, for instance because the client closed the connection.
            res.set_chunked_content_provider("application/octet-stream", [](std::size_t, httplib::DataSink& sink) {
                const std::string block(64 * 1024, 'e');
                return sink.write(block.data(), block.size());
            });
        });
        server_.Get("/announced", [](const httplib::Request&, httplib::Response& res) {
            // Announces 2^40 bytes (1 TiB) as Content-Length while handing out 64 KiB per call, so
            // a request sees a huge expected size long before much data has arrived.
            res.set_content_provider(std::size_t(1) << 40, "application/octet-stream",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         const std::string block(64 * 1024, 'a');
                                         return sink.write(block.data(), block.size());
                                     });
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        // Reports back what the server parsed: the content type on the first line, then form
        // fields, then file parts. The raw body is added when neither fields nor files were found,
        // as with JSON.
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string out = req.get_header_value("Content-Type") + "\n";
            for (const auto& [k, v] : req.params) out += k + "=" + v + "\n";
            for (const auto& [k, f] : req.files) out += k + ":" + f.filename + ":" + f.content_type + ":" + f.content + "\n";
            if (req.params.empty() && req.files.empty()) out += req.body;
            res.set_content(out, "text/plain");
        });
        server_.Put("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("put:" + req.body, "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The predicate makes a release that came before the wait count too, and ignores
            // spurious wake-ups. The 10 seconds bound the handler should nobody release it.
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.set_keep_alive_max_count(1);  // no idle connections to wait for at stop
        // The system picks a free port, so parallel test runs do not collide. Url() gives usable
        // addresses from here on.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Binding came first, so the port is already known when the thread starts. The loop below
        // holds the test back until the server accepts connections.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        {
            // The flag changes under the mutex, so a handler that is between its check and its
            // sleep cannot miss the notification.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        // Waking the slow handlers comes before stop and join: the listening thread ends after its
        // workers do, and a handler still waiting would delay the join by up to 10 seconds.
        released_.notify_all();
        server_.stop();
        thread_.join();
        EngineTest::TearDown();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Frames in real time until the request ends (bounded).
    static bool RunUntilDone(WebRequest& r, double seconds = 10.0) {
        // A steady clock keeps the bound right when the wall clock is changed.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            // Each pass simulates 1/60 s but sleeps about 2 ms, so game time runs ahead of real
            // time; the network gets the real time it needs from the sleeps.
            Runtime::Instance().Step(1.0f / 60.0f);
            if (r.isDone()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    // Guarded by mutex_; written by the test thread and read by server workers.
    bool release_ = false;
};

TEST_F(WebRequestTest, GetDeliversBodyCodeHeadersAndProgress) {
    auto r = WebRequest::Get(Url("/hello"));
    auto op = r->SendWebRequest();
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->webRequest(), r.get());
    ASSERT_TRUE(RunUntilDone(*r));
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(r->result(), WebRequestResult::Success);
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->downloadHandler()->text(), "hello world");
    // The server sent "X-Test"; asking in lower case shows that the lookup ignores case.
    EXPECT_EQ(r->GetResponseHeader("x-test"), "yes");
    EXPECT_EQ(r->downloadedBytes(), 11u);
    EXPECT_FLOAT_EQ(r->downloadProgress(), 1.0f);

    auto big = WebRequest::Get(Url("/big"));
    big->SendWebRequest();
    // No frame has run since the send, so the transfer cannot be complete and the progress must
    // still be below 1.
    EXPECT_LT(big->downloadProgress(), 1.0f);
    ASSERT_TRUE(RunUntilDone(*big));
    EXPECT_EQ(big->downloadHandler()->data().size(), 300000u);
    EXPECT_FLOAT_EQ(big->downloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, HeadAndPutAndRawPost) {
    auto head = WebRequest::Head(Url("/hello"));
    // Gives the request a buffer to look into, so that the test can see that a HEAD response
    // delivers no body.
    head->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    head->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*head));
    EXPECT_EQ(head->responseCode(), 200);
    EXPECT_TRUE(head->downloadHandler()->data().empty());
    // The server answers HEAD through its GET route, so the header tells the length of "hello
    // world", 11, although no body follows.
    EXPECT_EQ(head->GetResponseHeader("Content-Length"), "11");

    auto put = WebRequest::Put(Url("/echo"), "payload");
    put->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*put));
    EXPECT_EQ(put->downloadHandler()->text(), "put:payload");

    auto raw = WebRequest::Post(Url("/echo"), "{\"k\":1}", "application/json");
    raw->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*raw));
    EXPECT_EQ(raw->downloadHandler()->text(), "application/json\n{\"k\":1}");
}

TEST_F(WebRequestTest, PostedFormFieldsArriveIntact) {
    WWWForm form;
    // The value holds the characters that form encoding itself uses: a space, the separators & and
    // =, and the escapes + and %. One left unescaped would split or alter the field.
    form.AddField("name", "a b&c=d+e%");
    form.AddField("city", "Zürich");
    form.AddField("n", 42);
    auto r = WebRequest::Post(Url("/echo"), form);
    r->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*r));
    // Fields come back sorted by name, not in the order they were added, because the server keeps
    // its parameters in an ordered multimap: city, n, name.
    EXPECT_EQ(r->downloadHandler()->text(),
              "application/x-www-form-urlencoded\ncity=Zürich\nn=42\nname=a b&c=d+e%\n");

    WWWForm multi;
    multi.AddField("user", "x y");
    // The zero byte checks that the binary part is carried by length and not cut off like a C
    // string.
    multi.AddBinaryData("blob", {0, 1, 'z'}, "b.bin", "application/x-test");
    auto m = WebRequest::Post(Url("/echo"), multi);
    m->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*m));
    const std::string text = m->downloadHandler()->text();
    EXPECT_TRUE(text.starts_with("multipart/form-data; boundary=")) << text;
    // The explicit length 3 keeps the bytes 0, 1 and 'z'; without it the string would end at the
    // leading zero and the check would match an empty content.
    EXPECT_NE(text.find("blob:b.bin:application/x-test:" + std::string("\0\1z", 3)), std::string::npos) << text;
    // The two colons in a row stand around an empty file name: in a multipart body a plain field
    // is a part without one.
    EXPECT_NE(text.find("user::text/plain; charset=utf-8:x y"), std::string::npos) << text;
}

TEST_F(WebRequestTest, FailuresAreReportedByKind) {
    // 404: a protocol error that still carries the body.
    auto missing = WebRequest::Get(Url("/missing"));
    missing->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*missing));
    EXPECT_TRUE(missing->isHttpError());
    EXPECT_FALSE(missing->isNetworkError());
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(missing->downloadHandler()->text(), "nope");

    // A port nobody listens on.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is still 0, which asks the system for a free one; getsockname then tells
    // which it was, and closing the socket leaves that port without a listener.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The port is stored in network byte order, so it is converted before it goes into the URL.
    auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x");
    refused->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*refused));
    EXPECT_TRUE(refused->isNetworkError());
    EXPECT_EQ(refused->responseCode(), 0);
    EXPECT_FALSE(refused->error().empty());

    auto slow = WebRequest::Get(Url("/slow"));
    // One second is well below the 10 the handler may wait, so the request's own timeout ends it,
    // within the 5 seconds allowed to the loop.
    slow->SetTimeout(1);
    slow->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*slow, 5.0));
    EXPECT_TRUE(slow->isNetworkError());
    EXPECT_EQ(slow->error(), "Request timeout");

    // A scheme other than http and https counts as a connection error.
    auto other = WebRequest::Get("ftp://127.0.0.1/x");
    other->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*other));
    EXPECT_TRUE(other->isNetworkError());
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnce) {
    auto r = WebRequest::Get(Url("/slow"));
    auto op = r->SendWebRequest();
    // One step gives the transfer a chance to start, so the abort hits a request in flight.
    Runtime::Instance().Step(0.1f);
    EXPECT_FALSE(r->isDone());
    r->Abort();
    // No frame runs between Abort and these checks: request and operation must both be finished
    // when Abort returns.
    EXPECT_TRUE(r->isDone());
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_EQ(r->error(), "Request aborted");
    r->Dispose();
    EXPECT_EQ(r->downloadHandler(), nullptr);
    // The request has been sent and disposed, so a further send gives null and no new operation.
    EXPECT_EQ(r->SendWebRequest(), nullptr);
}

TEST_F(WebRequestTest, DownloadToFileReplacesTheTargetOnlyOnSuccess) {
    base::testing::TempDir dir;
    // The folder "sub" does not exist yet, so a successful download also shows that the missing
    // folder gets created.
    const fs::path target = dir.path() / "sub" / "out.bin";
    auto ok = WebRequest::Get(Url("/big"));
    ok->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(target));
    ok->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*ok));
    EXPECT_EQ(ok->result(), WebRequestResult::Success);
    EXPECT_EQ(base::FileSize(target), 300000);

    // Two ways to fail over an existing target: a 404 whose body does arrive, and a transfer
    // aborted halfway. The 300000 bytes of the first download must survive both.
    for (const std::string& path : {std::string("/missing"), std::string("/slow")}) {
        auto bad = WebRequest::Get(Url(path));
        bad->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(target));
        bad->SendWebRequest();
        if (path == "/slow") {
            Runtime::Instance().Step(0.1f);
            bad->Abort();
        }
        ASSERT_TRUE(RunUntilDone(*bad));
        EXPECT_NE(bad->result(), WebRequestResult::Success) << path;
        EXPECT_EQ(base::FileSize(target), 300000) << path;
    }
    // No temp files are left beside the target.
    EXPECT_EQ(base::ListFiles(target.parent_path()).size(), 1u);

    // A target that cannot be made names the system's reason (here its folder is a file).
    const fs::path blocked = target / "inner.bin";
    auto refused = WebRequest::Get(Url("/big"));
    refused->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(blocked));
    refused->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*refused));
    EXPECT_NE(refused->result(), WebRequestResult::Success);
    // The parent of the blocked path is the regular file downloaded above, which the system
    // reports as ENOTDIR.
    EXPECT_EQ(refused->error(), "Cannot create download file: " + blocked.string() + ": " + std::strerror(ENOTDIR));
}

TEST_F(WebRequestTest, BodiesPastTheirLimitStopWithAnError) {
    base::testing::TempDir dir;
    const fs::path target = dir.path() / "kept.bin";
    // Known content in the target shows whether a failed download touched it.
    base::WriteAllText(target, "old");
    struct Case {
        const char* path;
        bool toFile;
        std::uint64_t limit;
    };
    // The routes cover an unknown length, a length announced far beyond the limit, and a body of
    // 300000 bytes that is one byte too long for 299999.
    const Case cases[] = {
        {"/endless", false, 1u << 20},
        {"/endless", false, DownloadHandlerBuffer::kDefaultMaxBytes},  // Get's own handler
        {"/announced", false, 1u << 20},
        {"/endless", true, 300000},
        {"/big", true, 299999},
        {"/big", false, 299999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.toFile ? " to a file, limit " : " in memory, limit ") + std::to_string(c.limit));
        auto r = WebRequest::Get(Url(c.path));
        // Three set-ups: a file handler with the limit, the handler that Get made itself for the
        // default limit, or a memory buffer with a smaller limit.
        if (c.toFile) r->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(target, false, c.limit));
        else if (c.limit != DownloadHandlerBuffer::kDefaultMaxBytes) r->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>(c.limit));
        r->SendWebRequest();
        // The longer bound leaves time to receive data up to the default limit from a body without
        // end.
        ASSERT_TRUE(RunUntilDone(*r, 60.0));
        EXPECT_EQ(r->result(), WebRequestResult::DataProcessingError);
        EXPECT_EQ(r->error(), "Download larger than its limit of " + std::to_string(c.limit) + " bytes");
        EXPECT_LE(r->downloadHandler()->data().size(), c.limit);
        EXPECT_EQ(base::ReadAllText(target), "old") << "the target is left as it was";
    }
    // At the limit exactly, the body is whole.
    auto whole = WebRequest::Get(Url("/big"));
    // The limit is inclusive: 300000 bytes into a limit of 300000 succeed, where 299999 failed
    // above.
    whole->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>(300000));
    whole->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*whole));
    EXPECT_EQ(whole->result(), WebRequestResult::Success);
    EXPECT_EQ(whole->downloadHandler()->data().size(), 300000u);
    // The one file is the target kept.bin; a leftover partial download would make it two.
    EXPECT_EQ(base::ListFiles(dir.path()).size(), 1u) << "no temporary file left";
}

TEST_F(WebRequestTest, LocalFilesCompleteInsideSend) {
    base::testing::TempDir dir;
    const fs::path file = dir.path() / "my file.txt";
    base::WriteAllText(file, "local text");
    // The same file in both forms: the URL writes the space as %20 and must be unescaped, while
    // the plain path is used as it stands.
    for (const std::string& url : {"file://" + dir.path().string() + "/my%20file.txt", file.string()}) {
        auto r = WebRequest::Get(url);
        auto op = r->SendWebRequest();
        // Checked straight after the send, with no frame or wait in between.
        EXPECT_TRUE(op->isDone()) << url;
        EXPECT_EQ(r->result(), WebRequestResult::Success) << url;
        EXPECT_EQ(r->downloadHandler()->text(), "local text") << url;
    }
    // A finished request and its operation free each other once nobody holds them.
    std::weak_ptr<WebRequest> weak;
    {
        auto r = WebRequest::Get(file.string());
        auto op = r->SendWebRequest();
        weak = r;
    }
    // The operation owns the request but the request refers back weakly. Were both references
    // strong, the pair would keep each other alive after r and op are gone, and weak would not
    // expire.
    EXPECT_TRUE(weak.expired());

    auto missing = WebRequest::Get((dir.path() / "none.txt").string());
    missing->SendWebRequest();
    // A failed read ends inside the send too, as a connection error that names the path.
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(missing->isNetworkError());
    EXPECT_NE(missing->error().find("none.txt"), std::string::npos);
}

TEST_F(WebRequestTest, WaitersSeeTheEndWithoutYieldingToFrames) {
    // Spinning on isDone (no frames at all) still finishes the transfer.
    auto spun = WebRequest::Get(Url("/hello"));
    spun->SendWebRequest();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop body is empty on purpose, since isDone() itself moves the transfer on. The deadline
    // keeps a stuck transfer from hanging the test.
    while (!spun->isDone() && std::chrono::steady_clock::now() < end) {
    }
    EXPECT_EQ(spun->downloadHandler()->text(), "hello world");

    auto waited = WebRequest::Get(Url("/hello"));
    waited->SendWebRequest();
    EXPECT_TRUE(waited->WaitForCompletion(10.0));
    EXPECT_EQ(waited->downloadHandler()->text(), "hello world");
}

// A component whose coroutine fetches a URL and records the text and how many frames passed; the
// test reads both fields from outside.
class Fetcher : public Behaviour {
public:
    std::string body;
    // Stays -1 until the coroutine has resumed after the request.
    int framesWaited = -1;
    Routine Fetch(std::string url) {
        auto r = WebRequest::Get(std::move(url));
        const int start = Time::frameCount();
        // Suspends until the operation completes. The local r lives in the coroutine's frame, so
        // the request and its handler are still there to read from afterwards.
        co_await r->SendWebRequest();
        framesWaited = Time::frameCount() - start;
        body = r->downloadHandler()->text();
    }
};

TEST_F(WebRequestTest, RoutinesAwaitTheOperation) {
    auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    fetcher->StartCoroutine(fetcher->Fetch(Url("/hello")));
    // StartCoroutine has returned, but the routine is still suspended at its co_await, so nothing
    // has been stored.
    EXPECT_EQ(fetcher->body, "");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fetcher->body.empty() && std::chrono::steady_clock::now() < end) {
        Runtime::Instance().Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(fetcher->body, "hello world");
    // The routine must resume in a later frame than the one it started in.
    EXPECT_GE(fetcher->framesWaited, 1);
}

// A self-signed https server on 127.0.0.1 (its certificate names that address), answering
// "/hello" with "secret"; `ok` is false when openssl cannot make the certificate.
struct SelfSignedServer {
    base::testing::TempDir dir;
    // Built from dir, so it has to be declared after it: members are initialised in order of
    // declaration.
    std::string cert = (dir.path() / "cert.pem").string();
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    bool ok = false;

    SelfSignedServer() {
        const std::string key = (dir.path() / "key.pem").string();
        // -nodes leaves the key without a passphrase, so the server can load it unattended. The
        // address goes into subjectAltName as an IP entry, which is what a client compares when
        // the URL holds an address.
        const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                    "-addext subjectAltName=IP:127.0.0.1 -keyout " +
                                    key + " -out " + cert + " >/dev/null 2>&1";
        // Leaves server null and ok false; the destructor relies on the null to know that there is
        // no thread to join.
        if (std::system(command.c_str()) != 0) return;
        server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        server->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
        server->set_keep_alive_max_count(1);
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        httplib::SSLClient probe("127.0.0.1", port);
        // The probe skips the certificate check so that it tests just the server and its
        // handshake. A later failure of a WebRequest can then be put down to trust and not to a
        // broken server.
        probe.enable_server_certificate_verification(false);
        auto res = probe.Get("/hello");
        ok = res && res->body == "secret";
    }
    ~SelfSignedServer() {
        // The CA file is a static setting shared by the whole process, so it is cleared before the
        // early return, lest it leak into other tests.
        WebRequest::SetTrustedCaFile({});
        if (!server) return;
        server->stop();
        // A std::thread that is still joinable when destroyed terminates the program, so stop()
        // first lets the listener return.
        thread.join();
    }
    // The host is a parameter so that a test can reach the same server under another name than the
    // one in its certificate.
    std::shared_ptr<WebRequest> Fetch(const std::string& host) {
        auto r = WebRequest::Get("https://" + host + ":" + std::to_string(port) + "/hello");
        r->SendWebRequest();
        // Waits without frames. A failed request counts as done too, so this holds for refused
        // certificates as well; callers judge the result.
        EXPECT_TRUE(r->WaitForCompletion(10.0));
        return r;
    }
};

// The handshake works, but the certificate is trusted by no CA bundle.
TEST(WebRequestTlsTest, UntrustedCertificatesFailTheRequest) {
    SelfSignedServer s;
    if (!s.ok) GTEST_SKIP() << "openssl cannot make a test certificate";
    auto r = s.Fetch("127.0.0.1");
    EXPECT_TRUE(r->isNetworkError());
    // The handshake is refused before a response could be read, so "secret" does not reach the
    // handler.
    EXPECT_TRUE(r->downloadHandler()->data().empty());
}

// The trusted-CA file admits its server, and only under the name its certificate carries: the
// setting widens whom to trust, not whether to check.
TEST(WebRequestTlsTest, TrustedCaFileAdmitsItsServerWithHostCheckStillOn) {
    SelfSignedServer s;
    if (!s.ok) GTEST_SKIP() << "openssl cannot make a test certificate";
    // A self-signed certificate is its own issuer, so the same file serves as the CA file. It is
    // set before the fetch because it is read at send time.
    WebRequest::SetTrustedCaFile(s.cert);
    EXPECT_EQ(WebRequest::TrustedCaFile(), s.cert);
    auto trusted = s.Fetch("127.0.0.1");
    EXPECT_EQ(trusted->result(), WebRequestResult::Success) << trusted->error();
    EXPECT_EQ(static_cast<const DownloadHandlerBuffer*>(trusted->downloadHandler())->text(), "secret");
    auto otherName = s.Fetch("localhost");
    EXPECT_TRUE(otherName->isNetworkError());
    WebRequest::SetTrustedCaFile({});
    // Clearing the path takes effect with the next request: the fetch that succeeded above fails
    // again.
    EXPECT_TRUE(s.Fetch("127.0.0.1")->isNetworkError());
}

TEST(WWWFormTest, EscapesWithFormRules) {
    // Form rules differ from plain URL escaping: "*" stays, "~" becomes %7E and a space becomes
    // "+". Bytes outside ASCII are escaped one by one, so "é", two bytes in UTF-8, gives %C3%A9.
    const std::pair<const char*, const char*> cases[] = {
        {"abcXYZ019-._*", "abcXYZ019-._*"}, {"a b", "a+b"},   {"&=+%", "%26%3D%2B%25"},
        {"é", "%C3%A9"},                    {"~/?#", "%7E%2F%3F%23"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(WWWForm::Escape(in), out) << in;
        // Unescaping must give back the input; since a real "+" was written as %2B, it is not
        // mistaken for a space.
        EXPECT_EQ(WebRequest::UnEscapeURL(out), in) << out;
    }
    WWWForm form;
    form.AddField("a", "1");
    form.AddField("b c", "2 3");
    const auto data = form.data();
    // Names are escaped like values ("b c" becomes "b+c"), and fields keep the order in which they
    // were added.
    EXPECT_EQ(std::string(data.begin(), data.end()), "a=1&b+c=2+3");
}

}  // namespace
}  // namespace engine
