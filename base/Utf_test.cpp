/*
 * Checks the UTF-8 and UTF-16 conversions, the substring counted in units, the case mapping, the
 * character classes and the trims against fixed texts. Non-ASCII characters in the literals are
 * written as escapes, so the expected bytes do not depend on the encoding of the source. Bad text
 * is expected to give U+FFFD, while a substring range past the end throws.
 */
#include "base/Utf.h"

#include <gtest/gtest.h>

namespace base {
namespace {

const std::string Fffd = "\xEF\xBF\xBD";

TEST(Utf, RoundTripsIncludingSurrogatePairs) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z
  const std::u16string units = u"a\u00e9\u20ac\U0001F600z";
  EXPECT_EQ(Utf8ToUtf16(text), units);
  // The five code points take 1 + 2 + 3 + 4 + 1 = 11 bytes in UTF-8 but 6 units, as only U+1F600
  // needs a pair, at indexes 3 and 4.
  EXPECT_EQ(units.size(), 6u);
  EXPECT_TRUE(IsHighSurrogate(units[3]));
  EXPECT_TRUE(IsLowSurrogate(units[4]));
  EXPECT_EQ(Utf16ToUtf8(units), text);
  EXPECT_EQ(Utf16Length(text), 6u);
  EXPECT_EQ(CodePointToUtf8(0x10FFFF), "\xF4\x8F\xBF\xBF");
  EXPECT_EQ(CodePointToUtf8(0x110000), Fffd);
}

TEST(Utf, InvalidInputBecomesReplacementCharacters) {
  // E2 82 is a valid start of a sequence, so the two bytes give one U+FFFD. C0 can start nothing,
  // and ED cannot be followed by A0, so there each byte gives its own.
  struct Case {
    std::string utf8;
    std::u16string expected;
  } cases[] = {
      {"a\xFF" "b", u"a\uFFFDb"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                  // overlong '/'
      {"\xE2\x82", u"\uFFFD"},                        // truncated at the end
      {"\xE2\x82x", u"\uFFFDx"},                      // truncated before ASCII
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},        // an encoded surrogate
      {"\xF0\x9F\x98", u"\uFFFD"},
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\x80\x80", u"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.expected);
  EXPECT_EQ(Utf16ToUtf8(std::u16string(u"x") + char16_t(0xD800) + u"y"), "x" + Fffd + "y");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), Fffd);
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD83D))), Fffd);  // high half at the end
}

TEST(Utf, SubstringCountsUtf16Units) {
  // The literal is split before b because a hex escape takes in every hex digit that follows it,
  // and b is one.
  const std::string text = "a\xF0\x9F\x98\x80" "b";  // a 😀 b: units a, hi, lo, b
  EXPECT_EQ(Utf16Substring(text, 1, 2), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16Substring(text, 0, 2), "a" + Fffd);
  EXPECT_EQ(Utf16Substring(text, 2, 2), Fffd + "b");
  EXPECT_EQ(Utf16Substring(text, 3), "b");
  // Start 4 equals the length and is allowed; start 5 is past the end, and so is 1 + 4.
  EXPECT_EQ(Utf16Substring(text, 4), "");
  EXPECT_THROW(Utf16Substring(text, 5), std::out_of_range);
  EXPECT_THROW(Utf16Substring(text, 1, 4), std::out_of_range);
  // An empty cut inside a pair is empty, not half a pair.
  EXPECT_EQ(Utf16Substring(text, 2, 0), "");
  EXPECT_EQ(Utf16Substring(text, 1, 0), "");
}

TEST(Utf, InvariantCaseMapping) {
  // The distance to the lower case varies: U+0410 moves by 0x20 but U+0401 by 0x50. In Latin
  // Extended-A it is 1, with the upper case even at U+0100 and odd at U+0179.
  EXPECT_EQ(ToLowerInvariant("ABC \xC3\x80\xC3\x89 \xCE\xA3\xCE\x91 \xD0\x90\xD0\x81 \xC4\x80\xC5\xB9"),
            "abc \xC3\xA0\xC3\xA9 \xCF\x83\xCE\xB1 \xD0\xB0\xD1\x91 \xC4\x81\xC5\xBA");
  // ß has no single upper-case unit and stays; ÿ maps to Ÿ outside Latin-1; final sigma to Σ.
  EXPECT_EQ(ToUpperInvariant("stra\xC3\x9F" "e \xC3\xBF \xCF\x82 \xD1\x8F"),
            "STRA\xC3\x9F" "E \xC5\xB8 \xCE\xA3 \xD0\xAF");
  EXPECT_EQ(ToUpperInvariant("\xF0\x9F\x98\x80x"), "\xF0\x9F\x98\x80X");
  // U+00D7 sits among the Latin-1 capitals, where adding 0x20 gives the lower case; without an
  // exception it would turn into the division sign U+00F7.
  EXPECT_EQ(ToLowerInvariant(char16_t(0x00D7)), char16_t(0x00D7));  // × is not a letter
}

TEST(Utf, CharacterClasses) {
  for (char16_t c : {u' ', u'\t', u'\n', char16_t(0xA0), char16_t(0x2028), char16_t(0x3000), char16_t(0x85)})
    EXPECT_TRUE(IsWhiteSpace(c)) << int(c);
  // U+200B and U+FEFF are invisible format characters, not space separators.
  for (char16_t c : {u'a', u'_', char16_t(0x200B), char16_t(0xFEFF)}) EXPECT_FALSE(IsWhiteSpace(c)) << int(c);
  for (char16_t c : {u'a', u'Z', u'\u00e9', u'\u0416', u'\u4e2d', u'\u30a2', u'\uac00', u'\u05d0'})
    EXPECT_TRUE(IsLetter(c)) << int(c);
  for (char16_t c : {u'1', u'_', u' ', char16_t(0xD800), u'\u00d7', u'\u3002'}) EXPECT_FALSE(IsLetter(c)) << int(c);
  for (char16_t c : {u'0', u'9', u'\u0663', u'\uff15'}) EXPECT_TRUE(IsDigit(c)) << int(c);
  // Superscript two and Roman numeral one have a numeric value but are not decimal digits.
  for (char16_t c : {u'a', u'\u00b2', u'\u2160'}) EXPECT_FALSE(IsDigit(c)) << int(c);
  EXPECT_EQ(Trim("\xE3\x80\x80 hi there\t\n"), "hi there");
  EXPECT_EQ(TrimStart("  x "), "x ");
  EXPECT_EQ(TrimEnd(" x\xC2\xA0"), " x");
  EXPECT_EQ(Trim(" \xE4\xB8\xAD "), "\xE4\xB8\xAD");
  EXPECT_EQ(Trim("   "), "");
}

}  // namespace
}  // namespace base
