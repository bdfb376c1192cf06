/*
 * Turns link markup into layout text with vertex spans, then gives the spans hit boxes and
 * resolves points to links. The order matters: BuildLayoutText makes the spans, BuildLinkBoxes
 * needs the mesh built from that same text, and FindLink finds nothing until the boxes exist.
 */
#include "ui/text/TextLinks.h"

#include "base/Utf.h"

namespace uitext {

const base::Regex16& LinkPattern() {
    // Group 1 is the target and stops at white space or ">"; group 2 is lazy, so it ends at the
    // first closing tag.
    static const base::Regex16 pattern(u"<a href=([^>\\n\\s]+)>(.*?)(</a>)", base::RegexOptions::Singleline);
    return pattern;
}

const base::Regex16& QuadPattern() {
    // The percent sign is captured with the number, so a reader of group 2 or 3 has to handle
    // "50%" as well as "1.5".
    static const base::Regex16 pattern(u"<quad name=(.+?) size=(\\d*\\.?\\d+%?) width=(\\d*\\.?\\d+%?) />",
                                       base::RegexOptions::Singleline);
    return pattern;
}

const base::Regex16& EmojiPattern() {
    static const base::Regex16 pattern(u"\\[[a-z0-9A-Z]+\\]");
    return pattern;
}

// The result is a view into the caller's characters, which must outlive it.
std::u16string_view UpToLast(std::u16string_view text, std::u16string_view ending) {
    const std::size_t last = text.rfind(ending);
    return last == std::u16string_view::npos ? std::u16string_view{} : text.substr(0, last + ending.size());
}

std::string BuildLayoutText(const std::string& authored, std::vector<LinkSpan>& links) {
    // One buffer for every call: the texts are rebuilt on each vertex request.
    static std::u16string buffer;
    // The buffer outlives the call, so it must start empty, and two calls must never overlap.
    buffer.clear();
    links.clear();
    const std::u16string text = base::Utf8ToUtf16(authored);
    std::size_t previousEnd = 0;
    for (const auto& m : LinkPattern().Matches(UpToLast(text, u"</a>"))) {
        // The scanned part is a prefix of the text, so match positions index the full text too.
        buffer.append(text, previousEnd, m.index() - previousEnd);
        const auto& inner = m.group(2);
        LinkSpan span;
        // With "see " in the buffer and "here" as inner text, the span runs from 4 × 4 = 16 to 4 ×
        // 8 - 1 = 31.
        span.startIndex = static_cast<int>(4 * buffer.size());
        span.endIndex = static_cast<int>(4 * (buffer.size() + inner.length)) - 1;
        span.name = base::Utf16ToUtf8(m.group(1).value);
        links.push_back(std::move(span));
        buffer.append(inner.value);
        previousEnd = m.index() + m.length();
    }
    buffer.append(text, previousEnd, std::u16string::npos);
    return base::Utf16ToUtf8(buffer);
}

void BuildLinkBoxes(LinkSpan& link, const std::vector<engine::UIVertex>& verts, int startIndex, int endIndex) {
    link.boxes.clear();
    const int count = static_cast<int>(verts.size());
    // A link whose first vertex was not generated gets no box and so cannot be hit.
    if (startIndex < 0 || startIndex >= count) return;
    auto at = [&](int i) {
        const auto& p = verts[static_cast<std::size_t>(i)].position;
        return engine::Vector2{p.x, p.y};
    };
    engine::Vector2 lo = at(startIndex);
    engine::Vector2 hi = lo;
    for (int i = startIndex; i < endIndex && i < count; ++i) {
        const engine::Vector2 p = at(i);
        // A step to the left means a wrapped line: a link starting at x -14 that continues at -35
        // closes its first box here and starts the next from this vertex alone.
        if (p.x < lo.x) {
            link.boxes.emplace_back(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
            lo = hi = p;
        } else {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    link.boxes.emplace_back(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

bool BoxContains(const engine::Rect& box, const engine::Vector2& p) {
    return p.x >= box.xMin() && p.x < box.xMax() && p.y >= box.yMin() && p.y < box.yMax();
}

// The returned pointer points into `links` and dies when that vector is rebuilt.
const LinkSpan* FindLink(const std::vector<LinkSpan>& links, const engine::Vector2& p, engine::Rect* box) {
    for (const auto& link : links) {
        for (const auto& b : link.boxes) {
            if (!BoxContains(b, p)) continue;
            if (box != nullptr) *box = b;
            return &link;
        }
    }
    return nullptr;
}

}  // namespace uitext
