// The launch flow against the in-process file server: the bootstrap sequence, the group files,
// the version check with the patch start and the force update, the recheck and the probes.
#include "launch/LaunchManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "base/Clock.h"
#include "core/DebugLog.h"
#include "data/PlayerPrefsX.h"
#include "data/StringConst.h"
#include "launch/testing/TestSupport.h"
#include "platform/ProductConfig.h"

namespace {

using launchtest::LaunchTest;
using ::testing::HasSubstr;

// A number without a text gives "?" instead of reading an empty optional, so a missing entry shows
// up as a plain mismatch in the comparison that used it.
std::string Text(int n) { return StringConst::GetText(n).value_or("?"); }

// Keeps the order and the duplicates of the server's log, so comparing the result with a full list
// checks sequence and request count at once. The query is dropped because the stamp in it changes
// with the time.
std::vector<std::string> Paths(const devserver::HttpTestServer& server) {
    std::vector<std::string> out;
    for (const auto& r : server.Log()) out.push_back(r.path);
    return out;
}

// Matches the whole entry. A call recorded with its argument, such as "StartPlayLoadingImage
// false", is found only when the argument is spelled out too.
bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The first case reads 2024, minute 07, day 05, hour 02 (14 on a 12-hour clock), minute 07, second
// 09. The second shows that midnight reads as hour 12, the third that noon does too.
TEST(LaunchStamp, ReadsTheMinuteWhereTheMonthWouldBeAndTheTwelveHourClock) {
    struct Case {
        base::DateTime local;
        const char* stamp;
    } cases[] = {
        {base::DateTime(2024, 3, 5, 14, 7, 9), "?v=20240705020709"},
        {base::DateTime(2024, 3, 5, 0, 30, 0), "?v=20243005123000"},
        {base::DateTime(2031, 12, 31, 12, 0, 59), "?v=20310031120059"},
    };
    for (const auto& c : cases) {
        // The fake clock is made anew in each pass, so a stamp can only come from its own case's
        // time.
        base::ScopedClock clock(std::make_shared<base::FakeClock>(c.local));
        EXPECT_EQ(LaunchManager::Stamp(), c.stamp);
    }
}

// The standard files hold no product address, so this is the shortest full run: three files at the
// root of the file server, then three from the folder of the group that was located. The later
// tests count their requests against this sequence.
TEST_F(LaunchTest, ConnectFetchesEveryFileInOrderOnceAndLocatesTheGroup) {
    ServeStandardFiles();
    ASSERT_TRUE(RunToEnd(launch().Connect()));
    EXPECT_TRUE(launch().IsGetGroupOk);
    EXPECT_EQ(Paths(server_), (std::vector<std::string>{"/cfg/package.json", "/cfg/package_config.json", "/cfg/group.json",
                                                        "/cfg/g1/server_list.json", "/cfg/g1/notice.json", "/cfg/g1/debug.json"}));
    // Fourteen digits are four for the year and two for each of the five fields after it. The
    // regex must match the whole query, so nothing may follow the stamp.
    for (const auto& r : server_.Log()) EXPECT_THAT(r.query, ::testing::MatchesRegex("v=[0-9]{14}")) << r.path;
    EXPECT_TRUE(base::FileExists(dataPath() / "g1" / "debug.json")) << "the group folder is made under the data path";
    EXPECT_EQ(Client::State().channelToLocateGroup, 280000);
    EXPECT_FALSE(ProductConfig::hasSeverConfig) << "no product group: no product file";
    EXPECT_EQ(DebugConfig::Instance().GMViewFlag(), 1);
    EXPECT_EQ(launch().DebugFilePath(), (dataPath() / "g1" / "debug.json").string());
    EXPECT_EQ(launch().PackageConfigFilePath(), (dataPath() / "package_config.json").string());
    EXPECT_TRUE(ui().shownBoxes.empty());

    // A second run that ends at a group list that does not load keeps the first run's outcome.
    server_.PutFile("group.json", "{not json");
    // Connect does not clear the flag on entry. After a run that fails at the group list, a true
    // flag and the selected group still describe the earlier run, so the flag alone does not prove
    // that the latest run succeeded.
    ASSERT_TRUE(RunToEnd(launch().Connect()));
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Failed to load group config!"));
    EXPECT_TRUE(launch().IsGetGroupOk);
    EXPECT_EQ(launch().CurrentGroup()->group, "g1");
}

// Each single-file step fetches its one file anew and replaces the copy on disk.
TEST_F(LaunchTest, TheSingleFileStepsFetchTheirFileAndReplaceIt) {
    ServeStandardFiles();
    ASSERT_TRUE(RunToEnd(launch().Connect()));
    struct Case {
        const char* file;
        // Held as a function so that the routine is created inside the loop, after the file has
        // been replaced and the log cleared.
        std::function<engine::Routine()> step;
    } cases[] = {
        {"package.json", [this] { return launch().DownloadPackageFile(); }},
        {"package_config.json", [this] { return launch().DownloadPackageConfigFile(); }},
        {"group.json", [this] { return launch().DownloadGroupListFile(); }},
    };
    for (const auto& c : cases) {
        // The text carries the file's own name, so the check on disk also catches a step that
        // wrote another file's content. It is not valid JSON, and the step still ends normally:
        // these steps store the bytes and leave parsing to others.
        server_.PutFile(c.file, std::string("[] ") + c.file);
        server_.ClearLog();
        ASSERT_TRUE(RunToEnd(c.step())) << c.file;
        EXPECT_EQ(Paths(server_), std::vector<std::string>{std::string("/cfg/") + c.file});
        EXPECT_EQ(base::ReadAllText(dataPath() / c.file), std::string("[] ") + c.file);
    }
}

// Three lookups build on each other: the package files give the channel number, the package
// configuration gives the product address, and the channel then picks the group from the list.
TEST_F(LaunchTest, TheGroupAndProductLookupsFollowThePackageFiles) {
    // The package sits in group 3 by its build key, in a product group by its bare identifier.
    engine::Application::SetIdentifier("com.orbit.client");
    // Together with the identifier this forms the build key "com.orbit.client@123", which the
    // second package entry lists.
    engine::Application::SetVersionCode(123);
    ServeStandardFiles();
    Client::State().groupSuffix = 2;
    // The package is in both entries: in 2 by its bare identifier, in 3 by its build key. The
    // channel expected below ends in 203, not 202, so the build key wins although its entry comes
    // later.
    server_.PutFile("package.json", R"([{"id": 2, "packages": ["com.orbit.client"]},
                                        {"id": 3, "packages": ["com.orbit.client@123"]}])");
    // The first entry lists the identifier but has no address. It must be passed over for the
    // second, otherwise no product file would be requested.
    server_.PutFile("package_config.json", R"([{"ids": ["com.orbit.client"]}, {"surl": "shop/product.json", "ids": ["com.orbit.client"]}])");
    server_.PutFile("shop/product.json", R"({"gem_1": "store.gem.1"})");
    // The first group has only channel 1 and is skipped. The other two both carry 280203, so the
    // result depends on list order alone.
    server_.PutFile("group.json",
                    R"([{"id": 1, "name": "a", "version": "1.0", "group": "g0", "channels": [{"id": 1, "urls": []}]},
                        {"id": 2, "name": "b", "version": "1.0", "group": "g1", "channels": [{"id": 280203, "urls": ["u"]}]},
                        {"id": 3, "name": "c", "version": "1.0", "group": "g2", "channels": [{"id": 280203, "urls": ["u"]}]}])");
    ASSERT_TRUE(RunToEnd(launch().Connect()));
    EXPECT_EQ(Client::State().channelToLocateGroup, 280203) << "group 3 + 280000 + 100 x 2";
    EXPECT_EQ(launch().CurrentGroup()->group, "g1") << "the first group that fits";
    EXPECT_TRUE(ProductConfig::hasSeverConfig);
    EXPECT_EQ(ProductConfig::Instance().GetProductId("gem_1"), "store.gem.1");
    const auto paths = Paths(server_);
    // Guards the two index reads below: with fewer requests the test stops here instead of reading
    // past the end.
    ASSERT_GE(paths.size(), 4u);
    EXPECT_EQ(paths[2], "/cfg/shop/product.json") << "a relative product address joins the file server";
    EXPECT_EQ(paths[3], "/cfg/group.json");
    EXPECT_TRUE(base::FileExists(dataPath() / "product.json"));
}

// The downloader keeps its bases in a queue. A base that uses up its attempts gives way to the
// next one, and an address built later joins whichever base is at the head by then.
TEST_F(LaunchTest, SeveralBasesRotateAndTheRelativeAddressesJoinTheHeadThatWorked) {
    devserver::HttpTestServer second({}, "/two");
    // Nothing listens on this port, so each attempt fails at once with a refused connection and no
    // timeout has to run out.
    const std::string refused = "http://127.0.0.1:" + std::to_string(devserver::HttpTestServer::ClosedPort()) + "/";
    WriteClientConfig(refused + ";" + second.BaseUrl());
    second.PutFile("package.json", R"([])");
    second.PutFile("package_config.json", R"([{"surl": "p.json", "ids": ["com.orbit.client"]}])");
    second.PutFile("p.json", "{}");
    second.PutFile("group.json", R"([{"id": 1, "name": "alpha", "version": "1.0", "group": "g1",
                                     "channels": [{"id": 280000, "urls": ["s"]}]}])");
    // The null name must not stop the list from loading, since the run below is expected to
    // succeed.
    second.PutFile("g1/server_list.json", R"({"id": 1, "name": null, "version_min": "1.0.0", "version_max": "1.0.0", "servers": []})");
    second.PutFile("g1/notice.json", "[]");
    second.PutFile("g1/debug.json", "{}");
    ASSERT_TRUE(RunToEnd(launch().Connect()));
    EXPECT_TRUE(launch().IsGetGroupOk);
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 5u) << "five attempts on the refused base, then the second";
    EXPECT_EQ(second.Count("GET", "/two/package.json"), 1);
    EXPECT_EQ(second.Count("GET", "/two/p.json"), 1) << "the product address joined the working base";
    // Four files at the root (package, package configuration, product, group list) and three for
    // the group make seven. One more would mean a file had been fetched twice.
    EXPECT_EQ(second.Log().size(), 7u) << "later files start from the base that worked";

    // The fallback patch address and the switch probe join it too.
    module().finishAtOnce = true;
    // The group's only url is "s", which is no web address. The patch address therefore comes from
    // the working base plus the group folder, as the next check shows.
    ASSERT_TRUE(RunToEnd(launch().Download()));
    EXPECT_EQ(module().url, second.BaseUrl() + "g1/assets");
}

TEST_F(LaunchTest, ProductAddressesAbsoluteRelativeCapitalisedAndEmpty) {
    devserver::HttpTestServer shop({}, "/shop");
    shop.PutFile("p.json", "{}");
    struct Case {
        std::string surl, expectedServer, expectedPath;
    } cases[] = {
        {shop.Url("p.json"), "shop", "/shop/p.json"},
        {"rel/p.json", "cfg", "/cfg/rel/p.json"},
        {"HTTPS://x/p.json", "cfg", "/cfg/HTTPS://x/p.json"},
        {"", "cfg", "/cfg/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surl);
        server_.ClearLog();
        shop.ClearLog();
        // A case whose product file does not exist on the server ends up waiting at a retry box,
        // so a box left from the case before has to go first.
        ui().boxes.clear();
        ServeStandardFiles();
        server_.PutFile("package_config.json", nlohmann::json::array({{{"surl", c.surl}, {"ids", {"com.orbit.client"}}}}).dump());
        server_.PutFile("rel/p.json", "{}");
        LaunchManager::ResetForTest();
        // The routine of the previous case may still be waiting for its box or its download.
        // Without the stop it would go on sending requests into the log this case searches.
        host_->StopAllCoroutines();
        // Started without waiting for its end: where the server has no such product file, Connect
        // would hold at the retry box, so the test waits for the request itself.
        host_->StartCoroutine(launch().Connect());
        const auto& target = c.expectedServer == "shop" ? shop : server_;
        auto seen = [&] {
            // The search runs over the whole log, because the package files come before the
            // product request. The prefix test on the query shows that the stamp was added to the
            // address as a query and did not become part of the path.
            for (const auto& r : target.Log()) {
                if (r.path == c.expectedPath && r.query.rfind("v=", 0) == 0) return true;
            }
            return false;
        };
        EXPECT_TRUE(RunUntil(seen)) << "requested as the address followed by the stamp";
    }
}

// One download makes up to five attempts before it shows a box, and OK starts a new download with
// a new stamp. Fifteen failures therefore give three boxes, and the sixteenth request succeeds.
TEST_F(LaunchTest, AFailedDownloadShowsOneBoxAtATimeAndEachRetryHasItsOwnStamp) {
    auto clock = std::make_shared<base::FakeClock>(base::DateTime(2024, 3, 5, 14, 7, 9));
    base::ScopedClock scoped(clock);
    ServeStandardFiles();
    server_.FailTimes("package.json", 15);  // three downloads of five attempts each
    host_->StartCoroutine(launch().Connect());
    for (int failure = 1; failure <= 3; ++failure) {
        ASSERT_TRUE(RunUntil([&] { return !ui().boxes.empty(); })) << failure;
        EXPECT_EQ(ui().boxes.size(), 1u);
        EXPECT_EQ(ui().boxes.back().content, Text(103));
        // Extra frames give a routine that did not wait for the player time to send another
        // request, which the count below would then show.
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_EQ(server_.Count("GET", "/cfg/package.json"), 5 * failure) << "nothing more until OK";
        // The fake clock has to be moved by hand. 61 seconds change both the minute and the
        // second: 14:07:09 becomes 14:08:10, so the stamp goes from 20240705020709 to
        // 20240805020810.
        clock->AdvanceSeconds(61);
        ASSERT_TRUE(PressOK());
    }
    ASSERT_TRUE(RunUntil([&] { return launch().IsGetGroupOk; }));
    EXPECT_EQ(ui().shownBoxes.size(), 3u);
    EXPECT_TRUE(Has(module().calls, "PausePlayLoadingImage"));
    std::set<std::string> stamps;
    // The other files carry stamps of their own, so only the requests for this one are collected.
    for (const auto& r : server_.Log())
        if (r.path == "/cfg/package.json") stamps.insert(r.query);
    EXPECT_EQ(stamps.size(), 4u) << "a new stamp per download, the same within one download's attempts";
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "[DownloadAndWriteToFile]HTTP/1.1 500 Internal Server Error"));
}

// Ten failures use up two downloads of five attempts, which gives two boxes. The eleventh request
// succeeds and Connect carries on to the group list.
TEST_F(LaunchTest, TheProductDownloadRetriesOnItsOwnBox) {
    ServeStandardFiles();
    server_.PutFile("package_config.json", R"([{"surl": "p.json", "ids": ["com.orbit.client"]}])");
    server_.PutFile("p.json", R"({"a": "b"})");
    server_.FailTimes("p.json", 10);
    host_->StartCoroutine(launch().Connect());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(RunUntil([&] { return !ui().boxes.empty(); }));
        // This box uses text 105 with the name of the file set into it, where the other files of
        // the bootstrap show text 103.
        EXPECT_EQ(ui().boxes.back().content, FormatLogText(Text(105), "ProductConfig"));
        ASSERT_TRUE(PressOK());
    }
    ASSERT_TRUE(RunUntil([&] { return launch().IsGetGroupOk; }));
    EXPECT_EQ(server_.Count("GET", "/cfg/p.json"), 11);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "[DownloadProductConfigAndWriteToFile]"));
}

// A group fits while the client is not newer than the group's version, compared over the first two
// parts. 1.3 is above both 1.1 and 1.2, so nothing fits. 1.x.0 has no number in its second part,
// so it cannot be compared and counts as no match.
TEST_F(LaunchTest, NoGroupForTheVersionOrChannelShowsBox101AndClearsTheFlag) {
    struct Case {
        const char* version;
        bool uncomparable;
    } cases[] = {{"1.3", false}, {"1.x.0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        ServeStandardFiles();
        server_.PutFile("group.json", R"([{"id": 1, "name": "a", "version": "1.1", "group": "g1", "channels": [{"id": 280000, "urls": []}]},
                                          {"id": 2, "name": "b", "version": "1.2", "group": "g2", "channels": [{"id": 280000, "urls": []}]}])");
        LaunchManager::ResetForTest();
        // Set by hand so that the false expected below proves that Connect clears the flag. On a
        // fresh instance it would be false anyway.
        launch().IsGetGroupOk = true;
        Client::SetClientVersion(c.version);
        server_.ClearLog();
        ASSERT_TRUE(RunToEnd(launch().Connect()));
        EXPECT_FALSE(launch().IsGetGroupOk);
        EXPECT_FALSE(launch().CurrentGroup());
        ASSERT_FALSE(ui().boxes.empty());
        EXPECT_THAT(ui().boxes.back().content, HasSubstr(std::string("Client.version[") + c.version + "],Channel[280000]"));
        EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Failed to location group!"));
        // The three requests are the package, the package configuration and the group list;
        // without a group there is no folder to fetch from.
        EXPECT_EQ(server_.Log().size(), 3u) << "no group file is fetched";
        if (c.uncomparable) {
            EXPECT_TRUE(log_.Contains(engine::LogType::Error, "[1.x.0] and [1.1] cannot be compared"));
        }
        // Connect had already ended when the box was checked, so OK only closes it; no retry hangs
        // on this box.
        ASSERT_TRUE(PressOK());
        EXPECT_TRUE(ui().boxes.empty());
    }
    ServeGroupFiles("g2");
    Client::SetClientVersion("1.2.0.5");
    ASSERT_TRUE(RunToEnd(launch().Connect()));
    EXPECT_EQ(launch().CurrentGroup()->group, "g2") << "1.2.0.5 fits 1.2 over two parts";
}

// The folder name becomes part of a path on disk as well as of the request, so names that climb
// upward, start at the root, contain a backslash or a NUL, or are empty are refused. Nested
// folders such as "a/b" are allowed.
TEST_F(LaunchTest, AGroupFolderFromTheServerMustBeASafeRelativePath) {
    // The NUL case passes its length of 3 explicitly, because a string made from the bare literal
    // would end at the NUL and turn into a plain "a".
    struct Case {
        std::string folder;
        bool safe;
    } cases[] = {{"../evil", false}, {"/abs", false}, {"a\\b", false}, {std::string("a\0b", 3), false}, {"", false},
                 {"a/b", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        ServeStandardFiles();
        server_.PutFile("group.json", nlohmann::json::array({{{"id", 1}, {"name", "n"}, {"version", "1.0"}, {"group", c.folder},
                                                              {"channels", {{{"id", 280000}, {"urls", {"s"}}}}}}})
                                          .dump());
        // Served in every case, so that a refused folder cannot pass for one whose files were
        // merely absent.
        for (const char* f : {"server_list.json", "notice.json", "debug.json"}) {
            server_.PutFile("a/b/" + std::string(f), f == std::string("notice.json") ? "[]" : f == std::string("debug.json") ? "{}" : R"({"id":1,"name":"x","version_min":"1","version_max":"1","servers":[]})");
        }
        LaunchManager::ResetForTest();
        server_.ClearLog();
        // A capture of its own for each case: the fixture's log covers the whole test, so a line
        // from an earlier case would satisfy the checks below.
        engine::LogCapture log;
        ASSERT_TRUE(RunToEnd(launch().Connect()));
        EXPECT_EQ(launch().IsGetGroupOk, c.safe);
        if (c.safe) {
            EXPECT_EQ(server_.Count("GET", "/cfg/a/b/server_list.json"), 1);
        } else {
            EXPECT_EQ(server_.Log().size(), 3u) << "nothing fetched under it";
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "is not a safe relative path"));
            // One unsafe folder fails the whole list, not just its group, so the launch ends as it
            // does for a list that cannot be parsed.
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "Failed to load group config!"));
            EXPECT_FALSE(launch().CurrentGroup());
        }
    }
}

// The files load in the order server list, notice, debug, and the first failure ends the load. No
// box appears, so the flag and the error line are the only signs a caller has.
TEST_F(LaunchTest, AGroupFileThatDoesNotLoadStopsTheLoadWithoutABox) {
    struct Case {
        const char* file;
        const char* content;
        const char* line;
        bool debugRead;
    } cases[] = {
        {"g1/server_list.json", R"({"id": 1})", "Failed to load serverlist config!", false},
        {"g1/notice.json", "[1]", "Failed to load server notice list config!", false},
        {"g1/debug.json", R"({"gm_view_flag": 1, "languages": "English"})", "Failed to load server debug config!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ServeStandardFiles();
        server_.PutFile(c.file, c.content);
        LaunchManager::ResetForTest();
        // The debug settings are kept in an object of their own that resetting the launch manager
        // does not touch. Without this a flag read in an earlier case would still be 1 here.
        DebugConfig::Instance().Clear();
        engine::LogCapture log;
        ASSERT_TRUE(RunToEnd(launch().Connect()));
        EXPECT_FALSE(launch().IsGetGroupOk);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.line));
        // In the third case the flag is 1 although the file counts as failed: it is read before
        // the bad "languages" value and is not rolled back. In the first two cases the load stops
        // before the debug file.
        EXPECT_EQ(DebugConfig::Instance().GMViewFlag() == 1, c.debugRead);
        EXPECT_TRUE(ui().boxes.empty());
    }
}

// The version check's rows: the client against the loaded window.
TEST_F(LaunchTest, TheVersionCheckTakesTheFirstRowThatHolds) {
    struct Case {
        std::string client, min, max;
        bool mini, review;
        const char* outcome;  // "patch", "patch+file", "force"
    } cases[] = {
        {"1.2.3", "1.2.0", "1.2.3", false, false, "patch"},
        {"1.2.3", "1.2.0", "1.2.3", true, false, "patch+file"},
        {"1.2.3.9", "1.2.0", "1.2.3.1", false, false, "patch"},
        {"1.2.4", "1.2.0", "1.2.3", false, false, "force"},
        {"1.2.2", "1.2.0", "1.2.3", false, false, "patch+file"},
        {"1.1.9", "1.2.0", "1.2.3", false, false, "force"},
        {"1.2", "1.0", "1.2", false, false, "patch"},
        {"1.2", "1.0", "1.2.0", false, false, "patch+file"},
        {"1.2.0", "1.0", "1.2", false, false, "force"},
        {"1.1.9", "1.2.0", "1.2.3", false, true, "patch"},
        {"1.2.x", "1.2.0", "1.2.3", false, false, "force"},
        {"1.2.3", "", "", false, false, "force"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client + " in " + c.min + ".." + c.max + (c.mini ? " mini" : "") + (c.review ? " review" : ""));
        ServeStandardFiles(c.min, c.max);
        // Group version 9.9 is above every client in the table, so a group is found in each row
        // and only the version window decides. Even 1.2.x gets this far, since its first two parts
        // are numbers.
        server_.PutFile("group.json", R"([{"id": 1, "name": "alpha", "version": "9.9", "group": "g1",
                                          "channels": [{"id": 280000, "urls": ["https://store.example/app"]}]}])");
        LaunchManager::ResetForTest();
        Client::SetClientVersion(c.client);
        ASSERT_TRUE(RunToEnd(launch().Connect()));
        ASSERT_TRUE(launch().IsGetGroupOk);
        // Replaced after Connect and before Download, so the recorded calls and the state belong
        // to the version check alone.
        module() = StandInUpdateModule{};
        module().finishAtOnce = true;
        module().miniClient = c.mini;
        StandInIOSSPMode() = c.review;
        engine::LogCapture log;
        // The second argument caps the wait. A forced update holds its routine open, so a row of
        // that kind can only be recognised by running into the cap.
        const bool ended = RunToEnd(launch().Download(), 60);
        EXPECT_TRUE(log.Contains(engine::LogType::Log, "ClientVer(None)[" + c.client + "],ServerMinVer[" + c.min + "]"));
        const std::string outcome = c.outcome;
        EXPECT_EQ(ended, outcome != "force") << "the force-update road holds the launch";
        EXPECT_EQ(module().state == UIResUpdateStateEnum::ForceUpdate, outcome == "force");
        EXPECT_EQ(Has(module().calls, "TryDownloadClientVersionFile"), outcome == "patch+file");
        EXPECT_EQ(Has(module().calls, "StartCheckABFile"), outcome != "force");
        // Ends the routine that a forced update left waiting, before the next row resets the
        // instance.
        host_->StopAllCoroutines();
    }
    // The switch is shared with the other tests, so it is left off whatever the last row of the
    // table was.
    StandInIOSSPMode() = false;
}

// A notice of type 1 stops the patch start. Two things let the launch go on all the same: a marker
// file in the persistent data folder, and a once-a-day notice that was already shown today.
TEST_F(LaunchTest, ThePatchStartStopsAtACloseServerNoticeUnlessMarkedOrDeclined) {
    const std::string closeNotice = R"([{"type": 1, "show": 1, "title": "closed", "btntext": "Retry"}])";
    const std::string oncePerDay = R"([{"type": 1, "show": 1, "onceoneday": 1, "btntext": "Retry"}])";
    struct Case {
        std::string notices;
        bool marker, shownToday;
        bool stops;
    } cases[] = {
        {"[]", false, false, false},
        {closeNotice, true, false, false},
        {closeNotice, false, false, true},
        {oncePerDay, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notices + (c.marker ? " marker" : "") + (c.shownToday ? " shown today" : ""));
        ServeStandardFiles();
        server_.PutFile("g1/notice.json", c.notices);
        const auto marker = std::filesystem::path(engine::Application::persistentDataPath()) / "kv.tmp";
        // The marker is written empty because its existence is what counts. It is deleted for the
        // other cases, as is the saved time below, since both outlive the instance.
        if (c.marker) base::WriteAllText(marker, ""); else base::DeleteFile(marker);
        if (c.shownToday) PlayerPrefsX::SaveNowTickByKey("LoginNoticeDataTimeTick"); else PlayerPrefsX::DeleteKey("LoginNoticeDataTimeTick");
        LaunchManager::ResetForTest();
        ASSERT_TRUE(RunToEnd(launch().Connect()));
        module() = StandInUpdateModule{};
        module().finishAtOnce = true;
        // A panel left by the case before would make the check on the notice panel meaningless, so
        // it is closed and the engine runs one step of zero length.
        notices().CloseNoticeUI();
        engine::Runtime::Instance().Step(0.0f);
        engine::LogCapture log;
        // Download ends even when the notice stops the patch start. Unlike the forced update
        // nothing is left waiting, and the way on leads through the notice's button.
        ASSERT_TRUE(RunToEnd(launch().Download()));
        EXPECT_EQ(launch().IsShowCloseServerNotice(), c.stops);
        EXPECT_EQ(Has(module().calls, "StartCheckABFile"), !c.stops);
        EXPECT_EQ(notices().noticePanel() != nullptr, c.stops);
        if (c.shownToday) {
            EXPECT_TRUE(log.Contains(engine::LogType::Warning, "close-server notice was shown today already"));
        }
        if (c.stops) {
            // Being the last call, the pause shows that no later step touched the module.
            EXPECT_EQ(module().calls.back(), "PausePlayLoadingImage");
            int reconnects = 0;
            // Hooked in only now, because replacing the module above would have dropped it.
            module().onReconnect = [&] { ++reconnects; };
            ASSERT_TRUE(PressNoticeButton());
            EXPECT_EQ(reconnects, 1) << "the button runs the connect road again";
            EXPECT_TRUE(Has(module().calls, "StartPlayLoadingImage false"));
            EXPECT_EQ(notices().noticePanel(), nullptr);
        } else {
            EXPECT_TRUE(log.Contains(engine::LogType::Warning, "DownloadPatchFiles Continue"));
        }
    }
}

// The address is opened by the notice's button, not by the update itself, so without a notice
// nothing opens whatever the address is. An empty address or another scheme such as "market:" is
// ignored, while the button still starts the animation again.
TEST_F(LaunchTest, TheForceUpdateShowsItsNoticeAndOpensOnlyAWebAddress) {
    struct Case {
        std::string storeUrl;
        bool notice;
        std::vector<std::string> opened;
    } cases[] = {
        {"https://store.example/app", false, {}},
        {"https://store.example/app", true, {"https://store.example/app"}},
        {"", true, {}},
        {"market://details", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storeUrl + (c.notice ? " notice" : ""));
        // The window holds only 1.0.0, so the client 2.0.0 set below lies above it and is forced
        // to update. The group version 9.9 keeps the group search from failing first.
        ServeStandardFiles("1.0.0", "1.0.0");
        server_.PutFile("group.json", nlohmann::json::array({{{"id", 1}, {"name", "a"}, {"version", "9.9"}, {"group", "g1"},
                                                              {"channels", {{{"id", 280000}, {"urls", {c.storeUrl}}}}}}})
                                          .dump());
        server_.PutFile("g1/notice.json", c.notice ? R"([{"type": 4, "show": 1, "stringconst": 0}])" : "[]");
        LaunchManager::ResetForTest();
        Client::SetClientVersion("2.0.0");
        ASSERT_TRUE(RunToEnd(launch().Connect()));
        module() = StandInUpdateModule{};
        notices().CloseNoticeUI();
        engine::Runtime::Instance().Step(0.0f);
        engine::Application::ClearOpenedURLs();
        // False is the expected end: the routine stays open with or without a notice, and the cap
        // of 30 bounds the wait.
        EXPECT_FALSE(RunToEnd(launch().Download(), 30));
        EXPECT_EQ(module().state, UIResUpdateStateEnum::ForceUpdate);
        // Only a close-server notice sets this flag; the update notice has type 4 and leaves it
        // alone.
        EXPECT_FALSE(launch().IsShowCloseServerNotice());
        EXPECT_EQ(Has(module().calls, "PausePlayLoadingImage"), c.notice) << "without a notice the animation keeps running";
        if (c.notice) {
            UI_LoginNotice_Panel_Update* panel = notices().noticePanel();
            ASSERT_NE(panel, nullptr);
            // The notice in the JSON brings no title or content, yet the panel shows text 302 and
            // names the client version.
            EXPECT_EQ(panel->m_TextTitle->text(), Text(302));
            EXPECT_THAT(panel->m_TextContent->text(), HasSubstr("[2.0.0]"));
            ASSERT_TRUE(PressNoticeButton());
            EXPECT_TRUE(Has(module().calls, "StartPlayLoadingImage false"));
        }
        EXPECT_EQ(engine::Application::openedURLs(), c.opened);
        host_->StopAllCoroutines();
    }
}

// With the maximum still at 1.0.0 the recheck passes without looking at the file list. With a
// newer maximum it passes only if the file check names nothing to update. Without a maximum it
// fails before asking.
TEST_F(LaunchTest, TheRecheckFetchesTheServerListAgainAndAsksTheFileList) {
    struct Case {
        std::string max;
        std::vector<std::string> toUpdate;
        bool ok, fileListAsked;
    } cases[] = {
        {"1.0.0", {}, true, false},
        {"1.0.1", {}, true, true},
        {"1.0.1", {"ui.orbit3d"}, false, true},
        {"", {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        ServeStandardFiles("1.0.0", "1.0.0");
        LaunchManager::ResetForTest();
        ASSERT_TRUE(RunToEnd(launch().Connect()));
        EXPECT_FALSE(launch().IsRecheckOk()) << "false before the first recheck";
        // Changed only after Connect has loaded the first list, so a recheck that relied on the
        // list in memory would give the wrong result in the later cases.
        server_.PutFile("g1/server_list.json", nlohmann::json{{"id", 1}, {"name", "s"}, {"version_min", "1.0.0"},
                                                              {"version_max", c.max.empty() ? nlohmann::json() : nlohmann::json(c.max)},
                                                              {"servers", nlohmann::json::array()}}
                                                   .dump());
        module() = StandInUpdateModule{};
        module().finishAtOnce = true;
        module().needUpdate = c.toUpdate;
        // The log still holds Connect's own request for this file, so the recheck is counted as a
        // difference.
        const int before = server_.Count("GET", "/cfg/g1/server_list.json");
        ASSERT_TRUE(RunToEnd(launch().ReCheckResUpdate()));
        EXPECT_EQ(server_.Count("GET", "/cfg/g1/server_list.json"), before + 1);
        EXPECT_EQ(launch().IsRecheckOk(), c.ok);
        EXPECT_EQ(Has(module().calls, "TryDownloadFileTxt true"), c.fileListAsked);
        if (c.fileListAsked) {
            // The order matters: the new file list is fetched and read, the client version moves
            // to the server's, and only then are the local files compared with the list.
            EXPECT_EQ(module().calls, (std::vector<std::string>{"TryDownloadFileTxt true", "ReadFileListJsonVerify",
                                                                "ChangeClientVersion2ServerNew", "CheckLocalPathABFileList"}));
        }
    }
}

// The network check comes before the first request and repeats after each OK, so Connect stays in
// this step while the device is offline.
TEST_F(LaunchTest, NoNetworkShowsBox102AfterEveryOkUntilTheDeviceIsOnline) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ServeStandardFiles();
    host_->StartCoroutine(launch().Connect());
    Frame();
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes.back().content, Text(102));
    ASSERT_TRUE(PressOK());
    Frame();
    EXPECT_EQ(ui().boxes.size(), 1u) << "the same box again: closing released its text";
    // Two boxes shown in all but one open means that the first was closed and shown again, not
    // stacked.
    EXPECT_EQ(ui().shownBoxes.size(), 2u);
    EXPECT_TRUE(server_.Log().empty());
    // A mobile connection is enough to pass; the check does not insist on a local network.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(PressOK());
    ASSERT_TRUE(RunUntil([&] { return launch().IsGetGroupOk; }));
    EXPECT_EQ(module().calls[0], "PausePlayLoadingImage");
    EXPECT_EQ(module().calls[1], "StartPlayLoadingImage false");
}

TEST_F(LaunchTest, NoFileServerSettingRequestsNothing) {
    WriteClientConfig("");
    ASSERT_TRUE(RunToEnd(launch().Connect()));
    EXPECT_TRUE(server_.Log().empty());
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "names no file server"));
    // Unlike the empty setting above, here the whole configuration is gone. The reset after it
    // drops the copy in memory, so the next Connect has to look for the file again.
    base::DeleteFile(package() / "Resources" / "ClientConfig.asset.json");
    Client::ResetConfig();
    ASSERT_TRUE(RunToEnd(launch().Connect()));
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "No client configuration"));
    EXPECT_TRUE(server_.Log().empty());
}

// 200 and 204 give state 1. 404 is a definite answer and gives state 2 after one request, while
// 500 and a refused connection give the same state only after three.
TEST_F(LaunchTest, TheOnlineProbeTakes404And200AsAnswersAndRetriesFailuresThreeTimes) {
    struct Case {
        int status;  // 0: refused
        int state, requests;
    } cases[] = {{200, 1, 1}, {404, 2, 1}, {500, 2, 3}, {0, 2, 3}, {204, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        server_.ClearLog();
        server_.PutFile("online", "");
        if (c.status != 0) server_.SetStatus("online", c.status);
        Client::SetCheckOnlineUrl(c.status != 0 ? server_.Url("online")
                                                : "http://127.0.0.1:" + std::to_string(devserver::HttpTestServer::ClosedPort()) + "/");
        // Zero is neither outcome, so the state checked below must have been written by this
        // probe.
        Client::State().onlineState = 0;
        int calls = 0;
        ASSERT_TRUE(RunToEnd(launch().CheckAppState([&] { ++calls; })));
        EXPECT_EQ(Client::State().onlineState, c.state);
        // The callback runs once per probe, not once per attempt, so the cases with three requests
        // still expect a single call.
        EXPECT_EQ(calls, 1);
        if (c.status != 0) {
            EXPECT_EQ(server_.Count("HEAD", "/cfg/online"), c.requests);
        }
    }
    // No callback: the state is still written. An address without "http": no callback, no state.
    Client::SetCheckOnlineUrl(server_.Url("online"));
    server_.SetStatus("online", 404);
    ASSERT_TRUE(RunToEnd(launch().CheckAppState(nullptr)));
    EXPECT_EQ(Client::State().onlineState, 2);
    Client::SetCheckOnlineUrl("ftp://x");
    int calls = 0;
    ASSERT_TRUE(RunToEnd(launch().CheckAppState([&] { ++calls; })));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "[CheckAppState Error:url is invalid ]ftp://x"));
}

// The rules differ from the online probe: 204 ends the probe at once but answers false, and 404 is
// tried three times. Each probe with a callback gives exactly one answer, even when it sends no
// request.
TEST_F(LaunchTest, TheSwitchProbeNeedsAGroupNameAndExactly200) {
    // No group: false without a request.
    std::vector<bool> answers;
    ASSERT_TRUE(RunToEnd(launch().CheckFunctionState("pay", [&](bool on) { answers.push_back(on); })));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Current group is invalid"));
    EXPECT_TRUE(server_.Log().empty());

    ServeStandardFiles();
    ASSERT_TRUE(RunToEnd(launch().Connect()));
    struct Case {
        int status;
        bool answer;
        int requests;
    } cases[] = {{200, true, 1}, {204, false, 1}, {404, false, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        server_.ClearLog();
        // The address uses the group's name, "alpha", not its folder "g1" that the group files
        // come from.
        server_.PutFile("alpha/switch/pay", "");
        server_.SetStatus("alpha/switch/pay", c.status);
        answers.clear();
        ASSERT_TRUE(RunToEnd(launch().CheckFunctionState("pay", [&](bool on) { answers.push_back(on); })));
        EXPECT_EQ(server_.Count("HEAD", "/cfg/alpha/switch/pay"), c.requests);
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
    }
    ASSERT_TRUE(RunToEnd(launch().CheckFunctionState("pay", nullptr))) << "no callback";

    // A file server that has gone away: three refused requests, then false.
    auto gone = std::make_unique<devserver::HttpTestServer>(std::filesystem::path(), "/gone");
    gone->PutFile("package.json", "[]");
    gone->PutFile("package_config.json", "[]");
    gone->PutFile("group.json", R"([{"id": 1, "name": "alpha", "version": "1.0", "group": "g1", "channels": [{"id": 280000, "urls": []}]}])");
    gone->PutFile("g1/server_list.json", R"({"id": 1, "name": "s", "version_min": "1", "version_max": "1", "servers": []})");
    gone->PutFile("g1/notice.json", "[]");
    gone->PutFile("g1/debug.json", "{}");
    WriteClientConfig(gone->BaseUrl());
    LaunchManager::ResetForTest();
    ASSERT_TRUE(RunToEnd(launch().Connect()));
    ASSERT_TRUE(launch().IsGetGroupOk);
    // Taken down only after Connect, so the group is still known and the probe gets as far as
    // sending requests that are refused.
    gone.reset();
    engine::LogCapture refused;
    answers.clear();
    ASSERT_TRUE(RunToEnd(launch().CheckFunctionState("pay", [&](bool on) { answers.push_back(on); })));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(refused.Messages(engine::LogType::Log).size() - 1, 3u) << "the address line, then three attempts";
}

TEST_F(LaunchTest, AGroupWithAnEmptyNameLogsTheAddressAndAnswersFalse) {
    ServeStandardFiles();
    server_.PutFile("group.json", R"([{"id": 1, "name": "", "version": "1.0", "group": "g1", "channels": [{"id": 280000, "urls": []}]}])");
    ASSERT_TRUE(RunToEnd(launch().Connect()));
    server_.ClearLog();
    std::vector<bool> answers;
    ASSERT_TRUE(RunToEnd(launch().CheckFunctionState("pay", [&](bool on) { answers.push_back(on); })));
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The base address already ends in a slash, so the empty name leaves two in a row. The address
    // is logged before the name is checked, which is why it appears although nothing is requested.
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "[CheckFunctionState requseturl:]" + server_.BaseUrl() + "/switch/pay"));
    EXPECT_TRUE(server_.Log().empty());
}

TEST_F(LaunchTest, AStalledHeadKeepsFramesRunningAndDiesWithItsObject) {
    server_.PutFile("online", "");
    server_.Stall("online");
    Client::SetCheckOnlineUrl(server_.Url("online"));
    // The probe runs on an object of its own, so that destroying it ends this routine and leaves
    // the fixture's host alone.
    auto* prober = engine::GameObject::Create("prober")->AddComponent<launchtest::Host>();
    int calls = 0;
    prober->StartCoroutine(launch().CheckAppState([&] { ++calls; }));
    // Waits until the request has reached the server. Otherwise the object might be destroyed
    // before anything was outstanding, and the test would prove nothing.
    ASSERT_TRUE(server_.WaitInFlight(1, 60.0));
    for (int i = 0; i < 120; ++i) Frame();  // the frames go on; the probe waits
    EXPECT_EQ(calls, 0);
    engine::Object::DestroyImmediate(prober->gameObject());
    for (int i = 0; i < 5; ++i) Frame();
    server_.Release();
    // The answer has gone out and nothing is left in flight: a probe still alive would have it.
    ASSERT_TRUE(RunUntil([&] { return server_.InFlight() == 0 && !nettest::Answering(); }));
    Frame();
    EXPECT_EQ(calls, 0) << "the probe went with its object";
}

// The first attempt runs into the timeout and the second succeeds. One lost attempt out of five is
// not a failed download, so no box appears.
TEST_F(LaunchTest, AStalledGetIsAbandonedAfterTenSecondsAndTheNextAttemptServes) {
    ServeStandardFiles();
    server_.Stall("package.json");
    host_->StartCoroutine(launch().Connect());
    // The rule may be lifted only once the first request is held by it; lifted earlier, that
    // request would simply be served.
    ASSERT_TRUE(RunUntil([&] { return server_.InFlight() == 1; }));
    server_.ClearRule("package.json");  // the stalled request stays stalled; later ones are served
    ASSERT_TRUE(RunUntil([&] { return launch().IsGetGroupOk; }));
    EXPECT_EQ(server_.Count("GET", "/cfg/package.json"), 2) << "one file in flight at a time";
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "error:HttpDownloader timeout,retry:1"));
    EXPECT_TRUE(ui().shownBoxes.empty());
}

TEST_F(LaunchTest, AWriteThatFailsKeepsTheOldFileAndCountsAsAFailedDownload) {
    const auto path = (dataPath() / "package.json").string();
    ASSERT_TRUE(LaunchManager::WriteFile(path, std::vector<std::uint8_t>(10, 'a')));
    // A file-size limit the new content breaks: the write fails, the old file stays whole.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    limit.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = LaunchManager::WriteFile(path, std::vector<std::uint8_t>(4096, 'b'));
    // The limit applies to every file the process writes, so it is lifted before the first check:
    // a failing check may leave the test or write output of its own.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(written);
    EXPECT_EQ(base::ReadAllText(path), std::string(10, 'a'));
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "[Launcher]Cannot write " + path));

    // In the launch: the failed write shows box 103 and the file is fetched again.
    ServeStandardFiles();
    // Still an empty list as JSON, but 202 bytes long and so over the limit of 64. The download
    // succeeds and only the write can fail.
    server_.PutFile("package.json", "[" + std::string(200, ' ') + "]");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    host_->StartCoroutine(launch().Connect());
    // The result is kept and checked after the limit is restored, because a failing ASSERT returns
    // from the test at once.
    const bool boxed = RunUntil([&] { return !ui().boxes.empty(); });
    setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_TRUE(boxed);
    EXPECT_EQ(ui().boxes.back().content, Text(103));
    ASSERT_TRUE(PressOK());
    ASSERT_TRUE(RunUntil([&] { return launch().IsGetGroupOk; }));
    // One request before the box and one after OK: a failed write is not repeated within the five
    // attempts but goes straight to the box.
    EXPECT_EQ(server_.Count("GET", "/cfg/package.json"), 2);
}

TEST_F(LaunchTest, DebugFilePathNeedsAGroupAndThePackageConfigPathStartsBare) {
    try {
        (void)launch().DebugFilePath();
        // Reached only if the call above did not throw; without it a path returned for no group
        // would pass unnoticed.
        FAIL() << "no group yet";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "启动文件未加载，当前可能是测试环境。");
    }
    // The launch directory is empty until Connect sets it, so the path is the bare file name and
    // would resolve against the working directory.
    EXPECT_EQ(launch().PackageConfigFilePath(), "package_config.json");
    EXPECT_FALSE(launch().IsShowCloseServerNotice());
    EXPECT_FALSE(launch().IsRecheckOk());
}

}  // namespace
