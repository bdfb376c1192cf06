/*
 * Holds text properties and turns them into vertices and preferred sizes through two generators,
 * one for drawing and one for layout. Setters mark the vertices and layout dirty, and the mesh is
 * built later in OnPopulateMesh. Both paths share GetGenerationSettings and differ in the extents
 * they pass. The generators work in pixels, so results are divided by pixelsPerUnit() to return to
 * canvas units.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SetText(std::string value) {
    if (text_ == value) return;
    text_ = std::move(value);
    SetVerticesDirty();
    SetLayoutDirty();
}

// Has no equality check, so setting the same font again still marks everything dirty.
void Text::SetFont(std::string name) {
    font_ = std::move(name);
    SetAllDirty();
}

void Text::SetFontSize(int size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    SetVerticesDirty();
    SetLayoutDirty();
}

// Defines a setter that ignores an unchanged value and otherwise dirties both vertices and layout,
// since these properties can alter the glyphs and the measured size. The parameter type follows
// the member's.
#define ORBIT_TEXT_SETTER(Name, member)   \
    void Text::Set##Name(decltype(member) v) { \
        if (member == v) return;          \
        member = v;                       \
        SetVerticesDirty();               \
        SetLayoutDirty();                 \
    }
ORBIT_TEXT_SETTER(FontStyle, fontStyle_)
ORBIT_TEXT_SETTER(LineSpacing, lineSpacing_)
ORBIT_TEXT_SETTER(Alignment, alignment_)
ORBIT_TEXT_SETTER(AlignByGeometry, alignByGeometry_)
ORBIT_TEXT_SETTER(HorizontalOverflow, horizontalOverflow_)
ORBIT_TEXT_SETTER(VerticalOverflow, verticalOverflow_)
ORBIT_TEXT_SETTER(ResizeTextForBestFit, resizeTextForBestFit_)
ORBIT_TEXT_SETTER(ResizeTextMinSize, resizeTextMinSize_)
ORBIT_TEXT_SETTER(ResizeTextMaxSize, resizeTextMaxSize_)
ORBIT_TEXT_SETTER(SupportRichText, supportRichText_)
#undef ORBIT_TEXT_SETTER

float Text::pixelsPerUnit() const {
    const Canvas* c = canvas();
    // The fallback of 1 covers text without a canvas and a scale that is not positive, so callers
    // can divide by the result.
    return c != nullptr && c->scaleFactor() > 0.0f ? c->scaleFactor() : 1.0f;
}

Vector2 Text::GetTextAnchorPivot(TextAnchor anchor) {
    const int a = static_cast<int>(anchor);
    // Relies on anchors numbered row by row from the upper left. Number 5 is column 2, row 1,
    // giving {1, 0.5}; y falls from 1 at the top row to 0 at the bottom.
    return {static_cast<float>(a % 3) * 0.5f, 1.0f - static_cast<float>(a / 3) * 0.5f};
}

TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const {
    TextGenerationSettings s;
    s.font = font_;
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.lineSpacing = lineSpacing_;
    s.richText = supportRichText_;
    s.textAnchor = alignment_;
    s.alignByGeometry = alignByGeometry_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.generationExtents = extents;
    if (auto* rt = rectTransform()) s.pivot = rt->pivot();
    s.resizeTextForBestFit = resizeTextForBestFit_;
    s.resizeTextMinSize = resizeTextMinSize_;
    s.resizeTextMaxSize = resizeTextMaxSize_;
    s.scaleFactor = pixelsPerUnit();
    s.color = color();
    return s;
}

float Text::preferredWidth() const {
    const TextGenerationSettings s = GetGenerationSettings(Vector2::zero());
    return layoutGenerator_.GetPreferredWidth(textForLayout(), s) / pixelsPerUnit();
}

float Text::preferredHeight() const {
    // Height depends on wrapping, so it is measured at the current width and has to be read after
    // the width is settled.
    const float width = rectTransform() ? rectTransform()->rect().width : 0.0f;
    const TextGenerationSettings s = GetGenerationSettings({width, 0.0f});
    return layoutGenerator_.GetPreferredHeight(textForLayout(), s) / pixelsPerUnit();
}

void Text::FontTextureChanged() {
    if (disableFontTextureRebuiltCallback_) return;
    // Cached vertices may point at old places in the font texture, so they are dropped before the
    // mesh is rebuilt. Layout is left alone.
    generator_.Invalidate();
    SetVerticesDirty();
}

void Text::OnPopulateMesh(VertexHelper& vh) { PopulateWithText(vh, textForLayout()); }

void Text::PopulateWithText(VertexHelper& vh, const std::string& text) {
    if (font_.empty() || rectTransform() == nullptr) return;
    const TextGenerationSettings s = GetGenerationSettings(rectTransform()->rect().size());
    generator_.Populate(text, s);
    const auto& verts = generator_.verts();
    // The last four vertices are left out: 12 vertices yield two quads. The signed count matters,
    // because an empty result gives -4 and skips the loop where an unsigned one would wrap.
    const int n = static_cast<int>(verts.size()) - 4;
    const float unitsPerPixel = 1.0f / pixelsPerUnit();
    for (int i = 0; i < n; i += 4) {
        UIVertex quad[4];
        for (int k = 0; k < 4; ++k) {
            quad[k] = verts[static_cast<std::size_t>(i + k)];
            // At a scale factor of 2, a vertex at pixel 40 lands at unit 20.
            quad[k].position = quad[k].position * unitsPerPixel;
        }
        vh.AddUIVertexQuad(quad);
    }
}

}  // namespace engine
