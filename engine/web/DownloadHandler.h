#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where a web request puts the body it receives. The request calls ReceiveContentLength once the
// headers are in, ReceiveData for each chunk, then Finish (success or not) exactly once.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    bool isDone() const { return done_; }
    // The whole body; empty for handlers that do not keep it in memory.
    virtual const std::vector<std::uint8_t>& data() const;
    // The body as UTF-8 text (a leading byte-order mark dropped).
    std::string text() const;
    // Non-empty when the handler itself failed (a file that could not be written).
    const std::string& error() const { return error_; }

    // ---- called by the request
    virtual void ReceiveContentLength(std::uint64_t length) { (void)length; }
    // False stops the transfer with a data-processing error.
    virtual bool ReceiveData(const std::uint8_t* bytes, std::size_t count) = 0;
    // `success`: the transfer ended with a response worth keeping. False from here turns the request
    // into a data-processing error.
    virtual bool Finish(bool success);

protected:
    void SetError(std::string error) { error_ = std::move(error); }

private:
    bool done_ = false;
    std::string error_;
};

// Keeps the body in memory, up to `maxBytes`: a body past it (or a Content-Length above it) stops
// the transfer with an error, so a server sending without end cannot fill the memory.
class DownloadHandlerBuffer : public DownloadHandler {
public:
    static constexpr std::uint64_t kDefaultMaxBytes = 8u << 20;

    explicit DownloadHandlerBuffer(std::uint64_t maxBytes = kDefaultMaxBytes) : maxBytes_(maxBytes) {}

    std::uint64_t maxBytes() const { return maxBytes_; }
    const std::vector<std::uint8_t>& data() const override { return data_; }
    void ReceiveContentLength(std::uint64_t length) override;
    bool ReceiveData(const std::uint8_t* bytes, std::size_t count) override;

private:
    std::uint64_t maxBytes_;
    std::uint64_t announced_ = 0;
    std::vector<std::uint8_t> data_;
};

// Streams the body into a temporary file beside `path` and renames it over `path` only when the
// request succeeds, so a broken or refused download never leaves a partial file under the name.
// A body that grows past `maxBytes` stops with an error.
class DownloadHandlerFile : public DownloadHandler {
public:
    explicit DownloadHandlerFile(std::filesystem::path path, bool append = false, std::uint64_t maxBytes = UINT64_MAX);
    ~DownloadHandlerFile() override;

    const std::filesystem::path& path() const { return path_; }
    // Also drop an existing file at `path` when the request fails (default: leave it alone).
    bool removeFileOnAbort() const { return removeFileOnAbort_; }
    void SetRemoveFileOnAbort(bool remove) { removeFileOnAbort_ = remove; }
    // Flush the file to the disk before its rename (default). Off for a caller that flushes its
    // files in batches itself and trusts none of them before that.
    bool flushOnFinish() const { return flushOnFinish_; }
    void SetFlushOnFinish(bool flush) { flushOnFinish_ = flush; }
    std::uint64_t writtenBytes() const { return written_; }

    bool ReceiveData(const std::uint8_t* bytes, std::size_t count) override;
    bool Finish(bool success) override;

private:
    bool Open();
    void CloseAndRemoveTemp();

    std::filesystem::path path_;
    std::filesystem::path temp_;
    std::FILE* file_ = nullptr;
    std::uint64_t written_ = 0;
    std::uint64_t maxBytes_ = UINT64_MAX;
    bool append_ = false;
    bool removeFileOnAbort_ = false;
    bool flushOnFinish_ = true;
    bool failed_ = false;
};

}  // namespace engine
