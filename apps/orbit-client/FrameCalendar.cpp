/*
 * Derives time from the engine's frame count: seconds are the frames since construction times the
 * frame length, and UTC ticks add them to a fixed start.
 */
#include "apps/orbit-client/FrameCalendar.h"

#include <cmath>

#include "engine/core/Time.h"

namespace runner {

FrameCalendar::FrameCalendar(std::int64_t startUtcTicks, double secondsPerFrame)
    : start_(startUtcTicks), secondsPerFrame_(secondsPerFrame), startFrame_(engine::Time::frameCount()) {}

std::shared_ptr<const FrameCalendar> FrameCalendar::StartingNow(double secondsPerFrame) {
    const std::int64_t now = base::SystemClock().UtcNowTicks();
    // Drops the fraction of a second: 7.4 seconds' worth of ticks becomes 7.
    return std::make_shared<FrameCalendar>(now - now % base::TicksPerSecond, secondsPerFrame);
}

double FrameCalendar::MonotonicSeconds() const {
    return static_cast<double>(engine::Time::frameCount() - startFrame_) * secondsPerFrame_;
}

std::int64_t FrameCalendar::UtcNowTicks() const {
    return start_ + std::llround(MonotonicSeconds() * static_cast<double>(base::TicksPerSecond));
}

}  // namespace runner
