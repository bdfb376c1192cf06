/*
 * Converts text to numbers and back without regard to locale, and rounds doubles to a number of
 * decimals. Integer parsing runs through ParseInteger, floating parsing through ParseFloating; the
 * Try functions turn failure into nullopt, the Parse functions into exceptions. Both paths trim
 * white space and take the sign off themselves before std::from_chars sees the digits. Printing
 * floating values is left to the number formatter with an empty format.
 */
#include "base/Number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/NumberFormat.h"

namespace base {
namespace {

// The managed parser's white space: U+0009..U+000D and U+0020.
bool IsParseSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Returns a view into the caller's text, so nothing is copied and the result lives only as long as
// that text.
std::string_view TrimParseSpace(std::string_view s) {
  while (!s.empty() && IsParseSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsParseSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Overflow is kept apart from Malformed so that the throwing parsers can raise different
// exceptions; the Try forms treat both as failure.
enum class ParseStatus { Ok, Malformed, Overflow };

// Sign and magnitude of an integer text.
ParseStatus ParseMagnitude(std::string_view text, bool& negative, uint64_t& magnitude) {
  std::string_view s = TrimParseSpace(text);
  negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return ParseStatus::Malformed;
  // Checked before conversion so that bad characters win over size: twenty nines followed by "x"
  // is Malformed, not Overflow. After this loop the only way from_chars can fail is a value beyond
  // 64 bits.
  for (char c : s)
    if (c < '0' || c > '9') return ParseStatus::Malformed;
  auto r = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  return r.ec == std::errc() ? ParseStatus::Ok : ParseStatus::Overflow;
}

template <class T>
ParseStatus ParseInteger(std::string_view text, T& out) {
  bool negative;
  uint64_t magnitude;
  ParseStatus status = ParseMagnitude(text, negative, magnitude);
  if (status != ParseStatus::Ok) return status;
  if constexpr (std::is_signed_v<T>) {
    // The negative side reaches one further: for int32_t the limit is 2147483647, or 2147483648
    // after a minus.
    uint64_t limit = static_cast<uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return ParseStatus::Overflow;
    // Subtracting 1 before the negation and again after it avoids negating a value that int64_t
    // cannot hold. For 9223372036854775808 it negates 9223372036854775807 and takes off one more.
    // "-0" also works: the wrapped -1 becomes 1, then 0.
    out = negative ? static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1) : static_cast<T>(magnitude);
  } else {
    // "-0" is accepted for unsigned types; any other negative number is an overflow, not a format
    // error.
    if (negative && magnitude != 0) return ParseStatus::Overflow;
    if (magnitude > std::numeric_limits<T>::max()) return ParseStatus::Overflow;
    out = static_cast<T>(magnitude);
  }
  return ParseStatus::Ok;
}

// Folds ASCII letters only and does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// digits [. digits] [(e|E) [sign] digits], at least one mantissa digit. Returns the decimal
// exponent of the first significant digit when the text is too large or small for from_chars.
bool IsFloatSyntax(std::string_view s, long& magnitudeExponent) {
  size_t i = 0, n = s.size();
  long intDigits = 0, leadingFractionZeros = 0;
  bool anyDigit = false, nonZeroSeen = false;
  while (i < n && s[i] >= '0' && s[i] <= '9') {
    if (s[i] != '0') nonZeroSeen = true;
    // Leading zeros are not counted, so "00123" has three integer digits.
    if (nonZeroSeen) ++intDigits;
    anyDigit = true;
    ++i;
  }
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
      if (s[i] != '0') nonZeroSeen = true;
      if (!nonZeroSeen) ++leadingFractionZeros;
      anyDigit = true;
      ++i;
    }
  }
  if (!anyDigit) return false;
  long exponent = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // An exponent mark needs digits after it: "1e" and "1e+" are refused here, while "1ex" fails
    // the end check below.
    if (i >= n) return false;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
      // Further digits are read but ignored once the exponent reaches 100,000,000, so it stays
      // below 1,000,000,000 and fits even a 32-bit long.
      if (exponent < 100'000'000) exponent = exponent * 10 + (s[i] - '0');
      ++i;
    }
    if (negative) exponent = -exponent;
  }
  if (i != n) return false;
  // "123e400" gives 3 + 400 = 403 and "0.001e-400" gives -400 - 2 = -402. The caller uses only the
  // sign, to tell too large from too small.
  magnitudeExponent = intDigits > 0 ? intDigits + exponent : exponent - leadingFractionZeros;
  return true;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
  std::string_view s = TrimParseSpace(text);
  bool negative = false;
  // from_chars takes no leading '+', so the sign is handled here and applied at the end. A second
  // sign, as in "+-5", then fails the syntax check.
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  const T inf = std::numeric_limits<T>::infinity();
  if (EqualsIgnoreCase(s, "Infinity") || s == "\xE2\x88\x9E") return negative ? -inf : inf;
  if (EqualsIgnoreCase(s, "NaN")) return std::numeric_limits<T>::quiet_NaN();
  long magnitudeExponent = 0;
  // from_chars would also accept forms such as "inf"; the syntax check limits what reaches it to
  // plain decimal text.
  if (!IsFloatSyntax(s, magnitudeExponent)) return std::nullopt;
  T value{};
  auto r = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Out of range is not a failure for floating values: "1e999" becomes infinity and "1e-999"
    // becomes zero, each with the sign of the text.
    value = magnitudeExponent > 0 ? inf : T(0);
  } else if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

template <class T>
T Strict(std::optional<T> value, std::string_view text) {
  if (!value) throw FormatError("Input string was not in a correct format: \"" + std::string(text) + "\"");
  return *value;
}

template <class T>
T StrictInteger(std::string_view text) {
  T out{};
  switch (ParseInteger(text, out)) {
    case ParseStatus::Ok:
      return out;
    case ParseStatus::Overflow:
      throw OverflowError("Value was either too large or too small: \"" + std::string(text) + "\"");
    default:
      throw FormatError("Input string was not in a correct format: \"" + std::string(text) + "\"");
  }
}

template <class T>
std::optional<T> TryInteger(std::string_view text) {
  T out{};
  if (ParseInteger(text, out) != ParseStatus::Ok) return std::nullopt;
  return out;
}

// The range check must come before the table lookup, which has entries for 0 to 15 only.
double Power10(int digits) {
  if (digits < 0 || digits > 15) throw std::out_of_range("rounding digits must be within 0..15");
  static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  return powers[digits];
}

}  // namespace

std::optional<int32_t> TryParseInt32(std::string_view text) { return TryInteger<int32_t>(text); }
std::optional<int64_t> TryParseInt64(std::string_view text) { return TryInteger<int64_t>(text); }
std::optional<uint32_t> TryParseUInt32(std::string_view text) { return TryInteger<uint32_t>(text); }
std::optional<uint64_t> TryParseUInt64(std::string_view text) { return TryInteger<uint64_t>(text); }
std::optional<double> TryParseDouble(std::string_view text) { return ParseFloating<double>(text); }
std::optional<float> TryParseFloat(std::string_view text) { return ParseFloating<float>(text); }

// The whole trimmed text must be hex digits. "FF" gives 255; "0xFF" is refused because parsing
// stops at the x, a minus sign is not accepted for an unsigned type, and a value beyond 64 bits
// gives nullopt.
std::optional<uint64_t> TryParseHex(std::string_view text) {
  std::string_view s = TrimParseSpace(text);
  if (s.empty()) return std::nullopt;
  uint64_t value = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), value, 16);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

int32_t ParseInt32(std::string_view text) { return StrictInteger<int32_t>(text); }
int64_t ParseInt64(std::string_view text) { return StrictInteger<int64_t>(text); }
uint32_t ParseUInt32(std::string_view text) { return StrictInteger<uint32_t>(text); }
uint64_t ParseUInt64(std::string_view text) { return StrictInteger<uint64_t>(text); }
// Never raises OverflowError, since a value out of range has already become infinity or zero.
double ParseDouble(std::string_view text) { return Strict(TryParseDouble(text), text); }
float ParseFloat(std::string_view text) { return Strict(TryParseFloat(text), text); }

std::string ToString(double value) { return detail::FormatDouble(value, {}); }
std::string ToString(float value) { return detail::FormatFloat(value, {}); }
std::string ToString(int64_t value) { return std::to_string(value); }
std::string ToString(uint64_t value) { return std::to_string(value); }

// nearbyint follows the current rounding mode, which by default sends ties to the even neighbour:
// with 0 digits 2.5 gives 2 and 3.5 gives 4.
double RoundHalfToEven(double value, int digits) {
  double power = Power10(digits);
  // Beyond 1e16 every double is an integer already.
  if (!(std::fabs(value) < 1e16)) return value;
  return std::nearbyint(value * power) / power;
}

// Ties move away from zero whatever the rounding mode: 2.5 gives 3 and -2.5 gives -3. The tie is
// judged on the scaled binary value, not on the shortest decimal that the formatter uses.
double RoundAwayFromZero(double value, int digits) {
  double power = Power10(digits);
  // Written as a negated comparison so that NaN is returned unchanged along with huge values and
  // infinities. The digits were checked before this, so a bad count throws even for those.
  if (!(std::fabs(value) < 1e16)) return value;
  return std::round(value * power) / power;
}

}  // namespace base
