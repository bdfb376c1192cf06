#pragma once
// An HTTP server on 127.0.0.1 (a free port, its own threads) for tests: it serves a folder of
// files, and texts put in memory, under an optional path prefix, answers GET and HEAD (404 for
// anything it does not have), and can be told per path to answer a status, to fail N times
// before it serves, to stall (GET: the headers, then silence; HEAD: nothing) until released, or
// to spoil a GET's body: cut short after a promised length, corrupted, or dripped out slowly.
// Routes of its own (any method) take precedence over the files. Every request is logged with its
// method, path and query, and the number of requests in flight is kept. It tells which
// connections it holds on purpose, so a test can run its clocks only while nothing else is on
// its way over the loopback.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class HttpTestServer {
public:
    struct Request {
        std::string method, path, query;  // path decoded, without the query; query raw
        std::string body;
        std::map<std::string, std::string> headers;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::map<std::string, std::string> headers;
    };
    using Handler = std::function<Reply(const Request&)>;

    // `folder` may be empty (memory files and routes only); `prefix` is "" or "/a/b" and is
    // stripped from a request path before the file is looked up.
    explicit HttpTestServer(std::filesystem::path folder = {}, std::string prefix = {});
    // Listens at `host`:`port` (0: a free port) instead; throws std::runtime_error when it cannot.
    HttpTestServer(std::filesystem::path folder, std::string prefix, const std::string& host, int port);
    ~HttpTestServer();  // releases every stall, then stops
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + prefix + "/": the base a downloader puts before a file name.
    std::string BaseUrl() const;
    // The base followed by a file path (no leading "/").
    std::string Url(std::string_view file) const { return BaseUrl() + std::string(file); }

    // A file served from memory, beside (and before) the folder's; `file` is below the prefix.
    void PutFile(const std::string& file, std::string content);
    void RemoveFile(const std::string& file);

    // Rules on a file path below the prefix; a later rule for the same path replaces the earlier.
    // The path "*" is the rule of every path that has none of its own.
    void SetStatus(const std::string& file, int status);
    // The next `times` requests answer `status`; later ones are served.
    void FailTimes(const std::string& file, int times, int status = 500);
    // Requests stall until Release (or the server's end).
    void Stall(const std::string& file);
    // The full length is promised, the first `bytes` sent, then the connection is closed.
    void Truncate(const std::string& file, std::size_t bytes);
    // The body keeps its length, but its middle byte is flipped.
    void Corrupt(const std::string& file);
    // The body goes out `bytes` at a time with `interval` between: slow, but always moving.
    void Drip(const std::string& file, std::size_t bytes, std::chrono::milliseconds interval);
    // The clock a drip's pauses are measured on, in seconds (the steady clock unless set): a test
    // on virtual time paces a drip in it. Called from the server's threads.
    void SetClock(std::function<double()> seconds);
    void ClearRule(const std::string& file);
    void Release();
    // The server goes away as a stopped server process would: bodies on their way are cut, and
    // connects are refused until Start listens again on the same port (rules, files and log kept).
    void Stop();
    void Start();

    // A route of its own for a method and a full path (prefix included), e.g. a POST echo; a path
    // ending in "*" covers every path that begins with the rest (the longest such route wins).
    void Route(const std::string& method, const std::string& path, Handler handler);

    std::vector<Request> Log() const;
    // Requests so far for the method and the full path (prefix included); "" method: any.
    int Count(const std::string& method, const std::string& path) const;
    int InFlight() const { return inFlight_.load(); }
    void ClearLog();
    // Polls until `n` requests are in flight (true) or `seconds` pass (false).
    bool WaitInFlight(int n, double seconds = 5.0) const;

    // A port on 127.0.0.1 nobody listens on: a connect there is refused.
    static int ClosedPort();

    // Whether a server of this process holds the connection from `clientPort` to its
    // `serverPort` on purpose: a stall not yet released, or a drip within a pause. Any other
    // request is being answered, however slowly the machine runs the server.
    static bool Holds(int serverPort, int clientPort);

private:
    struct Rule {
        std::optional<int> status{};
        int failTimes = 0;
        int failStatus = 500;
        bool stall = false;
        std::optional<std::size_t> truncateAt{};
        bool corrupt = false;
        std::size_t dripBytes = 0;
        std::chrono::milliseconds dripInterval{0};
    };
    struct Impl;
    friend struct Impl;

    void Listen(const std::string& host, int port);
    std::optional<std::string> FileContent(const std::string& file) const;
    void SetRule(const std::string& file, Rule rule);
    void Unhold(int clientPort);

    std::filesystem::path folder_;
    std::string prefix_;
    std::string host_ = "127.0.0.1";
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::uint64_t releaseGeneration_ = 0;
    bool stopping_ = false;
    std::map<std::string, std::string> memoryFiles_;
    std::map<std::string, Rule> rules_;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    std::vector<Request> log_;
    std::function<double()> clock_;
    std::map<int, double> holds_;  // client port -> held until (clock_ seconds)
    std::atomic<int> inFlight_{0};
    int port_ = 0;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
