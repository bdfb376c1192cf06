#pragma once
// Writes the verification list off the main thread, each time only after the bundles it newly
// records have reached the disk (each file's bytes, then its folder's entry for its rename): a
// record on disk always stands for a bundle's whole bytes, and a crash loses only records not yet
// written, whose bundles the next start checks and fetches again. So no bundle waits for a flush
// of its own on the main thread.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class VerifyListWriter {
public:
    static VerifyListWriter& Instance();
    ~VerifyListWriter();

    // Queues a write of the text `text` makes (on the writer's thread) over `target` once `files`
    // are on the disk (a file gone by then counts as flushed: its record went with it, as a damaged
    // bundle's does). A write still queued is replaced by this one, which flushes its files too;
    // so does a write that failed (its files are flushed before the next list). A durable write
    // flushes the list itself too (a list that drops records must not come back after a crash).
    using Text = std::function<std::string()>;
    void Post(std::string target, Text text, std::vector<std::string> files, bool durable = false);
    // Returns once every queued write is done; a write that failed is logged here.
    void Drain();
    // Every queued write is done (a failed one logged), without waiting.
    bool Idle();
    // Why the last write failed ("" when it did not, or a later one succeeded): it stays until
    // Retry or a later write succeeds, so whoever waits for the list can tell the player.
    std::string Failure();
    // Queues the failed write again (nothing when none failed or one is queued).
    void Retry();
    // Forgets a failed write (the cache it was for is gone, or a fresh process for tests).
    void ForgetFailure();

private:
    struct Job {
        std::string target;
        Text text;
        std::vector<std::string> files;
        bool durable = false;
    };
    VerifyListWriter() = default;
    void Run();
    void LogFailure(std::unique_lock<std::mutex>& lock);
    void Queue(Job job, std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> next_;
    std::optional<Job> failed_;
    bool busy_ = false;
    bool stop_ = false;
    std::string failure_;
    bool failureLogged_ = true;
    std::thread worker_;
};
