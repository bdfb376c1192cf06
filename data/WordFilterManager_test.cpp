#include "data/WordFilterManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
