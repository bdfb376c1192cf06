#include "core/MD5Job.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/Crypto.h"
#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "engine/core/LogCapture.h"

namespace {

constexpr const char* kEmpty = "d41d8cd98f00b204e9800998ecf8427e";

class Md5JobTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& content) {
        base::WriteAllText(temp.path() / name, content);
        return (temp.path() / name).string();
    }
    void TearDown() override { CacheStream::Clear(); }
    base::testing::TempDir temp{"orbit-md5"};
    engine::LogCapture log;
};

TEST_F(Md5JobTest, TextsAndEmptyInputs) {
    EXPECT_EQ(MD5Job::Md5Sum(""), kEmpty);
    EXPECT_EQ(MD5Job::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5Job::Md5Sum("é"), base::Md5Hex(std::string("\xC3\xA9"))) << "UTF-8 bytes";
    EXPECT_EQ(AssetBundleMD5::GenerateSrcAssetsMD5({"a", "b", "c", "d"}, 1, 2), MD5Job::Md5Sum("bc"));
    EXPECT_EQ(AssetBundleMD5::GenerateSrcAssetsMD5({"a"}, 0, 0), kEmpty);
    const std::string empty = Write("empty", "");
    EXPECT_EQ(MD5Job::GenerateFileMD5(empty), kEmpty);
    EXPECT_EQ(MD5Job::GenerateFileMD5Cached(empty), kEmpty);
    EXPECT_EQ(AssetBundleMD5::GetFileSize(empty), 0);
    const std::string missing = (temp.path() / "missing").string();
    EXPECT_EQ(MD5Job::GenerateFileMD5(missing), "");
    EXPECT_EQ(MD5Job::GenerateFileMD5Cached(missing), "");
    EXPECT_EQ(MD5Job::GenerateFileMD5Cached(temp.path().string()), "") << "a folder is no file";
    EXPECT_EQ(AssetBundleMD5::GetFileSize(missing), 0);
    AssetBundleMD5 record;
    EXPECT_EQ(record.MD5, "");
    EXPECT_EQ(record.size, 0);
}

TEST_F(Md5JobTest, TheSharedStreamIsReusedAndHoldsOnlyTheCurrentFile) {
    const std::string big = Write("big", std::string(3 * 1024 * 1024, 'x') + "tail");
    const std::string small = Write("small", "0123456789");
    EXPECT_FALSE(CacheStream::Exists());
    EXPECT_EQ(MD5Job::GenerateFileMD5Cached(big), MD5Job::GenerateFileMD5(big));
    EXPECT_GE(CacheStream::Stream().Capacity(), 3u * 1024 * 1024);
    EXPECT_EQ(MD5Job::GenerateFileMD5Cached(small), MD5Job::Md5Sum("0123456789"));
    EXPECT_EQ(CacheStream::Stream().Length(), 10);
    EXPECT_GE(CacheStream::Stream().Capacity(), 3u * 1024 * 1024) << "grown, never shrunk";
    CacheStream::Clear();
    EXPECT_FALSE(CacheStream::Exists());
    EXPECT_EQ(MD5Job::GenerateFileMD5Cached(small), MD5Job::Md5Sum("0123456789"));
    EXPECT_EQ(CacheStream::Stream().Capacity(), static_cast<std::size_t>(CacheStream::BufferBytes));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    for (const std::string& md5 : {MD5Job::GenerateFileMD5(big), MD5Job::Md5Sum("x")}) {
        EXPECT_EQ(md5.size(), 32u);
        EXPECT_EQ(md5.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
}

// A stream that says it is longer than what it gives: the shape of a file that shrank while it
// was read. The hash must cover the bytes read, never the previous file's leftovers.
class ShortBuf : public std::stringbuf {
public:
    ShortBuf(std::string content, std::streamoff claimed) : std::stringbuf(std::move(content)), claimed_(claimed) {}

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
        if (dir == std::ios_base::end) atEnd_ = true;
        if (atEnd_ && dir != std::ios_base::beg) return pos_type(claimed_ + off);
        return std::stringbuf::seekoff(off, dir, which);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
        atEnd_ = false;
        return std::stringbuf::seekpos(pos, which);
    }

private:
    std::streamoff claimed_;
    bool atEnd_ = false;
};

TEST_F(Md5JobTest, AShortReadIsLoggedAndHashedOverTheBytesRead) {
    MD5Job::GenerateFileMD5Cached(Write("old", std::string(64, 'z')));
    ShortBuf buf("abc", 10);
    std::istream source(&buf);
    MemoryStream* stream = CacheStream::Read(&source);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Length(), 3);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "读取到的长度3,数据流总长度10,二者不一致!!"));
    EXPECT_FALSE(CacheStream::IsBusy());
    EXPECT_EQ(CacheStream::Read(nullptr), nullptr);
    std::istringstream atEnd("");
    EXPECT_EQ(CacheStream::Read(&atEnd), nullptr);
}

TEST_F(Md5JobTest, RunMD5JobKeepsTheOrderAndLeavesMissingFilesEmpty) {
    EXPECT_TRUE(MD5Job::RunMD5Job({}).empty());
    const std::string a = Write("a", "A"), b = Write("b ü", "B");
    const auto md5s = MD5Job::RunMD5Job({a, (temp.path() / "none").string(), b});
    EXPECT_EQ(md5s, (std::vector<std::string>{MD5Job::Md5Sum("A"), "", MD5Job::Md5Sum("B")}));
    std::vector<std::string> many;
    for (int i = 0; i < 37; ++i) many.push_back(Write("f" + std::to_string(i), std::to_string(i)));
    const auto all = MD5Job::RunMD5Job(many);
    for (int i = 0; i < 37; ++i) EXPECT_EQ(all[i], MD5Job::Md5Sum(std::to_string(i))) << i;
    EXPECT_FALSE(CacheStream::Exists()) << "the job never touches the shared stream";
}

// A source that asks for the shared stream while Read is filling it from that source: the
// request is logged as busy and served with the same stream, and the read goes on unharmed.
class ReentrantBuf : public std::stringbuf {
public:
    explicit ReentrantBuf(std::string content) : std::stringbuf(std::move(content)) {}
    bool wasBusy = false;
    MemoryStream* servedDuringRead = nullptr;

protected:
    std::streamsize xsgetn(char* out, std::streamsize n) override {
        wasBusy = CacheStream::IsBusy();
        servedDuringRead = &CacheStream::Stream();
        return std::stringbuf::xsgetn(out, n);
    }
};

TEST_F(Md5JobTest, AskingForTheSharedStreamDuringAReadIsLoggedAsBusyAndServed) {
    MemoryStream& shared = CacheStream::Stream();
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "Stream is busy!!")) << "an idle stream is no fault";
    ReentrantBuf buf("abcdef");
    std::istream source(&buf);
    MemoryStream* stream = CacheStream::Read(&source);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(buf.wasBusy);
    EXPECT_EQ(buf.servedDuringRead, &shared);
    EXPECT_EQ(stream, &shared);
    EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{"Stream is busy!!"});
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream->Data()), static_cast<std::size_t>(stream->Length())), "abcdef");
    EXPECT_FALSE(CacheStream::IsBusy());
    CacheStream::Stream();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << "not busy once the read is over";
}

}  // namespace
