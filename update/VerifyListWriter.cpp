#include "update/VerifyListWriter.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/DebugLog.h"
#include "update/UpdateFiles.h"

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

void VerifyListWriter::Post(std::string target, Text text, std::vector<std::string> files, bool durable) {
    std::unique_lock<std::mutex> lock(mutex_);
    LogFailure(lock);
    Queue(Job{std::move(target), std::move(text), std::move(files), durable}, lock);
}

void VerifyListWriter::Queue(Job job, std::unique_lock<std::mutex>& lock) {
    // The bundles of a failed write are not on the disk for sure: the next list flushes them first.
    if (failed_ && failed_->target == job.target) {
        job.files.insert(job.files.begin(), failed_->files.begin(), failed_->files.end());
        job.durable = job.durable || failed_->durable;
        failed_.reset();
    }
    if (next_ && next_->target == job.target) {
        next_->files.insert(next_->files.end(), job.files.begin(), job.files.end());
        next_->text = std::move(job.text);
        next_->durable = next_->durable || job.durable;
    } else {
        if (next_) idle_.wait(lock, [&] { return !next_; });
        next_ = std::move(job);
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    lock.unlock();
    wake_.notify_one();
    lock.lock();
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

std::string VerifyListWriter::Failure() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

void VerifyListWriter::Retry() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!failed_ || next_) return;
    Job job = std::move(*failed_);
    failed_.reset();
    Queue(std::move(job), lock);
}

void VerifyListWriter::ForgetFailure() {
    const std::lock_guard<std::mutex> lock(mutex_);
    failed_.reset();
    failure_.clear();
    failureLogged_ = true;
}

void VerifyListWriter::LogFailure(std::unique_lock<std::mutex>& lock) {
    if (failureLogged_) return;
    failureLogged_ = true;
    const std::string failure = failure_;
    lock.unlock();
    DebugLog::LogE("[ResUpdate]verification list not written: {0}", failure);
    lock.lock();
}

namespace {

bool Gone(const std::filesystem::path& path) {
    std::error_code ec;
    return !std::filesystem::exists(path, ec) && !ec;
}

// Flushes the files still there and forgets the others. A file removed meanwhile (a bundle found
// damaged) took its record with it, so nothing waits for its bytes: it counts as flushed, or a
// write that failed once would fail on it for ever.
void FlushPresent(std::vector<std::string>& files) {
    const auto forgetGone = [&files] { std::erase_if(files, [](const std::string& file) { return Gone(file); }); };
    forgetGone();
    try {
        UpdateFiles::Flush(files);
    } catch (const base::IoError& e) {
        // Removed between the look and its flush: once more without it.
        if (e.path().empty() || !Gone(e.path())) throw;
        forgetGone();
        UpdateFiles::Flush(files);
    }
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
            FlushPresent(job.files);
            UpdateFiles::Write(job.target, job.text(), job.durable ? base::FileSync::Synced : base::FileSync::Unsynced);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        lock.lock();
        busy_ = false;
        if (failure.empty()) {
            if (!failed_) failure_.clear();
        } else {
            failure_ = std::move(failure);
            failureLogged_ = false;
            // A list queued meanwhile replaces this one: it flushes this one's files too.
            if (next_ && next_->target == job.target) {
                next_->files.insert(next_->files.begin(), job.files.begin(), job.files.end());
                next_->durable = next_->durable || job.durable;
            } else {
                failed_ = std::move(job);
            }
        }
        idle_.notify_all();
    }
}
