#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace lua {

// Type-erased core of a delegate: a target and the routine that invokes it. Two delegates are equal
// when both match, so a handler added with one delegate can be removed with an equal one.
struct DelegateBase {
    using AnyInvoke = void (*)();
    std::shared_ptr<void> target;
    AnyInvoke invoke = nullptr;

    explicit operator bool() const { return invoke != nullptr; }
    bool operator==(const DelegateBase& o) const { return target == o.target && invoke == o.invoke; }
};

template <class Sig>
class Delegate;

// A typed callback. Made from C++ callables (From) or, by the bridge, from Lua functions.
template <class R, class... A>
class Delegate<R(A...)> : public DelegateBase {
public:
    using Invoke = R (*)(void* target, A... args);

    Delegate() = default;
    Delegate(std::nullptr_t) {}
    Delegate(std::shared_ptr<void> t, Invoke inv) {
        target = std::move(t);
        invoke = reinterpret_cast<AnyInvoke>(inv);
    }

    template <class F>
    static Delegate From(F&& f) {
        using Fn = std::decay_t<F>;
        return Delegate(std::make_shared<Fn>(std::forward<F>(f)),
                        [](void* t, A... args) -> R { return (*static_cast<Fn*>(t))(args...); });
    }

    // Shared per type; does nothing and returns the result type's default.
    static const Delegate& NoOp() {
        static const Delegate d(std::make_shared<char>(0), [](void*, A...) -> R { return R(); });
        return d;
    }

    R operator()(A... args) const {
        if (invoke == nullptr) return R();
        return reinterpret_cast<Invoke>(invoke)(target.get(), args...);
    }
};

// Multicast list of delegates: Remove takes out the last delegate equal to the one given; Invoke runs
// over a copy so handlers may change the list.
template <class Sig>
class DelegateList {
public:
    void Add(const Delegate<Sig>& d) {
        if (d) items_.push_back(d);
    }
    bool Remove(const Delegate<Sig>& d) {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (*it == d) {
                items_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    template <class... A>
    void Invoke(A&&... args) const {
        auto copy = items_;
        for (auto& d : copy) d(args...);
    }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    std::vector<Delegate<Sig>> items_;
};

}  // namespace lua
