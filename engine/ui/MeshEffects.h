#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

// Rewrites a graphic's mesh after the graphic built it (components on the graphic's object).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// A mesh modifier component: enabling, disabling or changing it makes the graphic rebuild.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    // The graphic on the same object, or null.
    Graphic* graphic() const;

    void OnEnable() override { MarkGraphicDirty(); }
    void OnDisable() override { MarkGraphicDirty(); }
    void OnDestroy() override { MarkGraphicDirty(); }

protected:
    BaseMeshEffect() = default;
    void MarkGraphicDirty() const;
};

// Draws a copy of the mesh behind it, offset by effectDistance, in effectColor (alpha times the
// vertex alpha when useGraphicAlpha). The copies come first in the vertex list, the original last.
class Shadow : public BaseMeshEffect {
public:
    Shadow() = default;

    const Color& effectColor() const { return effectColor_; }
    void SetEffectColor(const Color& c);
    // Each component clamped to ±600.
    const Vector2& effectDistance() const { return effectDistance_; }
    void SetEffectDistance(const Vector2& d);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool v);

    void ModifyMesh(VertexHelper& vh) override;

protected:
    // Appends to `verts` a copy of verts[start, end) moved by (x, y) in the effect colour.
    void ApplyShadow(std::vector<UIVertex>& verts, std::size_t start, std::size_t end, float x, float y) const;

private:
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

// Four shadows at (±x, ±y): (x, y), (x, -y), (-x, y), (-x, -y), then the original.
class Outline : public Shadow {
public:
    Outline() = default;
    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
