#include "update/BundleLoadManager.h"

#include <gtest/gtest.h>

namespace {

TEST(BundleLoadManagerTest, FullABNameToShortABName) {
    struct Row {
        const char* path;
        const char* shortName;
    };
    for (const Row& r : {Row{"ui/login/loginpanel.orbit3d", "loginpanel"}, Row{"loginpanel", "loginpanel"},
                         Row{"a/b.orbit3d.orbit3d", "b"}, Row{"ui/", ""}, Row{"x.orbit3d.cn", "x.cn"}}) {
        EXPECT_EQ(BundleLoadManager::FullABNameToShortABName(r.path), r.shortName) << r.path;
    }
}

}  // namespace
