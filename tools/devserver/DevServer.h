#pragma once
// The development server program's core: the HTTP file server, the login server and the game
// servers of one world, and a control endpoint for tests, all started by the constructor and
// stopped by the destructor.
//
// - Files: GET and HEAD of the files below the root (names through base's SafeJoin, the query
//   ignored, no listing, 404 otherwise). Every "server_list.json" is rendered on the way out:
//   "${host}", "${http_port}", "${login_port}" and "${game_port_N}" inside its texts become the
//   bound host and ports, and a list entry "${login_urls}" or "${game_urls}" becomes the
//   "host:port" entries of the login server or of every game server.
// - Login and game servers: ScriptedServer peers (one client connection each at a time) with the
//   client's cipher key setting, answering through LoginService and GameService; a packet out of
//   sequence is logged and dropped.
// - Control, always on 127.0.0.1, POST only: "/drop/S" closes the socket of server S ("login",
//   "game0", ...), "/logout/S?reason=N" sends S's client a logout notification, "/hold/S" keeps
//   S's replies back until "/release/S", "/fail/PATH?times=N" answers the next N GETs of the file
//   at PATH (below the root) with 503 (N 1-100, default 1; at most 100 files at once).
// One log line per request or message goes to the sink; issued token signatures go to the
// signatures file only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace devserver {

struct DevServerOptions {
    std::filesystem::path root;
    std::filesystem::path world;
    std::string host = "127.0.0.1";
    int httpPort = 0;
    int loginPort = 0;
    std::vector<int> gamePorts{0};
    int controlPort = 0;
    std::optional<std::filesystem::path> ready;
    std::optional<std::filesystem::path> signatures;
};

extern const char* const kDevServerUsage;

// The command line (without the program name): options, or help asked, or what is wrong.
struct DevServerCommandLine {
    std::optional<DevServerOptions> options;
    bool help = false;
    std::string error;
};
DevServerCommandLine ParseDevServerCommandLine(const std::vector<std::string>& args);

// A root, world file or address the server cannot start with; the text names it.
class DevServerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "server_list.json" as served: the placeholders above replaced. A text that is not JSON is
// served as it stands.
std::string RenderServerList(const std::string& text, const std::string& host, int httpPort, int loginPort,
                             const std::vector<int>& gamePorts);

class DevServer {
public:
    using LogSink = std::function<void(const std::string& line)>;
    struct Ports {
        int http = 0, login = 0, control = 0;
        std::vector<int> game;
    };

    // Throws DevServerError. The sink is called from the servers' threads, one line at a time.
    DevServer(const DevServerOptions& options, LogSink log);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    const Ports& ports() const;
    // {"host": ..., "http": N, "login": N, "game": [N, ...], "control": N}
    std::string ReadyJson() const;

    // What the control endpoint does; false for a server name that is not there.
    bool Drop(const std::string& server);
    bool Logout(const std::string& server, int reason);
    bool Hold(const std::string& server, bool hold);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
