#include "update/HttpDownloader.h"

#include "engine/core/Debug.h"
#include "engine/core/Jobs.h"
#include "engine/core/Time.h"
#include "engine/web/DownloadHandler.h"
#include "engine/web/WebRequest.h"
#include "net/NetUtil.h"
#include "update/FileDigests.h"

namespace WrenGame::Network {

std::function<std::uint64_t()>& HttpDownloader::TickSource() {
    // The network's tick count, which reads the base library's injectable clock.
    static std::function<std::uint64_t()> source = [] { return ::NetUtil::GetTickCount(); };
    return source;
}

HttpDownloader::HttpDownloader(const std::vector<std::string>& hosts)
    : maxBytes_(engine::DownloadHandlerBuffer::kDefaultMaxBytes), urlQueue_(hosts.begin(), hosts.end()) {}

bool HttpDownloader::StreamTo(const std::string& file, std::uint64_t maxBytes) {
    streamFile_ = file;
    maxBytes_ = maxBytes;
    return true;
}

bool HttpDownloader::IsRequestOver(engine::WebRequest& request) {
    const float p = request.downloadProgress();
    if (p - progress_ > 0.0f) {
        progress_ = p;
        noProgressTime_ = 0.0f;
    } else {
        noProgressTime_ += engine::Time::deltaTime();
    }
    if (noProgressTime_ > kNoProgressSeconds) {
        isTimeout_ = true;
        return true;
    }
    return request.isDone();
}

HttpDownloader::Digester& HttpDownloader::StreamDigester() {
    static Digester digester = [](const std::string& file) { return FileDigests::Hash(file); };
    return digester;
}

namespace {
// Clears the running flag however the cycle ends: finished, or its routine stopped.
struct RunningGuard {
    std::shared_ptr<bool> running;
    ~RunningGuard() { *running = false; }
};
}  // namespace

engine::Routine HttpDownloader::Download(std::string file) {
    // The attempt's request and results are members: a second cycle beside a running one would
    // dispose of the first one's request under it.
    const std::shared_ptr<bool> running = running_;  // the flag outlives this downloader
    bool* busy = running.get();
    while (*busy) co_await engine::WaitUntil([busy] { return !*busy; });
    *running_ = true;
    const RunningGuard guard{running_};
    co_await Cycle(std::move(file));
}

engine::Routine HttpDownloader::Cycle(std::string file) {
    if (urlQueue_.empty()) {
        error_ = "HttpDownloader: no base address";
        isDone_ = true;
        co_return;
    }
    int urlIndex = 0;
    retryCount_ = 0;
    std::string baseUrl = urlQueue_.front();
    std::string url = baseUrl + file;
    constexpr int kAttempts = static_cast<int>(std::size(kRetryWaitSeconds));
    while (true) {
        // The attempt's state lives in members, not in locals across the suspensions.
        waitTimeoutMs_ = kRetryWaitSeconds[retryCount_] * 1000;
        ++retryCount_;
        waitStartTick_ = TickSource()();
        co_await engine::WaitUntil([this] { return TickSource()() >= waitStartTick_ + waitTimeoutMs_; });

        error_.clear();
        isDone_ = false;
        uwr_ = engine::WebRequest::Get(url);
        if (streamFile_.empty()) {
            uwr_->SetDownloadHandler(std::make_shared<engine::DownloadHandlerBuffer>(maxBytes_));
        } else {
            // A failed attempt leaves the file as it was; a body past the limit is a failed attempt.
            // Not flushed here: the update trusts a streamed bundle only once its verification
            // record is written, after one flush of the file system for the whole batch.
            auto file = std::make_shared<engine::DownloadHandlerFile>(streamFile_, false, maxBytes_);
            file->SetFlushOnFinish(false);
            uwr_->SetDownloadHandler(std::move(file));
        }
        progress_ = 0.0f;
        noProgressTime_ = 0.0f;
        isTimeout_ = false;
        uwr_->SendWebRequest();
        co_await engine::WaitUntil([this] { return IsRequestOver(*uwr_); });

        if (isTimeout_) {
            error_ = "HttpDownloader timeout";
        } else if (uwr_->error().empty()) {
            if (streamFile_.empty()) {
                bytes_ = uwr_->downloadHandler()->data();
                isDone_ = true;
            }
        } else {
            error_ = uwr_->error();
        }
        if (!error_.empty()) {
            engine::Debug::LogWarning("[HttpDownloader]" + url + ",error:" + error_ + ",retry:" + std::to_string(retryCount_));
        }
        uwr_->Abort();
        uwr_->Dispose();
        uwr_.reset();

        if (error_.empty()) {
            // A streamed file is hashed on a worker while it is fresh in memory, so its checks on
            // the main thread need not read it again.
            if (!streamFile_.empty()) {
                digest_ = std::make_shared<StreamDigest>();
                engine::JobSystem::ScheduleParallelFor(1, 1, [digest = digest_, file = streamFile_, hash = StreamDigester()](std::size_t) {
                    // Ready whatever the hash does: the download waits for it.
                    try {
                        digest->value = hash(file);
                    } catch (...) {
                        digest->value.reset();
                    }
                    digest->ready.store(true, std::memory_order_release);
                });
                co_await engine::WaitUntil([this] { return digest_->ready.load(std::memory_order_acquire); });
                if (digest_->value) FileDigests::Remember(digest_->value->first, std::move(digest_->value->second));
                digest_.reset();
            }
            isDone_ = true;
            co_return;
        }
        if (retryCount_ < kAttempts) continue;
        // This base address has failed its attempts: it goes to the back of the queue.
        urlQueue_.pop_front();
        urlQueue_.push_back(baseUrl);
        ++urlIndex;
        if (urlIndex >= static_cast<int>(urlQueue_.size())) {
            isDone_ = true;
            co_return;
        }
        retryCount_ = 0;
        baseUrl = urlQueue_.front();
        url = baseUrl + file;
    }
}

void InstallBundleDownloader() {
    BundleDownloaders() = [](std::vector<std::string> hosts) -> std::shared_ptr<IBundleDownloader> {
        return std::make_shared<HttpDownloader>(hosts);
    };
}

}  // namespace WrenGame::Network
