/*
 * Stores texts in one slot array and chains those that share a bucket through slot indices. A
 * bucket holds a slot index plus one, so 0 means empty, while -1 ends a chain. Add takes a removed
 * slot first, then the unused tail at lastIndex, and calls Grow when neither is left. Both lookups
 * go through Find, which compares the stored hash before the text.
 */
#include "data/HashStringSet.h"

#include <limits>
#include <stdexcept>

#include "data/HashPrimeHelper.h"

int32_t HashStringSet::HashRange(std::u16string_view text, int32_t start, int32_t length) {
    uint32_t h = 0;
    for (int32_t i = start; i < start + length; ++i) h = h * 31u + text[i];
    // Clearing the top bit keeps the hash non-negative, so its remainder is a valid bucket index
    // and it can never equal the -1 of a freed slot.
    return static_cast<int32_t>(h & 0x7FFFFFFFu);
}

bool HashStringSet::Find(std::u16string_view value, int32_t hash) const {
    if (buckets.empty()) return false;
    for (int32_t i = buckets[hash % buckets.size()] - 1; i >= 0; i = slots[i].next)
        if (slots[i].hashCode == hash && slots[i].value == value) return true;
    return false;
}

bool HashStringSet::Contains(std::u16string_view text) const { return Find(text, HashString(text)); }

bool HashStringSet::Contains(std::u16string_view text, int32_t start, int32_t length) const {
    if (start < 0 || length < 0 || static_cast<size_t>(start) + static_cast<size_t>(length) > text.size())
        throw std::out_of_range("range outside the text");
    return Find(text.substr(start, length), HashRange(text, start, length));
}

void HashStringSet::Grow() {
    // Doubling would overflow past half the int32_t range, so count itself is used there. With 3
    // full slots, wanted is 6 and GetPrime gives 7.
    const int32_t wanted = count > std::numeric_limits<int32_t>::max() / 2 ? count : 2 * count;
    const int32_t size = HashPrimeHelper::GetPrime(wanted);
    std::vector<Slot> newSlots(size);
    for (int32_t i = 0; i < lastIndex; ++i) newSlots[i] = std::move(slots[i]);
    std::vector<int32_t> newBuckets(size, 0);
    // Bucket numbers depend on the size, so every chain is rebuilt. Add comes here only with an
    // empty free list, so no slot below lastIndex has hash -1.
    for (int32_t i = 0; i < lastIndex; ++i) {
        const int32_t b = newSlots[i].hashCode % size;
        newSlots[i].next = newBuckets[b] - 1;
        newBuckets[b] = i + 1;
    }
    slots = std::move(newSlots);
    buckets = std::move(newBuckets);
}

bool HashStringSet::Add(std::u16string_view text) {
    if (buckets.empty()) {
        const int32_t size = HashPrimeHelper::GetPrime(0);
        buckets.assign(size, 0);
        slots.assign(size, Slot{});
    }
    const int32_t hash = HashString(text);
    if (Find(text, hash)) return false;
    int32_t index;
    if (freeList >= 0) {
        index = freeList;
        freeList = slots[index].next;
    } else {
        if (lastIndex == static_cast<int32_t>(slots.size())) Grow();
        index = lastIndex++;
    }
    // Taken after Grow, which may have changed the bucket count.
    const int32_t b = hash % static_cast<int32_t>(buckets.size());
    slots[index].hashCode = hash;
    slots[index].value.assign(text);
    slots[index].next = buckets[b] - 1;
    buckets[b] = index + 1;
    ++count;
    return true;
}

bool HashStringSet::Remove(std::u16string_view text) {
    if (buckets.empty()) return false;
    const int32_t hash = HashString(text);
    const int32_t b = hash % static_cast<int32_t>(buckets.size());
    int32_t prev = -1;
    for (int32_t i = buckets[b] - 1; i >= 0; prev = i, i = slots[i].next) {
        Slot& s = slots[i];
        if (s.hashCode != hash || s.value != text) continue;
        if (prev < 0)
            buckets[b] = s.next + 1;
        else
            slots[prev].next = s.next;
        s.hashCode = -1;
        s.value.clear();
        s.next = freeList;
        // With the last text gone every bucket is already 0, so slots can be handed out from index
        // 0 again and the free list dropped.
        if (--count == 0) {
            lastIndex = 0;
            freeList = -1;
        } else {
            freeList = i;
        }
        return true;
    }
    return false;
}

void HashStringSet::Clear() {
    if (lastIndex <= 0) return;
    for (int32_t i = 0; i < lastIndex; ++i) slots[i] = Slot{};
    std::fill(buckets.begin(), buckets.end(), 0);
    lastIndex = 0;
    count = 0;
    freeList = -1;
}
