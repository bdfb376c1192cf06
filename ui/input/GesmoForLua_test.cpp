// The tap bridge as a script uses it: GestureForLua in a real Lua state, taps injected on a scene
// with a camera, a collider and a UI button in one corner.
#include "ui/input/GesmoForLua.h"

#include <string>

#include "bindings/LuaBinder.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/testing/TestSupport.h"
#include "host/testing/TestSupport.h"
#include "ui/input/gestures/Gesmo.h"

namespace {

// Injected touches travel through real frames to the bridge and into Lua. There, record(key) makes
// a function that appends the key and the object's name to the global hits, such as 'a:Crate'.
class TapBridgeTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        engine::SetUpEngine();
        engine::Screen::SetResolution(1280, 720, true);
        // A fixed density instead of the machine's own: 254 dots per inch make 100 pixels per
        // centimetre.
        engine::Screen::SetDpi(254.0f);
        // A button over the bottom-left corner.
        engine::Canvas* canvas = engine::uitest::MakeOverlayCanvas(1280, 720);
        canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        events->AddComponent<engine::StandaloneInputModule>();
        // The button is 200 by 200 around (100, 100), so it reaches into the corner and a tap at
        // (100, 100) lands on its centre.
        engine::uitest::MakeRect("Button", canvas->transform(), {0, 0}, {0, 0}, {200, 200}, {100, 100})
            ->gameObject()
            ->AddComponent<engine::Image>();
        Gesmo::instance();
        // The camera looks along +z at a wide crate; the right half of the screen sees nothing.
        engine::GameObject* cam = engine::GameObject::Create("Cam");
        cam->AddComponent<engine::Camera>();
        engine::GameObject* crate = engine::GameObject::Create("Crate");
        crate->transform()->SetPosition({-5, 0, 10});
        // Ten units wide around x = -5, the crate spans x from -10 to 0 and ends at the middle of
        // the view: of 1280 pixels, a tap at x = 500 meets it and one at 1000 passes it.
        crate->AddComponent<engine::BoxCollider>()->SetSize({10, 30, 1});
        services().binder = &LuaBinder::Bind;
        lua->InitStart();
        lua->DoString(R"(
            hits = {}
            function record(key) return function(go) hits[#hits + 1] = key .. ':' .. go.name end end)");
    }
    // Presses and releases at one point, with a frame after each so that both phases are
    // processed. It empties hits after reading them, so each call reports its own tap alone.
    std::string Tap(engine::Vector2 at) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
        coretest::Frames(1);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
        coretest::Frames(1);
        std::string out = Eval("table.concat(hits, ' ')");
        lua->DoString("hits = {}");
        return out;
    }
};

// The functions are registered before the camera is chosen, which shows that the camera is looked
// up at each tap and not when AddClick runs.
TEST_F(TapBridgeTest, ATapOnAColliderCallsEveryRegisteredFunction) {
    lua->DoString(R"(
        GestureForLua.AddClick('a', record('a'))
        GestureForLua.AddClick('b', record('b')))");
    EXPECT_EQ(Tap({500, 360}), "") << "no camera chosen yet: nothing is cast";
    lua->DoString("GestureForLua.SetMainCamera(OrbitEngine.GameObject.Find('Cam'))");
    EXPECT_EQ(Tap({500, 360}), "a:Crate b:Crate");
    EXPECT_EQ(Tap({1000, 360}), "") << "the ray hits nothing";
    EXPECT_EQ(Tap({100, 100}), "") << "the tap went down on the UI";
}

TEST_F(TapBridgeTest, KeysAreUniqueUntilRemoved) {
    lua->DoString(R"(
        GestureForLua.SetMainCamera(OrbitEngine.GameObject.Find('Cam'))
        GestureForLua.AddClick('a', record('first'))
        ok, err = pcall(GestureForLua.AddClick, 'a', record('second')))");
    // The C++ exception has to arrive in Lua as an error that pcall can catch.
    EXPECT_EQ(Eval("ok"), "false");
    // The text is searched for rather than compared whole, so anything the Lua layer puts around
    // the message does not matter.
    EXPECT_NE(Eval("err").find("An item with the same key has already been added. Key: a"), std::string::npos)
        << Eval("err");
    EXPECT_EQ(Tap({500, 360}), "first:Crate");
    // The refused second AddClick must not leave a recognizer behind in the hub.
    EXPECT_EQ(Gesmo::instance()->gestureRecognizers().size(), 1u);

    // Removal frees the key, and the tap then reaches the new function alone.
    lua->DoString("GestureForLua.RemoveClick('a') GestureForLua.AddClick('a', record('again'))");
    EXPECT_EQ(Tap({500, 360}), "again:Crate");

    // Earlier messages are cleared so that the comparison below sees just what removing the
    // unknown key logs.
    log.Clear();
    lua->DoString("GestureForLua.RemoveClick('nobody')");
    // The bridge passes null for an unknown key, so the key 'nobody' does not appear in the hub's
    // message.
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              std::vector<std::string>{"Trying to remove gesture recognizer that has not been added: "});
    EXPECT_EQ(Eval("type(GestureForLua.New())"), "userdata");
    EXPECT_EQ(Missing("GestureForLua", {"AddClick", "SetMainCamera", "RemoveClick", "New", "__tostring"}), "");
    EXPECT_EQ(Eval("tostring(rawequal(GesmoForLua, GestureForLua))"), "true") << "the class's own name, one table";
}

}  // namespace
