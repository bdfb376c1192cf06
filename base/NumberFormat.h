#pragma once
// Numeric text shared by Format and Number: standard and custom numeric format strings over a
// decimal digit string. Internal to base/.
#include <string>
#include <string_view>

#include "base/Format.h"

namespace base::detail {

// value = 0.d1d2d3... × 10^scale; digits has no leading or trailing zeros; zero has no digits.
struct Decimal {
  std::string digits;
  int scale = 0;
  bool negative = false;
};

Decimal DecimalFromDouble(double value);
Decimal DecimalFromFloat(float value);
Decimal DecimalFromInteger(const FormatInteger& value);

// Empty format is the default text. Throw FormatError on a bad format.
std::string FormatDouble(double value, std::string_view format);
std::string FormatFloat(float value, std::string_view format);
std::string FormatIntegerText(const FormatInteger& value, std::string_view format);

}  // namespace base::detail
