#pragma once
// A text that draws known emoji codes ("[code]") as one square picture from the emoji atlas
// (second texture coordinates) and pulls the rest of the line together; optionally clickable links.
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"
#include "lua/LuaRef.h"
#include "ui/text/TextLinks.h"

class EmojiText : public engine::Text, public engine::IPointerClickHandler, public engine::ICanvasRaycastFilter {
public:
    EmojiText() = default;

    bool IsHandleHref = false;
    lua::LuaFunction HrefClickAction;

    void SetVerticesDirty() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Pointer events pass through unless links are handled.
    bool IsRaycastLocationValid(const engine::Vector2&, const engine::Camera*) const override { return IsHandleHref; }

    const std::string& layoutText() const { return m_LayoutText; }
    const std::vector<LinkSpan>& links() const { return m_Links; }

protected:
    const std::string& textForLayout() const override { return m_LayoutText; }
    void OnPopulateMesh(engine::VertexHelper& vh) override;
    // The pixel-adjusted reference point less the reference point; non-zero draws codes as text.
    virtual engine::Vector2 RoundingOffset() const;

private:
    std::string BuildLayoutText();

    engine::UIVertex m_QuadVerts[4];
    std::vector<LinkSpan> m_Links;
    std::string m_LayoutText;
};
