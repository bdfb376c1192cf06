#pragma once
// MD5 texts of files and texts (32 lower-case hex digits), the shared stream through which the
// start-up verification hashes files one after another, a parallel job that hashes many files on
// the engine's workers, and the record of one file-list entry.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


// A growable in-memory byte stream: its buffer keeps the largest size it was given.
class MemoryStream {
public:
    explicit MemoryStream(std::size_t capacity) { buffer_.reserve(capacity); }
    std::size_t Capacity() const { return buffer_.capacity(); }
    std::int64_t Length() const { return static_cast<std::int64_t>(length_); }
    // Grows the buffer when needed; never shrinks it.
    void SetLength(std::size_t length) {
        if (length > buffer_.size()) buffer_.resize(length);
        length_ = length;
    }
    std::int64_t Position() const { return static_cast<std::int64_t>(position_); }
    void SetPosition(std::size_t position) { position_ = position; }
    std::uint8_t* Data() { return buffer_.data(); }
    const std::uint8_t* Data() const { return buffer_.data(); }

private:
    std::vector<std::uint8_t> buffer_;
    std::size_t length_ = 0;
    std::size_t position_ = 0;
};

class CacheStream {
public:
    static constexpr std::int32_t BufferBytes = 1048576;
    static bool IsBusy() { return busy_; }
    // The shared stream, made with capacity BufferBytes when there is none.
    static MemoryStream& Stream();
    // The shared stream holding the source's remaining bytes from position 0, or null when the
    // source is null or already at its end. A source that ends early is read to its end: the
    // stream then holds only the bytes read (after an error line).
    static MemoryStream* Read(std::istream* source);
    static void Clear();
    static bool Exists() { return stream_ != nullptr; }

private:
    static inline std::unique_ptr<MemoryStream> stream_;
    static inline bool busy_ = false;
};

class MD5Job {
public:
    static std::string GenerateFileMD5(const std::string& path);
    static std::string GenerateFileMD5Cached(const std::string& path);
    static std::string Md5Sum(std::string_view text);
    // One MD5 text per path, in order (the empty text for a missing file), hashed on the
    // engine's workers in batches of 4; blocks until all are done.
    static std::vector<std::string> RunMD5Job(const std::vector<std::string>& paths);

    void Execute(std::size_t index);

    // The job description: narrow copies of the paths in, of the MD5 texts out.
    std::vector<std::unique_ptr<std::string>> files;
    std::vector<std::unique_ptr<std::string>> MD5s;

private:
    static std::string HashBytes(const std::uint8_t* data, std::size_t size);
    static std::string HashStream(const MemoryStream& stream);
};

class AssetBundleMD5 {
public:
    std::string name;
    std::int64_t size = 0;
    std::string MD5;

    static std::int64_t GetFileSize(const std::string& path);
    static std::string GenerateSrcAssetsMD5(const std::vector<std::string>& texts, int start, int count);
};
