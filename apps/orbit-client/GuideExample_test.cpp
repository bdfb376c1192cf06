// The example game of docs/game-guide.md, written out from the guide's own marked code blocks and
// run as a team would run it: from its content folder, from the package orbit-bundle builds, and
// on the launch road (v1 package, served v2 update, development servers, login, a new role, the
// game entry). A block that drifts from what the system does fails here.
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
std::vector<std::string> CardLines(const std::string& log) { return runner::testing::TaggedLines(log, "[Cards] "); }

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

// The launch road as the guide gives it, its script run as it stands: the v1 package, the content
// with the update's files over it served as 1.0.1, the served launch files and the world; the
// account form logs in, the game makes its role and plays the v2 quest at the entry.
TEST_F(GuideExampleTest, TheCardQuestRunsTheLaunchRoadWithItsServedUpdate) {
    std::string path;
    for (const char* binary : {ORBIT_CLIENT_BINARY, ORBIT_BUNDLE_BINARY, ORBIT_DEVSERVER_BINARY})
        path += fs::path(binary).parent_path().string() + ":";
    path += std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
    const Finished f = RunProcess("/bin/bash", {{"launch.sh"}, temp.path(), {{"PATH", path}}}, temp.path());
    const std::string log = f.out + f.err;
    EXPECT_EQ(f.code, 0) << log;
    std::vector<std::string> expected = QuestLines("v2", 1);
    expected.insert(expected.begin(), {"[Cards] Main", "[Cards] no role yet: creating one"});
    EXPECT_EQ(CardLines(f.err), expected) << f.out;
    EXPECT_THAT(f.out, HasSubstr("orbit-client: stage: account form login"));
    EXPECT_THAT(f.out, HasSubstr("orbit-client: stage: game entry"));
    EXPECT_THAT(log, HasSubstr("GET /cards/assets/Android/lua_quest.orbit3d: 200")) << "the update was fetched";
    EXPECT_THAT(log, HasSubstr("CreateRoleReq")) << "the role was made on the server";
}

}  // namespace
