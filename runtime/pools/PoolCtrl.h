#pragma once
// The component a pooled object carries so that its user can give it back without knowing the
// pool. Pooled controllers of other subsystems derive from it and override the virtuals.
#include "engine/core/Behaviour.h"
#include "lua/Delegate.h"

namespace GameBase {

class PoolCtrl : public engine::Behaviour {
public:
    // Receives the object being released; the result is ignored.
    using ReleaseFunc = lua::Delegate<bool(engine::GameObject*)>;

    void Update() override;

    virtual bool UpdateDelayRelease(float delta);
    // Releases now.
    virtual void Release();
    virtual void Initialize(bool pauseWithBattle = false);
    // Releases now when the delay is 0, else after that many scaled seconds.
    virtual void Release(float delay);

    void SetReleaseFunc(ReleaseFunc func) { m_kReleaseFunc = std::move(func); }
    bool IsInitialized() const { return Initialized; }

    ReleaseFunc m_kReleaseFunc;
    bool Initialized = false;
    float ReleaseDelay = 0.0f;
    bool PauseWithBattle = true;
};

}  // namespace GameBase
