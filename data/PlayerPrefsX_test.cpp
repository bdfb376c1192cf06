/*
 * Runs PlayerPrefsX against the preference store in a temporary folder, with a fake clock for the
 * day stamps. One test writes JSON values and reads them back, including missing and malformed
 * entries; the other moves the clock across local midnight and then plants stamps by hand to check
 * how their text is parsed.
 */
#include "data/PlayerPrefsX.h"

#include <gtest/gtest.h>

#include "base/Clock.h"
#include "base/testing/TestSupport.h"
#include "data/DataLog.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"

namespace {

struct Record {
    int zone;
    int level;
};
// The JSON library finds this by argument-dependent lookup, also for a Record inside a vector.
// zone goes in before level, the order the dump check expects.
void to_json(JsonValue& j, const Record& r) { j = JsonValue{{"zone", r.zone}, {"level", r.level}}; }

class PlayerPrefsXTest : public ::testing::Test {
protected:
    // The path is set before a test touches the store, and TearDown clears the entries so that
    // keys don't leak into the next test.
    void SetUp() override { engine::Application::SetPersistentDataPath(dir_.path().string()); }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }
    base::testing::TempDir dir_;
};

TEST_F(PlayerPrefsXTest, JsonValuesRoundTrip) {
    PlayerPrefsX::Set("records", std::vector<Record>{{3, 10}});
    const std::optional<JsonValue> got = PlayerPrefsX::Get("records");
    ASSERT_TRUE(got && got->is_array());
    EXPECT_EQ((*got)[0]["zone"], 3);
    EXPECT_EQ((*got)[0]["level"], 10);
    EXPECT_EQ(got->dump(), R"([{"zone":3,"level":10}])");  // member order kept

    PlayerPrefsX::Set("name", std::string("ab\"c"));
    EXPECT_EQ(PlayerPrefsX::Get("name"), JsonValue("ab\"c"));

    DataLog::ScopedCapture log;
    EXPECT_EQ(PlayerPrefsX::Get("never-written"), std::nullopt);
    EXPECT_TRUE(log.Empty());
    // Written directly to the store, since Set serializes its value and would not leave malformed
    // JSON.
    engine::PlayerPrefs::SetString("broken", "{");
    EXPECT_THROW(PlayerPrefsX::Get("broken"), JsonValue::parse_error);

    PlayerPrefsX::DeleteKey("name");
    EXPECT_FALSE(PlayerPrefsX::HasKey("name"));
}

TEST_F(PlayerPrefsXTest, DayStampsTurnAtTheFirstMidnightAfter) {
    // Local time two hours ahead of UTC, so the local calendar day is the one that counts.
    auto clock = std::make_shared<base::FakeClock>(base::DateTime(2024, 3, 9, 21, 59, 59), base::TimeSpan::FromHours(2));
    base::ScopedClock scoped(clock);

    EXPECT_TRUE(PlayerPrefsX::ChecIsNewDayByKey("notice"));  // never stamped
    PlayerPrefsX::SaveNowTickByKey("notice");                 // local 23:59:59
    EXPECT_FALSE(PlayerPrefsX::ChecIsNewDayByKey("notice"));
    clock->Advance(base::TimeSpan::FromSeconds(1));           // local midnight exactly
    // The clock now equals the boundary and the comparison is strict, so the day has not turned
    // yet.
    EXPECT_FALSE(PlayerPrefsX::ChecIsNewDayByKey("notice"));
    clock->Advance(base::TimeSpan(1));                        // one tick later
    EXPECT_TRUE(PlayerPrefsX::ChecIsNewDayByKey("notice"));

    // A stamp is a plain 64-bit number when read as JSON.
    EXPECT_TRUE(PlayerPrefsX::Get("notice")->is_number_integer());

    for (const char* notNumber : {"abc", "+-5", "1 2", "+"}) {
        engine::PlayerPrefs::SetString("text", notNumber);
        EXPECT_FALSE(PlayerPrefsX::ChecIsNewDayByKey("text")) << notNumber;
    }
    engine::PlayerPrefs::SetString("text", "-5");  // a number, but no valid tick count
    EXPECT_THROW(PlayerPrefsX::ChecIsNewDayByKey("text"), std::exception);
    // Set stores the JSON quotes too, so the text starts with a quote and is not a number.
    PlayerPrefsX::Set("quoted", std::string("123"));
    EXPECT_FALSE(PlayerPrefsX::ChecIsNewDayByKey("quoted"));
    PlayerPrefsX::DeleteKey("notice");
    EXPECT_TRUE(PlayerPrefsX::ChecIsNewDayByKey("notice"));
}

}  // namespace
