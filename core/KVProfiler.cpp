/*
 * Measures the frame rate from unscaled frame times and reads the process's memory from the proc
 * file system. Update feeds Tick, which gathers frames until a RefreshInterval is full, then
 * publishes the rate and calls RefreshAction.
 */
#include "core/KVProfiler.h"

#include <unistd.h>

#include <fstream>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace {
// Scenes carry it with their refresh interval, so any program using it can read and copy it.
const bool kRegistered =
    (engine::ComponentRegistry::Register<KVProfiler>("KVProfiler").Field("RefreshInterval", &KVProfiler::RefreshInterval), true);

// One divided by 1048576, which turns bytes into MiB.
constexpr float kMiB = 9.5367431640625e-07f;

// Resident and total virtual size of the process in bytes.
std::pair<double, double> ProcessMemory() {
    // The file counts in pages, total size first and resident size second. If it cannot be opened,
    // both stay 0.
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    double page = static_cast<double>(sysconf(_SC_PAGESIZE));
    return {resident * page, pages * page};
}
}  // namespace

float KVProfiler::TotalUsedMemory() { return static_cast<float>(ProcessMemory().first) * kMiB; }
float KVProfiler::TotalAllocMemory() { return static_cast<float>(ProcessMemory().second) * kMiB; }
float KVProfiler::HeapUsedMemory() { return TotalUsedMemory(); }
float KVProfiler::HeapAllocMemory() { return TotalAllocMemory(); }

void KVProfiler::Update() { Tick(engine::Time::unscaledDeltaTime()); }

void KVProfiler::Tick(float dt) {
    if (RefreshInterval < dt) {
        fps_ = 1.0f / dt;
        if (RefreshAction) RefreshAction();
        return;
    }
    ++frames_;
    accumulated_ += dt;
    if (accumulated_ < RefreshInterval) return;
    // Divides by the time really gathered: three frames of 0.4 s at an interval of 1 give 3 / 1.2
    // = 2.5.
    fps_ = static_cast<float>(frames_) / accumulated_;
    frames_ = 0;
    // The surplus carries over: from 1.2 s, 0.2 s counts towards the next refresh.
    accumulated_ -= RefreshInterval;
    if (RefreshAction) RefreshAction();
}

void KVProfiler::OnEnable() { recording_ = true; }
void KVProfiler::OnDisable() { recording_ = false; }
