/*
 * Adds shadow and outline copies to a graphic's mesh. A setter stores its value and marks the
 * graphic's vertices dirty; when the mesh is rebuilt, ModifyMesh flattens it to a triangle stream,
 * appends offset copies and writes everything back with the original last, so it draws on top.
 */
#include "engine/ui/MeshEffects.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::MarkGraphicDirty() const {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void Shadow::SetEffectColor(const Color& c) {
    effectColor_ = c;
    MarkGraphicDirty();
}

void Shadow::SetEffectDistance(const Vector2& d) {
    effectDistance_ = {std::clamp(d.x, -600.0f, 600.0f), std::clamp(d.y, -600.0f, 600.0f)};
    MarkGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool v) {
    useGraphicAlpha_ = v;
    MarkGraphicDirty();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, std::size_t start, std::size_t end, float x, float y) const {
    const Color32 shadow(effectColor_);
    for (std::size_t i = start; i < end; ++i) {
        // Copied before the push_back below, which may reallocate the vector. The caller's `end`
        // is fixed, so appended vertices are not visited.
        UIVertex v = verts[i];
        v.position.x += x;
        v.position.y += y;
        Color32 c = shadow;
        // The product is computed as int, so it cannot overflow: 128 * 128 / 255 = 64.
        if (useGraphicAlpha_) c.a = static_cast<std::uint8_t>((c.a * verts[i].color.a) / 255);
        v.color = c;
        verts.push_back(v);
    }
}

namespace {
// Shadow copies first, then the original, as a triangle stream.
template <class F>
void Rewrite(VertexHelper& vh, F&& addCopies) {
    std::vector<UIVertex> original;
    vh.GetUIVertexStream(original);
    std::vector<UIVertex> out = original;
    addCopies(out, original.size());
    // `out` holds the original followed by the copies; only the copies are taken here, and the
    // original goes after them.
    std::vector<UIVertex> result(out.begin() + static_cast<std::ptrdiff_t>(original.size()), out.end());
    result.insert(result.end(), original.begin(), original.end());
    vh.Clear();
    vh.AddUIVertexTriangleStream(result);
}
}  // namespace

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    Rewrite(vh, [&](std::vector<UIVertex>& verts, std::size_t n) {
        ApplyShadow(verts, 0, n, effectDistance().x, effectDistance().y);
    });
}

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    const Vector2 d = effectDistance();
    Rewrite(vh, [&](std::vector<UIVertex>& verts, std::size_t n) {
        // Each call copies the range [0, n), the original, never an earlier shadow. A quad of 6
        // stream vertices therefore ends up as 30.
        ApplyShadow(verts, 0, n, d.x, d.y);
        ApplyShadow(verts, 0, n, d.x, -d.y);
        ApplyShadow(verts, 0, n, -d.x, d.y);
        ApplyShadow(verts, 0, n, -d.x, -d.y);
    });
}

}  // namespace engine
