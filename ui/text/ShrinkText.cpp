#include "ui/text/ShrinkText.h"

#include "base/Utf.h"
#include "engine/ui/RectTransform.h"

void ShrinkText::GenerateToFit() {
    engine::TextGenerationSettings s = GetGenerationSettings(rectTransform()->rect().size());
    engine::TextGenerator& gen = cachedTextGenerator();
    generations_ = 0;
    const bool bestFit = s.resizeTextForBestFit;
    s.resizeTextForBestFit = false;
    if (!bestFit) {
        gen.Populate(text(), s);
        generations_ = 1;
        return;
    }
    const int length = static_cast<int>(base::Utf8ToUtf16(text()).size());
    for (int size = resizeTextMaxSize(); size >= resizeTextMinSize(); --size) {
        s.fontSize = size;
        gen.Populate(text(), s);
        ++generations_;
        if (gen.characterCountVisible() == length) return;
    }
    // A maximum below the minimum tries nothing: draw at the minimum rather than a stale result.
    if (generations_ == 0) {
        s.fontSize = resizeTextMinSize();
        gen.Populate(text(), s);
        generations_ = 1;
    }
}

void ShrinkText::OnPopulateMesh(engine::VertexHelper& vh) {
    if (font().empty() || rectTransform() == nullptr) return;
    SetDisableFontTextureRebuiltCallback(true);
    GenerateToFit();
    const engine::Rect r = rectTransform()->rect();
    const engine::Vector2 pivot = GetTextAnchorPivot(alignment());
    const engine::Vector2 ref{r.xMin() + r.width * pivot.x, r.yMin() + r.height * pivot.y};
    const engine::Vector2 adjusted = PixelAdjustPoint(ref);
    const engine::Vector2 offset{adjusted.x - ref.x, adjusted.y - ref.y};
    const float u = 1.0f / pixelsPerUnit();
    vh.Clear();
    const auto& verts = cachedTextGenerator().verts();
    const int n = static_cast<int>(verts.size()) - 4;
    for (int i = 0; i < n; ++i) {
        auto& q = m_QuadVerts[i % 4];
        q = verts[static_cast<std::size_t>(i)];
        q.position = q.position * u;
        q.position.x += offset.x;
        q.position.y += offset.y;
        if (i % 4 == 3) vh.AddUIVertexQuad(m_QuadVerts);
    }
    SetDisableFontTextureRebuiltCallback(false);
    visibleLines_ = cachedTextGenerator().lineCount();
}
