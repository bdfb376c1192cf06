// One frame of N timers (N = 1k, 10k, 100k) of the shapes product code and scripts make, each
// timed in alternation with a floor that makes the same calls from one dense array: a timer with
// a finite hold, one stepping at an interval (a dialogue text at 60 characters a second), one with
// two handlers (two calls), one with an object-parameter handler (the call with its object), and
// one still in its delay (no call: the floor does the delay test and the time add on dense
// records). Every handler adds the frame time to its item's own float; the floor calls copies of
// the timers' own handlers, so both reach the same handler objects where product code made them.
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
#include "runtime/timers/Timer.h"

namespace {

using GameBase::Timer;
using GameBase::TimerMgr;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSizes[] = {1000, 10000, 100000};
// Objects the parameter handlers receive, shared round the timers as display items share few.
constexpr std::size_t kObjects = 64;

std::map<std::string, bench::Paired>& Results() {
    static std::map<std::string, bench::Paired> r;
    return r;
}

// Times a frame of ours and one of the floor in turn and keeps the fastest of each, so load from
// other work weighs on both alike.
void Paired(benchmark::State& st, const char* name, const std::function<void()>& ours,
            const std::function<void()>& floor) {
    const auto n = static_cast<std::size_t>(st.range(0));
    bench::Paired& b = Results()[std::string(name) + "/" + std::to_string(n)];
    for (auto _ : st) {
        b.floor = std::min(b.floor, bench::Seconds(floor));
        b.ours = std::min(b.ours, bench::Seconds(ours));
    }
    st.counters["ratio"] = b.ours / b.floor;
}

Timer::EventHandler Adder(float* v) {
    return Timer::EventHandler::From([v] { *v += kDt; });
}
Timer::EventHandlerPara ObjectAdder(float* v) {
    return Timer::EventHandlerPara::From([v](engine::Object* o) {
        if (o != nullptr) *v += kDt;
    });
}

// The same calls: copies of the timers' own handlers (their targets shared), side by side in one
// array, called in turn.
struct HandlerFloor {
    void operator()() {
        for (const auto& h : handlers) h();
        benchmark::DoNotOptimize(handlers.data());
    }
    std::vector<Timer::EventHandler> handlers;
};

// A frame of `mgr` against `floor`, with the timers' values kept from being optimised away.
void Frame(benchmark::State& st, const char* name, TimerMgr& mgr, std::vector<float>& values,
           const std::function<void()>& floor) {
    Paired(
        st, name,
        [&] {
            mgr.OnUpdate(kDt);
            benchmark::DoNotOptimize(values.data());
        },
        floor);
}

// Timers of one handler each, made by `wait`, against calls of the same handlers.
void OneHandlerEach(benchmark::State& st, const char* name,
                    const std::function<void(TimerMgr&, const Timer::EventHandler&)>& wait) {
    const auto n = static_cast<std::size_t>(st.range(0));
    TimerMgr mgr;
    std::vector<float> values(n, 0.0f);
    HandlerFloor floor;
    for (std::size_t i = 0; i < n; ++i) {
        const auto h = Adder(&values[i]);
        floor.handlers.push_back(h);
        wait(mgr, h);
    }
    Frame(st, name, mgr, values, std::ref(floor));
}

void BM_HeldTimers(benchmark::State& st) {
    OneHandlerEach(st, __func__, [](TimerMgr& mgr, const Timer::EventHandler& h) { mgr.Wait(0.0f, 1e9f, h); });
}

void BM_IntervalTimers(benchmark::State& st) {
    OneHandlerEach(st, __func__, [](TimerMgr& mgr, const Timer::EventHandler& h) { mgr.Wait(0.0f, -1.0f, kDt, h); });
}

void BM_TwoHandlerTimers(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    TimerMgr mgr;
    std::vector<float> values(n, 0.0f);
    HandlerFloor floor;
    for (std::size_t i = 0; i < n; ++i) {
        const auto first = Adder(&values[i]);
        const auto second = Adder(&values[i]);
        floor.handlers.push_back(first);
        floor.handlers.push_back(second);
        auto t = mgr.Wait(0.0f, -1.0f, first);
        t->EventUpdate().Add(second);
    }
    Frame(st, __func__, mgr, values, std::ref(floor));
}

void BM_ObjectTimers(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<engine::GameObject*> objects;
    for (std::size_t k = 0; k < kObjects; ++k) objects.push_back(engine::GameObject::Create("o"));
    TimerMgr mgr;
    std::vector<float> values(n, 0.0f);
    // The same calls: each handler with its object.
    std::vector<std::pair<Timer::EventHandlerPara, engine::Object*>> calls;
    for (std::size_t i = 0; i < n; ++i) {
        const auto h = ObjectAdder(&values[i]);
        calls.emplace_back(h, objects[i % kObjects]);
        mgr.Wait(0.0f, -1.0f, objects[i % kObjects], h);
    }
    Frame(st, __func__, mgr, values, [&] {
        for (const auto& [h, o] : calls) h(o);
        benchmark::DoNotOptimize(calls.data());
    });
    mgr.Clear();
    for (auto* o : objects) engine::Object::DestroyImmediate(o);
}

void BM_WaitingTimers(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    TimerMgr mgr;
    std::vector<float> values(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) mgr.Wait(1e9f, Adder(&values[i]));
    // The delay test and the time add of each, on dense records.
    struct Delay {
        float elapsed = 0.0f, trigger = 1e9f;
    };
    std::vector<Delay> delays(n);
    int due = 0;
    Frame(st, __func__, mgr, values, [&] {
        for (Delay& d : delays) {
            if (static_cast<double>(d.elapsed) + 0.00001 >= static_cast<double>(d.trigger)) ++due;
            d.elapsed += kDt;
        }
        benchmark::DoNotOptimize(due);
        benchmark::DoNotOptimize(delays.data());
    });
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
}

BENCHMARK(BM_HeldTimers)->Apply(Sizes);
BENCHMARK(BM_IntervalTimers)->Apply(Sizes);
BENCHMARK(BM_TwoHandlerTimers)->Apply(Sizes);
BENCHMARK(BM_ObjectTimers)->Apply(Sizes);
BENCHMARK(BM_WaitingTimers)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const auto& r = Results();
    for (const char* name :
         {"BM_HeldTimers", "BM_IntervalTimers", "BM_TwoHandlerTimers", "BM_ObjectTimers", "BM_WaitingTimers"}) {
        for (int n : kSizes) {
            const auto it = r.find(std::string(name) + "/" + std::to_string(n));
            if (it == r.end()) continue;
            bench::PrintPaired(name, n, it->second);
        }
    }
    return 0;
}
