#pragma once
// The link markup shared by the rich and the emoji text: parsing link tags into spans of the
// layout text, boxing them from a built mesh and finding the span under a point.
#include <string>
#include <string_view>
#include <vector>

#include "base/Regex.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/VertexHelper.h"

// One clickable link: vertex indices in the layout text's mesh (four per UTF-16 unit), the target
// as written and one hit box per line of its inner text.
struct LinkSpan {
    int startIndex = 0;
    int endIndex = 0;
    std::string name;
    std::vector<engine::Rect> boxes;
};

namespace uitext {

// Compiled once; "." matches line breaks.
const base::Regex16& LinkPattern();
const base::Regex16& QuadPattern();
const base::Regex16& EmojiPattern();

// `text` up to and with the last `ending`, or nothing without one. Every link and quad tag ends
// with its own ending, so no match lies past the last one: scanning only up to it keeps each
// unclosed opening after it from walking to the text's end. Chat lines come from other players,
// and that walk is quadratic in a line's length.
std::u16string_view UpToLast(std::u16string_view text, std::u16string_view ending);

// The text with every link tag replaced by its inner text; `links` rebuilt (empty boxes). A
// matching error (the match limit, on hostile input) ends the scan and leaves the rest as text.
std::string BuildLayoutText(const std::string& authored, std::vector<LinkSpan>& links);

// Boxes of one link from the vertices: a new box whenever a vertex lies left of the current one.
void BuildLinkBoxes(LinkSpan& link, const std::vector<engine::UIVertex>& verts, int startIndex, int endIndex);

// Left and bottom edges inside, right and top outside.
bool BoxContains(const engine::Rect& box, const engine::Vector2& p);

// The first link (text order) with a box holding the point, and that box; null when none.
const LinkSpan* FindLink(const std::vector<LinkSpan>& links, const engine::Vector2& p, engine::Rect* box);

}  // namespace uitext
