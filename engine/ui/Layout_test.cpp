/*
 * Checks that layout groups, the content size fitter and the priority rules of LayoutUtility turn
 * element sizes into exact rectangles. The tests build small trees with MakeRect and attach
 * components, then rebuild at once through LayoutRebuilder, step the runtime so the regular frame
 * does the work, or just query LayoutUtility. Positions are compared as top-left distances inside
 * the parent, which keeps the expected numbers independent of pivots and anchors.
 */
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/TestSupport.h"

namespace engine {
namespace {

using uitest::MakeRect;

// The local position places the child's pivot relative to the parent's pivot, so both rectangles
// are needed to get from edge to edge; y is flipped to grow downwards. For c in the first test, x
// is 160 - 30 + 200 = 330. The parent must be a RectTransform, since the cast is unchecked.
Vector2 TopLeftInParent(RectTransform* child) {
    auto* parent = static_cast<RectTransform*>(child->parent());
    const Vector3 lp = child->localPosition();
    return {lp.x + child->rect().xMin() - parent->rect().xMin(), parent->rect().yMax() - (lp.y + child->rect().yMax())};
}

// With flexW left at -1 the element has no opinion on flexible width and takes no share of the
// surplus.
LayoutElement* Element(RectTransform* rt, float prefW, float prefH, float flexW = -1) {
    auto* e = rt->gameObject()->AddComponent<LayoutElement>();
    e->SetPreferredWidth(prefW);
    e->SetPreferredHeight(prefH);
    e->SetFlexibleWidth(flexW);
    return e;
}

TEST(LayoutGroupTest, HorizontalSharesSurplusByFlexibleWeight) {
    RectTransform* row = MakeRect("row", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 50});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(10);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectTransform* a = MakeRect("a", row);
    RectTransform* b = MakeRect("b", row);
    RectTransform* c = MakeRect("c", row);
    Element(a, 50, 20, 1);
    Element(b, 100, 30, 3);
    Element(c, 60, 40);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Surplus 400 − (20 + 20 + 210) = 150 goes 1:3 to a and b.
    EXPECT_FLOAT_EQ(a->rect().width, 87.5f);
    EXPECT_FLOAT_EQ(b->rect().width, 212.5f);
    EXPECT_FLOAT_EQ(c->rect().width, 60.0f);
    // Each start is the previous end plus the spacing: 10 + 87.5 + 10 = 107.5, then 107.5 + 212.5
    // + 10 = 330.
    EXPECT_FLOAT_EQ(TopLeftInParent(a).x, 10.0f);
    EXPECT_FLOAT_EQ(TopLeftInParent(b).x, 107.5f);
    EXPECT_FLOAT_EQ(TopLeftInParent(c).x, 330.0f);
    EXPECT_FLOAT_EQ(TopLeftInParent(c).y, 5.0f);
    EXPECT_FLOAT_EQ(c->rect().height, 40.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(row), 250.0f);
    // The tallest child, 40, plus 5 + 5 of padding.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(row), 50.0f);
}

TEST(LayoutGroupTest, VerticalWithContentSizeFitterAndIgnoredChild) {
    RectTransform* column = MakeRect("column", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 10}, {0, 0}, {0.5f, 1});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    auto* fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Element(MakeRect("a", column), 10, 30);
    RectTransform* text = MakeRect("text", column);
    auto* label = text->gameObject()->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("one\ntwo");  // 40 high
    // Its 500 must not reach the column's height, which is 30 + 5 + 40 = 75 without it.
    Element(MakeRect("ignored", column), 10, 500)->SetIgnoreLayout(true);

    Runtime::Instance().Step(1.0f / 60.0f);  // layout runs in the frame's UI pass
    EXPECT_FLOAT_EQ(column->rect().height, 75.0f);
    EXPECT_FLOAT_EQ(text->rect().width, 100.0f);  // force-expanded across
    EXPECT_FLOAT_EQ(TopLeftInParent(text).y, 35.0f);
    // A third line makes the text 60 high, so the column becomes 30 + 5 + 60 = 95. Nothing asks
    // for a rebuild here: changing the text has to be enough.
    label->SetText("one\ntwo\nthree");
    Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(column->rect().height, 95.0f);
}

TEST(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
    RectTransform* grid = MakeRect("grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 200});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({50, 40});
    g->SetSpacing({10, 5});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("c" + std::to_string(i), grid));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // 220 wide fits 3 columns of 50 with 10 between (a fourth needs 230).
    EXPECT_EQ(TopLeftInParent(cells[2]), Vector2(120, 0));
    // The fourth cell wraps to the second row, one cell and one gap down: 40 + 5.
    EXPECT_EQ(TopLeftInParent(cells[3]), Vector2(0, 45));
    EXPECT_EQ(cells[4]->rect().size(), Vector2(50, 40));
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinHeight(grid), 85.0f);

    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(2);
    g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Two columns take 50 + 10 + 50 = 110 and that block stays at the grid's left, so starting
    // from the upper right puts the first cell at 60, not at the far edge of the 220.
    EXPECT_EQ(TopLeftInParent(cells[0]), Vector2(60, 0));
    EXPECT_EQ(TopLeftInParent(cells[1]), Vector2(0, 0));
    // First cell of the third row: 2 × (40 + 5) = 90 down.
    EXPECT_EQ(TopLeftInParent(cells[4]), Vector2(60, 90));
}

TEST(LayoutUtilityTest, HighestPriorityWithAValueWins) {
    RectTransform* rt = MakeRect("r", nullptr);
    auto* text = rt->gameObject()->AddComponent<Text>();  // priority 0
    text->SetFontSize(20);
    text->SetText("abcd");
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 40.0f);
    auto* e = rt->gameObject()->AddComponent<LayoutElement>();  // priority 1
    e->SetPreferredWidth(15);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 15.0f);
    e->SetMinWidth(25);  // preferred is at least min
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 25.0f);
    // A disabled element no longer counts, so the text's 40 comes back. Nothing then offers a
    // flexible width, which the query reports as 0, not -1.
    e->SetEnabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 40.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(rt), 0.0f);
}

}  // namespace
}  // namespace engine
