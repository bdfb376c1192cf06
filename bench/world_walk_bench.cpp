// One frame of 200 walking characters (doll, agent, movement controller, name bubble) against
// Detour's own path following for 200 agents over the same mesh: a path corridor per agent moved
// toward its next straight-path corner each frame. What the characters add to the path following
// they cannot avoid: the frame loop, pose copies, animation checks and bubble placement.
#include <benchmark/benchmark.h>

#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/RatioReporter.h"
#include "core/CoreServices.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/app/EngineSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/render/Camera.h"
#include "resources/ResourceHooks.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/pools/PoolModule.h"
#include "world/WorldInstall.h"
#include "world/characters/BubbleInfo.h"
#include "world/characters/PlayerMoveController.h"

namespace {

// Times two ways of moving 200 agents over one navigation mesh, frame by frame, and prints how the
// two compare. World builds the mesh and the characters once, on the first call of W(), and walks
// them for a second of simulated time before anything is measured. Corridors calls W() before it
// plans, so its paths run over that same mesh and between the same Start and Goal points. Both
// benchmarks keep their state in statics, so a repeated run carries on from where the last one
// stopped.
constexpr int kCount = 200;
constexpr float kDt = 1.0f / 60.0f;

// Twenty columns 4 apart in x and ten rows 2 apart in z; the integer division picks the row. Agent
// 21 is in column 1, row 1, so it starts at (-36, 0, -38).
engine::Vector3 Start(int i) { return {-40.0f + static_cast<float>(i % 20) * 4.0f, 0.0f, -40.0f + static_cast<float>(i / 20) * 2.0f}; }
// The start point mirrored through the origin: agent 21 goes to (36, 0, 38). Every route therefore
// crosses z = 0, where the boxes are placed.
engine::Vector3 Goal(int i) { return {40.0f - static_cast<float>(i % 20) * 4.0f, 0.0f, 40.0f - static_cast<float>(i / 20) * 2.0f}; }

// The hooks set in the constructor capture this and hand out the address of pools and the model
// pointer, so the object must stay where it was built and outlive their use. W() ensures that with
// a static.
struct World {
    GameBase::PoolModule pools;
    engine::GameObject* model = nullptr;
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
    std::vector<PlayerMoveController*> walkers;
    World() {
        engine::SetUpEngine();
        world::RegisterWorldComponents();
        std::vector<engine::NavMeshBuildSource> sources{engine::NavMeshBuildSource::Plane({0.0f, 0.0f, 0.0f}, 100.0f, 100.0f)};
        // Five boxes at x = -30, -15, 0, 15 and 30, all at z = 0, between the starting rows (z
        // from -40 to -22) and the goal rows (z from 22 to 40).
        for (int i = -2; i <= 2; ++i) {
            sources.push_back(engine::NavMeshBuildSource::Box({static_cast<float>(i) * 15.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 20.0f}));
        }
        engine::NavMesh::AddNavMeshData(engine::NavMeshBuilder::BuildNavMeshData(engine::NavMeshBuildSettings{}, sources));
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 60.0f, -60.0f});
        cam->transform()->SetForward({0.0f, -1.0f, 1.0f});
        auto* camera = cam->AddComponent<engine::Camera>();
        AppFramework::CoreServices::Get().sceneCamera = [camera] { return camera; };
        model = engine::GameObject::Create("Walker");
        model->SetActive(false);
        // The walk loops, so a walker checks its animation each frame and restarts nothing.
        auto* anim = model->AddComponent<engine::Animation>();
        anim->SetPlayAutomatically(false);
        for (const char* name : {"IDLE", "WALK", "NONE"}) {
            // AddClip gets a bare pointer, so the vector's shared_ptr keeps the clip alive. Growth
            // of the vector moves the shared_ptr, not the clip, and the pointer stays valid.
            clips.push_back(engine::AnimationClip::Create(name, 0.8f, engine::AnimationWrapMode::Loop));
            anim->AddClip(clips.back().get(), name);
        }
        // Answers every name with the one model. It has to be set before the pool and the dolls
        // below, which ask for "Walker" by name.
        RuntimeHooks::loadPrefabSync = [this](const std::string&, const std::string&) { return model; };
        ResourceHooks::findGameModule = [this](const std::string& n) -> GameModule* { return n == "PoolModule" ? &pools : nullptr; };
        pools.CreatePool("Walker", nullptr, kCount, false, ResourceHooks::actorRoot(), nullptr);
        engine::GameObject* plate = engine::GameObject::Create("Plate");
        plate->SetActive(false);
        BubbleInfo::UseTemplate(BubbleInfo::BubbbleTypeEnum::BUBBLE_PLAYERNAME, plate);
        for (int i = 0; i < kCount; ++i) {
            DollControl* doll = DollControl::CreateDoll("Walker", 100, "w", nullptr, DollTypeEnum::OtherPlayer, true, false, false);
            doll->transform()->SetPosition(Start(i));
            auto* c = doll->gameObject()->AddComponent<PlayerMoveController>();
            walkers.push_back(c);
        }
        // One frame runs between creating the walkers and the loop below, which follows
        // PlayerDoll() and NavAgent() without a null check.
        engine::Runtime::Instance().Step(kDt);
        for (int i = 0; i < kCount; ++i) {
            walkers[i]->PlayerDoll()->NavAgent()->Warp(Start(i));
            walkers[i]->SetPlayerName("walker", false, 0.0f, 0.1f);
            bool there = false;
            walkers[i]->GotoTarget(Goal(i), true, there);
        }
        for (int f = 0; f < 60; ++f) engine::Runtime::Instance().Step(kDt);
        int walking = 0;
        // Counts a walker when its walk animation plays and it is more than one unit from its
        // start, so one that walks on the spot is left out. The count goes to stderr, apart from
        // the results on stdout.
        for (int i = 0; i < kCount; ++i) walking += walkers[i]->IsWalkingAniPlay() && (walkers[i]->transform()->position() - Start(i)).magnitude() > 1.0f;
        std::fprintf(stderr, "%d of %d characters walking\n", walking, kCount);
    }
    // Sends each walker back the other way when it arrives, so every frame has 200 walkers.
    void Turn(int frame) {
        // Looks at the walkers once per 120 frames, two seconds of simulated time, so on the other
        // frames this call costs next to nothing.
        if (frame % 120 != 0) return;
        for (int i = 0; i < kCount; ++i) {
            if (walkers[i]->remainingDistance() > 4.0f) continue;
            bool there = false;
            // A path of at most 4 units puts a walker within 4 units of its target in a straight
            // line, so the 5 here recognises one that nears its goal. Start and goal are at least
            // 44 apart, so one that nears its start gets the goal.
            const bool back = (walkers[i]->transform()->position() - Goal(i)).magnitude() < 5.0f;
            walkers[i]->GotoTarget(back ? Start(i) : Goal(i), true, there);
        }
    }
};

World& W() {
    // Built on the first call, which both benchmarks make ahead of their timed loops, so the setup
    // stays out of the figures.
    static World w;
    return w;
}

void BM_WalkingCharacters(benchmark::State& st) {
    World& w = W();
    // Counts from zero on each call of this function, and the library may call it several times to
    // settle the iteration count. Turn runs inside the timed loop, so new targets are part of the
    // cost.
    int frame = 0;
    for (auto _ : st) {
        engine::Runtime::Instance().Step(kDt);
        w.Turn(++frame);
    }
}
BENCHMARK(BM_WalkingCharacters)->Unit(benchmark::kMicrosecond);

// The floor: 200 Detour path corridors on the same mesh, each moved toward its next corner at the
// same speed every frame, re-planned at its end.
struct Corridors {
    std::vector<std::unique_ptr<dtPathCorridor>> corridors;
    std::vector<engine::Vector3> targets;
    dtQueryFilter filter;
    Corridors() {
        // Called for its side effect: it adds the mesh that the query below searches.
        W();
        dtNavMeshQuery* q = engine::NavMeshWorld::query();
        for (int i = 0; i < kCount; ++i) {
            auto c = std::make_unique<dtPathCorridor>();
            c->init(engine::NavMeshWorld::kMaxPathPolys);
            corridors.push_back(std::move(c));
            // Plan reads targets[i] and corridors[i], so both are pushed before it is called.
            targets.push_back(Goal(i));
            Plan(i, Start(i), q);
        }
    }
    void Plan(int i, const engine::Vector3& from, dtNavMeshQuery* q) {
        const float ext[3] = {2.0f, 4.0f, 2.0f};
        float s[3] = {from.x, from.y, from.z}, e[3] = {targets[i].x, targets[i].y, targets[i].z};
        dtPolyRef startRef = 0, endRef = 0;
        float sn[3], en[3];
        q->findNearestPoly(s, ext, &filter, &startRef, sn);
        q->findNearestPoly(e, ext, &filter, &endRef, en);
        // Same capacity as the corridor's own buffer from init, so a path that fits here fits
        // there.
        dtPolyRef path[engine::NavMeshWorld::kMaxPathPolys];
        int n = 0;
        q->findPath(startRef, endRef, sn, en, &filter, path, &n, engine::NavMeshWorld::kMaxPathPolys);
        // reset sets the position and cuts the path to one polygon; setCorridor then sets the
        // target and the full path but leaves the position alone. In the other order the planned
        // path would be lost.
        corridors[i]->reset(startRef, sn);
        corridors[i]->setCorridor(en, path, n);
    }
    void Step() {
        dtNavMeshQuery* q = engine::NavMeshWorld::query();
        for (int i = 0; i < kCount; ++i) {
            dtPathCorridor& c = *corridors[i];
            float corners[3 * 4];
            unsigned char flags[4];
            dtPolyRef refs[4];
            const int n = c.findCorners(corners, flags, refs, 4, q, &filter);
            const float* pos = c.getPos();
            // No corner is left once the corridor's target is its own position, as after the reset
            // at the end of the loop. The target flips between Goal and Start, and this agent does
            // not move in this frame.
            if (n == 0) {
                targets[i] = (targets[i] - Goal(i)).magnitude() < 1.0f ? Start(i) : Goal(i);
                Plan(i, {pos[0], pos[1], pos[2]}, q);
                continue;
            }
            float d[3] = {corners[0] - pos[0], 0.0f, corners[2] - pos[2]};
            const float len = std::sqrt(d[0] * d[0] + d[2] * d[2]);
            // At most 3.5 / 60, about 0.058 units a frame. With 0.03 left to the corner the step
            // is 0.03, so the agent lands on the corner and does not pass it.
            const float step = std::min(len, 3.5f * kDt);
            float next[3] = {pos[0] + (len > 0 ? d[0] / len * step : 0), pos[1], pos[2] + (len > 0 ? d[2] / len * step : 0)};
            c.movePosition(next, q, &filter);
            // The step is capped at len, so this holds just when the step reached the corner. If
            // that corner ends the path, the corridor shrinks to its current point, and the next
            // Step plans the way back.
            if (len <= step && (flags[0] & DT_STRAIGHTPATH_END)) c.reset(c.getFirstPoly(), c.getPos());
        }
    }
};

void BM_DetourCorridors(benchmark::State& st) {
    static Corridors c;
    for (auto _ : st) c.Step();
}
BENCHMARK(BM_DetourCorridors)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Comes after the run, when the reporter has received the results. The names must match the
    // registered benchmark functions.
    reporter.PrintRatio("BM_WalkingCharacters", "BM_DetourCorridors");
    benchmark::Shutdown();
    return 0;
}
