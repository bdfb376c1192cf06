/*
 * Runs FileCacheManager against a real temporary directory, checking both returned values and what
 * is on disk. One test follows entries through creation, writing, reading and deletion; the other
 * feeds in names that must be refused and then checks that nothing was created.
 */
#include "data/FileCacheManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/testing/TestSupport.h"
#include "engine/app/Application.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so each gets its own directory. The cache is a
// singleton shared by them, which is why SetUp must point the data path at the current directory
// first.
class FileCacheTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::SetPersistentDataPath(dir_.path().string()); }
    base::testing::TempDir dir_;
    FileCacheManager& cache = FileCacheManager::Instance();
};

TEST_F(FileCacheTest, EntriesAreMadeReadAndDeleted) {
    const std::string path = cache.GetFilePath("mail", "1001");
    EXPECT_EQ(path, dir_.path().string() + "/mail/1001.txt");
    ASSERT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(cache.GetContent(path), "");

    // Covers LF, CR LF and CR in one text, plus multi-byte characters that must come through
    // whole.
    cache.WriteContent(path, "a\nb\r\nc\rd 中文\n");
    EXPECT_EQ(cache.GetContent(path), "abcd 中文");  // the lines, joined with nothing
    cache.WriteContent(path, "x");
    EXPECT_EQ(cache.GetContent(path), "x");  // truncated

    // Called for its side effect: both "chat" and "2024" are created on the way to the file.
    cache.GetFilePath("chat/2024", "1");  // nested folders
    EXPECT_EQ(cache.GetChildFolders("chat"), (std::vector<std::string>{"2024"}));
    EXPECT_EQ(cache.GetChildFolders("mail"), std::vector<std::string>{});  // files are not listed
    EXPECT_EQ(cache.GetChildFolders("none"), std::nullopt);

    cache.DeleteFile("mail", "1001");
    EXPECT_FALSE(fs::exists(path));
    cache.DeleteFile("mail", "1001");  // missing: no error
    cache.DeleteFolder("chat");
    EXPECT_EQ(cache.GetChildFolders("chat"), std::nullopt);
    // Deleting a folder that is already gone must not throw.
    cache.DeleteFolder("chat");

    EXPECT_THROW(cache.GetContent(dir_.path().string() + "/nothing.txt"), std::runtime_error);
    EXPECT_THROW(cache.WriteContent(dir_.path().string() + "/no/such/dir.txt", "x"), std::runtime_error);
}

TEST_F(FileCacheTest, NamesFromScriptsStayInsideTheCache) {
    // Each pair has one bad half. "a/../../b" starts with a normal folder and climbs only later,
    // so looking at the first characters would not be enough.
    const std::pair<const char*, const char*> refused[] = {
        {"", "a"}, {"mail", ""}, {"/etc", "a"}, {"mail", "/tmp/x"}, {"../up", "a"}, {"mail", "../../x"},
        {"a/../../b", "c"}, {"mail", "sub/x"},
    };
    for (auto [folder, name] : refused) {
        EXPECT_THROW(cache.GetFilePath(folder, name), std::invalid_argument) << folder << " " << name;
        // DeleteFile is quiet about missing files but must still throw here, since it has its own
        // copy of the name check.
        EXPECT_THROW(cache.DeleteFile(folder, name), std::invalid_argument) << folder << " " << name;
    }
    // If one of these got through, DeleteFolder could remove the cache root itself or something
    // above it.
    for (const char* folder : {"", "..", "/", "mail/../.."}) {
        EXPECT_THROW(cache.DeleteFolder(folder), std::invalid_argument) << folder;
        EXPECT_THROW(cache.GetChildFolders(folder), std::invalid_argument) << folder;
    }
    EXPECT_TRUE(fs::exists(dir_.path()));
    // A count of zero shows that refusal comes before create_directories: no refused call left a
    // folder behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 0);
}

}  // namespace
