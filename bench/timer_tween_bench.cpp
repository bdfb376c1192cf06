// One frame of 10,000 timers and of 10,000 running tweens, against a loop that only adds the
// frame time to 10,000 floats (the floor).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TypedTweens.h"
#include "runtime/timers/Timer.h"
#include "runtime/tweens/ValueTweens.h"

namespace {

constexpr int kCount = 10000;
constexpr float kDt = 1.0f / 60.0f;

void BM_FloorAddDt(benchmark::State& st) {
    std::vector<float> values(kCount, 0.0f);
    for (auto _ : st) {
        for (float& v : values) v += kDt;
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(st.iterations() * kCount);
}

// Endless repeating timers with one handler each: every pass steps all of them.
void BM_TimerMgrFrame(benchmark::State& st) {
    GameBase::TimerMgr mgr;
    float sink = 0.0f;
    for (int i = 0; i < kCount; ++i) {
        mgr.Wait(0.0f, -1.0f, GameBase::Timer::EventHandler::From([&sink] { sink += kDt; }));
    }
    for (auto _ : st) {
        mgr.OnUpdate(kDt);
        benchmark::DoNotOptimize(sink);
    }
    st.SetItemsProcessed(st.iterations() * kCount);
}

// The kit's tweens: one float tween component per object, looping so that none finishes.
void BM_KitTweenFrame(benchmark::State& st) {
    std::vector<uTools::uTweenFloat*> tweens;
    for (int i = 0; i < kCount; ++i) {
        auto* tw = uTools::uTweenFloat::Begin(engine::GameObject::Create("t"), 0.0f, 1.0f, 2.0f, 0.0f);
        tw->style = uTools::uTweener::Style::Loop;
        tw->ignoreTimeScale = false;
        tweens.push_back(tw);
    }
    for (auto _ : st) {
        for (auto* tw : tweens) tw->Update();
        benchmark::DoNotOptimize(tweens.back()->value());
    }
    st.SetItemsProcessed(st.iterations() * kCount);
}

// The engine tween library's float tweens, advanced by its runner.
void BM_EngineTweenFrame(benchmark::State& st) {
    std::vector<float> values(kCount, 0.0f);
    std::vector<std::shared_ptr<engine::FloatTween>> tweens;
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        auto tw = engine::MakeTween<engine::FloatTween, float>([v] { return *v; }, [v](const float& x) { *v = x; },
                                                               1.0f, 2.0f);
        tw->SetLoops(-1)->Start();
        tweens.push_back(tw);
    }
    for (auto _ : st) {
        engine::TweenRunner::Instance().Tick(kDt, kDt);
        benchmark::DoNotOptimize(values.data());
    }
    st.SetItemsProcessed(st.iterations() * kCount);
    engine::TweenRunner::Instance().KillAll();
    engine::TweenRunner::Instance().Tick(0.0f, 0.0f);
}

BENCHMARK(BM_FloorAddDt);
BENCHMARK(BM_TimerMgrFrame);
BENCHMARK(BM_KitTweenFrame);
BENCHMARK(BM_EngineTweenFrame);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) times[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    const char* floor = "BM_FloorAddDt";
    for (const char* name : {"BM_TimerMgrFrame", "BM_KitTweenFrame", "BM_EngineTweenFrame"}) {
        if (!t.count(name) || !t.count(floor) || t[floor] <= 0) continue;
        std::printf("%-20s %8.1f ns per item, %6.1f x the floor (%.2f ns per float)\n", name, t[name] / kCount,
                    t[name] / t[floor], t[floor] / kCount);
    }
    return 0;
}
