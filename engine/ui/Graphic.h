#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAsset.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class Texture;

// Something drawn on a canvas: a colour, a material and a mesh built into a VertexHelper.
//
// Mesh: SetVerticesDirty marks the mesh stale; it is rebuilt by the UI pass of the frame or by
// the next read of mesh()/Rebuild(): OnPopulateMesh fills the VertexHelper, then every enabled
// mesh modifier on the object rewrites it, in component order.
//
// Tints (CrossFadeColor/CrossFadeAlpha, used by selectable transitions) are kept apart from
// `color`, as the engine keeps them on the renderer; with nothing drawn they apply at once.
class Graphic : public UIBehaviour {
public:
    ~Graphic() override;

    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    // Whether the graphic takes pointer ray casts.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    // Null means the default UI material.
    Material* material() const { return material_.get(); }
    void SetMaterial(Material* m);
    virtual Texture* mainTexture() const { return nullptr; }

    // The nearest enabled canvas on or above the object.
    Canvas* canvas() const;
    // Draw order within the root canvas (0 drawn first); -1 when not drawn (inactive, no canvas).
    int depth() const;

    // Called on every SetVerticesDirty, after the mark (a text's change, a colour change ...).
    void RegisterDirtyVerticesCallback(const Action<>& callback) { dirtyVerticesCallbacks_.AddListener(callback); }
    void UnregisterDirtyVerticesCallback(const Action<>& callback) { dirtyVerticesCallbacks_.RemoveListener(callback); }
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty() { materialDirty_ = true; }
    virtual void SetLayoutDirty();
    void SetAllDirty();
    bool verticesDirty() const { return verticesDirty_; }

    // Rebuilds the mesh when stale and returns it.
    const VertexHelper& mesh();
    void Rebuild();

    // True when no filter on the way up (canvas groups, masks) rejects the screen point. The walk
    // stops above a canvas that overrides sorting; a group with ignoreParentGroups ends the
    // group checks but not the mask checks.
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;

    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    const Color& tintColor() const { return tint_; }

    Rect GetPixelAdjustedRect() const;
    virtual void SetNativeSize() {}

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

    // Active, enabled graphics below `root` (itself included) in draw order.
    static void CollectDrawOrder(const Transform* root, std::vector<Graphic*>& out);

protected:
    Graphic() = default;
    // Default: one quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    AssetHandle<Material> material_;
    VertexHelper mesh_;
    bool verticesDirty_ = true;
    bool materialDirty_ = true;
    UIEvent<> dirtyVerticesCallbacks_;
};

// A graphic that masks (Mask, RectMask2D) above it may clip.
class MaskableGraphic : public Graphic {
public:
    bool maskable() const { return maskable_; }
    void SetMaskable(bool v) { maskable_ = v; }

protected:
    MaskableGraphic() = default;

private:
    bool maskable_ = true;
};

}  // namespace engine
