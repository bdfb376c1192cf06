#pragma once
// The source of wall-clock time, monotonic time and the local time-zone offset. Everything that
// reads the time goes through Clock::Current(), so tests install a FakeClock and step it.
#include <atomic>
#include <cstdint>
#include <memory>

#include "base/DateTime.h"

namespace base {

class Clock {
 public:
  virtual ~Clock() = default;
  // Current UTC time in ticks since 0001-01-01.
  virtual int64_t UtcNowTicks() const = 0;
  // Seconds from an arbitrary start; never goes backwards.
  virtual double MonotonicSeconds() const = 0;
  // Offset of local time from UTC at the given UTC instant (local = utc + offset).
  virtual TimeSpan LocalOffset(int64_t utcTicks) const = 0;

  // The process-wide clock: the system clock unless a test set another.
  static const Clock& Current();
  static std::shared_ptr<const Clock> CurrentShared();
  // Installs a clock for the whole process; nullptr restores the system clock.
  static void Set(std::shared_ptr<const Clock> clock);

  // The calendar: what the game reads as "now" (DateTime::Now and UtcNow, the server time, the
  // scripts' os.time and os.date). It is Current() unless the application installed its own, as
  // a run on virtual frames does so that the dates move with the frames; the network's timers and
  // the engine's real time stay on Current(). nullptr goes back to Current().
  static const Clock& Calendar();
  static void SetCalendar(std::shared_ptr<const Clock> clock);
};

// Real time: CLOCK_REALTIME, CLOCK_MONOTONIC and the C library's local time zone.
class SystemClock final : public Clock {
 public:
  int64_t UtcNowTicks() const override;
  double MonotonicSeconds() const override;
  TimeSpan LocalOffset(int64_t utcTicks) const override;
};

// A clock that moves only when told. Thread-safe.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(DateTime utcStart = DateTime(2024, 1, 1), TimeSpan localOffset = TimeSpan());

  int64_t UtcNowTicks() const override { return utcTicks_.load(); }
  double MonotonicSeconds() const override;
  TimeSpan LocalOffset(int64_t) const override { return TimeSpan(offsetTicks_.load()); }

  // Moves wall and monotonic time forward together; a negative span throws std::invalid_argument.
  void Advance(TimeSpan span);
  void AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }
  // Jumps the wall clock only, as a user changing the device time would.
  void SetUtcNow(DateTime utc);
  void SetLocalOffset(TimeSpan offset) { offsetTicks_.store(offset.Ticks()); }

 private:
  std::atomic<int64_t> utcTicks_;
  std::atomic<int64_t> monotonicTicks_{0};
  std::atomic<int64_t> offsetTicks_;
};

// Installs a clock for one scope and restores the previous one after.
class ScopedClock {
 public:
  explicit ScopedClock(std::shared_ptr<const Clock> clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  std::shared_ptr<const Clock> previous_;
};

}  // namespace base
