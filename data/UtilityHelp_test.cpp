#include "data/UtilityHelp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include <thread>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "data/ConfigSource.h"
#include "data/DataLog.h"
#include "data/EmojiConfigUtils.h"
#include "data/ExpressionChecker.h"
#include "data/StringJoiner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/testing/TestSupport.h"
#include "tools/devserver/http/HttpTestServer.h"

namespace {

class Host : public engine::Behaviour {};

using UtilityHelpTree = engine::EngineTest;

TEST_F(UtilityHelpTree, SearchWalkAndActivate) {
    using engine::GameObject;
    GameObject* root = GameObject::Create("root");
    GameObject* first = GameObject::Create("first");
    GameObject* grandchild = GameObject::Create("target");
    GameObject* second = GameObject::Create("target");
    first->transform()->SetParent(root->transform());
    grandchild->transform()->SetParent(first->transform());
    second->transform()->SetParent(root->transform());

    // Depth first: the grandchild under the first child wins over the second child.
    EXPECT_EQ(UtilityHelp::FindObjectInChildren(root->transform(), "target"), grandchild);
    EXPECT_EQ(UtilityHelp::FindInChildren(root->transform(), "root"), nullptr);  // the start is not compared
    EXPECT_EQ(UtilityHelp::FindInChildren(nullptr, "target"), nullptr);

    std::vector<GameObject*> seen;
    UtilityHelp::ForeachChildDo(root, [&](GameObject* o) { seen.push_back(o); });
    EXPECT_EQ(seen, (std::vector<GameObject*>{root, first, grandchild, second}));

    UtilityHelp::SetChildrenActive(root, false);
    for (GameObject* o : seen) EXPECT_FALSE(o->activeSelf()) << o->name();

    DataLog::ScopedCapture log;
    UtilityHelp::ForeachChildDo(nullptr, {});
    UtilityHelp::SetChildrenActive(nullptr, true);
    EXPECT_EQ(log.Count(DataLog::Level::Error, "ForeachChildDo"), 1);
    EXPECT_EQ(log.Count(DataLog::Level::Error, "SetChildrenActive"), 1);

    Host* added = UtilityHelp::GetOrAddComponent<Host>(first);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(UtilityHelp::GetOrAddComponent<Host>(first), added);
    EXPECT_EQ(UtilityHelp::GetOrAddComponent<Host>(nullptr), nullptr);

    const engine::Color c = UtilityHelp::RGBColor(255, 0, 51);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 0.2f);
    EXPECT_EQ(c.a, 1.0f);
}

TEST(UtilityHelp, TextsNumbersAndCuts) {
    EXPECT_EQ(UtilityHelp::GetMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(UtilityHelp::RGB16Str(255, 0, 10), "FF0A");
    EXPECT_EQ(UtilityHelp::RGB16Str(1, 2, 3), "123");

    const std::tuple<const char*, int, const char*> cuts[] = {
        {"abcde", 10, "abc"}, {"abc", 10, "abc"}, {"abc", 2, ""},
        {"a\xF0\x9F\x98\x80z", 6, "a"},  // limit 2 would cut the pair in half
        {"中文字", 6, "中文"},
    };
    for (auto [in, limit, out] : cuts) {
        std::string got;
        UtilityHelp::GetStringByteLenWithMaxLen(in, limit, got);
        EXPECT_EQ(got, out) << in << " " << limit;
    }
    EXPECT_EQ(UtilityHelp::GetPercent(3, 2), 1.0f);
    EXPECT_EQ(UtilityHelp::GetPercent(0, 5), 0.0f);
    EXPECT_EQ(UtilityHelp::GetPercent(1.0f, 4.0f), 0.25f);
    EXPECT_THROW(UtilityHelp::Assert(false), std::runtime_error);
}

TEST(UtilityHelp, DurationTexts) {
    struct Row {
        int seconds;
        const char *dhms, *chinese, *colonLetters, *colon;
    };
    const Row rows[] = {
        {3725, "1h2m5s", "1h2m5s", "01h02m05s", "01:02:05"},
        {65, "1m5s", "1m5s", "01m05s", "01:05"},
        {5, "0m5s", "5s", "00m05s", "00:05"},
        {0, "0m0s", "", "00m00s", "00:00"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(UtilityHelp::GetDetailTimeSringWithDHMS(r.seconds), r.dhms);
        EXPECT_EQ(UtilityHelp::GetDetailTimeSringWithChineseDHMS(r.seconds), r.chinese);
        EXPECT_EQ(UtilityHelp::GetDetailTimeSringWithDHMS_colon(r.seconds, true), r.colonLetters);
        EXPECT_EQ(UtilityHelp::GetDetailTimeSringWithDHMS_colon(r.seconds, false), r.colon);
    }
    const std::tuple<int, bool, const char*> hms[] = {
        {90125, true, "1d1h"}, {90125, false, "11"}, {3600, true, "1h0m"}, {125, true, "2m5s"},
        {59, true, "59s"},     {60, true, "1m0s"},  {0, true, "0"},
    };
    for (auto [s, letters, text] : hms) EXPECT_EQ(UtilityHelp::GetDetailTimeSringWithHMS(s, letters), text) << s;
}

TEST(UtilityHelp, DatesAndPeriods) {
    const base::DateTime d = UtilityHelp::ConvertDateTime("2019-5-1", "8:30:0");
    EXPECT_EQ(d.Year(), 2019);
    EXPECT_EQ(d.Month(), 5);
    EXPECT_EQ(d.Hour(), 8);
    DataLog::ScopedCapture log;
    UtilityHelp::ConvertDateTime("2019-5", "8:30:0");
    EXPECT_EQ(log.Count(DataLog::Level::Error, "ConvertDateTime : 2019-5  8:30:0"), 1);
    EXPECT_EQ(UtilityHelp::ConvertDateTime(d, "bad").Ticks(), d.Ticks());
    EXPECT_EQ(UtilityHelp::ConvertDateTime(d, "23:1:2").Hour(), 23);

    EXPECT_EQ(UtilityHelp::GetPeriodSeconds("2h"), 7200);
    EXPECT_EQ(UtilityHelp::GetPeriodSeconds("3D"), 3 * 86400);
    EXPECT_EQ(UtilityHelp::GetPeriodSeconds("90"), 90);
    EXPECT_EQ(UtilityHelp::GetPeriodSeconds("--"), 0);
    EXPECT_EQ(UtilityHelp::GetPeriodSeconds("5s"), 0);
    EXPECT_TRUE(log.Contains(DataLog::Level::Error, "GetPeriodSeconds:"));
    EXPECT_THROW(UtilityHelp::GetPeriodSeconds(""), std::invalid_argument);
}

TEST(UtilityHelp, PostWWWAgainstLoopbackServer) {
    devserver::HttpTestServer server;
    std::string seenBody;
    // The slow answer waits until the test lets it go (or half a minute).
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    std::atomic<bool> slowAnswered{false};
    server.Route("POST", "/slow", [released, &slowAnswered](const devserver::HttpTestServer::Request&) {
        released.wait_for(std::chrono::seconds(30));
        slowAnswered = true;
        return devserver::HttpTestServer::Reply{200, "late", "text/plain", {}};
    });
    server.Route("POST", "/pay", [&](const devserver::HttpTestServer::Request& req) {
        seenBody = req.body;
        const auto at = req.body.find("zone=");
        const std::string zone = at == std::string::npos ? "" : req.body.substr(at + 5, req.body.find('&', at) - at - 5);
        return devserver::HttpTestServer::Reply{200, "methods:" + zone, "text/plain", {}};
    });
    const int port = server.port();

    DataLog::ScopedCapture log;
    std::optional<PostWWWResult> got;
    const std::map<std::string, std::string> fields{{"zone", "3"}, {"name", "a b&c"}};
    auto routine = UtilityHelp::PostWWW("http://127.0.0.1:" + std::to_string(port) + "/pay", &fields,
                                        [&](const PostWWWResult& r) { got = r; });
    EXPECT_TRUE(routine->MoveNext());  // first step starts the request
    EXPECT_FALSE(got.has_value());
    while (routine->MoveNext()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->text, "methods:3");
    EXPECT_EQ(seenBody, "name=a%20b%26c&zone=3");
    EXPECT_EQ(log.Count(DataLog::Level::Info, "request result :methods:3"), 1);

    // Dropping a routine whose request is still out does not wait for the answer.
    {
        bool lateCall = false;
        auto slow = UtilityHelp::PostWWW("http://127.0.0.1:" + std::to_string(port) + "/slow", nullptr,
                                         [&](const PostWWWResult&) { lateCall = true; });
        slow->MoveNext();
        slow.reset();
        EXPECT_FALSE(slowAnswered) << "the drop did not wait for the answer";
        EXPECT_FALSE(lateCall);
        letGo.set_value();
    }

    // As an engine routine: one step per frame, ended after the callback.
    auto* host = engine::GameObject::Create("poster")->AddComponent<Host>();
    bool called = false;
    engine::Coroutine running = host->StartCoroutine(PostWWWRoutine::Run(UtilityHelp::PostWWW(
        "http://127.0.0.1:" + std::to_string(port) + "/none", nullptr, [&](const PostWWWResult&) { called = true; })));
    for (int frame = 0; running && frame < 5000; ++frame) {
        engine::Runtime::Instance().Step(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.Contains(DataLog::Level::Info, "error is :HTTP/1.1 404"));
    engine::ResetEngineForTest();
}

TEST(SmallUtilities, JoinerAndExpressionChecker) {
    StringJoiner j("ab");
    StringJoiner& same = j + "c";
    EXPECT_EQ(&same, &j);
    EXPECT_EQ(j.ToString(), "abc");
    (j + 12).Replace('c', 'X');
    EXPECT_EQ(std::string(j), "abX12");
    EXPECT_EQ(j.ToLower().ToString(), "abx12");
    EXPECT_EQ(j.ToString(), "abX12");
    EXPECT_THROW(j.Replace("a", "b", 3, 5), std::out_of_range);
    EXPECT_EQ(StringJoiner("中文").Length(), 2u);

    for (const char* yes : {"a+b*2.5", "", "x%y^2"}) EXPECT_TRUE(ExpressionChecker::IsExpression(yes)) << yes;
    for (const char* no : {"A+1", "(1+2)", "1 + 2"}) EXPECT_FALSE(ExpressionChecker::IsExpression(no)) << no;
}

// The emoji configuration is a multi-version configuration; the plain table load must not be used.
class MultiVersionOnlySource : public FolderConfigSource {
public:
    using FolderConfigSource::FolderConfigSource;
    ConfigBytes LoadConfigBytes(std::string_view) override { return std::nullopt; }
    ConfigBytes LoadMultiVersionConfigBytes(std::string_view name) override { return FolderConfigSource::LoadConfigBytes(name); }
};

TEST(EmojiConfigUtils, LoadsOnceUntilClearedAndKeepsPartialIndex) {
    base::testing::TempDir root;
    std::filesystem::create_directories(root.path() / "Config/ui");
    const auto file = root.path() / "Config/ui/UIEmojiConfig.json";
    ConfigSource::Set(std::make_shared<MultiVersionOnlySource>(root.path().string()));

    EXPECT_TRUE(EmojiConfigUtils::EmojiIndex().empty());  // no configuration yet
    base::WriteAllText(file, R"([{"Key":"[smile]","X":"1.5","Y":2,"Size":32,"Other":0}])");
    EXPECT_TRUE(EmojiConfigUtils::EmojiIndex().empty());  // not read again until Clear
    EmojiConfigUtils::Clear();
    const auto& index = EmojiConfigUtils::EmojiIndex();
    ASSERT_EQ(index.size(), 1u);
    const EmojiInfo& smile = index.at("[smile]");
    EXPECT_EQ(smile.x, 1.5f);
    EXPECT_EQ(smile.y, 2.0f);
    EXPECT_EQ(smile.size, 32.0f);
    EXPECT_EQ(smile.len, 0);

    base::WriteAllText(file, R"([{"Key":"a","X":1,"Y":1,"Size":1},{"Key":"b","X":"wide","Y":1,"Size":1}])");
    EmojiConfigUtils::Clear();
    EXPECT_THROW(EmojiConfigUtils::EmojiIndex(), base::FormatError);
    EXPECT_EQ(EmojiConfigUtils::EmojiIndex().size(), 1u);  // the entries before the bad one stay
    EmojiConfigUtils::Clear();
    ConfigSource::Set(nullptr);
}

}  // namespace
