// The page tool on a horizontal view dragged with injected touches and driven from Lua, and the
// arrow scroller's steps and end hiding.
#include "ui/lists/PageScrollTool.h"

#include <gtest/gtest.h>

#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "ui/lists/testing/ListsLuaFixture.h"

namespace {

// Wires a view, a separate bar and an indicator template to one tool. InitPages is left to the
// tests, since the page count and the scripts have to be chosen first.
class PageScrollToolTest : public liststest::ListsLuaTest {
protected:
    void SetUp() override {
        ListsLuaTest::SetUp();
        // 800 pixels to scroll: the bar's value is the content's x over −800.
        scroll = MakeScroll("Pager", {200, 200}, {1000, 200});
        scroll->SetVertical(false);
        bar = engine::uitest::MakeRect("Bar", canvas->transform())->gameObject()->AddComponent<engine::Scrollbar>();
        // The tool's own scrollbar field stays empty, so InitPages has to find this bar through
        // the view.
        scroll->SetHorizontalScrollbar(bar);
        dots = engine::uitest::MakeRect("Dots", canvas->transform())->gameObject();
        dot = engine::uitest::MakeRect("Dot", canvas->transform())->gameObject();
        tool = scroll->gameObject()->AddComponent<PageScrollTool>();
        tool->bottomParent = dots;
        tool->bottomPrefab = dot;
        coretest::Frames(1);
    }
    ReScrollRect* scroll = nullptr;
    engine::Scrollbar* bar = nullptr;
    engine::GameObject* dots = nullptr;
    engine::GameObject* dot = nullptr;
    PageScrollTool* tool = nullptr;
};

TEST_F(PageScrollToolTest, PageValuesAndRangesPerCount) {
    struct Case {
        int count;
        std::vector<float> values;
        std::vector<std::pair<float, float>> ranges;
    };
    const Case cases[] = {
        {5, {0, 0.25f, 0.5f, 0.75f, 1}, {{0, 0.125f}, {0.125f, 0.375f}, {0.375f, 0.625f}, {0.625f, 0.875f}, {0.875f, 1}}},
        {2, {0, 1}, {{0, 0.5f}, {0.5f, 1}}},
        {1, {0}, {{0, 1}}},  // one page: the value 0 and the whole bar, no 1 / 0
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        tool->InitPages(c.count);
        EXPECT_EQ(tool->pageValues, c.values) << c.count;
        EXPECT_EQ(tool->pageCount, c.count);
        ASSERT_EQ(tool->pageRanges.size(), c.values.size()) << c.count << ": ranges of an earlier count are gone";
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            // at() finds the range by exact float, which works because the tool uses one computed
            // value for both the vector entry and the map key.
            const auto& r = tool->pageRanges.at(c.values[i]);
            EXPECT_FLOAT_EQ(r.minValue, c.ranges[i].first) << c.count << " page " << i;
            EXPECT_FLOAT_EQ(r.maxValue, c.ranges[i].second) << c.count << " page " << i;
        }
        EXPECT_EQ(tool->indicators.size(), c.values.size());
    }
    // A single page glides to 0 wherever the bar was left; the indicators of the earlier counts are
    // gone by the end of the frame.
    tool->InitPages(1);
    // InitPages empties the indicator map at once, but the old dots remain children until this
    // frame ends.
    coretest::Frames(1);
    EXPECT_EQ(dots->transform()->childCount(), 1);
    bar->SetValue(0.6f);
    // Calling the delegate directly stands in for a release: 0.6 lies in the single range 0..1,
    // whose page value is 0.
    scroll->OnPointerUp();
    EXPECT_EQ(tool->targetValue, 0.0f);
}

TEST_F(PageScrollToolTest, ADragReleaseGlidesToThePageWhoseRangeHoldsTheBar) {
    lua->DoString(R"(
        inits, shows = {}, {}
        local owner = {name = 'owner'}
        local tool = OrbitEngine.GameObject.Find('Pager'):GetComponent(typeof(PageScrollTool))
        tool:SetSelf(owner)
        tool.onInitBottomItemLua = function(self, dot, page) inits[#inits + 1] = self.name .. ' ' .. dot.name .. ' ' .. page end
        tool.OnShowBottomItemLua = function(self, dot, page, current)
            if current then shows[#shows + 1] = page end
        end
        tool:InitPages(5))");
    // The owner table set through SetSelf arrives as the first argument, followed by the clone and
    // its page counted from 0.
    EXPECT_EQ(Eval("table.concat(inits, ', ')"),
              "owner Dot(Clone) 0, owner Dot(Clone) 1, owner Dot(Clone) 2, owner Dot(Clone) 3, owner Dot(Clone) 4");
    // InitPages calls the show script for all five dots, but the script records only the current
    // one.
    EXPECT_EQ(Eval("table.concat(shows, ',')"), "0");
    EXPECT_EQ(tool->indicators.at(3)->transform()->parent(), dots->transform());
    // Drops the entry from InitPages, so that only calls made by the glide are counted below.
    lua->DoString("shows = {}");
    Drag({400, 300}, {140, 300});  // begins at 380: the content moves 240 to the left
    // 240 of 800 pixels is 0.3, which lies in page 1's range 0.125..0.375 and so gives the target
    // 0.25.
    EXPECT_NEAR(bar->value(), 0.3f, 0.01f);
    EXPECT_TRUE(tool->gliding);
    EXPECT_FLOAT_EQ(tool->targetValue, 0.25f);
    int frames = 0;
    // The limit of 300 frames turns a glide that does not settle into a failed check instead of an
    // endless loop.
    while (tool->gliding && frames < 300) {
        coretest::Frames(1);
        ++frames;
    }
    EXPECT_FALSE(tool->gliding);
    // Exact equality is meant: the settling frame writes targetValue itself rather than one more
    // damped value.
    EXPECT_EQ(bar->value(), 0.25f) << "set exactly once within 0.01";
    EXPECT_EQ(tool->currentPage, 1);
    // 0.25 of the 800 pixels, with the content moving left.
    EXPECT_NEAR(scroll->content()->anchoredPosition().x, -200.0f, 1e-3f);
    // The release frame glided once already; every later frame but the settling one glided too, each
    // showing page 1 as current.
    EXPECT_EQ(Eval("#shows"), std::to_string(frames));
    // Ending the drag calls no script by itself, so the first entry comes from Update and already
    // names the target page.
    EXPECT_EQ(Eval("shows[1]"), "1");
}

TEST_F(PageScrollToolTest, ClicksOutsideThePagesChangeNothingAndTheScriptsGoWithTheTool) {
    lua->DoString(R"(
        calls = 0
        onShow = function() calls = calls + 1 end
        local tool = OrbitEngine.GameObject.Find('Pager'):GetComponent(typeof(PageScrollTool))
        tool.OnShowBottomItemLua = onShow
        tool:InitPages(5))");
    // InitPages has just called the function once per indicator; the count restarts so that it
    // covers the clicks alone.
    lua->DoString("calls = 0");
    // One below the first page, the first index past the last page, and one further out.
    for (int page : {-1, 5, 7}) {
        tool->OnBottomClick(page);
        EXPECT_FALSE(tool->gliding) << page;
    }
    tool->OnRightClick();  // on the first page
    EXPECT_FALSE(tool->gliding);
    lua->DoString("OrbitEngine.GameObject.Find('Pager'):GetComponent(typeof(PageScrollTool)):SetSelectPage(4)");
    tool->OnLeftClick();  // on the last page
    EXPECT_FALSE(tool->gliding);
    // Refused clicks call no script, and SetSelectPage only stores its number.
    EXPECT_EQ(Eval("calls"), "0");
    tool->SetSelectPage(-3);
    // −3 is below the last page, so only the check on next, here −2, keeps the tool from indexing
    // with it.
    tool->OnLeftClick();  // a page a script set out of range: no page to go to
    EXPECT_FALSE(tool->gliding);
    lua->DoString("OrbitEngine.GameObject.Find('Pager'):GetComponent(typeof(PageScrollTool)):OnBottomClick(3)");
    EXPECT_TRUE(tool->gliding);
    EXPECT_EQ(tool->currentPage, 3);
    EXPECT_FLOAT_EQ(tool->targetValue, 0.75f);
    // The click itself shows the page, once per indicator. No frame has run since, so Update has
    // added no calls.
    EXPECT_EQ(Eval("calls"), "5");
    // pcall returns the message as its second result; the match looks only for the part about the
    // wrong argument type.
    EXPECT_EQ(Eval("select(2, pcall(function() OrbitEngine.GameObject.Find('Pager'):GetComponent(typeof(PageScrollTool))"
                   ":InitPages('x') end)):match('number expected') ~= nil"),
              "true");

    lua::LuaFunction onShow = Function("onShow");
    // Counted while the tool's field still holds the function, so its release shows as exactly one
    // less.
    const int held = onShow.RefCount();
    engine::Object::DestroyImmediate(tool);
    EXPECT_EQ(onShow.RefCount(), held - 1);
    EXPECT_FALSE(static_cast<bool>(scroll->OnPointerUp)) << "the view no longer calls into the tool";
}

TEST_F(PageScrollToolTest, ArrowsStepTheContentAndHideAtTheEnds) {
    auto* left = engine::uitest::MakeRect("L", canvas->transform())->gameObject()->AddComponent<engine::Button>();
    auto* right = engine::uitest::MakeRect("R", canvas->transform())->gameObject()->AddComponent<engine::Button>();
    auto* arrows = scroll->gameObject()->AddComponent<UI_ScrollerCtrl>();
    arrows->button_L = left;
    arrows->button_R = right;
    arrows->obj_Content = scroll->content()->gameObject();
    // Start runs in this frame and reads the buttons once, so they have to be assigned before it.
    // The up and down buttons stay null and are skipped.
    coretest::Frames(1);
    ASSERT_EQ(arrows->horizontalBar.get(), bar);
    // At 1 the test v < 1 fails and hides the right arrow, while v > 0 keeps the left one; at 0 it
    // is the other way round.
    bar->SetValue(1.0f);
    EXPECT_FALSE(right->gameObject()->activeSelf());
    EXPECT_TRUE(left->gameObject()->activeSelf());
    bar->SetValue(0.0f);
    EXPECT_TRUE(right->gameObject()->activeSelf());
    EXPECT_FALSE(left->gameObject()->activeSelf());
    const float x = scroll->content()->localPosition().x;
    right->onClick().Invoke();
    // Gives the half-second tween time to finish before the position is read.
    coretest::Frames(40);
    EXPECT_NEAR(scroll->content()->localPosition().x, x - 200.0f, 1e-3f);

    // Each arrow's step: left +x, right −x, up −y, down +y.
    const engine::Vector3 steps[] = {{200, 0, 0}, {-200, 0, 0}, {0, -200, 0}, {0, 200, 0}};
    // Each step is measured from where the one before ended; the left and right steps cancel out,
    // as do up and down. The y steps work although vertical scrolling is off, because ArrowStep
    // tweens the content without asking the view.
    for (int k = 1; k <= 4; ++k) {
        const engine::Vector3 from = scroll->content()->localPosition();
        arrows->ArrowStep(k);
        coretest::Frames(40);
        const engine::Vector3 moved = scroll->content()->localPosition() - from;
        EXPECT_NEAR(moved.x, steps[k - 1].x, 1e-3f) << k;
        EXPECT_NEAR(moved.y, steps[k - 1].y, 1e-3f) << k;
    }

    // A content that fits leaves the arrows alone.
    ReScrollRect* fits = MakeScroll("Fits", {200, 200}, {200, 200});
    auto* fitsBar = engine::uitest::MakeRect("FitsBar", canvas->transform())->gameObject()->AddComponent<engine::Scrollbar>();
    fits->SetHorizontalScrollbar(fitsBar);
    // Start looks at the bar's size only once, so the view gets a frame to set it before the
    // controller is added.
    coretest::Frames(1);
    auto* still = fits->gameObject()->AddComponent<UI_ScrollerCtrl>();
    auto* stillLeft = engine::uitest::MakeRect("L2", canvas->transform())->gameObject()->AddComponent<engine::Button>();
    still->button_L = stillLeft;
    coretest::Frames(1);
    // With a listener attached, the value 0 would hide this arrow.
    fitsBar->SetValue(0.0f);
    EXPECT_TRUE(stillLeft->gameObject()->activeSelf());
}

}  // namespace
