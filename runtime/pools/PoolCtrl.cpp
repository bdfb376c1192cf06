/*
 * Gives a pooled object back through a stored callback, at once or after a countdown that Update
 * advances each frame. Initialize arms the controller for one use and Release disarms it, so a
 * second release logs an error instead of calling back again.
 */
#include "runtime/pools/PoolCtrl.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "runtime/RuntimeHooks.h"

namespace GameBase {

void PoolCtrl::Update() { UpdateDelayRelease(engine::Time::deltaTime()); }

void PoolCtrl::Initialize(bool pauseWithBattle) {
    ReleaseDelay = 0.0f;
    Initialized = true;
    PauseWithBattle = pauseWithBattle;
}

void PoolCtrl::Release() {
    if (Initialized) {
        if (m_kReleaseFunc) {
            m_kReleaseFunc(gameObject());
        } else {
            engine::Debug::LogError("m_kReleaseFunc == null");
        }
    } else {
        engine::Debug::LogError("Release error!" + (gameObject() ? gameObject()->name() : std::string()));
    }
    Initialized = false;
    ReleaseDelay = 0.0f;
}

void PoolCtrl::Release(float delay) {
    ReleaseDelay = delay;
    // A negative delay is stored, but it neither releases now nor counts down later.
    if (delay == 0.0f) Release();
}

bool PoolCtrl::UpdateDelayRelease(float delta) {
    // False means held by the battle pause; the remaining delay is left untouched.
    if (PauseWithBattle && RuntimeHooks::battlePaused()) return false;
    if (ReleaseDelay <= 0.0f) return true;
    ReleaseDelay -= delta;
    if (ReleaseDelay > 0.0f) return true;
    ReleaseDelay = 0.0f;
    engine::Transform* t = transform();
    t->SetPosition(engine::Vector3::zero());
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalScale(engine::Vector3::one());
    Release();
    return true;
}

}  // namespace GameBase
