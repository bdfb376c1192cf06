/*
 * Runs an HTTP server on its own thread for tests, serving files from memory or a folder and
 * misbehaving on request. Each request is logged, then answered by a matching route, or else by
 * the file its path names, as altered by that file's rule: failing, stalling, cutting, corrupting
 * or slowing the reply. `mutex_` guards the log, routes, rules, memory files, holds and clock, and
 * `released_` wakes replies that wait on it. Holds tells a client in the same process whether its
 * connection is being kept silent on purpose. Stop and Start take the server down and bring it
 * back on the same port with its files and rules kept.
 */
#include "tools/devserver/http/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>

#include <httplib.h>

#include "base/Files.h"

namespace devserver {

// Server and thread are replaced together on a restart. The thread must be joined before that,
// since destroying a joinable std::thread ends the process.
struct HttpTestServer::Impl {
    httplib::Server server;
    std::thread thread;
};

namespace {

// The servers alive in the process, for Holds.
struct Servers {
    std::mutex mutex;
    std::vector<HttpTestServer*> live;
};
Servers& LiveServers() {
    static Servers servers;
    return servers;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Takes the text after the first '?' of the raw target, so it stays undecoded: "/a?x=1" gives
// "x=1", and a target with no '?' gives "".
std::string QueryOf(const httplib::Request& req) {
    const auto at = req.target.find('?');
    return at == std::string::npos ? std::string() : req.target.substr(at + 1);
}

}  // namespace

HttpTestServer::HttpTestServer(std::filesystem::path folder, std::string prefix)
    : folder_(std::move(folder)), prefix_(std::move(prefix)), clock_(SteadySeconds), impl_(std::make_unique<Impl>()) {
    Listen(host_, 0);
}

HttpTestServer::HttpTestServer(std::filesystem::path folder, std::string prefix, const std::string& host, int port)
    : folder_(std::move(folder)), prefix_(std::move(prefix)), host_(host), clock_(SteadySeconds),
      impl_(std::make_unique<Impl>()) {
    Listen(host, port);
}

// Trailing slashes are cut from the prefix first, so "/files//" becomes "/files" and "/" becomes
// empty; BaseUrl and the path match below each supply the one slash. Port 0 asks the system for a
// free port.
void HttpTestServer::Listen(const std::string& host, int port) {
    while (!prefix_.empty() && prefix_.back() == '/') prefix_.pop_back();
    auto& server = impl_->server;
    // One request per connection: a stop never waits out an idle keep-alive.
    server.set_keep_alive_max_count(1);
    // One handler for every method (HEAD reaches the GET one); the server reads a body before it.
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        const int client = req.remote_port;
        Request logged{req.method, req.path, QueryOf(req), req.body, {}};
        for (const auto& [key, value] : req.headers) logged.headers[key] = value;
        Handler route;
        std::optional<Rule> rule;
        std::string file;
        {
            // Logging and the choice of route and rule happen under one lock, on copies. The lock
            // is gone before the handler runs, so a handler may itself call methods such as
            // SetRule or Log.
            std::lock_guard lock(mutex_);
            log_.push_back(logged);
            // An exact route beats a wildcard one.
            if (auto it = routes_.find({req.method, req.path}); it != routes_.end()) {
                route = it->second;
            } else {
                // The longest "prefix*" route that covers the path.
                std::size_t best = 0;
                for (const auto& [key, handler] : routes_) {
                    const std::string& p = key.second;
                    if (key.first != req.method || p.empty() || p.back() != '*') continue;
                    const std::string_view stem(p.data(), p.size() - 1);
                    if (req.path.compare(0, stem.size(), stem) == 0 && stem.size() >= best) {
                        best = stem.size();
                        route = handler;
                    }
                }
            }
            // With the prefix "/files", "/files/a.bin" names "a.bin". "/filesx/a.bin" fails the
            // slash test, and "/files/" names no file.
            if (req.path.size() > prefix_.size() + 1 && req.path.compare(0, prefix_.size(), prefix_) == 0 &&
                req.path[prefix_.size()] == '/') {
                file = req.path.substr(prefix_.size() + 1);
                auto it = rules_.find(file);
                // A file's own rule hides the "*" rule completely; the two are not merged.
                if (it == rules_.end()) it = rules_.find("*");
                if (it != rules_.end()) {
                    rule = it->second;
                    // The copy was taken before the count drops, so FailTimes(file, 2) shows the
                    // first request 2, the second 1 and the third 0, which makes exactly two
                    // failures. Under "*" all files without a rule of their own share the count.
                    if (it->second.failTimes > 0) --it->second.failTimes;
                }
            }
        }
        // Counts a request until its reply is done. Plain replies uncount before returning;
        // streamed ones do so in their release callback, so each new return path needs its own
        // decrement.
        ++inFlight_;
        if (route) {
            Reply reply = route(logged);
            res.status = reply.status;
            for (const auto& [key, value] : reply.headers) res.set_header(key.c_str(), value);
            res.set_content(reply.body, reply.contentType.c_str());
            --inFlight_;
            return;
        }
        if (req.method != "GET" && req.method != "HEAD") {
            res.status = 404;
            --inFlight_;
            return;
        }
        const std::optional<std::string> content = file.empty() ? std::nullopt : FileContent(file);
        if (rule && rule->stall) {
            std::unique_lock lock(mutex_);
            // Remembering the generation lets one Release free the replies waiting now, while a
            // file stalled again later holds new requests without any flag to reset.
            const std::uint64_t generation = releaseGeneration_;
            auto releasedOrStopping = [this, generation] { return stopping_ || releaseGeneration_ != generation; };
            // A stall has no known end, so Holds reports this client as held until the entry is
            // erased.
            holds_[client] = std::numeric_limits<double>::infinity();
            if (req.method == "HEAD") {
                // Nothing at all goes out until the release.
                released_.wait(lock, releasedOrStopping);
                holds_.erase(client);
                lock.unlock();
            } else {
                lock.unlock();
                auto body = std::make_shared<std::string>(content.value_or(""));
                // The status and headers go out at once and only the body waits, so the client
                // sees a download that has begun and then stands still.
                res.set_content_provider(
                    body->size(), "application/octet-stream",
                    [this, body, client, releasedOrStopping](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                        std::unique_lock wait(mutex_);
                        released_.wait(wait, releasedOrStopping);
                        holds_.erase(client);
                        if (stopping_) return false;
                        // Unlocked before the write, which can block on a slow client and would
                        // otherwise stop every other request at the mutex.
                        wait.unlock();
                        sink.write(body->data() + offset, length);
                        return true;
                    },
                    [this, client](bool) {
                        // Runs when the library lets go of the response, whether or not the body
                        // went out whole, so the hold and the count are cleared on a dropped
                        // connection too.
                        Unhold(client);
                        --inFlight_;
                    });
                return;
            }
        }
        // While failures remain, the status branch further down answers instead. A HEAD also
        // passes by and reports the full, unaltered length.
        if (rule && req.method == "GET" && content && !rule->failTimes &&
            (rule->truncateAt || rule->corrupt || rule->dripBytes > 0)) {
            auto body = std::make_shared<std::string>(*content);
            // Flips every bit of the middle byte, so the length stays right and only a check of
            // the content can notice. In a 10-byte file that is index 5.
            if (rule->corrupt && !body->empty()) (*body)[body->size() / 2] ^= '\xff';
            // The full size is still announced. For 100 bytes cut at 30 and dripped by 20, the
            // calls write 20 bytes, then 10, and at offset 30 the connection drops.
            const std::size_t cut = std::min(rule->truncateAt.value_or(body->size()), body->size());
            const std::size_t step = rule->dripBytes > 0 ? rule->dripBytes : body->size();
            const auto interval = rule->dripInterval;
            res.set_content_provider(
                body->size(), "application/octet-stream",
                [this, body, cut, step, interval, client](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // Returning false makes the server drop the connection with the length unmet.
                    if (offset >= cut) return false;
                    if (offset > 0 && interval.count() > 0) {
                        // The pause is held on purpose until its end on the server's clock, which
                        // may be a test's virtual one: polled.
                        std::unique_lock wait(mutex_);
                        const double until = clock_() + std::chrono::duration<double>(interval).count();
                        // The entry may outlive the pause, since Holds compares its end with the
                        // same clock and takes a past one as no hold.
                        holds_[client] = until;
                        while (!stopping_ && clock_() < until) released_.wait_for(wait, std::chrono::milliseconds(1));
                        if (stopping_) return false;
                    }
                    sink.write(body->data() + offset, std::min({length, step, cut - offset}));
                    return true;
                },
                [this, client](bool) {
                    Unhold(client);
                    --inFlight_;
                });
            return;
        }
        if (rule && rule->failTimes > 0) {
            res.status = rule->failStatus;
        } else if (rule && rule->status) {
            res.status = *rule->status;
            // Only a status below 300 carries the file; an error status goes out without it.
            if (content && *rule->status < 300) res.set_content(*content, "application/octet-stream");
        } else if (content) {
            res.set_content(*content, "application/octet-stream");
        } else {
            res.status = 404;
        }
        --inFlight_;
    };
    server.Get(".*", handle);
    server.Post(".*", handle);
    server.Put(".*", handle);
    server.Patch(".*", handle);
    server.Delete(".*", handle);
    server.Options(".*", handle);
    // The library listens with a backlog of 5: ten downloads that start together on a loaded
    // machine overflow it and wait out the client's one-second SYN retransmission. The socket is
    // kept to listen again with the system's largest backlog once bound.
    int listening = -1;
    server.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    if (port == 0) {
        port_ = server.bind_to_any_port(host);
    } else {
        port_ = server.bind_to_port(host, port) ? port : -1;
    }
    // Thrown before the thread starts: a constructor that throws runs no destructor, so nobody
    // would join it.
    if (port_ <= 0) throw std::runtime_error("HttpTestServer: cannot listen on " + host + ":" + std::to_string(port));
    if (listening >= 0) ::listen(listening, SOMAXCONN);
    // The earlier callback refers to the local `listening`, so it is replaced before this function
    // returns.
    server.set_socket_options(httplib::default_socket_options);
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Listed only once `port_` is final, because Holds reads it under the list's lock alone.
    std::lock_guard lock(LiveServers().mutex);
    LiveServers().live.push_back(this);
}

HttpTestServer::~HttpTestServer() { Stop(); }

// The order matters: `stopping_` is set and the waiters are woken before the join, or a stalled
// reply would keep the server thread from ending. A second call does nothing more, so the
// destructor may follow an explicit Stop.
void HttpTestServer::Stop() {
    {
        std::lock_guard lock(LiveServers().mutex);
        std::erase(LiveServers().live, this);
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        holds_.clear();
    }
    released_.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

void HttpTestServer::Start() {
    if (impl_->thread.joinable()) return;  // listening
    {
        std::lock_guard lock(mutex_);
        // Cleared before listening again, or stalls and drips would give up at once.
        stopping_ = false;
    }
    impl_ = std::make_unique<Impl>();
    Listen(host_, port_);
}

std::string HttpTestServer::BaseUrl() const { return "http://" + host_ + ":" + std::to_string(port_) + prefix_ + "/"; }

std::optional<std::string> HttpTestServer::FileContent(const std::string& file) const {
    {
        std::lock_guard lock(mutex_);
        // A memory file hides a folder file of the same name. The lock ends with this block, so
        // disk reads do not hold up other requests.
        if (auto it = memoryFiles_.find(file); it != memoryFiles_.end()) return it->second;
    }
    if (folder_.empty()) return std::nullopt;
    // Names from the request go through the one safe join: nothing outside the folder is served.
    const auto path = base::SafeJoin(folder_, file);
    if (!path || !std::filesystem::is_regular_file(*path)) return std::nullopt;
    return base::ReadAllText(*path);
}

void HttpTestServer::PutFile(const std::string& file, std::string content) {
    std::lock_guard lock(mutex_);
    memoryFiles_[file] = std::move(content);
}

void HttpTestServer::RemoveFile(const std::string& file) {
    std::lock_guard lock(mutex_);
    memoryFiles_.erase(file);
}

// Replaces the whole rule, so Stall after SetStatus drops the status; effects are combined by
// passing one Rule with several fields. Requests already past the lookup keep their copy.
void HttpTestServer::SetRule(const std::string& file, Rule rule) {
    std::lock_guard lock(mutex_);
    rules_[file] = std::move(rule);
}

void HttpTestServer::SetStatus(const std::string& file, int status) { SetRule(file, Rule{.status = status}); }

void HttpTestServer::FailTimes(const std::string& file, int times, int status) {
    SetRule(file, Rule{.failTimes = times, .failStatus = status});
}

void HttpTestServer::Stall(const std::string& file) { SetRule(file, Rule{.stall = true}); }

void HttpTestServer::Truncate(const std::string& file, std::size_t bytes) { SetRule(file, Rule{.truncateAt = bytes}); }

void HttpTestServer::Corrupt(const std::string& file) { SetRule(file, Rule{.corrupt = true}); }

void HttpTestServer::Drip(const std::string& file, std::size_t bytes, std::chrono::milliseconds interval) {
    // At least one byte, because a step of 0 would mean no drip at all in the handler.
    SetRule(file, Rule{.dripBytes = std::max<std::size_t>(bytes, 1), .dripInterval = interval});
}

// An empty function restores the steady clock. The clock is called with `mutex_` held, so it must
// not call this server's locking methods.
void HttpTestServer::SetClock(std::function<double()> seconds) {
    std::lock_guard lock(mutex_);
    clock_ = seconds ? std::move(seconds) : std::function<double()>(SteadySeconds);
}

void HttpTestServer::Unhold(int clientPort) {
    std::lock_guard lock(mutex_);
    holds_.erase(clientPort);
}

bool HttpTestServer::Holds(int serverPort, int clientPort) {
    Servers& servers = LiveServers();
    std::lock_guard lock(servers.mutex);
    // Goes on after a port match without a hold, since servers on different hosts can share a port
    // number. The locks nest list first, then server; taking them the other way round elsewhere
    // could deadlock.
    for (HttpTestServer* server : servers.live) {
        if (server->port_ != serverPort) continue;
        std::lock_guard held(server->mutex_);
        const auto it = server->holds_.find(clientPort);
        if (it != server->holds_.end() && server->clock_() < it->second) return true;
    }
    return false;
}

void HttpTestServer::ClearRule(const std::string& file) {
    std::lock_guard lock(mutex_);
    rules_.erase(file);
}

void HttpTestServer::Release() {
    {
        std::lock_guard lock(mutex_);
        ++releaseGeneration_;
        // Also clears the stall from the rules, so later requests for those files are not held;
        // their other effects stay.
        for (auto& [file, rule] : rules_) rule.stall = false;
    }
    released_.notify_all();
}

// A path ending in '*' covers everything that begins with the rest. Setting the same method and
// path again replaces the handler, which runs on the server's threads and may run for several
// requests at once.
void HttpTestServer::Route(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[{method, path}] = std::move(handler);
}

std::vector<HttpTestServer::Request> HttpTestServer::Log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

int HttpTestServer::Count(const std::string& method, const std::string& path) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& r : log_) {
        // An empty method counts all methods. The path must match exactly and has no query, so a
        // request for "/a?x=1" counts under "/a".
        if ((method.empty() || r.method == method) && r.path == path) ++n;
    }
    return n;
}

void HttpTestServer::ClearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

// Waits for at least `n` unfinished requests, using real time and not `clock_`, so a virtual clock
// that stands still cannot hang it.
bool HttpTestServer::WaitInFlight(int n, double seconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (inFlight_.load() < n) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int HttpTestServer::ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("HttpTestServer: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    // Binding to port 0 lets the system pick a free port, and getsockname reads back which one.
    // The result is 0 when either call fails.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    ::close(fd);  // bound but never listening, then closed: connects are refused
    return port;
}

}  // namespace devserver
