// The built orbit-devserver run as a process: its command line, the start-up errors that name
// their key or path, and a run that writes its ready file, serves a file and stops on SIGTERM.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/testing/TestSupport.h"

using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// A code of -1 means the child did not end through a normal exit, for example because a signal
// killed it. That keeps it apart from the program's own 0, 1 and 2.
struct Finished {
    int code = -1;
    std::string out, err;
};

// The fixture has one pair of output files, which a new child truncates. Wait for one child before
// spawning the next, or their outputs mix.
class DevServerProgram : public ::testing::Test {
protected:
    void SetUp() override {
        base::CreateDirectories(root);
        base::WriteAllText(world, R"({"server_key": "k", "accounts": {"ann": {"password": "pw"}}})");
    }
    // Starts the binary and returns at once, so a test can talk to the running server before it
    // calls Wait. Run joins the two for commands that end by themselves.
    pid_t Spawn(const std::vector<std::string>& args) {
        const pid_t pid = fork();
        if (pid == 0) {
            // Opened in the child, after the fork, so the test runner's own standard output and
            // error stay where they were.
            const int o = open((temp.path() / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = open((temp.path() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(o, 1);
            dup2(e, 2);
            std::vector<char*> argv{const_cast<char*>(ORBIT_DEVSERVER_BINARY)};
            // The pointers borrow the strings in args, which stay alive until execv replaces the
            // process image.
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached when execv fails. _exit skips the exit handlers and stream buffers inherited
            // from the test runner, and 127 cannot be mistaken for a code the tests expect.
            _exit(127);
        }
        return pid;
    }
    // Reaps the child, so call it once for a pid. The files are read after the exit, when no more
    // output can arrive.
    Finished Wait(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        Finished f;
        f.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        f.out = base::ReadAllText(temp.path() / "stdout");
        f.err = base::ReadAllText(temp.path() / "stderr");
        return f;
    }
    Finished Run(const std::vector<std::string>& args) { return Wait(Spawn(args)); }
    std::vector<std::string> Usual() const { return {"--root", root.string(), "--world", world.string()}; }

    // Must stay declared before root and world: members are initialised in declaration order, and
    // both take their paths from it.
    base::testing::TempDir temp;
    fs::path root = temp.path() / "root";
    fs::path world = temp.path() / "world.json";
};

}  // namespace

TEST_F(DevServerProgram, HelpAndBadOptions) {
    const Finished help = Run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_THAT(help.out, HasSubstr("usage: orbit-devserver --root DIR --world FILE"));
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{}, "--root is required"},
        {{"--root", "r"}, "--world is required"},
        {{"--root", "r", "--world", "w", "--verbose"}, "unknown option --verbose"},
        {{"--root", "r", "--world", "w", "--http-port", "70000"}, "--http-port takes a port 0-65535, not 70000"},
        {{"--root", "r", "--world", "w", "--game-ports", "1,,2"}, "--game-ports takes ports"},
        {{"--root", "r", "--world", "w", "--login-port"}, "--login-port needs a value"},
    };
    // Bad options end in code 2 with the usage on standard error, while --help prints it on
    // standard output with code 0. Parsing fails before a server is built, so the made-up "r" and
    // "w" need not exist.
    for (const Case& c : cases) {
        const Finished f = Run(c.args);
        EXPECT_EQ(f.code, 2) << c.says;
        EXPECT_THAT(f.err, HasSubstr(c.says));
        EXPECT_THAT(f.err, HasSubstr("usage:"));
    }
}

TEST_F(DevServerProgram, StartUpErrorsNameTheirKeyOrPath) {
    struct Case {
        std::string world;  // "" keeps the good one
        std::vector<std::string> extra;
        std::string says;
    } cases[] = {
        {R"({"server_key": "k", "acounts": {}})", {}, "key \"acounts\" is not a known key"},
        {R"({"server_key": "k", "accounts": {"ann": {"password": 5}}})", {}, "key \"accounts.ann.password\" must be a text"},
        {R"({"accounts": {}})", {}, "key \"server_key\" is required"},
        {R"({"server_key": "k", "overloaded": [1]})", {}, "key \"overloaded[0]\" names no game server"},
        {R"({"server_key": "k", "sdk_users": [{"id": "u", "session": "s", "account": "zed"}]})", {},
         "key \"sdk_users[0].account\" names no account"},
        {R"({"server_key": "k", "accounts": {"a": {"password": "p", "roles": [{"id": 1}]}, "b": {"password": "p", "roles": [{"id": 1}]}}})",
         {}, "key \"accounts.b.roles[0].id\" repeats another role's id"},
        {R"({"server_key": "k", "queue": -1})", {}, "key \"queue\" must lie between 0 and 100000"},
        {"{", {}, "not JSON"},
        {"", {"--root", (temp.path() / "nowhere").string()}, "--root " + (temp.path() / "nowhere").string() + ": not a folder"},
        {"", {"--world", (temp.path() / "none.json").string()}, "cannot read " + (temp.path() / "none.json").string()},
    };
    for (const Case& c : cases) {
        if (!c.world.empty()) base::WriteAllText(world, c.world);
        // The extra options come after the usual ones, so a row can repeat --root or --world. The
        // expected messages name the second value, which means the last one given has to win.
        std::vector<std::string> args = Usual();
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Finished f = Run(args);
        EXPECT_EQ(f.code, 1) << c.says;
        EXPECT_THAT(f.err, HasSubstr(c.says));
        // Puts the good world file back after a row that replaced it; the rows with an empty world
        // depend on it.
        SetUp();
    }
}

TEST_F(DevServerProgram, WritesItsReadyFileServesAndStopsOnSigterm) {
    base::CreateDirectories(root / "g1");
    base::WriteAllText(root / "package.json", "[]");
    base::WriteAllText(root / "g1" / "server_list.json",
                       R"({"patch_url": "http://${host}:${http_port}/res", "servers": [{"urls_game": ["${game_urls}"]}]})");
    const fs::path ready = temp.path() / "ready.json";
    std::vector<std::string> args = Usual();
    args.insert(args.end(), {"--ready", ready.string(), "--game-ports", "0,0"});
    const pid_t pid = Spawn(args);
    // Polls for up to about ten seconds and leaves early once the file exists. The program writes
    // it after constructing its servers, so its presence means the ports are known.
    for (int i = 0; i < 1000 && !base::FileExists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(base::FileExists(ready)) << base::ReadAllText(temp.path() / "stderr");
    const auto ports = nlohmann::json::parse(base::ReadAllText(ready));
    EXPECT_EQ(ports["host"], "127.0.0.1");
    ASSERT_EQ(ports["game"].size(), 2u);
    for (const char* key : {"http", "login", "control"}) EXPECT_GT(ports[key].get<int>(), 0) << key;

    httplib::Client http("127.0.0.1", ports["http"].get<int>());
    // The query must not hinder finding the file, and the log line expected below shows the path
    // without it. Its "2 bytes" is the length of "[]".
    auto got = http.Get("/package.json?v=12");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "[]");
    got = http.Get("/g1/server_list.json");
    ASSERT_TRUE(got);
    const auto list = nlohmann::json::parse(got->body);
    EXPECT_EQ(list["patch_url"], "http://127.0.0.1:" + std::to_string(ports["http"].get<int>()) + "/res");
    EXPECT_EQ(list["servers"][0]["urls_game"][1], "127.0.0.1:" + std::to_string(ports["game"][1].get<int>()));

    // The program blocks SIGTERM and collects it with sigwait, so it returns from main with 0.
    // Dying from the signal would show here as -1.
    kill(pid, SIGTERM);
    const Finished f = Wait(pid);
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_THAT(f.out, HasSubstr("[http] GET /package.json: 200, 2 bytes"));
    EXPECT_THAT(f.out, HasSubstr("orbit-devserver: stopping"));
}
