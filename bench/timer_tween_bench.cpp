// One frame of N timers and of N running tweens (N = 1k, 10k, 100k), each timed in alternation
// with a floor that makes the same calls from one dense array: for the timers, the handlers
// (`Timer::EventHandler`, each adding the frame time to the item's own float) called in turn; for
// the tweens, records of timing and ends whose value is computed and handed to a `std::function`
// setter. What is left between them is the lists' layout and bookkeeping. Timers still in their
// delay call nothing, so their floor is adding the frame time to as many floats.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TypedTweens.h"
#include "runtime/timers/Timer.h"
#include "runtime/tweens/ValueTweens.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSizes[] = {1000, 10000, 100000};

std::map<std::string, bench::Paired>& Results() {
    static std::map<std::string, bench::Paired> r;
    return r;
}

// The float floor's loop on its own aligned function: placed wherever the link puts it, the same
// loop ran at one or two cycles per float from one build to the next.
[[gnu::noinline, gnu::aligned(64)]] void AddDt(float* v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) v[i] += kDt;
}

// Times `pass` (one frame of the subject) and a floor pass over as many floats, alternately, and
// keeps the fastest of each.
void RunPaired(benchmark::State& st, const char* name, const std::function<void()>& pass,
               const std::function<void()>& floor) {
    const auto n = static_cast<std::size_t>(st.range(0));
    bench::Paired& p = Results()[std::string(name) + "/" + std::to_string(n)];
    for (auto _ : st) {
        p.Time(pass, floor);
    }
    st.counters["ns_per_item"] = p.ours * 1e9 / static_cast<double>(n);
    st.counters["floor_ns_per_item"] = p.floor * 1e9 / static_cast<double>(n);
    st.counters["ratio"] = p.ours / p.floor;
}

// The same-call floor of the timers: one handler per item, held in one dense array and called in
// turn with nothing else.
struct HandlerFloor {
    explicit HandlerFloor(std::size_t n) : values(n, 0.0f) {
        for (std::size_t i = 0; i < n; ++i) {
            float* v = &values[i];
            handlers.push_back(GameBase::Timer::EventHandler::From([v] { *v += kDt; }));
        }
    }
    void operator()() {
        for (const auto& h : handlers) h();
        benchmark::DoNotOptimize(values.data());
    }
    std::vector<float> values;
    std::vector<GameBase::Timer::EventHandler> handlers;
};

// Endless timers with one handler each: every pass steps all of them.
void BM_TimerMgrFrame(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    HandlerFloor floor(n);
    GameBase::TimerMgr mgr;
    std::vector<float> values(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &values[i];
        mgr.Wait(0.0f, -1.0f, GameBase::Timer::EventHandler::From([v] { *v += kDt; }));
    }
    RunPaired(
        st, __func__,
        [&] {
            mgr.OnUpdate(kDt);
            benchmark::DoNotOptimize(values.data());
        },
        std::ref(floor));
}

// Timers still in their delay: a pass only counts their time, calling out to none.
void BM_TimerMgrWaiting(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    GameBase::TimerMgr mgr;
    int calls = 0;
    for (std::size_t i = 0; i < n; ++i) mgr.Wait(1e9f, GameBase::Timer::EventHandler::From([&calls] { ++calls; }));
    std::vector<float> floats(n, 0.0f);
    RunPaired(
        st, __func__,
        [&] {
            mgr.OnUpdate(kDt);
            benchmark::DoNotOptimize(calls);
        },
        [&] {
            AddDt(floats.data(), floats.size());
            benchmark::DoNotOptimize(floats.data());
            benchmark::ClobberMemory();
        });
}

// The same-call floor of the tweens: looping float tweens as records in one dense array, each
// frame advancing its time, computing its eased value and calling its setter.
struct TweenFloor {
    struct Item {
        float from = 0.0f, to = 1.0f, duration = 2.0f, elapsed = 0.0f;
        std::function<void(const float&)> setter;
    };
    TweenFloor(std::size_t n, bool outQuad) : values(n, 0.0f), items(n), outQuad(outQuad) {
        for (std::size_t i = 0; i < n; ++i) {
            float* v = &values[i];
            items[i].setter = [v](const float& x) { *v = x; };
        }
    }
    void operator()() {
        for (Item& it : items) {
            it.elapsed += kDt;
            if (it.elapsed >= it.duration) it.elapsed -= it.duration;
            float t = it.elapsed / it.duration;
            if (outQuad) t = t * (2.0f - t);
            it.setter(it.from + (it.to - it.from) * t);
        }
        benchmark::DoNotOptimize(values.data());
    }
    std::vector<float> values;
    std::vector<Item> items;
    bool outQuad;
};

// The kit's tweens: one float tween component per object, looping so that none finishes, advanced
// by the engine's frame as a game drives them (the frame walks the kit's runs of tweens).
void BM_KitTweenFrame(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<uTools::uTweenFloat*> tweens;
    for (std::size_t i = 0; i < n; ++i) {
        auto* tw = uTools::uTweenFloat::Begin(engine::GameObject::Create("t"), 0.0f, 1.0f, 2.0f, 0.0f);
        tw->SetStyle(uTools::uTweener::Style::Loop);
        tw->SetIgnoreTimeScale(false);
        tweens.push_back(tw);
    }
    engine::Runtime& runtime = engine::Runtime::Instance();
    runtime.Step(kDt);  // their Starts
    TweenFloor floor(n, false);
    RunPaired(
        st, __func__,
        [&] {
            runtime.Step(kDt);
            benchmark::DoNotOptimize(tweens.back()->value());
        },
        std::ref(floor));
    for (auto* tw : tweens) engine::Object::DestroyImmediate(tw->gameObject());
    runtime.Step(0.0f);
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
    TweenFloor floor(n, true);
    RunPaired(
        st, __func__,
        [&] {
            engine::TweenRunner::Instance().Tick(kDt, kDt);
            benchmark::DoNotOptimize(values.data());
        },
        std::ref(floor));
    engine::TweenRunner::Instance().KillAll();
    engine::TweenRunner::Instance().Tick(0.0f, 0.0f);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
}

BENCHMARK(BM_TimerMgrFrame)->Apply(Sizes);
BENCHMARK(BM_TimerMgrWaiting)->Apply(Sizes);
BENCHMARK(BM_KitTweenFrame)->Apply(Sizes);
BENCHMARK(BM_EngineTweenFrame)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const auto& r = Results();
    for (const char* name : {"BM_TimerMgrFrame", "BM_TimerMgrWaiting", "BM_KitTweenFrame", "BM_EngineTweenFrame"}) {
        auto at = [&](int n) { return r.find(std::string(name) + "/" + std::to_string(n)); };
        for (int n : kSizes) {
            auto it = at(n);
            if (it == r.end()) continue;
            bench::PrintPaired(name, n, it->second);
        }
        auto small = at(kSizes[0]), large = at(kSizes[2]);
        if (small != r.end() && large != r.end()) {
            std::printf("%-20s per item at %d / per item at %d: %.2f\n", name, kSizes[2], kSizes[0],
                        (large->second.ours / kSizes[2]) / (small->second.ours / kSizes[0]));
        }
    }
    return 0;
}
