#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak reference to an engine object. Reads as null once the object is destroyed or freed, and
// every such reference equals a null one ("destroyed equals none"). get() does no reference-count
// traffic: one load of the control block's use count and one of the destroyed flag.
template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const std::shared_ptr<U>& p) : ptr_(p.get()), weak_(p) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), weak_(other.weak_) {}

    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* get() const {
        if (ptr_ == nullptr || weak_.expired()) return nullptr;
        return AsObject(ptr_)->IsDestroyed() ? nullptr : ptr_;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    // A strong hold for the duration of a call that may destroy things; null when dead.
    std::shared_ptr<T> lock() const {
        T* p = get();
        if (p == nullptr) return nullptr;
        auto owner = weak_.lock();
        return owner ? std::shared_ptr<T>(owner, p) : nullptr;
    }

    // The referenced object of type U, or an empty reference.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        if (p == nullptr) {
            weak_.reset();
        } else {
            weak_ = AsObject(p)->weak_from_this();
        }
    }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U>
    friend class Ref;

    static const Object* AsObject(const T* p) { return static_cast<const Object*>(p); }

    T* ptr_ = nullptr;
    std::weak_ptr<const Object> weak_;
};

}  // namespace engine

// Hashes what the reference reads as, so it agrees with ==; a key whose object dies mid-life
// therefore changes bucket, so containers keyed by Ref should drop dead keys first.
template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<T*>()(r.get()); }
};
