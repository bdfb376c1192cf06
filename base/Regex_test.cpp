#include "base/Regex.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Regex, SearchAndMatchesReportOffsetsInTheSubjectsUnits) {
  Regex digits("\\d+");
  auto m = digits.Search("ab12cd345");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->index(), 2u);
  EXPECT_EQ(m->value(), "12");
  auto all = digits.Matches("ab12cd345");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].index(), 6u);
  EXPECT_EQ(digits.Search("ab12cd345", 4)->value(), "345");
  EXPECT_FALSE(digits.Search("abc"));
  EXPECT_FALSE(digits.Search("1", 2));

  // The emoji is 4 bytes in UTF-8 and 2 units in UTF-16.
  EXPECT_EQ(Regex("b+").Search("\xF0\x9F\x98\x80" "abb")->index(), 5u);
  auto m16 = Regex16(u"b+").Search(u"\U0001F600abb");
  ASSERT_TRUE(m16);
  EXPECT_EQ(m16->index(), 3u);
  EXPECT_EQ(m16->length(), 2u);
  EXPECT_EQ(m16->value(), u"bb");
  EXPECT_EQ(Regex16(u".").Search(u"\U0001F600")->length(), 2u);  // one character, two units
}

TEST(Regex, EmptyMatchesStepOverWholeCharacters) {
  std::vector<size_t> at;
  for (const auto& m : Regex16(u"x*").Matches(u"\U0001F600a")) at.push_back(m.index());
  EXPECT_EQ(at, (std::vector<size_t>{0, 2, 3}));
  EXPECT_EQ(Regex("x*").Matches("ab").size(), 3u);
  EXPECT_EQ(Regex("a*").Replace("baaac", "-"), "-b--c-");
}

TEST(Regex, OptionsAndUnicodeClasses) {
  EXPECT_TRUE(Regex("\xC3\xA9" "cole", RegexOptions::IgnoreCase).IsMatch("\xC3\x89" "COLE"));
  EXPECT_FALSE(Regex("^b").IsMatch("a\nb"));
  EXPECT_EQ(Regex("^b", RegexOptions::Multiline).Search("a\nb")->index(), 2u);
  EXPECT_TRUE(Regex("a.b", RegexOptions::Singleline).IsMatch("a\nb"));
  EXPECT_TRUE(Regex("\\d").IsMatch("\xD9\xA3"));   // Arabic-Indic three
  EXPECT_TRUE(Regex("^\\w+$").IsMatch("\xD0\x96\xD0\xB8"));
  EXPECT_TRUE(Regex("\\d+").IsFullMatch("123"));
  EXPECT_FALSE(Regex("\\d+").IsFullMatch("123a"));
  // Invalid UTF-8 in a subject is tolerated, not an error.
  EXPECT_EQ(Regex("b").Search("a\xFF" "b")->index(), 2u);
}

TEST(Regex, ReplaceExpandsGroups) {
  Regex mail("(\\w+)@(\\w+)");
  EXPECT_EQ(mail.Replace("joe@host x", "$2 at $1 $$ [$&] $9 $"), "host at joe $ [joe@host] $9 $ x");
  Regex date("(?<y>\\d{4})-(?<m>\\d\\d)");
  EXPECT_EQ(date.Replace("on 2024-03 and 1999-12", "${m}/${y} ${1}"), "on 03/2024 2024 and 12/1999 1999");
  EXPECT_EQ(date.Replace("2024-03", "${nope}"), "${nope}");
  auto m = date.Search("2024-03");
  EXPECT_EQ(m->group("y").value, "2024");
  EXPECT_FALSE(m->group("zz").success);
  EXPECT_EQ(date.GroupCount(), 2u);
  EXPECT_EQ(Regex("(a)|(b)").Search("b")->group(1).success, false);
  EXPECT_EQ(Regex("\\d").Replace("a1b2c3", "#", 2), "a#b#c3");
  Regex16 upper(u"[a-z]");
  EXPECT_EQ(upper.Replace(u"ab", [](const Regex16Match& m) { return m.value() + u"!"; }), u"a!b!");
}

TEST(Regex, Split) {
  EXPECT_EQ(Regex(",\\s*").Split("a, b,c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Regex(",").Split(",a,,b,"), (std::vector<std::string>{"", "a", "", "b", ""}));
  EXPECT_EQ(Regex("(-)").Split("a-b"), (std::vector<std::string>{"a", "-", "b"}));
  EXPECT_EQ(Regex(",").Split("abc"), (std::vector<std::string>{"abc"}));
}

TEST(Regex, CompileErrorsCarryThePatternOffset) {
  try {
    Regex bad("ab(c");
    FAIL() << "compiled";
  } catch (const RegexError& e) {
    EXPECT_EQ(e.offset(), 4u);
    EXPECT_NE(std::string(e.what()).find("offset 4"), std::string::npos);
  }
  try {
    Regex16 bad(u"\U0001F600[z-a]");
    FAIL() << "compiled";
  } catch (const RegexError& e) {
    EXPECT_EQ(e.offset(), 5u);  // in UTF-16 units of the pattern
  }
  EXPECT_THROW(Regex("*"), RegexError);
  EXPECT_EQ(RegexEscape("a.b*c(d)"), "a\\.b\\*c\\(d\\)");
  EXPECT_TRUE(Regex(RegexEscape("1+1=2?")).IsFullMatch("1+1=2?"));
}

}  // namespace
}  // namespace base
