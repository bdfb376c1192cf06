/*
 * Exercises the profiling helpers with explicit frame durations, captured log lines and a
 * temporary folder. Timing checks avoid exact durations: they rely on known frame steps, zero
 * iterations or lower bounds. The last two tests use live engine objects, whose components act
 * through their own start-up.
 */
#include "core/ProfilingAids.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "core/CoreTestSupport.h"
#include "core/DebugLog.h"
#include "core/GameManager.h"
#include "core/Main.h"
#include "engine/physics/Rigidbody.h"

using namespace AppFramework;

namespace {

class ProfilingTest : public coretest::CoreTest {
protected:
    KVProfiler* profiler = engine::GameObject::Create("profiler")->AddComponent<KVProfiler>();
};

TEST_F(ProfilingTest, FrameRateRefreshesOncePerInterval) {
    int refreshes = 0;
    profiler->RefreshAction = [&] { ++refreshes; };
    // 100 frames of 0.02 s make 2 s, so about two refreshes at 50 fps. The tolerance of one allows
    // for float rounding at the interval's edge.
    for (int i = 0; i < 100; ++i) profiler->Tick(0.02f);
    EXPECT_NEAR(profiler->FPS(), 50.0f, 0.5f);
    EXPECT_NEAR(refreshes, 2, 1);

    // A frame longer than the interval sets the rate from that frame alone.
    refreshes = 0;
    // With a zero interval each positive duration takes the long-frame path, so the last frame
    // decides: 1 / 0.05 = 20.
    profiler->RefreshInterval = 0.0f;
    profiler->Tick(0.04f);
    profiler->Tick(0.05f);
    EXPECT_FLOAT_EQ(profiler->FPS(), 20.0f);
    EXPECT_EQ(refreshes, 2);
    EXPECT_TRUE(KVProfiler::recording());
    profiler->SetEnabled(false);
    EXPECT_FALSE(KVProfiler::recording());
    EXPECT_GT(KVProfiler::TotalUsedMemory(), 0.0f);
}

TEST_F(ProfilingTest, CodeTimerLogsItsFigures) {
    DebugLog::SetEnableState(true);
    // An empty name and an empty delegate must both return before the first log line.
    CodeTimer::Time("", 3, [] {});
    CodeTimer::Time("noop", 3, CodeTimer::ActionDelegate());
    EXPECT_TRUE(log.entries().empty());
    int runs = 0;
    // Zero iterations give fixed averages of 0, the one case where the logged figures can be
    // compared exactly.
    CodeTimer::Time("loop", 0, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "\tTime Elapsed (one time):0ms"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "\tCPU time (one time):\t0ns"));
    CodeTimer::Time("loop", 5, [&] { ++runs; });
    EXPECT_EQ(runs, 5);

    auto id = CodeTimer::StartTime("x");
    // An id that was never handed out must leave the running stopwatch in place.
    CodeTimer::StopTime(id + 1, "x");
    EXPECT_EQ(CodeTimer::Running(), 1u);
    CodeTimer::StopTime(id, "x");
    EXPECT_EQ(CodeTimer::Running(), 0u);
}

TEST_F(ProfilingTest, ScriptSamples) {
    int a = LuaProfiler::GetID("a");
    EXPECT_EQ(LuaProfiler::GetID("a"), a);
    LuaProfiler::BeginSample(a);
    LuaProfiler::EndSample();
    LuaProfiler::EndSample();  // unbalanced: ignored
    EXPECT_GE(LuaProfiler::TotalMs(a), 0.0);
    LuaProfiler::Clear();
    EXPECT_TRUE(LuaProfiler::list.empty());
}

TEST_F(ProfilingTest, FileListAndTestScene) {
    // The folder holds just a subfolder, so an empty result shows that directories are neither
    // listed nor entered.
    base::CreateDirectories(temp / "only" / "sub");
    EXPECT_TRUE(OrbitBattleVersion::GetPathFileList((temp / "only").string()).empty());
    base::WriteAllText(temp / "only" / "f.txt", "x");
    EXPECT_EQ(OrbitBattleVersion::GetPathFileList((temp / "only").string()),
              std::vector<std::string>{(temp / "only" / "f.txt").string()});
    EXPECT_ANY_THROW(OrbitBattleVersion::GetPathFileList((temp / "missing").string()));

    engine::GameObject::Create("GameManager");
    engine::GameObject::Create("scene")->AddComponent<TestGame>();
    EXPECT_NE(AppFacade::Instance().GetManager<GameManager>("GameManager"), nullptr);
    EXPECT_EQ(sdk().analyticsInits, 1) << "Init ran";
}

TEST_F(ProfilingTest, StartForceGivesOneImpulse) {
    auto* go = engine::GameObject::Create("ball");
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    go->AddComponent<StartForce>()->force = engine::Vector3(0, 0, 2);
    // Three frames tell a single impulse from a force applied each frame: with gravity off, the
    // speed must stay at 2 / mass.
    coretest::Frames(3, 0.02f);
    EXPECT_NEAR(body->velocity().z, 2.0f / body->mass(), 1e-4f);
}

}  // namespace
