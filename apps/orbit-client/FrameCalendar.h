#pragma once
// The calendar of a run on virtual frames: the wall clock's whole second at the start, moved on
// by the frames' time (frames run so far times the frame's length). The dates and the server time
// the scripts read then follow the frames, and two runs read the same times in the same frames.
#include <cstdint>
#include <memory>

#include "base/Clock.h"

namespace runner {

class FrameCalendar final : public base::Clock {
public:
    FrameCalendar(std::int64_t startUtcTicks, double secondsPerFrame);
    // Starting at the system clock's current second.
    static std::shared_ptr<const FrameCalendar> StartingNow(double secondsPerFrame);

    std::int64_t UtcNowTicks() const override;
    double MonotonicSeconds() const override;
    // The device's own time zone.
    base::TimeSpan LocalOffset(std::int64_t utcTicks) const override { return system_.LocalOffset(utcTicks); }

private:
    std::int64_t start_;
    double secondsPerFrame_;
    int startFrame_;
    base::SystemClock system_;
};

}  // namespace runner
