/*
 * Declares components that arrange child rectangles in a row, a column or a grid and at the same
 * time report the space they need, so groups can be nested. The base class owns the child list and
 * the per-axis totals; derived classes fill the totals in the Calculate methods and move the
 * children in the SetLayout methods. Property setters move nothing themselves: they store the
 * value and queue a rebuild, so getters of sizes show the last measuring pass until the next one
 * runs. In two-element state, index 0 is width and index 1 is height.
 */
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UITypes.h"

namespace engine {

class RectTransform;

// Lays out the active rectangle children of its object (those not ignoring layout) and reports
// the size they need as its own layout values.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    // An override has to call this version before using rectChildren_, which it refills.
    void CalculateLayoutInputHorizontal() override;
    // These getters return cached totals, padding included, and measure nothing. Parents read them
    // after this group's measuring pass for the axis.
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    // Children found by the last horizontal measuring pass, in hierarchy order. Children added or
    // removed since then don't show until the next one.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    void OnEnable() override;
    void OnDisable() override;
    // Children are placed from the group's own size, so a change of that size makes their
    // positions stale.
    void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
    LayoutGroup() = default;
    void SetDirty();
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Where content of this size starts along the axis, from the padding and the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Fraction of the surplus placed before the content: 0 for left or top, 0.5 for the middle, 1
    // for right or bottom.
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child to the top-left and places it `pos` in from the left (axis 0) or top.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor = 1.0f);
    // Leaves sizeDelta alone but still moves both anchors on the axis to one point.
    static void SetChildAlongAxisKeepSize(RectTransform* child, int axis, float pos, float scaleFactor = 1.0f);

    // Non-owning; collected once per rebuild and shared by both axes.
    std::vector<RectTransform*> rectChildren_;

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Vector2 totalMin_;
    Vector2 totalPreferred_;
    // May hold -1, as the grid stores, which readers of layout values treat as not given.
    Vector2 totalFlexible_;
};

// Shared algorithm for rows and columns. The derived classes differ only in the isVertical flag
// they pass, which names the stacking direction, while axis names the dimension being worked on.
// The width and height options apply to their dimension whichever way the children are stacked.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    // The gap lies between neighbours along the stacking direction; it has no effect across it.
    void SetSpacing(float v) { spacing_ = v; SetDirty(); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    // Treats each child as having a flexible value of at least 1, so leftover space is shared out
    // instead of being left to the alignment.
    void SetChildForceExpandWidth(bool v) { forceExpand_[0] = v; SetDirty(); }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool v) { forceExpand_[1] = v; SetDirty(); }
    bool childControlWidth() const { return control_[0]; }
    // When off, the group reads the child's width but does not change it, and only positions the
    // child.
    void SetChildControlWidth(bool v) { control_[0] = v; SetDirty(); }
    bool childControlHeight() const { return control_[1]; }
    void SetChildControlHeight(bool v) { control_[1] = v; SetDirty(); }
    bool childScaleWidth() const { return scale_[0]; }
    // When on, the child's local scale counts in measuring and spacing; the scale itself is not
    // changed.
    void SetChildScaleWidth(bool v) { scale_[0] = v; SetDirty(); }
    bool childScaleHeight() const { return scale_[1]; }
    void SetChildScaleHeight(bool v) { scale_[1] = v; SetDirty(); }
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) { reverse_ = v; SetDirty(); }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    // Writes all three outputs in the child's unscaled units; callers apply the scale.
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;

    float spacing_ = 0.0f;
    bool forceExpand_[2] = {true, true};
    // With control and force expand both on by default, a new group stretches its children to fill
    // it.
    bool control_[2] = {true, true};
    bool scale_[2] = {false, false};
    bool reverse_ = false;
};

// Children side by side from the left.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Children stacked from the top.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Children in cells of one size, filled along startAxis from startCorner.
class GridLayoutGroup : public LayoutGroup {
public:
    // The numbers matter: the remainder by 2 selects right and the quotient selects bottom when
    // cells are placed.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    // Flexible derives the counts from the available size; the other two fix one count and compute
    // the other from the number of children.
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    GridLayoutGroup() = default;

    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { startCorner_ = c; SetDirty(); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { startAxis_ = a; SetDirty(); }
    const Vector2& cellSize() const { return cellSize_; }
    void SetCellSize(const Vector2& s) { cellSize_ = s; SetDirty(); }
    const Vector2& spacing() const { return spacing_; }
    void SetSpacing(const Vector2& s) { spacing_ = s; SetDirty(); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { constraint_ = c; SetDirty(); }
    // At least 1.
    int constraintCount() const { return constraintCount_; }
    // Raised to 1 because the count is used as a divisor when rows or columns are computed.
    void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; SetDirty(); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    // Applied to each cell as is; the children's own layout sizes are not consulted.
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    // Has no effect while the constraint is Flexible.
    int constraintCount_ = 2;
};

}  // namespace engine
