#pragma once
// One worker thread for background file work: extraction steps and HTTP downloads with speed
// reports. Notifications are queued by the worker and delivered on the main thread in the
// manager's frame, to the caller's callback and to the facade's command and view dispatch.
#include <any>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Base.h"

struct ThreadEvent {
    std::string Key;
    std::vector<std::any> evParams;
};

namespace AppFramework {

class ThreadManager : public Manager {
public:
    using Callback = std::function<void(const NotiData&)>;

    ~ThreadManager() override;

    // The callback receives the notifications of every item, including items queued earlier.
    void AddEvent(ThreadEvent event, Callback callback);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Delivers the queued notifications now (the frame does this; tests call it too).
    void DrainNotifications();
    // Stops the worker and waits for it; an item in progress is abandoned.
    void StopWorker();
    bool WorkerRunning() const { return worker_.joinable(); }
    std::size_t PendingEvents();

    // Seconds after which a stalled download gives up.
    static inline long kLowSpeedSeconds = 30;

private:
    void RunWorker();
    void HandleExtract(const std::vector<std::any>& params);
    void HandleDownload(const std::vector<std::any>& params);
    void Queue(NotiData data);

    std::mutex queueLock_;
    std::condition_variable wake_;
    std::deque<ThreadEvent> eventQueue_;
    Callback lastCallback_;

    std::mutex notiLock_;
    std::vector<NotiData> notifications_;

    std::thread worker_;
    std::atomic<bool> stop_{false};
};

// The "0.00 kb/s" speed text; no time elapsed yet reads as no speed rather than a division by 0.
std::string DownloadSpeedText(double bytesReceived, double seconds);

}  // namespace AppFramework
