#include "ui/input/EventPass.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DelayLuaFun.h"
#include "core/LuaValue.h"
#include "ui/core/UITools.h"
#include "ui/core/UITutorial.h"
#include "ui/input/testing/PointerFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;

class EventPassTest : public inputtest::PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        Run(R"(
            hits = {}
            function hit(name) hits[#hits + 1] = name .. ':' .. tostring(UITools.IsPassedEvent) end
        )");
        // A camera canvas far behind the scene cube, with a graphic under the screen's centre.
        GameObject* worldGo = GameObject::Create<engine::RectTransform>("World");
        auto* world = worldGo->AddComponent<engine::Canvas>();
        world->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        world->SetWorldCamera(sceneCamera);
        worldGo->AddComponent<engine::GraphicRaycaster>();
        Listen(Box("Deep", 300, 300, 100, 100, worldGo->transform())->gameObject());
        Listen(Cube("Cube", 0.0f));
        GameObject* under = Box("Under", 100, 100)->gameObject();
        Listen(under);
        engine::uitest::MakeRect("Label", under->transform())->gameObject()->AddComponent<engine::Image>();
        overlay = Box("Overlay", 300, 300, 600, 600)->gameObject();
        overlay->AddComponent<EventPass>();
    }
    // The object's clicks reach the Lua function `hit` with its name.
    void Listen(GameObject* go) {
        lua::LuaFunction fn = Function("hit");
        std::string name = go->name();
        go->AddComponent<PointerTrigger>()->OnClick->AddListener(
            engine::Action<>([fn, name] { AppFramework::CallLuaFunction(fn, {name}); }));
    }
    std::string Hits() {
        std::string out = Eval("table.concat(hits, ' ')");
        Run("hits = {}");
        return out;
    }

    GameObject* overlay = nullptr;
};

// Front-most first: scene objects get the click and the pass goes on; the first UI graphic (or
// its nearest ancestor with a click handler) ends it. The flag reads true only while a passed
// click is handled.
TEST_F(EventPassTest, PassesFrontToBackUntilTheFirstGraphic) {
    struct Case {
        Vector2 at;
        const char* hits;
    };
    const Case cases[] = {
        {{300, 300}, "Cube:true Deep:true"},  // the scene object lies in front of the camera canvas
        {{100, 100}, "Under:true"},           // the label has no handler: its parent takes it; nothing below
        {{500, 500}, ""},                     // only the overlay
    };
    for (const Case& c : cases) {
        Tap(c.at);
        EXPECT_EQ(Hits(), c.hits) << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(Eval("tostring(UITools.IsPassedEvent)"), "false");
}

// The shared click interval is forgotten before each passed click, so a delayed handler behind the
// overlay is not held back by the click a moment earlier.
TEST_F(EventPassTest, PassedClickClearsTheClickInterval) {
    coretest::Frames(15);  // game time past one click interval
    std::vector<bool> counting;
    Box("Behind", 500, 500)->gameObject()->AddComponent<PointerTrigger>()->OnClick->AddListener(
        engine::Action<>([&counting] { counting.push_back(DelayLuaFun::IsInCountDown()); }));
    overlay->transform()->SetAsLastSibling();
    DelayLuaFun::SetNow();
    Tap({500, 500});
    EXPECT_EQ(counting, std::vector<bool>{false});
}

// A passed click that comes back to an overlay (bubbling from its own child, or from a second
// overlay under it) is ignored: each pass ends instead of recursing.
TEST_F(EventPassTest, AnOverlayReachedByItsOwnPassIgnoresIt) {
    GameObject* second = Box("Second", 300, 300, 600, 600)->gameObject();
    second->AddComponent<EventPass>();
    Listen(second);
    overlay->transform()->SetAsLastSibling();
    Tap({500, 500});
    EXPECT_EQ(Hits(), "Second:true");

    engine::uitest::MakeRect("Child", overlay->transform())->gameObject()->AddComponent<engine::Image>();
    Tap({300, 300});  // the press bubbles from the child to the overlay; its pass meets the child first
    EXPECT_EQ(Hits(), "");
    EXPECT_EQ(Eval("tostring(UITools.IsPassedEvent)"), "false");
}

// The forwarder hands a click to its target's own handlers; its success action runs only when the
// target took it, and not within the click interval. The tutorial's action disarms itself, so
// success is reported once.
TEST_F(EventPassTest, ForwardReportsSuccessOnceAndOnlyWhenTheTargetTookIt) {
    coretest::Frames(15);  // game time past one click interval, so a cleared interval is over
    GameObject* forwarderGo = Box("Forwarder", 500, 500)->gameObject();
    overlay->SetActive(false);
    auto* forward = forwarderGo->AddComponent<EventForward>();
    int successes = 0;
    auto arm = [&] {
        forward->SuccessAction = [&] {
            forward->SuccessAction = nullptr;
            ++successes;
        };
    };
    GameObject* bare = GameObject::Create("Bare");
    GameObject* target = GameObject::Create("Target");
    Listen(target);

    forward->Target = bare;  // no click handler: nothing taken, no success
    arm();
    Tap({500, 500});
    EXPECT_EQ(successes, 0);

    forward->Target = target;
    DelayLuaFun::SetNow();  // a delayed click just went through: this one is dropped
    Tap({500, 500});
    EXPECT_EQ(Hits(), "");
    EXPECT_EQ(successes, 0);

    DelayLuaFun::ClearTime();
    Tap({500, 500});
    Tap({500, 500});
    EXPECT_EQ(Hits(), "Target:false Target:false");
    EXPECT_EQ(successes, 1) << "the action cleared itself after the first";

    arm();
    engine::Object::DestroyImmediate(target);  // a destroyed target counts as unset
    Tap({500, 500});
    EXPECT_EQ(successes, 0 + 1);
    EXPECT_TRUE(forward->SuccessAction);
}

}  // namespace
