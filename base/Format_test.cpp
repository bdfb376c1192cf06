/*
 * Pins the exact text the formatter produces, from brace parsing up to rounding and custom
 * patterns. Most number tests are tables of format, argument and expected text that ExpectAll runs
 * through FormatArgs; the others call Format or FormatValue directly. Since the expected strings
 * are compared whole, a change in sign, digit count or exponent width shows up at once.
 */
#include "base/Format.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace base {
namespace {

// One table row. The argument is a FormatArg, so a row can hold any supported type and keeps the
// width of its integer, which the X rows depend on.
struct Case {
  const char* format;
  FormatArg arg;
  const char* expected;
};

// Every row formats exactly one argument, so table formats may only use index 0. The format is
// added to the failure message because all rows share one assertion.
void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const FormatArg args[] = {c.arg};
    EXPECT_EQ(FormatArgs(c.format, args), c.expected) << "format " << c.format;
  }
}

TEST(Format, CompositeItemsAlignmentAndEscapes) {
  EXPECT_EQ(Format("{0} of {1}", 3, "seven"), "3 of seven");
  EXPECT_EQ(Format("{1}{0}{1}", 'a', std::string("b")), "bab");
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
  EXPECT_EQ(Format("[{0,6:F2}]", 3.14159), "[  3.14]");
  EXPECT_EQ(Format("[{0,2}]", 12345), "[12345]");
  // Width counts UTF-16 units: é is one, the emoji two.
  EXPECT_EQ(Format("[{0,3}]", "é"), "[  é]");
  EXPECT_EQ(Format("[{0,3}]", "\xF0\x9F\x98\x80"), "[ \xF0\x9F\x98\x80]");
  // The first two braces give "{", "{0}" is the item, and the last two give "}".
  EXPECT_EQ(Format("{{{0}}}", 1), "{1}");
  // No argument is needed, since both brace pairs are escapes and the 0 between them is plain
  // text.
  EXPECT_EQ(Format("{{0}}"), "{0}");
  // Spaces are allowed around the comma and after the width, but not before the index. D2 makes
  // "04", and the width of -3 adds one space on the right.
  EXPECT_EQ(Format("{0 , -3 :D2}|", 4), "04 |");
  EXPECT_EQ(Format("no items"), "no items");
}

TEST(Format, ArgumentKinds) {
  struct Named {
    std::string ToString() const { return "named"; }
  };
  EXPECT_EQ(Format("{0} {1}", true, false), "True False");
  EXPECT_EQ(Format("{0}", Named{}), "named");
  EXPECT_EQ(Format("[{0}]", nullptr), "[]");
  // A null C string is caught before it is turned into a string_view and formats as empty text,
  // just like nullptr.
  EXPECT_EQ(Format("[{0}]", static_cast<const char*>(nullptr)), "[]");
  EXPECT_EQ(Format("{0}", std::u16string(u"\u00e9t\u00e9")), "été");
  // The smallest int64_t has no positive counterpart in its own type, so this guards the sign
  // handling at the edge.
  EXPECT_EQ(Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615");
  // Text and booleans ignore numeric format strings, as in the managed library.
  EXPECT_EQ(Format("{0:F2}|{1:X}", "abc", true), "abc|True");
  // FormatArgs takes a span, so a list built at run time works as well as the array that Format
  // builds.
  std::vector<FormatArg> runtime{1, "two", 3.5};
  EXPECT_EQ(FormatArgs("{0}-{1}-{2}", runtime), "1-two-3.5");
}

TEST(Format, StandardIntegerFormats) {
  // Negative hex rows follow the source width: -1 is eight digits as int, two as int8_t, sixteen
  // as int64_t. G3 turns scientific because 12345 has more than three integer digits, and writes a
  // two-digit exponent where E2 writes three. In "0,," each trailing comma divides by 1000, so
  // 1234567890 becomes 1234.56789 and rounds to 1235.
  ExpectAll({
      {"{0:D}", -42, "-42"},
      {"{0:D5}", -42, "-00042"},
      {"{0:d2}", 5, "05"},
      {"{0:X2}", 10, "0A"},
      {"{0:X2}", 255, "FF"},
      {"{0:x}", 48879, "beef"},
      {"{0:X}", -1, "FFFFFFFF"},
      {"{0:X}", int8_t{-1}, "FF"},
      {"{0:X4}", int16_t{-2}, "FFFE"},
      {"{0:X}", int64_t{-1}, "FFFFFFFFFFFFFFFF"},
      {"{0:X}", uint8_t{200}, "C8"},
      {"{0:N0}", 1234567, "1,234,567"},
      {"{0:N}", -1234, "-1,234.00"},
      {"{0:F2}", 5, "5.00"},
      {"{0:E2}", 12345, "1.23E+004"},
      {"{0:G3}", 12345, "1.23E+04"},
      {"{0:G}", 1000000, "1000000"},
      {"{0:P0}", 1, "100 %"},
      {"{0:00}", 7, "07"},
      {"{0:00}", 123, "123"},
      {"{0:00}", -7, "-07"},
      {"{0:#,##0}", 1234567, "1,234,567"},
      {"{0:0,,}", 1234567890, "1235"},
  });
}

TEST(Format, StandardFloatingFormatsRoundOnTheShortestDecimal) {
  // 2.675 and 1.005 are stored slightly below their written value, so rounding the binary number
  // would give 2.67 and 1.00. Rounding the shortest decimal gives 2.68 and 1.01. The carry may
  // also lengthen the number, as in 9.96 to "10.0" and 999.999 to "1,000.00".
  ExpectAll({
      // Rounding is away from zero on the value's shortest round-trip digits.
      {"{0:F2}", 2.675, "2.68"},
      {"{0:F2}", 0.125, "0.13"},
      {"{0:F2}", -0.125, "-0.13"},
      {"{0:F2}", 1.005, "1.01"},
      {"{0:F0}", 2.5, "3"},
      {"{0:F0}", 0.5, "1"},
      {"{0:F0}", -2.5, "-3"},
      {"{0:F1}", 0.05, "0.1"},
      {"{0:F1}", 9.96, "10.0"},
      {"{0:F}", 1.5, "1.50"},
      {"{0:F3}", 1e-10, "0.000"},
      {"{0:F2}", -0.001, "0.00"},  // a value that rounds to zero prints no sign
      {"{0:F2}", 1e20, "100000000000000000000.00"},
      {"{0:F2}", 2.675f, "2.68"},
      {"{0:N0}", 1234567.89, "1,234,568"},
      {"{0:N}", 1234.5, "1,234.50"},
      {"{0:N2}", 999.999, "1,000.00"},
      {"{0:N1}", 0.0, "0.0"},
      {"{0:E}", 12345.6789, "1.234568E+004"},
      {"{0:e2}", 0.000123, "1.23e-004"},
      {"{0:E0}", 0.0, "0E+000"},
      {"{0:G3}", 0.0001234, "0.000123"},
      {"{0:G3}", 0.00001234, "1.23E-05"},
      {"{0:G}", 0.1, "0.1"},
      {"{0:R}", 0.1, "0.1"},
      {"{0:P}", 0.1234, "12.34 %"},
      {"{0:P1}", -0.5, "-50.0 %"},
      {"{0:F2}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {"{0:N0}", -std::numeric_limits<double>::infinity(), "-Infinity"},
  });
}

TEST(Format, DefaultFloatingText) {
  // Doubles turn scientific at 1E+15 and below 0.0001. For floats size alone does not decide: 1e7f
  // prints as "1E+07", while the larger 16777216.0f needs all eight digits and stays plain. The
  // 0.1f row would show extra digits if a float were widened to double before its shortest text is
  // found.
  ExpectAll({
      {"{0}", 0.1, "0.1"},
      {"{0}", 0.1 + 0.2, "0.30000000000000004"},
      {"{0}", 1.0 / 3, "0.3333333333333333"},
      {"{0}", -60.0, "-60"},
      {"{0}", 123456789012345.0, "123456789012345"},
      {"{0}", 1e15, "1E+15"},
      {"{0}", 1e20, "1E+20"},
      {"{0}", 1.5e300, "1.5E+300"},
      {"{0}", 0.0001, "0.0001"},
      {"{0}", 0.00001, "1E-05"},
      {"{0}", -0.0, "0"},
      {"{0}", std::numeric_limits<double>::infinity(), "Infinity"},
      {"{0}", 0.1f, "0.1"},
      {"{0}", 1234567.0f, "1234567"},
      {"{0}", 16777216.0f, "16777216"},
      {"{0}", 1e7f, "1E+07"},
      {"{0}", 3.4028235e38f, "3.4028235E+38"},
  });
}

TEST(Format, CustomNumericPatterns) {
  // '0' forces a digit and '#' shows one only if it is needed, so 0.001 under "#.##" gives empty
  // text. A negative section supplies its own sign, which is why -1.5 prints as "(1.50)" without a
  // minus. Literals may stand between digit places: "000-000" splits 123456 into 123-456.
  ExpectAll({
      {"{0:0.00}", 2.675, "2.68"},
      {"{0:0.00}", 3, "3.00"},
      {"{0:0.00}", -1.005, "-1.01"},
      {"{0:0.00}", 0.004, "0.00"},
      {"{0:00.00}", 0.5, "00.50"},
      {"{0:0}", 2.5, "3"},
      {"{0:#,##0.00}", 1234567.891, "1,234,567.89"},
      {"{0:#,##0.00}", 0.5, "0.50"},
      {"{0:#.##}", 3.14159, "3.14"},
      {"{0:#.##}", 3.0, "3"},
      {"{0:#.##}", 0.001, ""},
      {"{0:0.#}", 2.05, "2.1"},
      {"{0:0.0#}", 1.5, "1.5"},
      {"{0:0.0#}", 1.555, "1.56"},
      {"{0:0%}", 0.25, "25%"},
      {"{0:0.0\xE2\x80\xB0}", 0.0125, "12.5\xE2\x80\xB0"},
      {"{0:0.00;(0.00)}", -1.5, "(1.50)"},
      {"{0:0.00;(0.00)}", 1.5, "1.50"},
      {"{0:0;-0;zero}", 0, "zero"},
      {"{0:0.0;-0.0;zero}", 0.01, "zero"},  // rounds to zero, so the zero section applies
      {"{0:0.0E+00}", 12345, "1.2E+04"},
      {"{0:0.###E-0}", 0.00012345, "1.235E-4"},
      {"{0:\\#0}", 5, "#5"},
      {"{0:'Lv.'0}", 5, "Lv.5"},
      {"{0:\"[\"00\"]\"}", 5, "[05]"},
      {"{0:000-000}", 123456, "123-456"},
  });
}

TEST(Format, DatesAndTimeSpansInItems) {
  DateTime t(2024, 3, 5, 14, 7, 9);
  EXPECT_EQ(Format("{0:yyyy-MM-dd}", t), "2024-03-05");
  EXPECT_EQ(Format("{0:HH:mm}|{0:HH:mm:ss}", t), "14:07|14:07:09");
  EXPECT_EQ(Format("{0}", t), "03/05/2024 14:07:09");
  // The last argument is 4 milliseconds, printed as a seven-digit fraction: .0040000.
  EXPECT_EQ(Format("{0}", TimeSpan(0, 1, 2, 3, 4)), "01:02:03.0040000");
  // The pattern the TimeSpan receives is hh\:mm, where the backslash makes the colon a literal.
  EXPECT_EQ(Format("{0:hh\\:mm}", TimeSpan(3, 4, 0)), "03:04");
}

TEST(Format, MalformedFormatsThrow) {
  // One argument is passed, so "{1}" fails on its index and the others on syntax. "{-1}" fails
  // because an index takes no sign, and "{0,1000000}" because the width reaches the parser's
  // limit.
  for (const char* bad : {"{0", "{0:F2", "}", "{", "{a}", "{-1}", "{1}", "{0,}", "{0,-}", "{0:{}",
                          "x}y", "{0,1000000}"}) {
    EXPECT_THROW(Format(bad, 1), FormatError) << bad;
  }
  // These are well-formed items whose format does not suit the value: an unknown letter, D and X
  // on floating values, R on an integer.
  EXPECT_THROW(Format("{0:Z}", 1), FormatError);
  EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
  EXPECT_THROW(Format("{0:X}", 1.5f), FormatError);
  EXPECT_THROW(Format("{0:R}", 1), FormatError);
  // A backslash does not escape a brace in the composite parser, so the item closes and the date
  // pattern ends in a lone backslash, which is refused.
  EXPECT_THROW(Format("{0:yyyy\\}", DateTime()), FormatError);
}

TEST(Format, FormatValueIsOneItem) {
  EXPECT_EQ(FormatValue(255, "X4"), "00FF");
  EXPECT_EQ(FormatValue(1.5), "1.5");
  EXPECT_EQ(FormatValue(DateTime(2024, 1, 2), "yyyyMMdd"), "20240102");
}

}  // namespace
}  // namespace base
