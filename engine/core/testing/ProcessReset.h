#pragma once

// Every test leaves the process as it found it, so a test binary passes run whole as well as one
// test per process. After each test (its fixture gone) a listener destroys every object, puts the
// engine's clocks back and runs the resets the folders above register for their own singletons,
// newest first. A folder registers its resets once, in its testing/ header, with an inline
// variable:
//     inline const bool kFooReset = enginetest::OnEachTestEnd("foo", [] { Foo::ResetForTests(); });
// The build adds this header to every test executable that links the engine's core.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/testing/TestSupport.h"

namespace enginetest {

struct NamedReset {
    std::string name;
    std::function<void()> reset;
};

inline std::vector<NamedReset>& ProcessResets() {
    static std::vector<NamedReset> resets;
    return resets;
}

// Puts the process back: the registered resets (newest first), then the engine with the one
// scene it starts with.
inline void ResetProcess() {
    auto& resets = ProcessResets();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) it->reset();
    using engine::SceneManager;
    engine::Scene fresh = SceneManager::GetSceneByName("Untitled");
    if (!fresh.IsValid()) fresh = SceneManager::CreateScene("Untitled");
    SceneManager::SetActiveScene(fresh);
    for (int i = SceneManager::sceneCount() - 1; i >= 0; --i) {
        const engine::Scene scene = SceneManager::GetSceneAt(i);
        if (!(scene == fresh)) SceneManager::UnloadScene(scene);
    }
    engine::ResetEngineForTest();
}

class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        try {
            ResetProcess();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "resetting the process after " << test.name() << " threw: " << e.what();
        }
    }
};

// Adds a reset (one per name); true, for the inline variables that register them.
inline bool OnEachTestEnd(std::string name, std::function<void()> reset) {
    auto& resets = ProcessResets();
    for (const auto& r : resets)
        if (r.name == name) return true;
    resets.push_back({std::move(name), std::move(reset)});
    return true;
}

inline const bool kListenerInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
    return true;
}();

}  // namespace enginetest
