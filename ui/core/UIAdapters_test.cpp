// The layout adapters on real rectangles under a canvas scaler, a frame loop and real texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/ComponentRegistry.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/core/UIAdapters.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Each test starts from a root named Root that carries a canvas and a scaler with a 1334 × 750
// reference. GoogleTest builds a new fixture object for each test and SetUp makes new objects, so
// a match or reference changed in one test does not reach the next.
class AdapterTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = GameObject::Create<RectTransform>("Root");
        root->AddComponent<engine::Canvas>();
        scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1334.0f, 750.0f});
        // At match 1 the height alone sets the scale. On a screen 750 pixels high one unit is then
        // one pixel, which the expected positions in the screen adapter test count on.
        scaler->SetMatchWidthOrHeight(1.0f);
    }
    RectTransform* Rect(const char* name, GameObject* parent, Vector2 size, Vector2 pos = {}) {
        return uitest::MakeRect(name, parent, size, pos);
    }
    engine::Text* TextOf(RectTransform* rt, const std::string& s) {
        auto* t = rt->gameObject()->AddComponent<engine::Text>();
        t->SetText(s);
        return t;
    }

    // Set by SetUp before a test body runs; this class never deletes them.
    GameObject* root = nullptr;
    engine::CanvasScaler* scaler = nullptr;
};

// The screen spans -667 to 667 and -375 to 375. In the first case the popup on the right would end
// at 550 + 400 = 950, so it goes left: x is 450 - 200 = 250, and with the tops aligned y is 50 -
// 100 = -50. In the third, top alignment gives y = -390 and a lower edge at -490, so it slides up
// 115 to -275. In the fifth, 1000 wide above the target, the right edge may reach 667 at most, so
// x is 667 - 500 = 167.
TEST_F(AdapterTest, ScreenAdapterTriesRightThenLeftThenAboveThenBelowAndSlidesAlongTheSide) {
    // The target is 100 × 100; the popup starts at (7, 7).
    struct Case {
        Vector2 target;
        Vector2 popup;
        Vector2 expected;
    } cases[] = {
        {{500.0f, 0.0f}, {400.0f, 200.0f}, {250.0f, -50.0f}},    // no room on the right: left of it, top-aligned
        {{0.0f, 300.0f}, {400.0f, 200.0f}, {250.0f, 250.0f}},    // the first rule fits at once
        {{0.0f, -340.0f}, {400.0f, 200.0f}, {250.0f, -275.0f}},  // slides up to stay on the screen
        {{0.0f, 0.0f}, {800.0f, 100.0f}, {0.0f, 100.0f}},        // too wide for either side: above
        {{300.0f, 0.0f}, {1000.0f, 100.0f}, {167.0f, 100.0f}},   // above, slid left onto the screen
        {{0.0f, 340.0f}, {800.0f, 100.0f}, {0.0f, 240.0f}},      // no room above: below
        {{0.0f, 0.0f}, {1400.0f, 800.0f}, {7.0f, 7.0f}},         // fits nowhere: stays
    };
    for (const Case& c : cases) {
        RectTransform* target = Rect("Target", root, {100.0f, 100.0f}, c.target);
        RectTransform* popup = Rect("Popup", root, c.popup, {7.0f, 7.0f});
        auto* adapter = popup->gameObject()->AddComponent<UIScreenAdapter>();
        adapter->AdaptScreen(target->gameObject());
        // The origin is the middle of the screen, so x is -1334 / 2 and the right edge lies at
        // +667.
        EXPECT_EQ(adapter->screenRect().x, -667.0f);
        EXPECT_EQ(adapter->screenRect().height, 750.0f);
        EXPECT_EQ(popup->anchoredPosition(), c.expected) << c.target.x << "," << c.target.y << " popup " << c.popup.x;
        // A null target must return without touching the position found by the call before it.
        adapter->AdaptScreen(nullptr);
        EXPECT_EQ(popup->anchoredPosition(), c.expected) << "no target: nothing moves";
        // Immediate destruction leaves only the next case's own pair under the root.
        GameObject::DestroyImmediate(target->gameObject());
        GameObject::DestroyImmediate(popup->gameObject());
    }
}

TEST_F(AdapterTest, ScreenRectangleTruncatesBeforeScalingAndWithoutScalerNothingMoves) {
    // The pixel size is halved as integers first: 1335 / 2 gives 667 and 751 / 2 gives 375. Only
    // then is it divided by the scale, 751 / 750 at match 1. Halving as floats would start from
    // 667.5 and fail here.
    const engine::Rect odd = UIScreenAdapter::ScreenRect(1335, 751, {1334.0f, 750.0f}, 1.0f);
    EXPECT_FLOAT_EQ(odd.x, -667.0f * 750.0f / 751.0f);
    EXPECT_FLOAT_EQ(odd.y, -375.0f * 750.0f / 751.0f);
    // Both axes are twice the reference, so the scale is 2 whatever the match, and 2668 / 2 =
    // 1334.
    const engine::Rect byWidth = UIScreenAdapter::ScreenRect(2668, 1500, {1334.0f, 750.0f}, 0.5f);
    EXPECT_EQ(byWidth.width, 1334.0f);
    // A box at 900 would be pulled back if the edges of an all-zero rectangle were compared as
    // they are, so that rectangle has to be handled as a case of its own.
    EXPECT_EQ(UIScreenAdapter::ShiftIntoScreen({900.0f, 0.0f, 10.0f, 10.0f}, {}), Vector2(0.0f, 0.0f));

    // This root has no canvas scaler, so no screen rectangle can be worked out and the popup keeps
    // (1, 2).
    GameObject* loose = GameObject::Create<RectTransform>("Loose");
    RectTransform* target = Rect("Target", loose, {10.0f, 10.0f}, {600.0f, 0.0f});
    RectTransform* popup = Rect("Popup", loose, {10.0f, 10.0f}, {1.0f, 2.0f});
    popup->gameObject()->AddComponent<UIScreenAdapter>()->AdaptScreen(target->gameObject());
    EXPECT_EQ(popup->anchoredPosition(), Vector2(1.0f, 2.0f));
}

// The horizontal list follows the width and the vertical list the height, each changing the
// element's other side: Hor's y goes from 50 to 50 × 200 / 100 = 100. The horizontal step records
// the whole new size, so when both sides change in one frame the vertical step sees no difference.
// Ver moves only when the height changes alone: 20 × 160 / 80 = 40.
TEST_F(AdapterTest, RotatedElementsFollowAndAZeroRecordedSizeKeepsThem) {
    RectTransform* own = Rect("Own", root, {100.0f, 40.0f});
    RectTransform* hor = Rect("Hor", own->gameObject(), {30.0f, 50.0f});
    RectTransform* ver = Rect("Ver", own->gameObject(), {20.0f, 60.0f});
    // The element lists come from the template, so the component's creation records them.
    auto* plan = own->gameObject()->AddComponent<AdjustRotateUIObj>();
    plan->horObjs.push_back({hor, {}});
    plan->verObjs.push_back({ver, {}});
    // On the first object the lists were still empty when the component was added. The copy is
    // made with filled lists, so its Awake can record the elements' starting sizes.
    GameObject* copy = engine::Object::Instantiate(own->gameObject());
    GameObject::DestroyImmediate(own->gameObject());
    // The old pointers belong to the destroyed original, so all three are looked up again in the
    // copy.
    own = static_cast<RectTransform*>(copy->transform());
    hor = static_cast<RectTransform*>(own->Find("Hor"));
    ver = static_cast<RectTransform*>(own->Find("Ver"));
    own->SetSizeDelta({200.0f, 80.0f});
    Frames(1);
    EXPECT_EQ(hor->sizeDelta(), Vector2(30.0f, 100.0f));
    EXPECT_EQ(ver->sizeDelta(), Vector2(20.0f, 60.0f)) << "both changed: the first step recorded the height";
    own->SetSizeDelta({200.0f, 160.0f});
    Frames(1);
    EXPECT_EQ(ver->sizeDelta(), Vector2(40.0f, 60.0f));

    // After this frame the recorded size is zero. The next change has no ratio to divide by, so it
    // only records 50 × 50 and leaves both elements as they are.
    own->SetSizeDelta({0.0f, 0.0f});
    Frames(1);
    own->SetSizeDelta({50.0f, 50.0f});
    Frames(1);
    EXPECT_EQ(hor->sizeDelta().y, 0.0f) << "scaled to 0 by the zero width";
    EXPECT_EQ(ver->sizeDelta().x, 40.0f) << "the first step recorded the zero height too";
    own->SetSizeDelta({100.0f, 100.0f});
    Frames(1);
    // Hor's length is 0 by now, so 100 can only come from its starting length: 50 × 100 / 50.
    // Scaling the current length would stay at 0.
    EXPECT_EQ(hor->sizeDelta().y, 100.0f) << "ratio from the size recorded after the zero";
}

// Based on the width, the height becomes 320 × 9 / 16 = 180; based on the height, the width
// becomes 90 × 16 / 9 = 160. In the last two cases the side of StandSize to divide by is zero, and
// the rectangle keeps 320 × 90.
TEST_F(AdapterTest, FixedScaleAndGridCellsWithZeroDivisors) {
    struct Case {
        Vector2 stand;
        bool onWidth;
        Vector2 expected;
    } cases[] = {
        {{16.0f, 9.0f}, true, {320.0f, 180.0f}},
        {{16.0f, 9.0f}, false, {160.0f, 90.0f}},
        {{0.0f, 9.0f}, true, {320.0f, 90.0f}},
        {{16.0f, 0.0f}, false, {320.0f, 90.0f}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Rect("Fixed", root, {320.0f, 90.0f});
        // While the object is inactive, Awake and OnEnable wait, so the fields set below are in
        // place when SetActive(true) runs them.
        rt->gameObject()->SetActive(false);
        auto* fixed = rt->gameObject()->AddComponent<RectFixedScale>();
        fixed->StandSize = c.stand;
        fixed->BaseOnWidth = c.onWidth;
        rt->gameObject()->SetActive(true);
        EXPECT_EQ(rt->sizeDelta(), c.expected);
        GameObject::DestroyImmediate(rt->gameObject());
    }

    // 600 / 3 and 400 / 2 both give 200. A zero column or row count leaves both sides of the cell
    // at 100, not just the side it would divide.
    struct Grid {
        int col, row;
        Vector2 cell;
    } grids[] = {{3, 2, {200.0f, 200.0f}}, {0, 2, {100.0f, 100.0f}}, {3, 0, {100.0f, 100.0f}}};
    for (const Grid& g : grids) {
        RectTransform* rt = Rect("Grid", root, {600.0f, 400.0f});
        auto* grid = rt->gameObject()->AddComponent<MyGridLayoutGroup>();
        auto* view = rt->gameObject()->AddComponent<AutoLayoutGridView>();
        view->col = g.col;
        view->row = g.row;
        // The grid is divided in Start, which runs with this frame, after col and row have been
        // set.
        Frames(1);
        EXPECT_EQ(grid->cellSize(), g.cell) << g.col << "x" << g.row;
        GameObject::DestroyImmediate(rt->gameObject());
    }
}

// The axis with the smaller screen-to-reference ratio wins, and a tie goes to the height. 1024 /
// 1334 is about 0.77 and 768 / 750 about 1.02, so the third case expects match 0; 2000 × 750 gives
// 1.5 against 1 and expects 1.
TEST_F(AdapterTest, MatchFollowsTheScreenShape) {
    GameObject* host = GameObject::Create<RectTransform>("Host");
    // The component sits on the parent, so it has to find the scaler below itself.
    root->transform()->SetParent(host->transform(), false);
    host->AddComponent<UpdateMatchWidthOrHeight>();
    struct Case {
        int w, h;
        float match;
    } cases[] = {{1334, 750, 1.0f}, {2000, 750, 1.0f}, {1024, 768, 0.0f}};
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.w, c.h, true);
        // No case expects 0.5, so a frame that fails to write the match is noticed.
        scaler->SetMatchWidthOrHeight(0.5f);
        Frames(1);
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match) << c.w << "x" << c.h;
    }
    scaler->SetReferenceResolution({0.0f, 750.0f});
    scaler->SetMatchWidthOrHeight(0.5f);
    Frames(1);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0.5f) << "a reference that is not positive is left alone";
}

// With FindText the preferred sizes of the texts are summed on both axes and Offset is added once.
// An axis whose Apply flag is off takes DefaultSize plus Offset instead: 40 + 10 = 50.
TEST_F(AdapterTest, PreferredSizeFromChildTextsImagesAndFirstChild) {
    RectTransform* own = Rect("Auto", root, {1.0f, 1.0f});
    engine::Text* a = TextOf(Rect("A", own->gameObject(), {10.0f, 10.0f}), "Hello world");
    engine::Text* b = TextOf(Rect("B", own->gameObject(), {10.0f, 10.0f}), "Hi");
    const float pw = a->preferredWidth() + b->preferredWidth();
    const float ph = a->preferredHeight() + b->preferredHeight();
    auto* fit = own->gameObject()->AddComponent<PreferredAutoSize>();
    fit->FindText = true;
    fit->ApplyWidth = true;
    fit->ApplyHeight = true;
    fit->Offset = {20.0f, 10.0f};
    fit->ForceUpdate();
    EXPECT_FLOAT_EQ(own->sizeDelta().x, pw + 20.0f);
    EXPECT_FLOAT_EQ(own->sizeDelta().y, ph + 10.0f);

    fit->ApplyHeight = false;
    fit->DefaultSize = {0.0f, 40.0f};
    b->gameObject()->SetActive(false);
    fit->UpdateSize();
    EXPECT_FLOAT_EQ(own->sizeDelta().x, a->preferredWidth() + 20.0f) << "inactive texts do not count";
    EXPECT_EQ(own->sizeDelta().y, 50.0f);

    // Without collections the first child's size is taken; the delayed update runs a frame later.
    RectTransform* plain = Rect("Plain", root, {1.0f, 1.0f});
    RectTransform* child = Rect("Child", plain->gameObject(), {70.0f, 30.0f});
    plain->gameObject()->SetActive(false);
    auto* first = plain->gameObject()->AddComponent<PreferredAutoSize>();
    first->ApplyWidth = true;
    first->ApplyHeight = true;
    plain->gameObject()->SetActive(true);
    // No frame has run yet, so this size comes from enabling alone.
    EXPECT_EQ(plain->sizeDelta(), Vector2(70.0f, 30.0f));
    child->SetSizeDelta({80.0f, 35.0f});
    Frames(2);
    EXPECT_EQ(plain->sizeDelta(), Vector2(80.0f, 35.0f)) << "the update one frame after enabling";
    child->SetSizeDelta({90.0f, 35.0f});
    Frames(2);
    EXPECT_EQ(plain->sizeDelta(), Vector2(80.0f, 35.0f)) << "no NeedUpdate: no further updates";
    first->NeedUpdate = true;
    Frames(1);
    EXPECT_EQ(plain->sizeDelta(), Vector2(90.0f, 35.0f));
}

// By default the size is the text's rectangle plus m_Offset and m_High: 120 + 10 and 24 + 30. With
// m_IsMutil the width is the preferred width plus m_Offset and the height is m_High itself; adding
// m_SetHeight takes the text's rectangle unchanged.
TEST_F(AdapterTest, ResetWidthModesAndATextOnItsOwnObjectDoesNotGrow) {
    RectTransform* own = Rect("Label", root, {1.0f, 1.0f});
    RectTransform* textRt = Rect("Text", own->gameObject(), {120.0f, 24.0f});
    engine::Text* text = TextOf(textRt, "Some words");
    auto* reset = own->gameObject()->AddComponent<ResetWidth>();
    reset->m_Offset = 10.0f;
    Frames(1);
    EXPECT_EQ(own->sizeDelta(), Vector2(130.0f, 54.0f));

    reset->m_IsMutil = true;
    RectTransform* multi = Rect("Multi", root, {1.0f, 1.0f});
    TextOf(Rect("T", multi->gameObject(), {120.0f, 24.0f}), "Some words");
    auto* m = multi->gameObject()->AddComponent<ResetWidth>();
    m->m_IsMutil = true;
    m->m_Offset = 10.0f;
    Frames(1);
    // The first label's text holds the same words, so its preferred width stands in for that of
    // the text under Multi.
    EXPECT_FLOAT_EQ(multi->sizeDelta().x, text->preferredWidth() + 10.0f);
    EXPECT_EQ(multi->sizeDelta().y, 30.0f);
    m->m_SetHeight = true;
    Frames(1);
    EXPECT_EQ(multi->sizeDelta(), Vector2(120.0f, 24.0f));

    // The text shares the rectangle being sized. Adding m_High to the rectangle's own height would
    // make it 30 taller with each update, so the preferred size has to be used.
    RectTransform* self = Rect("Self", root, {50.0f, 50.0f});
    engine::Text* selfText = TextOf(self, "Own text");
    self->gameObject()->AddComponent<ResetWidth>();
    Frames(3);
    const Vector2 settled = self->sizeDelta();
    Frames(3);
    EXPECT_EQ(self->sizeDelta(), settled);
    EXPECT_FLOAT_EQ(settled.x, selfText->preferredWidth());
    EXPECT_FLOAT_EQ(settled.y, selfText->preferredHeight() + 30.0f);

    // With no text to measure the rectangle keeps its size.
    RectTransform* none = Rect("None", root, {5.0f, 6.0f});
    none->gameObject()->AddComponent<ResetWidth>();
    Frames(1);
    EXPECT_EQ(none->sizeDelta(), Vector2(5.0f, 6.0f));
}

// Positions are cell centres. The second column is at 50 + 10 + 25 = 85 and the second row at -(40
// + 5 + 20) = -65.
TEST_F(AdapterTest, MyGridLayoutPlacesCellsAndLoadsFromTemplates) {
    RectTransform* rt = Rect("Grid", root, {300.0f, 300.0f});
    rt->SetPivot({0.0f, 1.0f});
    auto* grid = rt->gameObject()->AddComponent<MyGridLayoutGroup>();
    grid->SetCellSize({50.0f, 40.0f});
    grid->SetSpacing({10.0f, 5.0f});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(Rect("Cell", rt->gameObject(), {1.0f, 1.0f}));
    Frames(1);
    // Children are anchored top-left: x from the left edge, y down from the top.
    struct Case {
        int index;
        Vector2 pos;
    } cases[] = {{0, {25.0f, -20.0f}}, {1, {85.0f, -20.0f}}, {2, {25.0f, -65.0f}}};
    for (const Case& c : cases) {
        EXPECT_EQ(cells[c.index]->anchoredPosition(), c.pos) << c.index;
        EXPECT_EQ(cells[c.index]->sizeDelta(), Vector2(50.0f, 40.0f));
    }
    // The columns are mirrored within the 110 units that two cells and their gap take up, not
    // within the full 300, so the first cell moves to 85.
    grid->SetStartCorner(engine::GridLayoutGroup::Corner::UpperRight);
    Frames(1);
    EXPECT_EQ(cells[0]->anchoredPosition(), Vector2(85.0f, -20.0f));

    // The subclass adds nothing of its own, so the inherited fields must be registered under its
    // name for templates to set them.
    const engine::ComponentType* type = engine::ComponentRegistry::Find("MyGridLayoutGroup");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const auto& f : type->fields) names.push_back(f.name);
    for (const char* n : {"cellSize", "spacing", "startCorner", "startAxis", "constraint", "constraintCount", "padding",
                          "childAlignment"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    }
}

}  // namespace
