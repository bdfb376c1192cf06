/*
 * Stores the body of a web request in memory or in a file, within a byte limit. Chunks arrive
 * through ReceiveData, and Finish closes the transfer. A handler reports its own trouble through
 * SetError, and that text makes the base Finish return false. The file handler opens its temporary
 * file at the first chunk, or in Finish when a successful body was empty.
 */
#include "engine/web/DownloadHandler.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

const std::vector<std::uint8_t>& DownloadHandler::data() const {
    static const std::vector<std::uint8_t> empty;
    return empty;
}

std::string DownloadHandler::text() const {
    const auto& bytes = data();
    std::size_t start = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
    return std::string(reinterpret_cast<const char*>(bytes.data()) + start, bytes.size() - start);
}

bool DownloadHandler::Finish(bool success) {
    (void)success;
    done_ = true;
    // A failed transfer alone does not make this false; an error set by the handler does.
    return error_.empty();
}

namespace {

std::string TooLarge(std::uint64_t maxBytes) {
    return "Download larger than its limit of " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

void DownloadHandlerBuffer::ReceiveContentLength(std::uint64_t length) {
    // Kept for the first chunk to refuse; the body is reserved only up to the limit.
    announced_ = length;
    if (length <= maxBytes_) data_.reserve(static_cast<std::size_t>(length));
}

bool DownloadHandlerBuffer::ReceiveData(const std::uint8_t* bytes, std::size_t count) {
    // data_ never grows past maxBytes_, so the subtraction cannot wrap. With a limit of 10 and 8
    // bytes held, a chunk of 3 is refused whole.
    if (announced_ > maxBytes_ || count > maxBytes_ - data_.size()) {
        SetError(TooLarge(maxBytes_));
        return false;
    }
    data_.insert(data_.end(), bytes, bytes + count);
    return true;
}

DownloadHandlerFile::DownloadHandlerFile(fs::path path, bool append, std::uint64_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes), append_(append) {}

DownloadHandlerFile::~DownloadHandlerFile() { CloseAndRemoveTemp(); }

bool DownloadHandlerFile::Open() {
    if (file_ != nullptr) return true;
    // After a failure no second temporary file is tried.
    if (failed_) return false;
    static std::atomic<unsigned> counter{0};
    temp_ = path_;
    // The process id and the counter keep two downloads to the same path from sharing a temporary
    // file.
    temp_ += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    // Appending works on a copy: the old content goes in first and the new bytes after it, so the
    // original is not written to during the transfer.
    if (append_ && fs::exists(path_, ec)) fs::copy_file(path_, temp_, fs::copy_options::overwrite_existing, ec);
    file_ = std::fopen(temp_.c_str(), append_ ? "ab" : "wb");
    if (file_ == nullptr) {
        failed_ = true;
        // Named with the system's reason: a read-only folder or a full disk reads as one.
        SetError("Cannot create download file: " + path_.string() + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool DownloadHandlerFile::ReceiveData(const std::uint8_t* bytes, std::size_t count) {
    // written_ counts what this download wrote, so content copied for an append does not use up
    // the limit.
    if (count > maxBytes_ - std::min(written_, maxBytes_)) {
        failed_ = true;
        SetError(TooLarge(maxBytes_));
        return false;
    }
    if (!Open()) return false;
    if (std::fwrite(bytes, 1, count, file_) != count) {
        failed_ = true;
        SetError("Cannot write download file: " + path_.string() + ": " + std::strerror(errno));
        return false;
    }
    written_ += count;
    return true;
}

void DownloadHandlerFile::CloseAndRemoveTemp() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        std::error_code ec;
        fs::remove(temp_, ec);
        temp_.clear();
    }
}

bool DownloadHandlerFile::Finish(bool success) {
    // An empty body still makes the (empty) file.
    if (success && !failed_) Open();
    if (success && !failed_ && file_ != nullptr) {
        // The data goes to the disk before the rename, so the final name does not appear ahead of
        // its content.
        const bool flushed = std::fflush(file_) == 0 && (!flushOnFinish_ || ::fsync(::fileno(file_)) == 0);
        // errno is saved now because fclose may overwrite it.
        int error = flushed ? 0 : errno;
        const bool closed = std::fclose(file_) == 0;
        if (error == 0 && !closed) error = errno;
        file_ = nullptr;
        std::error_code ec;
        if (flushed && closed) fs::rename(temp_, path_, ec);
        if (ec) error = ec.value();
        // Named, so a full disk reads as one.
        if (!flushed || !closed || ec) SetError("Cannot write download file: " + path_.string() + ": " + std::strerror(error));
        else temp_.clear();  // renamed: nothing left to remove
    } else if (!success && removeFileOnAbort_) {
        std::error_code ec;
        fs::remove(path_, ec);
    }
    // Does nothing after a successful rename; otherwise it deletes the partial file.
    CloseAndRemoveTemp();
    return DownloadHandler::Finish(success);
}

}  // namespace engine
