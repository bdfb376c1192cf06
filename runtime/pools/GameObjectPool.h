/*
 * Declares a pool that tracks its objects in two lists: one of everything it made and one of those
 * free to hand out. The number in use is never stored but follows from the two sizes. The public
 * fields are bookkeeping shared with PoolModule, which decides from them when a pool is idle and
 * whether its template must be released.
 */
#pragma once
// The pool of one object template: hands out inactive copies and takes them back, so templates
// are instantiated only when nothing is free.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace GameBase {

class GameObjectPool {
public:
    using InitializeFunc = std::function<void(engine::GameObject*)>;
    using Excute = std::function<void(engine::GameObject*)>;
    using ObjectRef = engine::Ref<engine::GameObject>;

    // `count` objects are made at once (a negative count makes none).
    GameObjectPool(std::string name, engine::GameObject* prefab, int count, InitializeFunc initFunc,
                   bool activateChildren, engine::GameObject* parent, bool createFromAB);

    const std::string& Name() const { return name_; }
    engine::GameObject* Prefab() const { return prefab_.get(); }
    // Affects later copies only; existing objects stay as they are.
    void SetPrefab(engine::GameObject* prefab) { prefab_ = prefab; }

    engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation);
    bool UnSpawn(engine::GameObject* obj);
    void UnSpawnAll();
    void ClearAll(bool immediate);
    void PrePopulate(int count);
    void ForEach(const Excute& action, bool activeOnly);

    int GetAvailableCount() const { return static_cast<int>(availableObjects_.size()); }
    int GetAllCount() const { return static_cast<int>(allObjects_.size()); }
    // With 5 objects in all and 2 available, 3 are in use, whether or not their users have them
    // switched on.
    int GetActiveCount() const { return GetAllCount() - GetAvailableCount(); }
    std::vector<ObjectRef>& GetAllObjects() { return allObjects_; }
    std::deque<ObjectRef>& GetUnspawnObjects() { return availableObjects_; }

    // Raised by PoolModule when it is asked for a pool that already exists, so it is 0 after the
    // first request.
    std::int32_t RefCount = 0;
    // Engine time of the last request through PoolModule::CreatePool, not of the last return.
    float LastUseTime = 0.0f;
    // Set when PoolModule loaded the template itself and so has to release it on removal.
    bool IsCreateFromAB = false;
    bool ActivateChildren = false;
    InitializeFunc InitFunc;
    engine::Ref<engine::Transform> PoolParent;

private:
    void SetObjectActive(engine::GameObject* obj, bool active);
    void DropDead();

    std::string name_;
    ObjectRef prefab_;
    // Taken from the front and refilled at the back, so the object that has waited longest goes
    // out first.
    std::deque<ObjectRef> availableObjects_;
    std::vector<ObjectRef> allObjects_;
};

}  // namespace GameBase
