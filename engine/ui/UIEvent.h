#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A callback with identity: copies of one Action compare equal, so a listener added to a UIEvent
// can later be removed by handing the same Action back (std::function alone cannot be compared).
// An empty Action does nothing when called.
template <class... Args>
class Action {
public:
    Action() = default;
    Action(std::nullptr_t) {}
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Action> && std::is_invocable_v<F&, Args...>)
    Action(F&& fn) : fn_(std::make_shared<std::function<void(Args...)>>(std::forward<F>(fn))) {}

    void operator()(Args... args) const {
        if (fn_ && *fn_) (*fn_)(args...);
    }
    explicit operator bool() const { return fn_ && *fn_; }
    friend bool operator==(const Action& a, const Action& b) { return a.fn_ == b.fn_; }

private:
    std::shared_ptr<std::function<void(Args...)>> fn_;
};

// The UI's event with listeners added at run time (no persistent listeners). Invoke calls a
// snapshot of the listeners, so a listener may add or remove listeners (itself included) while it
// runs; removed ones that have not been reached yet are still skipped.
template <class... Args>
class UIEvent {
public:
    using ActionType = Action<Args...>;

    void AddListener(ActionType action) {
        if (action) listeners_.push_back(std::make_shared<Entry>(Entry{std::move(action), true}));
    }
    // Removes every registration of this action.
    void RemoveListener(const ActionType& action) {
        std::erase_if(listeners_, [&](const std::shared_ptr<Entry>& e) {
            if (!(e->action == action)) return false;
            e->live = false;
            return true;
        });
    }
    void RemoveAllListeners() {
        for (auto& e : listeners_) e->live = false;
        listeners_.clear();
    }
    int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& e : snapshot) {
            if (e->live) e->action(args...);
        }
    }

private:
    struct Entry {
        ActionType action;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
};

}  // namespace engine
