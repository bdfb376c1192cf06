#pragma once
// Invariant-culture number text, as the managed base library parses and prints it.
// Parsing: optional white space around, an optional leading '+' or '-', ASCII digits, and for
// floating values '.' decimals, an exponent, "Infinity"/"-Infinity"/"NaN"; no group separators.
// Overflow of an integer is an error; a floating value too large becomes ±infinity.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Errors.h"

namespace base {

std::optional<int32_t> TryParseInt32(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
std::optional<uint32_t> TryParseUInt32(std::string_view text);
std::optional<uint64_t> TryParseUInt64(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
// Hexadecimal digits only (no "0x"), white space around allowed.
std::optional<uint64_t> TryParseHex(std::string_view text);

// Strict forms: throw FormatError for malformed text and OverflowError when out of range.
int32_t ParseInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);
uint32_t ParseUInt32(std::string_view text);
uint64_t ParseUInt64(std::string_view text);
double ParseDouble(std::string_view text);
float ParseFloat(std::string_view text);

// Shortest text that parses back to the same value, in the managed library's default style:
// "0.1", "-60", "1E+15" (doubles switch to exponent form from 1e15 and below 1e-4, floats from
// 1e7 and below 1e-4), "NaN", "Infinity", "-Infinity". Negative zero prints "0".
std::string ToString(double value);
std::string ToString(float value);
std::string ToString(int64_t value);
std::string ToString(uint64_t value);
inline std::string ToString(int32_t value) { return ToString(static_cast<int64_t>(value)); }
inline std::string ToString(uint32_t value) { return ToString(static_cast<uint64_t>(value)); }

// Banker's rounding at `digits` decimals (0..15), the managed Math.Round default:
// RoundHalfToEven(2.5) == 2, RoundHalfToEven(0.125, 2) == 0.12.
double RoundHalfToEven(double value, int digits = 0);
// Midpoints go away from zero: RoundAwayFromZero(2.5) == 3, RoundAwayFromZero(-0.125, 2) == -0.13.
double RoundAwayFromZero(double value, int digits = 0);

}  // namespace base
