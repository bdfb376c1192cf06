#include "base/Number.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Number, IntegerParsing) {
  EXPECT_EQ(TryParseInt32(" 42\t"), 42);
  EXPECT_EQ(TryParseInt32("+7"), 7);
  EXPECT_EQ(TryParseInt32("-0"), 0);
  EXPECT_EQ(TryParseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(TryParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(TryParseUInt32("4294967295"), 4294967295u);
  EXPECT_EQ(TryParseUInt64("-0"), 0u);
  for (const char* bad : {"", " ", "+", "1,000", "12a", "1.0", "0x10", "- 1", "1 2", "\xD9\xA3"})
    EXPECT_FALSE(TryParseInt32(bad)) << bad;
  EXPECT_FALSE(TryParseInt32("2147483648"));
  EXPECT_FALSE(TryParseUInt32("-1"));
  EXPECT_FALSE(TryParseUInt64("18446744073709551616"));

  EXPECT_EQ(ParseInt32("123"), 123);
  EXPECT_THROW(ParseInt32("2147483648"), OverflowError);
  EXPECT_THROW(ParseInt64("abc"), FormatError);
  EXPECT_THROW(ParseUInt32("-5"), OverflowError);
  EXPECT_EQ(TryParseHex(" ff "), 255u);
  EXPECT_FALSE(TryParseHex("0xff"));
}

TEST(Number, FloatingParsing) {
  EXPECT_EQ(TryParseDouble("1.5"), 1.5);
  EXPECT_EQ(TryParseDouble(" -2.5e3 "), -2500.0);
  EXPECT_EQ(TryParseDouble(".5"), 0.5);
  EXPECT_EQ(TryParseDouble("5."), 5.0);
  EXPECT_EQ(TryParseDouble("+1E-2"), 0.01);
  EXPECT_EQ(TryParseDouble("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(TryParseDouble("-1e400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(TryParseDouble("1e-400"), 0.0);
  EXPECT_EQ(TryParseDouble("0.000e999999999"), 0.0);
  EXPECT_EQ(TryParseDouble("Infinity"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(TryParseDouble("-infinity"), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(*TryParseDouble("NaN")));
  EXPECT_EQ(TryParseFloat("0.1"), 0.1f);
  EXPECT_EQ(TryParseFloat("1e39"), std::numeric_limits<float>::infinity());
  for (const char* bad : {"", ".", "e5", "1e", "1e+", "inf", "nan(1)", "0x10", "1,5", "1.2.3", "--1", "1 .5"})
    EXPECT_FALSE(TryParseDouble(bad)) << bad;
  EXPECT_THROW(ParseFloat("x"), FormatError);
}

TEST(Number, ShortestTextRoundTrips) {
  EXPECT_EQ(ToString(0.1), "0.1");
  EXPECT_EQ(ToString(0.1f), "0.1");
  EXPECT_EQ(ToString(1e15), "1E+15");
  EXPECT_EQ(ToString(-1.5e-7), "-1.5E-07");
  EXPECT_EQ(ToString(int64_t{-5}), "-5");
  std::mt19937_64 engine(7);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = engine();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    ASSERT_EQ(ParseDouble(ToString(d)), d) << ToString(d);
    float f;
    uint32_t fbits = static_cast<uint32_t>(bits);
    std::memcpy(&f, &fbits, sizeof f);
    if (!std::isfinite(f)) continue;
    ASSERT_EQ(ParseFloat(ToString(f)), f) << ToString(f);
  }
}

TEST(Number, Rounding) {
  struct Case {
    double value;
    int digits;
    double even, away;
  } cases[] = {
      {2.5, 0, 2, 3},       {3.5, 0, 4, 4},       {-2.5, 0, -2, -3},   {0.125, 2, 0.12, 0.13},
      {-0.125, 2, -0.12, -0.13}, {2.675, 2, 2.68, 2.68}, {1.005, 2, 1.0, 1.0}, {1.23456, 3, 1.235, 1.235}, {7, 2, 7, 7},
  };
  // Scaling happens in binary first, as the managed library does: 2.675 * 100 is exactly 267.5,
  // 1.005 * 100 just below 100.5.
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalfToEven(c.value, c.digits), c.even) << c.value;
    EXPECT_EQ(RoundAwayFromZero(c.value, c.digits), c.away) << c.value;
  }
  EXPECT_EQ(RoundHalfToEven(1e17 + 2, 2), 1e17 + 2);
  EXPECT_THROW(RoundHalfToEven(1, 16), std::out_of_range);
  EXPECT_THROW(RoundAwayFromZero(1, -1), std::out_of_range);
}

}  // namespace
}  // namespace base
