/*
 * Keeps two process-wide clock slots behind one mutex: the current clock, which starts as the
 * system clock, and a calendar clock that gives way to the current one while its slot is empty.
 * Real time comes from the C library, fake time from stored tick counters. ScopedClock swaps the
 * current slot and leaves the calendar slot alone.
 */
#include "base/Clock.h"

#include <ctime>
#include <mutex>
#include <stdexcept>

namespace base {
namespace {

std::mutex& ClockMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const Clock>& ClockSlot() {
  static std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
  return clock;
}

std::shared_ptr<const Clock>& CalendarSlot() {
  static std::shared_ptr<const Clock> clock;
  return clock;
}

}  // namespace

const Clock& Clock::Calendar() {
  std::lock_guard lock(ClockMutex());
  return CalendarSlot() ? *CalendarSlot() : *ClockSlot();
}

void Clock::SetCalendar(std::shared_ptr<const Clock> clock) {
  std::lock_guard lock(ClockMutex());
  CalendarSlot() = std::move(clock);
}

const Clock& Clock::Current() {
  // The slot keeps the clock alive; a test that replaces it does so between uses.
  std::lock_guard lock(ClockMutex());
  return *ClockSlot();
}

// Shares ownership, so the clock survives a later Set; ScopedClock relies on this to hold the
// previous one.
std::shared_ptr<const Clock> Clock::CurrentShared() {
  std::lock_guard lock(ClockMutex());
  return ClockSlot();
}

void Clock::Set(std::shared_ptr<const Clock> clock) {
  if (!clock) clock = std::make_shared<SystemClock>();
  std::lock_guard lock(ClockMutex());
  ClockSlot() = std::move(clock);
}

int64_t SystemClock::UtcNowTicks() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // A tick is 100 ns, so a tv_nsec of 500,000,000 adds 5,000,000 ticks.
  return UnixEpochTicks + static_cast<int64_t>(ts.tv_sec) * TicksPerSecond + ts.tv_nsec / 100;
}

double SystemClock::MonotonicSeconds() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

TimeSpan SystemClock::LocalOffset(int64_t utcTicks) const {
  time_t seconds = static_cast<time_t>((utcTicks - UnixEpochTicks) / TicksPerSecond);
  tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return TimeSpan();
  // tm_gmtoff counts seconds east of UTC: two hours ahead gives 7200. A failed conversion above
  // counts as no offset.
  return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TicksPerSecond);
}

FakeClock::FakeClock(DateTime utcStart, TimeSpan localOffset)
    : utcTicks_(utcStart.Ticks()), offsetTicks_(localOffset.Ticks()) {}

double FakeClock::MonotonicSeconds() const {
  return static_cast<double>(monotonicTicks_.load()) / TicksPerSecond;
}

void FakeClock::Advance(TimeSpan span) {
  // Checked before either counter moves, so a refused span changes nothing.
  if (span.Ticks() < 0) throw std::invalid_argument("a clock does not run backwards; use SetUtcNow");
  utcTicks_ += span.Ticks();
  monotonicTicks_ += span.Ticks();
}

void FakeClock::SetUtcNow(DateTime utc) { utcTicks_.store(utc.Ticks()); }

// Nested scopes must end in reverse order, or a clock from an inner scope comes back.
ScopedClock::ScopedClock(std::shared_ptr<const Clock> clock) : previous_(Clock::CurrentShared()) {
  Clock::Set(std::move(clock));
}

ScopedClock::~ScopedClock() { Clock::Set(std::move(previous_)); }

}  // namespace base
