/*
 * Covers the prime helper, the hash set and the two filters built on that set. The set tests pin
 * exact hashes, capacities and slot indexes, so a change of hash or growth rule shows up here
 * first. The filter tests use overlapping keys, where search order decides the result.
 */
#include "data/HashFilters.h"

#include <gtest/gtest.h>

#include "data/HashPrimeHelper.h"

namespace {

using FilterTest::HashFilter;
using Tovik::Util::FastFilter;

TEST(HashPrimeHelper, TableAndSearchBeyond) {
    // 4 gives 7 although 5 is prime: the helper returns the next prime of its table, not the
    // nearest one.
    const std::pair<int, int> cases[] = {{-5, 3}, {0, 3}, {3, 3}, {4, 7}, {6, 7}, {7199369, 7199369}};
    for (auto [min, prime] : cases) EXPECT_EQ(HashPrimeHelper::GetPrime(min), prime) << min;
    const int beyond = HashPrimeHelper::GetPrime(7199370);
    EXPECT_GT(beyond, 7199369);
    EXPECT_TRUE(HashPrimeHelper::IsPrime(beyond));
    // No odd number in between may be prime, so the search has to return the first prime it could
    // reach.
    for (int n = 7199371; n < beyond; n += 2) EXPECT_FALSE(HashPrimeHelper::IsPrime(n));
    EXPECT_TRUE(HashPrimeHelper::IsPrime(2));
    EXPECT_FALSE(HashPrimeHelper::IsPrime(9));
}

TEST(HashStringSet, HashingGrowthRangesAndSlotReuse) {
    EXPECT_EQ(HashStringSet::HashString(u"a"), 97);
    // 97 * 31 + 98 = 3105: each step multiplies by 31 and adds the next code unit.
    EXPECT_EQ(HashStringSet::HashString(u"ab"), 3105);
    EXPECT_EQ(HashStringSet::HashString(u""), 0);
    EXPECT_GE(HashStringSet::HashString(u"a long text that overflows the hash"), 0);

    HashStringSet set;
    EXPECT_FALSE(set.Contains(u"x"));
    EXPECT_TRUE(set.Add(u"ab"));
    EXPECT_FALSE(set.Add(u"ab"));
    EXPECT_EQ(set.Capacity(), 3);
    // The range starts at 1 and has length 2, so "ab" is looked up inside the longer text.
    EXPECT_TRUE(set.Contains(u"xaby", 1, 2));
    EXPECT_FALSE(set.Contains(u"xAby", 1, 2));
    EXPECT_THROW(set.Contains(u"xa", 1, 2), std::out_of_range);
    set.Add(u"c");
    set.Add(u"d");
    set.Add(u"e");
    // The fourth key no longer fits into 3 slots; the keys added before must survive the growth.
    EXPECT_EQ(set.Capacity(), 7);
    for (auto* t : {u"ab", u"c", u"d", u"e"}) EXPECT_TRUE(set.Contains(t));
    EXPECT_TRUE(set.Remove(u"c"));
    EXPECT_FALSE(set.Remove(u"c"));
    EXPECT_TRUE(set.Add(u"f"));  // reuses the freed slot
    // Still 4 after a fifth distinct key, because "f" took the slot of "c".
    EXPECT_EQ(set.LastIndex(), 4);
    EXPECT_TRUE(set.Contains(u"d"));

    HashStringSet one;
    one.Add(u"only");
    one.Remove(u"only");
    // Removing the last remaining key resets the index instead of leaving a free slot behind.
    EXPECT_EQ(one.LastIndex(), 0);
    one.Clear();
    EXPECT_TRUE(one.Add(u"again"));
    EXPECT_EQ(one.LastIndex(), 1);
}

TEST(FastFilter, ScanFindsEveryKeyItScreens) {
    FastFilter f;
    EXPECT_FALSE(f.HasBadWord(u"anything"));  // no keys
    f.AddKey(u"xyz");
    f.AddKey(u"yq");
    // A key that starts inside a rejected candidate must still be found.
    EXPECT_TRUE(f.HasBadWord(u"xyq"));
    // From 'x', the scan fails at 'q', but 'q' belongs to "yq", so it moves on by one position
    // only and finds that key at 1.
    EXPECT_EQ(f.FindOne(u"xyq"), u"yq");
    EXPECT_EQ(f.Replace(u"xyqxyz", u'#'), u"x#####");

    FastFilter g;
    g.AddKey(u"ab");
    g.AddKey(u"abc");
    // "ab" is taken at 0 and the scan resumes at 'c', so "abc" never gets a chance.
    EXPECT_EQ(g.Replace(u"abcd", u'#'), u"##cd");  // shortest key at a start
    EXPECT_EQ(g.FindAll(u"abzab"), (std::vector<std::u16string>{u"ab", u"ab"}));
    EXPECT_EQ(g.Replace(u"zzz", u'#'), u"zzz");
    EXPECT_FALSE(g.HasBadWord(u"AB"));  // case-sensitive

    EXPECT_THROW(g.AddKey(std::u16string(17, u'a')), std::length_error);
    try {
        g.AddKey(std::u16string(17, u'a'));
    } catch (const std::length_error& e) {
        EXPECT_STREQ(e.what(), "参数最大16个字符");
    }
    EXPECT_NO_THROW(g.AddKey(std::u16string(16, u'a')));
    // A key of the full 16 code units uses the highest table bit, here starting at offset 1.
    EXPECT_TRUE(g.HasBadWord(u"x" + std::u16string(16, u'a')));
    EXPECT_THROW(g.AddKey(u""), std::length_error);
}

TEST(HashFilter, SearchOrderAndReplace) {
    HashFilter f;
    f.AddKey(u"ab");
    f.AddKey(u"abx");
    // "ab" is masked everywhere before length 3 is tried, which leaves no "abx" to find.
    EXPECT_EQ(f.Replace(u"abxab", u'#'), u"##x##");

    HashFilter g;
    g.AddKey(u"b");
    g.AddKey(u"ab");
    g.AddKey(u"");
    // The empty key is ignored without an error, unlike in FastFilter.
    EXPECT_EQ(g.maxLength(), 2);
    std::vector<std::u16string> all;
    auto matches = g.FindAll(u"ab");
    for (const auto& m : matches) all.push_back(m);
    EXPECT_EQ(all, (std::vector<std::u16string>{u"b", u"ab"}));
    // A new iteration starts from the beginning.
    EXPECT_EQ(*matches.begin(), u"b");
    // "ab" starts earlier in the text, but length 1 is searched first, so "b" is the first hit.
    EXPECT_EQ(g.FindOne(u"zab"), u"b");
    EXPECT_FALSE(g.HasBadWord(u"zz"));
    EXPECT_EQ(g.Replace(u"zz", u'#'), u"zz");
}

}  // namespace
