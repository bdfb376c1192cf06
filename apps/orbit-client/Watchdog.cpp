/*
 * Hooks on the frame loop's phases bump a beat counter, and a second thread polls it, ending the
 * process once the count has stood still for the timeout. Progress passes between the two through
 * atomics; the mutex and condition variable serve to wake the thread for a normal stop. A beat
 * marks a phase whose hooks are running, so the report names the work that follows it.
 */
#include "apps/orbit-client/Watchdog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "apps/orbit-client/RunnerOptions.h"

namespace runner {

namespace {

// What runs after each phase's hooks: the part of the frame a loop stuck there is in.
const char* AfterPhase(int phase) {
    switch (static_cast<engine::Phase>(phase)) {
        case engine::Phase::FrameStart: return "the fixed steps (FixedUpdate)";
        case engine::Phase::FixedStep: return "FixedUpdate";
        case engine::Phase::AfterFixedUpdate: return "the fixed-step routines";
        case engine::Phase::BeforeUpdate: return "Start or Update (the update beats)";
        case engine::Phase::AfterUpdate: return "the routines and invokes";
        case engine::Phase::AfterLateUpdate: return "LateUpdate's followers";
        case engine::Phase::BeforeGUI: return "OnGUI";
        case engine::Phase::EndOfFrame: return "the frame-start hooks";
    }
    return "the frame's start";
}

}  // namespace

Watchdog::Watchdog(double timeoutSeconds) : timeout_(timeoutSeconds) {
    // No hooks and no thread: the destructor then finds thread_ not joinable and returns at once.
    if (timeout_ <= 0) return;
    auto& runtime = engine::Runtime::Instance();
    for (int p = 0; p < engine::kHookPhaseCount; ++p) {
        auto phase = static_cast<engine::Phase>(p);
        hooks_.push_back(runtime.AddHook(phase, [this, phase] { Beat(phase); }));
    }
    thread_ = std::thread([this] { Watch(); });
}

Watchdog::~Watchdog() {
    if (!thread_.joinable()) return;
    {
        // Under the mutex, so the change cannot fall between the thread's test of stop_ and its
        // sleep, where the notify would be missed.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    for (auto id : hooks_) engine::Runtime::Instance().RemoveHook(id);
}

void Watchdog::SetStage(const char* stage) {
    // Only the pointer is kept, so the text must outlive its use in a report, as a string literal
    // does.
    stage_ = stage;
    phase_ = -1;
    beats_.fetch_add(1, std::memory_order_relaxed);
}

void Watchdog::Beat(engine::Phase phase) {
    phase_.store(static_cast<int>(phase), std::memory_order_relaxed);
    frame_.store(engine::Runtime::Instance().frame(), std::memory_order_relaxed);
    beats_.fetch_add(1, std::memory_order_relaxed);
}

std::string Watchdog::Report() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", timeout_);
    std::string text = "orbit-client: the watchdog stopped the run: nothing moved for " + std::string(seconds) +
                       " s (--frame-timeout) in " + stage_.load() + ", frame " + std::to_string(frame_.load());
    int phase = phase_.load();
    text += phase < 0 ? std::string(", before its first phase") : std::string(", stuck in ") + AfterPhase(phase);
    return text + "; a script does not return (an endless loop?)\n";
}

void Watchdog::Watch() {
    using clock = std::chrono::steady_clock;
    const auto limit = std::chrono::duration<double>(timeout_);
    // A quarter of the timeout, at most 0.1 s: 0.2 s polls every 0.05 s, 10 s every 0.1 s. The
    // stall is timed from the poll that noticed the last beat, so the stop can come a little after
    // the timeout.
    const auto poll = std::chrono::duration<double>(std::min(0.1, timeout_ / 4));
    std::uint64_t seen = beats_.load();
    auto since = clock::now();
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, poll, [this] { return stop_; })) {
        std::uint64_t now = beats_.load();
        if (now != seen) {
            seen = now;
            since = clock::now();
        } else if (clock::now() - since >= limit) {
            std::string report = Report();
            std::fputs(report.c_str(), stderr);
            std::fflush(stderr);
            // The stuck frame holds the main thread: no unwinding, no exit handlers.
            std::_Exit(kHungExitCode);
        }
    }
}

}  // namespace runner
