#pragma once
// Fixed-size blocks carved in order from large slabs: objects made one after another sit next to
// each other, so a list that walks them in the order they were made reads memory in order. Freed
// blocks go on a free list for reuse; slabs are kept for the life of the process (they stay
// reachable from the pool, which is never destroyed).
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace base {

template <std::size_t Size, std::size_t Align>
class SlabPool {
public:
    static void* Take() {
        State& s = state();
        const std::lock_guard<std::mutex> lock(s.mutex);
        if (s.free != nullptr) {
            Free* f = s.free;
            s.free = f->next;
            return f;
        }
        if (s.left == 0) {
            s.next = static_cast<std::byte*>(::operator new(kStride * kPerSlab, std::align_val_t(kAlign)));
            s.slabs.push_back(s.next);
            s.left = kPerSlab;
        }
        void* p = s.next;
        s.next += kStride;
        --s.left;
        return p;
    }
    static void Give(void* p) noexcept {
        if (p == nullptr) return;
        State& s = state();
        const std::lock_guard<std::mutex> lock(s.mutex);
        s.free = new (p) Free{s.free};
    }

private:
    struct Free {
        Free* next;
    };
    static constexpr std::size_t kAlign = Align < alignof(Free) ? alignof(Free) : Align;
    static constexpr std::size_t kBytes = Size < sizeof(Free) ? sizeof(Free) : Size;
    static constexpr std::size_t kStride = (kBytes + kAlign - 1) / kAlign * kAlign;
    static constexpr std::size_t kPerSlab = (64 * 1024) / kStride > 0 ? (64 * 1024) / kStride : 1;

    struct State {
        std::mutex mutex;
        Free* free = nullptr;
        std::byte* next = nullptr;
        std::size_t left = 0;
        std::vector<std::byte*> slabs;
    };
    // Never destroyed: blocks may be given back by objects that outlive static destruction.
    static State& state() {
        static State* s = new State();
        return *s;
    }
};

// An allocator over SlabPool for std::allocate_shared: the object and its control block share
// one block, placed after the one made before it.
template <class T>
struct SlabAllocator {
    using value_type = T;
    SlabAllocator() = default;
    template <class U>
    SlabAllocator(const SlabAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
        return static_cast<T*>(SlabPool<sizeof(T), alignof(T)>::Take());
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) {
            ::operator delete(p, std::align_val_t(alignof(T)));
            return;
        }
        SlabPool<sizeof(T), alignof(T)>::Give(p);
    }
    template <class U>
    bool operator==(const SlabAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace base
