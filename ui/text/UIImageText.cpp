/*
 * Shows a string as a row of images cloned from RawImg, one per UTF-16 unit. SetValue reuses the
 * images in m_DigitImages, adds what is lacking, disables the surplus and fits the component's
 * width to the row. RawImg is the row's first image if it is set when SetUp first runs.
 */
#include "ui/text/UIImageText.h"

#include "base/Utf.h"
#include "engine/core/GameObject.h"
#include "ui/core/UITools.h"

void UIImageText::SetUp() {
    // m_OwnRect doubles as the done flag: Awake and SetValue both come here, and RawImg must not
    // enter the row twice.
    if (m_OwnRect) return;
    if (RawImg) m_DigitImages.push_back(RawImg);
    m_OwnRect = dynamic_cast<engine::RectTransform*>(transform());
}

void UIImageText::Reset() {
    auto* go = engine::GameObject::Create<engine::RectTransform>("Num");
    go->transform()->SetParent(transform(), false);
    auto* img = go->AddComponent<engine::Image>();
    img->SetPreserveAspect(true);
    img->SetRaycastTarget(false);
    img->rectTransform()->SetPivot({0.0f, 0.5f});
    RawImg = img;
}

void UIImageText::SetSprite(int id) {
    engine::Image* raw = RawImg.get();
    if (raw == nullptr) return;
    UITools::SetImageSprite(raw, static_cast<std::int32_t>(_atlasType), id);
    raw->SetNativeSize();
}

void UIImageText::SetValue(const std::string& value) {
    SetUp();
    engine::Image* raw = RawImg.get();
    if (raw == nullptr) return;
    const std::u16string v = base::Utf8ToUtf16(value);
    const std::size_t length = v.size();
    const std::size_t n = std::max(length, m_DigitImages.size());
    float x = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= length) {
            if (auto* img = m_DigitImages[i].get()) img->SetEnabled(false);
            continue;
        }
        // An empty slot is refilled in place, so image i still stands for character i.
        if (i >= m_DigitImages.size() || !m_DigitImages[i]) {
            auto* copy = engine::Object::Instantiate(raw->gameObject(), transform(), false);
            engine::Ref<engine::Image> made(copy->GetComponent<engine::Image>());
            if (i < m_DigitImages.size()) m_DigitImages[i] = made;
            else m_DigitImages.push_back(made);
        }
        engine::Image* img = m_DigitImages[i].get();
        if (!img->enabled()) img->SetEnabled(true);
        // With _zeroSpriteId 10, '7' gives 17. Other characters are offset by their code too: '-'
        // is three below '0' and gives 7.
        const int id = _zeroSpriteId + (static_cast<int>(v[i]) - static_cast<int>(Zero));
        UITools::SetImageSprite(img, static_cast<std::int32_t>(_atlasType), id);
        // Read after the sprite is set, since the width follows what the image shows now.
        const float w = img->preferredWidth();
        img->rectTransform()->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, x, w);
        // Widths 2, 3 and 1 with spacing 2 take x to 4, 9 and 12; the last gap is taken off below,
        // leaving 10.
        x += w + _spacing;
    }
    // An empty value would give a width of -spacing: clamp at 0.
    if (auto* own = m_OwnRect.get()) own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, std::max(x - _spacing, 0.0f));
}
