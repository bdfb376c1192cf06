// One frame of N timers (N = 1k, 10k, 100k) of the shapes product code and scripts make, each
// timed in alternation with a floor that makes the same calls from one dense array: a timer with
// a finite hold, one stepping at an interval (a dialogue text at 60 characters a second), one with
// two handlers (two calls), one with an object-parameter handler (the call with its object), one
// still in its delay (no call: the floor does the delay test and the time add on dense records),
// and one timer in each of N lists (each owner of a timer holds its own list). Every handler adds the frame time to its item's own float; the floor calls copies of
// the timers' own handlers, so both reach the same handler objects where product code made them.
// A second floor does the same work as the timers on dense records: each update's delay test, hold
// and interval arithmetic, and the same calls; what is left between it and the timers is the list
// itself (its entries, each timer's own record, the events' keep-alive of their handlers, the
// hook and parameter checks).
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
#include "engine/core/Ref.h"
#include "runtime/timers/Timer.h"

namespace {

using GameBase::Timer;
using GameBase::TimerMgr;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSizes[] = {1000, 10000, 100000};
// Objects the parameter handlers receive, shared round the timers as display items share few.
constexpr std::size_t kObjects = 64;

// Against the same-call floor, and against the floor doing the same work.
struct Row {
    bench::Paired calls;
    double work = std::numeric_limits<double>::infinity();
};

std::map<std::string, Row>& Results() {
    static std::map<std::string, Row> r;
    return r;
}

// Times a frame of ours and one of each floor in turn and keeps the fastest of each, so load from
// other work weighs on all alike.
void Paired(benchmark::State& st, const char* name, const std::function<void()>& ours,
            const std::function<void()>& floor, const std::function<void()>& work) {
    const auto n = static_cast<std::size_t>(st.range(0));
    Row& b = Results()[std::string(name) + "/" + std::to_string(n)];
    for (auto _ : st) {
        b.work = std::min(b.work, bench::Seconds(work));
        b.calls.Time(ours, floor);
    }
    st.counters["ratio"] = b.calls.ours / b.calls.floor;
}

// A timer's counters on a dense record, and one update of them as a timer's is specified, with
// `step` making the step's calls.
struct Record {
    float elapsed = 0.0f, trigger = 0.0f, hold = 0.0f, held = 0.0f, interval = -1.0f, intervalElapsed = -1.0f;
    bool running = true;

    Record(float triggerTime, float holdTime, float intervalTime)
        : trigger(triggerTime), hold(holdTime), interval(intervalTime), intervalElapsed(intervalTime) {}

    template <class Step>
    void Update(float delta, const Step& step) {
        if (!running) return;
        if (static_cast<double>(elapsed) + 0.00001 >= static_cast<double>(trigger)) {
            if (hold + 0.0001f >= 0.0f) {
                if (held + 0.0001f >= hold) {
                    running = false;
                    intervalElapsed -= held - hold;
                }
                held += delta;
            }
            if (interval > 0.0001f) {
                while (intervalElapsed + 0.0001f >= interval) {
                    intervalElapsed -= interval;
                    step();
                }
                intervalElapsed += delta;
            } else {
                step();
            }
        }
        elapsed += delta;
    }
};

// Records with the handlers of their timers, updated in turn.
template <class Item>
struct WorkFloor {
    void operator()() {
        for (auto& item : items) item.record.Update(kDt, [&] { item.Call(); });
        benchmark::DoNotOptimize(items.data());
    }
    std::vector<Item> items;
};

struct OneCall {
    Record record;
    Timer::EventHandler handler;
    void Call() const { handler(); }
};
struct TwoCalls {
    Record record;
    Timer::EventHandler first, second;
    void Call() const {
        first();
        second();
    }
};
struct ObjectCall {
    Record record;
    Timer::EventHandlerPara handler;
    // A reference, as the timer's parameter is: a destroyed object is handed as none.
    engine::Ref<engine::Object> object;
    void Call() const { handler(object.get()); }
};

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

// A frame of `mgr` against the floors, with the timers' values kept from being optimised away.
void Frame(benchmark::State& st, const char* name, TimerMgr& mgr, std::vector<float>& values,
           const std::function<void()>& floor, const std::function<void()>& work) {
    Paired(
        st, name,
        [&] {
            mgr.OnUpdate(kDt);
            benchmark::DoNotOptimize(values.data());
        },
        floor, work);
}

// Timers of one handler each, of the hold and interval given, `perList` to a list, against calls
// of the same handlers.
void OneHandlerEach(benchmark::State& st, const char* name, float hold, float interval, std::size_t perList) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<TimerMgr> lists(n / perList);
    std::vector<float> values(n, 0.0f);
    HandlerFloor floor;
    WorkFloor<OneCall> work;
    for (std::size_t i = 0; i < n; ++i) {
        const auto h = Adder(&values[i]);
        floor.handlers.push_back(h);
        work.items.push_back(OneCall{Record(0.0f, hold, interval), h});
        lists[i / perList].Wait(0.0f, hold, interval, h);
    }
    Paired(
        st, name,
        [&] {
            for (TimerMgr& list : lists) list.OnUpdate(kDt);
            benchmark::DoNotOptimize(values.data());
        },
        std::ref(floor), std::ref(work));
}

void BM_HeldTimers(benchmark::State& st) {
    OneHandlerEach(st, __func__, 1e9f, -1.0f, static_cast<std::size_t>(st.range(0)));
}

void BM_IntervalTimers(benchmark::State& st) {
    OneHandlerEach(st, __func__, -1.0f, kDt, static_cast<std::size_t>(st.range(0)));
}

// Each timer in a list of its own, as each owner (a scene controller, a fade, a dialogue action)
// holds its own list and advances it from its own per-frame update.
void BM_OwnListTimers(benchmark::State& st) { OneHandlerEach(st, __func__, 1e9f, -1.0f, 1); }

void BM_TwoHandlerTimers(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    TimerMgr mgr;
    std::vector<float> values(n, 0.0f);
    HandlerFloor floor;
    WorkFloor<TwoCalls> work;
    for (std::size_t i = 0; i < n; ++i) {
        const auto first = Adder(&values[i]);
        const auto second = Adder(&values[i]);
        floor.handlers.push_back(first);
        floor.handlers.push_back(second);
        work.items.push_back(TwoCalls{Record(0.0f, -1.0f, -1.0f), first, second});
        auto t = mgr.Wait(0.0f, -1.0f, first);
        t->EventUpdate().Add(second);
    }
    Frame(st, __func__, mgr, values, std::ref(floor), std::ref(work));
}

void BM_ObjectTimers(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<engine::GameObject*> objects;
    for (std::size_t k = 0; k < kObjects; ++k) objects.push_back(engine::GameObject::Create("o"));
    TimerMgr mgr;
    std::vector<float> values(n, 0.0f);
    // The same calls: each handler with its object.
    std::vector<std::pair<Timer::EventHandlerPara, engine::Object*>> calls;
    WorkFloor<ObjectCall> work;
    for (std::size_t i = 0; i < n; ++i) {
        const auto h = ObjectAdder(&values[i]);
        calls.emplace_back(h, objects[i % kObjects]);
        work.items.push_back(ObjectCall{Record(0.0f, -1.0f, -1.0f), h, objects[i % kObjects]});
        mgr.Wait(0.0f, -1.0f, objects[i % kObjects], h);
    }
    Frame(
        st, __func__, mgr, values,
        [&] {
            for (const auto& [h, o] : calls) h(o);
            benchmark::DoNotOptimize(calls.data());
        },
        std::ref(work));
    mgr.Clear();
    for (auto* o : objects) engine::Object::DestroyImmediate(o);
}

void BM_WaitingTimers(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    TimerMgr mgr;
    std::vector<float> values(n, 0.0f);
    WorkFloor<OneCall> work;
    for (std::size_t i = 0; i < n; ++i) {
        const auto h = Adder(&values[i]);
        work.items.push_back(OneCall{Record(1e9f, 0.0f, -1.0f), h});
        mgr.Wait(1e9f, h);
    }
    // The delay test and the time add of each, on dense records.
    struct Delay {
        float elapsed = 0.0f, trigger = 1e9f;
    };
    std::vector<Delay> delays(n);
    int due = 0;
    Frame(
        st, __func__, mgr, values,
        [&] {
            for (Delay& d : delays) {
                if (static_cast<double>(d.elapsed) + 0.00001 >= static_cast<double>(d.trigger)) ++due;
                d.elapsed += kDt;
            }
            benchmark::DoNotOptimize(due);
            benchmark::DoNotOptimize(delays.data());
        },
        std::ref(work));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
}

BENCHMARK(BM_HeldTimers)->Apply(Sizes);
BENCHMARK(BM_IntervalTimers)->Apply(Sizes);
BENCHMARK(BM_TwoHandlerTimers)->Apply(Sizes);
BENCHMARK(BM_ObjectTimers)->Apply(Sizes);
BENCHMARK(BM_WaitingTimers)->Apply(Sizes);
BENCHMARK(BM_OwnListTimers)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const auto& r = Results();
    for (const char* name :
         {"BM_HeldTimers", "BM_IntervalTimers", "BM_TwoHandlerTimers", "BM_ObjectTimers", "BM_WaitingTimers", "BM_OwnListTimers"}) {
        for (int n : kSizes) {
            const auto it = r.find(std::string(name) + "/" + std::to_string(n));
            if (it == r.end()) continue;
            const Row& row = it->second;
            bench::PrintPaired(name, n, row.calls);
            std::printf("%-20s %-8s %7s %5.2f x the same-work floor (%.2f ns per item)\n", "", "", "", row.calls.ours / row.work,
                        row.work * 1e9 / n);
        }
    }
    return 0;
}
