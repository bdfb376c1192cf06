#pragma once
// The game module that drives the command timelines: on every second scaled logic step (30 times a
// second of game time) each playing timeline advances one frame. A timeline is in the first list
// from Play until it stops; nothing joins the second.
#include <cstdint>
#include <vector>

#include "core/GameModule.h"
#include "engine/core/Ref.h"

class OrbitCmtTimeLineCtrl;

class TimelineModule : public GameModule {
public:
    TimelineModule();
    ~TimelineModule() override;
    TimelineModule(const TimelineModule&) = delete;
    TimelineModule& operator=(const TimelineModule&) = delete;

    void OnScaledFixedUpdate(std::uint64_t frame) override;

    // The module made last that is still alive; none without one.
    static TimelineModule* Current();

    void Add(OrbitCmtTimeLineCtrl* timeline);
    void Remove(OrbitCmtTimeLineCtrl* timeline);
    // Timelines in the first list (destroyed ones are dropped on the next step).
    std::size_t PlayingCount() const { return playing_.size(); }
    std::size_t SecondListCount() const { return second_.size(); }
    std::size_t PlayingCapacity() const { return playing_.capacity(); }
    std::size_t SecondListCapacity() const { return second_.capacity(); }

private:
    std::vector<engine::Ref<OrbitCmtTimeLineCtrl>> playing_;
    std::vector<engine::Ref<OrbitCmtTimeLineCtrl>> second_;
    std::uint64_t steps_ = 0;
    bool stepping_ = false;
};
