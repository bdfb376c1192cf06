/*
 * Checks the digest store behind FileDigests against real files in a temporary folder. The
 * fixture's helper hashes a file and remembers the result, and the tests then look it up by path
 * with Find or Take. The store is static, so the tests share it and have to empty it.
 */
#include "update/FileDigests.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "core/MD5Job.h"

namespace {

namespace fs = std::filesystem;

class FileDigestsTest : public ::testing::Test {
protected:
    void TearDown() override { FileDigests::Clear(); }
    // The digest of `file` as a download leaves it: hashed, then remembered.
    void Hashed(const fs::path& file) {
        auto digest = FileDigests::Hash(file.string());
        // A failed ASSERT returns from this helper only, before the empty optional is
        // dereferenced; the calling test goes on.
        ASSERT_TRUE(digest.has_value());
        EXPECT_EQ(digest->second, MD5Job::GenerateFileMD5(file.string()));
        // The stamp that Hash returned is the key here, not the path, so a lookup under another
        // name can still match.
        FileDigests::Remember(digest->first, digest->second);
    }
    base::testing::TempDir dir_{"orbit-digests"};
};

// A digest follows its file through a rename and stands for nothing else: a file put in its place,
// a file that changed, a file gone.
TEST_F(FileDigestsTest, ADigestStandsForItsFileOnlyWhileTheFileIsUnchanged) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file, const fs::path& moved)> change;
        bool found;
    };
    const Case cases[] = {
        {"renamed", [](const fs::path&, const fs::path&) {}, true},
        {"replaced by a new file", [](const fs::path&, const fs::path& moved) { base::WriteFileAtomic(moved, "other bytes"); }, false},
        {"grown in place", [](const fs::path&, const fs::path& moved) { std::ofstream(moved, std::ios::app) << "more"; }, false},
        {"removed", [](const fs::path&, const fs::path& moved) { fs::remove(moved); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir_.path() / "a.orbit3d.download";
        const fs::path moved = dir_.path() / "a.orbit3d";
        base::WriteAllText(file, "bundle bytes");
        Hashed(file);
        EXPECT_EQ(FileDigests::Find(file.string()), MD5Job::Md5Sum("bundle bytes"));
        // The rename comes before the change, so each change acts on `moved`; it also replaces the
        // a.orbit3d an earlier row left.
        fs::rename(file, moved);
        c.change(file, moved);
        EXPECT_EQ(FileDigests::Find(moved.string()).has_value(), c.found);
        // Rows reuse the same two paths: a digest kept from one row could otherwise answer the
        // next row's lookup.
        FileDigests::Clear();
    }
}

TEST_F(FileDigestsTest, TakeForgetsAndAMissingFileHasNoDigest) {
    const fs::path file = dir_.path() / "b.orbit3d";
    base::WriteAllText(file, "b");
    Hashed(file);
    // Take returns the digest and drops it, so the Find after it comes back empty though the file
    // is unchanged.
    EXPECT_EQ(FileDigests::Take(file.string()), MD5Job::Md5Sum("b"));
    EXPECT_FALSE(FileDigests::Find(file.string()).has_value()) << "taken once";
    EXPECT_FALSE(FileDigests::Hash((dir_.path() / "none").string()).has_value());
    EXPECT_FALSE(FileDigests::Find((dir_.path() / "none").string()).has_value());
}

}  // namespace
