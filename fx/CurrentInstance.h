#pragma once
// The one live component of a kind that static callers reach (the scene's projector, the town's
// shader controller): set when it wakes, cleared when that same one goes, none once destroyed.
#include "engine/core/Ref.h"

template <class T>
class CurrentInstance {
public:
    static T* Get() { return Slot().get(); }
    static void Set(T* t) { Slot() = t; }
    static void Clear(T* t) {
        if (Slot().get() == t) Slot() = nullptr;
    }

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> slot;
        return slot;
    }
};
