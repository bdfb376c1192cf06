/*
 * Lays the text out with every code spelled in full, then walks the generated vertices, four per
 * character, and emits one quad per ordinary character or one per known code. SetVerticesDirty
 * prepares the layout text and, when links are handled, the link list. OnPopulateMesh turns these
 * into quads and link boxes, and OnPointerClick looks the click up in those boxes.
 */
#include "ui/text/EmojiText.h"

#include <map>

#include "base/Utf.h"
#include "data/EmojiConfigUtils.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "lua/Stack.h"
#include "ui/text/TextMesh.h"

void EmojiText::SetVerticesDirty() {
    Text::SetVerticesDirty();
    m_LayoutText = BuildLayoutText();
}

std::string EmojiText::BuildLayoutText() {
    if (!IsHandleHref) return text();
    return uitext::BuildLayoutText(text(), m_Links);
}

engine::Vector2 EmojiText::RoundingOffset() const { return uitext::RoundingOffset(*this); }

void EmojiText::OnPopulateMesh(engine::VertexHelper& vh) {
    if (font().empty() || rectTransform() == nullptr) return;
    // Character index → entry, its len set to the code's length as matched.
    std::map<int, EmojiInfo> emoji;
    if (supportRichText()) {
        const auto& index = EmojiConfigUtils::EmojiIndex();
        const std::u16string layout = base::Utf8ToUtf16(m_LayoutText);
        for (const auto& m : uitext::EmojiPattern().Matches(layout)) {
            auto it = index.find(base::Utf16ToUtf8(m.value()));
            if (it == index.end()) continue;
            EmojiInfo e = it->second;
            e.len = static_cast<int32_t>(m.length());
            emoji[static_cast<int>(m.index())] = e;
        }
    }
    // Held off while the mesh is built, because generating glyphs may rebuild the font texture and
    // call back into this text. The early return comes before this line, so it cannot leave the
    // callback disabled.
    SetDisableFontTextureRebuiltCallback(true);
    engine::TextGenerator& gen = cachedTextGenerator();
    gen.Populate(m_LayoutText, GetGenerationSettings(rectTransform()->rect().size()));
    const engine::Vector2 offset = RoundingOffset();
    const auto& verts = gen.verts();
    const int total = static_cast<int>(verts.size());
    const int n = total - 4;
    const float u = 1.0f / pixelsPerUnit();
    vh.Clear();
    // For each layout character, the output quad that draws it (links are boxed from those).
    std::vector<int> quadOfChar(static_cast<std::size_t>(std::max(total / 4, 0)), 0);
    int quads = 0;
    auto x = [&](int i) { return verts[static_cast<std::size_t>(i)].position.x; };
    auto y = [&](int i) { return verts[static_cast<std::size_t>(i)].position.y; };
    if (n >= 1 && (offset.x != 0.0f || offset.y != 0.0f)) {
        quads = uitext::AddPlainQuads(vh, verts, u, offset, m_QuadVerts);
        for (int k = 0; k < quads; ++k) quadOfChar[static_cast<std::size_t>(k)] = k;
    } else if (n >= 1) {
        float lineY = y(3);
        float shift = 0.0f;
        float nextShift = 0.0f;
        // A character whose top is below the bottom of the current line starts a new one. The
        // shift saved for the wrapped end of a code then takes over, or zero when nothing wrapped.
        auto newLineAt = [&](int i) {
            if (y(i) < lineY) {
                lineY = y(i + 3);
                shift = nextShift;
                nextShift = 0.0f;
            }
        };
        for (int i = 0; i < n;) {
            auto found = emoji.find(i / 4);
            if (found != emoji.end() && i % 4 == 0) {
                const EmojiInfo& e = found->second;
                m_QuadVerts[0] = verts[static_cast<std::size_t>(i + 3)];
                m_QuadVerts[1] = verts[static_cast<std::size_t>(i + 2)];
                m_QuadVerts[2] = verts[static_cast<std::size_t>(i + 1)];
                m_QuadVerts[3] = verts[static_cast<std::size_t>(i)];
                const float w = 3.0f * (x(i + 1) - x(i));
                m_QuadVerts[2].position.x += w;
                m_QuadVerts[1].position.x += w;
                // Taking off the excess of width over height makes a square: a widened quad from
                // -86 to -58 is 28 wide and, at 12.25 tall, has its right edge moved back 15.75 to
                // -73.75.
                const float d = (m_QuadVerts[2].position.x - m_QuadVerts[3].position.x) -
                                (m_QuadVerts[2].position.y - m_QuadVerts[1].position.y);
                m_QuadVerts[2].position.x -= d;
                m_QuadVerts[1].position.x -= d;
                newLineAt(i);
                // The square itself moves only by what earlier codes on the line freed; the loop
                // below adds its own share for the characters after it.
                const float shiftHere = shift;
                int firstWrapped = -1;
                // Scans back from the code's last character to the last one still on this line,
                // whose right edge less the square's is the space freed: -37 less -73.75 gives
                // 36.75, so a "c" laid out at -37 is drawn at -73.75.
                for (int k = e.len - 1; k >= 1; --k) {
                    const int j = i + 4 * k;
                    if (j + 1 > total - 1 || i + 3 > total - 1) continue;
                    if (y(j) < y(i + 3)) {
                        firstWrapped = j;
                        continue;
                    }
                    shift += x(j + 1) - m_QuadVerts[2].position.x;
                    break;
                }
                // The next line moves left by the width of the code's wrapped part: four
                // characters of 7 units give 28, so a letter laid out at -7 is drawn at the line's
                // start, -35.
                if (firstWrapped >= 0 && i + 4 * e.len < total) nextShift = x(i + 4 * e.len) - x(firstWrapped);
                const float h = e.size * 0.03125f * 0.5f;
                const engine::Vector2 uv1[4] = {{e.x + h, e.y + h},
                                                {e.x + e.size - h, e.y + h},
                                                {e.x + e.size - h, e.y + e.size - h},
                                                {e.x + h, e.y + e.size - h}};
                for (int k = 0; k < 4; ++k) {
                    // Shifts are in the generator's units, so they come off before the scaling.
                    m_QuadVerts[k].position.x -= shiftHere;
                    m_QuadVerts[k].position = m_QuadVerts[k].position * u;
                    m_QuadVerts[k].uv1 = uv1[k];
                }
                // Each character of the code points at the one square, so a link that starts or
                // ends inside the code still finds its quad.
                for (int k = 0; k < e.len && i / 4 + k < static_cast<int>(quadOfChar.size()); ++k) {
                    quadOfChar[static_cast<std::size_t>(i / 4 + k)] = quads;
                }
                ++quads;
                vh.AddUIVertexQuad(m_QuadVerts);
                i += 4 * e.len;
                continue;
            }
            if (i % 4 == 0) newLineAt(i);
            auto& q = m_QuadVerts[i % 4];
            q = verts[static_cast<std::size_t>(i)];
            q.position.x -= shift;
            q.position = q.position * u;
            if (i % 4 == 3) {
                quadOfChar[static_cast<std::size_t>(i / 4)] = quads++;
                vh.AddUIVertexQuad(m_QuadVerts);
            }
            ++i;
        }
    }
    SetDisableFontTextureRebuiltCallback(false);
    if (!IsHandleHref) return;
    // Link indices count four vertices per layout character; an emoji leaves one quad for its
    // whole code, so each end is mapped to the quad that draws its character.
    const int chars = static_cast<int>(quadOfChar.size());
    for (auto& link : m_Links) {
        const int first = link.startIndex / 4;
        // endIndex is the link's last vertex: 28 to 35 covers characters 7 and 8, which after a
        // leading seven-character code are quads 1 and 2, giving vertices 4 to 11.
        const int last = (link.endIndex + 1) / 4 - 1;
        if (first >= chars) {
            link.boxes.clear();
            continue;
        }
        const int start = 4 * quadOfChar[static_cast<std::size_t>(first)];
        // An empty link ends before it starts: one zero-size box at its place, as a plain text gives.
        const int end = last < first  ? start
                        : last < chars ? 4 * quadOfChar[static_cast<std::size_t>(last)] + 3
                                       : 4 * quads;
        uitext::BuildLinkBoxes(link, vh.vertices(), start, end);
    }
}

void EmojiText::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), eventData.position,
                                                                     eventData.pressEventCamera(), local);
    const LinkSpan* link = uitext::FindLink(m_Links, local, nullptr);
    if (link == nullptr || !HrefClickAction) return;
    // The function goes on the stack before its one argument, the link's name; no results are
    // kept.
    lua_State* L = HrefClickAction.PushForCall();
    lua::Stack<std::string>::Push(L, link->name);
    HrefClickAction.PCall(1, 0);
}
