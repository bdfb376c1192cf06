/*
 * Turns a string into positioned character quads in pixels, in stages that each build on the one
 * before. Measure gives each UTF-16 unit an advance, a height and a colour, BreakLines cuts the
 * units into lines, and Arrange runs both for one base size. Populate picks the base size, drops
 * lines that do not fit, aligns the rest and writes vertices, characters and lines. The preferred
 * sizes go through the same Arrange, so measuring and drawing agree on line breaks. Units stay
 * one-to-one with the UTF-16 text, markup included, which is what makes line starts valid text
 * indices.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "base/Utf.h"

namespace engine {

namespace {

constexpr float kAdvancePerUnit = 0.5f;  // of the font size
// In pixels. It absorbs float rounding in summed advances, so text that exactly fills a width or
// height still counts as fitting.
constexpr float kEpsilon = 1e-3f;
constexpr float kDescent = 0.125f;  // of the font size

// One UTF-16 unit of the text after measuring. Markup units stay in the sequence so that indices
// keep matching the text; apart from the first unit of a quad tag, their advance is 0.
struct Unit {
    char16_t c = 0;
    bool markup = false;
    float advance = 0.0f;
    float height = 0.0f;  // size of the character (pixels)
    Color32 color;
};

// A half-open range of unit indices. Each line starts where the previous one ends, and a line
// break belongs to the line it closes.
struct Line {
    int start = 0;
    int end = 0;  // exclusive
    float width = 0.0f;
    float height = 0.0f;
};

// A recognised tag. The length counts UTF-16 units including both angle brackets, so "<b>" has
// length 3. Opening and closing b and i share a kind because neither affects the metrics.
struct Tag {
    int length = 0;
    enum Kind { Bold, Italic, Size, Color, Material, Quad, CloseSize, CloseColor, Other } kind = Other;
    float value = 0.0f;
    float quadWidth = 1.0f;
    engine::Color color;
};

std::optional<float> ParseNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    // A leading number is enough: "12px" reads as 12. Infinity and NaN also parse, so callers have
    // to cope with non-finite values.
    const float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str()) return std::nullopt;
    return v;
}

// The attribute `name=` inside a quad tag, up to the next space or '/'.
std::string Attribute(const std::string& tag, const std::string& name) {
    // The leading space keeps a name from matching the tail of a longer one; the 2 added below
    // skips that space and the '='.
    const auto at = tag.find(" " + name + "=");
    if (at == std::string::npos) return {};
    std::size_t i = at + name.size() + 2;
    std::string out;
    while (i < tag.size() && tag[i] != ' ' && tag[i] != '/' && tag[i] != '>') out.push_back(tag[i++]);
    return out;
}

// Recognises a rich-text tag at `at` (which holds '<').
std::optional<Tag> MatchTag(std::u16string_view s, std::size_t at) {
    const std::size_t close = s.find(u'>', at);
    // Each failed match returns nothing, and Measure then treats the '<' as an ordinary visible
    // character.
    if (close == std::u16string_view::npos) return std::nullopt;
    const std::u16string_view body16 = s.substr(at + 1, close - at - 1);
    const std::string body = base::Utf16ToUtf8(body16);
    Tag tag;
    tag.length = static_cast<int>(close - at + 1);
    if (body == "b" || body == "/b") {
        tag.kind = Tag::Bold;
    } else if (body == "i" || body == "/i") {
        tag.kind = Tag::Italic;
    } else if (body == "/size") {
        tag.kind = Tag::CloseSize;
    } else if (body == "/color") {
        tag.kind = Tag::CloseColor;
    } else if (body == "/material") {
        tag.kind = Tag::Material;
    } else if (body.rfind("size=", 0) == 0) {
        const auto v = ParseNumber(body.substr(5));
        if (!v) return std::nullopt;
        tag.kind = Tag::Size;
        tag.value = *v;
    } else if (body.rfind("material=", 0) == 0) {
        // The number is only a condition for accepting the tag; its value is not kept.
        if (!ParseNumber(body.substr(9))) return std::nullopt;
        tag.kind = Tag::Material;
    } else if (body.rfind("color=", 0) == 0) {
        if (!ColorUtility::TryParseHtmlString(body.substr(6), tag.color)) return std::nullopt;
        tag.kind = Tag::Color;
    } else if (body.rfind("quad", 0) == 0 && (body.size() == 4 || body[4] == ' ')) {
        tag.kind = Tag::Quad;
        // A missing or unreadable size gives 0, so the quad takes no room; a missing width gives a
        // factor of 1, a square.
        tag.value = ParseNumber(Attribute(body, "size")).value_or(0.0f);
        tag.quadWidth = ParseNumber(Attribute(body, "width")).value_or(1.0f);
    } else {
        return std::nullopt;
    }
    return tag;
}

// A markup size can be any float (<size=3333...> reads as 3.3e30 or infinity): rounded in 64 bits
// and held to the int range, NaN as 0.
int RoundedPixels(float value) {
    // NaN is the one value unequal to itself. It has to leave here because both range tests below
    // would be false for it, and the cast would then be undefined.
    if (!(value == value)) return 0;
    const double rounded = static_cast<double>(value) + 0.5;
    if (rounded >= 2147483647.0) return 2147483647;
    if (rounded <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(static_cast<std::int64_t>(rounded));
}

// The newline is excluded because BreakLines handles it as a forced break, not as a place where
// wrapping may happen.
bool IsBreakSpace(char16_t c) { return c != u'\n' && base::IsWhiteSpace(c); }

// Open size and color tags are kept on two separate stacks, so they may close in any order
// relative to each other. The base size is already in pixels, whereas sizes from markup still need
// the scale factor.
std::vector<Unit> Measure(std::u16string_view text, const TextGenerationSettings& s, float baseSize) {
    std::vector<Unit> units;
    units.reserve(text.size());
    std::vector<float> sizes;
    std::vector<Color32> colors;
    const Color32 baseColor(s.color);
    auto size = [&] { return sizes.empty() ? baseSize : sizes.back(); };
    auto color = [&] { return colors.empty() ? baseColor : colors.back(); };
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        if (s.richText && c == u'<') {
            if (auto tag = MatchTag(text, i)) {
                // Built before the stacks change, so the '<' carries the enclosing size and colour
                // while the rest of the tag carries the new ones.
                Unit first{c, true, 0.0f, size(), color()};
                switch (tag->kind) {
                    case Tag::Size: sizes.push_back(tag->value * s.scaleFactor); break;
                    // A closing tag with no open partner is still consumed as markup but changes
                    // nothing.
                    case Tag::CloseSize: if (!sizes.empty()) sizes.pop_back(); break;
                    case Tag::Color: colors.emplace_back(tag->color); break;
                    case Tag::CloseColor: if (!colors.empty()) colors.pop_back(); break;
                    case Tag::Quad:
                        first.advance = tag->value * tag->quadWidth * s.scaleFactor;
                        first.height = tag->value * s.scaleFactor;
                        break;
                    default: break;
                }
                units.push_back(first);
                for (int k = 1; k < tag->length; ++k) units.push_back(Unit{text[i + static_cast<std::size_t>(k)], true, 0.0f, size(), color()});
                i += static_cast<std::size_t>(tag->length);
                continue;
            }
        }
        const bool zeroWidth = c == u'\n' || c == u'\r';
        units.push_back(Unit{c, false, zeroWidth ? 0.0f : size() * kAdvancePerUnit, size(), color()});
        ++i;
    }
    return units;
}

// Zero-width markup is skipped, so a tag alone cannot make a line taller. Negative and NaN heights
// never exceed the starting 0, which leaves the base size as the fallback.
float LineHeightOf(const std::vector<Unit>& units, int start, int end, float baseSize) {
    float h = 0.0f;
    for (int i = start; i < end; ++i) {
        const Unit& u = units[static_cast<std::size_t>(i)];
        if (!u.markup || u.advance > 0.0f) h = std::max(h, u.height);
    }
    return h > 0.0f ? h : baseSize;
}

// Returns at least one line, even for no units, and text ending in a newline gets an empty last
// line. A maximum width of 0 turns wrapping off.
std::vector<Line> BreakLines(const std::vector<Unit>& units, float maxWidth, float baseSize) {
    std::vector<Line> lines;
    const int n = static_cast<int>(units.size());
    const bool wrap = maxWidth > 0.0f;
    int lineStart = 0;
    float x = 0.0f;
    float content = 0.0f;  // width without trailing spaces
    auto close = [&](int end) {
        lines.push_back(Line{lineStart, end, content, LineHeightOf(units, lineStart, end, baseSize)});
        lineStart = end;
        x = 0.0f;
        content = 0.0f;
    };
    int i = 0;
    while (i < n) {
        const Unit& u = units[static_cast<std::size_t>(i)];
        if (u.c == u'\n' && !u.markup) {
            close(i + 1);
            ++i;
            continue;
        }
        if (!u.markup && IsBreakSpace(u.c)) {
            // Only x moves; the space joins the content width once a word follows it on the same
            // line.
            x += u.advance;
            ++i;
            continue;
        }
        int j = i;
        float wordWidth = 0.0f;
        while (j < n) {
            const Unit& w = units[static_cast<std::size_t>(j)];
            if (!w.markup && (w.c == u'\n' || IsBreakSpace(w.c))) break;
            wordWidth += w.advance;
            ++j;
        }
        // With units of 10 in a width of 75, "aaa bbb " has x at 80 and content at 70; "ccc" would
        // reach 110, so the line closes before it with width 70. Requiring content keeps leading
        // spaces from becoming a line of their own.
        if (wrap && content > 0.0f && x + wordWidth > maxWidth + kEpsilon) close(i);
        if (wrap && x + wordWidth > maxWidth + kEpsilon) {
            // Longer than a line: break between units.
            for (int k = i; k < j; ++k) {
                const float adv = units[static_cast<std::size_t>(k)].advance;
                // The test on x lets a unit wider than the whole line stay on it; without it, an
                // empty line would be closed before each such unit.
                if (x > 0.0f && x + adv > maxWidth + kEpsilon) close(k);
                x += adv;
                content = x;
            }
        } else {
            x += wordWidth;
            content = x;
        }
        i = j;
    }
    close(n);
    return lines;
}

float TotalHeight(const std::vector<Line>& lines, std::size_t count, float lineSpacing) {
    float h = 0.0f;
    for (std::size_t k = 0; k < count; ++k) h += k + 1 < count ? lines[k].height * lineSpacing : lines[k].height;
    return h;
}

struct Layout {
    std::vector<Unit> units;
    std::vector<Line> lines;
    float size = 0.0f;
};

Layout Arrange(std::u16string_view text, const TextGenerationSettings& s, float baseSize) {
    Layout l;
    l.size = baseSize;
    l.units = Measure(text, s, baseSize);
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && s.generationExtents.x > 0.0f;
    l.lines = BreakLines(l.units, wrap ? s.generationExtents.x * s.scaleFactor : 0.0f, baseSize);
    return l;
}

// Width is checked even when wrapping, since a single unit can be wider than the rectangle. An
// extent of 0 is not checked.
bool Fits(const Layout& l, const TextGenerationSettings& s) {
    const float w = s.generationExtents.x * s.scaleFactor;
    const float h = s.generationExtents.y * s.scaleFactor;
    if (h > 0.0f && TotalHeight(l.lines, l.lines.size(), s.lineSpacing) > h + kEpsilon) return false;
    if (w > 0.0f) {
        for (const Line& line : l.lines) {
            if (line.width > w + kEpsilon) return false;
        }
    }
    return true;
}

}  // namespace

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    verts_.clear();
    characters_.clear();
    lines_.clear();
    visible_ = 0;
    const std::u16string text16 = base::Utf8ToUtf16(text);
    const float scale = s.scaleFactor;
    Layout layout;
    if (s.resizeTextForBestFit) {
        int lo = std::min(s.resizeTextMinSize, s.resizeTextMaxSize);
        int hi = std::max(s.resizeTextMinSize, s.resizeTextMaxSize);
        // If no size fits, the smaller bound is used.
        int best = lo;
        // Halving relies on smaller sizes fitting whenever a larger one does. For ten units in 100
        // by 20 pixels with bounds 4 and 40, it tries 22, 12, 17, 19, 20 and 21, and keeps 20.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (Fits(Arrange(text16, s, static_cast<float>(mid) * scale), s)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        fontSizeUsedForBestFit_ = best;
        layout = Arrange(text16, s, static_cast<float>(best) * scale);
    } else {
        fontSizeUsedForBestFit_ = s.fontSize;
        layout = Arrange(text16, s, static_cast<float>(s.fontSize) * scale);
    }

    const float W = s.generationExtents.x * scale;
    const float H = s.generationExtents.y * scale;
    // Places the pivot at the origin with y pointing up: pivot (0, 1) puts the top-left corner at
    // (0, 0).
    rectExtents_ = Rect(-s.pivot.x * W, -s.pivot.y * H, W, H);

    std::size_t shown = layout.lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate && H > 0.0f) {
        shown = 0;
        while (shown < layout.lines.size() && TotalHeight(layout.lines, shown + 1, s.lineSpacing) <= H + kEpsilon) ++shown;
    }
    // Only the shown lines count, so truncated text is aligned by what remains of it.
    const float total = TotalHeight(layout.lines, shown, s.lineSpacing);
    const int anchor = static_cast<int>(s.textAnchor);
    // Relies on the anchors being numbered in rows of three, left to right and top to bottom: 4
    // gives 0.5 and row 1, the centre.
    const float hAlign = static_cast<float>(anchor % 3) * 0.5f;
    const int vRow = anchor / 3;
    float top = rectExtents_.yMax();
    if (vRow == 1) top = rectExtents_.center().y + total * 0.5f;
    if (vRow == 2) top = rectExtents_.yMin() + total;

    auto addQuad = [&](float x, float lineTop, float lineHeight, float width, float height, Color32 c) {
        // Characters stand on the line's bottom: size 20 on a line of height 40 with its top at 0
        // spans -20 to -37.5.
        const float charTop = lineTop - lineHeight + height;
        // The descent: a glyph leaves the bottom eighth of its size free, so the quads of one
        // line end strictly above the tops of the next.
        const float bottom = lineTop - lineHeight + height * kDescent;
        UIVertex v;
        v.color = c;
        v.position = {x, charTop, 0.0f};
        verts_.push_back(v);
        v.position = {x + width, charTop, 0.0f};
        verts_.push_back(v);
        v.position = {x + width, bottom, 0.0f};
        verts_.push_back(v);
        v.position = {x, bottom, 0.0f};
        verts_.push_back(v);
    };

    float lineTop = top;
    float cursorX = rectExtents_.xMin();
    for (std::size_t k = 0; k < shown; ++k) {
        const Line& line = layout.lines[k];
        // With an unbounded width W is 0, so centred or right-aligned lines are placed relative to
        // the pivot and may start left of it.
        const float x0 = rectExtents_.xMin() + (W - line.width) * hAlign;
        lines_.push_back(UILineInfo{line.start, RoundedPixels(line.height), lineTop, 0.0f});
        float x = x0;
        for (int i = line.start; i < line.end; ++i) {
            const Unit& u = layout.units[static_cast<std::size_t>(i)];
            characters_.push_back(UICharInfo{{x, lineTop}, u.advance});
            addQuad(x, lineTop, line.height, u.advance, u.height, u.color);
            x += u.advance;
        }
        visible_ += line.end - line.start;
        cursorX = x;
        // Not lowered after the last line, because the end-of-text entry below still needs that
        // line's top.
        if (k + 1 < shown) lineTop -= line.height * s.lineSpacing;
    }
    if (shown == layout.lines.size()) {
        const float h = shown > 0 ? layout.lines.back().height : layout.size;
        characters_.push_back(UICharInfo{{cursorX, lineTop}, 0.0f});
        addQuad(cursorX, lineTop, h, 0.0f, h, Color32(s.color));
    }
    lastText_ = std::string(text);
    valid_ = true;
    return true;
}

// Wrapping is switched off, so only newlines break and the widest line decides; trailing spaces
// are not counted.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    const Layout l = Arrange(base::Utf8ToUtf16(text), s, static_cast<float>(s.fontSize) * s.scaleFactor);
    float w = 0.0f;
    for (const Line& line : l.lines) w = std::max(w, line.width);
    return w;
}

// Keeps the caller's wrap mode and extents width, and counts all lines even where Populate would
// truncate them.
float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.resizeTextForBestFit = false;
    const Layout l = Arrange(base::Utf8ToUtf16(text), s, static_cast<float>(s.fontSize) * s.scaleFactor);
    return TotalHeight(l.lines, l.lines.size(), s.lineSpacing);
}

}  // namespace engine
