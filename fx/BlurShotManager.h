#pragma once
// A blurred snapshot of the screen shown as the backdrop of a screen that opens over it.
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RenderTexture;
}  // namespace engine

struct BlurOptions {
    int downsample = 1;     // the snapshot is the screen size halved this many times
    int iterations = 2;     // blur passes
    float blurSize = 3.0f;  // sample spread in texels
};

class BlurShotManager {
public:
    static constexpr const char* kBackdropName = "UI_BlurBackgroundShot";
    static constexpr const char* kMountedName = "UI_BlurBackgroundShot(Clone)";

    static BlurShotManager& Instance();

    // Renders the blurred snapshot into the manager's texture, replacing the last one.
    void Snapshot(const BlurOptions& options = {});
    // Unless the object is none or has a backdrop already: a copy of the backdrop as its first
    // child at local (0, 0, depth) showing the snapshot.
    void Mount(engine::GameObject* parent, float depth);
    // Removes the mounted backdrops and releases the snapshot; the argument is not used.
    void Remove(int unused);

    // The object copied by Mount; by default a plain raw-image object is built.
    void SetBackdropTemplate(engine::GameObject* backdrop) { template_ = backdrop; }
    engine::RenderTexture* texture() const { return texture_; }
    int blurPasses() const { return blurPasses_; }

    static void Lua_Snapshot() { Instance().Snapshot(); }
    static void Lua_Mount(engine::GameObject* parent, float depth) { Instance().Mount(parent, depth); }
    static void Lua_Remove(int unused) { Instance().Remove(unused); }

private:
    engine::RenderTexture* texture_ = nullptr;
    engine::Ref<engine::GameObject> template_;
    std::vector<engine::Ref<engine::GameObject>> mounted_;
    int blurPasses_ = 0;
};
