#pragma once

#include <mutex>
#include <utility>

namespace engine {

// A value behind its own mutex. The service records (screen, device, application settings) are
// set by the runner or by tests and read from worker threads too.
template <typename T>
class Guarded {
 public:
  template <typename... Args>
  explicit Guarded(Args&&... args) : value_(std::forward<Args>(args)...) {}

  template <typename F>
  auto Read(F&& f) const {
    std::lock_guard lock(mutex_);
    return f(value_);
  }

  template <typename F>
  auto Write(F&& f) {
    std::lock_guard lock(mutex_);
    return f(value_);
  }

  // Copy of one field / assignment of one field.
  template <typename M>
  M Get(M T::*member) const {
    std::lock_guard lock(mutex_);
    return value_.*member;
  }

  template <typename M, typename V>
  void Set(M T::*member, V&& value) {
    std::lock_guard lock(mutex_);
    value_.*member = std::forward<V>(value);
  }

 private:
  mutable std::mutex mutex_;
  T value_;
};

}  // namespace engine
