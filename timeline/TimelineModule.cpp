#include "timeline/TimelineModule.h"

#include <algorithm>

#include "timeline/OrbitCmtTimeLineCtrl.h"

namespace {
TimelineModule*& CurrentSlot() {
    static TimelineModule* current = nullptr;
    return current;
}
}  // namespace

TimelineModule::TimelineModule() {
    playing_.reserve(64);
    second_.reserve(8);
    CurrentSlot() = this;
}

TimelineModule::~TimelineModule() {
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

TimelineModule* TimelineModule::Current() { return CurrentSlot(); }

void TimelineModule::Add(OrbitCmtTimeLineCtrl* timeline) {
    if (timeline == nullptr) return;
    if (std::find(playing_.begin(), playing_.end(), timeline) == playing_.end()) playing_.emplace_back(timeline);
}

void TimelineModule::Remove(OrbitCmtTimeLineCtrl* timeline) {
    auto it = std::find(playing_.begin(), playing_.end(), timeline);
    if (it == playing_.end()) return;
    if (stepping_) {
        *it = nullptr;  // compacted after the step, so the walk keeps its place
    } else {
        playing_.erase(it);
    }
}

void TimelineModule::OnScaledFixedUpdate(std::uint64_t) {
    if (++steps_ % 2 != 0) return;
    stepping_ = true;
    // Timelines started by a frame of another wait for the next step.
    const std::size_t count = playing_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (OrbitCmtTimeLineCtrl* t = playing_[i].get()) t->UpdateFrame();
    }
    stepping_ = false;
    std::erase_if(playing_, [](const engine::Ref<OrbitCmtTimeLineCtrl>& t) { return !t; });
}
