// One redraw of the tutorial's arrow trail on a path of 32 corners (returning the arrows, the
// path query, the corner copy and the pooled spawns) against the navigation mesh's path query
// alone over the same two points: what the trail adds to the query it cannot avoid.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/app/EngineSetup.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "runtime/pools/GameObjectPool.h"
#include "ui/core/TutorialNav.h"
#include "ui/core/UiHooks.h"
#include "ui/core/UiInstall.h"

namespace {

struct Fixture {
    engine::Vector3 from{1.0f, 0.0f, 0.0f};
    engine::Vector3 to{95.0f, 0.0f, 0.0f};
    std::shared_ptr<GameBase::GameObjectPool> pool;
    TutorialNav* nav = nullptr;
    int corners = 0;
    Fixture() {
        engine::SetUpEngine();
        ui::RegisterUiComponents();
        // A corridor with walls that leave their gap at alternate sides: the path zig-zags.
        std::vector<engine::NavMeshBuildSource> sources{engine::NavMeshBuildSource::Plane({50.0f, 0.0f, 0.0f}, 100.0f, 20.0f)};
        for (int i = 1; i <= 20; ++i) {
            const float z = (i % 2 == 0) ? 2.0f : -2.0f;
            sources.push_back(engine::NavMeshBuildSource::Box({4.5f * static_cast<float>(i), 1.0f, z}, {0.5f, 2.0f, 16.0f}));
        }
        engine::NavMesh::AddNavMeshData(engine::NavMeshBuilder::BuildNavMeshData(engine::NavMeshBuildSettings{}, sources));
        engine::GameObject* walker = engine::GameObject::Create("Walker");
        walker->transform()->SetPosition(from);
        auto* agent = walker->AddComponent<engine::NavMeshAgent>();
        engine::GameObject* goal = engine::GameObject::Create("Goal");
        goal->transform()->SetPosition(to);
        pool = std::make_shared<GameBase::GameObjectPool>("Arrow", engine::GameObject::Create("Arrow"), 64, nullptr, true,
                                                          nullptr, false);
        nav = TutorialNav::Instance();
        nav->UseForTests(agent, pool);
        nav->_target = goal->transform();
        engine::NavMeshPath path;
        engine::NavMesh::CalculatePath(agent->transform()->position(), to, -1, path);
        corners = static_cast<int>(path.corners().size());
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

void BM_TrailRedraw(benchmark::State& st) {
    Fixture& f = F();
    if (f.corners < TutorialNav::kMaxCorners) st.SkipWithError("the path has fewer than 32 corners");
    for (auto _ : st) f.nav->Redraw();
    st.counters["corners"] = f.corners;
    st.counters["arrows"] = f.pool->GetActiveCount();
}

void BM_PathQueryAlone(benchmark::State& st) {
    Fixture& f = F();
    engine::NavMeshPath path;
    const engine::Vector3 start = f.nav->agent()->transform()->position();
    for (auto _ : st) {
        engine::NavMesh::CalculatePath(start, f.to, -1, path);
        benchmark::DoNotOptimize(path.corners().data());
    }
}

BENCHMARK(BM_TrailRedraw);
BENCHMARK(BM_PathQueryAlone);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_TrailRedraw", "BM_PathQueryAlone");
    benchmark::Shutdown();
    return 0;
}
