#pragma once
// Word filters over HashStringSet. Keys and texts are compared code unit by code unit,
// case-sensitively; nothing is normalised (unlike TrieFilter).
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/HashStringSet.h"

namespace Tovik::Util {

// Screens candidate ranges with per-code-unit bit tables before consulting the set; keys have
// 1 to 16 code units.
class FastFilter {
public:
    static constexpr int kMaxKeyLength = 16;
    FastFilter();

    void AddKey(std::u16string_view key);  // std::length_error for empty or over-long keys
    bool HasBadWord(std::u16string_view text) const;
    std::u16string FindOne(std::u16string_view text) const;
    std::vector<std::u16string> FindAll(std::u16string_view text) const;
    std::u16string Replace(std::u16string_view text, char16_t mask) const;

private:
    // Calls onFound(start, length) for each key found; stops when it returns false.
    template <class F>
    void Scan(std::u16string_view text, F onFound) const;

    int32_t maxWordLength = 0;
    HashStringSet words;
    std::unique_ptr<std::array<uint16_t, 65536>> positionBits;
    std::unique_ptr<std::array<uint16_t, 65536>> firstCharLengthBits;
    std::unique_ptr<std::array<uint16_t, 65536>> lastCharLengthBits;
};

}  // namespace Tovik::Util

namespace FilterTest {

// Tries every range of the text, shortest lengths first.
class HashFilter {
public:
    void AddKey(std::u16string_view key);
    bool HasBadWord(std::u16string_view text) const;
    std::u16string FindOne(std::u16string_view text) const;

    // Lazy sequence of the keys found; each begin() starts the search again.
    class Matches {
    public:
        class iterator {
        public:
            using value_type = std::u16string;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            iterator(const HashFilter* f, std::u16string_view text) : f_(f), text_(text) { Advance(); }
            const std::u16string& operator*() const { return current_; }
            iterator& operator++() { ++s_; Advance(); return *this; }
            void operator++(int) { ++*this; }
            bool operator==(std::default_sentinel_t) const { return done_; }

        private:
            void Advance();
            const HashFilter* f_ = nullptr;
            std::u16string_view text_;
            size_t length_ = 1, s_ = 0;
            bool done_ = true;
            std::u16string current_;
        };
        Matches(const HashFilter* f, std::u16string text) : f_(f), text_(std::move(text)) {}
        iterator begin() const { return iterator(f_, text_); }
        std::default_sentinel_t end() const { return {}; }

    private:
        const HashFilter* f_;
        std::u16string text_;
    };
    Matches FindAll(std::u16string_view text) const { return Matches(this, std::u16string(text)); }
    std::u16string Replace(std::u16string_view text, char16_t mask) const;

    int32_t maxLength() const { return maxLength_; }

private:
    int32_t maxLength_ = 0;
    HashStringSet words;
};

}  // namespace FilterTest
