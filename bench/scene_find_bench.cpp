// Cost of the scheduler's Find across eight loaded scenes against the direct lookup under the
// right root: the price of asking every loaded scene in turn.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/app/EngineSetup.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "resources/scenes/SceneSchedulerNative.h"
#include "bench/RatioReporter.h"

namespace {

// Eight scenes of one group, each with four roots of three levels; the path is in the last scene.
struct Fixture {
    // Used only as proof that the scenes loaded; the timed lookup finds the object again by path.
    engine::GameObject* target = nullptr;
    // The starting point of the direct lookup, which is thereby spared the search for the right
    // root.
    engine::GameObject* root = nullptr;
    Fixture() {
        engine::SetUpEngine();
        std::vector<engine::BuildScene> scenes;
        for (int s = 0; s < 8; ++s) {
            nlohmann::json roots = nlohmann::json::array();
            for (int r = 0; r < 4; ++r) {
                // All 32 roots hold the same Panel/Button pair, so only the root's name tells the
                // paths apart. Root7_3 is the last root of the last scene.
                roots.push_back({{"name", "Root" + std::to_string(s) + "_" + std::to_string(r)},
                                 {"children", {{{"name", "Panel"}, {"children", {{{"name", "Button"}}}}}}}});
            }
            scenes.push_back({"Scene" + std::to_string(s), {}, {{"name", "Scene" + std::to_string(s)}, {"roots", roots}}});
        }
        engine::SceneLoading::SetBuildScenes(scenes);
        // The scheduler component is created before the static calls below that register and load
        // scenes.
        engine::GameObject::Create("SceneScheduler")->AddComponent<SceneSchedulerNative>();
        for (int s = 0; s < 8; ++s) {
            SceneSchedulerNative::AddScene(1, "Scene" + std::to_string(s));
        }
        SceneSchedulerNative::SetMainScene(1, "Scene7");
        SceneSchedulerNative::SetNeedLoading(false, false);
        SceneSchedulerNative::Goto(1, {}, {}, {}, 0.0f);
        // Loading advances as the engine is stepped. The cap of 200 steps, about 3.3 seconds of
        // game time, ends the wait if the scheduler stays busy; the lookups below then show
        // whether the objects are there.
        for (int i = 0; i < 200 && SceneSchedulerNative::IsBusy(); ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
        target = SceneSchedulerNative::Find("Root7_3/Panel/Button");
        root = SceneSchedulerNative::Find("Root7_3");
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

void BM_SchedulerFind(benchmark::State& st) {
    Fixture& f = F();
    // After SkipWithError the range loop runs no iterations, so a failed load gives an error and
    // not the time of a fruitless search.
    if (f.target == nullptr) st.SkipWithError("the scenes did not load");
    // The full path is resolved anew in each iteration, including the choice of scene and root.
    for (auto _ : st) benchmark::DoNotOptimize(SceneSchedulerNative::Find("/Root7_3/Panel/Button"));
    st.SetItemsProcessed(st.iterations());
}

void BM_DirectFindUnderRoot(benchmark::State& st) {
    Fixture& f = F();
    // This check also protects the loop: with the error set its body never runs, so a null root is
    // not dereferenced.
    if (f.root == nullptr) st.SkipWithError("the scenes did not load");
    // The path is relative to the root, so only the two levels below it are walked.
    for (auto _ : st) benchmark::DoNotOptimize(f.root->transform()->Find("Panel/Button"));
    st.SetItemsProcessed(st.iterations());
}

BENCHMARK(BM_SchedulerFind);
BENCHMARK(BM_DirectFindUnderRoot);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Printed as the scheduler's time over the direct lookup's, once both have run.
    reporter.PrintRatio("BM_SchedulerFind", "BM_DirectFindUnderRoot");
    benchmark::Shutdown();
    return 0;
}
