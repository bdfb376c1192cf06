#include "tools/devserver/DevServer.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "net/Net.h"
#include "net/NetUtil.h"
#include "tools/devserver/ScriptedServer.h"
#include "tools/devserver/WorldServices.h"
#include "tools/devserver/http/HttpTestServer.h"

namespace devserver {

const char* const kDevServerUsage =
    "usage: orbit-devserver --root DIR --world FILE [--host H] [--http-port N] [--login-port N]\n"
    "                       [--game-ports N,M,...] [--control-port N] [--ready FILE] [--signatures FILE]\n"
    "  --root DIR          the folder the HTTP file server serves (GET and HEAD; server_list.json rendered)\n"
    "  --world FILE        the world: accounts, SDK users, roles, queue, values, vars, guild, script replies\n"
    "  --host H            the address the file, login and game servers bind (default 127.0.0.1)\n"
    "  --http-port N       the file server's port (default 0: a free one)\n"
    "  --login-port N      the login server's port (default 0)\n"
    "  --game-ports LIST   one game server per port, comma-separated (default 0: one game server)\n"
    "  --control-port N    the test control endpoint's port, always on 127.0.0.1 (default 0)\n"
    "  --ready FILE        once every port is bound, writes them there as JSON\n"
    "  --signatures FILE   writes every token signature issued there, one a line\n"
    "  --help              prints this text\n"
    "Runs until interrupted (SIGINT or SIGTERM). Exit status: 0 stopped, 1 cannot start, 2 bad options.\n";

namespace {

// The most GETs one "/fail" control may fail, and the most files failing at once.
constexpr int kMaxFailures = 100;

std::optional<int> Port(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int port = std::stoi(text);
    if (port > 65535) return std::nullopt;
    return port;
}

}  // namespace

DevServerCommandLine ParseDevServerCommandLine(const std::vector<std::string>& args) {
    DevServerCommandLine out;
    DevServerOptions o;
    bool haveRoot = false, haveWorld = false;
    auto fail = [&](std::string error) {
        out.error = std::move(error);
        return out;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out.help = true;
            return out;
        }
        static const char* const valued[] = {"--root", "--world", "--host", "--http-port", "--login-port",
                                             "--game-ports", "--control-port", "--ready", "--signatures"};
        bool known = false;
        for (const char* v : valued) known = known || a == v;
        if (!known) return fail("unknown option " + a);
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--root") {
            o.root = v, haveRoot = true;
        } else if (a == "--world") {
            o.world = v, haveWorld = true;
        } else if (a == "--host") {
            if (v.empty()) return fail("--host needs a host");
            o.host = v;
        } else if (a == "--ready") {
            o.ready = v;
        } else if (a == "--signatures") {
            o.signatures = v;
        } else if (a == "--game-ports") {
            o.gamePorts.clear();
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = v.find(',', start);
                const std::string part = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                const auto port = Port(part);
                if (!port) return fail("--game-ports takes ports 0-65535 separated by commas, not " + v);
                o.gamePorts.push_back(*port);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else {
            const auto port = Port(v);
            if (!port) return fail(a + " takes a port 0-65535, not " + v);
            (a == "--http-port" ? o.httpPort : a == "--login-port" ? o.loginPort : o.controlPort) = *port;
        }
    }
    if (!haveRoot) return fail("--root is required");
    if (!haveWorld) return fail("--world is required");
    out.options = std::move(o);
    return out;
}

std::string RenderServerList(const std::string& text, const std::string& host, int httpPort, int loginPort,
                             const std::vector<int>& gamePorts) {
    nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded()) return text;
    auto address = [&](int port) { return host + ":" + std::to_string(port); };
    std::vector<std::pair<std::string, std::string>> words = {
        {"${host}", host}, {"${http_port}", std::to_string(httpPort)}, {"${login_port}", std::to_string(loginPort)}};
    for (std::size_t i = 0; i < gamePorts.size(); ++i) words.push_back({"${game_port_" + std::to_string(i) + "}", std::to_string(gamePorts[i])});
    std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& value) {
        if (value.is_string()) {
            std::string s = value.get<std::string>();
            for (const auto& [word, with] : words) {
                for (std::size_t at = s.find(word); at != std::string::npos; at = s.find(word, at + with.size())) s.replace(at, word.size(), with);
            }
            value = s;
        } else if (value.is_array()) {
            nlohmann::json out = nlohmann::json::array();
            for (nlohmann::json& item : value) {
                if (item == "${login_urls}") {
                    out.push_back(address(loginPort));
                } else if (item == "${game_urls}") {
                    for (int port : gamePorts) out.push_back(address(port));
                } else {
                    walk(item);
                    out.push_back(std::move(item));
                }
            }
            value = std::move(out);
        } else if (value.is_object()) {
            for (auto& [key, item] : value.items()) walk(item);
        }
    };
    walk(list);
    return list.dump(2);
}

namespace {

// One login or game server: its peer, its service and the replies it holds back.
struct Host {
    std::string name;
    std::unique_ptr<LoginService> login;
    std::unique_ptr<GameService> game;
    // Guarded by the peer's lock.
    bool holding = false;
    std::vector<std::pair<std::uint16_t, Bytes>> held;
    int connection = 0;  // the peer's count of connections when the last packet came
    // Last: destroyed first, so no handler runs once the services are going.
    std::unique_ptr<ScriptedServer> server;

    void Reply(std::uint16_t id, const google::protobuf::Message& body) {
        const std::string bytes = body.SerializeAsString();
        Bytes raw(bytes.begin(), bytes.end());
        if (holding) {
            held.emplace_back(id, std::move(raw));
            return;
        }
        server->SendBytes(id, raw);
    }
};

}  // namespace

struct DevServer::Impl {
    DevServerOptions options;
    std::mutex logMutex;
    LogSink sink;
    std::mutex signaturesMutex;
    std::ofstream signatures;
    std::unique_ptr<WorldState> world;
    std::vector<std::unique_ptr<Host>> hosts;  // login first, then the game servers
    std::unique_ptr<HttpTestServer> files;
    std::unique_ptr<HttpTestServer> control;
    Ports ports;
    // Files the control set failing: the request path (no query) -> GETs still to answer 503.
    std::mutex failMutex;
    std::map<std::string, int> failing;
    std::atomic<bool> stopping{false};
    std::thread ticker;

    void Log(std::string line) {
        // Names and paths come from clients: a line break in one must not forge a line.
        for (char& c : line) {
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        }
        std::lock_guard lock(logMutex);
        if (sink) sink(line);
    }
    Host* Find(const std::string& name) {
        for (auto& h : hosts) {
            if (h->name == name) return h.get();
        }
        return nullptr;
    }
    void Start(Host& host, const std::string& bindHost, int port);
    HttpTestServer::Reply Serve(const HttpTestServer::Request& request);
    HttpTestServer::Reply Control(const HttpTestServer::Request& request);
};

void DevServer::Impl::Start(Host& host, const std::string& bindHost, int port) {
    try {
        host.server = std::make_unique<ScriptedServer>(Net::CipherKey(), bindHost, port);
    } catch (const std::runtime_error& e) {
        throw DevServerError(host.name + " server: " + e.what());
    }
    Host* h = &host;
    host.server->OnOther([h](ScriptedServer& s, const ScriptedServer::Received& packet) {
        if (s.Connections() != h->connection) {
            h->connection = s.Connections();
            if (h->game) h->game->Detach();
        }
        if (h->login) h->login->Handle(packet.id, packet.body);
        if (h->game) h->game->Handle(packet.id, packet.body);
    });
    host.server->OnRefused([this, h](ScriptedServer& s, const ScriptedServer::Received& packet) {
        const std::uint16_t last = s.LastAccepted();
        const bool again = static_cast<std::int16_t>(packet.seq - last) <= 0;
        Log("[" + h->name + "] " + MessageName(packet.id) + " seq " + std::to_string(packet.seq) + " dropped: " +
            (again ? "already accepted" : "out of sequence") + " (last accepted " + std::to_string(last) + ")");
    });
}

HttpTestServer::Reply DevServer::Impl::Serve(const HttpTestServer::Request& request) {
    HttpTestServer::Reply reply;
    if (request.method == "GET") {
        std::lock_guard lock(failMutex);
        if (auto it = failing.find(request.path); it != failing.end()) {
            const int left = --it->second;
            if (left == 0) failing.erase(it);
            reply.status = 503;
            Log("[http] GET " + request.path + ": 503 (failed by the control, " + std::to_string(left) + " more)");
            return reply;
        }
    }
    const std::string name = request.path.size() > 1 ? request.path.substr(1) : std::string();
    const auto path = base::SafeJoin(options.root, name);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) {
        reply.status = 404;
        Log("[http] " + request.method + " " + request.path + ": 404");
        return reply;
    }
    reply.body = base::ReadAllText(*path);
    if (path->filename() == "server_list.json") {
        reply.body = RenderServerList(reply.body, options.host, ports.http, ports.login, ports.game);
    }
    reply.contentType = "application/octet-stream";
    Log("[http] " + request.method + " " + request.path + ": 200, " + std::to_string(reply.body.size()) + " bytes");
    return reply;
}

HttpTestServer::Reply DevServer::Impl::Control(const HttpTestServer::Request& request) {
    HttpTestServer::Reply reply;
    const std::string& p = request.path;
    const std::size_t slash = p.find('/', 1);
    const std::string verb = slash == std::string::npos ? p.substr(1) : p.substr(1, slash - 1);
    const std::string server = slash == std::string::npos ? std::string() : p.substr(slash + 1);
    Host* host = Find(server);
    bool done = false;
    if (host && verb == "drop") {
        host->server->Drop();
        done = true;
    } else if (host && host->game && verb == "logout") {
        int reason = 3;  // the server is closing
        if (request.query.rfind("reason=", 0) == 0) {
            const auto n = Port(request.query.substr(7));
            if (!n) {
                reply.status = 400;
                reply.body = "reason takes a number\n";
                return reply;
            }
            reason = *n;
        }
        host->server->peer().RunLocked([&](LoopbackPeer&) { host->game->Logout(reason); });
        done = true;
    } else if (host && (verb == "hold" || verb == "release")) {
        const bool hold = verb == "hold";
        host->server->peer().RunLocked([&](LoopbackPeer&) {
            host->holding = hold;
            if (hold) return;
            for (const auto& [id, body] : host->held) host->server->SendBytes(id, body);
            host->held.clear();
        });
        done = true;
    } else if (verb == "fail" && !server.empty()) {
        int times = 1;
        if (!request.query.empty()) {
            const auto n = request.query.rfind("times=", 0) == 0 ? Port(request.query.substr(6)) : std::nullopt;
            if (!n || *n < 1 || *n > kMaxFailures) {
                reply.status = 400;
                reply.body = "times takes a number 1-" + std::to_string(kMaxFailures) + "\n";
                return reply;
            }
            times = *n;
        }
        std::lock_guard lock(failMutex);
        // Bounded like the count: the control's paths are not kept without end.
        if (failing.size() >= static_cast<std::size_t>(kMaxFailures) && !failing.contains("/" + server)) {
            reply.status = 400;
            reply.body = "too many files failing\n";
            return reply;
        }
        failing["/" + server] = times;
        done = true;
    }
    Log("[control] " + request.method + " " + p + (done ? ": done" : ": 404"));
    reply.status = done ? 200 : 404;
    reply.body = done ? "ok\n" : "no such control\n";
    return reply;
}

DevServer::DevServer(const DevServerOptions& options, LogSink log) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.options = options;
    m.sink = std::move(log);
    if (!std::filesystem::is_directory(options.root)) throw DevServerError("--root " + options.root.string() + ": not a folder");
    World world;
    try {
        world = LoadWorld(options.world);
    } catch (const WorldError& e) {
        throw DevServerError("world " + options.world.string() + ": " + e.what());
    }
    for (std::size_t i = 0; i < world.overloaded.size(); ++i) {
        if (world.overloaded[i] >= static_cast<int>(options.gamePorts.size())) {
            throw DevServerError("world " + options.world.string() + ": key \"overloaded[" + std::to_string(i) +
                                 "]\" names no game server (" + std::to_string(options.gamePorts.size()) + " run)");
        }
    }
    if (options.signatures) {
        m.signatures.open(*options.signatures, std::ios::trunc);
        if (!m.signatures) throw DevServerError("--signatures " + options.signatures->string() + ": cannot write");
    }
    m.world = std::make_unique<WorldState>(std::move(world));
    m.world->OnSigned([&m](const std::string& signature) {
        std::lock_guard lock(m.signaturesMutex);
        if (m.signatures.is_open()) m.signatures << signature << std::endl;
    });

    auto outbox = [&m](Host* h) {
        return ServiceOutbox{[h](std::uint16_t id, const google::protobuf::Message& body) { h->Reply(id, body); },
                             [&m](const std::string& line) { m.Log(line); }};
    };
    auto login = std::make_unique<Host>();
    login->name = "login";
    login->login = std::make_unique<LoginService>(*m.world, outbox(login.get()));
    m.hosts.push_back(std::move(login));
    for (std::size_t i = 0; i < options.gamePorts.size(); ++i) {
        auto game = std::make_unique<Host>();
        game->name = "game" + std::to_string(i);
        const auto& over = m.world->world().overloaded;
        const bool overloaded = std::find(over.begin(), over.end(), static_cast<int>(i)) != over.end();
        game->game = std::make_unique<GameService>(*m.world, game->name, overloaded, outbox(game.get()));
        m.hosts.push_back(std::move(game));
    }
    try {
        m.Start(*m.hosts[0], options.host, options.loginPort);
        m.ports.login = m.hosts[0]->server->port();
        for (std::size_t i = 0; i < options.gamePorts.size(); ++i) {
            m.Start(*m.hosts[i + 1], options.host, options.gamePorts[i]);
            m.ports.game.push_back(m.hosts[i + 1]->server->port());
        }
        try {
            m.files = std::make_unique<HttpTestServer>(std::filesystem::path(), "", options.host, options.httpPort);
        } catch (const std::runtime_error& e) {
            throw DevServerError(std::string("file server: ") + e.what());
        }
        m.ports.http = m.files->port();
        for (const char* method : {"GET", "HEAD"}) {
            m.files->Route(method, "/*", [&m](const HttpTestServer::Request& r) { return m.Serve(r); });
        }
        try {
            m.control = std::make_unique<HttpTestServer>(std::filesystem::path(), "", "127.0.0.1", options.controlPort);
        } catch (const std::runtime_error& e) {
            throw DevServerError(std::string("control endpoint: ") + e.what());
        }
        m.ports.control = m.control->port();
        m.control->Route("POST", "/*", [&m](const HttpTestServer::Request& r) { return m.Control(r); });
    } catch (...) {
        m.control.reset();
        m.files.reset();
        m.hosts.clear();
        throw;
    }
    m.ticker = std::thread([&m] {
        for (unsigned beat = 1; !m.stopping; ++beat) {
            const std::uint64_t now = NetUtil::GetTickCount();
            for (auto& h : m.hosts) {
                if (h->game) h->server->peer().RunLocked([&](LoopbackPeer&) { h->game->Tick(now); });
                // The servers keep what they received for tests; a long run forgets it now and then.
                if (beat % 1000 == 0) h->server->ClearRecords();
            }
            if (beat % 1000 == 0) {
                m.files->ClearLog();
                m.control->ClearLog();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

DevServer::~DevServer() {
    Impl& m = *impl_;
    m.stopping = true;
    if (m.ticker.joinable()) m.ticker.join();
    m.control.reset();
    m.files.reset();
    // Each peer stops before its services go (Host's member order).
    m.hosts.clear();
}

const DevServer::Ports& DevServer::ports() const { return impl_->ports; }

std::string DevServer::ReadyJson() const {
    const Ports& p = impl_->ports;
    return nlohmann::json{{"host", impl_->options.host}, {"http", p.http}, {"login", p.login}, {"game", p.game}, {"control", p.control}}
        .dump();
}

bool DevServer::Drop(const std::string& server) {
    return impl_->Control({"POST", "/drop/" + server, "", "", {}}).status == 200;
}

bool DevServer::Logout(const std::string& server, int reason) {
    return impl_->Control({"POST", "/logout/" + server, "reason=" + std::to_string(reason), "", {}}).status == 200;
}

bool DevServer::Hold(const std::string& server, bool hold) {
    return impl_->Control({"POST", std::string(hold ? "/hold/" : "/release/") + server, "", "", {}}).status == 200;
}

}  // namespace devserver
