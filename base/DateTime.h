#pragma once
// Calendar time and durations in 100 ns ticks, the managed base library's model: DateTime counts
// ticks since 0001-01-01 00:00:00 in the proleptic Gregorian calendar and carries a kind;
// TimeSpan is a signed tick count. All text is invariant-culture.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Errors.h"

namespace base {

inline constexpr int64_t TicksPerMillisecond = 10'000;
inline constexpr int64_t TicksPerSecond = 10'000'000;
inline constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
inline constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
inline constexpr int64_t TicksPerDay = 24 * TicksPerHour;
// Ticks from 0001-01-01 to the Unix epoch 1970-01-01.
inline constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  // Rounded to the nearest tick; throws std::overflow_error outside the range, std::invalid_argument on NaN.
  static TimeSpan FromMilliseconds(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromDays(double value);

  constexpr int64_t Ticks() const { return ticks_; }
  // Components (signed, like the total): 1.02:03:04.005 gives Days 1, Hours 2, ...
  int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
  TimeSpan Duration() const;  // absolute value; throws std::overflow_error for MinValue
  TimeSpan Negate() const;

  // "c" form: [-][d.]hh:mm:ss[.fffffff].
  std::string ToString() const;
  // "c", "t", "T" (same as "c"), "g" ([-][d:]h:mm:ss[.FFFFFFF]), "G" ([-]d:hh:mm:ss.fffffff), or a
  // custom pattern of d..dddddddd, h/hh, m/mm, s/ss, f../F.. (up to 7), quoted literals and '\'
  // escapes. Throws FormatError on an invalid pattern.
  std::string ToString(std::string_view format) const;
  // Accepts [ws][-][d.]h:mm[:ss[.fffffff]][ws] and a bare day count [-]d.
  static std::optional<TimeSpan> TryParse(std::string_view text);
  static TimeSpan Parse(std::string_view text);  // throws FormatError

  constexpr auto operator<=>(const TimeSpan&) const = default;
  TimeSpan operator+(TimeSpan other) const;  // throws std::overflow_error
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan operator-() const { return Negate(); }
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

 private:
  int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;  // 0001-01-01 00:00:00, Unspecified
  // Throws std::out_of_range for ticks outside [0, MaxTicks] or an invalid date or time of day.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // Read through base::Clock, so tests control them.
  static DateTime UtcNow();
  static DateTime Now();    // Local kind
  static DateTime Today();  // Local kind, midnight
  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime FromUnixMilliseconds(int64_t milliseconds);  // Utc kind
  static DateTime FromUnixSeconds(int64_t seconds);            // Utc kind
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // throws std::out_of_range

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  base::DayOfWeek DayOfWeek() const;
  int Hour() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  DateTime Date() const;  // midnight of the same day, same kind
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TicksPerDay); }
  int64_t ToUnixMilliseconds() const;  // of the UTC instant (Local converts first)
  int64_t ToUnixSeconds() const;

  // All throw std::out_of_range past MinValue/MaxValue. Fractional amounts round to the nearest tick.
  DateTime Add(TimeSpan span) const;
  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  DateTime AddMonths(int months) const;  // clamps the day to the target month's length
  DateTime AddYears(int years) const;

  // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime, as the managed
  // library does. The offset comes from base::Clock.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

  // Invariant default "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;
  // Standard one-letter formats (d D f F g G m M o O r R s t T u U y Y) or a custom pattern:
  // yyyy yy y MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f..fffffff F..FFFFFFF tt t K z zz zzz
  // g, ':' and '/' (invariant separators), '…' or "…" literals, '\' escapes, '%' for one-letter
  // custom patterns. Throws FormatError on a malformed pattern.
  std::string ToString(std::string_view format) const;

  // Invariant parse of "yyyy-MM-dd", "yyyy-MM-dd HH:mm[:ss[.f…]]", the same with 'T' or '/'
  // separators, "MM/dd/yyyy[ HH:mm[:ss]]", with an optional trailing "Z" or "+hh:mm"/"-hh:mm"
  // (then the result is converted to UTC and has Utc kind). White space around is ignored.
  static std::optional<DateTime> TryParse(std::string_view text);
  static DateTime Parse(std::string_view text);  // throws FormatError
  // Exact parse with the numeric custom specifiers (yyyy MM M dd d HH H hh h mm m ss s f.. tt) and
  // literals. Result kind Unspecified.
  static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format);

  // Compare instants by ticks only; the kind is ignored as in the managed library.
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }
  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
  DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace base
