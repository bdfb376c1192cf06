/*
 * Runs queued events on one worker thread and hands the results back to the main thread. AddEvent
 * fills eventQueue_, RunWorker takes events in order and calls the handler for their key, and the
 * handlers put notifications into a second queue that Update drains each frame. Each queue has its
 * own lock, and neither is held while a download or a callback runs. stop_ ends the wait, the loop
 * and a running transfer, so StopWorker can join.
 */
#include "core/ThreadManager.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <curl/curl.h>

#include "base/Files.h"
#include "base/Format.h"
#include "core/DebugLog.h"
#include "core/Util.h"
#include "engine/core/Debug.h"

namespace AppFramework {

namespace {

std::string Text(const std::any& a) {
    if (auto* s = std::any_cast<std::string>(&a)) return *s;
    // A string literal put into a std::any is stored as const char*, so it needs its own case; a
    // null pointer reads as empty text.
    if (auto* c = std::any_cast<const char*>(&a)) return *c ? *c : "";
    return BodyText(a);
}

// Download targets from outside stay under the data path: a relative path is taken below it, an
// absolute one must already lie inside it.
std::optional<std::filesystem::path> ResolveTarget(const std::string& local) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(Util::DataPath()).lexically_normal();
    fs::path p(local);
    if (p.is_relative()) return base::SafeJoin(root, local);
    // Normalised before comparing, so ".." steps cannot hide behind a matching prefix: with root
    // /data, /data/a/../../etc becomes /etc, which is "../etc" from the root and refused. The root
    // itself (".") is refused too, as it is no file name.
    fs::path norm = p.lexically_normal();
    auto rel = norm.lexically_relative(root);
    if (rel.empty() || rel.native().starts_with("..") || rel == ".") return std::nullopt;
    return norm;
}

// State that the curl callbacks receive through their user pointer. It lives on HandleDownload's
// stack, which outlasts the blocking transfer.
struct Transfer {
    ThreadManager* owner;
    std::atomic<bool>* stop;
    std::function<void(double, double)> progress;
    std::FILE* file = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    // curl expects the number of bytes taken; a smaller number, as on a full disk, makes it fail
    // the transfer.
    return std::fwrite(data, size, count, t->file) * size;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->stop->load()) return 1;  // aborts the transfer
    // Nothing is reported before the first body byte has arrived.
    if (now > 0) t->progress(static_cast<double>(now), static_cast<double>(total));
    return 0;
}

}  // namespace

std::string DownloadSpeedText(double bytesReceived, double seconds) {
    // 2048 bytes in 2 s: 2048 / 1024 / 2 = 1.00 kb/s.
    double speed = seconds > 0.0 ? bytesReceived / 1024.0 / seconds : 0.0;
    return base::Format("{0} kb/s", base::FormatValue(speed, "0.00"));
}

// Destroying a std::thread that is still joinable terminates the program, and the worker uses this
// object's members, so it must be joined first.
ThreadManager::~ThreadManager() { StopWorker(); }

void ThreadManager::Awake() {}

void ThreadManager::Start() {
    static std::once_flag curlInit;
    // curl's global set-up is done once per process, before a worker can create a handle.
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (worker_.joinable()) return;
    // Cleared before the thread starts, or a worker restarted after StopWorker would leave at
    // once. Events still queued from before are then processed.
    stop_ = false;
    worker_ = std::thread([this] { RunWorker(); });
}

void ThreadManager::OnDestroy() { StopWorker(); }

void ThreadManager::StopWorker() {
    stop_ = true;
    wake_.notify_all();
    // The joinable test makes repeated calls harmless. Never call this from the worker itself,
    // since a thread cannot join itself.
    if (worker_.joinable()) worker_.join();
}

void ThreadManager::AddEvent(ThreadEvent event, Callback callback) {
    {
        std::lock_guard<std::mutex> guard(queueLock_);
        // Replaces the callback for everything not yet delivered, under the lock that
        // DrainNotifications takes to copy it.
        lastCallback_ = std::move(callback);
        eventQueue_.push_back(std::move(event));
    }
    wake_.notify_one();
}

std::size_t ThreadManager::PendingEvents() {
    std::lock_guard<std::mutex> guard(queueLock_);
    return eventQueue_.size();
}

void ThreadManager::RunWorker() {
    while (!stop_) {
        ThreadEvent event;
        {
            std::unique_lock<std::mutex> lock(queueLock_);
            // Waits instead of polling; the timeout keeps the loop responsive to the stop flag.
            wake_.wait_for(lock, std::chrono::milliseconds(50), [&] { return stop_ || !eventQueue_.empty(); });
            // Stopping wins over pending work; events left in the queue stay there.
            if (stop_) return;
            if (eventQueue_.empty()) continue;
            event = std::move(eventQueue_.front());
            eventQueue_.pop_front();
        }
        // Handlers run without the queue lock, so AddEvent does not wait for a download. An
        // exception is logged here because one escaping the thread function would end the program.
        // An event with an unknown key is dropped silently.
        try {
            if (event.Key == NotiConst::UPDATE_EXTRACT) {
                HandleExtract(event.evParams);
            } else if (event.Key == NotiConst::UPDATE_DOWNLOAD) {
                HandleDownload(event.evParams);
            }
        } catch (const std::exception& e) {
            engine::Debug::LogError(e.what());
        }
    }
}

void ThreadManager::HandleExtract(const std::vector<std::any>& params) {
    engine::Debug::LogWarning("Thread evParams: >>" + std::to_string(params.size()));
    Queue(NotiData(NotiConst::UPDATE_DOWNLOAD, {}));
}

void ThreadManager::HandleDownload(const std::vector<std::any>& params) {
    // Caught and logged in RunWorker; no failure notification follows.
    if (params.size() < 2) throw std::runtime_error("ThreadManager: a download needs a URL and a local path");
    const std::string url = Text(params[0]);
    const std::string local = Text(params[1]);
    auto target = ResolveTarget(local);
    if (!target) {
        DebugLog::LogE("[ThreadManager] refused download target outside the data path: {0}", local);
        Queue(NotiData(NotiConst::UPDATE_DOWNLOAD_FAILED, local));
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(target->parent_path(), ec);
    // The body goes to a sibling file and is renamed once complete, so the target name never shows
    // a partial download. Being in the same folder keeps the rename within one filesystem.
    const std::string part = target->string() + ".part";

    Transfer t{this, &stop_, {}, std::fopen(part.c_str(), "wb")};
    if (t.file == nullptr) {
        DebugLog::LogE("[ThreadManager] cannot write {0}", part);
        Queue(NotiData(NotiConst::UPDATE_DOWNLOAD_FAILED, local));
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    t.progress = [&](double now, double total) {
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        Queue(NotiData(NotiConst::UPDATE_PROGRESS, DownloadSpeedText(now, secs)));
        (void)total;
    };

    CURL* curl = curl_easy_init();
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // Redirects are followed, so their protocols are restricted as well as that of the first URL.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for timeouts, which are unsuitable outside a single-threaded
    // program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // Gives up when the speed stays below 1 byte per second for kLowSpeedSeconds; a slow but
    // moving download has no overall time limit.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t got = 0, total = -1;
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &got);
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    curl_easy_cleanup(curl);
    // Closed before the rename, since closing flushes the last buffered bytes and may be the first
    // step to report a write error.
    bool closed = std::fclose(t.file) == 0;

    // curl also returns CURLE_OK for an HTTP error such as 404, hence the status test. A total of
    // -1 means the server gave no length, so there is no size to compare.
    bool ok = rc == CURLE_OK && status >= 200 && status < 300 && closed && (total < 0 || got == total);
    if (ok) {
        std::filesystem::rename(part, *target, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(part, ec);
        std::string why = rc != CURLE_OK ? std::string(error[0] ? error : curl_easy_strerror(rc))
                                         : "HTTP " + std::to_string(status);
        DebugLog::LogE("[ThreadManager] download failed: {0} ({1})", url, why);
        Queue(NotiData(NotiConst::UPDATE_DOWNLOAD_FAILED, local));
        return;
    }
    // Carries the path as the caller wrote it, not the resolved one, so the caller can match it to
    // the request.
    Queue(NotiData(NotiConst::UPDATE_DOWNLOAD, local));
}

void ThreadManager::Queue(NotiData data) {
    std::lock_guard<std::mutex> guard(notiLock_);
    notifications_.push_back(std::move(data));
}

void ThreadManager::Update() { DrainNotifications(); }

void ThreadManager::DrainNotifications() {
    std::vector<NotiData> batch;
    {
        std::lock_guard<std::mutex> guard(notiLock_);
        // Swapped out so that delivery runs unlocked: the worker can keep queueing, and a callback
        // may call AddEvent without deadlock. Notifications that arrive meanwhile wait for the
        // next drain.
        batch.swap(notifications_);
    }
    Callback callback;
    {
        std::lock_guard<std::mutex> guard(queueLock_);
        callback = lastCallback_;
    }
    for (const auto& n : batch) {
        if (callback) callback(n);
        // The facade gets each notification, with or without a callback.
        FacadeInstance().SendMessageCommand(n.evName, n.evParam);
    }
}

}  // namespace AppFramework
