// The drag object under the real UI root (screen twice the reference size, so a pixel is half a
// canvas unit), dragged by injected touches, its callbacks set from Lua.
#include "ui/input/MyDragObject.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bindings/LuaBinder.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "ui/core/UIManager.h"
#include "ui/core/UiInstall.h"
#include "ui/input/testing/ControlsLuaFixture.h"

using namespace AppFramework;

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

class MyDragObjectTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        ui::RegisterUiComponents();
        engine::SetUpEngine();
        engine::Screen::SetResolution(2668, 1500, true);
        services().binder = &LuaBinder::Bind;
        AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
        lua->InitStart();
        UIManager::GetInst();
        coretest::Frames(1);  // the root starts: the screen scales are known
        auto* go = engine::GameObject::Create<engine::RectTransform>("Card");
        go->transform()->SetParent(UIManager::UICanvasObj()->transform(), false);
        static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({200, 200});
        go->AddComponent<engine::Image>();
        // The event system hands pointer-up only to the object that took the press: the button
        // makes the card that object, as a card that also reacts to clicks is.
        go->AddComponent<engine::Button>();
        drag = go->AddComponent<uTools::MyDragObject>();
        lua->DoString(R"(
            got = ''
            card = OrbitEngine.GameObject.Find('Card'):GetComponent(typeof(uTools.MyDragObject))
            function V(p) return '(' .. p.x .. ',' .. p.y .. ')' end)");
    }
    void TearDown() override {
        LuaHostTest::TearDown();
        UIManager::ResetForTests();
    }
    Vector2 Centre() const {
        const Vector3 s = UIManager::UICamera()->WorldToScreenPoint(drag->transform()->position());
        return {s.x, s.y};
    }
    // Down on the card, three moves right of 20 pixels each (the first past the drag threshold),
    // then up: one frame per step.
    void DragRight() {
        const Vector2 c = Centre();
        engine::Input::InjectTouch(0, TouchPhase::Began, c);
        coretest::Frames(1);
        for (int i = 1; i <= 3; ++i) {
            engine::Input::InjectTouch(0, TouchPhase::Moved, c + Vector2{20.0f * i, 0});
            coretest::Frames(1);
        }
        engine::Input::InjectTouch(0, TouchPhase::Ended, c + Vector2{60, 0});
        coretest::Frames(2);
    }
    Vector3 Local() const { return drag->transform()->localPosition(); }

    uTools::MyDragObject* drag = nullptr;
};

// Which callbacks are set decides the movement; the release callbacks get the last step's
// position and the element jumps back after each.
TEST_F(MyDragObjectTest, MovementFollowsWhichReleaseCallbacksAreSet) {
    struct Case {
        const char* script;
        const char* calls;
        Vector3 after;
    };
    const Case cases[] = {
        {"", "", {0, 60, 0}},
        {"card.DragUpFunc = function(p) got = got .. 'up' .. V(p) end", "up(30,60)", {0, 0, 0}},
        {"card.DistanceFunc = function(p, a, b) got = got .. 'dist' .. V(p) .. a .. b end\n"
         "card.DistanceFuncParam1 = 'x'; card.DistanceFuncParam2 = 7",
         "dist(0,61)x7", {0, 0, 0}},
        {"card.DragUpFunc = function(p) got = got .. 'up' .. V(p) end\n"
         "card.DistanceFunc = function(p) got = got .. ' dist' .. V(p) end",
         "up(30,61) dist(30,61)", {0, 0, 0}},
        {"card.DragUpFunc = function(p) got = got .. 'up' .. V(p); card.DragUpFunc = nil end", "up(30,60)",
         {30, 60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        lua->DoString(std::string("got = ''; card.DragUpFunc = nil; card.DistanceFunc = nil\n") + c.script);
        drag->transform()->SetLocalPosition({});
        drag->currPos = {};
        DragRight();
        EXPECT_EQ(Eval("got"), c.calls);
        EXPECT_NEAR(Local().x, c.after.x, 1e-3f);
        EXPECT_NEAR(Local().y, c.after.y, 1e-3f);
    }
}

// The release reaches pointer-up before end-drag: the latch lets the mouse-up callback run and
// holds the destroy callback back until the component is enabled again.
TEST_F(MyDragObjectTest, TheLatchLetsOneOfMouseUpAndDestroyRunUntilReEnabled) {
    lua->DoString(R"(
        card.StartDragFunc = function(a) got = got .. 'start' .. a .. ' ' end
        card.StartFuncParam1 = 1
        card.MouseUpFunc = function(a) got = got .. 'mouseup' .. a .. ' ' end
        card.MouseUpParam = 'm'
        card.DestroyFunc = function(a, b) got = got .. 'destroy' .. a .. b .. ' ' end
        card.DestroyFuncParam1 = 'd'; card.DestroyFuncParam2 = 2)");
    DragRight();
    DragRight();
    EXPECT_EQ(Eval("got"), "start1 mouseupm start1 ") << "the latch holds across drags";
    EXPECT_EQ(Eval("card.isTrigger"), "true");
    drag->SetEnabled(false);
    drag->SetEnabled(true);
    lua->DoString("got = ''; card.MouseUpFunc = nil");
    DragRight();
    EXPECT_EQ(Eval("got"), "start1 destroyd2 ");
}

// A raising callback ends its handler (no return to the start), the error is logged, and the
// next delivery runs as usual.
TEST_F(MyDragObjectTest, ARaisingCallbackEndsItsHandlerOnly) {
    engine::LogCapture log;
    lua->DoString(R"(
        card.DragUpFunc = function(p) error('no drop here') end
        card.MouseUpFunc = function() got = got .. 'mouseup ' end)");
    DragRight();
    EXPECT_NEAR(Local().x, 30.0f, 1e-3f) << "left where it was released";
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "no drop here"));
    lua->DoString("card.DragUpFunc = function(p) got = got .. 'up' .. V(p) end; card.isTrigger = false");
    DragRight();
    EXPECT_EQ(Eval("got"), "mouseup mouseup up(60,60)");
    EXPECT_NEAR(Local().x, 30.0f, 1e-3f) << "back at this drag's start";
}

TEST_F(MyDragObjectTest, ADragBeforeTheScreenScalesAreKnownMovesNothing) {
    UIManager::ResetForTests();  // the scales read 0 again
    drag->DragUpFunc = uTools::MyDragObject::PositionFunc::From([](Vector3) {});
    engine::PointerEventData e;
    e.delta = {40, 40};
    drag->OnDrag(e);
    EXPECT_EQ(drag->currPos.x, 0.0f);
    EXPECT_FALSE(std::isnan(drag->currPos.y));
}

TEST_F(MyDragObjectTest, TheWrapperExposesItsMembers) {
    EXPECT_EQ(Missing("uTools.MyDragObject",
                      {"OnEnable", "OnBeginDrag", "OnDrag", "OnEndDrag", "OnPointerUp", "__eq", "__tostring"}),
              "");
    EXPECT_EQ(Eval("card.DropGoBackTime .. ' ' .. V(card.currPos) .. ' ' .. tostring(card.isTrigger) .. ' ' .. "
                   "tostring(card.StartFuncParam1)"),
              "0.5 (0,0) false nil");
    EXPECT_EQ(Eval(inputtest::UnwritableExpr(
                  "card", {"currPos", "DropGoBackTime", "StartDragFunc", "StartFuncParam1", "DestroyFunc",
                           "DestroyFuncParam1", "DestroyFuncParam2", "DistanceFunc", "DistanceFuncParam1",
                           "DistanceFuncParam2", "MouseUpFunc", "MouseUpParam", "isTrigger", "DragUpFunc"})),
              "");
}

}  // namespace
