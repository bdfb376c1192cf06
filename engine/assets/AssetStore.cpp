/*
 * Keeps a process-wide list of strong references to assets without an owner, and drops those that
 * are destroyed or held by nobody else. Destroying an asset does not remove its entry; Forget or
 * the next ReleaseUnused does.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<std::shared_ptr<Object>>& Orphans() {
    static auto* orphans = new std::vector<std::shared_ptr<Object>>();
    return *orphans;
}
}  // namespace

void AssetStore::Adopt(std::vector<std::shared_ptr<Object>> objects) {
    auto& orphans = Orphans();
    for (auto& o : objects) {
        if (o && !o->IsDestroyed()) orphans.push_back(std::move(o));
    }
}

void AssetStore::Forget(const Object* obj) {
    std::erase_if(Orphans(), [&](const auto& o) { return o.get() == obj; });
}

void AssetStore::DestroyAsset(Object* obj) {
    if (obj == nullptr) return;
    if (auto* go = dynamic_cast<GameObject*>(obj); go != nullptr && ObjectTemplates::IsTemplate(go)) {
        ObjectTemplates::Destroy(go);
    } else {
        Object::DestroyImmediate(obj);
    }
}

bool AssetStore::IsUnused(const std::shared_ptr<Object>& holder) {
    if (!holder || holder->IsDestroyed()) return true;
    if (dynamic_cast<const GameObject*>(holder.get()) != nullptr) return false;
    // The holder comes in by reference and adds nothing to the count, so 1 means the caller's own
    // pointer is the last. Passing a fresh copy would make it 2.
    return holder.use_count() == 1;
}

int AssetStore::ReleaseUnused() {
    auto& orphans = Orphans();
    int dropped = 0;
    // With a texture held by a material, pass one drops the material, pass two the texture, and
    // pass three changes nothing and ends the loop.
    for (bool changed = true; changed;) {
        const auto before = orphans.size();
        std::erase_if(orphans, [](const auto& o) { return IsUnused(o); });
        changed = orphans.size() != before;
        dropped += static_cast<int>(before - orphans.size());
    }
    return dropped;
}

std::size_t AssetStore::orphanCount() { return Orphans().size(); }

void AssetStore::ResetForTests() {
    auto orphans = std::move(Orphans());
    Orphans().clear();
    for (const auto& o : orphans) {
        if (o && !o->IsDestroyed()) Object::DestroyImmediate(o.get());
    }
}

}  // namespace engine
