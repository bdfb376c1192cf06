#pragma once
// The runner's watchdog: a script that never returns (an endless loop in Main, a beat or a routine)
// would hang the frame loop with no word. A thread watches the frame loop's phases go by; when
// none has passed for the timeout, it prints the frame and the phase the loop stuck in and ends
// the process with kHungExitCode (the stuck thread cannot be unwound).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"

namespace runner {

class Watchdog {
public:
    // A timeout of 0 (or less) watches nothing.
    explicit Watchdog(double timeoutSeconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // What the runner is doing, for the report: "start-up", "the frames", "shutdown". Counts as
    // progress.
    void SetStage(const char* stage);

    // The report for a loop stuck now (used by the thread; public for its tests).
    std::string Report() const;

private:
    void Beat(engine::Phase phase);
    void Watch();

    const double timeout_;
    std::atomic<std::uint64_t> beats_{0};
    std::atomic<int> phase_{-1};
    std::atomic<std::uint64_t> frame_{0};
    std::atomic<const char*> stage_{"start-up"};
    std::vector<engine::Runtime::HookId> hooks_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace runner
