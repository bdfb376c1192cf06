#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/testing/TestSupport.h"

namespace engine {
namespace {

std::vector<std::string> g_log;

// Logs "<object>:<event>" for every pointer event it receives.
class Recorder : public UIBehaviour,
                 public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                 public IPointerUpHandler, public IPointerClickHandler, public IInitializePotentialDragHandler,
                 public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IDropHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData& d) override { Log("click" + std::to_string(d.clickCount)); }
    void OnInitializePotentialDrag(PointerEventData&) override { Log("init"); }
    void OnBeginDrag(PointerEventData&) override { Log("begin"); }
    void OnDrag(PointerEventData&) override { Log("drag"); }
    void OnEndDrag(PointerEventData&) override { Log("end"); }
    void OnDrop(PointerEventData&) override { Log("drop"); }

private:
    void Log(const std::string& what) { g_log.push_back(gameObject()->name() + ":" + what); }
};

// Throws from its click handler, as a failing script callback does.
class Thrower : public UIBehaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override {
        g_log.push_back(gameObject()->name() + ":throw");
        throw std::runtime_error("handler failed");
    }
};

// Receives only drops, to show bubbling from a child without handlers.
class DropOnly : public UIBehaviour, public IDropHandler {
public:
    void OnDrop(PointerEventData&) override { g_log.push_back(gameObject()->name() + ":drop"); }
};

class EventSystemTest : public testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        PointerInput::ResetInjected();
        canvas = uitest::MakeOverlayCanvas();
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
        GameObject* es = GameObject::Create("EventSystem");
        system = es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>();
    }

    // A 100 × 100 image centred on (x, y) of the screen.
    RectTransform* Box(const std::string& name, float x, float y, Transform* parent = nullptr) {
        RectTransform* rt = uitest::MakeRect(name, parent ? parent : canvas->transform(), {0, 0}, {0, 0}, {100, 100}, {x, y});
        if (parent != nullptr) {
            rt->SetAnchorMin({0.5f, 0.5f});
            rt->SetAnchorMax({0.5f, 0.5f});
            rt->SetAnchoredPosition({x, y});
        }
        rt->gameObject()->AddComponent<Image>();
        return rt;
    }

    void Frame() { Runtime::Instance().Step(1.0f / 60.0f); }
    void Move(float x, float y) {
        PointerInput::SetMousePosition({x, y});
        Frame();
    }
    void Press(bool down) {
        PointerInput::SetMouseButton(InputButton::Left, down);
        Frame();
    }

    Canvas* canvas = nullptr;
    EventSystem* system = nullptr;
};

TEST_F(EventSystemTest, ClickDeliversEnterDownUpClickAndCountsDoubleClicks) {
    Box("a", 200, 200)->gameObject()->AddComponent<Recorder>();
    Move(200, 200);
    Press(true);
    Press(false);
    Press(true);
    Press(false);
    Move(600, 600);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:enter", "a:down", "a:init", "a:up", "a:click1", "a:down", "a:init",
                                               "a:up", "a:click2", "a:exit"}));
    EXPECT_FALSE(system->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, DragPastThresholdDropsBeforeEndDrag) {
    Box("source", 200, 200)->gameObject()->AddComponent<Recorder>();
    Box("target", 600, 200)->gameObject()->AddComponent<Recorder>();
    system->SetPixelDragThreshold(10);
    Move(200, 200);
    Press(true);
    g_log.clear();
    Move(205, 205);  // 7.07 px: below the threshold
    EXPECT_EQ(g_log, std::vector<std::string>{});
    Move(600, 200);
    Press(false);
    // Hover moves first, then the drag; on release the drop comes before the end of the drag.
    EXPECT_EQ(g_log, (std::vector<std::string>{"source:exit", "target:enter", "source:begin", "source:drag",
                                               "source:up", "target:drop", "source:end"}));
}

TEST_F(EventSystemTest, FrontMostHitAndRaycastFilters) {
    RectTransform* back = Box("back", 200, 200);
    RectTransform* front = Box("front", 200, 200);
    back->gameObject()->AddComponent<Recorder>();
    front->gameObject()->AddComponent<Recorder>();
    PointerEventData data(system);
    data.position = {200, 200};
    std::vector<RaycastResult> results;
    system->RaycastAll(data, results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject.get(), front->gameObject());  // later sibling is drawn on top

    // A canvas group that does not block ray casts lets the point through to what is behind.
    front->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    system->RaycastAll(data, results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].gameObject.get(), back->gameObject());

    // raycastTarget off and a mask clipping the child both remove hits.
    back->GetComponent<Image>()->SetRaycastTarget(false);
    system->RaycastAll(data, results);
    EXPECT_TRUE(results.empty());
    RectTransform* masked = Box("masked", 600, 200);
    masked->gameObject()->AddComponent<RectMask2D>();
    Box("child", 60, 0, masked);  // half outside the mask, to the right
    data.position = {680, 200};
    system->RaycastAll(data, results);
    EXPECT_TRUE(results.empty());
    data.position = {640, 200};
    system->RaycastAll(data, results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject->name(), "child");

    // A second overlay canvas with a higher sorting order is in front of the first.
    Canvas* top = uitest::MakeOverlayCanvas(1334, 750, "Top");
    top->gameObject()->AddComponent<GraphicRaycaster>();
    top->SetSortingOrder(5);
    uitest::MakeRect("cover", top->transform(), {0, 0}, {1, 1}, {0, 0})->gameObject()->AddComponent<Image>();
    system->RaycastAll(data, results);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results[0].gameObject->name(), "cover");
}

// A nested canvas with a raycaster of its own answers for its graphics; without one the outer
// raycaster covers them. Depth counts every graphic of the root canvas in draw order either way.
TEST_F(EventSystemTest, NestedCanvasesAnswerThroughTheirOwnRaycaster) {
    RectTransform* under = Box("under", 200, 200);
    RectTransform* nested = Box("nested", 200, 200);
    nested->gameObject()->AddComponent<Canvas>();
    Box("inner", 0, 0, nested);
    Box("over", 200, 200);
    PointerEventData data(system);
    data.position = {200, 200};
    std::vector<RaycastResult> results;
    auto names = [&] {
        system->RaycastAll(data, results);
        std::vector<std::pair<std::string, int>> out;
        for (const RaycastResult& r : results) out.emplace_back(r.gameObject->name(), r.depth);
        return out;
    };
    using Hits = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(names(), (Hits{{"over", 3}, {"inner", 2}, {"nested", 1}, {"under", 0}}));

    auto* caster = nested->gameObject()->AddComponent<GraphicRaycaster>();
    const Hits split = names();
    ASSERT_EQ(split.size(), 4u);
    int fromNested = 0;
    for (const RaycastResult& r : results) {
        if (r.module == caster) {
            ++fromNested;
            EXPECT_TRUE(r.gameObject->name() == "nested" || r.gameObject->name() == "inner") << r.gameObject->name();
        }
    }
    EXPECT_EQ(fromNested, 2);
    for (const auto& [name, depth] : split) {
        const int expected = name == "under" ? 0 : name == "nested" ? 1 : name == "inner" ? 2 : 3;
        EXPECT_EQ(depth, expected) << name;
    }

    caster->SetEnabled(false);
    EXPECT_EQ(names(), (Hits{{"over", 3}, {"inner", 2}, {"nested", 1}, {"under", 0}}));
    under->gameObject()->SetActive(false);
    EXPECT_EQ(names(), (Hits{{"over", 2}, {"inner", 1}, {"nested", 0}}));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstAncestorThatHandlesThem) {
    RectTransform* parent = Box("parent", 300, 300);
    parent->gameObject()->AddComponent<DropOnly>();
    parent->gameObject()->AddComponent<Recorder>();
    RectTransform* child = Box("child", 0, 0, parent);
    Move(300, 300);
    Press(true);  // the child has no handlers: the press goes to the parent
    Press(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent:enter", "parent:down", "parent:init", "parent:up", "parent:click1"}));

    PointerEventData data(system);
    g_log.clear();
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IDropHandler>(child->gameObject(), data, ExecuteEvents::dropHandler),
              parent->gameObject());
    EXPECT_FALSE(ExecuteEvents::Execute<IDropHandler>(child->gameObject(), data, ExecuteEvents::dropHandler));
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent:drop", "parent:drop"}));
}

TEST_F(EventSystemTest, ButtonClickSelectionAndEventTrigger) {
    RectTransform* rt = Box("button", 200, 200);
    auto* button = rt->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Move(200, 200);
    Press(true);
    EXPECT_EQ(system->currentSelectedGameObject(), rt->gameObject());
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    Press(false);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Press(true);
    Press(false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);

    auto* trigger = Box("trigger", 600, 200)->gameObject()->AddComponent<EventTrigger>();
    std::vector<int> seen;
    trigger->Get(EventTriggerType::PointerDown).AddListener([&](BaseEventData&) { seen.push_back(2); });
    trigger->Get(EventTriggerType::PointerClick).AddListener([&](BaseEventData&) { seen.push_back(4); });
    Move(600, 200);
    Press(true);
    Press(false);
    EXPECT_EQ(seen, (std::vector<int>{2, 4}));
}

TEST_F(EventSystemTest, TouchPressDragAndRelease) {
    Box("a", 200, 200)->gameObject()->AddComponent<Recorder>();
    PointerInput::SetTouch(3, {200, 200}, true);
    Frame();
    PointerInput::SetTouch(3, {240, 200}, true);
    Frame();
    PointerInput::SetTouch(3, {240, 200}, false);
    Frame();
    // Dragged and released on the object that took the press: it still counts as its click.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:enter", "a:down", "a:init", "a:begin", "a:drag", "a:up", "a:click1",
                                               "a:end", "a:exit"}));
    EXPECT_FALSE(system->IsPointerOverGameObject(3));
}

// A camera with a physics raycaster reports scene colliders under the pointer, nearest first,
// behind the overlay UI, within its far plane and its masks; they take clicks like UI objects.
TEST_F(EventSystemTest, PhysicsRaycasterReportsCollidersBehindTheOverlay) {
    GameObject* camGo = GameObject::Create("SceneCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    auto* caster = camGo->AddComponent<PhysicsRaycaster>();
    auto cube = [](const std::string& name, float z, int layer) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, z});
        go->SetLayer(layer);
        go->AddComponent<BoxCollider>();
        return go;
    };
    GameObject* nearCube = cube("near", 0, 0);
    cube("far", 5, 0);
    cube("other", 2, 8);
    cube("beyond", 2000, 0);
    nearCube->AddComponent<Recorder>();
    Box("ui", 667, 375);
    PointerEventData data(system);
    data.position = {667, 375};
    std::vector<RaycastResult> results;
    auto names = [&] {
        system->RaycastAll(data, results);
        std::vector<std::string> out;
        for (const RaycastResult& r : results) out.push_back(r.gameObject->name());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(), (Names{"ui", "near", "other", "far"}));
    EXPECT_EQ(results[1].module.get(), caster);
    EXPECT_NEAR(results[1].distance, 9.2f, 1e-4f);  // the ray starts on the near plane (0.3)
    EXPECT_NEAR(results[1].worldPosition.z, -0.5f, 1e-4f);

    caster->SetEventMask(~(1 << 8));
    EXPECT_EQ(names(), (Names{"ui", "near", "far"}));
    cam->SetCullingMask(~1);
    EXPECT_EQ(names(), (Names{"ui"}));
    cam->SetCullingMask(-1);
    caster->SetEventMask(Physics::AllLayers);

    // Without the UI graphic in front, the scene object takes the click.
    canvas->gameObject()->SetActive(false);
    Move(667, 375);
    Press(true);
    Press(false);
    EXPECT_EQ(g_log, (Names{"near:enter", "near:down", "near:init", "near:up", "near:click1"}));
    EXPECT_TRUE(system->IsPointerOverGameObject());
}

// A handler that throws is logged as an exception; the object's other handlers and the later
// deliveries of the same release still run.
TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndDeliveryGoesOn) {
    LogCapture log;
    RectTransform* a = Box("a", 200, 200);
    a->gameObject()->AddComponent<Thrower>();
    a->gameObject()->AddComponent<Recorder>();
    Move(200, 200);
    Press(true);
    Press(false);
    Move(600, 600);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:enter", "a:down", "a:init", "a:up", "a:throw", "a:click1", "a:exit"}));
    EXPECT_TRUE(log.Contains(LogType::Exception, "handler failed"));
}

}  // namespace
}  // namespace engine
