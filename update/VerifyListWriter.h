#pragma once
// Writes the verification list off the main thread, each time only after the bundles it newly
// records have reached the disk: a record on disk always stands for a bundle's whole bytes, and a
// crash loses only records not yet written, whose bundles the next start checks and fetches again.
// So no bundle waits for a flush of its own on the main thread.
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
    // are on the disk. A write still queued is replaced by this one, which flushes its files too.
    using Text = std::function<std::string()>;
    void Post(std::string target, Text text, std::vector<std::string> files);
    // Returns once every queued write is done; a write that failed is logged here.
    void Drain();
    // Every queued write is done (a failed one logged), without waiting.
    bool Idle();

private:
    struct Job {
        std::string target;
        Text text;
        std::vector<std::string> files;
    };
    VerifyListWriter() = default;
    void Run();
    void LogFailure(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> next_;
    bool busy_ = false;
    bool stop_ = false;
    std::string failure_;
    std::thread worker_;
};
