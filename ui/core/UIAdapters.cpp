/*
 * Components that fit UI rectangles to the screen, to their children or to each other. One sets a
 * panel beside a target and pushes it into the screen; others derive a size or a scaling from a
 * ratio, a text, child graphics or a grid count. Some act once on start or enable, others on each
 * frame, and a missing rectangle makes them return without a change. The last function registers
 * the components by name together with their settable fields.
 */
#include "ui/core/UIAdapters.h"

#include "engine/app/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "ui/core/UIManager.h"
#include "ui/core/UiGeometry.h"

using engine::RectTransform;
using engine::Vector2;

// ---- UIScreenAdapter

Vector2 UIScreenAdapter::ToCentre(UIAnchorType type, const Vector2& e) {
    // The step from the named edge or corner to the rectangle's centre, for half extents e: with e
    // = (50, 20), TopRight gives (-50, -20). Subtracting it from a centre gives the anchor point.
    switch (type) {
        case UIAnchorType::Bottom: return {0.0f, e.y};
        case UIAnchorType::BottomLeft: return {e.x, e.y};
        case UIAnchorType::BottomRight: return {-e.x, e.y};
        case UIAnchorType::Left: return {e.x, 0.0f};
        case UIAnchorType::Right: return {-e.x, 0.0f};
        case UIAnchorType::Top: return {0.0f, -e.y};
        case UIAnchorType::TopLeft: return {e.x, -e.y};
        case UIAnchorType::TopRight: return {-e.x, -e.y};
    }
    return {0.0f, 0.0f};
}

Vector2 UIScreenAdapter::ShiftIntoScreen(const engine::Rect& c, const engine::Rect& s) {
    if (s.x == 0.0f && s.y == 0.0f && s.width == 0.0f && s.height == 0.0f) return {0.0f, 0.0f};
    auto along = [](float lo, float hi, float screenLo, float screenHi) {
        if (lo < screenLo) return screenLo - lo;
        if (hi > screenHi) return -(hi - screenHi);
        return 0.0f;
    };
    // The screen rectangle is centred on zero, so half its size is its high edge. On a screen from
    // -667 with width 1334, a box from 600 to 800 passes 667 and is moved by -133.
    return {along(c.x, c.x + c.width, s.x, s.width * 0.5f), along(c.y, c.y + c.height, s.y, s.height * 0.5f)};
}

engine::Rect UIScreenAdapter::ScreenRect(int width, int height, const Vector2& reference, float match) {
    // Integer halves first, as the pixel rectangle is integral.
    const int x = (-width) / 2;
    const int y = (-height) / 2;
    float k = 1.0f;
    // Exactly 1 scales by height; any other match, blends included, scales by width. A screen 2000
    // wide with a reference of 1000 gives k = 0.5 and a rectangle from -500 with width 1000. If
    // the chosen side is zero, k stays 1.
    if (match == 1.0f) {
        if (height != 0) k = reference.y / static_cast<float>(height);
    } else if (width != 0) {
        k = reference.x / static_cast<float>(width);
    }
    return {static_cast<float>(x) * k, static_cast<float>(y) * k, static_cast<float>(width) * k,
            static_cast<float>(height) * k};
}

bool UIScreenAdapter::EnsureScreen() {
    // The root, rectangle and placements are worked out once and then kept. A missing scaler is
    // not remembered, so the next call looks again.
    if (m_ScreenReady) return true;
    engine::CanvasScaler* scaler = GetComponentInParent<engine::CanvasScaler>();
    if (scaler == nullptr) return false;
    m_Root = scaler->transform();
    m_ScreenRect = ScreenRect(engine::Screen::width(), engine::Screen::height(), scaler->referenceResolution(),
                              scaler->matchWidthOrHeight());
    BuildPlacements();
    m_ScreenReady = true;
    return true;
}

void UIScreenAdapter::BuildPlacements() {
    using T = UIAnchorType;
    // A placement beside the target is good when it needs no sideways push; a vertical push is
    // allowed and still applied. Above and below it is the other way round. The comparison with
    // exactly 0 works because ShiftIntoScreen returns a literal 0 for an axis that fits.
    const VecAdapter horizontal = [](const Vector2& v) { return v.x == 0.0f; };
    const VecAdapter vertical = [](const Vector2& v) { return v.y == 0.0f; };
    const std::vector<T> leftSide{T::TopLeft, T::Left, T::BottomLeft};
    const std::vector<T> rightSide{T::TopRight, T::Right, T::BottomRight};
    // Order is priority: the right side of the target is tried first, then the left, then above,
    // then below. In a row the first name is a point on the target, and the list holds the panel's
    // points to lay on it.
    m_Placements = {
        {T::TopRight, leftSide, horizontal},   {T::Right, leftSide, horizontal},
        {T::BottomRight, leftSide, horizontal}, {T::TopLeft, rightSide, horizontal},
        {T::Left, rightSide, horizontal},      {T::BottomLeft, rightSide, horizontal},
        {T::Top, {T::Bottom, T::BottomLeft, T::BottomRight}, vertical},
        {T::Bottom, {T::Top, T::TopLeft, T::TopRight}, vertical},
    };
}

void UIScreenAdapter::AdaptScreen(engine::GameObject* target) {
    if (target == nullptr || !EnsureScreen()) return;
    engine::Transform* root = m_Root.get();
    if (root == nullptr) {
        engine::Debug::LogError("root is null");
        return;
    }
    auto* own = dynamic_cast<RectTransform*>(transform());
    if (own == nullptr) return;
    // Both boxes are measured in the root's space, the one m_ScreenRect is scaled to, so they can
    // be compared.
    const engine::Bounds bt = ui::RelativeRectBounds(root, target->transform());
    const engine::Bounds bp = ui::RelativeRectBounds(root, transform());
    const Vector2 tc{bt.center().x, bt.center().y};
    const Vector2 te{bt.extents().x, bt.extents().y};
    const Vector2 pe{bp.extents().x, bp.extents().y};
    // The first placement that fits ends the search; when none fits the panel stays where it was.
    for (const AnchorData& rule : m_Placements) {
        for (UIAnchorType refer : rule.referArray) {
            // For a target centred on (100, 0) with half size (50, 20) and a panel of half size
            // (100, 60), TopRight with TopLeft puts the shared corner at (150, 20) and the panel's
            // centre at (250, -40).
            const Vector2 centre = tc - ToCentre(rule.curType, te) + ToCentre(refer, pe);
            const engine::Rect box{centre.x - pe.x, centre.y - pe.y, pe.x * 2.0f, pe.y * 2.0f};
            const Vector2 shift = ShiftIntoScreen(box, m_ScreenRect);
            if (rule.adapter(shift)) {
                own->SetAnchoredPosition(centre + shift);
                return;
            }
        }
    }
}

// ---- AdjustRotateUIObj

void AdjustRotateUIObj::Awake() {
    m_Rect = dynamic_cast<RectTransform*>(transform());
    if (m_Rect.get() != nullptr) m_Recorded = m_Rect.get()->sizeDelta();
    // The sizes at this moment are the base that Update scales from.
    for (auto* list : {&horObjs, &verObjs}) {
        for (UIRotateObj& o : *list) {
            if (o.uiRt.get() != nullptr) o.initSize = o.uiRt.get()->sizeDelta();
        }
    }
}

void AdjustRotateUIObj::Update() {
    RectTransform* own = m_Rect.get();
    if (own == nullptr) return;
    // A recorded zero has no ratio: the elements keep their sizes and the new size is recorded.
    const Vector2 cur = own->sizeDelta();
    if (cur.x != m_Recorded.x && !horObjs.empty()) {
        if (m_Recorded.x != 0.0f) {
            const float r = cur.x / m_Recorded.x;
            for (UIRotateObj& o : horObjs) {
                // The element's width stays; its height is its initial height times the ratio.
                // When the own width first goes from 100 to 150 the ratio is 1.5, and 40 becomes
                // 60.
                if (RectTransform* rt = o.uiRt.get()) rt->SetSizeDelta({rt->sizeDelta().x, r * o.initSize.y});
            }
        }
        m_Recorded = cur;
    }
    const Vector2 now = own->sizeDelta();
    if (now.y != m_Recorded.y && !verObjs.empty()) {
        if (m_Recorded.y != 0.0f) {
            const float r = now.y / m_Recorded.y;
            for (UIRotateObj& o : verObjs) {
                // Here the roles swap: the current width is multiplied and the height goes back to
                // its initial value.
                if (RectTransform* rt = o.uiRt.get()) rt->SetSizeDelta({r * rt->sizeDelta().x, o.initSize.y});
            }
        }
        m_Recorded = now;
    }
}

// ---- UpdateMatchWidthOrHeight

void UpdateMatchWidthOrHeight::Update() {
    engine::CanvasScaler* scaler = gameObject()->GetComponentInChildren<engine::CanvasScaler>();
    if (scaler == nullptr) return;
    const Vector2 reference = scaler->referenceResolution();
    // Written as a negation so that NaN also returns.
    if (!(reference.x > 0.0f && reference.y > 0.0f)) return;
    const Vector2 scales = UIManager::ScreenScales(reference);
    // Picks one side outright, with ties going to height; UIScreenAdapter::ScreenRect tells the
    // same two cases apart.
    scaler->SetMatchWidthOrHeight(scales.x >= scales.y ? 1.0f : 0.0f);
}

// ---- RectFixedScale

void RectFixedScale::Awake() { m_Rect = dynamic_cast<RectTransform*>(transform()); }

void RectFixedScale::OnEnable() {
    RectTransform* rt = m_Rect.get();
    if (rt == nullptr) return;
    // One side is kept and the other derived: StandSize (16, 9) and a width of 320 give a height
    // of 180. This runs on enable, so later size changes wait for the next enable.
    const engine::Rect r = rt->rect();
    // A zero ratio component has no answer: the rectangle keeps its size.
    if (BaseOnWidth) {
        if (StandSize.x != 0.0f) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r.width * StandSize.y / StandSize.x);
    } else if (StandSize.y != 0.0f) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r.height * StandSize.x / StandSize.y);
    }
}

// ---- PreferredAutoSize

void PreferredAutoSize::Collect() {
    m_Rect = dynamic_cast<RectTransform*>(transform());
    // The lists are a snapshot: children added later are counted after ForceUpdate.
    m_Images.clear();
    m_Texts.clear();
    if (FindImage) {
        for (engine::Image* i : gameObject()->GetComponentsInChildren<engine::Image>(false)) m_Images.emplace_back(i);
    }
    if (FindText) {
        for (engine::Text* t : gameObject()->GetComponentsInChildren<engine::Text>(false)) m_Texts.emplace_back(t);
    }
}

void PreferredAutoSize::Awake() { Collect(); }

void PreferredAutoSize::OnEnable() {
    UpdateSize();
    if (DelayUpdate) Invoke([this] { UpdateSize(); }, 0.0f);
}

void PreferredAutoSize::Update() {
    if (NeedUpdate) UpdateSize();
}

void PreferredAutoSize::ForceUpdate() {
    Collect();
    OnEnable();
}

void PreferredAutoSize::UpdateSize() {
    RectTransform* rt = m_Rect.get();
    if (rt == nullptr) return;
    float w = 0.0f;
    float h = 0.0f;
    const engine::GameObject* own = gameObject();
    for (const auto& ref : m_Images) {
        const engine::Image* image = ref.get();
        // Its own graphic is left out, or the size set below would feed the next sum.
        if (image == nullptr || image->gameObject() == own || !image->gameObject()->activeInHierarchy()) continue;
        const Vector2 size = image->rectTransform()->sizeDelta();
        // Both axes are summed: 100 x 30 and 50 x 30 give 150 x 60. ApplyWidth and ApplyHeight
        // choose which of the sums is used.
        w += size.x;
        h += size.y;
    }
    for (const auto& ref : m_Texts) {
        const engine::Text* text = ref.get();
        if (text == nullptr || text->gameObject() == own || !text->gameObject()->activeInHierarchy()) continue;
        w += text->preferredWidth();
        h += text->preferredHeight();
    }
    // With both searches off the first child's size is copied; without children the sums stay 0
    // and an applied axis gets the offset alone.
    if (!FindImage && !FindText && rt->childCount() > 0) {
        if (auto* first = dynamic_cast<RectTransform*>(rt->GetChild(0))) {
            w = first->sizeDelta().x;
            h = first->sizeDelta().y;
        }
    }
    rt->SetSizeDelta({(ApplyWidth ? w : DefaultSize.x) + Offset.x, (ApplyHeight ? h : DefaultSize.y) + Offset.y});
}

// ---- ResetWidth

void ResetWidth::Start() {
    m_Rect = dynamic_cast<RectTransform*>(transform());
    engine::Text* first = gameObject()->GetComponentInChildren<engine::Text>();
    if (m_IsMutil) {
        for (engine::Text* t : gameObject()->GetComponentsInChildren<engine::Text>()) m_Texts.emplace_back(t);
    } else {
        m_FirstText = first;
    }
    m_SizingText = first;
    UpdateSize();
}

void ResetWidth::Update() { UpdateSize(); }

void ResetWidth::UpdateSize() {
    RectTransform* rt = m_Rect.get();
    if (rt == nullptr) return;
    if (!m_IsMutil) {
        const engine::Text* text = m_FirstText.get();
        if (text == nullptr) return;
        if (text->gameObject() == gameObject()) {
            // The text's rectangle is this one: sizing from it would grow it every frame.
            rt->SetSizeDelta({text->preferredWidth() + m_Offset, text->preferredHeight() + m_High});
            return;
        }
        // The text sits on another object, so its rectangle can be followed: 120 x 24 with margins
        // 20 and 10 gives 140 x 34.
        const engine::Rect r = text->rectTransform()->rect();
        rt->SetSizeDelta({r.width + m_Offset, r.height + m_High});
        return;
    }
    const engine::Text* text = m_SizingText.get();
    if (text == nullptr) return;
    if (m_SetHeight) {
        const engine::Rect r = text->rectTransform()->rect();
        rt->SetSizeDelta({r.width, r.height});
    } else {
        // In this mode m_High is the height itself, not a margin added to it.
        rt->SetSizeDelta({text->preferredWidth() + m_Offset, m_High});
    }
}

// ---- AutoLayoutGridView

void AutoLayoutGridView::Start() {
    auto* grid = GetComponent<engine::GridLayoutGroup>();
    auto* rt = dynamic_cast<RectTransform*>(transform());
    // A zero count has no cell size: the grid keeps its own.
    if (grid == nullptr || rt == nullptr || col == 0 || row == 0) return;
    // Taken once at start: 300 x 200 with 3 columns and 2 rows gives cells of 100 x 100. Spacing
    // and padding are not subtracted.
    const engine::Rect r = rt->rect();
    grid->SetCellSize({r.width / static_cast<float>(col), r.height / static_cast<float>(row)});
}

namespace ui {

void RegisterAdapterComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIScreenAdapter>("UIScreenAdapter");
    ComponentRegistry::Register<UpdateMatchWidthOrHeight>("UpdateMatchWidthOrHeight");
    ComponentRegistry::Register<RectFixedScale>("RectFixedScale")
        .Field("StandSize", &RectFixedScale::StandSize)
        .Field("BaseOnWidth", &RectFixedScale::BaseOnWidth);
    ComponentRegistry::Register<PreferredAutoSize>("PreferredAutoSize")
        .Field("FindImage", &PreferredAutoSize::FindImage)
        .Field("FindText", &PreferredAutoSize::FindText)
        .Field("DefaultSize", &PreferredAutoSize::DefaultSize)
        .Field("Offset", &PreferredAutoSize::Offset)
        .Field("ApplyWidth", &PreferredAutoSize::ApplyWidth)
        .Field("ApplyHeight", &PreferredAutoSize::ApplyHeight)
        .Field("NeedUpdate", &PreferredAutoSize::NeedUpdate)
        .Field("DelayUpdate", &PreferredAutoSize::DelayUpdate);
    ComponentRegistry::Register<ResetWidth>("ResetWidth")
        .Field("m_Offset", &ResetWidth::m_Offset)
        .Field("m_High", &ResetWidth::m_High)
        .Field("m_SetHeight", &ResetWidth::m_SetHeight)
        .Field("m_IsMutil", &ResetWidth::m_IsMutil);
    ComponentRegistry::Register<AutoLayoutGridView>("AutoLayoutGridView")
        .Field("col", &AutoLayoutGridView::col)
        .Field("row", &AutoLayoutGridView::row);
    // The elements' initial sizes are taken on creation, so only the rectangles travel.
    auto rotateList = [](std::vector<AdjustRotateUIObj::UIRotateObj> AdjustRotateUIObj::*list) {
        return std::make_pair(
            [list](const AdjustRotateUIObj& a) {
                std::vector<engine::Ref<RectTransform>> out;
                for (const auto& o : a.*list) out.push_back(o.uiRt);
                return out;
            },
            [list](AdjustRotateUIObj& a, std::vector<engine::Ref<RectTransform>> in) {
                (a.*list).clear();
                // initSize is left empty for Awake to fill, so the property has to be set before
                // Awake runs.
                for (auto& r : in) (a.*list).push_back({r, {}});
            });
    };
    const auto hor = rotateList(&AdjustRotateUIObj::horObjs);
    const auto ver = rotateList(&AdjustRotateUIObj::verObjs);
    ComponentRegistry::Register<AdjustRotateUIObj>("AdjustRotateUIObj")
        .Property("horObjs", hor.first, hor.second)
        .Property("verObjs", ver.first, ver.second);
    // The engine grid's settings, under its names.
    engine::RegisterUIComponents();
    // Follows the engine's registration because it names the engine's grid as its base.
    ComponentRegistry::Register<MyGridLayoutGroup, engine::GridLayoutGroup>("MyGridLayoutGroup");
}

}  // namespace ui
