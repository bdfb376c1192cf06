/*
 * Supplies the pixel rounding and quad copying for mesh builds that emit generated vertices
 * themselves.
 */
#include "ui/text/TextMesh.h"

#include "engine/ui/RectTransform.h"

namespace uitext {

engine::Vector2 RoundingOffset(const engine::Text& text) {
    const engine::Rect r = text.rectTransform()->rect();
    const engine::Vector2 pivot = engine::Text::GetTextAnchorPivot(text.alignment());
    // The pivot interpolates between the edges: from -100 to 100, a pivot of 0.5 gives 0.
    const engine::Vector2 ref{r.xMin() + (r.xMax() - r.xMin()) * pivot.x, r.yMin() + (r.yMax() - r.yMin()) * pivot.y};
    const engine::Vector2 adjusted = text.PixelAdjustPoint(ref);
    return {adjusted.x - ref.x, adjusted.y - ref.y};
}

int AddPlainQuads(engine::VertexHelper& vh, const std::vector<engine::UIVertex>& verts, float u,
                  const engine::Vector2& offset, engine::UIVertex (&quad)[4]) {
    // Cast before subtracting, so an empty vector gives -4 and no loop rather than a huge unsigned
    // count. Twelve vertices give two quads.
    const int n = static_cast<int>(verts.size()) - 4;
    int quads = 0;
    for (int i = 0; i < n; ++i) {
        auto& q = quad[i % 4];
        q = verts[static_cast<std::size_t>(i)];
        // Scaling comes first, as the offset is already in the scaled units.
        q.position = q.position * u;
        q.position.x += offset.x;
        q.position.y += offset.y;
        if (i % 4 == 3) {
            vh.AddUIVertexQuad(quad);
            ++quads;
        }
    }
    return quads;
}

}  // namespace uitext
