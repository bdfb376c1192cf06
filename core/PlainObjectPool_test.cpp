/*
 * Covers one object going through get, release, a rejected second release and reuse, then the
 * clearing of pooled lists.
 */
#include "core/PlainObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"

TEST(PlainObjectPool, ReuseHooksAndDoubleRelease) {
    int gets = 0;
    PlainObjectPool<std::string> pool([&](std::string&) { ++gets; }, {});
    std::string* a = pool.Get();
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.countActive(), 1);
    pool.Release(a);
    engine::LogCapture log;
    pool.Release(a);
    EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{"Internal error. Trying to destroy object that is already released to pool."});
    EXPECT_EQ(pool.countInactive(), 1);
    // The same pointer comes back and countAll stays 1, which shows reuse; the hook ran for both
    // gets, so gets is 2.
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(gets, 2);

    auto* list = PooledLists<int>::Get();
    list->push_back(5);
    PooledLists<int>::Release(list);
    EXPECT_TRUE(PooledLists<int>::Get()->empty());
}
