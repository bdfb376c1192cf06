// Frame loop cost: 10,000 active behaviours (and 10,000 live routines) stepped by the runtime,
// against the floor of a plain loop of virtual Update calls over the same objects.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

// World creates this many objects, Report divides the frame time by it and BM_VirtualCallFloor
// multiplies its iterations by it, so the per-object figures stay comparable when it changes.
constexpr int kObjects = 10000;

class Spinner : public engine::Behaviour {
public:
    void Update() override { ++ticks; }
    long ticks = 0;
};

// Never returns by itself. The counter is held by reference, so it must outlive the routine.
engine::Routine Forever(long& counter) {
    for (;;) {
        co_await engine::NextFrame{};
        ++counter;
    }
}

// Routines keep a reference to routineTicks, so a World must stay at the address where it was
// built.
struct World {
    std::vector<Spinner*> spinners;
    std::vector<engine::GameObject*> objects;
    long routineTicks = 0;

    explicit World(bool withRoutines) {
        for (int i = 0; i < kObjects; ++i) {
            auto* go = engine::GameObject::Create("spinner");
            auto* s = go->AddComponent<Spinner>();
            if (withRoutines) s->StartCoroutine(Forever(routineTicks));
            spinners.push_back(s);
            objects.push_back(go);
        }
        engine::Runtime::Instance().Step(1.0f / 60.0f);  // Starts out of the way
    }
    // The last step runs inside the destructor's body, while routineTicks still exists for any
    // routine that might touch it.
    ~World() {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) engine::Object::DestroyImmediate(*it);
        engine::Runtime::Instance().Step(1.0f / 60.0f);
    }
};

// The floor: one virtual call per object, nothing else.
double FloorNanosPerCall(const std::vector<Spinner*>& spinners) {
    // Base pointers keep the calls virtual: nothing in this unit derives from Spinner, so through
    // Spinner pointers the compiler could call Update directly.
    std::vector<engine::Behaviour*> plain(spinners.begin(), spinners.end());
    constexpr int kRounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < kRounds; ++r) {
        for (engine::Behaviour* b : plain) b->Update();
        // Makes the writes to ticks count as observed, so the rounds can't be merged into one
        // addition.
        benchmark::ClobberMemory();
    }
    const auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return ns / (kRounds * static_cast<double>(plain.size()));
}

void Report(benchmark::State& state, const World& world, double seconds) {
    const double frames = static_cast<double>(state.iterations());
    // For example, 0.5 s over 1,000 frames is 500,000 ns a frame and 50 ns a behaviour; a 2 ns
    // floor gives a ratio of 25. Routine costs count in that ratio too, since the floor calls only
    // Update.
    const double perFrameNs = seconds * 1e9 / frames;
    const double perUpdateNs = perFrameNs / kObjects;
    const double floorNs = FloorNanosPerCall(world.spinners);
    state.counters["frame_us"] = perFrameNs / 1000.0;
    state.counters["ns_per_behaviour"] = perUpdateNs;
    state.counters["floor_ns_per_call"] = floorNs;
    state.counters["ratio_vs_floor"] = perUpdateNs / floorNs;
}

void Run(benchmark::State& state, bool withRoutines) {
    World world(withRoutines);
    engine::Runtime& rt = engine::Runtime::Instance();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) rt.Step(1.0f / 60.0f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Report(state, world, seconds);
}

void BM_FrameLoop_Behaviours(benchmark::State& state) { Run(state, false); }
void BM_FrameLoop_BehavioursAndRoutines(benchmark::State& state) { Run(state, true); }

void BM_VirtualCallFloor(benchmark::State& state) {
    World world(false);
    std::vector<engine::Behaviour*> plain(world.spinners.begin(), world.spinners.end());
    for (auto _ : state) {
        for (engine::Behaviour* b : plain) b->Update();
        benchmark::ClobberMemory();
    }
    // The rate is calls per second and the inversion makes it seconds per call: 10,000 calls in 20
    // microseconds give 2e-9.
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FrameLoop_Behaviours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoop_BehavioursAndRoutines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VirtualCallFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
