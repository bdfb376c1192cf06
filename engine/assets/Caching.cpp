/*
 * Counts cache-clear requests in an atomic and reports success without removing anything.
 */
#include "engine/assets/Caching.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> clears{0};
}

bool Caching::ClearCache() {
    ++clears;
    return true;
}

int Caching::clearCacheCount() { return clears.load(); }

}  // namespace engine
