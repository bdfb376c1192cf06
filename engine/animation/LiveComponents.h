#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// The enabled components of one type that a frame hook advances. The hook walks a snapshot of
// weak references, so components destroyed or disabled by an earlier one's callbacks are skipped.
template <class T>
class LiveComponents {
public:
    void Add(T* c) {
        if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
    }
    void Remove(T* c) { std::erase(items_, c); }

    template <class F>
    void ForEach(F&& fn) {
        snapshot_.clear();
        for (T* c : items_) snapshot_.emplace_back(c);
        for (const Ref<T>& r : snapshot_) {
            T* c = r.get();
            if (c != nullptr && c->isActiveAndEnabled()) fn(*c);
        }
        snapshot_.clear();
    }

private:
    std::vector<T*> items_;
    std::vector<Ref<T>> snapshot_;
};

}  // namespace engine
