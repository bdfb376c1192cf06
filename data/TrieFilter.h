#pragma once
// General-purpose sensitive-word filter: a trie of normalised keys (see WordHelper). Texts are
// UTF-16; matches are reported with the text's own characters.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tovik::Util {

class IWordFilter {
public:
    virtual ~IWordFilter() = default;
    virtual void AddKey(std::u16string_view key) = 0;
    virtual bool HasBadWord(std::u16string_view text) const = 0;
    virtual std::u16string FindOne(std::u16string_view text) const = 0;
    virtual std::vector<std::u16string> FindAll(std::u16string_view text) const = 0;
    virtual std::u16string Replace(std::u16string_view text, char16_t mask) const = 0;
};

class TrieNode {
public:
    TrieNode* Add(char16_t ch);
    bool TryGetValue(char16_t ch, const TrieNode*& child) const;

    bool m_end = false;
    std::unordered_map<char16_t, std::unique_ptr<TrieNode>> m_values;
};

class TrieFilter : public TrieNode, public IWordFilter {
public:
    void AddKey(std::u16string_view key) override;
    bool HasBadWord(std::u16string_view text) const override;
    std::u16string FindOne(std::u16string_view text) const override;
    std::vector<std::u16string> FindAll(std::u16string_view text) const override;
    std::u16string Replace(std::u16string_view text, char16_t mask) const override;

private:
    // Calls onEnd(length) for every key ending along the walk from `start`; stops early when
    // onEnd returns false. Returns false if stopped early.
    template <class F>
    bool Walk(std::u16string_view text, size_t start, F onEnd) const;
};

}  // namespace Tovik::Util
