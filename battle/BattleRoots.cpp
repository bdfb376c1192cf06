/*
 * Finds or makes the root objects of the battle presentation and takes effects from the game's
 * pools. PlayEffect builds on SpawnPooled, which gets or makes the pool, places an object and
 * gives its controller a release function. That function looks the pool up again by name when the
 * object is released. The pool module is asked for at each use through the function that Pools
 * holds.
 */
#include "battle/BattleRoots.h"

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace BattleRoots {

namespace {
engine::GameObject* Root(engine::Ref<engine::GameObject>& slot, const char* name) {
    // The slot is a static of the calling function, so each root has its own and the search by
    // name is skipped while the object lives.
    if (engine::GameObject* go = slot.get()) return go;
    engine::GameObject* go = engine::GameObject::Find(name);
    // Only an object made here is marked to survive scene loads; one that was found is left as it
    // is.
    if (go == nullptr) {
        go = engine::GameObject::Create(name);
        engine::Object::DontDestroyOnLoad(go);
    }
    slot = go;
    return go;
}
}  // namespace

// The lambda captures its own copy of the name, as it may run long after the caller's string is
// gone.
GameBase::PoolCtrl::ReleaseFunc ReleaseToPool(const std::string& name) {
    // By name: the idle collection may have removed the pool meanwhile, and then the object goes.
    return GameBase::PoolCtrl::ReleaseFunc::From([name](engine::GameObject* go) {
        GameBase::PoolModule* pools = Pools() ? Pools()() : nullptr;
        if (GameBase::GameObjectPool* pool = pools ? pools->GetPool(name) : nullptr) return pool->UnSpawn(go);
        if (go != nullptr) engine::Object::Destroy(go);
        return false;
    });
}

engine::GameObject* Actor() {
    static engine::Ref<engine::GameObject> slot;
    return Root(slot, "ActorRoot");
}
engine::GameObject* Skill() {
    static engine::Ref<engine::GameObject> slot;
    return Root(slot, "SkillRoot");
}
engine::GameObject* ParticleRoot() {
    static engine::Ref<engine::GameObject> slot;
    return Root(slot, "PSRoot");
}
engine::GameObject* Camera() {
    static engine::Ref<engine::GameObject> slot;
    return Root(slot, "BattleCameraRoot");
}

std::function<GameBase::PoolModule*()>& Pools() {
    // Being local, the function is set up on the first call, so the composition root can assign to
    // it at any point. The default returns null, which callers treat like having no pools.
    static std::function<GameBase::PoolModule*()> pools = []() -> GameBase::PoolModule* { return nullptr; };
    return pools;
}

GameBase::PoolCtrl* SpawnPooled(const std::string& name, engine::GameObject* poolParent, engine::GameObject* parent,
                                const engine::Vector3& position, const engine::Quaternion& rotation) {
    GameBase::PoolModule* pools = Pools() ? Pools()() : nullptr;
    GameBase::GameObjectPool* pool = nullptr;
    if (pools != nullptr) {
        pool = pools->GetPool(name);
        if (pool == nullptr) pool = pools->CreatePool(name, nullptr, 0, false, poolParent);
    }
    // A pool can be there without a prefab, and then nothing is spawned and the caller gets null.
    engine::GameObject* obj = pool != nullptr && pool->Prefab() != nullptr ? pool->Spawn(position, rotation) : nullptr;
    if (obj == nullptr) return nullptr;
    // The pose given to Spawn is a world pose, so it has to be kept when the parent changes.
    if (parent != nullptr) obj->transform()->SetParent(parent->transform(), true);
    auto* ctrl = obj->GetComponent<GameBase::PoolCtrl>();
    // An object that comes back from the pool may still have its controller; a second one must not
    // be added.
    if (ctrl == nullptr) ctrl = obj->AddComponent<GameBase::PoolCtrl>();
    ctrl->SetReleaseFunc(ReleaseToPool(name));
    return ctrl;
}

GameBase::PoolCtrl* PlayEffect(const std::string& name, engine::GameObject* parent, const engine::Vector3& position,
                               float lifetime) {
    // ParticleRoot becomes the pool's parent only if this call makes the pool; an existing pool
    // keeps its own.
    GameBase::PoolCtrl* effect = SpawnPooled(name, ParticleRoot(), parent, position, engine::Quaternion::identity());
    if (effect == nullptr) {
        engine::Debug::LogError("[Battle]no effect:" + name);
        return nullptr;
    }
    effect->Initialize(false);
    for (auto* ps : effect->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
    // With a lifetime of 0 or less no release is scheduled, and the holder of the returned
    // controller has to release the effect.
    if (lifetime > 0.0f) effect->Release(lifetime);
    return effect;
}

}  // namespace BattleRoots
