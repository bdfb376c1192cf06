#include "base/DateTime.h"

#include <memory>

#include <gtest/gtest.h>

#include "base/Clock.h"

namespace base {
namespace {

TEST(DateTime, CalendarFieldsMatchTheConstructorOverFourCenturies) {
  // Walks day by day through leap and century years; the split must invert the constructor.
  DateTime d(1899, 12, 25);
  int year = 1899, month = 12, day = 25;
  for (int i = 0; i < 146097 + 10; ++i) {
    ASSERT_EQ(d.Year(), year);
    ASSERT_EQ(d.Month(), month);
    ASSERT_EQ(d.Day(), day);
    ASSERT_EQ(DateTime(year, month, day).Ticks(), d.Ticks());
    d = d.AddDays(1);
    if (++day > DateTime::DaysInMonth(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
}

TEST(DateTime, KnownInstants) {
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), UnixEpochTicks);
  EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), DayOfWeek::Thursday);
  EXPECT_EQ(DateTime(2024, 3, 5).DayOfWeek(), DayOfWeek::Tuesday);
  EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(DateTime::MaxValue().Ticks(), DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999);
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
  EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST(DateTime, Arithmetic) {
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
  EXPECT_EQ(DateTime(2024, 3, 15).AddMonths(-15), DateTime(2022, 12, 15));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(1.5).Millisecond(), 500);
  EXPECT_EQ(DateTime(2024, 1, 1).AddHours(-1), DateTime(2023, 12, 31, 23, 0, 0));
  EXPECT_EQ((DateTime(2024, 1, 2) - DateTime(2024, 1, 1)).TotalHours(), 24.0);
  EXPECT_EQ(DateTime(2024, 1, 1, 13, 0, 0).Date(), DateTime(2024, 1, 1));
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime().AddDays(-1), std::out_of_range);
  EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc).AddDays(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTime, UnixConversions) {
  EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime(1970, 1, 1));
  DateTime t = DateTime::FromUnixMilliseconds(1700000000123);
  EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2023-11-14 22:13:20.123");
  EXPECT_EQ(t.ToUnixMilliseconds(), 1700000000123);
  EXPECT_EQ(t.ToUnixSeconds(), 1700000000);
  // Before the epoch the count floors towards the past.
  DateTime before(1969, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc);
  EXPECT_EQ(before.ToUnixMilliseconds(), -1);
  EXPECT_EQ(before.ToUnixSeconds(), -1);
  EXPECT_EQ(DateTime::FromUnixSeconds(86400), DateTime(1970, 1, 2));
}

TEST(DateTime, CustomPatterns) {
  const DateTime t = DateTime(2024, 3, 5, 14, 7, 9, 45).AddTicks(3217);
  struct Case {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "2024-03-05 14:07:09"},
      {"yyyy-MM-dd HH:mm:ss.ffff", "2024-03-05 14:07:09.0453"},
      {"yyyyMMdd-HHmmss", "20240305-140709"},
      // Lower-case mm is minutes and hh the 12-hour clock, even where months were meant.
      {"yyyymmddhhmmss", "20240705020709"},
      {"yy/M/d h:m:s tt", "24/3/5 2:7:9 PM"},
      {"t", "14:07"},
      {"%t", "P"},
      {"%d|%M|%y", "5|3|24"},
      {"ddd, dd MMM", "Tue, 05 Mar"},
      {"dddd d MMMM", "Tuesday 5 March"},
      {"fffffff|ff|f|FFFFFFF", "0453217|04|0|0453217"},
      {"HH'h'mm", "14h07"},
      {"HH\\:mm \\y", "14:07 y"},
      {"\"[\"yyyy\"]\"", "[2024]"},
      {"yyyyy", "02024"},
      {"g", "03/05/2024 14:07"},
      {"s", "2024-03-05T14:07:09"},
      {"D", "Tuesday, 05 March 2024"},
      {"M", "March 05"},
  };
  for (const Case& c : cases) EXPECT_EQ(t.ToString(c.pattern), c.expected) << c.pattern;

  const DateTime midnight(2024, 1, 1, 0, 5, 0);
  EXPECT_EQ(midnight.ToString("h:mm tt"), "12:05 AM");
  EXPECT_EQ(midnight.ToString("ss.FFF"), "00");  // no fraction: F drops the digits and the dot
  EXPECT_EQ(midnight.ToString(), "01/01/2024 00:05:00");
  EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9, 45, DateTimeKind::Utc).ToString("o"),
            "2024-03-05T14:07:09.0450000Z");
  EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9, 0, DateTimeKind::Utc).ToString("r"),
            "Tue, 05 Mar 2024 14:07:09 GMT");
  for (const char* bad : {"Q", "yyyy\\", "'abc", "ffffffff", "%", "%%"})
    EXPECT_THROW(t.ToString(bad), FormatError) << bad;
}

TEST(DateTime, Parse) {
  const DateTime expected(2024, 3, 5, 14, 7, 9);
  EXPECT_EQ(DateTime::Parse("2024-03-05 14:07:09"), expected);
  EXPECT_EQ(DateTime::Parse("  2024/03/05T14:07:09 "), expected);
  EXPECT_EQ(DateTime::Parse("03/05/2024 14:07:09"), expected);
  EXPECT_EQ(DateTime::Parse("2024-3-5"), DateTime(2024, 3, 5));
  EXPECT_EQ(DateTime::Parse("2024-03-05 14:07"), DateTime(2024, 3, 5, 14, 7, 0));
  DateTime z = DateTime::Parse("2024-03-05T14:07:09.5Z");
  EXPECT_EQ(z.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(z.Millisecond(), 500);
  DateTime offset = DateTime::Parse("2024-03-05T14:07:09+02:00");
  EXPECT_EQ(offset, DateTime(2024, 3, 5, 12, 7, 9));
  EXPECT_EQ(offset.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Parse("2024-03-05 14:07:09.1234567").Ticks() % TicksPerSecond, 1234567);
  for (const char* bad : {"", "abc", "2024-13-01", "2024-02-30", "2024-03-05 25:00:00", "2024-03-05 14:7",
                          "2024-03-05 14:07:09 junk", "05/03/24", "2024-03"}) {
    EXPECT_FALSE(DateTime::TryParse(bad)) << bad;
  }
  EXPECT_THROW(DateTime::Parse("nope"), FormatError);

  EXPECT_EQ(DateTime::TryParseExact("20240305-140709", "yyyyMMdd-HHmmss"), expected);
  EXPECT_EQ(DateTime::TryParseExact("5/3/24 2:07 PM", "d/M/yy h:mm tt"), DateTime(2024, 3, 5, 14, 7, 0));
  EXPECT_EQ(DateTime::TryParseExact("2024-03-05T14:07:09.045", "yyyy-MM-dd'T'HH:mm:ss.fff"),
            DateTime(2024, 3, 5, 14, 7, 9, 45));
  EXPECT_FALSE(DateTime::TryParseExact("2024-03-05", "yyyyMMdd"));
  EXPECT_FALSE(DateTime::TryParseExact("20240230", "yyyyMMdd"));
}

TEST(TimeSpan, ComponentsTotalsAndText) {
  TimeSpan span(1, 2, 3, 4, 5);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 3);
  EXPECT_EQ(span.Seconds(), 4);
  EXPECT_EQ(span.Milliseconds(), 5);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.005);
  EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 93784005.0);
  EXPECT_EQ(span.ToString(), "1.02:03:04.0050000");
  EXPECT_EQ(span.ToString("g"), "1:2:03:04.005");
  EXPECT_EQ(span.ToString("G"), "1:02:03:04.0050000");
  EXPECT_EQ(span.ToString("dd\\.hh\\:mm\\:ss\\.fff"), "01.02:03:04.005");
  EXPECT_EQ(span.ToString("%h"), "2");
  EXPECT_EQ(TimeSpan::FromSeconds(-90).ToString(), "-00:01:30");
  EXPECT_EQ(TimeSpan::FromSeconds(-90).Minutes(), -1);
  EXPECT_EQ(TimeSpan().ToString(), "00:00:00");
  EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).TotalMilliseconds(), 1500.0);
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00001).Ticks(), 0);
  EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(24, 0, 0));
  EXPECT_THROW(span.ToString("hh:mm"), FormatError);  // literals must be escaped
  EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
  EXPECT_THROW(TimeSpan::MinValue().Duration(), std::overflow_error);
}

TEST(TimeSpan, Parse) {
  EXPECT_EQ(TimeSpan::Parse("1.02:03:04.005"), TimeSpan(1, 2, 3, 4, 5));
  EXPECT_EQ(TimeSpan::Parse(" -00:01:30 "), TimeSpan::FromSeconds(-90));
  EXPECT_EQ(TimeSpan::Parse("5"), TimeSpan::FromDays(5));
  EXPECT_EQ(TimeSpan::Parse("2:05"), TimeSpan(2, 5, 0));
  for (const char* bad : {"", "25:00", "1:60", "1:02:03.", "x", "1.", "1:2:3:4"})
    EXPECT_FALSE(TimeSpan::TryParse(bad)) << bad;
}

TEST(Clock, FakeClockDrivesNowAndLocalTime) {
  auto fake = std::make_shared<FakeClock>(DateTime(2024, 1, 1, 23, 30, 0), TimeSpan(8, 0, 0));
  ScopedClock scope(fake);
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 1, 1, 23, 30, 0));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  DateTime now = DateTime::Now();
  EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  EXPECT_EQ(now, DateTime(2024, 1, 2, 7, 30, 0));
  EXPECT_EQ(DateTime::Today(), DateTime(2024, 1, 2));
  EXPECT_EQ(now.ToUniversalTime(), DateTime::UtcNow());
  EXPECT_EQ(now.ToString("zzz|zz|z|K"), "+08:00|+08|+8|+08:00");
  EXPECT_EQ(DateTime::UtcNow().ToString("zzz K"), "+00:00 Z");
  EXPECT_EQ(now.ToUnixMilliseconds(), DateTime::UtcNow().ToUnixMilliseconds());

  fake->AdvanceSeconds(90);
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 1, 1, 23, 31, 30));
  EXPECT_DOUBLE_EQ(Clock::Current().MonotonicSeconds(), 90.0);
  // A wall-clock jump leaves monotonic time alone.
  fake->SetUtcNow(DateTime(2020, 1, 1));
  EXPECT_EQ(DateTime::UtcNow().Year(), 2020);
  EXPECT_DOUBLE_EQ(Clock::Current().MonotonicSeconds(), 90.0);
  EXPECT_THROW(fake->Advance(TimeSpan(-1)), std::invalid_argument);
  fake->SetLocalOffset(TimeSpan(-5, 0, 0));
  EXPECT_EQ(DateTime::Now().ToString("HH zz"), "19 -05");
}

TEST(Clock, ScopedClockRestoresTheSystemClock) {
  {
    ScopedClock scope(std::make_shared<FakeClock>(DateTime(2000, 1, 1)));
    EXPECT_EQ(DateTime::UtcNow().Year(), 2000);
  }
  EXPECT_GE(DateTime::UtcNow().Year(), 2024);
  double a = Clock::Current().MonotonicSeconds();
  EXPECT_GE(Clock::Current().MonotonicSeconds(), a);
}

}  // namespace
}  // namespace base
