#include "tools/devserver/http/HttpTestServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>
#include <thread>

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

}  // namespace
