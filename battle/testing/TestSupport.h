#pragma once
// Helpers shared by the battle and timeline tests: templates by name behind the pool module's
// template loader, the game manager's pool module, and frame stepping.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "battle/BattleRoots.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/pools/PoolModule.h"

namespace battletest {

inline void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step(dt);
}

// Templates made in code stand for the bundles' pooled templates: the pool module loads them by
// name through the template hook.
class PooledTemplates : public ::testing::Test {
protected:
    PooledTemplates() {
        RuntimeHooks::loadPrefabSync = [this](const std::string& name, const std::string&) -> engine::GameObject* {
            auto it = templates_.find(name);
            return it == templates_.end() ? nullptr : it->second.get();
        };
        BattleRoots::Pools() = [this] { return &pools; };
    }
    ~PooledTemplates() override {
        BattleRoots::Pools() = []() -> GameBase::PoolModule* { return nullptr; };
        RuntimeHooks::Reset();
    }
    // An inactive template; `T` is added to it.
    template <class T>
    T* Template(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        templates_[name] = go;
        return go->AddComponent<T>();
    }
    engine::GameObject* Template(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        templates_[name] = go;
        return go;
    }

    GameBase::PoolModule pools;
    engine::LogCapture log;

private:
    std::map<std::string, engine::Ref<engine::GameObject>> templates_;
};

}  // namespace battletest
