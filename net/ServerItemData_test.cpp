/*
 * Builds items from ordinary and extreme values and checks that the accessors return them
 * unchanged.
 */
#include "net/ServerItemData.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(ServerItemDataTest, KeepsTheThreeValuesAsGiven) {
    struct Row {
        std::int32_t id;
        std::string name;
        std::int32_t state;
    };
    // The last name is built with length 3, so its embedded NUL is part of the string and must
    // survive.
    for (const Row& r : {Row{1, "Aurora", 2}, Row{7, "", 0}, Row{-3, "北境 · 二服", -1},
                         Row{std::numeric_limits<std::int32_t>::max(), std::string("a\0b", 3), 99}}) {
        const ServerItemData item(r.id, r.name, r.state);
        EXPECT_EQ(item.serverId(), r.id);
        EXPECT_EQ(item.serverName(), r.name) << "nothing checked or trimmed, an empty name included";
        EXPECT_EQ(item.serverState(), r.state);
    }
}

}  // namespace
