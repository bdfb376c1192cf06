// "server_list.json" as the launch and login flows read it: the load rules (required keys, null
// and numeric-text ids, optional patch address), failed loads with their error line, and the
// lookups and version tests over a loaded list.
#include <gtest/gtest.h>

#include <fstream>

#include "base/testing/TestSupport.h"
#include "engine/core/LogCapture.h"
#include "launch/ServerListConfig.h"
#include "launch/testing/LaunchStandIns.h"

namespace {

constexpr const char* kServer = R"({"id": 1, "name": "A", "state": 4, "urls_login": ["l:1"], "urls_game": ["g:1", "g:2"]})";

class ServerListFilesTest : public ::testing::Test {
protected:
    bool Load(const std::string& text) {
        const auto path = dir_.path() / "server_list.json";
        std::ofstream(path) << text;
        return config_.Load(path.string());
    }
    static std::string List(const std::string& servers, const std::string& head = R"("id": 3, "name": "G", "version_min": "1.0.0", "version_max": "1.2.0")") {
        return "{" + head + ", \"servers\": [" + servers + "]}";
    }

    base::testing::TempDir dir_{"orbit-serverlist"};
    engine::LogCapture log_;
    ServerListConfig config_;
};

TEST_F(ServerListFilesTest, FilesThatLoadAndFilesThatFailTable) {
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        const char* error;  // a part of the error line of a failed load
    };
    const Case cases[] = {
        {"no patch address", List(kServer), true, nullptr},
        {"null id", List("", R"("id": null, "name": null, "version_min": null, "version_max": null)"), true, nullptr},
        {"numeric-text id", List("", R"("id": "7", "name": "G", "version_min": "1", "version_max": "2")"), true, nullptr},
        {"unknown keys ignored", List(R"({"id": 1, "state": 1, "urls_login": [], "urls_game": [], "x": {}})") , true, nullptr},
        {"missing version_max", R"({"id": 1, "name": "G", "version_min": "1", "servers": []})", false, "version_max"},
        {"name is a number", R"({"id": 1, "name": 5, "version_min": "1", "version_max": "2", "servers": []})", false, "name"},
        {"servers not an array", R"({"id": 1, "name": "G", "version_min": "1", "version_max": "2", "servers": {}})", false,
         "servers"},
        {"server without state", List(R"({"id": 1, "urls_login": [], "urls_game": []})"), false, "state"},
        {"server without urls_game", List(R"({"id": 1, "state": 1, "urls_login": []})"), false, "urls_game"},
        {"an address that is not a text", List(R"({"id": 1, "state": 1, "urls_login": [5], "urls_game": []})"), false, ""},
        {"a server that is not an object", List("3"), false, ""},
        {"not JSON", "{\"id\": ", false, ""},
        {"not an object", "[1, 2]", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        EXPECT_EQ(Load(c.text), c.loads);
        if (c.error != nullptr) {
            EXPECT_TRUE(log_.Contains(engine::LogType::Error, c.error)) << "the failure is logged";
        }
    }
    EXPECT_FALSE(config_.Load((dir_.path() / "absent.json").string()));
}

TEST_F(ServerListFilesTest, LookupsOverTheLoadedList) {
    ASSERT_TRUE(Load(List(std::string(kServer) + R"(, {"id": 1, "name": "second", "state": 1, "urls_login": [], "urls_game": []},
                          {"id": 2, "state": 3, "urls_login": [], "urls_game": []})")));
    EXPECT_EQ(config_.GetPatchServerUrl(), "");
    ASSERT_EQ(config_.GetServerList().size(), 3u);
    EXPECT_EQ(config_.GetServerNameByID(1), "A") << "the first of two servers with one id";
    EXPECT_EQ(config_.GetServerState(1), 4);
    EXPECT_EQ(config_.GetServerConfig(1)->urls_game, (std::vector<std::string>{"g:1", "g:2"}));
    EXPECT_EQ(config_.GetServerNameByID(2), std::nullopt) << "a server without a name has none, not Error";
    EXPECT_EQ(config_.GetServerNameByID(9), "Error");
    EXPECT_EQ(config_.GetServerState(9), 0);
    EXPECT_EQ(config_.GetServerConfig(9), nullptr);

    struct V {
        const char* version;
        bool in, latest, newer;
    };
    for (const V& v : {V{"1.2.0", true, true, false}, V{"1.2.1", false, true, true}, V{"0.9.9", false, false, false},
                       V{"1.0.0", true, false, false}}) {
        SCOPED_TRACE(v.version);
        EXPECT_EQ(config_.InVersion(v.version), v.in);
        EXPECT_EQ(config_.IsLatestVersion(v.version), v.latest);
        EXPECT_EQ(config_.ClientVersionNewThenServer(v.version), v.newer);
    }

    // A second file replaces the first whole.
    ASSERT_TRUE(Load(List("", R"("id": 4, "name": "H", "version_min": "2.0.0", "version_max": "2.0.0", "patch_url": "p")")));
    EXPECT_TRUE(config_.GetServerList().empty());
    EXPECT_EQ(config_.GetServerNameByID(1), "Error");
    EXPECT_EQ(config_.GetPatchServerUrl(), "p");
    EXPECT_EQ(config_.serverList()->id, 4);
}

// The launch flow loads into the process's one list, which a reset empties.
TEST_F(ServerListFilesTest, TheLaunchServicesServeTheOneList) {
    ASSERT_EQ(LaunchServices::Get().serverList.get(), &ServerListConfig::Instance());
    const auto path = dir_.path() / "server_list.json";
    std::ofstream(path) << List(kServer);
    ASSERT_TRUE(LaunchServices::Get().serverList->Load(path.string()));
    EXPECT_EQ(ServerListConfig::Instance().GetServerState(1), 4);
    ResetLaunchToStandIns();
    EXPECT_EQ(LaunchServices::Get().serverList.get(), &ServerListConfig::Instance());
    EXPECT_EQ(ServerListConfig::Instance().GetServerState(1), 0);
    EXPECT_TRUE(ServerListConfig::Instance().serverList().has_value()) << "an empty list, as a new one has";
}

}  // namespace
