#pragma once

// Test support: a fixture that leaves the engine clean for the next test in the same process.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "base/testing/TestSupport.h"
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

// Steps frames of 1/60 s, letting a millisecond of real time pass between them for work on other
// threads (web requests, loopback servers), until `done` holds; false once `limit` has passed.
inline bool StepFramesUntil(const std::function<bool()>& done,
                            std::chrono::steady_clock::duration limit = std::chrono::seconds(10)) {
    return base::testing::WaitFor(done, limit, [] {
        Runtime::Instance().Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
}

class EngineTest : public ::testing::Test {
protected:
    void TearDown() override { ResetEngineForTest(); }
};

}  // namespace engine
