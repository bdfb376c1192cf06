#include "ui/input/UIDragCtrl.h"

#include <gtest/gtest.h>

#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"
#include "engine/physics/Collider2D.h"
#include "ui/input/EventPass.h"
#include "ui/input/testing/PointerFixture.h"

namespace {

using engine::Vector2;

class DragCtrlTest : public inputtest::PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        Run(R"(
            calls = {}
            function onSweep(p, t) calls[#calls + 1] = p .. ':' .. (t == nil and 'nil' or t.gameObject.name) end
            function onBegin(p) calls[#calls + 1] = p .. ':begin' end
            function onEnd(p) calls[#calls + 1] = p .. ':end' end
        )");
        element = Box("Element", 300, 300, 50, 100);  // tall enough to stay under the pointer
        ctrl = element->gameObject()->AddComponent<UIDragCtrl>();
        ctrl->Viewport = static_cast<engine::RectTransform*>(canvas->transform());
        ctrl->SweepLayer = 1;  // the default layer
        ctrl->FstParam = std::string("p");
        ctrl->OnSweepObject = Function("onSweep");
        ctrl->OnDragBegin = Function("onBegin");
        ctrl->OnDragEnd = Function("onEnd");
        Cube("A", -2.0f);  // on screen around x = 196
        Cube("B", 2.0f);   // around x = 404
        Cube("Far", 0.0f, 0.0f, 1200.0f);  // under the start, beyond the sweep's reach
    }
    // Press on the element, move through `path` one frame a step, lift at the last point.
    static void DragThrough(std::initializer_list<Vector2> path) {
        Touch({300, 300});
        Vector2 last{300, 300};
        for (const Vector2& p : path) {
            Touch(p);
            last = p;
        }
        Touch(last, false);
    }

    engine::RectTransform* element = nullptr;
    UIDragCtrl* ctrl = nullptr;
};

// Empty space → A → A → B → nothing → nothing: three reports. The element follows the pointer's
// travel from where the drag began (past the threshold), with no jump; releasing clicks nothing.
TEST_F(DragCtrlTest, SweepReportsEachChangeOnceAndTheElementFollowsWithoutAJump) {
    int clicks = 0;
    element->gameObject()->AddComponent<PointerTrigger>()->OnClick->AddListener(engine::Action<>([&clicks] { ++clicks; }));
    DragThrough({{300, 330}, {196, 300}, {200, 302}, {404, 300}, {300, 300}, {300, 310}});
    EXPECT_EQ(Eval("table.concat(calls, ' ')"), "p:begin p:A p:B p:nil p:end");
    EXPECT_EQ(element->anchoredPosition(), Vector2(300, 280)) << "moved by (0, -20) from the begin-drag point";
    EXPECT_EQ(ctrl->BeginPosition, Vector2(300, 300));
    EXPECT_EQ(clicks, 0) << "released over the element after a drag";
    EXPECT_EQ(ctrl->sweptObject(), nullptr);

    // The next drag starts clean: A is reported again; ending over it reports nothing more.
    Run("calls = {}");
    element->SetAnchoredPosition({300, 300});
    DragThrough({{300, 330}, {196, 300}});
    EXPECT_EQ(Eval("table.concat(calls, ' ')"), "p:begin p:A p:end");
}

TEST_F(DragCtrlTest, EmptyMaskOrNoCameraSweepsNothingButTheElementStillMoves) {
    ctrl->SweepLayer = 0;
    DragThrough({{300, 330}, {196, 330}});
    EXPECT_EQ(Eval("table.concat(calls, ' ')"), "p:begin p:end");
    EXPECT_EQ(element->anchoredPosition(), Vector2(196, 300));

    // The UI camera is asked for with UseUICamera; there is none here, so nothing is cast.
    Run("calls = {}");
    ctrl->SweepLayer = 1;
    ctrl->UseUICamera = true;
    element->SetAnchoredPosition({300, 300});
    DragThrough({{300, 330}, {196, 300}});
    EXPECT_EQ(Eval("table.concat(calls, ' ')"), "p:begin p:end");
    EXPECT_EQ(ctrl->RayCamera(), nullptr);
}

// With UseUICamera the sweep is a 2D point overlap under the pointer through the UI camera.
TEST_F(DragCtrlTest, UICameraSweepsTwoDimensionalColliders) {
    engine::GameObject* camGo = engine::GameObject::Create("UICamera");
    camGo->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* uiCam = camGo->AddComponent<engine::Camera>();
    uiCam->SetOrthographic(true);
    uiCam->SetOrthographicSize(300.0f);  // one world unit per pixel, the origin at the screen's centre
    ui().uiCamera = uiCam;
    engine::GameObject* flat = engine::GameObject::Create("Flat");
    flat->transform()->SetPosition({-100.0f, 0.0f, 0.0f});
    flat->AddComponent<engine::BoxCollider2D>()->SetSize({40.0f, 40.0f});
    ctrl->UseUICamera = true;
    EXPECT_EQ(ctrl->RayCamera(), uiCam);
    DragThrough({{300, 330}, {196, 300}, {210, 310}, {300, 300}});
    EXPECT_EQ(Eval("table.concat(calls, ' ')"), "p:begin p:Flat p:nil p:end") << "the 3D cubes are not swept";
}

// The scene camera comes from the camera module when the composition root names one, else the
// main camera; once found it is kept until destroyed.
TEST_F(DragCtrlTest, SceneCameraPrefersTheCameraModuleAndIsKept) {
    engine::GameObject* moduleGo = engine::GameObject::Create("ModuleCamera");
    auto* moduleCam = moduleGo->AddComponent<engine::Camera>();
    engine::Camera* named = moduleCam;
    services().sceneCamera = [&named] { return named; };
    EXPECT_EQ(ctrl->SceneCamera(), moduleCam);
    named = nullptr;
    EXPECT_EQ(ctrl->SceneCamera(), moduleCam) << "kept while alive";
    engine::Object::DestroyImmediate(moduleGo);
    EXPECT_EQ(ctrl->SceneCamera(), sceneCamera) << "falls back to the main camera";
}

// A failing script callback ends that handler; the event system logs it and goes on.
TEST_F(DragCtrlTest, ARaisingCallbackIsLoggedAndLaterDeliveriesRun) {
    Run("function onBegin(p) error('begin failed') end");
    ctrl->OnDragBegin = Function("onBegin");
    DragThrough({{300, 330}, {196, 300}});
    EXPECT_EQ(Eval("table.concat(calls, ' ')"), "p:A p:end");
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "begin failed"));
}

}  // namespace
