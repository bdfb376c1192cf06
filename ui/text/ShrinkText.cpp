/*
 * Lays out the text at the chosen font size and rebuilds the mesh from the resulting quads.
 * OnPopulateMesh runs GenerateToFit first, then reads vertices and line count from the same cached
 * generator.
 */
#include "ui/text/ShrinkText.h"

#include "base/Utf.h"
#include "engine/ui/RectTransform.h"
#include "ui/text/TextMesh.h"

void ShrinkText::GenerateToFit() {
    engine::TextGenerationSettings s = GetGenerationSettings(rectTransform()->rect().size());
    engine::TextGenerator& gen = cachedTextGenerator();
    generations_ = 0;
    const bool bestFit = s.resizeTextForBestFit;
    // Switched off so that each Populate uses exactly the size set here. With a maximum of 20 and
    // a first fit at 17, four generations run; if no size fits, the layout at the minimum remains.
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
    // Keeps font texture rebuilds during generation from calling back into this text mid-build.
    SetDisableFontTextureRebuiltCallback(true);
    GenerateToFit();
    vh.Clear();
    uitext::AddPlainQuads(vh, cachedTextGenerator().verts(), 1.0f / pixelsPerUnit(), uitext::RoundingOffset(*this),
                          m_QuadVerts);
    SetDisableFontTextureRebuiltCallback(false);
    visibleLines_ = cachedTextGenerator().lineCount();
}
