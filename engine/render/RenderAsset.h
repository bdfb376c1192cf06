#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {

// A strong hold on an asset (material, texture, mesh, sprite) that reads as null once the asset is
// destroyed: users keep what they reference alive, as engine assets do, yet a Destroy still wins.
template <class T>
class AssetHandle {
public:
    AssetHandle() = default;
    AssetHandle(std::nullptr_t) {}
    explicit AssetHandle(std::shared_ptr<T> p) : ptr_(std::move(p)) {}
    // Takes a hold through the object's own control block; objects not made by Object::Create
    // (none should exist) read as null.
    explicit AssetHandle(T* p) {
        if (p == nullptr) return;
        if (auto owner = static_cast<const Object*>(p)->weak_from_this().lock()) {
            ptr_ = std::shared_ptr<T>(owner, p);
        }
    }

    T* get() const { return ptr_ != nullptr && !ptr_->IsDestroyed() ? ptr_.get() : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    const std::shared_ptr<T>& shared() const { return ptr_; }

private:
    std::shared_ptr<T> ptr_;
};

}  // namespace engine
