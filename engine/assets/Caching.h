#pragma once

namespace engine {

// The engine's cache of downloaded bundles. Bundles here are always read from files the game
// keeps itself, so there is nothing to evict: ClearCache only records that it was asked.
class Caching {
public:
    static bool ClearCache();
    static int clearCacheCount();
    static bool ready() { return true; }
};

}  // namespace engine
