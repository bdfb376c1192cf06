#include "data/TrieFilter.h"

#include <gtest/gtest.h>

#include "data/WordHelper.h"

namespace {

using Tovik::Util::TrieFilter;
using Tovik::Util::WordHelper;

TEST(TrieFilter, NormalisedKeysMatchCaseWidthAndTraditionalForms) {
    TrieFilter f;
    f.AddKey(u"ＡＢＣ");
    for (const char16_t* t : {u"abc", u"ABC", u"ａｂｃ", u"xxAbCxx"}) EXPECT_TRUE(f.HasBadWord(t));
    f.AddKey(u"萬歲");
    EXPECT_TRUE(f.HasBadWord(u"万岁"));
    EXPECT_EQ(f.FindOne(u"他说万岁"), u"万岁");
    TrieFilter digits;
    digits.AddKey(u"1");
    for (const char16_t* t : {u"①", u"⑴", u"⒈", u"❶", u"➀", u"➊", u"㈠"}) EXPECT_TRUE(digits.HasBadWord(t)) << int(t[0]);
    EXPECT_FALSE(digits.HasBadWord(u"㊀"));
}

TEST(TrieFilter, SearchAndReplaceSemantics) {
    TrieFilter empty;
    empty.AddKey(u"");
    EXPECT_FALSE(empty.HasBadWord(u"anything"));

    TrieFilter f;
    f.AddKey(u"ab");
    f.AddKey(u"abc");
    EXPECT_EQ(f.Replace(u"abcd", u'#'), u"###d");
    EXPECT_EQ(f.FindAll(u"abc"), (std::vector<std::u16string>{u"ab", u"abc"}));
    EXPECT_EQ(f.FindOne(u"xABcab"), u"AB");  // the text's own characters, shortest at leftmost start
    EXPECT_FALSE(f.HasBadWord(u"a-b"));      // punctuation is not skipped
    EXPECT_EQ(f.Replace(u"none", u'#'), u"none");
    EXPECT_EQ(f.FindOne(u"none"), u"");

    TrieFilter aa;
    aa.AddKey(u"aa");
    EXPECT_EQ(aa.Replace(u"aaa", u'#'), u"##a");
    EXPECT_EQ(aa.FindAll(u"aaa"), (std::vector<std::u16string>{u"aa", u"aa"}));
}

TEST(WordHelper, Conversions) {
    EXPECT_FALSE(WordHelper::HasNontext(u"Abc 123"));
    EXPECT_TRUE(WordHelper::HasNontext(u"abc!"));
    EXPECT_FALSE(WordHelper::HasNontext(u""));
    EXPECT_EQ(WordHelper::RemoveNontext(u"Abc!"), std::u16string(u"Abc\u0001"));
    EXPECT_EQ(WordHelper::ToSBC(u"A b"), u"Ａ\u3000ｂ");
    EXPECT_EQ(WordHelper::ToDBC(u"Ａ\u3000ｂ"), u"A b");
    EXPECT_EQ(WordHelper::TransitionToNumberString(u"①②③㊀"), u"123㊀");
    EXPECT_EQ(WordHelper::ToSimplifiedChinese(u"萬與專東國龍門語說歲"), u"万与专东国龙门语说岁");
    EXPECT_EQ(WordHelper::ToTraditionalChinese(u"万与专东国龙台湾"), u"萬與專東國龍臺灣");
    EXPECT_EQ(WordHelper::ToSimplifiedChinese(u"万x"), u"万x");
    EXPECT_EQ(WordHelper::ToTraditionalChinese(u"萬"), u"萬");
    // Surrogates pass through one unit at a time.
    EXPECT_EQ(WordHelper::ToSenseWord(0xD83D), 0xD83D);
}

}  // namespace
