#pragma once
// A text with inline images (quad tags, shown by pooled child images with sprites from the UI
// asset configuration) and clickable links (link tags, shown as their inner text).
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "lua/LuaRef.h"
#include "ui/text/TextLinks.h"

// Raised with the target of a clicked link.
using HrefClickEvent = engine::UIEvent<std::string>;

class TextPic : public engine::Text, public engine::IPointerClickHandler {
public:
    TextPic() = default;

    // Marks the mesh stale, then refreshes the layout text, the links and the images.
    void SetVerticesDirty() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    HrefClickEvent& onHrefClick() { return m_OnHrefClick; }
    void SetOnHrefClick(HrefClickEvent e) { m_OnHrefClick = std::move(e); }
    const lua::LuaFunction& luaFunction() const { return m_luaFunction; }
    void SetLuaFunction(lua::LuaFunction fn) { m_luaFunction = std::move(fn); }

    const std::string& layoutText() const { return m_LayoutText; }
    const std::vector<LinkSpan>& links() const { return m_Links; }
    std::vector<engine::Image*> quadImages() const;

protected:
    const std::string& textForLayout() const override { return m_LayoutText; }
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    void RefreshQuadImages();

    std::vector<engine::Ref<engine::Image>> m_QuadImages;
    std::vector<int> m_QuadVertexIndices;
    std::string m_LayoutText;
    std::vector<LinkSpan> m_Links;
    HrefClickEvent m_OnHrefClick;
    lua::LuaFunction m_luaFunction;
};

// Logs the clicks of the TextPic on its object.
class testHref : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    TextPic* textPic() const { return textPic_.get(); }

private:
    engine::Ref<TextPic> textPic_;
    engine::Action<std::string> listener_;
};
