// One frame of N timers and of N running tweens (N = 1k, 10k, 100k), against a loop that only adds
// the frame time to N floats (the floor). Each item's own work is that same addition: a timer's
// handler and a tween's setter add to the item's own float.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TypedTweens.h"
#include "runtime/timers/Timer.h"
#include "runtime/tweens/ValueTweens.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSizes[] = {1000, 10000, 100000};

void BM_FloorAddDt(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<float> values(n, 0.0f);
    for (auto _ : st) {
        for (float& v : values) v += kDt;
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}

// Endless repeating timers with one handler each: every pass steps all of them.
void BM_TimerMgrFrame(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    GameBase::TimerMgr mgr;
    std::vector<float> values(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &values[i];
        mgr.Wait(0.0f, -1.0f, GameBase::Timer::EventHandler::From([v] { *v += kDt; }));
    }
    for (auto _ : st) {
        mgr.OnUpdate(kDt);
        benchmark::DoNotOptimize(values.data());
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}

// The kit's tweens: one float tween component per object, looping so that none finishes.
void BM_KitTweenFrame(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<uTools::uTweenFloat*> tweens;
    for (std::size_t i = 0; i < n; ++i) {
        auto* tw = uTools::uTweenFloat::Begin(engine::GameObject::Create("t"), 0.0f, 1.0f, 2.0f, 0.0f);
        tw->style = uTools::uTweener::Style::Loop;
        tw->ignoreTimeScale = false;
        tweens.push_back(tw);
    }
    for (auto _ : st) {
        for (auto* tw : tweens) tw->Update();
        benchmark::DoNotOptimize(tweens.back()->value());
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
    for (auto* tw : tweens) engine::Object::DestroyImmediate(tw->gameObject());
    engine::Runtime::Instance().Step(0.0f);
}

// The engine tween library's float tweens, advanced by its runner.
void BM_EngineTweenFrame(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<float> values(n, 0.0f);
    std::vector<std::shared_ptr<engine::FloatTween>> tweens;
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &values[i];
        auto tw = engine::MakeTween<engine::FloatTween, float>([v] { return *v; }, [v](const float& x) { *v = x; },
                                                               1.0f, 2.0f);
        tw->SetLoops(-1)->Start();
        tweens.push_back(tw);
    }
    for (auto _ : st) {
        engine::TweenRunner::Instance().Tick(kDt, kDt);
        benchmark::DoNotOptimize(values.data());
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
    engine::TweenRunner::Instance().KillAll();
    engine::TweenRunner::Instance().Tick(0.0f, 0.0f);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
}

BENCHMARK(BM_FloorAddDt)->Apply(Sizes);
BENCHMARK(BM_TimerMgrFrame)->Apply(Sizes);
BENCHMARK(BM_KitTweenFrame)->Apply(Sizes);
BENCHMARK(BM_EngineTweenFrame)->Apply(Sizes);

// With --benchmark_repetitions the ratios use the medians, steadier on a loaded machine.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") medians[name] = r.GetAdjustedCPUTime();
            } else {
                times[name] = r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void UseMedians() {
        for (const auto& [name, t] : medians) times[name] = t;
    }
    std::map<std::string, double> times, medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.UseMedians();
    auto& t = reporter.times;
    auto key = [](const char* name, int n) { return std::string(name) + "/" + std::to_string(n); };
    for (const char* name : {"BM_TimerMgrFrame", "BM_KitTweenFrame", "BM_EngineTweenFrame"}) {
        for (int n : kSizes) {
            const std::string ours = key(name, n), floor = key("BM_FloorAddDt", n);
            if (!t.count(ours) || !t.count(floor) || t[floor] <= 0) continue;
            std::printf("%-20s n=%-6d %7.2f ns per item, %6.1f x the floor (%.2f ns per float)\n", name, n,
                        t[ours] / n, t[ours] / t[floor], t[floor] / n);
        }
        const std::string small = key(name, kSizes[0]), large = key(name, kSizes[2]);
        if (t.count(small) && t.count(large) && t[small] > 0) {
            std::printf("%-20s per item at %d / per item at %d: %.2f\n", name, kSizes[2], kSizes[0],
                        (t[large] / kSizes[2]) / (t[small] / kSizes[0]));
        }
    }
    return 0;
}
