/*
 * Runs the layout rebuild of a UI subtree and settles what size an object asks for. Setters and
 * component callbacks queue a root through MarkLayoutForRebuild, which first climbs to the topmost
 * connected layout group. A rebuild then alternates two recursive walks per axis: CalculateInputs
 * lets elements measure, and Control lets controllers write sizes and positions. The two meet in
 * LayoutUtility, where parents and size fitters read the measured values merged by priority. The
 * walks keep no state here; results live in the components and their rectangles.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFrame.h"

namespace engine {

namespace {

// Components of the object implementing T, skipping disabled behaviours.
template <class T>
std::vector<T*> Enabled(const Transform* t) {
    // The result keeps component order and holds non-owning pointers, so use it at once and don't
    // store it. A null transform gives an empty list.
    std::vector<T*> out;
    if (t == nullptr) return out;
    for (const auto& c : t->gameObject()->components()) {
        if (c->IsDestroyed()) continue;
        auto* item = dynamic_cast<T*>(c.get());
        if (item == nullptr) continue;
        // A component that is not a Behaviour has no enabled state, so it counts whenever it
        // implements T.
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b != nullptr && !b->isActiveAndEnabled()) continue;
        out.push_back(item);
    }
    return out;
}

// Children go first because a group adds up values its children must already have measured. The
// walk ends at an object with neither an enabled element nor an enabled group, so anything deeper
// is not measured from here.
void CalculateInputs(RectTransform* rect, bool vertical) {
    if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) return;
    const auto elements = Enabled<ILayoutElement>(rect);
    if (elements.empty() && Enabled<ILayoutGroup>(rect).empty()) return;
    // A child without a RectTransform casts to null, which ends that branch at the check on entry.
    for (int i = 0; i < rect->childCount(); ++i) CalculateInputs(dynamic_cast<RectTransform*>(rect->GetChild(i)), vertical);
    for (auto* e : elements) {
        if (vertical) {
            e->CalculateLayoutInputVertical();
        } else {
            e->CalculateLayoutInputHorizontal();
        }
    }
}

// Parents go first, the reverse of CalculateInputs: a child can divide its own space only after
// its parent has sized it. An object without an enabled controller ends the branch.
void Control(RectTransform* rect, bool vertical) {
    if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) return;
    const auto controllers = Enabled<ILayoutController>(rect);
    if (controllers.empty()) return;
    auto apply = [vertical](ILayoutController* c) {
        if (vertical) {
            c->SetLayoutVertical();
        } else {
            c->SetLayoutHorizontal();
        }
    };
    // A rectangle sizes itself before it lays out its children.
    for (auto* c : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(c) != nullptr) apply(c);
    }
    // Groups read their own rectangle while placing children. If a ContentSizeFitter on the same
    // object widens it from 100 to 240, the group must run afterwards to share out 240.
    for (auto* c : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(c) == nullptr) apply(c);
    }
    for (int i = 0; i < rect->childCount(); ++i) Control(dynamic_cast<RectTransform*>(rect->GetChild(i)), vertical);
}

}  // namespace

// ---- LayoutElement

void LayoutElement::SetDirty() {
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutElement::SetIgnoreLayout(bool v) { ignoreLayout_ = v; SetDirty(); }
// In the size setters any negative number acts like -1, because GetLayoutProperty skips values
// below zero.
void LayoutElement::SetMinWidth(float v) { minWidth_ = v; SetDirty(); }
void LayoutElement::SetMinHeight(float v) { minHeight_ = v; SetDirty(); }
void LayoutElement::SetPreferredWidth(float v) { preferredWidth_ = v; SetDirty(); }
void LayoutElement::SetPreferredHeight(float v) { preferredHeight_ = v; SetDirty(); }
void LayoutElement::SetFlexibleWidth(float v) { flexibleWidth_ = v; SetDirty(); }
void LayoutElement::SetFlexibleHeight(float v) { flexibleHeight_ = v; SetDirty(); }
void LayoutElement::SetLayoutPriority(int v) { layoutPriority_ = v; SetDirty(); }

// ---- ContentSizeFitter

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    horizontalFit_ = m;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    verticalFit_ = m;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnEnable() {
    UIFrame::RegisterLayout(this);
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnDisable() { UIFrame::UnregisterLayout(this); }

void ContentSizeFitter::OnRectTransformDimensionsChange() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

// Axis 0 is horizontal, 1 vertical. Relies on CalculateInputs having just run for the same axis,
// since it reads values cached by the object's elements. With min 40 and preferred 120, MinSize
// gives 40 and PreferredSize 120.
void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    if (mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

// ---- LayoutUtility

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (ILayoutElement::*property)() const,
                                       float defaultValue) {
    // A null rectangle yields 0, not defaultValue.
    if (rect == nullptr) return 0.0f;
    float result = defaultValue;
    int maxPriority = INT_MIN;
    for (auto* e : Enabled<ILayoutElement>(rect)) {
        const int priority = e->layoutPriority();
        // A higher priority replaces the result even with a smaller value; equal priorities keep
        // the larger. Values 80 at priority 0, then 50 and 60 at priority 1, go 80, 50, 60.
        if (priority < maxPriority) continue;
        const float value = (e->*property)();
        // Skipped before maxPriority is raised, so an element that gives no value does not hide a
        // lower priority that does.
        if (value < 0.0f) continue;
        if (priority > maxPriority) {
            result = value;
            maxPriority = priority;
        } else if (value > result) {
            result = value;
        }
    }
    return result;
}

float LayoutUtility::GetMinWidth(const RectTransform* r) { return GetLayoutProperty(r, &ILayoutElement::minWidth, 0.0f); }
float LayoutUtility::GetMinHeight(const RectTransform* r) { return GetLayoutProperty(r, &ILayoutElement::minHeight, 0.0f); }

float LayoutUtility::GetPreferredWidth(const RectTransform* r) {
    // Min and preferred are looked up separately and may come from different elements; min 100
    // with preferred 60 gives 100.
    return std::max(GetLayoutProperty(r, &ILayoutElement::minWidth, 0.0f),
                    GetLayoutProperty(r, &ILayoutElement::preferredWidth, 0.0f));
}

float LayoutUtility::GetPreferredHeight(const RectTransform* r) {
    return std::max(GetLayoutProperty(r, &ILayoutElement::minHeight, 0.0f),
                    GetLayoutProperty(r, &ILayoutElement::preferredHeight, 0.0f));
}

float LayoutUtility::GetFlexibleWidth(const RectTransform* r) {
    return GetLayoutProperty(r, &ILayoutElement::flexibleWidth, 0.0f);
}

float LayoutUtility::GetFlexibleHeight(const RectTransform* r) {
    return GetLayoutProperty(r, &ILayoutElement::flexibleHeight, 0.0f);
}

float LayoutUtility::GetMinSize(const RectTransform* r, int axis) { return axis == 0 ? GetMinWidth(r) : GetMinHeight(r); }
float LayoutUtility::GetPreferredSize(const RectTransform* r, int axis) {
    return axis == 0 ? GetPreferredWidth(r) : GetPreferredHeight(r);
}
float LayoutUtility::GetFlexibleSize(const RectTransform* r, int axis) {
    return axis == 0 ? GetFlexibleWidth(r) : GetFlexibleHeight(r);
}

// ---- LayoutRebuilder

RectTransform* LayoutRebuilder::FindLayoutRoot(RectTransform* rect) {
    // Only an unbroken chain of direct parents with enabled groups is climbed. If A and B are
    // groups in A > B > C, C leads to A; if B has no group, C is its own root.
    RectTransform* root = rect;
    while (root != nullptr) {
        auto* parent = dynamic_cast<RectTransform*>(root->parent());
        if (parent == nullptr || Enabled<ILayoutGroup>(parent).empty()) break;
        root = parent;
    }
    return root;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect == nullptr) return;
    UIFrame::QueueLayoutRoot(FindLayoutRoot(rect));
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr) return;
    // The order matters. Vertical measuring may depend on final widths, as in a flexible
    // GridLayoutGroup, and it reuses the child list that groups collect in the horizontal
    // measuring pass.
    CalculateInputs(root, false);
    Control(root, false);
    CalculateInputs(root, true);
    Control(root, true);
}

}  // namespace engine
