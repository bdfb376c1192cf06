/*
 * Checks group lookup and failed loads using JSON written to a temporary file, then checks how
 * BundleConfigLoader reads package files. Errors that are logged rather than thrown are observed
 * through DataLog::ScopedCapture, which therefore has to be created before the calls under test.
 */
#include "data/GroupConfig.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "data/BundleConfigLoader.h"
#include "data/DataLog.h"
#include "engine/app/Application.h"

namespace {

// A stops at version 1.2 and has only channel 1; B stops at 1.5 and lists channel 2 twice, with
// different urls.
constexpr const char* kAB = R"([
  {"id": 1, "name": "A", "version": "1.2", "group": "ga", "channels": [{"id": 1, "urls": ["http://a"]}]},
  {"id": 2, "name": "B", "version": "1.5", "group": "gb",
   "channels": [{"id": 1, "urls": []}, {"id": 2, "urls": ["http://b1", null]}, {"id": 2, "urls": ["http://b2"]}]}
])";

class GroupConfigTest : public ::testing::Test {
protected:
    // Each call overwrites the same group.json, so a path returned earlier then leads to the newer
    // text.
    std::string Write(const std::string& text) {
        const auto path = dir_.path() / "group.json";
        base::WriteAllText(path, text);
        return path.string();
    }
    base::testing::TempDir dir_;
};

TEST_F(GroupConfigTest, FirstGroupServingVersionAndChannel) {
    GroupConfig config;
    EXPECT_EQ(config.FindGroup("1.0", 1), nullptr);  // before Load
    ASSERT_TRUE(config.Load(Write(kAB)));
    // In order: 1.3 is past A, so B serves it; the third number of 1.2.9 is ignored, so A still
    // fits; A lacks channel 2; 1.6 is above both groups; no group has channel 3.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"1.3", 1, "B"}, {"1.2.9", 1, "A"}, {"1.0", 2, "B"}, {"1.6", 1, nullptr}, {"1.0", 3, nullptr},
    };
    for (auto [version, channel, name] : cases) {
        const GroupConfig::Group* g = config.FindGroup(version, channel);
        // "none" stands for a null result on both sides, so a missing group compares as text
        // instead of being dereferenced.
        EXPECT_EQ(g ? *g->name : "none", name ? name : "none") << version << "/" << channel;
    }
    // A repeated channel id keeps the later channel.
    const auto& b = (*config.groups)[1];
    ASSERT_EQ(b.channels.size(), 2u);
    // The null url of the first entry is gone as well, which shows replacement rather than
    // merging.
    EXPECT_EQ(b.channels.at(2).urls, (std::vector<std::optional<std::string>>{"http://b2"}));
    config.Clear();
    EXPECT_EQ(config.FindGroup("1.0", 1), nullptr);
}

TEST_F(GroupConfigTest, BadFilesKeepNothingAndBadVersionsAreSkipped) {
    GroupConfig config;
    DataLog::ScopedCapture log;
    // The first text matters most: its first group is valid and only the second fails, so an empty
    // result proves that the good one was not kept.
    const char* broken[] = {
        "[{\"id\":1,\"version\":\"1.0\",\"channels\":[]}, {\"id\":2,\"version\":\"1.0\"}]",  // no "channels"
        "{\"id\":1}",                                                                // not an array
        "[{\"id\":\"x\",\"channels\":[]}]",                                          // id not a number
        "[{\"id\":1,\"channels\":[{\"id\":1,\"urls\":[3]}]}]",                       // url not text
        "[{",
    };
    for (const char* text : broken) {
        EXPECT_FALSE(config.Load(Write(text))) << text;
        // Must be an ASSERT: the next line dereferences the optional, which is undefined when it
        // holds nothing.
        ASSERT_TRUE(config.groups.has_value());
        EXPECT_TRUE(config.groups->empty()) << text;
    }
    EXPECT_FALSE(config.Load((dir_.path() / "missing.json").string()));
    // Load puts the path into its error text, so the log names the file concerned.
    EXPECT_TRUE(log.Contains(DataLog::Level::Error, "missing.json"));

    // Groups 1 and 2 both have channel 1 and come first, so only their versions can make the
    // lookup pass them over. Group 3 gives its version as the number 2, which is above the
    // requested 1.0.
    ASSERT_TRUE(config.Load(Write(R"([
      {"id": 1, "version": "x.1", "channels": [{"id": 1, "urls": []}]},
      {"id": 2, "channels": [{"id": 1, "urls": []}]},
      {"id": 3, "name": "C", "version": 2, "channels": [{"id": 1, "urls": []}]}])")));
    const GroupConfig::Group* g = config.FindGroup("1.0", 1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->id, 3);
    EXPECT_EQ(g->version, "2");  // a number member is read as its text
    EXPECT_TRUE(log.Contains(DataLog::Level::Error, "group 1"));
    EXPECT_TRUE(log.Contains(DataLog::Level::Error, "group 2"));
}

TEST(BundleConfigLoader, ReadsPackageFilesWithoutLoggingThem) {
    base::testing::TempDir package;
    engine::Application::SetStreamingAssetsPath(package.path().string());
    // The first value is a marker that is searched for in the log further down.
    base::WriteAllText(package.path() / "extra.json", R"({"secret_key": "k-123", "n": 2})");
    base::WriteAllText(package.path() / "empty.json", "");

    DataLog::ScopedCapture log;
    auto cfg = Wren::Login::BundleConfigLoader::LoadBundleConfig<std::map<std::string, JsonValue>>("extra.json");
    ASSERT_TRUE(cfg.has_value());
    EXPECT_EQ(cfg->at("n"), 2);
    EXPECT_TRUE(log.Contains(DataLog::Level::Info, "加载包体配置成功，路径：" + package.path().string() + "/extra.json"));
    // Looks at captured lines of every level, so the marker may not appear in the success message
    // or anywhere else.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("k-123"), std::string::npos) << line.text;

    // An empty file is reported by nullopt and one logged error, unlike the names below, which
    // throw.
    EXPECT_EQ(Wren::Login::BundleConfigLoader::LoadBundleConfig<JsonValue>("empty.json"), std::nullopt);
    EXPECT_EQ(log.Count(DataLog::Level::Error, "Json.Deserialize出错，得到null，请检查配置格式！！"), 1);
    // A missing file, a climbing path and an absolute path must all fail with the same message
    // prefix. "../extra.json" and the absolute path are refused as names for package files.
    for (const char* name : {"missing.json", "../extra.json", "/etc/passwd"}) {
        try {
            Wren::Login::BundleConfigLoader::LoadBundleConfig<JsonValue>(name);
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& e) {
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            EXPECT_EQ(std::string(e.what()).rfind("加载包体配置失败，路径：", 0), 0u) << e.what();
        }
    }
}

}  // namespace
