#pragma once
// The pooled lists' tests: a Lua host with the bindings, the game manager and its real pool
// module (reached as the composition root reaches it), the UI root with its event system, and a
// scroll view on the UI canvas whose content grows from its top-left corner.
#include <string>

#include "bindings/testing/TestSupport.h"
#include "core/DebugLog.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/RuntimeInstall.h"
#include "ui/core/UIManager.h"
#include "ui/core/UiInstall.h"
#include "ui/lists/ListsInstall.h"

namespace liststest {

class ListFixture : public bindingstest::BoundLuaHostTest {
protected:
    ListFixture() : BoundLuaHostTest(bindingstest::HostStart::WithPools) {}
    void BeforeStart() override {
        DebugLog::SetEnableState(true);
        runtime::InstallRuntime();
        ui::RegisterUiComponents();
        ui::RegisterListComponents();
        engine::SetUpEngine();
        engine::Screen::SetResolution(1334, 750, true);
    }
    void SetUp() override {
        BoundLuaHostTest::SetUp();
        UIManager::GetInst();
    }
    void TearDown() override {
        BoundLuaHostTest::TearDown();
        UIManager::ResetForTests();
        DebugLog::ResetForTests();
        RuntimeHooks::Reset();
    }

    // A scroll view of w × h centred on the canvas, with a raycast image so drags reach it, and
    // its content anchored at the top-left corner.
    engine::ScrollRect* MakeView(const std::string& name, float w, float h) {
        auto* go = engine::GameObject::Create<engine::RectTransform>(name);
        go->transform()->SetParent(UIManager::UICanvasObj()->transform(), false);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetSizeDelta({w, h});
        go->AddComponent<engine::Image>();
        auto* view = go->AddComponent<engine::ScrollRect>();
        auto* content = engine::GameObject::Create<engine::RectTransform>(name + "Content");
        auto* crt = static_cast<engine::RectTransform*>(content->transform());
        crt->SetParent(rt, false);
        crt->SetAnchorMin({0, 1});
        crt->SetAnchorMax({0, 1});
        crt->SetPivot({0, 1});
        crt->SetSizeDelta({w, h});
        crt->SetAnchoredPosition({0, 0});
        view->SetContent(crt);
        return view;
    }
    // An item template of w × h, pivot top-left, kept outside the canvas.
    engine::GameObject* MakeTemplate(const std::string& name, float w = 100, float h = 100) {
        auto* go = engine::GameObject::Create<engine::RectTransform>(name);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({w, h});
        go->SetActive(false);
        return go;
    }
    static engine::Vector2 ScreenOf(engine::Transform* t) {
        const engine::Vector3 s = UIManager::UICamera()->WorldToScreenPoint(t->position());
        return {s.x, s.y};
    }
    // A one-finger drag through the event system: down, `steps` moves by `delta`, up.
    static void Drag(engine::Vector2 from, engine::Vector2 delta, int steps) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, from);
        coretest::Frames(1);
        engine::Vector2 at = from;
        for (int i = 0; i < steps; ++i) {
            at = at + delta;
            engine::Input::InjectTouch(0, engine::TouchPhase::Moved, at);
            coretest::Frames(1);
        }
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
        coretest::Frames(1);
    }
};

}  // namespace liststest
