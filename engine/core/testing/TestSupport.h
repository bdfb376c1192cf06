#pragma once

// Test support: a fixture that leaves the engine clean for the next test in the same process.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// Destroys every object of every scene and lets one frame release them; resets time settings.
inline void ResetEngineForTest() {
    for (SceneData* scene : SceneManager::AllScenes()) {
        const auto roots = std::move(scene->roots);
        scene->roots.clear();
        for (const auto& root : roots) Object::DestroyImmediate(root->gameObject());
    }
    Time::SetRealtimeSource(nullptr);
    Runtime::Instance().ClearStop();
    Runtime::Instance().Step(0.0f);
    Time::Reset();
}

class EngineTest : public ::testing::Test {
protected:
    void TearDown() override { ResetEngineForTest(); }
};

}  // namespace engine
