/*
 * Tests for the file helpers, run against real files in temporary folders that each test creates
 * and drops again. The tests write through one helper and read back through another, so a wrong
 * result can come from either side. The atomic write test repeats its steps for every sync mode,
 * while the SafeJoin test only compares paths and touches no disk.
 */
#include "base/Files.h"

#include <gtest/gtest.h>

#include "base/testing/TestSupport.h"

namespace base {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(Files, ReadAndWrite) {
  TempDir dir;
  WriteAllText(dir / "a.txt", "first");
  WriteAllText(dir / "a.txt", "hé");  // truncates
  EXPECT_EQ(ReadAllText(dir / "a.txt"), "hé");
  AppendAllText(dir / "a.txt", "!");
  EXPECT_EQ(ReadAllText(dir / "a.txt"), "hé!");
  // Zero bytes and 255 show that the binary forms neither stop at NUL nor translate anything.
  const std::vector<uint8_t> bytes = {0, 1, 0, 255};
  WriteAllBytes(dir / "b.bin", bytes);
  EXPECT_EQ(ReadAllBytes(dir / "b.bin"), bytes);
  EXPECT_EQ(FileSize(dir / "b.bin"), 4);
  // A try block instead of EXPECT_THROW, because the path carried by the exception is checked too.
  try {
    ReadAllText(dir / "missing");
    FAIL() << "read a missing file";
  } catch (const IoError& e) {
    EXPECT_EQ(e.path(), dir / "missing");
  }
  EXPECT_FALSE(TryReadAllText(dir / "missing"));
  EXPECT_THROW(WriteAllText(dir / "no" / "folder.txt", "x"), IoError);
}

TEST(Files, AtomicWriteReplacesAndLeavesNoTempFile) {
  // Flushed or not, the replacement and the clean-up are the same.
  for (const FileSync sync : {FileSync::Synced, FileSync::DataOnly, FileSync::Unsynced}) {
    SCOPED_TRACE(sync == FileSync::Synced ? "synced" : sync == FileSync::DataOnly ? "data only" : "unsynced");
    TempDir dir;
    WriteFileAtomic(dir / "prefs.json", std::string_view("old"), sync);
    WriteFileAtomic(dir / "prefs.json", std::string_view("new content"), sync);
    EXPECT_EQ(ReadAllText(dir / "prefs.json"), "new content");
    // A temp file left behind would show up here, since it is written in the same folder as its
    // target.
    EXPECT_EQ(ListFiles(dir.path()), std::vector<fs::path>{dir / "prefs.json"});

    // Renaming over a non-empty folder fails: the error surfaces and the temp file is cleaned up.
    CreateDirectories(dir / "taken" / "inner");
    EXPECT_THROW(WriteFileAtomic(dir / "taken", std::string_view("x"), sync), IoError);
    // The listing is not recursive and holds files only, so the folder "taken" does not appear and
    // prefs.json must be alone.
    EXPECT_EQ(ListFiles(dir.path()), std::vector<fs::path>{dir / "prefs.json"});
    // The temp file needs the parent folder, which the atomic write does not create.
    EXPECT_THROW(WriteFileAtomic(dir / "missing" / "f", std::string_view("x"), sync), IoError);
  }
}

TEST(Files, SafeJoinKeepsOutsideNamesInsideTheRoot) {
  const fs::path root = "/data/cache";
  EXPECT_EQ(SafeJoin(root, "a/b.txt"), root / "a" / "b.txt");
  EXPECT_EQ(SafeJoin(root, "./a"), root / "a");
  // Dots are refused only when they make up the whole segment; "..a" and "b..c" are ordinary
  // names.
  EXPECT_EQ(SafeJoin(root, "..a/b..c"), root / "..a" / "b..c");
  // "a/.." would still end at the root, yet any ".." segment is refused. "." leaves nothing once
  // its segment is dropped. The last name gives its length, because a plain literal would end at
  // the NUL.
  const std::string refused[] = {"",     "/etc/passwd", "../x", "a/../../x", "a/..", "..",  ".",
                                 "a\\b", "..\\x",       "a//b", "a/",        "/",    std::string("a\0b", 3)};
  for (const std::string& name : refused) EXPECT_FALSE(SafeJoin(root, name)) << name;
}

TEST(Files, FolderHelpers) {
  // Declared outside the block so that the path outlives the TempDir and can be checked after its
  // destructor ran.
  fs::path kept;
  {
    TempDir dir("orbit-files");
    kept = dir.path();
    CreateDirectories(dir / "x" / "y");
    WriteAllText(dir / "x" / "y" / "deep.txt", "1");
    WriteAllText(dir / "x" / "b.txt", "2");
    WriteAllText(dir / "x" / "a.txt", "3");
    EXPECT_TRUE(DirectoryExists(dir / "x"));
    EXPECT_FALSE(FileExists(dir / "x"));
    EXPECT_TRUE(FileExists(dir / "x" / "a.txt"));
    // b.txt was written first, so this order comes from sorting. The file in the sub-folder y is
    // left out until the recursive call below counts three.
    EXPECT_EQ(ListFiles(dir / "x"), (std::vector<fs::path>{dir / "x" / "a.txt", dir / "x" / "b.txt"}));
    EXPECT_EQ(ListFiles(dir / "x", true).size(), 3u);
    EXPECT_EQ(ListDirectories(dir / "x"), std::vector<fs::path>{dir / "x" / "y"});
    EXPECT_TRUE(DeleteFile(dir / "x" / "a.txt"));
    EXPECT_FALSE(DeleteFile(dir / "x" / "a.txt"));
    EXPECT_TRUE(DeleteRecursive(dir / "x"));
    EXPECT_FALSE(DeleteRecursive(dir / "x"));
    // A missing folder is an error, not an empty list.
    EXPECT_THROW(ListFiles(dir / "x"), IoError);
    WriteAllText(dir / "left.txt", "the temp folder removes what is left");
  }
  EXPECT_FALSE(fs::exists(kept));
}

}  // namespace
}  // namespace base
