/*
 * Measures the children of layout groups and writes their anchors, sizes and positions. The
 * horizontal measuring pass collects the participating children in rectChildren_, and the later
 * passes reuse that list, so it has to come first. Each measuring pass stores min, preferred and
 * flexible totals for its axis, which enclosing groups read as this object's own wishes and which
 * the row and column placement uses to divide the actual size. Rows and columns share one
 * algorithm steered by an axis and a direction flag, while the grid works from cell counts.
 * Placement goes through SetChildAlongAxis or its size-keeping variant, which turn a distance from
 * the left or top into an anchored position.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFrame.h"

namespace engine {

// ---- LayoutGroup

void LayoutGroup::SetPadding(const RectOffset& p) {
    padding_ = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    childAlignment_ = a;
    SetDirty();
}

void LayoutGroup::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void LayoutGroup::OnEnable() {
    UIFrame::RegisterLayout(this);
    SetDirty();
}

// Also queues a rebuild on the way out, so an enclosing group can measure again without this
// group's values. The search for the root looks at parents, so this group being disabled does not
// stop it.
void LayoutGroup::OnDisable() {
    UIFrame::UnregisterLayout(this);
    SetDirty();
}

// Derived groups call this before measuring. The list is cleared even when there is no rectangle,
// so children from an earlier pass don't linger.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    for (int i = 0; i < rt->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(rt->GetChild(i));
        if (child == nullptr || !child->gameObject()->activeInHierarchy()) continue;
        // One enabled ignorer that answers true is enough to leave the child out; a disabled one
        // has no say.
        bool ignored = false;
        for (const auto& c : child->gameObject()->components()) {
            auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c.get());
            if (ignorer == nullptr || c->IsDestroyed()) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b != nullptr && !b->isActiveAndEnabled()) continue;
            if (ignorer->ignoreLayout()) ignored = true;
        }
        if (!ignored) rectChildren_.push_back(child);
    }
}

// The axis indexes the stored vectors directly and must be 0 (width) or 1 (height).
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Relies on TextAnchor counting row by row from the upper left, three to a row. Value 5 is column
// 2, row 1, giving 1.0 horizontally and 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// The space left over is split by the alignment fraction. In a width of 200 with padding 10 on
// each side and content of 100, the surplus is 80; centred, the content starts at 10 + 40 = 50.
// Content that is too large makes the surplus negative, so centred or far-aligned content shifts
// back towards the start and overflows.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rectTransform()->rect().size()[axis];
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// The size is written first because the positioning step reads it back from sizeDelta. It is
// stored unscaled; scaleFactor affects only the pivot offset.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) {
    if (child == nullptr) return;
    Vector2 sd = child->sizeDelta();
    sd[axis] = size;
    child->SetSizeDelta(sd);
    SetChildAlongAxisKeepSize(child, axis, pos, scaleFactor);
}

void LayoutGroup::SetChildAlongAxisKeepSize(RectTransform* child, int axis, float pos, float scaleFactor) {
    if (child == nullptr) return;
    // Anchored to the top-left corner of the group.
    Vector2 amin = child->anchorMin();
    Vector2 amax = child->anchorMax();
    // Setting both anchors to one point makes sizeDelta the real size on this axis instead of a
    // difference from the parent's size. The top is 1 because y points up.
    amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
    child->SetAnchorMin(amin);
    child->SetAnchorMax(amax);
    const float size = child->sizeDelta()[axis];
    Vector2 ap = child->anchoredPosition();
    // An anchored position locates the pivot, so the distance from the child's edge to its pivot
    // is added. With pos 20, size 100, pivot 0.5 and scale 1, x becomes 70 and y becomes -70; at
    // scale 2, x becomes 120.
    ap[axis] = axis == 0 ? pos + size * child->pivot()[axis] * scaleFactor
                         : -pos - size * (1.0f - child->pivot()[axis]) * scaleFactor;
    child->SetAnchoredPosition(ap);
}

// ---- HorizontalOrVerticalLayoutGroup

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled asks for exactly the size it has. Its flexible value
    // may still be raised below, which enlarges its slot but not the child.
    if (!control_[axis]) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises flexible to at least 1 without lowering a larger value: 0 becomes 1, 3 stays 3.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

// Computes what the group asks for on one axis. Along the stacking direction children add up;
// across it the largest child decides.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the stacking direction: height for a row, width for a column.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, min, preferred, flexible);
        // Totals are in the group's own units, so scaled children count at their scaled size.
        // Flexible is scaled too, because placement multiplies each child's grown size by its
        // scale again.
        if (scale_[axis]) {
            const float s = child->localScale()[axis];
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after each child, including the last. Three children of 50 with spacing
    // 10 and padding 20 give 200, then 190. An empty group added no gap and reports its padding
    // alone.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // SetChildrenAlongAxis divides by preferred minus min, so preferred must not fall below min.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals of the same axis from CalcAlongAxis and the group's final size on it, so it
// runs after measuring and after the parent's placement.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform()->rect().size()[axis];
    const bool alongOtherAxis = isVertical != (axis == 1);
    const int count = static_cast<int>(rectChildren_.size());
    // Reversal changes only the order of visiting; rectChildren_ keeps hierarchy order.
    auto childAt = [&](int i) { return rectChildren_[static_cast<std::size_t>(reverse_ ? count - 1 - i : i)]; };
    if (alongOtherAxis) {
        const float innerSize = size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(child, axis, min, preferred, flexible);
            const float scaleFactor = scale_[axis] ? child->localScale()[axis] : 1.0f;
            // Across the stacking direction each child is sized alone. With inner size 180, min 50
            // and preferred 100, it gets 100, or 180 if flexible. If only 30 is available it still
            // gets 50 and overflows.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float startOffset = GetStartOffset(axis, required * scaleFactor);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, startOffset, required, scaleFactor);
            } else {
                // The child keeps its size and is aligned within its slot: 80 wide in a centred
                // slot of 180 moves in by 50.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * GetAlignmentOnAxis(axis);
                SetChildAlongAxisKeepSize(child, axis, startOffset + offsetInCell, scaleFactor);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // Nobody wants the extra space, so the children are aligned as one block. Padding is taken
        // off the total because GetStartOffset adds it again.
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical()));
        } else if (GetTotalFlexibleSize(axis) > 0.0f) {
            // Space per unit of flexible. With size 300, preferred total 200 and flexible values 1
            // and 3, the multiplier is 25 and the children grow by 25 and 75.
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Below the preferred total, children shrink towards min by the same fraction: totals of 100
    // and 200 in a size of 150 give 0.5. Below the min total the fraction stays 0 and content
    // overflows. Equal totals skip the division by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (int i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, min, preferred, flexible);
        const float scaleFactor = scale_[axis] ? child->localScale()[axis] : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize, scaleFactor);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * GetAlignmentOnAxis(axis);
            SetChildAlongAxisKeepSize(child, axis, pos + offsetInCell, scaleFactor);
        }
        // Advances by the scaled size, since that is the space the child covers in the group.
        pos += childSize * scaleFactor + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first: it fills the list CalcAlongAxis loops over. The vertical pass does not
    // collect again and relies on this call.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // As in the row, the child list must be collected before it is measured.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- GridLayoutGroup

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren_.size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up: 7 children in 3 rows need 3 columns. The 0.001 keeps a quotient just above a
        // whole number from adding a column.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
    } else {
        // One column is the least it can work with; the preferred count aims at a square, so 10
        // children ask for 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding().horizontal());
    // The product counts one gap too many, hence the last subtraction: 3 columns of 100 with
    // spacing 10 and padding 20 ask for 340. Flexible -1 means no value, and LayoutUtility skips
    // it.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1.0f,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // Reads the width set by the horizontal pass, so it must run after it. Width 340, padding
        // 20, cells of 100 and spacing 10 give 330 / 110 = 3 columns, and 7 children then need 3
        // rows. The 0.001 keeps an exact fit from rounding down to 2.
        const float width = rectTransform()->rect().width;
        const int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                                           (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float minSpace = static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // The horizontal pass only sizes the cells; the vertical pass places them.
        for (RectTransform* child : rectChildren_) {
            child->SetAnchorMin({0.0f, 1.0f});
            child->SetAnchorMax({0.0f, 1.0f});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    // Both axes are placed in this pass because the cell counts can depend on width and height
    // together, and the height is settled only now.
    const Vector2 size = rectTransform()->rect().size();
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // Integer division rounded up: 7 children in 3 columns take 2 full rows and a partial one.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        auto fit = [](float avail, float pad, float cell, float space) {
            // Cells that take up no space would divide by zero, so the count is treated as
            // unlimited and one line holds all the children.
            if (cell + space <= 0.0f) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((avail - pad + space + 0.001f) / (cell + space))));
        };
        cellCountX = fit(size.x, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
        cellCountY = fit(size.y, static_cast<float>(padding().vertical()), cellSize_.y, spacing_.y);
    }
    // Splits the corner number into a right flag and a bottom flag: LowerLeft, 2, gives 0 and 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    const int n = std::max(count, 1);
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    }
    // Only occupied columns and rows are aligned. With room for 5 columns but 3 children in one
    // row, the block is 3 cells and 2 gaps wide, 320 for cells of 100 and spacing 10.
    const Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int posX = 0;
        int posY = 0;
        // With 3 cells per line, child 5 lands in column 2, row 1 when filling horizontally, and
        // in column 1, row 2 when filling vertically.
        if (startAxis_ == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors within the occupied cells: from the right with 3 columns, column 0 becomes 2. A
        // partial row therefore stays against the starting corner.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        RectTransform* child = rectChildren_[static_cast<std::size_t>(i)];
        // No scale factor is passed, so a child's own scale does not affect its place in the grid.
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(posX), cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(posY), cellSize_.y);
    }
}

}  // namespace engine
