#pragma once
// Hash set of UTF-16 texts whose lookup also accepts a range of a longer text, so a filter can
// test every candidate substring without allocating it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class HashStringSet {
public:
    struct Slot {
        int32_t hashCode = -1;
        std::u16string value;
        int32_t next = -1;
    };

    bool Add(std::u16string_view text);
    bool Contains(std::u16string_view text) const;
    // std::out_of_range when the range does not lie inside `text`.
    bool Contains(std::u16string_view text, int32_t start, int32_t length) const;
    bool Remove(std::u16string_view text);
    void Clear();

    int32_t Count() const { return count; }
    int32_t Capacity() const { return static_cast<int32_t>(buckets.size()); }
    int32_t LastIndex() const { return lastIndex; }

    static int32_t HashRange(std::u16string_view text, int32_t start, int32_t length);
    static int32_t HashString(std::u16string_view text) {
        return HashRange(text, 0, static_cast<int32_t>(text.size()));
    }

private:
    bool Find(std::u16string_view value, int32_t hash) const;
    void Grow();

    std::vector<int32_t> buckets;
    std::vector<Slot> slots;
    int32_t count = 0;
    int32_t freeList = -1;
    int32_t lastIndex = 0;
};
