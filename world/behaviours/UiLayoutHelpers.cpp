/*
 * Places children of UI objects from code. Setting up the list drops its active children onto the
 * anchor's height, spreads them into rows and records the result; while it runs, each Update keeps
 * an item's current height and rebuilds its x from the recorded x and a curve of its distance to
 * the anchor. The card row works only when called: visible cards get consecutive slots and jump or
 * tween there. Its container is stored in Start.
 */
#include "world/behaviours/UiLayoutHelpers.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"
#include "runtime/tweens/ValueTweens.h"

namespace {
engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}
}  // namespace

// Both early returns come before the first member is written, so a rejected call leaves an earlier
// list and its running state as they were.
void AnimationCurveHelper::SetAnimationCurveData(engine::GameObject* anchor) {
    if (anchor == nullptr) return;
    std::vector<engine::GameObject*> active;
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::GameObject* child = transform()->GetChild(i)->gameObject();
        if (child->activeSelf()) active.push_back(child);
    }
    // The layout reads the first item's rectangle.
    if (active.empty() || RectOf(active.front()) == nullptr) return;
    m_IsNarrowScreen = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) <= 1.3333334f;
    m_AnchorY = anchor->transform()->position().y;
    m_Items.clear();
    for (engine::GameObject* item : active) {
        // LayoutItems adds its offsets to the current y, so the items must first stand on the
        // anchor line.
        item->transform()->SetPosition({item->transform()->position().x, m_AnchorY, 0.0f});
        m_Items.emplace_back(item);
    }
    LayoutItems();
    RecordItemPositions();
    m_IsRunning = true;
}

// Raises the list by k rows, then steps down one row and a gap per item. With h = 100, six items
// and a wide screen, k is 4: item 0 lands 4 - 0.05 = 3.95 above the anchor and item 1 lands 4 - 1
// - 0.2 - 0.05 = 2.75 above it.
void AnimationCurveHelper::LayoutItems() {
    const float h = RectOf(m_Items.front().get())->rect().height;
    const int count = static_cast<int>(m_Items.size());
    int k = 0;
    if (count > 5) {
        k = m_IsNarrowScreen ? 3 : 4;
    } else {
        k = count > 2 ? count / 2 + 1 : count / 2;
    }
    const float s = m_IsNarrowScreen ? -0.15f : -0.2f;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* item = m_Items[static_cast<std::size_t>(i)].get();
        if (item == nullptr) continue;
        const engine::Vector3 p = item->transform()->position();
        const float y = p.y + h * static_cast<float>(k) / 100.0f - h * static_cast<float>(i) / 100.0f +
                        static_cast<float>(i) * s - 0.05f;
        item->transform()->SetPosition({p.x, y, 0.0f});
    }
}

void AnimationCurveHelper::RecordItemPositions() {
    m_ItemPositions.clear();
    for (const auto& ref : m_Items) {
        engine::GameObject* item = ref.get();
        // A missing item still gets an entry, so that an index means the same item in both
        // vectors.
        const engine::Vector3 p = item ? item->transform()->position() : engine::Vector3();
        m_ItemPositions.emplace_back(p.x, p.y);
    }
}

float AnimationCurveHelper::EvaluateCurveOffset(float distance) const {
    // Lerp clamps, so l falls from 1 on the anchor line to 0 at 5 units and stays there. At
    // distance 2.5, l is 0.5 and the curve is sampled at 0.125.
    const float l = engine::Mathf::Lerp(1.0f, 0.0f, distance / 5.0f);
    return positionCurve ? positionCurve->Evaluate(l * l * 0.5f) : 0.0f;
}

void AnimationCurveHelper::Update() {
    if (m_IsRunning) UpdateItems();
}

void AnimationCurveHelper::UpdateItems() {
    const float c = m_IsNarrowScreen ? -1.5f : -1.7f;
    for (std::size_t i = 0; i < m_Items.size() && i < m_ItemPositions.size(); ++i) {
        engine::GameObject* item = m_Items[i].get();
        if (item == nullptr) continue;
        const float y = item->transform()->position().y;
        const float offset = EvaluateCurveOffset(std::fabs(y - m_AnchorY));
        // Built from the recorded x, not the current one, so the offset does not pile up from
        // frame to frame.
        item->transform()->SetPosition({offset + m_ItemPositions[i].x + c, y, 0.0f});
    }
}

void SmoothTranslateSortObj::Start() { m_Container = RectOf(gameObject()); }

void SmoothTranslateSortObj::SmoothTranslateSort(bool immediate) {
    engine::RectTransform* container = m_Container.get();
    if (container == nullptr) return;
    int n = 0;
    for (int i = 0; i < container->childCount(); ++i) {
        engine::GameObject* card = container->GetChild(i)->gameObject();
        // A skipped child does not advance n, so the cards after it close the gap.
        if (RectOf(card) == nullptr || !card->activeInHierarchy()) continue;
        // With the default fields, visible cards 0, 1 and 2 go to x = -640, -492 and -344.
        const engine::Vector3 target(m_cardWidth * static_cast<float>(n) + m_cardOffset, 0.0f, 0.0f);
        ++n;
        const engine::Vector3 current = card->transform()->localPosition();
        if (current == target) continue;
        if (immediate) {
            card->transform()->SetLocalPosition(target);
        } else {
            uTools::uTweenLocalPosition::Begin(card, current, target, 0.1f, 0.0f);
        }
    }
}
