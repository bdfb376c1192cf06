#pragma once
// Runs parameterless callbacks once after a delay of scaled time; keyed callbacks replace an
// earlier one of the same id that has not run yet.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "runtime/timers/Timer.h"

class DelayTimeRemove : public engine::Behaviour {
public:
    using Callback = lua::Delegate<void()>;

    void Update() override;

    void SetDelayCallBack(float delay, Callback callback) { ScheduleCallBack(delay, std::move(callback)); }
    void SetDelayCallBackById(float delay, Callback callback, std::int32_t id);

    Callback Func;

private:
    GameBase::TimerMgr::TimerPtr ScheduleCallBack(float delay, Callback callback);

    GameBase::TimerMgr timerMgr_;
    std::unique_ptr<std::unordered_map<std::int32_t, GameBase::TimerMgr::TimerPtr>> timersById_;
};
