/*
 * Two word filters that find or mask listed keys in UTF-16 text, with different search orders.
 * FastFilter moves through the text once by start position, using bit tables to reject most ranges
 * before asking the hash set; its queries all run on Scan and differ only in the callback.
 * HashFilter asks the set about every range, shortest length first across the whole text. The same
 * keys can therefore give different first hits and different masked results.
 */
#include "data/HashFilters.h"

#include <stdexcept>

namespace Tovik::Util {

// 65536 entries cover every char16_t value, so a code unit can index the tables without a range
// check.
FastFilter::FastFilter()
    : positionBits(std::make_unique<std::array<uint16_t, 65536>>()),
      firstCharLengthBits(std::make_unique<std::array<uint16_t, 65536>>()),
      lastCharLengthBits(std::make_unique<std::array<uint16_t, 65536>>()) {
    positionBits->fill(0);
    firstCharLengthBits->fill(0);
    lastCharLengthBits->fill(0);
}

// Bit i of positionBits[c] says that some key has c at index i; bit n-1 of the other two says that
// some key of length n starts or ends with c. For "ab" that sets bit 0 for 'a' and bit 1 for 'b',
// then bit 1 in the first and last tables. Sixteen bits are why keys stop at 16 code units.
void FastFilter::AddKey(std::u16string_view key) {
    // An empty key has no first character to record, so it is refused like an over-long one.
    if (key.empty() || key.size() > kMaxKeyLength)
        throw std::length_error("参数最大" + std::to_string(kMaxKeyLength) + "个字符");
    const int32_t n = static_cast<int32_t>(key.size());
    if (n > maxWordLength) maxWordLength = n;
    for (int32_t i = 0; i < n; ++i) (*positionBits)[key[i]] |= static_cast<uint16_t>(1u << i);
    (*firstCharLengthBits)[key.front()] |= static_cast<uint16_t>(1u << (n - 1));
    (*lastCharLengthBits)[key.back()] |= static_cast<uint16_t>(1u << (n - 1));
    words.Add(key);
}

// Reports matches from left to right without overlap, taking the shortest key at each start.
template <class F>
void FastFilter::Scan(std::u16string_view text, F onFound) const {
    const size_t len = text.size();
    size_t s = 0;
    while (s < len) {
        // Capping at the longest key also keeps k below 16, so the shift fits the table entry.
        // Without keys the inner loop never runs.
        const size_t end = std::min(s + static_cast<size_t>(maxWordLength), len);
        const char16_t first = text[s];
        size_t next = s + 1;
        for (size_t k = 0; s + k < end; ++k) {
            const char16_t c = text[s + k];
            const uint16_t b = static_cast<uint16_t>(1u << k);
            if (!((*positionBits)[c] & b)) {
                // Skipping ahead is only safe past a code unit that occurs in no key at all;
                // otherwise a key starting between s and s + k could be missed.
                if ((*positionBits)[c] == 0) next = s + k + 1;
                break;
            }
            // The tables can agree on a range that is no key: with "ab" and "cd" added, "ad"
            // passes all of them. The set decides.
            if (((*lastCharLengthBits)[c] & b) && ((*firstCharLengthBits)[first] & b) &&
                words.Contains(text, static_cast<int32_t>(s), static_cast<int32_t>(k + 1))) {
                if (!onFound(s, k + 1)) return;
                next = s + k + 1;
                break;
            }
        }
        s = next;
    }
}

bool FastFilter::HasBadWord(std::u16string_view text) const {
    bool found = false;
    // The assignment yields true and the negation returns false, which stops the scan at the first
    // hit.
    Scan(text, [&](size_t, size_t) { return !(found = true); });
    return found;
}

// An empty result means nothing was found; it can't be a match, since empty keys are refused.
std::u16string FastFilter::FindOne(std::u16string_view text) const {
    std::u16string out;
    Scan(text, [&](size_t s, size_t n) {
        out.assign(text.substr(s, n));
        return false;
    });
    return out;
}

std::vector<std::u16string> FastFilter::FindAll(std::u16string_view text) const {
    std::vector<std::u16string> out;
    Scan(text, [&](size_t s, size_t n) {
        out.emplace_back(text.substr(s, n));
        return true;
    });
    return out;
}

// Scan reads the untouched text while the masks go into the copy, so a mask character never takes
// part in matching. One mask replaces one code unit, which keeps the length.
std::u16string FastFilter::Replace(std::u16string_view text, char16_t mask) const {
    std::u16string out;
    bool copied = false;
    Scan(text, [&](size_t s, size_t n) {
        if (!copied) {
            out.assign(text);
            copied = true;
        }
        for (size_t i = s; i < s + n; ++i) out[i] = mask;
        return true;
    });
    return copied ? out : std::u16string(text);
}

}  // namespace Tovik::Util

namespace FilterTest {

void HashFilter::AddKey(std::u16string_view key) {
    if (key.empty()) return;
    if (words.Add(key) && static_cast<int32_t>(key.size()) > maxLength_) maxLength_ = static_cast<int32_t>(key.size());
}

// Continues from the saved length_ and s_; operator++ has already moved s_ past the last hit.
// done_ is set first, so running out of ranges leaves the iterator at its end. Matches may
// overlap: "ab" with keys "b" and "ab" yields "b", then "ab".
void HashFilter::Matches::iterator::Advance() {
    done_ = true;
    if (!f_) return;
    for (; length_ <= text_.size(); ++length_, s_ = 0)
        for (; s_ + length_ <= text_.size(); ++s_)
            if (f_->words.Contains(text_, static_cast<int32_t>(s_), static_cast<int32_t>(length_))) {
                current_.assign(text_.substr(s_, length_));
                done_ = false;
                return;
            }
}

bool HashFilter::HasBadWord(std::u16string_view text) const { return !(FindAll(text).begin() == std::default_sentinel); }

std::u16string HashFilter::FindOne(std::u16string_view text) const {
    // The temporary Matches, whose text the iterator views, is gone after this line. Reading `it`
    // works because current_ is its own copy; advancing it would read freed text.
    auto it = FindAll(text).begin();
    return it == std::default_sentinel ? std::u16string() : *it;
}

// Each length is searched in the already masked text, so a short key can break up a longer one:
// with "ab" and "abx", "abxab" becomes "##x##" and "abx" is no longer found.
std::u16string HashFilter::Replace(std::u16string_view text, char16_t mask) const {
    std::u16string out(text);
    bool changed = false;
    const size_t maxL = std::min(static_cast<size_t>(maxLength_), text.size());
    for (size_t L = 1; L <= maxL; ++L) {
        for (size_t s = 0; s + L <= out.size();) {
            if (!words.Contains(out, static_cast<int32_t>(s), static_cast<int32_t>(L))) {
                ++s;
                continue;
            }
            // A copy is needed, because the loop below overwrites this range in `out`.
            const std::u16string key = out.substr(s, L);
            const std::u16string masked(L, mask);
            // Going on from p + L steps over the new mask, so the loop ends even when the mask is
            // itself a key.
            for (size_t p = out.find(key); p != std::u16string::npos; p = out.find(key, p + L))
                out.replace(p, L, masked);
            changed = true;
            s += L;
        }
    }
    return changed ? out : std::u16string(text);
}

}  // namespace FilterTest
