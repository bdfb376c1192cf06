/*
 * Shows rich text whose quad tags become child images and whose link tags become clickable spans.
 * SetVerticesDirty parses the text into layout text, links and placeholder indices, and prepares
 * the images. The next mesh build lays out that text, moves the images onto their placeholders and
 * boxes the links. Clicks are tested against the boxes of the latest build, so a link parsed but
 * not yet built cannot be hit.
 */
#include "ui/text/TextPic.h"

#include <charconv>

#include "base/Format.h"
#include "base/Utf.h"
#include "core/DebugLog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "lua/EngineValues.h"
#include "resources/bundles/AssetBundleModule.h"
#include "runtime/ScriptCall.h"
#include "ui/core/UIManager.h"

namespace {

// A whole floating-point number ("32", "1.5"); a percentage or anything else is not.
bool ParseSize(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    // Parsing stops at the first character that does not fit, so "50%" leaves the pointer short of
    // the end and is refused.
    return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

// An image destroyed since the last refresh appears as null.
std::vector<engine::Image*> TextPic::quadImages() const {
    std::vector<engine::Image*> out;
    for (const auto& r : m_QuadImages) out.push_back(r.get());
    return out;
}

void TextPic::SetVerticesDirty() {
    Text::SetVerticesDirty();
    RefreshQuadImages();
}

void TextPic::RefreshQuadImages() {
    m_LayoutText = uitext::BuildLayoutText(text(), m_Links);
    m_QuadVertexIndices.clear();
    const std::u16string layout = base::Utf8ToUtf16(m_LayoutText);
    for (const auto& m : uitext::QuadPattern().Matches(uitext::UpToLast(layout, u" />"))) {
        // The last vertex of the tag's "<": in "ab<quad …" the tag starts at unit 2, giving 4 × 2
        // + 3 = 11.
        m_QuadVertexIndices.push_back(static_cast<int>(4 * m.index() + 3));
        const std::size_t n = m_QuadVertexIndices.size();
        // Destroyed images leave before the pool is counted, so the nth tag keeps pairing with the
        // nth living image.
        std::erase_if(m_QuadImages, [](const engine::Ref<engine::Image>& r) { return !r; });
        if (m_QuadImages.empty()) {
            // An empty pool first adopts the child images already there, in order, before any are
            // created.
            for (auto* img : gameObject()->GetComponentsInChildren<engine::Image>()) m_QuadImages.emplace_back(img);
        }
        // Earlier tags have already brought the pool to at least n - 1 images, so one new image is
        // enough.
        if (m_QuadImages.size() < n) {
            auto* go = engine::GameObject::Create<engine::RectTransform>("Image");
            go->SetLayer(gameObject()->layer());
            go->transform()->SetParent(transform(), false);
            go->transform()->SetLocalPosition(engine::Vector3::zero());
            go->transform()->SetLocalRotation(engine::Quaternion::identity());
            go->transform()->SetLocalScale(engine::Vector3::one());
            m_QuadImages.emplace_back(go->AddComponent<engine::Image>());
        }
        engine::Image* img = m_QuadImages[n - 1].get();
        const std::string name = base::Utf16ToUtf8(m.group(1).value);
        // This runs on every dirtying, so a sprite that already bears the tag's name is not
        // requested again. While a load is pending, or when no entry is found, the old sprite
        // stays.
        if (img->sprite() == nullptr || img->sprite()->name() != name) {
            auto* ui = UIManager::GetInst();
            auto entry = ui ? ui->GetUIConfig(std::string(base::Trim(name))) : nullptr;
            auto* loader = AssetBundleModule::GetInst();
            if (entry && loader != nullptr) {
                engine::Ref<engine::Image> target(img);
                loader->LoadSprite(
                    static_cast<int>(UIConfigTypeEnum::Icon), entry->ID(),
                    [target](std::shared_ptr<engine::Sprite> sprite) {
                        // The image may have been destroyed while the sprite was on its way.
                        if (auto* i = target.get()) i->SetSprite(sprite.get());
                    },
                    true);
            }
        }
        float size = 0.0f;
        if (!ParseSize(base::Utf16ToUtf8(m.group(2).value), size)) size = static_cast<float>(fontSize());
        img->rectTransform()->SetSizeDelta({size, size});
        img->SetEnabled(true);
    }
    // Surplus images are disabled, not destroyed, so a later text can reuse them: two tags over
    // three images disable the one at index 2.
    for (std::size_t k = m_QuadVertexIndices.size(); k < m_QuadImages.size(); ++k) {
        if (auto* img = m_QuadImages[k].get()) img->SetEnabled(false);
    }
}

void TextPic::OnPopulateMesh(engine::VertexHelper& vh) {
    PopulateWithText(vh, m_LayoutText);
    for (std::size_t i = 0; i < m_QuadVertexIndices.size() && i < m_QuadImages.size(); ++i) {
        const int a = m_QuadVertexIndices[i];
        engine::Image* img = m_QuadImages[i].get();
        // Skips an image destroyed since the refresh and a tag whose vertices were not generated.
        if (img == nullptr || a >= vh.currentVertCount()) continue;
        engine::RectTransform* r = img->rectTransform();
        const float w = r->sizeDelta().x;
        engine::UIVertex v;
        vh.PopulateUIVertex(v, a);
        // Half the width centres the image to the right of the vertex, and an eighth more adds a
        // gap: from (-86, 22) at width 32, x is -86 + 16 + 4 = -66 and y is 22 + 10 = 32.
        r->SetAnchoredPosition({v.position.x + 0.5f * w + 0.125f * w, v.position.y + 10.0f});
        engine::UIVertex first;
        vh.PopulateUIVertex(first, a - 3);
        engine::UIVertex collapsed = v;
        collapsed.position = first.position;
        // Vertices a - 2 to a move onto a - 3, which leaves the "<" quad without area, so the
        // glyph does not show behind the image.
        for (int j = a; j >= a - 2; --j) vh.SetUIVertex(collapsed, j);
    }
    // The indices serve one build; the next SetVerticesDirty fills them again.
    m_QuadVertexIndices.clear();
    // Comes after the collapse, so a placeholder inside a link counts with its collapsed corners.
    for (auto& link : m_Links) uitext::BuildLinkBoxes(link, vh.vertices(), link.startIndex, link.endIndex);
}

void TextPic::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Vector2 local;
    engine::Vector3 world;
    // The boxes are in the rectangle's local space, so the hit test uses this point; the world
    // point is only passed on to the script.
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), eventData.position,
                                                                     eventData.pressEventCamera(), local);
    engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rectTransform(), eventData.position,
                                                                     eventData.pressEventCamera(), world);
    engine::Rect box;
    const LinkSpan* link = uitext::FindLink(m_Links, local, &box);
    if (link == nullptr) return;
    // Copied because a listener may set a new text, which rebuilds m_Links and leaves `link`
    // dangling. The box is a copy too.
    const std::string name = link->name;
    m_OnHrefClick.Invoke(name);
    if (m_luaFunction) {
        runtime::CallScript(m_luaFunction, lua::LuaTable(), name, box.center(), world, rectTransform()->rect().center());
    }
}

void testHref::Awake() { textPic_ = GetComponent<TextPic>(); }

void testHref::OnEnable() {
    // Created once and kept, so that OnDisable removes the same action that was added and enabling
    // again reuses it.
    if (!listener_) listener_ = engine::Action<std::string>([](std::string target) { DebugLog::Log("点击了 {0}", target); });
    if (auto* t = textPic_.get()) t->onHrefClick().AddListener(listener_);
}

void testHref::OnDisable() {
    if (auto* t = textPic_.get()) t->onHrefClick().RemoveListener(listener_);
}
