#include "core/LuaProfiler.h"

#include <gtest/gtest.h>

namespace {

TEST(LuaProfiler, ScriptSamples) {
    int a = LuaProfiler::GetID("a");
    EXPECT_EQ(LuaProfiler::GetID("a"), a);
    LuaProfiler::BeginSample(a);
    LuaProfiler::EndSample();
    LuaProfiler::EndSample();  // unbalanced: ignored
    EXPECT_GE(LuaProfiler::TotalMs(a), 0.0);
    LuaProfiler::Clear();
    EXPECT_TRUE(LuaProfiler::list.empty());
}

}  // namespace
