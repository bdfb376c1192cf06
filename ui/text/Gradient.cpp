/*
 * Tints a UI mesh while it is being built: each vertex is read back from the helper, its colour
 * multiplied, and the result written in place. Start has to store the graphic first, since
 * ModifyMesh leaves the mesh alone without one. Global mode places a vertex between the stream's
 * first and last vertices, while local mode goes by its index within a group of four. Unless
 * overwriteAllColor is set, both modes skip vertices whose colour differs from the graphic's own.
 */
#include "ui/text/Gradient.h"

#include <algorithm>
#include <cmath>

namespace uitext {

namespace {

engine::Color Lerp(const engine::Color& from, const engine::Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

engine::Color32 Multiply(const engine::Color32& c, const engine::Color& g) {
    const engine::Color v(c);
    return engine::Color32(engine::Color{v.r * g.r, v.g * g.g, v.b * g.b, v.a * g.a});
}

float SqrDistance(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da;
}

}  // namespace

void Gradient::ModifyMesh(engine::VertexHelper& vh) {
    const int n = vh.currentVertCount();
    engine::Graphic* g = m_Graphic.get();
    if (n == 0 || !isActiveAndEnabled() || g == nullptr) return;
    vh.GetUIVertexStream(m_Stream);
    const engine::Color own = g->color();
    engine::UIVertex v;
    if (gradientMode == GradientMode::Global) {
        // Global mode works along one axis, so a diagonal becomes Vertical, and the field keeps
        // that value afterwards.
        if (gradientDir == GradientDir::DiagonalLeftToRight || gradientDir == GradientDir::DiagonalRightToLeft) {
            gradientDir = GradientDir::Vertical;
        }
        const bool vertical = gradientDir == GradientDir::Vertical;
        auto coord = [&](const engine::UIVertex& u) { return vertical ? u.position.y : u.position.x; };
        const float last = coord(m_Stream.back());
        const float first = coord(m_Stream.front());
        // The range is signed and the sign cancels in the division: with first 0 and last 100, a
        // coordinate of 25 gives (25 - 100) / -100 = 0.75, three quarters vertex1.
        const float range = first - last;
        for (int i = 0; i < n; ++i) {
            vh.PopulateUIVertex(v, i);
            if (!overwriteAllColor && SqrDistance(engine::Color(v.color), own) >= 1e-10f) continue;
            // A zero range (one line of text, a stream that starts and ends on one corner) gives
            // vertex1 rather than a division by zero.
            const float t = range == 0.0f ? 1.0f : std::clamp((coord(v) - last) / range, 0.0f, 1.0f);
            v.color = Multiply(v.color, Lerp(vertex2, vertex1, t));
            vh.SetUIVertex(v, i);
        }
        return;
    }
    const engine::Color mix = Lerp(vertex2, vertex1, 0.5f);
    for (int i = 0; i < n; ++i) {
        vh.PopulateUIVertex(v, i);
        if (!overwriteAllColor) {
            const engine::Color c(v.color);
            // One step of an 8-bit channel is 1/255, about 0.0039, so this tolerance absorbs
            // rounding to bytes.
            if (std::fabs(c.r - own.r) >= 0.003f || std::fabs(c.g - own.g) >= 0.003f ||
                std::fabs(c.b - own.b) >= 0.003f || std::fabs(c.a - own.a) >= 0.003f) {
                continue;
            }
        }
        // Relies on four consecutive vertices per quad: index 6 is corner 2 of the second quad,
        // which Vertical tints with vertex2.
        const int k = i % 4;
        const engine::Color* pick = nullptr;
        switch (gradientDir) {
            case GradientDir::Vertical: pick = k < 2 ? &vertex1 : &vertex2; break;
            case GradientDir::Horizontal: pick = (k == 0 || k == 3) ? &vertex1 : &vertex2; break;
            case GradientDir::DiagonalLeftToRight: pick = k == 0 ? &vertex1 : k == 2 ? &vertex2 : &mix; break;
            case GradientDir::DiagonalRightToLeft: pick = k == 1 ? &vertex1 : k == 3 ? &vertex2 : &mix; break;
        }
        if (pick != nullptr) v.color = Multiply(v.color, *pick);
        vh.SetUIVertex(v, i);
    }
}

}  // namespace uitext
