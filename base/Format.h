#pragma once
// Composite formatting with the managed base library's rules, invariant culture:
//   base::Format("{0} of {1}", a, b), "{0,5}" / "{0,-5}" alignment, "{0:F2}" format strings,
//   "{{" and "}}" for literal braces.
// Numeric formats: D/d, N/n, F/f, X/x, E/e, G/g, P/p, R/r with optional digit counts, and custom
// patterns ("00", "0.00", "#,##0.00", "#.##", "0%", sections "pos;neg;zero", quotes, '\').
// Floating values are formatted from their shortest round-trip decimal and rounded away from zero
// at the last displayed digit (2.675 "F2" → "2.68"). Zero after rounding prints without a sign.
// DateTime and TimeSpan arguments take their own patterns ("{0:yyyy-MM-dd}").
// Any malformed format string throws base::FormatError.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/DateTime.h"
#include "base/Errors.h"

namespace base {

// An integer with the width and signedness of its source type; X formats use the width
// (-1 as int "X" → "FFFFFFFF", as int8_t → "FF").
struct FormatInteger {
  uint64_t bits = 0;  // value, sign-extended to 64 bits when isSigned
  bool isSigned = true;
  uint8_t bytes = 4;
};

// One formatting argument. Converts implicitly from bool, char (one character), every integer
// type, float, double, text (std::string, std::string_view, const char*, std::u16string),
// nullptr (empty text), DateTime, TimeSpan and any type with a `std::string ToString() const`.
class FormatArg {
 public:
  using Value = std::variant<std::monostate, bool, FormatInteger, float, double, std::string,
                             DateTime, TimeSpan>;

  FormatArg() = default;
  template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, FormatArg>)
  FormatArg(const T& value) : value_(Convert(value)) {}  // NOLINT: implicit by design

  const Value& value() const { return value_; }

 private:
  template <class T>
  static Value Convert(const T& value);
  static Value FromUtf16(std::u16string_view text);

  Value value_;
};

// Formats with a runtime argument list.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatArgs(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatArgs(format, list);
  }
}

// The text one format item gives for a value, without alignment: FormatValue(x, "F2") is
// Format("{0:F2}", x). An empty format is the value's default text.
std::string FormatValue(const FormatArg& value, std::string_view format = {});

template <class T>
FormatArg::Value FormatArg::Convert(const T& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    return v;
  } else if constexpr (std::is_same_v<U, char>) {
    return std::string(1, v);
  } else if constexpr (std::is_integral_v<U>) {
    FormatInteger i;
    i.isSigned = std::is_signed_v<U>;
    i.bytes = sizeof(U);
    i.bits = i.isSigned ? static_cast<uint64_t>(static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
    return i;
  } else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) {
    return v;
  } else if constexpr (std::is_same_v<U, long double>) {
    return static_cast<double>(v);
  } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
    return std::monostate{};
  } else if constexpr (std::is_same_v<U, DateTime> || std::is_same_v<U, TimeSpan>) {
    return v;
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    if constexpr (std::is_pointer_v<U>) {
      if (v == nullptr) return std::monostate{};
    }
    return std::string(std::string_view(v));
  } else if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
    return FromUtf16(std::u16string_view(v));
  } else if constexpr (requires { { v.ToString() } -> std::convertible_to<std::string>; }) {
    return std::string(v.ToString());
  } else {
    static_assert(sizeof(U) == 0, "type cannot be formatted: give it a ToString() const");
  }
}

}  // namespace base
