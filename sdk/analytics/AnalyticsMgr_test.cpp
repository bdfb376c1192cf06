#include "sdk/analytics/AnalyticsMgr.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/testing/TestSupport.h"
#include "core/DebugLog.h"
#include "engine/core/LogCapture.h"
#include "platform/AnalyticsSink.h"

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugLog::SetEnableState(true);
        AnalyticsSink::Instance().Clear();
    }
    static std::vector<JsonValue> Calls() { return AnalyticsSink::Instance().calls(); }
    engine::LogCapture log;
};

TEST_F(AnalyticsTest, ReservedEventsBecomeTypedReportsWithTheirFallbacks) {
    struct Case {
        const char* id;
        const char* json;
        const char* call;  // nullptr: nothing reported
        JsonValue args;
        const char* logged;  // a line the event logs, or nullptr
    } cases[] = {
        {"10001", R"({"item_name": "potion"})", "ItemUse", {"potion", 1}, "获取物品使用数量失败,Exception:"},
        {"10001", R"({"item_name": "potion", "item_number": "4"})", "ItemUse", {"potion", 4}, nullptr},
        {"10001", R"({"item_number": 4})", nullptr, nullptr, nullptr},
        {"10002", R"({"item_name": "gem", "item_number": 3, "price": "cheap"})", "ItemPurchase", {"gem", 3, 1.0}, "获取购买物品价格失败,Exception:"},
        {"10002", R"({"item_name": "gem", "item_number": 2.5, "price": 6.5})", "ItemPurchase", {"gem", 1, 6.5}, "获取购买物品数量失败,Exception:"},
        {"10002", R"({"item_name": null, "item_number": 3, "price": 1})", nullptr, nullptr, nullptr},
        {"10003", R"({"diamond_number": "20", "source": "quest"})", "Reward", {20.0, "quest"}, nullptr},
        {"10003", R"({"source": "quest"})", "Reward", {1.0, "quest"}, nullptr},
        {"10003", R"({"diamond_number": 5})", nullptr, nullptr, nullptr},
        {"10004", R"({"game_order_id": "o-17"})", "ChargeSuccess", {"o-17"}, nullptr},
        {"10004", R"({})", nullptr, nullptr, nullptr},
        {"20001", R"({"a": 1, "b": "x"})", "CustomEvent", {"20001", {{"a", 1}, {"b", "x"}}}, nullptr},
        {" 10001", R"({"item_name": "potion"})", "CustomEvent", {" 10001", {{"item_name", "potion"}}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.json);
        AnalyticsSink::Instance().Clear();
        engine::LogCapture caseLog;
        AnalyticsMgr::SetEvent(c.id, c.json);
        if (!c.call) {
            EXPECT_TRUE(Calls().empty());
        } else {
            ASSERT_EQ(Calls().size(), 1u);
            EXPECT_EQ(Calls()[0]["call"], c.call);
            EXPECT_EQ(Calls()[0]["args"], c.args);
        }
        if (c.logged) {
            EXPECT_TRUE(caseLog.Contains(engine::LogType::Log, c.logged));
        }
        EXPECT_TRUE(caseLog.Messages(engine::LogType::Error).empty()) << "fallbacks are ordinary lines";
    }
}

TEST_F(AnalyticsTest, UnreadableJsonReportsNothingAndLogsOneError) {
    for (const char* json : {"null", "{broken", "[1, 2]", ""}) {
        SCOPED_TRACE(json);
        engine::LogCapture caseLog;
        AnalyticsMgr::SetEvent("10001", json);
        EXPECT_TRUE(Calls().empty());
        EXPECT_TRUE(caseLog.Contains(engine::LogType::Error, "自定义打点事件10001数据源异常"));
    }
}

TEST_F(AnalyticsTest, LevelsNeedAnAccountAndMissionsOnlyTheirThreeStates) {
    AnalyticsMgr::SetLevel(3);
    AnalyticsMgr::SetMission("m1", 3, "");
    EXPECT_TRUE(Calls().empty());
    AnalyticsMgr::SetAccount("1001", "hero", "zone 1");
    AnalyticsMgr::SetLevel(4);
    AnalyticsMgr::SetMission("m1", 0, "");
    AnalyticsMgr::SetMission("m1", 2, "timeout");
    std::vector<std::string> calls;
    for (const auto& c : Calls()) calls.push_back(c["call"].get<std::string>() + c["args"].dump());
    EXPECT_EQ(calls, (std::vector<std::string>{R"(SetAccount["1001"])", R"(SetAccountName["1001","hero"])", R"(SetGameServer["1001","zone 1"])",
                                               R"(SetLevel["1001",4])", R"(MissionBegin["m1"])", R"(MissionFailed["m1","timeout"])"}));
}

TEST_F(AnalyticsTest, TheSinkWritesOneJsonLinePerCall) {
    base::testing::TempDir temp{"orbit-analytics"};
    const auto path = (temp.path() / "analytics.jsonl").string();
    AnalyticsSink::Instance().SetFile(path);
    AnalyticsMgr::analyticsAppId = [] { return "app-7"; };
    AnalyticsMgr::channelName = [] { return "official"; };
    AnalyticsMgr::Init();
    AnalyticsMgr::RequestCharge("bill-1", "gem pack", 6.0, "CNY", 60.0, "official");
    AnalyticsSink::Instance().SetFile("");
    std::ifstream in(path);
    std::vector<JsonValue> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(JsonValue::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (JsonValue{{"call", "StartSession"}, {"args", {"app-7", "official"}}}));
    EXPECT_EQ(lines[1]["args"], (JsonValue{"bill-1", "gem pack", 6.0, "CNY", 60.0, "official"}));
}

}  // namespace
