// The example game of docs/game-guide.md, written out from the guide's own marked code blocks and
// run as a team would run it: from its content folder, from the package orbit-bundle builds, and
// on the launch road (v1 package, served v2 update, development servers, login, a new role, the
// game entry). A block that drifts from what the system does fails here.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "apps/orbit-client/GuideExample.h"
#include "apps/orbit-client/RunnerProcess.h"
#include "base/Files.h"
#include "base/testing/TestSupport.h"

using ::testing::HasSubstr;
using runner::testing::Finished;
using runner::testing::RunProcess;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = ORBIT_SOURCE_DIR;

// The game's "[Cards]" lines, in order.
std::vector<std::string> CardLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (auto at = line.find("[Cards] "); at != std::string::npos) lines.push_back(line.substr(at));
    }
    return lines;
}

// The quest's texts in one language: the title, the three cards' names, the dialogue's lines.
struct QuestTexts {
    std::string title, cards[3], lines[3];
};
const QuestTexts kEnglish{"Cards", {"Sword", "Shield", "Dragon"}, {"Welcome!", "Pick a card,", "then set out."}};
const QuestTexts kChinese{"卡牌", {"剑", "盾", "龙"}, {"欢迎！", "选一张牌，", "然后出发。"}};

// What the quest prints from the start of its scripts to its end, which switches to Chinese for
// the next start.
std::vector<std::string> QuestLines(const std::string& version, int finished, const QuestTexts& t = kEnglish) {
    return {"[Cards] the " + version + " scripts",
            "[Cards] 3 cards in the table",
            "[Cards] panel UI_Cards_Panel made",
            "[Cards] title: " + t.title,
            "[Cards] slot 1: " + t.cards[0] + ", power 3, picture card_back",
            "[Cards] slot 2: " + t.cards[1] + ", power 5, picture card_back",
            "[Cards] slot 3: " + t.cards[2] + ", power 8, picture card_back",
            "[Cards] step 1: " + t.lines[0],
            "[Cards] step 2: " + t.lines[1],
            "[Cards] step 2: " + t.lines[2],
            "[Cards] dialogue over after 3 lines",
            "[Cards] quest finished " + std::to_string(finished) + " time(s)",
            "[Cards] language chosen: Chinese",
            "[Cards] panel closed"};
}

std::vector<std::string> StartingWithMain(std::vector<std::string> quest) {
    quest.insert(quest.begin(), "[Cards] Main");
    return quest;
}

constexpr int kFrames = 3000;

// The frame count of the runner's closing line ("orbit-client: ran N frames, ..."), or -1.
int FramesRun(const std::string& log) {
    const std::string mark = "orbit-client: ran ";
    const auto at = log.rfind(mark);
    return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + mark.size());
}

// The development servers in the background, stopped by their process id however the test ends.
class DevServer {
public:
    DevServer(const fs::path& root, const fs::path& world, const fs::path& run) : ready_(run / "ready.json") {
        log_ = run / "devserver.log";
        pid_ = fork();
        if (pid_ == 0) {
            const int out = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(out, 2);
            execl(ORBIT_DEVSERVER_BINARY, ORBIT_DEVSERVER_BINARY, "--root", root.c_str(), "--world", world.c_str(),
                  "--ready", ready_.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~DevServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // The file server's port once the servers are up; none when they stopped first or never came
    // up within a bound generous for a loaded machine.
    std::optional<int> HttpPort() {
        bool exited = false;
        const bool up = base::testing::Eventually(
            [&] {
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                    exited = true;
                    pid_ = -1;
                }
                return exited || fs::exists(ready_);
            },
            std::chrono::seconds(60));
        if (!up || exited) return std::nullopt;
        return nlohmann::json::parse(base::ReadAllText(ready_)).at("http").get<int>();
    }
    std::string Log() const { return base::TryReadAllText(log_).value_or(""); }

private:
    fs::path ready_, log_;
    pid_t pid_ = -1;
};

class GuideExampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string problems =
            runner::testing::WriteGuideExample(runner::testing::ReadGuideExample(kSource / "docs" / "game-guide.md"),
                                               kSource / "demo", temp.path());
        ASSERT_EQ(problems, "") << "the guide's file markers";
        ASSERT_TRUE(fs::exists(temp / "content" / "Main.lua")) << "the guide holds the example's files";
    }

    Finished Run(const char* binary, const std::vector<std::string>& args) {
        return RunProcess(binary, {args, temp.path(), {}}, temp.path());
    }

    // One run of the client; the game must end it itself, cleanly, well before the frames run out.
    std::vector<std::string> Play(const std::string& road, const fs::path& folder, const std::string& data) {
        const Finished f = Run(ORBIT_CLIENT_BINARY, {road, folder.string(), "--data", (temp / data).string(), "--frames", std::to_string(kFrames)});
        EXPECT_EQ(f.code, 0) << road << "\n" << f.err;
        EXPECT_GE(FramesRun(f.err), 0) << road;
        EXPECT_LT(FramesRun(f.err), kFrames) << road << ": the game ended the run itself\n" << f.err;
        return CardLines(f.err);
    }

    base::testing::TempDir temp{"orbit-guide-example"};
};

// The development road twice on one data folder (the saved value counts both, and the second
// start shows the language the first chose), then the bundle road on a fresh one.
TEST_F(GuideExampleTest, TheCardQuestRunsFromItsContentFolderAndFromItsPackage) {
    EXPECT_EQ(Play("--content", temp / "content", "data"), StartingWithMain(QuestLines("v1", 1)));
    EXPECT_EQ(Play("--content", temp / "content", "data"), StartingWithMain(QuestLines("v1", 2, kChinese)))
        << "the progress and the chosen language are kept in the data folder";

    const Finished built = Run(ORBIT_BUNDLE_BINARY, {"--content", (temp / "content").string(), "--out",
                                                     (temp / "out").string(), "--package", (temp / "package").string()});
    ASSERT_EQ(built.code, 0) << built.err;
    EXPECT_EQ(Play("--package", temp / "package", "bundle-data"), StartingWithMain(QuestLines("v1", 1)));
}

// The launch road as the guide gives it: the v1 package, the content with the update's files over
// it served as 1.0.1, the served launch files and the world; the account form logs in, the game
// makes its role and plays the v2 quest at the entry.
TEST_F(GuideExampleTest, TheCardQuestRunsTheLaunchRoadWithItsServedUpdate) {
    const fs::path content = temp / "content", v2 = temp / "content-v2", root = temp / "root";
    Finished built = Run(ORBIT_BUNDLE_BINARY, {"--content", content.string(), "--out", (temp / "v1").string(), "--package",
                                               (temp / "package").string(), "--client-version", "1.0.0"});
    ASSERT_EQ(built.code, 0) << built.err;
    fs::copy(content, v2, fs::copy_options::recursive);
    fs::copy(temp / "update", v2, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(temp / "server", root, fs::copy_options::recursive);
    built = Run(ORBIT_BUNDLE_BINARY,
                {"--content", v2.string(), "--out", (root / "cards" / "assets").string(), "--client-version", "1.0.1"});
    ASSERT_EQ(built.code, 0) << built.err;

    DevServer servers(root, temp / "world.json", temp.path());
    const std::optional<int> http = servers.HttpPort();
    ASSERT_TRUE(http.has_value()) << "the development servers came up\n" << servers.Log();
    base::WriteAllText(temp / "package" / "extra.json",
                       nlohmann::json{{"FileServerUrl", "http://127.0.0.1:" + std::to_string(*http) + "/"}}.dump());

    // Real time: the downloads and the servers run on their own threads. The game quits long
    // before the bound, which only stops a road that hangs.
    const std::string form = "Node_SwitchServer/";
    const Finished f = Run(ORBIT_CLIENT_BINARY,
                           {"--package", (temp / "package").string(), "--data", (temp / "data").string(), "--launch",
                            "--seconds", "240", "--type", form + "InputField_Account=quester", "--type",
                            form + "InputField_Password=quest-password", "--press", form + "Button_Login"});
    EXPECT_EQ(f.code, 0) << f.out << "\n" << f.err << "\n" << servers.Log();
    std::vector<std::string> expected = QuestLines("v2", 1);
    expected.insert(expected.begin(), {"[Cards] Main", "[Cards] no role yet: creating one"});
    EXPECT_EQ(CardLines(f.err), expected) << f.out;
    EXPECT_THAT(f.out, HasSubstr("orbit-client: stage: account form login"));
    EXPECT_THAT(f.out, HasSubstr("orbit-client: stage: game entry"));
    EXPECT_THAT(servers.Log(), HasSubstr("GET /cards/assets/Android/lua_quest.orbit3d: 200")) << "the update was fetched";
    EXPECT_THAT(servers.Log(), HasSubstr("CreateRoleReq")) << "the role was made on the server";
}

}  // namespace
