#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

// A text graphic laid out by TextGenerator (see there for the metrics). Fonts are names only:
// every font has the same metrics; an empty font name draws nothing.
//
// Sizes are generated in pixels (units × pixelsPerUnit, the canvas scale factor) and divided back
// into units, so preferred sizes are in the rectangle's units.
class Text : public MaskableGraphic, public ContentLayoutElement {
public:
    Text() = default;

    const std::string& text() const { return text_; }
    virtual void SetText(std::string value);
    const std::string& font() const { return font_; }
    void SetFont(std::string name);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool alignByGeometry() const { return alignByGeometry_; }
    void SetAlignByGeometry(bool v);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return resizeTextForBestFit_; }
    void SetResizeTextForBestFit(bool v);
    int resizeTextMinSize() const { return resizeTextMinSize_; }
    void SetResizeTextMinSize(int v);
    int resizeTextMaxSize() const { return resizeTextMaxSize_; }
    void SetResizeTextMaxSize(int v);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool v);

    // Whether the font draws the unit: every font has every glyph but the control characters
    // (below U+0020, and DEL); no font has none.
    bool HasGlyph(char16_t c) const { return !font_.empty() && c >= 0x20 && c != 0x7F; }
    // The canvas scale factor (1 without a canvas).
    float pixelsPerUnit() const;
    TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;
    // The normalised point of the rectangle an alignment refers to.
    static Vector2 GetTextAnchorPivot(TextAnchor anchor);
    // Filled by the last mesh build.
    TextGenerator& cachedTextGenerator() { return generator_; }
    TextGenerator& cachedTextGeneratorForLayout() { return layoutGenerator_; }
    // Positions are in canvas units; headless there is no pixel grid to snap to.
    Vector2 PixelAdjustPoint(const Vector2& p) const { return p; }

    float preferredWidth() const override;
    float preferredHeight() const override;

    // While set, font-texture-rebuilt notices are ignored (a subclass sets it around its own
    // generation, which would otherwise dirty the mesh it is building).
    bool disableFontTextureRebuiltCallback() const { return disableFontTextureRebuiltCallback_; }
    // The font's atlas was rebuilt: the mesh is stale unless a build is under way.
    void FontTextureChanged();

protected:
    // The string handed to the generator for the mesh and the preferred sizes; subclasses that
    // rewrite their markup hand back the rewritten text.
    virtual const std::string& textForLayout() const { return text_; }
    // Generates `text` for the rectangle and adds every quad but the end-of-text one.
    void PopulateWithText(VertexHelper& vh, const std::string& text);
    void SetDisableFontTextureRebuiltCallback(bool v) { disableFontTextureRebuiltCallback_ = v; }

    // Generates for the rectangle's size and adds every generated quad but the end-of-text one,
    // positions divided by pixelsPerUnit.
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::string text_;
    std::string font_ = "Arial";
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool alignByGeometry_ = false;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit_ = false;
    int resizeTextMinSize_ = 10;
    int resizeTextMaxSize_ = 40;
    bool supportRichText_ = true;
    bool disableFontTextureRebuiltCallback_ = false;
    mutable TextGenerator generator_;
    mutable TextGenerator layoutGenerator_;
};

}  // namespace engine
