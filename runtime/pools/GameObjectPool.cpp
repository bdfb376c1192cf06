/*
 * Creates, lends out and takes back copies of one template. Spawn takes the front of the available
 * queue or instantiates a new copy when the queue is empty, and UnSpawn puts the object at the
 * back, inactive and under the pool's parent again. The full list keeps an object while it is lent
 * out, which is how UnSpawn tells the pool's own objects from others. References to destroyed
 * objects read as null, so the methods check for that as they walk the lists.
 */
#include "runtime/pools/GameObjectPool.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "runtime/RuntimeHooks.h"

namespace GameBase {

using engine::GameObject;

GameObjectPool::GameObjectPool(std::string name, GameObject* prefab, int count, InitializeFunc initFunc,
                               bool activateChildren, GameObject* parent, bool createFromAB)
    : IsCreateFromAB(createFromAB),
      ActivateChildren(activateChildren),
      InitFunc(std::move(initFunc)),
      PoolParent(parent ? parent->transform() : nullptr),
      name_(std::move(name)),
      prefab_(prefab) {
    // The initialiser runs before the pool deactivates the copy. A failed copy is logged and
    // skipped, so the pool can start with fewer than count objects.
    for (int i = 0; i < count; ++i) {
        GameObject* obj = prefab_ ? engine::Object::Instantiate(prefab_.get(), engine::Vector3::zero(),
                                                                engine::Quaternion::identity(), PoolParent.get())
                                  : nullptr;
        if (obj == nullptr) {
            engine::Debug::Log("GameObjectPool null == kObject");
            continue;
        }
        allObjects_.emplace_back(obj);
        if (InitFunc) InitFunc(obj);
        availableObjects_.emplace_back(obj);
        SetObjectActive(obj, false);
    }
}

void GameObjectPool::SetObjectActive(GameObject* obj, bool active) {
    if (obj == nullptr || obj->IsDestroyed()) return;
    obj->SetActive(active);
    // Deactivating the root is enough to hide the subtree, and the children keep their own flags.
    // With ActivateChildren set, activation recurses and also turns on children that a user had
    // switched off.
    if (!active || !ActivateChildren) return;
    engine::Transform* t = obj->transform();
    for (int i = 0; i < t->childCount(); ++i) SetObjectActive(t->GetChild(i)->gameObject(), true);
}

// Objects destroyed behind the pool's back would otherwise count as in use for ever.
void GameObjectPool::DropDead() {
    std::erase_if(allObjects_, [](const ObjectRef& r) { return !r; });
}

GameObject* GameObjectPool::Spawn(const engine::Vector3& position, const engine::Quaternion& rotation) {
    GameObject* obj = nullptr;
    // Skips entries whose object was destroyed while it waited in the queue. The loop ends with a
    // live object or an empty queue.
    while (obj == nullptr && !availableObjects_.empty()) {
        obj = availableObjects_.front().get();
        availableObjects_.pop_front();
        if (obj == nullptr) DropDead();
    }
    if (obj != nullptr) {
        obj->transform()->SetPositionAndRotation(position, rotation);
    } else {
        obj = prefab_ ? engine::Object::Instantiate(prefab_.get(), position, rotation, nullptr) : nullptr;
        if (obj == nullptr) {
            engine::Debug::LogError("Spawnnull == kObject AvailableObjects.Count:" +
                                    std::to_string(availableObjects_.size()));
            return nullptr;
        }
        // The pose is kept in world space: with a parent at x 10, a copy requested at x 4 stays at
        // 4.
        obj->transform()->SetParent(PoolParent.get(), true);
        allObjects_.emplace_back(obj);
        // Only new copies are initialised; a reused object was initialised when it was made.
        if (InitFunc) InitFunc(obj);
    }
    SetObjectActive(obj, true);
    return obj;
}

bool GameObjectPool::UnSpawn(GameObject* obj) {
    if (obj == nullptr || obj->IsDestroyed()) return false;
    // A second entry for the same object would let two Spawn calls hand it to two users at once.
    if (std::find(availableObjects_.begin(), availableObjects_.end(), obj) != availableObjects_.end()) {
        engine::Debug::LogError("Object has UnSpawn!" + obj->name());
        RuntimeHooks::doLuaString("Debug.LogError(debug.traceback())");
        return false;
    }
    // Taking in a stranger would make it spawnable from here while its own pool still counts it.
    if (std::find(allObjects_.begin(), allObjects_.end(), obj) == allObjects_.end()) {
        engine::Debug::LogError("Object not from pool " + name_ + ": " + obj->name());
        return false;
    }
    availableObjects_.emplace_back(obj);
    // The user may have moved the object under another parent in the meantime.
    obj->transform()->SetParent(PoolParent.get(), true);
    SetObjectActive(obj, false);
    return true;
}

void GameObjectPool::UnSpawnAll() {
    for (std::size_t i = 0; i < allObjects_.size(); ++i) {
        GameObject* obj = allObjects_[i].get();
        if (obj == nullptr) {
            engine::Debug::LogError("[UnSpawnAll]error:" + name_);
            continue;
        }
        // Waiting objects are inactive, so this test keeps them away from the double-return error.
        // An object that its user switched off is skipped too and still counts as in use.
        if (obj->activeSelf()) UnSpawn(obj);
    }
}

void GameObjectPool::ClearAll(bool immediate) {
    availableObjects_.clear();
    // Both lists are empty before the first object is destroyed, so code run by the destruction
    // sees an empty pool. Objects still lent out are destroyed as well. The template stays, so the
    // pool can spawn again.
    auto all = std::move(allObjects_);
    allObjects_.clear();
    for (auto& r : all) {
        if (GameObject* obj = r.get()) {
            if (immediate) {
                engine::Object::DestroyImmediate(obj);
            } else {
                engine::Object::Destroy(obj);
            }
        }
    }
}

void GameObjectPool::PrePopulate(int count) {
    if (count <= 0) return;
    std::vector<ObjectRef> spawned;
    spawned.reserve(static_cast<std::size_t>(count));
    // All objects are held out until the loop ends; returning each one straight away would make
    // Spawn reuse it. With 1 available and a count of 3, one is reused and two are made, leaving 3
    // available.
    for (int i = 0; i < count; ++i) {
        GameObject* obj = Spawn(engine::Vector3::zero(), engine::Quaternion::identity());
        SetObjectActive(obj, false);
        spawned.emplace_back(obj);
    }
    for (auto& r : spawned) UnSpawn(r.get());
}

void GameObjectPool::ForEach(const Excute& action, bool activeOnly) {
    if (!action) return;
    // Indexing keeps working if the action spawns and the vector reallocates. Without activeOnly,
    // a destroyed entry reaches the action as null.
    for (std::size_t i = 0; i < allObjects_.size(); ++i) {
        GameObject* obj = allObjects_[i].get();
        if (activeOnly && (obj == nullptr || !obj->activeInHierarchy())) continue;
        action(obj);
    }
}

}  // namespace GameBase
