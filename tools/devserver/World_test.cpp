// The world file's reader on texts that are no JSON document.
#include <gtest/gtest.h>

#include <string>

#include "tools/devserver/World.h"

TEST(WorldTest, TextThatIsNoJsonIsRefusedAsSuch) {
    for (const std::string text : {"{", "", "111111111e1111111141\t", R"({"server_key": "k", "queue": 1e999})"}) {
        try {
            devserver::ParseWorld(text);
            ADD_FAILURE() << text << " was read";
        } catch (const devserver::WorldError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("not JSON: ", 0), 0u) << text << ": " << e.what();
        }
    }
}
