#include "data/TrieFilter.h"

#include "data/WordHelper.h"

namespace Tovik::Util {

TrieNode* TrieNode::Add(char16_t ch) {
    auto& slot = m_values[ch];
    if (!slot) slot = std::make_unique<TrieNode>();
    return slot.get();
}

bool TrieNode::TryGetValue(char16_t ch, const TrieNode*& child) const {
    auto it = m_values.find(ch);
    child = it == m_values.end() ? nullptr : it->second.get();
    return child != nullptr;
}

void TrieFilter::AddKey(std::u16string_view key) {
    if (key.empty()) return;
    TrieNode* node = this;
    for (char16_t c : key) node = node->Add(WordHelper::ToSenseWord(c));
    node->m_end = true;
}

template <class F>
bool TrieFilter::Walk(std::u16string_view text, size_t start, F onEnd) const {
    const TrieNode* node = this;
    for (size_t i = start; i < text.size(); ++i) {
        const TrieNode* child;
        if (!node->TryGetValue(WordHelper::ToSenseWord(text[i]), child)) break;
        node = child;
        if (node->m_end && !onEnd(i - start + 1)) return false;
    }
    return true;
}

bool TrieFilter::HasBadWord(std::u16string_view text) const {
    for (size_t s = 0; s < text.size(); ++s)
        if (!Walk(text, s, [](size_t) { return false; })) return true;
    return false;
}

std::u16string TrieFilter::FindOne(std::u16string_view text) const {
    for (size_t s = 0; s < text.size(); ++s) {
        size_t found = 0;
        Walk(text, s, [&](size_t n) {
            found = n;
            return false;
        });
        if (found) return std::u16string(text.substr(s, found));
    }
    return {};
}

std::vector<std::u16string> TrieFilter::FindAll(std::u16string_view text) const {
    std::vector<std::u16string> out;
    for (size_t s = 0; s < text.size(); ++s)
        Walk(text, s, [&](size_t n) {
            out.emplace_back(text.substr(s, n));
            return true;
        });
    return out;
}

std::u16string TrieFilter::Replace(std::u16string_view text, char16_t mask) const {
    std::u16string result;
    bool copied = false;
    size_t s = 0;
    while (s < text.size()) {
        size_t longest = 0;
        Walk(text, s, [&](size_t n) {
            if (!copied) {
                result.assign(text);
                copied = true;
            }
            for (size_t k = s + longest; k < s + n; ++k) result[k] = mask;
            longest = n;
            return true;
        });
        s += longest ? longest : 1;
    }
    return copied ? result : std::u16string(text);
}

}  // namespace Tovik::Util
