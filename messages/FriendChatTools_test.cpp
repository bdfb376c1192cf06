// The chat-history cache under a temporary persistent data path.
#include "messages/FriendChatTools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "core/testing/TestSupport.h"
#include "engine/app/Application.h"

namespace fs = std::filesystem;
using testing::UnorderedElementsAre;

namespace {

struct FriendChatToolsTest : coretest::CoreTest {
    std::string P() { return engine::Application::persistentDataPath(); }
};

}  // namespace

TEST_F(FriendChatToolsTest, PathsAreMadeOnDemandAndKeepTheirContent) {
    // This has to come first: the getter on the next line already creates the cache root.
    EXPECT_EQ(FriendChatTools::GetAllChatFolder(), std::nullopt) << "no cache root yet";
    std::string list = FriendChatTools::GetListFileName("c");
    EXPECT_EQ(list, P() + "/chatcache/c/listcache.txt");
    EXPECT_EQ(fs::file_size(list), 0u);
    EXPECT_THAT(*FriendChatTools::GetAllChatFolder(), UnorderedElementsAre("c"));

    // The arguments run from file to owner, the reverse of the path: ("a", "b", "c") ends in
    // c/b/a.
    std::string chat = FriendChatTools::GetChatFileName("a", "b", "c");
    EXPECT_EQ(chat, P() + "/chatcache/c/b/a");
    FriendChatTools::WriteChatHistory(chat, "a longer text");
    // Called only for its effect on the file, which now exists and must not be emptied.
    FriendChatTools::GetChatFileName("a", "b", "c");
    EXPECT_EQ(FriendChatTools::ReadChatHistory(chat), "a longer text") << "an existing file is left as it is";
    // The new text is shorter on purpose: writing over the old one without truncating would leave
    // "shortger text".
    FriendChatTools::WriteChatHistory(chat, "short");
    EXPECT_EQ(FriendChatTools::ReadChatHistory(chat), "short") << "truncated, not appended to";

    EXPECT_EQ(FriendChatTools::GetGmFilePath("gm.txt"), P() + "/gm/Config/gm.txt");
    EXPECT_TRUE(fs::exists(P() + "/gm/Config/gm.txt"));
    // WriteChatHistory does not make folders, so the missing "nowhere" makes the opening fail.
    EXPECT_THROW(FriendChatTools::WriteChatHistory(P() + "/nowhere/x", "t"), std::exception);
    EXPECT_THROW(FriendChatTools::ReadChatHistory(P() + "/chatcache/none"), std::exception);
}

TEST_F(FriendChatToolsTest, ReadingDropsEveryKindOfLineBreak) {
    // One file serves every row, since each write truncates what the row before left.
    std::string path = FriendChatTools::GetListFileName("o");
    for (auto [text, read] : {std::pair("one", "one"), {"a\nb", "ab"}, {"a\r\nb\r\n", "ab"}, {"a\rb", "ab"},
                              {"\xEF\xBB\xBFx\ny", "xy"}, {"", ""}}) {
        FriendChatTools::WriteChatHistory(path, text);
        EXPECT_EQ(FriendChatTools::ReadChatHistory(path), read);
    }
}

TEST_F(FriendChatToolsTest, DeletingOwnersAndTheWholeCache) {
    FriendChatTools::GetChatFileName("f", "chat", "keep");
    FriendChatTools::GetChatFileName("f", "chat", "drop");
    // An owner whose name differs from the special word "all" only in letter case.
    FriendChatTools::GetListFileName("ALL");
    FriendChatTools::DeleteFolderByName("drop");
    // Must neither throw nor disturb the other owners.
    FriendChatTools::DeleteFolderByName("missing");
    EXPECT_THAT(*FriendChatTools::GetAllChatFolder(), UnorderedElementsAre("keep", "ALL"));
    FriendChatTools::DeleteFolderByName("ALL");  // letter case counts: only that owner folder
    EXPECT_THAT(*FriendChatTools::GetAllChatFolder(), UnorderedElementsAre("keep"));
    FriendChatTools::DeleteFolderByName("all");
    EXPECT_FALSE(fs::exists(P() + "/chatcache"));
    // With the root itself gone the answer is nullopt again, not an empty list.
    EXPECT_EQ(FriendChatTools::GetAllChatFolder(), std::nullopt);
}

TEST_F(FriendChatToolsTest, NamesThatLeaveTheCacheAreRefusedAndTouchNothing) {
    // A folder beside the cache that a bad name would reach.
    base::CreateDirectories(P() + "/precious");
    base::WriteAllText(P() + "/precious/save.dat", "x");
    FriendChatTools::GetListFileName("owner");
    // From the cache root, "../precious" and "a/../../precious" both lead to the folder made
    // above. The last name needs its explicit length of 3, because a string built from the bare
    // literal would end at the NUL and be just "a".
    const std::string bad[] = {"..", "../precious", "a/../../precious", "/tmp/abs", std::string("a\0b", 3)};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_THROW(FriendChatTools::DeleteFolderByName(name), std::invalid_argument);
        EXPECT_THROW(FriendChatTools::GetListFileName(name), std::invalid_argument);
        // The bad name takes each of the three positions in turn, with good names in the other
        // two, so a check left out for one argument shows up.
        EXPECT_THROW(FriendChatTools::GetChatFileName(name, "c", "owner"), std::invalid_argument);
        EXPECT_THROW(FriendChatTools::GetChatFileName("f", name, "owner"), std::invalid_argument);
        EXPECT_THROW(FriendChatTools::GetChatFileName("f", "c", name), std::invalid_argument);
        EXPECT_THROW(FriendChatTools::GetGmFilePath(name), std::invalid_argument);
    }
    EXPECT_TRUE(fs::exists(P() + "/precious/save.dat"));
    // Only the folder made before the loop is listed, so the refused calls created no owner.
    EXPECT_THAT(*FriendChatTools::GetAllChatFolder(), UnorderedElementsAre("owner"));
    // The GM folder is made only after its name passes, and none did.
    EXPECT_FALSE(fs::exists(P() + "/gm"));
    EXPECT_FALSE(fs::exists("/tmp/abs/listcache.txt"));
}
