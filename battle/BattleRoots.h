#pragma once
// What the battle presentation places its objects under, and where it takes pooled effects from.
// The roots are persistent objects found by name or made on first need (and made again when one
// was destroyed); the pool module is the game manager's, which the composition root hands in.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "runtime/pools/PoolCtrl.h"
#include "runtime/pools/PoolModule.h"

namespace BattleRoots {

engine::GameObject* Actor();         // "ActorRoot": battle actors
engine::GameObject* Skill();         // "SkillRoot": skill effects and timelines
engine::GameObject* ParticleRoot();  // "PSRoot": effects placed in the world
engine::GameObject* Camera();        // "BattleCameraRoot": the battle camera rig

// The game manager's pool module; none (the default) when there is no game manager.
std::function<GameBase::PoolModule*()>& Pools();

// Gives an object back to the named template's pool, or destroys it when that pool is gone.
GameBase::PoolCtrl::ReleaseFunc ReleaseToPool(const std::string& name);

// An object of the named template's pool (made, loading the template, when there is none yet),
// placed at the world pose under `parent` (none: the pool's own parent), with a pool controller
// that gives it back to that pool. None when there is no pool module or no template; the
// callers say so.
GameBase::PoolCtrl* SpawnPooled(const std::string& name, engine::GameObject* poolParent, engine::GameObject* parent,
                                const engine::Vector3& position, const engine::Quaternion& rotation);

// As SpawnPooled, then every particle system of the effect plays; a lifetime above 0 gives it back
// to its pool after that many (scaled) seconds. None, with the error "[Battle]no effect:<name>".
GameBase::PoolCtrl* PlayEffect(const std::string& name, engine::GameObject* parent, const engine::Vector3& position,
                               float lifetime);

}  // namespace BattleRoots
