#include "base/SlabPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>

namespace base {
namespace {

struct alignas(32) Record {
    std::uint8_t bytes[40];
};
using Pool = SlabPool<sizeof(Record), alignof(Record)>;

TEST(SlabPoolTest, BlocksFollowEachOtherAlignedAndAGivenBackBlockIsTakenNext) {
    void* a = Pool::Take();
    void* b = Pool::Take();
    const auto at = [](void* p) { return reinterpret_cast<std::uintptr_t>(p); };
    EXPECT_EQ(at(a) % alignof(Record), 0u);
    EXPECT_EQ(at(b) % alignof(Record), 0u);
    // Within one slab the next block is the adjacent one (64 bytes: 40 rounded up to the alignment).
    if (at(b) > at(a)) {
        EXPECT_EQ(at(b) - at(a), 64u);
    }
    Pool::Give(a);
    EXPECT_EQ(Pool::Take(), a);
    Pool::Give(a);
    Pool::Give(b);
}

TEST(SlabPoolTest, ManyBlocksAreDistinctAcrossSlabs) {
    std::set<void*> seen;
    for (int i = 0; i < 5000; ++i) EXPECT_TRUE(seen.insert(Pool::Take()).second);
    for (void* p : seen) Pool::Give(p);
}

TEST(SlabPoolTest, SharedObjectsMadeWithTheAllocatorLiveAndDieNormally) {
    auto counted = std::make_shared<int>(0);
    {
        auto p = std::allocate_shared<std::shared_ptr<int>>(SlabAllocator<std::shared_ptr<int>>(), counted);
        EXPECT_EQ(counted.use_count(), 2);
    }
    EXPECT_EQ(counted.use_count(), 1);
}

}  // namespace
}  // namespace base
