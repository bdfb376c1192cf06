#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    std::string font = "Arial";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // The rectangle to lay out in, in units; 0 along an axis means unbounded.
    Vector2 generationExtents;
    Vector2 pivot{0.5f, 0.5f};
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // Pixels per unit: sizes and extents are multiplied by it, output is in pixels.
    float scaleFactor = 1.0f;
    Color color = Color::white();
    bool updateBounds = true;
    bool generateOutOfBounds = true;
};

struct UICharInfo {
    Vector2 cursorPos;  // left edge, top of the line
    float charWidth = 0.0f;
};

struct UILineInfo {
    int startCharIdx = 0;
    int height = 0;
    float topY = 0.0f;
    float leading = 0.0f;
};

// Deterministic text layout with fixed metrics, so sizes are exact and reproducible:
// - every UTF-16 unit advances by 0.5 × its font size (a surrogate pair is two units: one font
//   size); the size is the settings' fontSize, or that of an enclosing <size=N> tag;
// - a glyph's quad runs from its line's bottom + size / 8 (the descent) to that bottom + size, so
//   one line's quads end strictly above the next line's tops;
// - a line is as tall as the largest size on it (the font size when empty); lines are placed
//   lineSpacing × line height apart, so n equal lines need h + (n − 1) × h × lineSpacing;
// - with rich text on, the tags b, i, size=N, color=C, material=N (and their closing forms) and
//   <quad .../> take no width; a quad takes size × width (its attributes) and its placeholder
//   quad sits on the tag's '<';
// - Wrap with a width breaks greedily at spaces (a space that overflows stays at the line end
//   and does not count), a word longer than a line breaks between units; '\n' always breaks;
// - Truncate with a height keeps the lines that fit entirely (none, when the first does not);
// - best fit searches the largest size in [min, max] whose layout fits the extents.
// Output: four vertices per UTF-16 unit of the shown lines (top-left, top-right, bottom-right,
// bottom-left), markup and line breaks included as zero-width quads, then four more for the
// end of the text when the last line is shown; characters and lines likewise.
class TextGenerator {
public:
    bool Populate(std::string_view text, const TextGenerationSettings& settings);
    bool PopulateWithErrors(std::string_view text, const TextGenerationSettings& settings, const void* context = nullptr) {
        (void)context;
        return Populate(text, settings);
    }
    // In pixels (units × scaleFactor), measured without wrapping / wrapped at the extents' width.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);
    void Invalidate() { lastText_.clear(); valid_ = false; }

    const std::vector<UIVertex>& verts() const { return verts_; }
    const std::vector<UICharInfo>& characters() const { return characters_; }
    const std::vector<UILineInfo>& lines() const { return lines_; }
    int vertexCount() const { return static_cast<int>(verts_.size()); }
    int characterCount() const { return static_cast<int>(characters_.size()); }
    // UTF-16 units of the shown lines, the end-of-text entry not counted.
    int characterCountVisible() const { return visible_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    const Rect& rectExtents() const { return rectExtents_; }
    int fontSizeUsedForBestFit() const { return fontSizeUsedForBestFit_; }

private:
    std::vector<UIVertex> verts_;
    std::vector<UICharInfo> characters_;
    std::vector<UILineInfo> lines_;
    int visible_ = 0;
    Rect rectExtents_;
    int fontSizeUsedForBestFit_ = 0;
    std::string lastText_;
    bool valid_ = false;
};

}  // namespace engine
