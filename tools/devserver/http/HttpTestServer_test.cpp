#include "tools/devserver/http/HttpTestServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <utility>

#include "base/Files.h"
#include "base/testing/TestSupport.h"

namespace {

using devserver::HttpTestServer;

TEST(HttpTestServer, ServesAFolderAndMemoryFilesUnderItsPrefixAndLogsEveryRequest) {
    base::testing::TempDir dir("orbit-http");
    base::CreateDirectories(dir.path() / "sub");
    base::WriteAllText(dir.path() / "sub" / "a.json", "[1]");
    base::WriteAllText(dir.path() / "secret.txt", "no");
    HttpTestServer server(dir.path() / "sub", "/cfg");
    server.PutFile("m/b.txt", "memory");
    httplib::Client client("127.0.0.1", server.port());
    struct Case {
        const char* method;
        std::string path;
        int status;
        std::string body;
    } cases[] = {
        {"GET", "/cfg/a.json?v=1", 200, "[1]"},
        {"HEAD", "/cfg/a.json", 200, ""},
        {"GET", "/cfg/m/b.txt", 200, "memory"},
        {"GET", "/a.json", 404, ""},
        {"GET", "/cfg/../secret.txt", 404, ""},
        {"GET", "/cfg/%2e%2e/secret.txt", 404, ""},
        {"GET", "/cfg/none", 404, ""},
        {"POST", "/cfg/a.json", 404, ""},
    };
    for (const auto& c : cases) {
        auto res = std::string(c.method) == "GET" ? client.Get(c.path) : std::string(c.method) == "HEAD" ? client.Head(c.path)
                                                                                                          : client.Post(c.path, "x", "text/plain");
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(res->body, c.body) << c.path;
    }
    const auto log = server.Log();
    ASSERT_EQ(log.size(), std::size(cases));
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[0].path, "/cfg/a.json");
    EXPECT_EQ(log[0].query, "v=1");
    EXPECT_EQ(server.Count("HEAD", "/cfg/a.json"), 1);
    EXPECT_EQ(server.Count("", "/cfg/a.json"), 3);
    EXPECT_EQ(server.BaseUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/cfg/");
}

TEST(HttpTestServer, RulesAnswerAStatusFailNTimesOrStallUntilReleased) {
    HttpTestServer server;
    server.PutFile("f", "body");
    server.PutFile("g", "gee");
    httplib::Client client("127.0.0.1", server.port());
    server.FailTimes("f", 2, 503);
    EXPECT_EQ(client.Get("/f")->status, 503);
    EXPECT_EQ(client.Get("/f")->status, 503);
    EXPECT_EQ(client.Get("/f")->body, "body");
    server.SetStatus("f", 204);
    EXPECT_EQ(client.Get("/f")->status, 204);
    server.SetStatus("*", 500);
    EXPECT_EQ(client.Get("/g")->status, 500) << "the rule of every path without its own";
    EXPECT_EQ(client.Get("/f")->status, 204);
    server.ClearRule("*");
    server.ClearRule("f");

    // A stalled GET sends its headers, then nothing until the release; a stalled HEAD nothing.
    server.Stall("f");
    auto get = std::async(std::launch::async, [&] {
        httplib::Client c("127.0.0.1", server.port());
        return c.Get("/f");
    });
    ASSERT_TRUE(server.WaitInFlight(1));
    EXPECT_EQ(get.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    server.Release();
    auto res = get.get();
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "body");
    // The server counts the request done once it has let go of it, a moment after the body left.
    for (int i = 0; i < 2000 && server.InFlight() != 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(server.InFlight(), 0);
    server.Stall("g");
    auto head = std::async(std::launch::async, [&] {
        httplib::Client c("127.0.0.1", server.port());
        return c.Head("/g");
    });
    ASSERT_TRUE(server.WaitInFlight(1));
    EXPECT_EQ(head.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    server.Release();
    EXPECT_EQ(head.get()->status, 200);
}

TEST(HttpTestServer, RoutesTakeAnyMethodAndAPrefixAndAClosedPortRefuses) {
    HttpTestServer server;
    server.Route("POST", "/echo", [](const HttpTestServer::Request& r) {
        return HttpTestServer::Reply{201, "got:" + r.body, "text/plain", {{"X-Seen", r.method}}};
    });
    server.Route("GET", "/any/*", [](const HttpTestServer::Request& r) { return HttpTestServer::Reply{200, r.path, "text/plain", {}}; });
    httplib::Client client("127.0.0.1", server.port());
    auto echo = client.Post("/echo", "hi", "text/plain");
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->status, 201);
    EXPECT_EQ(echo->body, "got:hi");
    EXPECT_EQ(echo->get_header_value("X-Seen"), "POST");
    EXPECT_EQ(client.Get("/any/x/y")->body, "/any/x/y");
    EXPECT_EQ(server.Log().back().path, "/any/x/y");

    httplib::Client refused("127.0.0.1", HttpTestServer::ClosedPort());
    refused.set_connection_timeout(1);
    EXPECT_FALSE(refused.Get("/"));
}

TEST(HttpTestServer, ATruncatedBodyPromisesItsLengthAndClosesEarly) {
    HttpTestServer server;
    server.PutFile("f", std::string(1000, 'a'));
    server.Truncate("f", 300);
    httplib::Client client("127.0.0.1", server.port());
    std::string got;
    std::string promised;
    auto res = client.Get(
        "/f", [&](const httplib::Response& r) { promised = r.get_header_value("Content-Length"); return true; },
        [&](const char* data, std::size_t n) { got.append(data, n); return true; });
    EXPECT_FALSE(res) << "the client sees the connection end before the promised length";
    EXPECT_EQ(promised, "1000");
    EXPECT_EQ(got, std::string(300, 'a'));
    server.ClearRule("f");
    EXPECT_EQ(client.Get("/f")->body.size(), 1000u);
}

// A stop cuts the body on its way and refuses what follows; a start serves again on the same
// port with the files and the log kept.
TEST(HttpTestServer, AStopCutsTheBodyOnItsWayAndAStartServesAgainOnThePort) {
    HttpTestServer server;
    server.PutFile("f", std::string(1000, 'a'));
    server.Drip("f", 100, std::chrono::milliseconds(20));
    const int port = server.port();
    std::promise<void> firstPiece;
    std::string got;
    auto cut = std::async(std::launch::async, [&] {
        httplib::Client client("127.0.0.1", port);
        bool told = false;
        return static_cast<bool>(client.Get("/f", [&](const char* data, std::size_t n) {
            got.append(data, n);
            if (!std::exchange(told, true)) firstPiece.set_value();
            return true;
        }));
    });
    firstPiece.get_future().wait();
    server.Stop();
    EXPECT_FALSE(cut.get()) << "the body ends before its length";
    EXPECT_LT(got.size(), 1000u);
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(1);
    EXPECT_FALSE(client.Get("/f")) << "refused while stopped";

    server.Start();
    server.ClearRule("f");
    EXPECT_EQ(server.port(), port);
    auto served = client.Get("/f");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->body, std::string(1000, 'a'));
    EXPECT_EQ(server.Count("GET", "/f"), 2) << "the refused connect never reached it";
}

TEST(HttpTestServer, ACorruptBodyKeepsItsLengthButNotItsBytes) {
    HttpTestServer server;
    const std::string body = "0123456789abcdef";
    server.PutFile("f", body);
    server.Corrupt("f");
    httplib::Client client("127.0.0.1", server.port());
    auto res = client.Get("/f");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    ASSERT_EQ(res->body.size(), body.size());
    int differing = 0;
    for (std::size_t i = 0; i < body.size(); ++i) differing += res->body[i] != body[i];
    EXPECT_EQ(differing, 1);
    EXPECT_EQ(client.Head("/f")->status, 200);
}

TEST(HttpTestServer, ADripSendsTheWholeBodyInPiecesOverTime) {
    HttpTestServer server;
    server.PutFile("f", std::string(40, 'd'));
    server.Drip("f", 10, std::chrono::milliseconds(30));
    httplib::Client client("127.0.0.1", server.port());
    std::vector<std::chrono::steady_clock::time_point> arrivals;
    std::string got;
    const auto start = std::chrono::steady_clock::now();
    auto res = client.Get("/f", [&](const char* data, std::size_t n) {
        got.append(data, n);
        arrivals.push_back(std::chrono::steady_clock::now());
        return true;
    });
    ASSERT_TRUE(res);
    EXPECT_EQ(got, std::string(40, 'd'));
    EXPECT_GE(arrivals.size(), 4u) << "four pieces, each its own read";
    EXPECT_GE(arrivals.back() - start, std::chrono::milliseconds(90)) << "three pauses between four pieces";
}

// A raw connection, so the test knows its local port: what Holds is asked about.
struct RawConnection {
    int fd = -1;
    int port = 0;
    std::string received;
    RawConnection(int serverPort, const std::string& path) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(serverPort));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        (void)::send(fd, request.data(), request.size(), 0);
    }
    ~RawConnection() { ::close(fd); }
    // Reads until the bytes so far end with `tail` (false after 30 s).
    bool ReadUntilEnds(const std::string& tail) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!received.ends_with(tail)) {
            if (std::chrono::steady_clock::now() > end) return false;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[512];
            const auto n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            received.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
};

bool Eventually(const std::function<bool()>& done) { return base::testing::Eventually(done, std::chrono::seconds(30)); }

TEST(HttpTestServer, HoldsNamesTheStalledConnectionsAndTheDripsPausedOnItsClock) {
    HttpTestServer server;
    std::atomic<double> now{0.0};
    server.SetClock([&] { return now.load(); });
    server.PutFile("stall", "body");
    server.PutFile("drip", "ab");
    server.PutFile("plain", "p");
    server.Stall("stall");
    server.Drip("drip", 1, std::chrono::seconds(1));
    auto held = [&](const RawConnection& c) { return HttpTestServer::Holds(server.port(), c.port); };

    RawConnection plain(server.port(), "/plain");
    ASSERT_TRUE(plain.ReadUntilEnds("\r\n\r\np"));
    EXPECT_FALSE(held(plain)) << "an answer is never held";

    RawConnection stalled(server.port(), "/stall");
    ASSERT_TRUE(Eventually([&] { return held(stalled); }));
    EXPECT_FALSE(HttpTestServer::Holds(HttpTestServer::ClosedPort(), stalled.port)) << "only by the server it reached";

    // The first byte goes out at once; the pause after it lasts one second of the server's clock.
    RawConnection dripping(server.port(), "/drip");
    ASSERT_TRUE(dripping.ReadUntilEnds("\r\n\r\na"));
    ASSERT_TRUE(Eventually([&] { return held(dripping); }));
    now = 0.9;
    EXPECT_TRUE(held(dripping));
    now = 1.0;
    EXPECT_FALSE(held(dripping)) << "due: being answered";
    ASSERT_TRUE(dripping.ReadUntilEnds("ab"));
    EXPECT_TRUE(held(stalled)) << "the stall does not run on the clock";

    server.Release();
    ASSERT_TRUE(stalled.ReadUntilEnds("\r\n\r\nbody"));
    EXPECT_TRUE(Eventually([&] { return !held(stalled); }));
}

}  // namespace
