/*
 * Hands out the screen size from a replaceable, mutex-guarded callback.
 */
#include "engine/render/ScreenSize.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

struct ProviderSlot {
    std::mutex mutex;
    ScreenSize::Provider provider;
};

ProviderSlot& Slot() {
    static ProviderSlot slot;
    return slot;
}

}  // namespace

void ScreenSize::SetProvider(Provider provider) {
    std::lock_guard lock(Slot().mutex);
    Slot().provider = std::move(provider);
}

ScreenSize::Size ScreenSize::Get() {
    // The callback is copied under the lock but called after its release, so it may itself call
    // SetProvider without deadlocking.
    Provider provider;
    {
        std::lock_guard lock(Slot().mutex);
        provider = Slot().provider;
    }
    return provider ? provider() : Size{1334, 750};
}

}  // namespace engine
