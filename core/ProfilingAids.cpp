/*
 * Implements the development measurements. KVProfiler turns frame durations into a rate and reads
 * the process's memory size; CodeTimer runs an action repeatedly and logs wall and CPU time.
 * LuaProfiler keeps script samples as a stack of open entries plus one total per id, where the id
 * is the name's index in its list. The stopwatches and the samples live in function-local statics,
 * so they are shared by the whole process.
 */
#include "core/ProfilingAids.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/Format.h"
#include "core/DebugLog.h"
#include "core/Facade.h"
#include "core/GameManager.h"
#include "core/ManagerName.h"
#include "engine/core/GUI.h"
#include "engine/core/Time.h"

namespace {
// Equals 1 / 1048576, so multiplying a byte count by it gives MiB.
constexpr float kMiB = 9.5367431640625e-07f;

// Resident and total virtual size of the process in bytes.
std::pair<double, double> ProcessMemory() {
    // The first field is the total size and the second the resident size, both in pages, while the
    // returned pair puts resident first. With 4096-byte pages, "300 100" gives {409600, 1228800}.
    // An unreadable file gives zeros.
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    double page = static_cast<double>(sysconf(_SC_PAGESIZE));
    return {resident * page, pages * page};
}

// CPU time of the calling thread in units of 100 ns: 2 s and 500 ns give 20000005. Time spent
// sleeping or in other threads does not count.
std::int64_t ThreadCpu100ns() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec) / 100;
}

// Measurements run at raised priority from the first use on, so other work disturbs them less.
// Without the privilege to raise it the priority stays as it is.
void RaisePriorityOnce() {
    // The initialiser of a function-local static runs once, even with several threads arriving
    // together, so later calls cost almost nothing.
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
// StartTime hands out a stopwatch's address as its id. The unique_ptr keeps that address fixed
// while the vector grows or erases other entries.
std::vector<std::unique_ptr<Stopwatch>>& watches() {
    static std::vector<std::unique_ptr<Stopwatch>> list;
    return list;
}
}  // namespace

float KVProfiler::TotalUsedMemory() { return static_cast<float>(ProcessMemory().first) * kMiB; }
float KVProfiler::TotalAllocMemory() { return static_cast<float>(ProcessMemory().second) * kMiB; }
float KVProfiler::HeapUsedMemory() { return TotalUsedMemory(); }
float KVProfiler::HeapAllocMemory() { return TotalAllocMemory(); }

void KVProfiler::Update() { Tick(engine::Time::unscaledDeltaTime()); }

void KVProfiler::Tick(float dt) {
    // A frame longer than the interval is reported by itself and leaves the running count and time
    // untouched. It also keeps a zero interval away from the averaging below.
    if (RefreshInterval < dt) {
        fps_ = 1.0f / dt;
        if (RefreshAction) RefreshAction();
        return;
    }
    ++frames_;
    accumulated_ += dt;
    if (accumulated_ < RefreshInterval) return;
    fps_ = static_cast<float>(frames_) / accumulated_;
    frames_ = 0;
    // Subtracting instead of zeroing carries the overshoot into the next interval: 1.01 s against
    // an interval of 1 s leaves 0.01 s.
    accumulated_ -= RefreshInterval;
    if (RefreshAction) RefreshAction();
}

// The flag is static, so it reflects the latest enable or disable of any KVProfiler.
void KVProfiler::OnEnable() { recording_ = true; }
void KVProfiler::OnDisable() { recording_ = false; }

void Clock::Awake() {
    fontSize = 30;
    textColor = engine::Color::cyan();
}

void Clock::OnGUI() { engine::GUI::Label(engine::Rect(10, 10, 300, 50), base::Format("{0:F}", engine::Time::time())); }

void CodeTimer::Time(const std::string& name, int iterations, const ActionDelegate& action) {
    RaisePriorityOnce();
    // An empty action or name ends the call before anything is logged or run.
    if (!action || name.empty()) return;
    DebugLog::Log("{0}", name);
    auto start = std::chrono::steady_clock::now();
    // The CPU readings sit inside the wall-clock readings, and nothing is logged between them, so
    // logging does not count towards either figure.
    std::int64_t cpu0 = ThreadCpu100ns();
    for (int i = 0; i < iterations; ++i) action();
    std::int64_t cpu1 = ThreadCpu100ns();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::int64_t ns = (cpu1 - cpu0) * 100;
    // Whole-number averages: 7 ms over 5 iterations logs 1 ms. Zero or negative iterations run
    // nothing and give 0 instead of dividing by zero.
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
    // The lambda selects the delegate overload. It borrows the pointer just for this synchronous
    // call, and a null one has already been turned away.
    Time(name, iterations, [action] { action->Action(); });
}

std::int64_t CodeTimer::StartTime(const std::string&) {
    RaisePriorityOnce();
    watches().push_back(std::make_unique<Stopwatch>());
    return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(watches().back().get()));
}

void CodeTimer::StopTime(std::int64_t id, const std::string&) {
    RaisePriorityOnce();
    auto& list = watches();
    for (auto it = list.begin(); it != list.end(); ++it) {
        // An id that matches no stopwatch leaves the list as it is.
        if (static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(it->get())) == id) {
            list.erase(it);
            return;
        }
    }
}

std::size_t CodeTimer::Running() { return watches().size(); }

std::vector<std::string> OrbitBattleVersion::GetPathFileList(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        // Subfolders and other non-regular entries are skipped.
        if (entry.is_regular_file()) out.push_back(entry.path().string());
    }
    return out;
}

void TestGame::Awake() {
    AppFacade& facade = AppFacade::Instance();
    if (auto* gm = facade.AddManager<AppFramework::GameManager>(ManagerName::Game)) gm->Init();
}

namespace {
// totals runs parallel to LuaProfiler::list, so GetID must extend both and Clear must reset both.
// open is the stack of samples begun but not yet ended.
struct Samples {
    std::vector<double> totals;
    std::vector<std::pair<int, std::chrono::steady_clock::time_point>> open;
};
Samples& samples() {
    static Samples s;
    return s;
}
}  // namespace

void LuaProfiler::Clear() {
    list.clear();
    samples() = Samples{};
}

int LuaProfiler::GetID(const std::string& name) {
    // A known name returns its existing index; a new one is appended, so ids count up from 0 and
    // stay valid until Clear.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name) return static_cast<int>(i);
    }
    list.push_back(name);
    samples().totals.push_back(0.0);
    return static_cast<int>(list.size()) - 1;
}

void LuaProfiler::BeginSample(int id) { samples().open.emplace_back(id, std::chrono::steady_clock::now()); }

void LuaProfiler::EndSample() {
    auto& s = samples();
    if (s.open.empty()) return;
    // Copied out by value, because pop_back destroys the entry. Ending closes the innermost
    // sample, so an outer sample's total includes the time of those nested in it.
    auto [id, start] = s.open.back();
    s.open.pop_back();
    // An unknown id is still pushed and popped, which keeps begin and end paired, but it adds to
    // no total.
    if (id >= 0 && static_cast<std::size_t>(id) < s.totals.size()) {
        s.totals[id] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
}

double LuaProfiler::TotalMs(int id) {
    auto& t = samples().totals;
    return id >= 0 && static_cast<std::size_t>(id) < t.size() ? t[id] : 0.0;
}
