#pragma once
// Helpers shared by this subsystem's tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"

namespace runtime::testing {

inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A reference to the global function or table `name`.
template <class Ref>
Ref Global(lua::LuaState& state, const char* name) {
    lua_getglobal(state.L(), name);
    Ref ref(state.L(), -1);
    lua_pop(state.L(), 1);
    return ref;
}

// Joins the global list `log` with commas and empties it.
inline std::string TakeLog(lua::LuaState& state) {
    state.DoString("__out = table.concat(log, ',') log = {}");
    lua_getglobal(state.L(), "__out");
    std::string s = lua_tostring(state.L(), -1);
    lua_pop(state.L(), 1);
    return s;
}

// Destroys what each test left in the scene. Run as one process, a test's objects would otherwise
// keep spawning, tweening and calling back into the fixtures of the tests after it.
class SceneCleanup : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::vector<engine::GameObject*> roots;
        for (auto* go : engine::Object::FindObjectsOfType<engine::GameObject>(true)) {
            if (go->transform()->parent() == nullptr) roots.push_back(go);
        }
        for (auto* go : roots) engine::Object::DestroyImmediate(go);
    }
};

inline const bool kSceneCleanupInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SceneCleanup);
    return true;
}();

}  // namespace runtime::testing
