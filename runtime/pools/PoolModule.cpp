/*
 * Keeps the pools by name and turns a request for an object into a pool lookup, a spawn and a
 * controller that knows the way back. CreateObject goes through CreatePool, which finds or makes
 * the pool and stamps its time of use. OnUpdate reads those stamps at intervals and drops pools
 * that have been idle too long. The module owns the pools, while the controllers on lent objects
 * hold weak references.
 */
#include "runtime/pools/PoolModule.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/pools/PoolCtrl.h"

namespace GameBase {

using engine::GameObject;

GameObjectPool* PoolModule::Find(const std::string& name) const {
    for (const auto& [key, pool] : pools_) {
        if (key == name) return pool.get();
    }
    return nullptr;
}

GameObjectPool* PoolModule::CreatePool(const std::string& name, GameObject* prefab, int count,
                                       bool activateChildren, GameObject* parent,
                                       GameObjectPool::InitializeFunc initFunc) {
    GameObjectPool* pool = Find(name);
    if (pool != nullptr) {
        // For an existing pool the count, parent, activation flag and initialiser arguments are
        // ignored. The template is replaced only when the pool's own is gone.
        if (pool->Prefab() == nullptr) {
            GameObject* kPrefab = prefab;
            if (kPrefab == nullptr) {
                kPrefab = RuntimeHooks::loadPrefabSync(name, PoolReferrer);
                if (kPrefab == nullptr) engine::Debug::LogError("ResourceManager.Load:null == kPrefab : " + name);
            }
            pool->SetPrefab(kPrefab);
        }
        pool->RefCount += 1;
    } else {
        bool fromAB = false;
        if (prefab == nullptr) {
            prefab = RuntimeHooks::loadPrefabSync(name, PoolReferrer);
            if (prefab == nullptr) {
                engine::Debug::LogError("ResourceManager.Load:null == kPrefab : " + name);
                return nullptr;
            }
            // Remembers that the loader holds a reference in the module's name, which Remove has
            // to give back.
            fromAB = true;
        }
        auto created = std::make_shared<GameObjectPool>(name, prefab, count, std::move(initFunc),
                                                        activateChildren, parent, fromAB);
        pool = created.get();
        pools_.emplace_back(name, std::move(created));
    }
    pool->LastUseTime = engine::Time::time();
    return pool;
}

GameObject* PoolModule::CreateObject(const std::string& name, GameObject* prefab, bool activateChildren,
                                     const engine::Vector3& position, const engine::Quaternion& rotation,
                                     GameObject* parent) {
    if (parent == nullptr) {
        // Looked up on first use and again if the root has been destroyed since. An object of that
        // name already in the scene is preferred over a new one.
        if (!PoolRoot) {
            PoolRoot = GameObject::Find("PoolRoot");
            if (!PoolRoot) PoolRoot = GameObject::Create("PoolRoot");
        }
        parent = PoolRoot.get();
    }
    // The count of 0 makes no objects ahead; the Spawn below creates one only when none is free.
    GameObjectPool* pool = CreatePool(name, prefab, 0, activateChildren, parent, nullptr);
    if (pool == nullptr) {
        engine::Debug::LogError("CreatePool null : " + name);
        return nullptr;
    }
    GameObject* obj = pool->Spawn(position, rotation);
    if (obj == nullptr) {
        engine::Debug::LogError("CreateObject null : " + name);
        return nullptr;
    }
    auto* ctrl = obj->GetComponent<PoolCtrl>();
    // A recycled object still has its controller from the last use, so one is added only the first
    // time.
    if (ctrl == nullptr) ctrl = obj->AddComponent<PoolCtrl>();
    // The pool may be cleared while the object is out; the weak hold makes a late release a no-op.
    std::weak_ptr<GameObjectPool> weak;
    // CreatePool returns a plain pointer, so the owning entry is searched for to get a weak
    // reference from it.
    for (auto& [key, p] : pools_) {
        if (p.get() == pool) weak = p;
    }
    ctrl->SetReleaseFunc(PoolCtrl::ReleaseFunc::From([weak](GameObject* o) {
        auto p = weak.lock();
        return p ? p->UnSpawn(o) : false;
    }));
    // Needed on every spawn, because the previous release disarmed the controller. With false, a
    // delayed release keeps counting while the battle is paused.
    ctrl->Initialize(false);
    return obj;
}

void PoolModule::Remove(const std::string& name) {
    auto it = std::find_if(pools_.begin(), pools_.end(), [&](const auto& e) { return e.first == name; });
    if (it == pools_.end()) return;
    // Read before the erase, which may destroy the pool.
    const bool fromAB = it->second->IsCreateFromAB;
    pools_.erase(it);
    if (fromAB) RuntimeHooks::releaseResource(name, PoolReferrer, false);
}

void PoolModule::Clear(bool immediate, const std::string& name) {
    GameObjectPool* pool = Find(name);
    if (pool == nullptr) return;
    // Remove only forgets the pool and releases its template, so the objects have to be destroyed
    // first.
    pool->ClearAll(immediate);
    Remove(name);
}

void PoolModule::Clear(bool immediate) {
    std::vector<std::string> names;
    // Working from copied names keeps the loop free of iterators into the list while objects are
    // being destroyed.
    for (const auto& e : pools_) names.push_back(e.first);
    for (const auto& name : names) {
        GameObjectPool* pool = Find(name);
        if (pool == nullptr) continue;
        pool->ClearAll(immediate);
        if (pool->IsCreateFromAB) RuntimeHooks::releaseResource(name, PoolReferrer, false);
    }
    pools_.clear();
}

void PoolModule::Release() {
    // The copied owners keep each pool alive through the walk even if code run by a deactivation
    // changes the list. The pools themselves stay registered.
    auto snapshot = pools_;
    for (auto& e : snapshot) e.second->UnSpawnAll();
}

void PoolModule::CollectIdlePools(float idleTime) {
    removal_.clear();
    const float now = engine::Time::time();
    for (auto& [name, pool] : pools_) {
        // Pools marked so far count as gone, so the sweep never goes below GCAbove: with 7 pools
        // and a limit of 5, at most two are taken. They are taken in list order, not longest idle
        // first.
        if (static_cast<int>(pools_.size() - removal_.size()) <= GCAbove) break;
        // A pool with objects still lent out is kept, however old its stamp.
        if (pool->GetActiveCount() > 0) continue;
        if (now - pool->LastUseTime > idleTime) {
            removal_.push_back(name);
            pool->ClearAll(GCImmediately);
        }
    }
    const auto marked = removal_;
    // Removal waits until the walk is over, since erasing from the list inside it would invalidate
    // the loop.
    for (const auto& name : marked) Remove(name);
}

void PoolModule::OnUpdate() {
    if (!GCPoolActive) return;
    if (static_cast<int>(pools_.size()) <= GCAbove) return;
    const float now = engine::Time::time();
    if (now - LastGCTime >= GCInterval) {
        // Stamped before collecting and whether or not a pool goes, so the next sweep is a full
        // interval away.
        LastGCTime = now;
        CollectIdlePools(GCTime);
    }
}

}  // namespace GameBase
