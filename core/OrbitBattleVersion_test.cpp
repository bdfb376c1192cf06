/*
 * Checks the folder listing against a temporary directory: a folder holding just a subfolder gives
 * an empty list, one added file gives exactly its full path, and a missing folder throws instead
 * of returning empty.
 */
#include "core/OrbitBattleVersion.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "core/testing/TestSupport.h"

namespace {

using OrbitBattleVersionTest = coretest::CoreTest;

TEST_F(OrbitBattleVersionTest, FileListOfAFolder) {
    base::CreateDirectories(temp / "only" / "sub");
    EXPECT_TRUE(OrbitBattleVersion::GetPathFileList((temp / "only").string()).empty());
    base::WriteAllText(temp / "only" / "f.txt", "x");
    EXPECT_EQ(OrbitBattleVersion::GetPathFileList((temp / "only").string()),
              std::vector<std::string>{(temp / "only" / "f.txt").string()});
    EXPECT_ANY_THROW(OrbitBattleVersion::GetPathFileList((temp / "missing").string()));
}

}  // namespace
