#include "update/VerifyListWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "base/Files.h"
#include "core/DebugLog.h"
#include "core/testing/TestSupport.h"
#include "update/testing/FailingFiles.h"

namespace {

VerifyListWriter::Text Text(std::string text) {
    return [text] { return text; };
}

class VerifyListWriterTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        DebugLog::SetEnableState(true, false);
        writer().ForgetFailure();
    }
    void TearDown() override {
        writer().Drain();
        writer().ForgetFailure();
    }
    VerifyListWriter& writer() { return VerifyListWriter::Instance(); }
};

TEST_F(VerifyListWriterTest, QueuedWritesLeaveTheNewestTextOnceTheirFilesAreFlushed) {
    const auto bundle = temp.path() / "Android" / "a.orbit3d";
    base::CreateDirectories(bundle.parent_path());
    base::WriteAllText(bundle, "bytes");
    const auto list = temp.path() / "Android" / "sub" / "FileList_verify.json";
    for (int i = 0; i < 50; ++i) writer().Post(list.string(), Text("list " + std::to_string(i)), {bundle.string()});
    writer().Drain();
    EXPECT_TRUE(writer().Idle());
    EXPECT_EQ(base::ReadAllText(list), "list 49");
    // Another list: the first one's queued write is not lost to it.
    const auto other = temp.path() / "other.json";
    writer().Post(list.string(), Text("first"), {});
    writer().Post(other.string(), Text("second"), {});
    writer().Drain();
    EXPECT_EQ(base::ReadAllText(list), "first");
    EXPECT_EQ(base::ReadAllText(other), "second");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(VerifyListWriterTest, AFailedWriteIsLoggedOnTheCallersThread) {
    const auto file = temp.path() / "plain";
    base::WriteAllText(file, "x");
    // A folder that cannot be made (a file stands in its place), and a bundle that cannot be opened
    // (its name too long for the system).
    writer().Post((file / "list.json").string(), Text("list"), {});
    writer().Drain();
    writer().Post((temp.path() / "list.json").string(), Text("list"), {(temp.path() / std::string(300, 'n')).string()});
    writer().Drain();
    const auto errors = log.Messages(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& e : errors) EXPECT_TRUE(e.starts_with("[ResUpdate]verification list not written: ")) << e;
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "list.json"));
}

// A record may reach the disk only after the bytes it vouches for and the folder entry of their
// rename: each file flushed, then each folder once, then the list.
TEST_F(VerifyListWriterTest, EachRecordedFileIsFlushedWithItsFolderBeforeTheList) {
    using Op = updatetest::FailingFiles::Op;
    updatetest::FailingFiles files;
    const auto folder = temp.path() / "Android";
    const auto sub = folder / "ui";
    base::CreateDirectories(sub);
    for (const auto& f : {folder / "a.orbit3d", sub / "b.orbit3d"}) base::WriteAllText(f, "bytes");
    const auto list = folder / "FileList_verify.json";
    writer().Post(list.string(), Text("list"), {(folder / "a.orbit3d").string(), (sub / "b.orbit3d").string()});
    writer().Drain();
    std::vector<std::pair<Op, std::filesystem::path>> order;
    for (const auto& e : files.Log()) order.emplace_back(e.op, e.path);
    const std::vector<std::pair<Op, std::filesystem::path>> expected = {
        {Op::FlushFile, folder / "a.orbit3d"}, {Op::FlushFile, sub / "b.orbit3d"},
        {Op::FlushFolder, folder}, {Op::FlushFolder, sub}, {Op::Write, list}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(base::ReadAllText(list), "list");
}

// A flush or a write that fails (a full disk) is kept, not only logged: whoever waits for the list
// can ask the player, and the retry, or the next list, flushes the same files first.
TEST_F(VerifyListWriterTest, AFailedWriteStaysUntilRetriedWithItsFiles) {
    using Op = updatetest::FailingFiles::Op;
    updatetest::FailingFiles files;
    const auto bundle = temp.path() / "a.orbit3d";
    base::WriteAllText(bundle, "bytes");
    const auto list = temp.path() / "FileList_verify.json";
    files.Fail(Op::FlushFile, "a.orbit3d", ENOSPC);
    writer().Post(list.string(), Text("first"), {bundle.string()});
    writer().Drain();
    EXPECT_NE(writer().Failure().find(std::strerror(ENOSPC)), std::string::npos) << writer().Failure();
    EXPECT_FALSE(std::filesystem::exists(list)) << "no record before its bundle is on the disk";
    EXPECT_TRUE(writer().Idle());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << "logged once";

    files.Fail(Op::Write, "FileList_verify.json", EROFS);
    writer().Retry();
    writer().Drain();
    EXPECT_NE(writer().Failure().find(std::strerror(EROFS)), std::string::npos) << writer().Failure();

    // The next list of the same target carries the failed one's file.
    files.Heal();
    const auto before = files.Log().size();
    writer().Post(list.string(), Text("second"), {});
    writer().Drain();
    EXPECT_EQ(writer().Failure(), "");
    EXPECT_EQ(base::ReadAllText(list), "second");
    const auto log2 = files.Log();
    ASSERT_GT(log2.size(), before);
    EXPECT_EQ(log2[before].op, Op::FlushFile);
    EXPECT_EQ(log2[before].path, bundle);
}

// A bundle removed after a failed write (found damaged: its record goes first) is not waited for:
// once the disk has room again the retry, or the next list, is written, instead of failing on
// the missing file for ever. One removed while the writer flushes it counts the same.
TEST_F(VerifyListWriterTest, AFileRemovedAfterAFailedWriteCountsAsFlushed) {
    using Op = updatetest::FailingFiles::Op;
    const auto kept = temp.path() / "a.orbit3d";
    const auto removed = temp.path() / "b.orbit3d";
    const auto list = temp.path() / "FileList_verify.json";
    struct Case {
        const char* what;
        bool removedWhileFlushed;
        std::function<void()> again;
    };
    const Case cases[] = {
        {"retried", false, [&] { writer().Retry(); }},
        {"the next list", false, [&] { writer().Post(list.string(), Text("again"), {}); }},
        {"removed while flushed", true, [&] { writer().Retry(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        updatetest::FailingFiles files;
        for (const auto& f : {kept, removed}) base::WriteAllText(f, "bytes");
        std::filesystem::remove(list);
        files.Fail(Op::Write, "FileList_verify.json", ENOSPC);
        writer().Post(list.string(), Text("again"), {kept.string(), removed.string()});
        writer().Drain();
        ASSERT_NE(writer().Failure(), "");

        files.Heal();
        if (c.removedWhileFlushed) {
            const auto flush = UpdateFiles::Current().flushFile;
            UpdateFiles::Current().flushFile = [flush, removed](const std::filesystem::path& path) {
                if (path == removed) std::filesystem::remove(removed);
                flush(path);
            };
        } else {
            std::filesystem::remove(removed);
        }
        const auto before = files.Log().size();
        c.again();
        writer().Drain();
        EXPECT_EQ(writer().Failure(), "");
        EXPECT_EQ(base::TryReadAllText(list).value_or("(none)"), "again");
        const auto ops = files.Log();
        EXPECT_TRUE(std::any_of(ops.begin() + static_cast<std::ptrdiff_t>(before), ops.end(),
                                [&](const auto& e) { return e.op == Op::FlushFile && e.path == kept; }))
            << "the bundle still there is flushed before its record";
        writer().ForgetFailure();
    }
}

}  // namespace
