// The login records against the real preference store in a temporary data path: the exact stored
// text, the order of first addition, and stored texts that are not lists of records.
#include "login/screen/LoginRecord.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/testing/TestSupport.h"
#include "core/CoreServices.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/LogCapture.h"
#include "login/LoginInstall.h"
#include "core/testing/CoreStandIns.h"

namespace {

using Records = std::vector<std::pair<int, int>>;

Records Read() {
    Records out;
    for (const auto& r : LoginRecord::GetAll()) out.emplace_back(r.zone, r.level);
    return out;
}

class LoginRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(temp.path().string());
        // The list is static and outlives a test, so it is dropped once the data path points to
        // this test's own folder; the first use then reads from there.
        LoginRecord::ResetForTests();
    }
    static std::string Stored() { return engine::PlayerPrefs::GetString(LoginRecord::kPrefsKey, "<none>"); }

    base::testing::TempDir temp{"orbit-login-record"};
    engine::LogCapture log;
};

// What one stored text should give: the records kept, in order, and whether an error is logged.
struct StoredCase {
    Records records;
    bool error;
};

TEST_F(LoginRecordTest, StoredTextsReadUpToTheFirstBadElement) {
    // A bad element ends the reading: with "x" as the second zone, zone 5 is kept and the good
    // zone 2 after it is not. 4294967296 is one past what 32 unsigned bits hold and must be
    // refused, not wrapped to 0. An object in place of the array gives no records, though it has
    // both members.
    const std::vector<std::pair<std::optional<std::string>, StoredCase>> cases = {
        {std::nullopt, {{}, false}},
        {R"([{"zone":5,"level":1},{"zone":2,"level":1}])", {{{5, 1}, {2, 1}}, false}},
        {R"([{"level":2,"zone":3}])", {{{3, 2}}, false}},
        {"[]", {{}, false}},
        {R"([{"zone":5,"level":1},{"zone":"x","level":1},{"zone":2,"level":1}])", {{{5, 1}}, true}},
        {R"([{"zone":5,"level":1},7])", {{{5, 1}}, true}},
        {R"([{"zone":5}])", {{}, true}},
        {R"([{"zone":1.5,"level":1}])", {{}, true}},
        {R"([{"zone":4294967296,"level":1}])", {{}, true}},
        {R"({"zone":5,"level":1})", {{}, true}},
        {"not json", {{}, true}},
    };
    for (const auto& [stored, expected] : cases) {
        const std::string label = stored.value_or("<none>");
        engine::PlayerPrefs::DeleteAll();
        if (stored) engine::PlayerPrefs::SetString(LoginRecord::kPrefsKey, *stored);
        // The store is prepared first and the list dropped after, so Read loads this case's text;
        // the log is cleared so that an error of an earlier case is not counted.
        LoginRecord::ResetForTests();
        log.Clear();
        EXPECT_EQ(Read(), expected.records) << label;
        EXPECT_EQ(log.Contains(engine::LogType::Error, "LoginRecord:"), expected.error) << label;
        EXPECT_EQ(engine::PlayerPrefs::HasKey(LoginRecord::kPrefsKey), stored.has_value()) << label << ": reading writes nothing";
    }
}

TEST_F(LoginRecordTest, AddKeepsOneRecordPerZoneInTheOrderZonesFirstCameAndSavesAtOnce) {
    LoginRecord::Add({5, 1});
    LoginRecord::Add({2, 1});
    // A repeated zone keeps its first place, so 5 stays ahead of 2.
    LoginRecord::Add({5, 1});
    EXPECT_EQ(Stored(), R"([{"zone":5,"level":1},{"zone":2,"level":1}])");

    LoginRecord::Add({3, 1});
    // Same zone, new level: the record goes from 1 to 4 in place.
    LoginRecord::Add({3, 4});
    EXPECT_EQ(Stored(), R"([{"zone":5,"level":1},{"zone":2,"level":1},{"zone":3,"level":4}])");
    ASSERT_NE(LoginRecord::Get(3), nullptr);
    EXPECT_EQ(LoginRecord::Get(3)->level, 4);
    EXPECT_EQ(LoginRecord::Get(9), nullptr);

    LoginRecord::ResetForTests();
    EXPECT_EQ(Read(), (Records{{5, 1}, {2, 1}, {3, 4}})) << "a new process reads what was saved";
}

TEST_F(LoginRecordTest, AnAddAfterABadStoredValueRewritesItAsAList) {
    // Nothing has read the list yet, so Add triggers the load: zone 8 is kept, "junk" logs an
    // error, zone 9 is appended and the save overwrites the text.
    engine::PlayerPrefs::SetString(LoginRecord::kPrefsKey, R"([{"zone":8,"level":1},"junk"])");
    LoginRecord::Add({9, 1});
    EXPECT_EQ(Stored(), R"([{"zone":8,"level":1},{"zone":9,"level":1}])");
}

TEST_F(LoginRecordTest, TheCoreSeamsTokenLoginRecordGoesToTheRecords) {
    auto& services = AppFramework::CoreServices::Get();
    AppFramework::ResetToStandIns(services);
    login::InstallLogin(services);
    services.login->AddLoginRecord(12, 1);
    services.login->AddLoginRecord(14, 1);
    EXPECT_EQ(Stored(), R"([{"zone":12,"level":1},{"zone":14,"level":1}])");
    AppFramework::ResetToStandIns(services);
}

TEST_F(LoginRecordTest, ShowLogsEveryRecord) {
    LoginRecord::Add({5, 1});
    LoginRecord::Add({2, 3});
    LoginRecord::Show();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "zone = 5, level = 1"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "zone = 2, level = 3"));
}

}  // namespace
