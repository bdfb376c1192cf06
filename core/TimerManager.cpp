#include "core/TimerManager.h"

#include <algorithm>

#include "core/AppConst.h"

namespace AppFramework {

TimerManager::TimerManager() { RegisterMessage("RunTimers", std::function<void()>([this] { RunTimers(); })); }

void TimerManager::Start() { StartTimer(static_cast<float>(AppConst::TimerInterval)); }

void TimerManager::StartTimer(float seconds) {
    interval_ = seconds;
    InvokeRepeating("RunTimers", 0.0f, seconds);
}

void TimerManager::StopTimer() { CancelInvoke("RunTimers"); }

bool TimerManager::Contains(const std::shared_ptr<TimerInfo>& info) const {
    return std::find(timers_.begin(), timers_.end(), info) != timers_.end();
}

void TimerManager::AddTimerEvent(const std::shared_ptr<TimerInfo>& info) {
    if (info && !Contains(info)) timers_.push_back(info);
}

void TimerManager::RemoveTimerEvent(const std::shared_ptr<TimerInfo>& info) {
    if (Contains(info)) info->deleted = true;
}

void TimerManager::StopTimerEvent(const std::shared_ptr<TimerInfo>& info) {
    if (Contains(info)) info->stop = true;
}

void TimerManager::ResumeTimerEvent(const std::shared_ptr<TimerInfo>& info) {
    if (Contains(info)) info->deleted = false;
}

void TimerManager::RunTimers() {
    if (timers_.empty()) return;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        auto info = timers_[i];
        if (info->deleted || info->stop) continue;
        // A target that is gone or does not take ticks is skipped.
        if (auto* target = dynamic_cast<ITimerBehaviour*>(info->target.get())) target->TimerUpdate();
        ++info->tick;
    }
    for (std::size_t i = timers_.size(); i-- > 0;) {
        if (timers_[i]->deleted) timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace AppFramework
