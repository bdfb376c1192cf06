/*
 * Hands out heap objects and takes them back on a stack, creating a new one when no idle one is
 * left. PooledLists builds on this with one shared pool of vectors per element type, emptied on
 * release.
 */
#pragma once
// Pools of plain (non-engine) objects, reused last-released first, so hot code does not allocate.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"

template <class T>
class PlainObjectPool {
public:
    using Hook = std::function<void(T&)>;
    PlainObjectPool(Hook getHook = {}, Hook releaseHook = {})
        : getHook_(std::move(getHook)), releaseHook_(std::move(releaseHook)) {}

    // The pool keeps ownership of everything it made; callers borrow raw pointers.
    T* Get() {
        T* obj;
        if (idleStack_.empty()) {
            // Held through unique_ptr so that borrowed pointers stay valid when all_ grows and
            // moves its elements.
            all_.push_back(std::make_unique<T>());
            obj = all_.back().get();
        } else {
            obj = idleStack_.back();
            idleStack_.pop_back();
        }
        if (getHook_) getHook_(*obj);
        return obj;
    }

    void Release(T* obj) {
        // Tested before the hook runs, so a repeated release of the top object neither resets it
        // twice nor stacks it twice.
        if (!idleStack_.empty() && idleStack_.back() == obj) {
            engine::Debug::LogError("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (releaseHook_) releaseHook_(*obj);
        idleStack_.push_back(obj);
    }

    int countAll() const { return static_cast<int>(all_.size()); }
    int countInactive() const { return static_cast<int>(idleStack_.size()); }
    int countActive() const { return countAll() - countInactive(); }

private:
    Hook getHook_, releaseHook_;
    std::vector<std::unique_ptr<T>> all_;
    std::vector<T*> idleStack_;
};

template <class E>
class PooledLists {
public:
    static std::vector<E>* Get() { return pool().Get(); }
    static void Release(std::vector<E>* list) { pool().Release(list); }

private:
    static PlainObjectPool<std::vector<E>>& pool() {
        // clear() keeps the vector's capacity, so a reused list can be refilled without allocating
        // again.
        static PlainObjectPool<std::vector<E>> p({}, [](std::vector<E>& l) { l.clear(); });
        return p;
    }
};
