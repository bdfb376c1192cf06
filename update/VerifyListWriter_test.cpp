#include "update/VerifyListWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Files.h"
#include "core/DebugLog.h"
#include "core/testing/TestSupport.h"

namespace {

VerifyListWriter::Text Text(std::string text) {
    return [text] { return text; };
}

class VerifyListWriterTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        DebugLog::SetEnableState(true, false);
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
    // A folder that cannot be made (a file stands in its place), and a bundle that cannot be opened.
    writer().Post((file / "list.json").string(), Text("list"), {});
    writer().Drain();
    writer().Post((temp.path() / "list.json").string(), Text("list"), {(temp.path() / "gone").string()});
    writer().Drain();
    const auto errors = log.Messages(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& e : errors) EXPECT_TRUE(e.starts_with("[ResUpdate]verification list not written: ")) << e;
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "list.json"));
}

}  // namespace
