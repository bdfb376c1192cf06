#pragma once

#include <memory>
#include <vector>

namespace engine {

class Object;

// Holds the assets that outlived their source (a bundle unloaded with Unload(false)) until
// Resources::UnloadUnusedAssets finds nothing else holding them.
//
// "Unused" means no strong holder besides the store: materials, renderers and images hold their
// assets strongly (AssetHandle), and so does any code that keeps the shared_ptr a load returned.
// A Ref alone does not keep an asset. Object templates (GameObjects) are never dropped as unused:
// code keeps them through Refs, so the store cannot tell; they go only with Unload(true).
class AssetStore {
public:
    static void Adopt(std::vector<std::shared_ptr<Object>> objects);
    // Drops the store's hold on one asset.
    static void Forget(const Object* obj);
    // Destroys a loaded asset: a template with its holder, any other asset by its destroyed flag.
    static void DestroyAsset(Object* obj);
    // True when `holder` is the only strong reference and the asset may be dropped.
    static bool IsUnused(const std::shared_ptr<Object>& holder);
    // Drops unused orphans (repeating, as dropping a material frees its textures); the count dropped.
    static int ReleaseUnused();
    static std::size_t orphanCount();
    // Destroys and forgets every orphan, templates too: a fresh process, for tests.
    static void ResetForTests();
};

}  // namespace engine
