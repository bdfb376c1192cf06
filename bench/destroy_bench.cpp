// Destroying every one of N siblings, one call each, first sibling first (the order that shifts
// the most), under a parent and among a scene's roots. Printed as the cost per object at each N;
// constant cost means the ratio of the per-object costs at 100k and at 1k stays near 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};

// Seconds spent destroying the siblings (the end-of-frame release is timed apart, as it is the
// same work whatever the order).
double DestroyAll(int n, bool underParent) {
    engine::GameObject* parent = underParent ? engine::GameObject::Create("parent") : nullptr;
    std::vector<engine::GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto* go = engine::GameObject::Create("child");
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        objects.push_back(go);
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto* go : objects) engine::Object::DestroyImmediate(go);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (parent != nullptr) engine::Object::DestroyImmediate(parent);
    engine::Runtime::Instance().Step(0.0f);
    return seconds;
}

void Run(benchmark::State& st, bool underParent) {
    const int n = static_cast<int>(st.range(0));
    for (auto _ : st) st.SetIterationTime(DestroyAll(n, underParent));
    st.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(st.iterations()) * n,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DestroyChildren(benchmark::State& st) { Run(st, true); }
void BM_DestroyRoots(benchmark::State& st) { Run(st, false); }

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK(BM_DestroyChildren)->Apply(Sizes);
BENCHMARK(BM_DestroyRoots)->Apply(Sizes);

class PerObjectReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            // Manual time per iteration, in seconds.
            times[r.run_name.function_name][std::stoi(r.run_name.args)] = r.GetAdjustedRealTime() / 1e3;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::map<int, double>> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PerObjectReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, bySize] : reporter.times) {
        for (const auto& [n, seconds] : bySize) {
            std::printf("%-20s n=%-6d %8.1f ms in all, %7.0f ns per object\n", name.c_str(), n, seconds * 1e3,
                        seconds * 1e9 / n);
        }
        if (bySize.count(kSizes[0]) && bySize.count(kSizes[2])) {
            std::printf("%-20s per object at %d / per object at %d: %.2f\n", name.c_str(), kSizes[2], kSizes[0],
                        (bySize.at(kSizes[2]) / kSizes[2]) / (bySize.at(kSizes[0]) / kSizes[0]));
        }
    }
    return 0;
}
