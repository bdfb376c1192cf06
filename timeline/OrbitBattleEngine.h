#pragma once
// The battle presentation's facade, all static: the roots battle objects go under, pooled effects,
// timelines from their templates' pools, the pause flag and the events that report pause and
// stop-all to whoever listens (playing timelines stop on the latter).
#include <string>

#include "battle/BattleTypes.h"
#include "engine/core/GameObject.h"
#include "lua/Delegate.h"
#include "runtime/pools/PoolCtrl.h"
#include "runtime/timers/Timer.h"

class OrbitActorCtrl;
class OrbitCmtTimeLineCtrl;

class OrbitBattleEngine {
public:
    using PauseEvent = lua::Delegate<void(bool)>;
    using StopEvent = lua::Delegate<void()>;

    static inline bool IsPause = false;
    static inline int PlayerForce = 0;

    static GameBase::Multicast<void(bool)>& PauseEvents();
    static GameBase::Multicast<void()>& StopEvents();

    static engine::GameObject* GetActorRoot();
    static engine::GameObject* GetSkillRoot();
    static engine::GameObject* GetPSRoot();
    static engine::GameObject* GetBattleCameraRoot();
    // The battle camera rig on or off; the touch camera is its child "TouchCamera".
    static void ActiveBattleCamera(bool active);
    static void ActiveTouchCamera(bool active);
    static void CameraLookAtPos(float x, float y, float z);
    // Nothing for a destroyed or missing actor.
    static void CameraLookAtActor(OrbitActorCtrl* actor);

    // An object of the effect's pool under the effect root, not yet playing; none without one.
    static engine::GameObject* CreateEffect(const std::string& name);
    // The pooled effect at the world position with its particle systems playing; a lifetime
    // other than 0 gives it back to its pool after that many seconds. None without one.
    static GameBase::PoolCtrl* PlayEffectOnPosition(const std::string& name, float x, float y, float z, float lifetime);
    // A playing timeline from the template's pool under the skill root, or none with an error.
    static OrbitCmtTimeLineCtrl* PlayTimeLine(const std::string& name, engine::GameObject* owner,
                                              engine::GameObject* target, PlayTimeLineMode mode, bool loop,
                                              CameraAnimMode cameraMode);

    static void Pause(bool pause);
    static void StopAllTimeLine();
    // Every timeline stops and the pause is lifted.
    static void Clear();
    // As Clear, and the roots go (they are made again when next asked for).
    static void Release();
};
