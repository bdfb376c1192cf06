// The world game of docs/game-guide.md, the harbour, written out from the guide's marked code blocks
// of that example and run by its own scripts as a team would run them: play.sh from the content
// folder and from the package orbit-bundle builds, and launch.sh on the launch road (v1 package,
// served v2 update, development servers, login, the game entry and the store purchase). A block
// that drifts from what the system does fails here.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/orbit-client/GuideExample.h"
#include "apps/orbit-client/RunnerProcess.h"
#include "base/testing/TestSupport.h"

using ::testing::HasSubstr;
using runner::testing::Finished;
using runner::testing::RunProcess;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = ORBIT_SOURCE_DIR;

// The game's "[Harbour]" lines, in order.
std::vector<std::string> HarbourLines(const std::string& log) { return runner::testing::TaggedLines(log, "[Harbour] "); }

// What one run prints from Main to the leaderboard's link: the speech bubble, the tap's hit, the
// walk around the warehouse with the camera following, the cutscene's shake, the list's row by
// name.
std::vector<std::string> HarbourRun(const std::string& version, const std::string& sailor) {
    return {"[Harbour] Main",
            "[Harbour] the " + version + " scripts",
            "[Harbour] " + sailor + " is on the quay at (0, -10)",
            "[Harbour] the speech bubble says: To the lighthouse!",
            "[Harbour] the lighthouse lamp is lit",
            "[Harbour] tap: kind 1 on Lighthouse, id -3",
            "[Harbour] tap reported",
            "[Harbour] arrived at the Lighthouse, around the warehouse",
            "[Harbour] the follow camera came along",
            "[Harbour] cutscene: 45 frames, 2 command(s)",
            "[Harbour] cutscene over: the camera shook",
            "[Harbour] panel UI_Board_Panel made",
            "[Harbour] leaderboard of 1000 rows, 17 in view",
            "[Harbour] link sailor31 on row BoardRow30 (17 row objects)"};
}

constexpr int kFrames = 3000;

// The frame counts of the runner's closing lines ("orbit-client: ran N frames, ..."), in order.
std::vector<int> FramesRun(const std::string& log) {
    std::vector<int> frames;
    const std::string mark = "orbit-client: ran ";
    for (auto at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
        frames.push_back(std::atoi(log.c_str() + at + mark.size()));
    return frames;
}

class WorldGuideExampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string problems = runner::testing::WriteGuideExample(
            runner::testing::ReadGuideExample(kSource / "docs" / "game-guide.md", "harbour"), kSource / "demo", temp.path());
        ASSERT_EQ(problems, "") << "the guide's file markers of the harbour";
        ASSERT_TRUE(fs::exists(temp / "content" / "Main.lua")) << "the guide holds the harbour's files";
    }

    // One of the example's scripts, run in its folder with the three programs on the PATH.
    Finished Script(const std::vector<std::string>& args) {
        std::string path;
        for (const char* binary : {ORBIT_CLIENT_BINARY, ORBIT_BUNDLE_BINARY, ORBIT_DEVSERVER_BINARY})
            path += fs::path(binary).parent_path().string() + ":";
        path += std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
        return RunProcess("/bin/bash", {args, temp.path(), {{"PATH", path}}}, temp.path());
    }

    // One run of play.sh on a road; the game must end it itself, cleanly, well before the frames
    // run out.
    std::vector<std::string> Play(const std::vector<std::string>& road) {
        std::vector<std::string> args{"play.sh"};
        args.insert(args.end(), road.begin(), road.end());
        args.insert(args.end(), {"--frames", std::to_string(kFrames)});
        const Finished f = Script(args);
        EXPECT_EQ(f.code, 0) << road[0] << "\n" << f.err;
        const std::vector<int> frames = FramesRun(f.err);
        EXPECT_EQ(frames.size(), 1u) << road[0];
        if (!frames.empty()) EXPECT_LT(frames.back(), kFrames) << road[0] << ": the game ended the run itself\n" << f.err;
        return HarbourLines(f.err);
    }

    base::testing::TempDir temp{"orbit-world-guide-example"};
};

// The development road, then the bundle road from the package built of the same content: no role
// has entered on either, so the store stays shut.
TEST_F(WorldGuideExampleTest, TheHarbourRunsFromItsContentFolderAndFromItsPackage) {
    std::vector<std::string> expected = HarbourRun("v1", "Sailor");
    expected.push_back("[Harbour] no role has entered: the store stays shut");
    EXPECT_EQ(Play({"--content", "content", "--data", "data"}), expected);

    const Finished built = Script({"-c", "orbit-bundle --content content --out out --package package"});
    ASSERT_EQ(built.code, 0) << built.err;
    EXPECT_EQ(Play({"--package", "package", "--data", "bundle-data"}), expected);
}

// The launch road as the guide gives it, its script run as it stands: the served update's v2
// scripts, the world's role entered through the account form, and the lantern bought on the
// second try (the device file cancels the first payment).
TEST_F(WorldGuideExampleTest, TheHarbourRunsTheLaunchRoadAndBuysTheLantern) {
    const Finished f = Script({"launch.sh"});
    const std::string log = f.out + f.err;
    EXPECT_EQ(f.code, 0) << log;
    std::vector<std::string> expected = HarbourRun("v2", "Mara");
    expected.insert(expected.end(), {"[Harbour] lantern: cancelled (2)", "[Harbour] lantern: bought (0)"});
    EXPECT_EQ(HarbourLines(f.err), expected) << f.out;
    EXPECT_THAT(f.out, HasSubstr("orbit-client: stage: account form login"));
    EXPECT_THAT(f.out, HasSubstr("orbit-client: stage: game entry"));
    EXPECT_THAT(log, HasSubstr("GET /demo/assets/Android/lua_harbour.orbit3d: 200")) << "the update was fetched";
}

}  // namespace
