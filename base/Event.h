#pragma once
// Multicast events: handlers subscribe, get a handle back, and are raised in subscription order.
// Raise() calls the handlers present when it starts, so a handler that subscribes or
// unsubscribes during a raise changes only the next one. A handler's exception leaves Raise and
// skips the handlers after it, like a managed delegate list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace base {

// Identifies one subscription; 0 is never issued.
struct EventHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventHandle&) const = default;
};

namespace detail {
// Lets a ScopedSubscription outlive its event safely.
struct EventUnsubscriber {
  virtual ~EventUnsubscriber() = default;
  virtual bool Unsubscribe(EventHandle handle) = 0;
};
}  // namespace detail

// Unsubscribes on destruction (or Reset); harmless if the event is gone already. Move-only.
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(std::weak_ptr<detail::EventUnsubscriber> event, EventHandle handle)
      : event_(std::move(event)), handle_(handle) {}
  ScopedSubscription(ScopedSubscription&& other) noexcept
      : event_(std::move(other.event_)), handle_(std::exchange(other.handle_, {})) {}
  ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
    if (this != &other) {
      Reset();
      event_ = std::move(other.event_);
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ScopedSubscription(const ScopedSubscription&) = delete;
  ScopedSubscription& operator=(const ScopedSubscription&) = delete;
  ~ScopedSubscription() { Reset(); }

  void Reset() {
    if (handle_) {
      if (auto event = event_.lock()) event->Unsubscribe(handle_);
    }
    handle_ = {};
    event_.reset();
  }
  // Keeps the subscription for the event's lifetime and forgets it here.
  EventHandle Release() {
    event_.reset();
    return std::exchange(handle_, {});
  }
  EventHandle handle() const { return handle_; }

 private:
  std::weak_ptr<detail::EventUnsubscriber> event_;
  EventHandle handle_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  // Copying an event would duplicate its subscribers' handles; events stay where they are.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventHandle Subscribe(Handler handler) {
    EventHandle handle{++state_->lastId};
    state_->entries.push_back({handle, std::make_shared<Handler>(std::move(handler))});
    return handle;
  }
  ScopedSubscription SubscribeScoped(Handler handler) {
    EventHandle handle = Subscribe(std::move(handler));
    return ScopedSubscription(state_, handle);
  }
  // Returns false when the handle is not (or no longer) subscribed.
  bool Unsubscribe(EventHandle handle) { return state_->Unsubscribe(handle); }
  void Clear() { state_->entries.clear(); }
  size_t Count() const { return state_->entries.size(); }
  bool Empty() const { return state_->entries.empty(); }

  // Arguments are passed to each handler as lvalues, so handlers taking values each get a copy.
  void Raise(Args... args) const {
    if (state_->entries.empty()) return;
    const std::vector<Entry> snapshot = state_->entries;
    for (const Entry& entry : snapshot) (*entry.handler)(args...);
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

 private:
  struct Entry {
    EventHandle handle;
    std::shared_ptr<Handler> handler;  // shared so a snapshot is cheap and survives removal
  };
  struct State final : detail::EventUnsubscriber {
    std::vector<Entry> entries;
    uint64_t lastId = 0;
    bool Unsubscribe(EventHandle handle) override {
      auto it = std::find_if(entries.begin(), entries.end(),
                             [&](const Entry& e) { return e.handle == handle; });
      if (it == entries.end()) return false;
      entries.erase(it);
      return true;
    }
  };

  std::shared_ptr<State> state_;
};

}  // namespace base
