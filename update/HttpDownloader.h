#pragma once
// Fetches one file at a time by HTTP GET from a queue of base addresses: five attempts per base
// address with growing waits between them, an attempt abandoned after more than 10 s without
// progress, and a base address that fails all five moved to the back of the queue. A body is kept
// in memory up to a limit (8 MiB unless set), or streamed to a file up to its declared size; a
// streamed file is not flushed (its user flushes in batches) and its digest is left in
// FileDigests, made on a worker before the download counts as done.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "resources/bundles/AssetBundleDownloadTask.h"
#include "update/FileDigests.h"

namespace engine {
class WebRequest;
}

namespace WrenGame::Network {

class HttpDownloader : public IBundleDownloader {
public:
    explicit HttpDownloader(const std::vector<std::string>& hosts);

    // A routine the engine steps once a frame; nothing is sent before its first step. One cycle
    // runs at a time: a second one waits for the first to end (its caller has read the result
    // by then: an awaiting routine resumes as its child ends) and then runs.
    engine::Routine Download(std::string file) override;

    bool isDone() const override { return isDone_; }
    const std::string& error() const override { return error_; }
    const std::vector<std::uint8_t>& bytes() const override { return bytes_; }
    float progress() const override { return progress_; }
    const std::deque<std::string>& urlQueue() const { return urlQueue_; }
    std::string HeadBase() const override { return urlQueue_.empty() ? std::string() : urlQueue_.front(); }
    void SetMaxBytes(std::uint64_t maxBytes) override { maxBytes_ = maxBytes; }
    bool StreamTo(const std::string& file, std::uint64_t maxBytes) override;

    // Milliseconds since 1970 on the device clock: the waits between attempts are measured on it.
    // Defaults to the base clock; the network code's tick count takes its place when it lands.
    static std::function<std::uint64_t()>& TickSource();
    static constexpr std::uint64_t kRetryWaitSeconds[5] = {0, 1, 2, 4, 8};
    static constexpr float kNoProgressSeconds = 10.0f;
    // What hashes a streamed file on a job worker (FileDigests::Hash; tests make it fail). Its
    // failure, a throw included, only leaves the digest to the checks that follow.
    using Digester = std::function<std::optional<std::pair<FileDigests::Stamp, std::string>>(const std::string&)>;
    static Digester& StreamDigester();

private:
    bool IsRequestOver(engine::WebRequest& request);
    engine::Routine Cycle(std::string file);

    std::vector<std::uint8_t> bytes_;
    std::uint64_t maxBytes_;
    std::string streamFile_;  // empty: in memory
    std::string error_;
    bool isDone_ = false;
    float progress_ = 0.0f;
    std::deque<std::string> urlQueue_;
    std::uint64_t waitStartTick_ = 0;
    std::uint64_t waitTimeoutMs_ = 0;
    std::shared_ptr<engine::WebRequest> uwr_;
    // A streamed file's digest, made on a worker (shared with it: the worker may outlive us).
    struct StreamDigest {
        std::optional<std::pair<FileDigests::Stamp, std::string>> value;
        std::atomic<bool> ready{false};
    };
    std::shared_ptr<StreamDigest> digest_;
    // A cycle runs (shared with the cycle's guard, which may outlive this downloader).
    std::shared_ptr<bool> running_ = std::make_shared<bool>(false);
    int retryCount_ = 0;
    float noProgressTime_ = 0.0f;
    bool isTimeout_ = false;
};

// Makes the bundle loader's downloads go through HttpDownloader.
void InstallBundleDownloader();

}  // namespace WrenGame::Network
