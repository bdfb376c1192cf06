// Two per-frame costs of the battle scenes, each against a floor doing the same amount of plain
// work in the same run:
// - VoronoiGenerator::Rebuild over 1,000 sites that move every frame, against std::sort of the
//   same moved sites (a sweep is at heart a sort of its events);
// - the timeline module's two scaled steps (one advances every playing timeline a frame) with
//   1,000 playing timelines, against a plain loop that counts 1,000 counters up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/GameObject.h"
#include "fx/VoronoiGenerator.h"
#include "timeline/OrbitCmtTimeLineCtrl.h"
#include "timeline/TimelineModule.h"

namespace {

constexpr int kSites = 1000;
constexpr int kTimelines = 1000;

std::vector<VectorNode> Sites() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(0.0f, 100.0f);
    std::vector<VectorNode> nodes;
    for (int i = 0; i < kSites; ++i) nodes.emplace_back(d(rng), d(rng));
    return nodes;
}

// Every site takes a small step; both benchmarks pay the same for it.
void Move(std::vector<VectorNode>& nodes, std::mt19937& rng) {
    std::uniform_real_distribution<float> step(-0.05f, 0.05f);
    for (VectorNode& n : nodes) n.SetPosition({n.x() + step(rng), n.y() + step(rng), 0.0f});
}

void BM_VoronoiRebuild(benchmark::State& st) {
    std::vector<VectorNode> nodes = Sites();
    VoronoiGenerator generator(nodes);
    generator.CreateDiagram();
    std::mt19937 rng(11);
    for (auto _ : st) {
        Move(nodes, rng);
        generator.Rebuild();
        benchmark::DoNotOptimize(generator.HalfEdges().data());
    }
}

void BM_SortSites(benchmark::State& st) {
    std::vector<VectorNode> nodes = Sites();
    std::vector<VectorNode*> order;
    for (VectorNode& n : nodes) order.push_back(&n);
    std::mt19937 rng(11);
    for (auto _ : st) {
        Move(nodes, rng);
        std::sort(order.begin(), order.end(), [](const VectorNode* a, const VectorNode* b) {
            return a->y() != b->y() ? a->y() > b->y() : a->x() < b->x();
        });
        benchmark::DoNotOptimize(order.data());
    }
}

void BM_TimelineModule(benchmark::State& st) {
    TimelineModule module;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < kTimelines; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Timeline");
        auto* t = go->AddComponent<OrbitCmtTimeLineCtrl>();
        t->Length = 300;
        t->IsLoop = true;  // plays for as long as the benchmark runs
        t->Play();
        objects.push_back(go);
    }
    std::uint64_t step = 0;
    for (auto _ : st) {
        module.OnScaledFixedUpdate(++step);
        module.OnScaledFixedUpdate(++step);
    }
    st.counters["playing"] = static_cast<double>(module.PlayingCount());
    for (engine::GameObject* go : objects) engine::Object::DestroyImmediate(go);
}

void BM_CounterLoop(benchmark::State& st) {
    std::vector<int> counters(kTimelines, 0);
    for (auto _ : st) {
        for (int& c : counters) c = c + 1 < 300 ? c + 1 : 0;
        benchmark::DoNotOptimize(counters.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_VoronoiRebuild);
BENCHMARK(BM_SortSites);
BENCHMARK(BM_TimelineModule);
BENCHMARK(BM_CounterLoop);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto r = reporter.Ratio("BM_VoronoiRebuild", "BM_SortSites"))
        std::printf("Voronoi Rebuild of %d moving sites: %.1f x std::sort of them\n", kSites, *r);
    if (auto r = reporter.Ratio("BM_TimelineModule", "BM_CounterLoop"))
        std::printf("TimelineModule, %d playing timelines: %.1f x a loop over %d counters\n", kTimelines, *r, kTimelines);
    return 0;
}
