#pragma once
// The base of the scene controllers: the scene's dolls by key (never two for one key), deferred
// release of dolls removed while their model is still loading, and the controller's own timers,
// stepped once a frame on the scaled time.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "runtime/timers/Timer.h"
#include "world/characters/DollControl.h"

class SceneDollBase : public engine::Behaviour {
public:
    using Action = GameBase::Timer::EventHandler;

    void Update() override;
    void OnDestroy() override;

    DollControl* CreateDoll(const std::string& modelName, int modelScale, const std::string& id,
                            engine::Transform* parent, const engine::Vector3& localPos, DollTypeEnum type,
                            bool withAgent, bool uiShow, bool withCollider, DollControl::LoadCallback callback);
    void RemoveDoll(const std::string& key, bool appendSuffix, bool releaseNow);
    void ReleaseAllDolls();
    virtual void ReleaseAll();
    std::shared_ptr<GameBase::Timer> SetCDTimeCallback(float interval, Action action);
    void SetCDTimeCallbackWithDelay(float delay, float interval, Action action);
    void SetDelayTimeCallback(float delay, Action action);

    // The doll registered under the key (id + "_doll"), or none.
    DollControl* FindDoll(const std::string& key) const;
    const std::map<std::string, engine::Ref<DollControl>>& Dolls() const { return m_DollDict; }
    std::size_t PendingReleaseCount() const { return m_PendingReleaseDolls.size(); }
    GameBase::TimerMgr& Timers() { return m_TimerMgr; }

protected:
    std::map<std::string, engine::Ref<DollControl>> m_DollDict;
    std::vector<engine::Ref<DollControl>> m_PendingReleaseDolls;
    GameBase::TimerMgr m_TimerMgr;
};
