#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAsset.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

// Base of everything drawn: materials, bounds, sorting and shadows. isVisible is set by the
// frame's render pass: true when some enabled camera whose culling mask holds the object's layer
// has the renderer's bounds in its view.
class Renderer : public Component {
public:
    Renderer() = default;
    ~Renderer() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool isVisible() const { return visible_; }

    // The renderer's own copy of the first material, made on first access (named
    // "<name> (Instance)") and kept from then on; sharedMaterial then reads the copy as well.
    Material* material();
    // Uses `m` as the renderer's own material (no copy is made of it later).
    void SetMaterial(Material* m);
    std::vector<Material*> materials();
    void SetMaterials(const std::vector<Material*>& list);
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* m);
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& list);

    // World-space box around the drawn geometry.
    virtual Bounds bounds() const;
    // Box in the object's local space; zero-sized at the origin for a renderer with no geometry.
    virtual Bounds localBounds() const { return Bounds(); }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    std::string sortingLayerName() const;
    // An unknown name selects "Default", as the engine does.
    void SetSortingLayerName(std::string_view name);
    ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
    void SetShadowCastingMode(ShadowCastingMode mode) { shadowCastingMode_ = mode; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool on) { receiveShadows_ = on; }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

    // Taking part in this frame: enabled and on an object active in the hierarchy.
    bool ShouldDraw() const;
    // Set by the render pass.
    void SetVisible(bool visible) { visible_ = visible; }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Slot {
        AssetHandle<Material> material;
        bool own = false;  // the renderer's copy (or a material set as its own)
    };
    Material* OwnMaterial(Slot& slot);

    std::vector<Slot> slots_;
    MaterialPropertyBlock block_;
    int sortingOrder_ = 0;
    int sortingLayerID_ = 0;
    ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    bool enabled_ = true;
    bool visible_ = false;
    bool registered_ = false;
};

// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
public:
    Bounds localBounds() const override;
};

// A mesh deformed by bones. No skinning is done: the record holds the mesh, bones and bounds.
class SkinnedMeshRenderer : public Renderer {
public:
    Mesh* sharedMesh() const { return mesh_.get(); }
    void SetSharedMesh(Mesh* mesh) { mesh_ = AssetHandle<Mesh>(mesh); }
    const std::vector<Ref<Transform>>& bones() const { return bones_; }
    void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
    Transform* rootBone() const { return rootBone_.get(); }
    void SetRootBone(Transform* bone) { rootBone_ = bone; }
    bool updateWhenOffscreen() const { return updateWhenOffscreen_; }
    void SetUpdateWhenOffscreen(bool on) { updateWhenOffscreen_ = on; }
    // The mesh's bounds unless set.
    Bounds localBounds() const override;
    void SetLocalBounds(const Bounds& b) {
        localBounds_ = b;
        hasLocalBounds_ = true;
    }
    // Relative to the root bone when there is one.
    Bounds bounds() const override;

private:
    AssetHandle<Mesh> mesh_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;
    Bounds localBounds_;
    bool hasLocalBounds_ = false;
    bool updateWhenOffscreen_ = false;
};

// Draws a sprite as a quad, tinted and optionally mirrored.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* sprite) { sprite_ = AssetHandle<Sprite>(sprite); }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool on) { flipY_ = on; }
    Bounds localBounds() const override;

private:
    AssetHandle<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

// The world box around a local box under a transform (all eight corners).
Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

}  // namespace engine
