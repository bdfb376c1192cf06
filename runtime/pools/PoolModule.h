#pragma once
// The game module that owns the shared pools by name, loads their templates through the bundle
// loader and can remove pools that have been idle for a while.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameModule.h"
#include "runtime/pools/GameObjectPool.h"

namespace GameBase {

class PoolModule : public GameModule {
public:
    // Pools in the order their names were first requested: idle collection takes them so.
    using PoolTable = std::vector<std::pair<std::string, std::shared_ptr<GameObjectPool>>>;

    static inline std::string PoolReferrer = "_Pool";

    GameObjectPool* CreatePool(const std::string& name, engine::GameObject* prefab, int count,
                               bool activateChildren, engine::GameObject* parent,
                               GameObjectPool::InitializeFunc initFunc = nullptr);
    engine::GameObject* CreateObject(const std::string& name, engine::GameObject* prefab,
                                     bool activateChildren, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, engine::GameObject* parent = nullptr);
    bool CheckPoolExist(const std::string& name) const { return Find(name) != nullptr; }
    PoolTable& GetPools() { return pools_; }
    GameObjectPool* GetPool(const std::string& name) const { return Find(name); }
    void Clear(bool immediate, const std::string& name);
    void Clear(bool immediate);
    void Release();
    void GCNow() { CollectIdlePools(0.0f); }
    void CollectIdlePools(float idleTime);

    void OnUpdate() override;

    bool GCPoolActive = false;
    bool GCImmediately = true;
    int GCAbove = 5;
    float GCInterval = 30.0f;
    float GCTime = 30.0f;
    float LastGCTime = 0.0f;
    engine::Ref<engine::GameObject> PoolRoot;

private:
    GameObjectPool* Find(const std::string& name) const;
    void Remove(const std::string& name);

    PoolTable pools_;
    std::vector<std::string> removal_;
};

}  // namespace GameBase
