#include "data/WordFilterManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "base/Regex.h"

#include "base/Utf.h"
#include "data/ConfigSource.h"
#include "data/DataLog.h"

namespace {

struct Case {
    std::vector<std::u16string> words;
    std::u16string text;
    bool has;
    std::u16string filtered;
};

TEST(WordFilterManager, DetectionAndMaskingAgree) {
    const Case cases[] = {
        {{u"bad"}, u"B a-d!", true, u"# #-#!"},
        {{u"bad"}, u"（b）a、d", true, u"（#）#、#"},
        {{u"ab", u"abc"}, u"xabcx", true, u"x###x"},
        {{u"abac"}, u"ababac", true, u"ab####"},
        // A full stop in the text separates the letters of a word without one, for both calls.
        {{u"ab"}, u"a.b", true, u"#.#"},
        {{u"x.y"}, u"x.y", true, u"###"},
        {{u"bad"}, u"good", false, u"good"},
        // Words holding their own separators are stripped the same way at load.
        {{u"b-a d"}, u"bad", true, u"###"},
        {{u"ΣΑ"}, u"σα", true, u"##"},
        {{u"", u"--"}, u"anything", false, u"anything"},
    };
    for (const Case& c : cases) {
        WordFilterManager f;
        for (const auto& w : c.words) f.AddKey(w);
        f.SortKey();
        const std::string label = base::Utf16ToUtf8(c.text);
        EXPECT_EQ(f.HasFilterWord(c.text), c.has) << label;
        EXPECT_EQ(f.Filter(c.text, u'#'), c.filtered) << label;
    }
}

// The matcher as first written: each word's form rebuilt and searched on every call, masks laid
// word by word over the letters of the text as it stands. The automaton must agree with it.
class ReferenceFilter {
public:
    explicit ReferenceFilter(const WordFilterManager& f)
        : plain_(f.separatorPattern()), dotted_(f.dottedSeparatorPattern()), words_(f.words()) {}

    bool Has(std::u16string_view text) const {
        const std::u16string plain = Strip(text, false), dotted = Strip(text, true);
        for (const auto& w : words_) {
            const std::u16string form = Form(w);
            if (!form.empty() && (IsDotted(w) ? dotted : plain).find(form) != std::u16string::npos) return true;
        }
        return false;
    }

    std::u16string Filter(std::u16string_view text, char16_t mask) const {
        const std::u16string plain = Strip(text, false), dotted = Strip(text, true);
        std::u16string result(text);
        for (const auto& w : words_) {
            const std::u16string form = Form(w);
            if (form.empty() || (IsDotted(w) ? dotted : plain).find(form) == std::u16string::npos) continue;
            std::vector<size_t> letters;
            for (size_t i = 0; i < result.size(); ++i)
                if (!Separator(result[i], IsDotted(w))) letters.push_back(i);
            const size_t m = form.size();
            for (size_t i = 0; i + m <= letters.size();) {
                size_t k = 0;
                while (k < m && base::ToLowerInvariant(result[letters[i + k]]) == form[k]) ++k;
                if (k < m) {
                    ++i;
                    continue;
                }
                for (size_t j = 0; j < m; ++j) result[letters[i + j]] = mask;
                i += m;
            }
        }
        return result;
    }

    std::u16string Form(std::u16string_view w) const { return Strip(w, IsDotted(w)); }

private:
    static bool IsDotted(std::u16string_view w) { return w.find(u'.') != std::u16string_view::npos; }
    bool Separator(char16_t c, bool dotted) const {
        auto [it, added] = cache_.try_emplace({dotted, c}, false);
        if (added) it->second = (dotted ? dotted_ : plain_).IsFullMatch(std::u16string_view(&c, 1));
        return it->second;
    }
    std::u16string Strip(std::u16string_view text, bool dotted) const {
        std::u16string out;
        for (char16_t c : text)
            if (!Separator(c, dotted)) out.push_back(base::ToLowerInvariant(c));
        return out;
    }
    base::Regex16 plain_, dotted_;
    std::vector<std::u16string> words_;
    mutable std::map<std::pair<bool, char16_t>, bool> cache_;
};

// Random word lists and texts over a small alphabet, so that overlaps, repeated forms, masks that
// are letters or separators, and the dotted class all come up often.
TEST(WordFilterManager, AgreesWithTheReferenceMatcher) {
    std::mt19937 rng(2024);
    constexpr std::u16string_view kWordUnits = u"abcAB..-* 1中";
    constexpr std::u16string_view kTextUnits = u"abcAB..-*# 1中。x";
    constexpr std::u16string_view kMasks = u"*#.xa-1";
    const std::u16string_view patterns[] = {u"", u"0-9", u"\\."};
    auto pick = [&](std::u16string_view from, size_t n) {
        std::u16string s;
        for (size_t i = 0; i < n; ++i) s.push_back(from[rng() % from.size()]);
        return s;
    };
    int matched = 0;
    for (int round = 0; round < 3000; ++round) {
        WordFilterManager f;
        const std::u16string_view pattern = patterns[round % 3];
        const bool patternFirst = round % 2 == 0;
        if (patternFirst) {
            ASSERT_TRUE(f.SetWordFilterPattern(pattern));
        }
        // The list AddKey keeps: first copies of words whose form is not empty, longest first.
        const ReferenceFilter atAdd(f);
        std::vector<std::u16string> expected;
        const size_t count = 1 + rng() % 6;
        for (size_t i = 0; i < count; ++i) {
            const std::u16string w = pick(kWordUnits, 1 + rng() % 4);
            f.AddKey(w);
            if (!atAdd.Form(w).empty() && std::find(expected.begin(), expected.end(), w) == expected.end())
                expected.push_back(w);
        }
        f.SortKey();
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
        ASSERT_EQ(f.words(), expected);
        if (!patternFirst) {
            ASSERT_TRUE(f.SetWordFilterPattern(pattern));
        }
        const ReferenceFilter ref(f);
        for (int t = 0; t < 4; ++t) {
            const std::u16string text = pick(kTextUnits, rng() % 28);
            const char16_t mask = kMasks[rng() % kMasks.size()];
            const std::string label = base::Utf16ToUtf8(text) + " mask " + base::Utf16ToUtf8(std::u16string(1, mask));
            const bool has = ref.Has(text);
            matched += has;
            ASSERT_EQ(f.HasFilterWord(text), has) << label;
            ASSERT_EQ(f.Filter(text, mask), ref.Filter(text, mask)) << label;
        }
        // A copy added after sorting is still refused.
        const size_t before = f.words().size();
        if (before) f.AddKey(std::u16string(f.words().back()));
        f.AddKey(u"zz");
        ASSERT_EQ(f.words().size(), before + 1);
    }
    EXPECT_GT(matched, 3000);  // the table is not all misses
}

TEST(WordFilterManager, PatternExtensionAndRefusals) {
    WordFilterManager f;
    f.AddKey(u"bad");
    const std::u16string defaults = f.separatorPattern();
    EXPECT_FALSE(f.HasFilterWord(u"b1a2d"));
    EXPECT_TRUE(f.SetWordFilterPattern(u"0-9"));
    EXPECT_TRUE(f.HasFilterWord(u"b1a2d"));
    EXPECT_EQ(f.Filter(u"b1a2d", u'#'), u"#1#2#");
    EXPECT_EQ(f.dottedSeparatorPattern().find(u'.'), std::u16string::npos);

    DataLog::ScopedCapture log;
    const std::u16string current = f.separatorPattern();
    // Letters as separators, a class closed early (the quote drops out), a class that does not compile.
    for (const char16_t* bad : {u"a-z", u"\\w", u"]|.", u"z-a"}) {
        EXPECT_FALSE(f.SetWordFilterPattern(bad)) << base::Utf16ToUtf8(bad);
        EXPECT_EQ(f.separatorPattern(), current);
    }
    EXPECT_TRUE(f.HasFilterWord(u"b1a2d"));
    EXPECT_TRUE(f.SetWordFilterPattern(u""));
    EXPECT_EQ(f.separatorPattern(), defaults);
}

TEST(WordFilterManager, InitializeFromTablesAndCodeRanges) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("wfm_" + std::to_string(::getpid()));
    fs::create_directories(root / "Config/normal");
    std::ofstream(root / "Config/normal/BadWords.json") << R"({"id":[1,2,3,4],"string":["ab","abc","",null]})";
    std::ofstream(root / "Config/normal/CodeRanges.json") << R"({"id":[1],"from":["4E00"],"to":["9FA5"]})";
    ConfigSource::Set(std::make_shared<FolderConfigSource>(root.string()));

    WordFilterManager f;
    EXPECT_TRUE(f.HasNontext(u"x"));  // never loaded: no range allows anything
    EXPECT_TRUE(f.codeRanges() == std::nullopt);
    ASSERT_TRUE(f.Initialize());
    EXPECT_EQ(f.words(), (std::vector<std::u16string>{u"abc", u"ab"}));
    EXPECT_FALSE(f.HasNontext(u"中文名字"));
    EXPECT_TRUE(f.HasNontext(u"中文1"));
    EXPECT_TRUE(f.HasNontext(u"\U0001F600"));  // surrogate units outside every range
    EXPECT_FALSE(f.HasNontext(u""));

    std::ofstream(root / "Config/normal/CodeRanges.json") << R"({"id":[1],"from":["zz"],"to":["1"]})";
    DataLog::ScopedCapture log;
    EXPECT_FALSE(f.Initialize());
    // The error names the subsystem, the table and its file, and keeps the exception's text.
    EXPECT_TRUE(log.Contains(DataLog::Level::Error, "WordFilterManager: the configuration table normal/CodeRanges "
                                                     "could not be read from " +
                                                         (root / "Config/normal/CodeRanges.json").string() + ": "));
    fs::remove(root / "Config/normal/BadWords.json");
    EXPECT_FALSE(f.Initialize());
    EXPECT_EQ(log.Count(DataLog::Level::Error, "WordFilterManager: the configuration table normal/BadWords was not "
                                               "found at " + (root / "Config/normal/BadWords.json").string() +
                                                   ": Value cannot be null. (Parameter 'bytes')"),
              1);
    EXPECT_EQ(f.words().size(), 2u);  // a table that cannot be read leaves the loaded words
    ConfigSource::Set(nullptr);
    fs::remove_all(root);
}

}  // namespace
