/*
 * Measures an action over many runs in wall-clock and thread CPU time and logs totals and
 * averages. Separately, it keeps a list of open stopwatches: StartTime adds one and returns its
 * id, and StopTime removes the one with that id. Each of these entry points first asks for the
 * raised priority.
 */
#include "core/CodeTimer.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <vector>

#include "base/Format.h"
#include "core/DebugLog.h"

namespace {
// CPU time of the calling thread only, in units of 100 ns: 1 s and 250 ns give 10000002. Work the
// action hands to other threads is not counted.
std::int64_t ThreadCpu100ns() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec) / 100;
}

// Measurements run at raised priority from the first use on, so other work disturbs them less.
// Without the privilege to raise it the priority stays as it is.
void RaisePriorityOnce() {
    // The static initialiser runs once per process, so the thread-level value goes to the first
    // calling thread alone.
    static const bool done = [] {
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(getpid()), -5);
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -10);
        return true;
    }();
    (void)done;
}

struct Stopwatch {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
// Held by pointer, so a stopwatch keeps its address, and with it its id, when the vector grows or
// closes a gap.
std::vector<std::unique_ptr<Stopwatch>>& watches() {
    static std::vector<std::unique_ptr<Stopwatch>> list;
    return list;
}
}  // namespace

void CodeTimer::Time(const std::string& name, int iterations, const ActionDelegate& action) {
    RaisePriorityOnce();
    // An empty action or name ends the call before anything is logged or run.
    if (!action || name.empty()) return;
    DebugLog::Log("{0}", name);
    auto start = std::chrono::steady_clock::now();
    // Read after the name is logged, so that logging stays out of the figures.
    std::int64_t cpu0 = ThreadCpu100ns();
    for (int i = 0; i < iterations; ++i) action();
    std::int64_t cpu1 = ThreadCpu100ns();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::int64_t ns = (cpu1 - cpu0) * 100;
    // Whole-number division drops the rest: 7 ms over 5 runs shows 1 ms. Zero or negative counts
    // run nothing and show 0.
    std::int64_t perMs = iterations > 0 ? ms / iterations : 0;
    std::int64_t perNs = iterations > 0 ? ns / iterations : 0;
    DebugLog::Log("{0}", "\tTime Elapsed:\t\t" + base::FormatValue(ms, "N0") + "ms");
    DebugLog::Log("{0}", "\tTime Elapsed (one time):" + base::FormatValue(perMs, "N0") + "ms");
    DebugLog::Log("{0}", "\tCPU time:\t\t" + base::FormatValue(ns, "N0") + "ns");
    DebugLog::Log("{0}", "\tCPU time (one time):\t" + base::FormatValue(perNs, "N0") + "ns");
    // No garbage collector here: the one generation never collects.
    DebugLog::Log("{0}", "\tGen 0: \t\t\t0");
}

void CodeTimer::Time(const std::string& name, int iterations, IAction* action) {
    RaisePriorityOnce();
    if (action == nullptr) return;
    // The pointer is only borrowed for this call, and the other overload checks the name.
    Time(name, iterations, [action] { action->Action(); });
}

std::int64_t CodeTimer::StartTime(const std::string&) {
    RaisePriorityOnce();
    watches().push_back(std::make_unique<Stopwatch>());
    // The id is the stopwatch's address, so it is unique only among those still open.
    return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(watches().back().get()));
}

// An unknown or already stopped id changes nothing.
void CodeTimer::StopTime(std::int64_t id, const std::string&) {
    RaisePriorityOnce();
    auto& list = watches();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(it->get())) == id) {
            list.erase(it);
            return;
        }
    }
}

std::size_t CodeTimer::Running() { return watches().size(); }
