#pragma once
// The pointer components' tests: a real Lua state with the bindings, an overlay canvas (600 × 600,
// scale 1, so units are pixels) with an event system that injected touches drive, and a scene
// camera (the main camera, at z = −10 looking along +z) with a physics raycaster.
#include <string>

#include "bindings/testing/TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/testing/TestSupport.h"
#include "ui/input/PointerInstall.h"

namespace inputtest {

class PointerTest : public bindingstest::BoundLuaHostTest {
protected:
    PointerTest() : BoundLuaHostTest(bindingstest::HostStart::Bare) {}
    void BeforeStart() override { ui::RegisterPointerComponents(); }
    void SetUp() override {
        BoundLuaHostTest::SetUp();
        engine::PointerInput::ResetInjected();
        canvas = engine::uitest::MakePointerCanvas(600, 600);
        system = engine::EventSystem::current();
        engine::GameObject* camGo = engine::GameObject::Create("SceneCamera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        sceneCamera = camGo->AddComponent<engine::Camera>();
        camGo->AddComponent<engine::PhysicsRaycaster>();
    }
    void TearDown() override {
        BoundLuaHostTest::TearDown();
        engine::PointerInput::ResetInjected();
    }

    // A w × h image centred at (x, y) of the screen, under `parent` (the canvas when none).
    engine::RectTransform* Box(const std::string& name, float x, float y, float w = 100.0f, float h = 100.0f,
                               engine::Transform* parent = nullptr) {
        engine::RectTransform* rt =
            engine::uitest::MakeRect(name, parent ? parent : canvas->transform(), {0, 0}, {0, 0}, {w, h}, {x, y});
        rt->gameObject()->AddComponent<engine::Image>();
        return rt;
    }
    // A unit cube on the scene camera's axis plane z = 0, at world (x, y).
    static engine::GameObject* Cube(const std::string& name, float x, float y = 0.0f, float z = 0.0f) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({x, y, z});
        go->AddComponent<engine::BoxCollider>();
        return go;
    }
    // One frame with finger 1 at `at` (down), or lifted there.
    static void Touch(engine::Vector2 at, bool down = true) {
        engine::PointerInput::SetTouch(1, at, down);
        coretest::Frames(1);
    }
    static void Tap(engine::Vector2 at) {
        Touch(at);
        Touch(at, false);
    }
    void Run(const std::string& chunk) { lua->DoString(chunk); }

    engine::Canvas* canvas = nullptr;
    engine::EventSystem* system = nullptr;
    engine::Camera* sceneCamera = nullptr;
};

}  // namespace inputtest
