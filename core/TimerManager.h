#pragma once
// Ticks a list of timer entries at a fixed interval on the main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Base.h"
#include "engine/core/Ref.h"

class ITimerBehaviour {
public:
    virtual ~ITimerBehaviour() = default;
    virtual void TimerUpdate() = 0;
};

class TimerInfo {
public:
    TimerInfo(std::string className, engine::Object* target) : className(std::move(className)), target(target) {}
    std::int64_t tick = 0;
    bool stop = false;
    bool deleted = false;  // marked for removal at the end of the next tick
    std::string className;
    engine::Ref<engine::Object> target;
};

namespace AppFramework {

class TimerManager : public Manager {
public:
    TimerManager();
    void Start() override;

    float Interval() const { return interval_; }
    void SetInterval(float seconds) { interval_ = seconds; }

    void StartTimer(float seconds);
    void StopTimer();
    void AddTimerEvent(const std::shared_ptr<TimerInfo>& info);
    void RemoveTimerEvent(const std::shared_ptr<TimerInfo>& info);
    void StopTimerEvent(const std::shared_ptr<TimerInfo>& info);
    void ResumeTimerEvent(const std::shared_ptr<TimerInfo>& info);
    // One tick.
    void RunTimers();

    const std::vector<std::shared_ptr<TimerInfo>>& timers() const { return timers_; }

private:
    bool Contains(const std::shared_ptr<TimerInfo>& info) const;

    float interval_ = 0.0f;
    std::vector<std::shared_ptr<TimerInfo>> timers_;
};

}  // namespace AppFramework
