#include "update/VerifyListWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "base/Files.h"
#include "core/DebugLog.h"

VerifyListWriter& VerifyListWriter::Instance() {
    static VerifyListWriter writer;
    return writer;
}

VerifyListWriter::~VerifyListWriter() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void VerifyListWriter::Post(std::string target, Text text, std::vector<std::string> files) {
    std::unique_lock<std::mutex> lock(mutex_);
    LogFailure(lock);
    if (next_ && next_->target == target) {
        next_->files.insert(next_->files.end(), files.begin(), files.end());
        next_->text = std::move(text);
    } else {
        if (next_) idle_.wait(lock, [&] { return !next_; });
        next_ = Job{std::move(target), std::move(text), std::move(files)};
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    lock.unlock();
    wake_.notify_one();
}

void VerifyListWriter::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return !next_ && !busy_; });
    LogFailure(lock);
}

bool VerifyListWriter::Idle() {
    std::unique_lock<std::mutex> lock(mutex_);
    LogFailure(lock);
    return !next_ && !busy_;
}

void VerifyListWriter::LogFailure(std::unique_lock<std::mutex>& lock) {
    if (failure_.empty()) return;
    std::string failure = std::move(failure_);
    failure_.clear();
    lock.unlock();
    DebugLog::LogE("[ResUpdate]verification list not written: {0}", failure);
    lock.lock();
}

namespace {

// One flush of the file system for the whole batch: the bundles' bytes reach the disk together,
// at the cost of one flush where a flush per bundle took longer than the bundles' downloads.
void FlushFiles(const std::vector<std::string>& files) {
    if (files.empty()) return;
    const int fd = ::open(files.front().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + files.front());
    const int rc = ::syncfs(fd);
    ::close(fd);
    if (rc != 0) throw std::runtime_error("cannot flush " + files.front());
}

}  // namespace

void VerifyListWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return next_ || stop_; });
        if (!next_) return;
        Job job = std::move(*next_);
        next_.reset();
        busy_ = true;
        lock.unlock();
        std::string failure;
        try {
            FlushFiles(job.files);
            base::CreateDirectories(std::filesystem::path(job.target).parent_path());
            base::WriteFileAtomic(job.target, job.text(), base::FileSync::Unsynced);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        lock.lock();
        busy_ = false;
        if (!failure.empty()) failure_ = std::move(failure);
        idle_.notify_all();
    }
}
