/*
 * Every callback, keyed or not, goes through ScheduleCallBack into one timer manager, which Update
 * advances by the frame's delta time; the id map only remembers which timer belongs to which id.
 */
#include "runtime/timers/DelayTimeRemove.h"

#include "engine/core/Time.h"

void DelayTimeRemove::Update() { timerMgr_.OnUpdate(engine::Time::deltaTime()); }

GameBase::TimerMgr::TimerPtr DelayTimeRemove::ScheduleCallBack(float delay, Callback callback) {
    // Copied first, because the next statement moves from the parameter.
    Func = callback;
    return timerMgr_.Wait(delay, GameBase::Timer::EventHandler::From([cb = std::move(callback)] { cb(); }));
}

void DelayTimeRemove::SetDelayCallBackById(float delay, Callback callback, std::int32_t id) {
    if (!timersById_) timersById_ = std::make_unique<std::unordered_map<std::int32_t, GameBase::TimerMgr::TimerPtr>>();
    auto it = timersById_->find(id);
    if (it != timersById_->end()) {
        timerMgr_.Clear(it->second.get());
        it->second = ScheduleCallBack(delay, std::move(callback));
    } else {
        (*timersById_)[id] = ScheduleCallBack(delay, std::move(callback));
    }
}
