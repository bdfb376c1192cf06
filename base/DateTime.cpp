/*
 * Implements date and duration arithmetic on 64-bit tick counts, with formatting and parsing for
 * both. A DateTime holds ticks since 0001-01-01 and a kind; SplitDate derives calendar fields on
 * demand and DateToTicks goes the other way. Formatting expands a one-letter format to a custom
 * pattern where needed, then walks the pattern run by run with helpers that both types share. The
 * DateTime parsers collect fields through a DateScanner and leave the range checks to Build. Clock
 * supplies the current time and the local offset, so conversions between kinds depend on it.
 */
#include "base/DateTime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/Clock.h"

namespace base {
namespace {

// Entry m is the number of days before month m + 1, and entry 12 is the whole year. Month m is
// therefore days[m] - days[m - 1] long: for February 59 - 31 = 28.
constexpr int DaysToMonth365[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr const char* DayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

// Being noreturn lets callers such as ExpandStandard end a branch here without returning a value.
[[noreturn]] void BadPattern(std::string_view format) {
  throw FormatError("Input string was not in a correct format: \"" + std::string(format) + "\"");
}

// Validates the date before any table access, since month indexes the table directly. The day
// limit depends on the leap year, so 29 February passes only in one.
int64_t DateToTicks(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12)
    throw std::out_of_range("year, month or day out of range");
  const int* days = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
  if (day < 1 || day > days[month] - days[month - 1]) throw std::out_of_range("day out of range");
  int64_t y = year - 1;
  // Counts the days of all earlier years, adding leap days by the Gregorian rule. For 1970-01-01,
  // y is 1969: 718685 + 492 - 19 + 4 = 719162 days, with nothing added for month or day.
  int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
  return n * TicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw std::out_of_range("hour, minute or second out of range");
  return hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond;
}

// All fields count from one, dayOfYear included.
struct DateParts {
  int year, month, day, dayOfYear;
};

// Peels off cycles of 400, 100, 4 and 1 years, whose lengths are 146097, 36524, 1461 and 365 days.
// What remains in n is the zero-based day of the year.
DateParts SplitDate(int64_t ticks) {
  int n = static_cast<int>(ticks / TicksPerDay);
  int y400 = n / 146097;
  n -= y400 * 146097;
  int y100 = n / 36524;
  // The last day of a 400-year cycle divides out to a fifth century. For 2000-12-31, n is 146096
  // here and 146096 / 36524 = 4; capping at 3 keeps the day in the year 2000 instead of moving it
  // to 2001. The cap on y1 does the same for the last day of a leap year.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  int y4 = n / 1461;
  n -= y4 * 1461;
  int y1 = n / 365;
  if (y1 == 4) y1 = 3;
  n -= y1 * 365;
  DateParts p{};
  p.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  p.dayOfYear = n + 1;
  // y1 == 3 is the fourth year of its group, the leap candidate. Group 24 ends in a century year,
  // which is leap only when it closes the 400-year cycle, hence y100 == 3.
  bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* days = leap ? DaysToMonth366 : DaysToMonth365;
  int m = 1;
  while (n >= days[m]) ++m;
  p.month = m;
  p.day = n - days[m - 1] + 1;
  return p;
}

// Rounds to the nearest tick, halves away from zero. NaN is tested first because it would slip
// through both comparisons below; infinities are caught by them as overflow.
int64_t CheckedTicks(long double ticks) {
  if (std::isnan(static_cast<double>(ticks))) throw std::invalid_argument("time value is NaN");
  if (ticks >= 9.2233720368547758e18L || ticks <= -9.2233720368547758e18L)
    throw std::overflow_error("time value too large");
  return std::llroundl(ticks);
}

// Width is a minimum: longer numbers are never cut, so 2024 at width 3 stays "2024".
void AppendPadded(std::string& out, int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

// Length of the run of equal characters at pos, which must lie inside the format. The run length
// selects the variant of a specifier, as in d, dd, ddd.
size_t RepeatCount(std::string_view format, size_t pos) {
  size_t n = 1;
  while (pos + n < format.size() && format[pos + n] == format[pos]) ++n;
  return n;
}

// Reads a quoted literal starting at the quote; '\' escapes inside. Returns the index after it.
size_t AppendQuoted(std::string& out, std::string_view format, size_t pos) {
  // Only the same kind of quote closes the literal, so a double quote may stand inside single
  // quotes. A missing closing quote or a trailing backslash throws.
  char quote = format[pos];
  size_t i = pos + 1;
  while (i < format.size() && format[i] != quote) {
    if (format[i] == '\\') {
      if (++i >= format.size()) BadPattern(format);
    }
    out.push_back(format[i++]);
  }
  if (i >= format.size()) BadPattern(format);
  return i + 1;
}

// Quoted text, '\' escapes and the '%' prefix, shared by date and time-span patterns. Returns
// false when format[i] starts none of them.
bool AppendLiteral(std::string& out, std::string_view format, size_t& i) {
  switch (format[i]) {
    case '\'':
    case '"':
      i = AppendQuoted(out, format, i);
      return true;
    case '\\':
      if (i + 1 >= format.size()) BadPattern(format);
      out.push_back(format[i + 1]);
      i += 2;
      return true;
    case '%':
      // "%d" is the one-letter custom pattern d, not the standard format d.
      if (i + 1 >= format.size() || format[i + 1] == '%') BadPattern(format);
      ++i;
      return true;
    default:
      return false;
  }
}

// The fraction digits of f/F specifiers; F drops trailing zeros (and a '.' just before none).
void AppendFraction(std::string& out, int64_t ticks, size_t count, bool trim) {
  // Keeps the leading count digits by cutting, not rounding. With 1200000 ticks and count 3, four
  // divisions leave 120: f prints "120", F prints "12". A zero fraction under F leaves no digits,
  // so the dot already written is taken back.
  int64_t fraction = ticks % TicksPerSecond;
  for (size_t k = count; k < 7; ++k) fraction /= 10;
  std::string digits;
  AppendPadded(digits, fraction, static_cast<int>(count));
  if (trim) {
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty()) {
      if (!out.empty() && out.back() == '.') out.pop_back();
      return;
    }
  }
  out += digits;
}

// Returns the custom pattern for a one-letter format. It may also replace value: r and u shift
// only Local times to UTC, while U converts Unspecified ones too. The caller must therefore read
// its date fields after this call.
std::string ExpandStandard(std::string_view format, DateTime& value) {
  switch (format[0]) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R':
      if (value.Kind() == DateTimeKind::Local) value = value.ToUniversalTime();
      // GMT is quoted because a bare M would be read as the month specifier.
      return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u':
      if (value.Kind() == DateTimeKind::Local) value = value.ToUniversalTime();
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'U':
      value = DateTime::SpecifyKind(value.ToUniversalTime(), DateTimeKind::Utc);
      return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: BadPattern(format);
  }
}

// For an offset of minus five and a half hours, count 1 gives "-5", count 2 "-05" and 3 or more
// "-05:30". The sign is written separately so that the divisions work on a non-negative number.
void AppendOffset(std::string& out, int64_t offsetTicks, size_t count) {
  out.push_back(offsetTicks < 0 ? '-' : '+');
  int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TicksPerMinute;
  if (count == 1) {
    out += std::to_string(minutes / 60);
  } else {
    AppendPadded(out, minutes / 60, 2);
    if (count >= 3) {
      out.push_back(':');
      AppendPadded(out, minutes % 60, 2);
    }
  }
}

int64_t LocalOffsetTicks(const DateTime& value) {
  // An Unspecified value is treated like a local one here; only Utc gets a zero offset.
  if (value.Kind() == DateTimeKind::Utc) return 0;
  // The offset is defined on UTC instants; for local wall time one lookup is close enough.
  return Clock::Current().LocalOffset(value.Ticks()).Ticks();
}

}  // namespace

// ---- TimeSpan ----

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
  // Computed in 128 bits because int arguments alone can exceed 64 bits: 2147483647 days is about
  // 1.86e21 ticks. Parts may be negative or beyond their usual range, since only the total is
  // checked.
  __int128 total = ((static_cast<__int128>(days) * 86400 + static_cast<__int128>(hours) * 3600 +
                     static_cast<__int128>(minutes) * 60 + seconds) * 1000 + milliseconds) * TicksPerMillisecond;
  if (total > INT64_MAX || total < INT64_MIN) throw std::overflow_error("TimeSpan too long");
  ticks_ = static_cast<int64_t>(total);
}

TimeSpan TimeSpan::FromMilliseconds(double v) { return TimeSpan(CheckedTicks(static_cast<long double>(v) * TicksPerMillisecond)); }
TimeSpan TimeSpan::FromSeconds(double v) { return TimeSpan(CheckedTicks(static_cast<long double>(v) * TicksPerSecond)); }
TimeSpan TimeSpan::FromMinutes(double v) { return TimeSpan(CheckedTicks(static_cast<long double>(v) * TicksPerMinute)); }
TimeSpan TimeSpan::FromHours(double v) { return TimeSpan(CheckedTicks(static_cast<long double>(v) * TicksPerHour)); }
TimeSpan TimeSpan::FromDays(double v) { return TimeSpan(CheckedTicks(static_cast<long double>(v) * TicksPerDay)); }

TimeSpan TimeSpan::Duration() const {
  // INT64_MIN has no positive counterpart in 64 bits, so negating it would overflow. Negate has
  // the same guard.
  if (ticks_ == INT64_MIN) throw std::overflow_error("duration of TimeSpan.MinValue");
  return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
  if (ticks_ == INT64_MIN) throw std::overflow_error("negating TimeSpan.MinValue");
  return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  int64_t r;
  if (__builtin_add_overflow(ticks_, other.ticks_, &r)) throw std::overflow_error("TimeSpan overflow");
  return TimeSpan(r);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  int64_t r;
  if (__builtin_sub_overflow(ticks_, other.ticks_, &r)) throw std::overflow_error("TimeSpan overflow");
  return TimeSpan(r);
}

std::string TimeSpan::ToString() const { return ToString("c"); }

std::string TimeSpan::ToString(std::string_view format) const {
  const bool negative = ticks_ < 0;
  // Negation in unsigned arithmetic gives the right magnitude even for INT64_MIN, which a signed
  // minus could not. All parts below are non-negative, and the sign is kept apart.
  const uint64_t magnitude = negative ? ~static_cast<uint64_t>(ticks_) + 1 : static_cast<uint64_t>(ticks_);
  const int64_t days = static_cast<int64_t>(magnitude / TicksPerDay);
  const int64_t rest = static_cast<int64_t>(magnitude % TicksPerDay);
  const int hours = static_cast<int>(rest / TicksPerHour);
  const int minutes = static_cast<int>(rest / TicksPerMinute % 60);
  const int seconds = static_cast<int>(rest / TicksPerSecond % 60);
  const int64_t fraction = rest % TicksPerSecond;
  std::string out;
  // The constant form shows days and fraction only when they are not zero, with the fraction
  // always at seven digits: one day, 2:03:04 and a half second gives "1.02:03:04.5000000".
  if (format.empty() || format == "c" || format == "t" || format == "T") {
    if (negative) out.push_back('-');
    if (days != 0) out += std::to_string(days) + ".";
    AppendPadded(out, hours, 2);
    out.push_back(':');
    AppendPadded(out, minutes, 2);
    out.push_back(':');
    AppendPadded(out, seconds, 2);
    if (fraction != 0) {
      out.push_back('.');
      AppendPadded(out, fraction, 7);
    }
    return out;
  }
  // The same span as above gives "1:2:03:04.5" with g and "1:02:03:04.5000000" with G, which
  // always shows days and fraction.
  if (format == "g" || format == "G") {
    bool full = format == "G";
    if (negative) out.push_back('-');
    if (full || days != 0) out += std::to_string(days) + ":";
    AppendPadded(out, hours, full ? 2 : 1);
    out.push_back(':');
    AppendPadded(out, minutes, 2);
    out.push_back(':');
    AppendPadded(out, seconds, 2);
    if (full || fraction != 0) {
      out.push_back('.');
      AppendFraction(out, rest, 7, !full);
    }
    return out;
  }
  if (format.size() == 1) BadPattern(format);
  // Custom patterns work on the magnitude and write no sign; a caller that needs one must add it.
  for (size_t i = 0; i < format.size();) {
    if (AppendLiteral(out, format, i)) continue;
    char c = format[i];
    size_t n = RepeatCount(format, i);
    if (c == 'd' && n <= 8) {
      AppendPadded(out, days, static_cast<int>(n));
    } else if ((c == 'h' || c == 'm' || c == 's') && n <= 2) {
      AppendPadded(out, c == 'h' ? hours : c == 'm' ? minutes : seconds, static_cast<int>(n));
    } else if ((c == 'f' || c == 'F') && n <= 7) {
      AppendFraction(out, rest, n, c == 'F');
    } else {
      // Unlike dates, time-span patterns require literals to be quoted or escaped.
      BadPattern(format);
    }
    i += n;
  }
  return out;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
  size_t i = 0;
  auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  // Reads at most maxDigits digits at i and fails if there are none. Surplus digits stay unread
  // and make a later check fail: in "1:234" the minutes take 23 and the 4 is left over.
  auto number = [&](int64_t& out, size_t maxDigits) {
    size_t start = i;
    out = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < maxDigits) out = out * 10 + (text[i++] - '0');
    return i > start;
  };
  int64_t first = 0, days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  if (!number(first, 8)) return std::nullopt;
  // A lone number means days, so "5" is five days. Otherwise a dot after the first number makes it
  // days and a colon makes it hours: "1.02:03" against "1:02".
  if (i == text.size()) {
    days = first;
  } else {
    if (text[i] == '.') {
      days = first;
      ++i;
      if (!number(hours, 2)) return std::nullopt;
    } else {
      hours = first;
    }
    if (i >= text.size() || text[i] != ':') return std::nullopt;
    ++i;
    if (!number(minutes, 2)) return std::nullopt;
    if (i < text.size() && text[i] == ':') {
      ++i;
      if (!number(seconds, 2)) return std::nullopt;
      if (i < text.size() && text[i] == '.') {
        ++i;
        size_t start = i;
        if (!number(fraction, 7)) return std::nullopt;
        // Scales the digits to ticks by their count: ".5" reads as 5 and six multiplications make
        // it 5000000.
        for (size_t k = i - start; k < 7; ++k) fraction *= 10;
      }
    }
    if (i != text.size()) return std::nullopt;
  }
  if (hours > 23 || minutes > 59 || seconds > 59 || days > 10675199) return std::nullopt;
  int64_t ticks = days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                  seconds * TicksPerSecond + fraction;
  return TimeSpan(negative ? -ticks : ticks);
}

TimeSpan TimeSpan::Parse(std::string_view text) {
  if (auto value = TryParse(text)) return *value;
  throw FormatError("String was not recognized as a valid TimeSpan: \"" + std::string(text) + "\"");
}

// ---- DateTime ----

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("ticks out of the DateTime range");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind_(kind) {
  // The delegated helpers have already checked the other fields in the initializer; a throw here
  // likewise leaves no object behind.
  if (millisecond < 0 || millisecond > 999) throw std::out_of_range("millisecond out of range");
  ticks_ += millisecond * TicksPerMillisecond;
}

// The current instant is read from Clock::Calendar(), whereas the local offset used by Now comes
// from Clock::Current().
DateTime DateTime::UtcNow() { return DateTime(Clock::Calendar().UtcNowTicks(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
  // The limits are divided down rather than ms multiplied up, so the product below cannot overflow
  // before it is tested.
  if (ms < -UnixEpochTicks / TicksPerMillisecond || ms > (MaxTicks - UnixEpochTicks) / TicksPerMillisecond)
    throw std::out_of_range("Unix time out of the DateTime range");
  return DateTime(UnixEpochTicks + ms * TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  if (seconds < -UnixEpochTicks / TicksPerSecond || seconds > (MaxTicks - UnixEpochTicks) / TicksPerSecond)
    throw std::out_of_range("Unix time out of the DateTime range");
  return DateTime(UnixEpochTicks + seconds * TicksPerSecond, DateTimeKind::Utc);
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12 || year < 1 || year > 9999) throw std::out_of_range("month out of range");
  const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
  return days[month] - days[month - 1];
}

int DateTime::Year() const { return SplitDate(ticks_).year; }
int DateTime::Month() const { return SplitDate(ticks_).month; }
int DateTime::Day() const { return SplitDate(ticks_).day; }
int DateTime::DayOfYear() const { return SplitDate(ticks_).dayOfYear; }
base::DayOfWeek DateTime::DayOfWeek() const {
  // Day 0 being a Monday, the 1 shifts it to index 1, with Sunday at 0. For 1970-01-01: (719162 +
  // 1) % 7 = 4, a Thursday.
  return static_cast<base::DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);  // 0001-01-01 was a Monday
}
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }

// Only Local values are converted first; an Unspecified one is taken as UTC here, unlike in
// ToUniversalTime. Rounding down means that one tick before 1970 gives -1, not 0.
int64_t DateTime::ToUnixMilliseconds() const {
  int64_t utc = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
  int64_t delta = utc - UnixEpochTicks;
  // Floor, so instants before 1970 round towards the past.
  return delta >= 0 ? delta / TicksPerMillisecond : -((-delta + TicksPerMillisecond - 1) / TicksPerMillisecond);
}

int64_t DateTime::ToUnixSeconds() const {
  int64_t ms = ToUnixMilliseconds();
  // Rounds down again, so -1 ms becomes -1 s and -1000 ms also stays -1 s.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

// The Add methods taking a span or a double all end here, so this is their one range check. The
// double versions can fail earlier, in CheckedTicks, with invalid_argument for NaN or
// overflow_error for a huge value. The kind is kept.
DateTime DateTime::AddTicks(int64_t ticks) const {
  int64_t r;
  if (__builtin_add_overflow(ticks_, ticks, &r) || r < 0 || r > MaxTicks)
    throw std::out_of_range("the added value leaves the DateTime range");
  return DateTime(r, kind_);
}

DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
DateTime DateTime::AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
DateTime DateTime::AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
DateTime DateTime::AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
DateTime DateTime::AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
DateTime DateTime::AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }

DateTime DateTime::AddMonths(int months) const {
  // This limit also keeps the int sum below from overflowing.
  if (months < -120000 || months > 120000) throw std::out_of_range("months out of range");
  DateParts p = SplitDate(ticks_);
  int index = p.month - 1 + months;
  // Division rounds down for negative indexes. March minus three months gives index -1, then (-1 -
  // 11) / 12 = -1: one year back, and month -1 + 12 + 1 = 12.
  int year = p.year + (index >= 0 ? index / 12 : (index - 11) / 12);
  int month = index - (year - p.year) * 12 + 1;
  if (year < 1 || year > 9999) throw std::out_of_range("the added value leaves the DateTime range");
  // A day missing from the target month falls back to its last one: 31 January plus one month is
  // 28 or 29 February. The time of day is added back unchanged.
  int day = std::min(p.day, DaysInMonth(year, month));
  return DateTime(DateToTicks(year, month, day) + ticks_ % TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  // Chosen so that years * 12 stays within the limit of AddMonths.
  if (years < -10000 || years > 10000) throw std::out_of_range("years out of range");
  return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
  // Unspecified counts as local time here and as UTC in ToLocalTime, so calling either on such a
  // value shifts it. Results past the ends of the range are clamped, not thrown.
  if (kind_ == DateTimeKind::Utc) return *this;
  int64_t offset = Clock::Current().LocalOffset(ticks_).Ticks();
  int64_t utc = std::clamp<int64_t>(ticks_ - offset, 0, MaxTicks);
  return DateTime(utc, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  int64_t offset = Clock::Current().LocalOffset(ticks_).Ticks();
  int64_t local = std::clamp<int64_t>(ticks_ + offset, 0, MaxTicks);
  return DateTime(local, DateTimeKind::Local);
}

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
  DateTime value = *this;
  // Declared at this level because format becomes a view into it and is read until the loop ends.
  std::string expanded;
  if (format.empty()) format = "G";
  if (format.size() == 1) {
    expanded = ExpandStandard(format, value);
    format = expanded;
  }
  // Must follow ExpandStandard, which may have moved value to UTC and so to another day.
  const DateParts date = SplitDate(value.ticks_);
  std::string out;
  for (size_t i = 0; i < format.size();) {
    if (AppendLiteral(out, format, i)) continue;
    char c = format[i];
    size_t n = RepeatCount(format, i);
    switch (c) {
      case 'h':
      case 'H':
      case 'm':
      case 's': {
        // The twelve-hour clock has no zero: hours 0 and 12 both show 12, and 13 shows 1.
        int hour12 = value.Hour() % 12 == 0 ? 12 : value.Hour() % 12;
        int v = c == 'h' ? hour12 : c == 'H' ? value.Hour() : c == 'm' ? value.Minute() : value.Second();
        AppendPadded(out, v, n >= 2 ? 2 : 1);
        break;
      }
      case 'f':
      case 'F':
        if (n > 7) BadPattern(format);
        AppendFraction(out, value.ticks_, n, c == 'F');
        break;
      case 't':
        // The second argument is a length, so a single t writes just "A" or "P".
        out.append(value.Hour() < 12 ? "AM" : "PM", n == 1 ? 1 : 2);
        break;
      case 'd':
      case 'M':
        // One or two letters print the number, three the first three letters of the name, and more
        // the full name.
        if (n <= 2) {
          AppendPadded(out, c == 'd' ? date.day : date.month, static_cast<int>(n));
        } else {
          std::string name = c == 'd' ? DayNames[static_cast<int>(value.DayOfWeek())] : MonthNames[date.month - 1];
          out += n == 3 ? name.substr(0, 3) : name;
        }
        break;
      case 'y':
        // One or two letters keep the last two digits: 2005 is "5" with y and "05" with yy. Longer
        // runs pad the full year.
        AppendPadded(out, n <= 2 ? date.year % 100 : date.year, static_cast<int>(n));
        break;
      case 'g':
        out += "A.D.";
        break;
      case 'z':
        AppendOffset(out, LocalOffsetTicks(value), n);
        break;
      case 'K':
        // Unspecified values print nothing, so the text does not claim a zone. Setting n to 1
        // below makes each K count on its own.
        if (value.kind_ == DateTimeKind::Utc) {
          out.push_back('Z');
        } else if (value.kind_ == DateTimeKind::Local) {
          AppendOffset(out, LocalOffsetTicks(value), 3);
        }
        n = 1;
        break;
      default:
        out.push_back(c);  // ':' and '/' are the invariant separators themselves
        n = 1;
        break;
    }
    i += n;
  }
  return out;
}

namespace {

// A cursor over the text being parsed. Its methods report success as bool and do not rewind:
// digits read by a failed Number or Fraction stay consumed, so the parsers give up at the first
// failure.
class DateScanner {
 public:
  explicit DateScanner(std::string_view text) : s_(text) {}
  bool AtEnd() const { return i_ >= s_.size(); }
  // The '\0' at the end lets Accept be called for an ordinary character without a separate end
  // test.
  char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
  bool Accept(char c) {
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  // minDigits..maxDigits ASCII digits.
  bool Number(int& out, size_t minDigits, size_t maxDigits) {
    size_t start = i_;
    out = 0;
    while (!AtEnd() && s_[i_] >= '0' && s_[i_] <= '9' && i_ - start < maxDigits) out = out * 10 + (s_[i_++] - '0');
    return i_ - start >= minDigits;
  }
  // Up to seven fraction digits as ticks; further digits are ignored.
  bool Fraction(int64_t& ticks, size_t minDigits, size_t maxDigits) {
    size_t start = i_;
    ticks = 0;
    int64_t scale = TicksPerSecond;
    while (!AtEnd() && s_[i_] >= '0' && s_[i_] <= '9' && i_ - start < maxDigits) {
      // Each digit is worth a tenth of the one before: ".25" adds 2000000 and 500000. After seven
      // digits the scale has fallen to zero, so later ones are consumed but add nothing.
      scale /= 10;
      ticks += (s_[i_++] - '0') * scale;
    }
    return i_ - start >= minDigits;
  }
  bool AcceptWord(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

std::string_view TrimAscii(std::string_view s) {
  auto sp = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!s.empty() && sp(s.front())) s.remove_prefix(1);
  while (!s.empty() && sp(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<DateTime> Build(int year, int month, int day, int hour, int minute, int second,
                              int64_t fraction, DateTimeKind kind) {
  // Turns the exceptions for impossible fields, such as month 13 or 30 February, into an empty
  // result, so the parsers need not check them.
  try {
    return DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) + fraction, kind);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  DateScanner s(TrimAscii(text));
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;
  int first = 0;
  if (!s.Number(first, 1, 4)) return std::nullopt;
  // A dash always means year first. With a slash, a first number above 31 is the year, as in
  // "2024/1/5"; otherwise it is the month, as in "1/5/2024". The same separator must appear both
  // times.
  if (s.Peek() == '-' || (s.Peek() == '/' && first > 31)) {
    char sep = s.Peek();
    s.Accept(sep);
    year = first;
    if (!s.Number(month, 1, 2) || !s.Accept(sep) || !s.Number(day, 1, 2)) return std::nullopt;
  } else if (s.Accept('/')) {
    month = first;
    if (!s.Number(day, 1, 2) || !s.Accept('/') || !s.Number(year, 4, 4)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // The time is optional, and so are its seconds and their fraction. Extra spaces are skipped
  // after either separator.
  if (s.Accept('T') || s.Accept(' ')) {
    while (s.Accept(' ')) {
    }
    if (!s.Number(hour, 1, 2) || !s.Accept(':') || !s.Number(minute, 2, 2)) return std::nullopt;
    if (s.Accept(':')) {
      if (!s.Number(second, 2, 2)) return std::nullopt;
      if (s.Accept('.') && !s.Fraction(fraction, 1, 64)) return std::nullopt;
    }
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  int64_t offset = 0;
  if (s.Accept('Z')) {
    kind = DateTimeKind::Utc;
  } else if (s.Peek() == '+' || s.Peek() == '-') {
    bool negative = s.Peek() == '-';
    s.Accept(s.Peek());
    int oh = 0, om = 0;
    if (!s.Number(oh, 2, 2)) return std::nullopt;
    s.Accept(':');
    if (!s.Number(om, 2, 2) || oh > 14 || om > 59) return std::nullopt;
    offset = (oh * TicksPerHour + om * TicksPerMinute) * (negative ? -1 : 1);
    kind = DateTimeKind::Utc;
  }
  if (!s.AtEnd()) return std::nullopt;
  auto value = Build(year, month, day, hour, minute, second, fraction, kind);
  // A zero offset needs no shift, and kind is already set from the suffix, or Unspecified without
  // one.
  if (!value || offset == 0) return value;
  // The offset is subtracted to reach UTC: midnight on 2024-01-01 at +02:00 is 22:00 on
  // 2023-12-31. The check below returns an empty result where the constructor would throw.
  int64_t utc = value->Ticks() - offset;
  if (utc < 0 || utc > MaxTicks) return std::nullopt;
  return DateTime(utc, DateTimeKind::Utc);
}

DateTime DateTime::Parse(std::string_view text) {
  if (auto value = TryParse(text)) return *value;
  throw FormatError("String was not recognized as a valid DateTime: \"" + std::string(text) + "\"");
}

// Walks pattern and text together. The text is not trimmed, and a one-letter format is not
// expanded: "d" is just a day number. Fields absent from the pattern keep the defaults below, so a
// time alone lands on 0001-01-01.
std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format) {
  DateScanner s(text);
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;
  bool pm = false, hasDesignator = false, twelveHour = false;
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    size_t n = RepeatCount(format, i);
    bool ok = true;
    switch (c) {
      case 'y':
        if (n <= 2) {
          int yy = 0;
          ok = s.Number(yy, n == 2 ? 2 : 1, 2);
          // 49 becomes 2049 and 50 becomes 1950.
          year = yy < 50 ? 2000 + yy : 1900 + yy;  // the invariant two-digit year window ends at 2049
        } else {
          ok = s.Number(year, n, std::max<size_t>(n, 4));
        }
        break;
      case 'M':
        // Runs of three or more letters would mean names, which are not read here, so they fail. A
        // single letter accepts one or two digits, a double one exactly two. The day follows the
        // same rule.
        ok = n <= 2 && s.Number(month, n, 2);
        break;
      case 'd':
        ok = n <= 2 && s.Number(day, n, 2);
        break;
      case 'H':
        ok = n <= 2 && s.Number(hour, n, 2);
        break;
      case 'h':
        ok = n <= 2 && s.Number(hour, n, 2);
        twelveHour = true;
        break;
      case 'm':
        ok = n <= 2 && s.Number(minute, n, 2);
        break;
      case 's':
        ok = n <= 2 && s.Number(second, n, 2);
        break;
      case 'f':
      case 'F':
        // f demands exactly n digits, while F accepts any number up to n, even none.
        ok = n <= 7 && s.Fraction(fraction, c == 'f' ? n : 0, n);
        break;
      case 't':
        hasDesignator = true;
        if (s.AcceptWord(n == 1 ? "P" : "PM")) {
          pm = true;
        } else {
          ok = s.AcceptWord(n == 1 ? "A" : "AM");
        }
        break;
      case '\'':
      case '"': {
        std::string literal;
        // Formatting reports a broken literal by throwing; here it must end as an empty result
        // like any other mismatch.
        try {
          i = AppendQuoted(literal, format, i);
        } catch (const FormatError&) {
          return std::nullopt;
        }
        if (!s.AcceptWord(literal)) return std::nullopt;
        // i already stands after the literal, so the shared step at the end of the loop must be
        // skipped. The next three cases do likewise.
        continue;
      }
      case '\\':
        if (i + 1 >= format.size() || !s.Accept(format[i + 1])) return std::nullopt;
        i += 2;
        continue;
      case '%':
        ++i;
        continue;
      default:
        if (!s.Accept(c)) return std::nullopt;
        ++i;
        continue;
    }
    if (!ok) return std::nullopt;
    i += n;
  }
  if (!s.AtEnd()) return std::nullopt;
  if (twelveHour) {
    // 12 wraps to 0 before the designator is applied, so 12 AM becomes hour 0 and 12 PM becomes 0
    // + 12 = 12. This runs after the loop because the designator may come before the hour.
    if (hour < 1 || hour > 12) return std::nullopt;
    hour %= 12;
  }
  if (hasDesignator && pm && hour < 12) hour += 12;
  return Build(year, month, day, hour, minute, second, fraction, DateTimeKind::Unspecified);
}

}  // namespace base
