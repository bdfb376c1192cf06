#include "ui/input/HandCards.h"

#include <string>

#include <gtest/gtest.h>

#include "core/LuaValue.h"
#include "lua/ObjectBox.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "ui/input/EventPass.h"
#include "ui/input/testing/PointerFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Tells the Lua log which drag callbacks the card handed to its scroll view.
class RecordingScroll : public engine::ScrollRect {
public:
    lua::LuaFunction rec;
    void OnBeginDrag(engine::PointerEventData&) override { AppFramework::CallLuaFunction(rec, {std::string("scroll-begin")}); }
    void OnDrag(engine::PointerEventData&) override { AppFramework::CallLuaFunction(rec, {std::string("scroll-drag")}); }
    void OnEndDrag(engine::PointerEventData&) override { AppFramework::CallLuaFunction(rec, {std::string("scroll-end")}); }
};

// Takes submits only (so it never takes the click itself).
class SubmitRecorder : public engine::Behaviour, public engine::ISubmitHandler {
public:
    lua::LuaFunction rec;
    void OnSubmit(engine::BaseEventData&) override { AppFramework::CallLuaFunction(rec, {gameObject()->name() + "-submit"}); }
};

class HandCardTest : public inputtest::PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        Run(R"(
            calls = {}
            function rec(tag, ...) calls[#calls + 1] = tag .. (select('#', ...) > 0 and '(' .. table.concat({...}, ',') .. ')' or '') end
            function dragBegin(a, b, icon) rec('begin', a, b) lastIcon = icon end
            function stay(a, b) rec('stay', a, b) end
            function dragEnd(a, b) rec('end', a, b) end
            function enter(a, b) rec('enter', a, b) end
            function exit(a, b) rec('exit', a, b) end
            function drop(a, b) rec('drop', a, b) end
        )");
        using engine::uitest::MakeRect;
        engine::RectTransform* view = Box("Scroll", 300, 300, 600, 600);
        scroll = view->gameObject()->AddComponent<RecordingScroll>();
        scroll->rec = Function("rec");
        engine::RectTransform* viewport = MakeRect("Viewport", view, {0, 0}, {1, 1}, {0, 0});
        content = MakeRect("Content", viewport, {0, 0}, {1, 1}, {0, 0});
        card = Box("Card", 150, 300, 80, 80, content)->gameObject()->AddComponent<DragHandCard>();
        card->DragParam = 7;
        card->DropParam = 9;
        card->DragBeginFun = Function("dragBegin");
        card->OnDragStay = Function("stay");
        card->DragEndFun = Function("dragEnd");
    }
    std::string Calls() {
        std::string out = Eval("table.concat(calls, ' ')");
        Run("calls = {}");
        return out;
    }
    // Down on the card, through `path` a frame a step (the first step past the drag threshold
    // begins the drag), lifted at the last point.
    static void Gesture(std::initializer_list<Vector2> path) {
        Touch({150, 300});
        Vector2 last{150, 300};
        for (const Vector2& p : path) {
            Touch(p);
            last = p;
        }
        Touch(last, false);
    }
    DropHandCard* Target(GameObject*& glow) {
        engine::RectTransform* rt = Box("Target", 450, 300, 100, 100);
        auto* target = rt->gameObject()->AddComponent<DropHandCard>();
        glow = GameObject::Create("Glow");
        target->receivingObject = glow;
        glow->SetActive(false);
        target->GetDropFun = Function("drop");
        target->OnPointerEnterFun = Function("enter");
        target->OnPointerExitFun = Function("exit");
        return target;
    }

    RecordingScroll* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    DragHandCard* card = nullptr;
};

// Both axes (the default): the first drag makes a copy, then stays; the drop on a target comes
// before the card's end, with the card's integers; the scroll view only saw the begin-drag.
TEST_F(HandCardTest, CopyDragDropsBeforeItEndsAndTheCopyGoes) {
    card->hasScroll = true;
    GameObject* glow = nullptr;
    Target(glow);
    Touch({150, 300});
    Touch({150, 320});
    EXPECT_EQ(Calls(), "scroll-begin begin(7,9) stay(7,9)");
    GameObject* icon = card->m_DraggingIcon.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, card->gameObject());
    EXPECT_EQ(icon->transform()->parent(), card->transform()) << "a copy goes under the card";
    EXPECT_EQ(Eval("tostring(lastIcon == nil)"), "false");
    Touch({450, 300});
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_EQ(icon->transform()->position(), engine::Vector3(450, 300, 0)) << "the icon follows the pointer";
    Touch({450, 300}, false);
    EXPECT_EQ(Calls(), "enter(7,9) stay(7,9) drop(7,9) end(7,9)");
    EXPECT_FALSE(glow->activeSelf());
    coretest::Frames(1);
    EXPECT_EQ(card->m_DraggingIcon.get(), nullptr);
    EXPECT_FALSE(card->gameObject()->IsDestroyed());
    EXPECT_EQ(static_cast<engine::RectTransform*>(card->transform())->anchoredPosition(), Vector2(150, 300));
}

// One axis: drag callbacks go to the scroll view until the pointer is at least minDragOffset
// along the axis and under maxConstraintOffset across it, measured from the begin-drag point.
// Neither axis with a travel asked for: the scroll view gets the whole gesture.
TEST_F(HandCardTest, StartTestHandsDragsToTheScrollViewUntilItPasses) {
    card->hasScroll = true;
    card->isDragY = false;
    Gesture({{150, 315}, {150, 318}, {151, 319}, {152, 316}, {152, 400}});
    EXPECT_EQ(Calls(), "scroll-begin scroll-drag scroll-drag scroll-drag begin(7,9) stay(7,9) stay(7,9) end(7,9)");

    card->isDragX = false;
    Gesture({{150, 315}, {170, 315}});
    EXPECT_EQ(Calls(), "scroll-begin scroll-drag scroll-drag scroll-end");
    EXPECT_FALSE(card->dragAccepted());
}

// isSelf: the card itself follows (staying under its parent without an icon parent) and goes at
// the end; hasScroll reads true afterwards.
TEST_F(HandCardTest, SelfDragMovesTheCardAndDestroysIt) {
    card->isSelf = true;
    const engine::Ref<DragHandCard> kept(card);
    // The script keeps the card by clearing the icon inside its end callback.
    lua::PushObject(lua->state()->L(), card);
    lua_setglobal(lua->state()->L(), "card");
    Run("function keep(a, b) rec('end', a, b) card.m_DraggingIcon = nil end");
    card->DragEndFun = Function("keep");
    Touch({150, 300});
    Touch({150, 320});
    Touch({200, 250});
    EXPECT_EQ(card->m_DraggingIcon.get(), card->gameObject());
    EXPECT_EQ(card->transform()->parent(), content);
    EXPECT_EQ(card->transform()->position(), engine::Vector3(200, 250, 0));
    Touch({200, 250}, false);
    coretest::Frames(1);
    ASSERT_NE(kept.get(), nullptr);
    EXPECT_EQ(Calls(), "begin(7,9) stay(7,9) stay(7,9) end(7,9)");
    EXPECT_TRUE(card->hasScroll) << "set after a self drag";

    card->hasScroll = false;
    card->DragEndFun = Function("dragEnd");
    // The kept card still lets ray casts through (its drag's group): take that off to press it.
    engine::Object::DestroyImmediate(card->GetComponent<engine::CanvasGroup>());
    Touch({200, 250});
    Touch({200, 280});
    Touch({200, 280}, false);
    coretest::Frames(1);
    EXPECT_EQ(kept.get(), nullptr) << "the card went with the drag";
    EXPECT_EQ(Calls(), "begin(7,9) stay(7,9) end(7,9)");
}

// A drag that is no card drag (no card, or a start test not passed) shows no highlight and calls
// nothing on the target; leaving still hides the highlight, as enabling does. A card with fewer
// than three ancestors has no scroll view to hand to.
TEST_F(HandCardTest, NoCardDragLeavesTheTargetAlone) {
    GameObject* glow = nullptr;
    DropHandCard* target = Target(glow);
    GameObject* plain = Box("Plain", 150, 500, 80, 80)->gameObject();
    plain->AddComponent<RecordingScroll>()->rec = Function("rec");
    Touch({150, 500});
    Touch({150, 520});
    Touch({450, 300});
    EXPECT_FALSE(glow->activeSelf());
    glow->SetActive(true);
    Touch({600, 600});
    EXPECT_FALSE(glow->activeSelf()) << "exit hides";
    Touch({600, 600}, false);
    EXPECT_EQ(Calls(), "scroll-begin scroll-drag scroll-drag scroll-drag scroll-end");

    auto* shallow = Box("Shallow", 450, 600, 80, 80)->gameObject()->AddComponent<DragHandCard>();
    shallow->hasScroll = true;
    shallow->isDragX = shallow->isDragY = false;
    Touch({450, 600});
    Touch({450, 580});
    Touch({450, 580}, false);
    EXPECT_EQ(Calls(), "");

    glow->SetActive(true);
    target->SetEnabled(false);
    target->SetEnabled(true);
    EXPECT_FALSE(glow->activeSelf());
}

// A click on the card reaches everything behind it as submit, then as click (own handlers
// only), then the card's callback; what lies in front of the card gets neither.
TEST_F(HandCardTest, ClickReachesOnlyWhatLiesBehindTheCard) {
    GameObject* item = Box("Item", 300, 500)->gameObject();
    item->AddComponent<SubmitRecorder>()->rec = Function("rec");
    lua::LuaFunction rec = Function("rec");
    item->AddComponent<PointerTrigger>()->OnClick->AddListener(
        engine::Action<>([rec] { AppFramework::CallLuaFunction(rec, {std::string("item")}); }));
    auto* button = Box("Button", 300, 500)->gameObject()->AddComponent<engine::Button>();
    button->onClick().AddListener([rec] { AppFramework::CallLuaFunction(rec, {std::string("button")}); });
    auto* clickCard = Box("ClickCard", 300, 500)->gameObject()->AddComponent<ClickHandCard>();
    clickCard->OnPointerClickParam1 = 1;
    clickCard->OnPointerClickParam2 = 2;
    clickCard->OnPointerClickFun = Function("drop");
    clickCard->OnPointerEnterFun = Function("enter");
    clickCard->OnPointerEnterParam1 = 3;
    GameObject* front = engine::uitest::MakeRect("Front", clickCard->transform())->gameObject();
    front->AddComponent<engine::Image>();
    front->AddComponent<SubmitRecorder>()->rec = rec;
    Tap({300, 500});
    EXPECT_EQ(Calls(), "enter(3,0) button Item-submit button item drop(1,2)");
}

}  // namespace
