#pragma once
// The update's file operations with chosen ones failing as a full disk, a refused permission or a
// read-only folder would (base::IoError with the system's text), and a log of every operation in
// the order it ran, for tests of what the update does when a write fails and of its flush order.
// Installed for the object's life; the real operations run otherwise.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "base/Files.h"
#include "update/UpdateFiles.h"

namespace updatetest {

class FailingFiles {
public:
    enum class Op { Write, Move, FlushFile, FlushFolder, Remove };

    FailingFiles() {
        const UpdateFiles::Ops real = UpdateFiles::Defaults();
        UpdateFiles::Ops& ops = UpdateFiles::Current();
        ops.write = [this, real](const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::size_t chunk,
                                 base::FileSync sync) {
            Note(Op::Write, path);
            real.write(path, bytes, chunk, sync);
        };
        ops.move = [this, real](const std::filesystem::path& from, const std::filesystem::path& to) {
            Note(Op::Move, to);
            real.move(from, to);
        };
        ops.flushFile = [this, real](const std::filesystem::path& path) {
            Note(Op::FlushFile, path);
            real.flushFile(path);
        };
        ops.flushFolder = [this, real](const std::filesystem::path& path) {
            Note(Op::FlushFolder, path);
            real.flushFolder(path);
        };
        ops.remove = [this, real](const std::filesystem::path& path) {
            Note(Op::Remove, path);
            real.remove(path);
        };
    }
    ~FailingFiles() { UpdateFiles::Current() = UpdateFiles::Defaults(); }
    FailingFiles(const FailingFiles&) = delete;
    FailingFiles& operator=(const FailingFiles&) = delete;

    // The `nth` (from 1) operation `op` on a path whose file name is `name` fails with `error`,
    // and every later one too until Heal.
    void Fail(Op op, std::string name, int error, int nth = 1) {
        const std::lock_guard<std::mutex> lock(mutex_);
        op_ = op;
        name_ = std::move(name);
        error_ = error;
        nth_ = nth;
        seen_ = 0;
        armed_ = true;
    }
    // The failure set by Fail waits for an operation `op` on a file named `name` (which itself
    // runs): a fault met at one step of a sequence of like operations.
    void ArmAfter(Op op, std::string name) {
        const std::lock_guard<std::mutex> lock(mutex_);
        armed_ = false;
        armOp_ = op;
        armName_ = std::move(name);
    }
    // Every write, move and delete in `folder` (or below it) fails with `error` until Heal: the
    // folder turned read-only or its disk full.
    void FailIn(std::filesystem::path folder, int error) {
        const std::lock_guard<std::mutex> lock(mutex_);
        folder_ = std::move(folder).lexically_normal();
        folderError_ = error;
    }
    void Heal() {
        const std::lock_guard<std::mutex> lock(mutex_);
        error_ = 0;
        folderError_ = 0;
    }
    int Failures() const { return failures_.load(); }

    struct Entry {
        Op op;
        std::filesystem::path path;
    };
    std::vector<Entry> Log() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return log_;
    }

private:
    // Operations run on the list's writer thread as well as the main thread.
    void Note(Op op, const std::filesystem::path& path) {
        std::unique_lock<std::mutex> lock(mutex_);
        log_.push_back({op, path});
        int error = 0;
        if (folderError_ != 0 && (op == Op::Write || op == Op::Move || op == Op::Remove) && In(path, folder_)) {
            error = folderError_;
        } else if (error_ != 0 && armed_ && op == op_ && path.filename() == name_ && ++seen_ >= nth_) {
            error = error_;
        }
        if (!armed_ && op == armOp_ && path.filename() == armName_) armed_ = true;
        if (error == 0) return;
        lock.unlock();
        ++failures_;
        throw base::IoError(std::string(op == Op::Remove ? "Cannot delete '" : "Cannot write '") + path.string() + "': " +
                                std::strerror(error),
                            path);
    }
    static bool In(const std::filesystem::path& path, const std::filesystem::path& folder) {
        const std::filesystem::path normal = path.lexically_normal();
        auto [end, at] = std::mismatch(folder.begin(), folder.end(), normal.begin(), normal.end());
        return end == folder.end() || (std::next(end) == folder.end() && end->empty());
    }

    mutable std::mutex mutex_;
    std::vector<Entry> log_;
    Op op_ = Op::Write;
    std::string name_;
    int error_ = 0;
    int nth_ = 1;
    int seen_ = 0;
    bool armed_ = true;
    Op armOp_ = Op::Write;
    std::string armName_;
    std::filesystem::path folder_;
    int folderError_ = 0;
    std::atomic<int> failures_{0};
};

}  // namespace updatetest
