/*
 * Feeds the meter chosen durations through Tick, so rates and refresh counts can be predicted.
 */
#include "core/KVProfiler.h"

#include <gtest/gtest.h>

#include "core/testing/TestSupport.h"

namespace {

using KVProfilerTest = coretest::CoreTest;

TEST_F(KVProfilerTest, FrameRateRefreshesOncePerInterval) {
    KVProfiler* profiler = engine::GameObject::Create("profiler")->AddComponent<KVProfiler>();
    int refreshes = 0;
    profiler->RefreshAction = [&] { ++refreshes; };
    for (int i = 0; i < 100; ++i) profiler->Tick(0.02f);
    EXPECT_NEAR(profiler->FPS(), 50.0f, 0.5f);
    // A hundred ticks of 0.02 s make about 2 s; rounding decides whether the last refresh still
    // falls inside, hence the tolerance.
    EXPECT_NEAR(refreshes, 2, 1);

    // A frame longer than the interval sets the rate from that frame alone.
    refreshes = 0;
    // With a zero interval both ticks take the long-frame path, and the last gives 1 / 0.05 = 20.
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

}  // namespace
