#pragma once
// The word filter for chat texts and player names: banned words and allowed code-unit ranges
// from configuration tables. Matching ignores separators (a regex character class tested one
// UTF-16 unit at a time) and letter case (invariant lower-casing). The words' match forms are
// compiled once into one automaton per separator class, rebuilt when the words or classes change.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CodeRange {
    uint32_t from = 0;
    uint32_t to = 0;
};

class WordFilterManager {
public:
    static WordFilterManager& Instance();

    bool Initialize();
    void AddKey(std::u16string_view word);
    void SortKey();
    bool HasFilterWord(std::u16string_view text);
    std::u16string Filter(std::u16string_view text, char16_t mask);
    bool HasNontext(std::u16string_view text) const;
    // Rebuilds both separator classes with `extra` between the fixed members and the closing
    // piece. Refused (false, error logged, classes kept) when the class would not compile, would
    // take letters as separators (switching the filter off) or would lose a fixed member.
    bool SetWordFilterPattern(std::u16string_view extra);
    void Release() {}

    // UTF-8 conveniences for callers that hold UTF-8 text.
    bool HasFilterWord(std::string_view utf8);
    std::string Filter(std::string_view utf8, char16_t mask = u'*');
    bool HasNontext(std::string_view utf8) const;

    const std::vector<std::u16string>& words() const { return words_; }
    const std::optional<std::vector<CodeRange>>& codeRanges() const { return codeRanges_; }
    const std::u16string& separatorPattern() const { return separatorPattern_; }
    const std::u16string& dottedSeparatorPattern() const { return dottedSeparatorPattern_; }

    static constexpr std::string_view badWordTable = "normal/BadWords";
    static constexpr std::string_view codeRangeTable = "normal/CodeRanges";

    WordFilterManager();
    ~WordFilterManager();

private:
    class SeparatorClass;
    class Matcher;
    struct Hit;
    const SeparatorClass& ClassFor(std::u16string_view word) const;
    std::u16string Strip(std::u16string_view text, const SeparatorClass& cls) const;
    void MaskWord(std::u16string& result, std::u16string_view form, const SeparatorClass& cls, char16_t mask) const;
    // The form a listed word is compared in: stripped with its class, lower-cased.
    std::u16string MatchForm(std::u16string_view word) const;
    Matcher& CurrentMatcher();
    // Where AddKey would list `word` in wordSlots_, or -1 when it refuses it.
    int64_t SlotFor(std::u16string_view word);
    void Store(size_t slot, std::u16string word);
    void MaskHits(std::u16string& result, std::vector<Hit>& hits, char16_t mask);

    std::u16string separatorPattern_;
    std::u16string dottedSeparatorPattern_;
    std::unique_ptr<SeparatorClass> separators_;
    std::unique_ptr<SeparatorClass> dottedSeparators_;
    std::vector<std::u16string> words_;
    // words_ by hash (open addressing over indices into words_; -1 is a free slot), for AddKey.
    std::vector<int32_t> wordSlots_;
    std::unique_ptr<Matcher> matcher_;  // none until needed after a change
    // The matcher a change made stale: the next build reuses its memory instead of fresh pages.
    std::unique_ptr<Matcher> retired_;
    void RetireMatcher();
    std::optional<std::vector<CodeRange>> codeRanges_;
};
