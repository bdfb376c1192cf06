#pragma once
// The scroll companions' tests: a real Lua state with the bindings, the game manager with the real
// pool module behind the lookup the lists use, and an overlay canvas (600 × 600, scale 1, so
// units are pixels) with an event system that injected touches drive.
#include <string>

#include "bindings/LuaBinder.h"
#include "core/ManagerName.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/testing/TestSupport.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "resources/ResourceHooks.h"
#include "runtime/RuntimeInstall.h"
#include "runtime/pools/PoolModule.h"
#include "ui/lists/ListsInstall.h"
#include "ui/lists/ReScrollRect.h"

namespace liststest {

class ListsLuaTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        runtime::InstallRuntime();
        ui::RegisterListComponents();
        services().binder = &LuaBinder::Bind;
        gameManager = AppFacade::Instance().AddManager<AppFramework::GameManager>(ManagerName::Game);
        ResourceHooks::findGameModule = [this](const std::string& name) { return gameManager->GetGameModule(name); };
        lua->InitStart();
        engine::PointerInput::ResetInjected();
        canvas = engine::uitest::MakePointerCanvas(600, 600);
    }
    void TearDown() override {
        LuaHostTest::TearDown();
        ResourceHooks::Reset();
        engine::PointerInput::ResetInjected();
    }
    GameBase::PoolModule* pools() { return dynamic_cast<GameBase::PoolModule*>(gameManager->GetGameModule("PoolModule")); }

    // A view of `view` pixels centred on the screen (so its top-left is at (300 − w/2, 300 + h/2))
    // over a content of `content` pixels anchored at the view's top-left corner.
    ReScrollRect* MakeScroll(const std::string& name, engine::Vector2 view, engine::Vector2 content) {
        using engine::uitest::MakeRect;
        engine::RectTransform* v = MakeRect(name, canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, view);
        v->gameObject()->AddComponent<engine::Image>();  // the ray-cast target of the drags
        engine::RectTransform* c = MakeRect(name + "Content", v, {0, 1}, {0, 1}, content, {0, 0}, {0, 1});
        auto* scroll = v->gameObject()->AddComponent<ReScrollRect>();
        scroll->SetContent(c);
        scroll->SetInertia(false);
        return scroll;
    }
    // A finger down at `from`, moved past the drag threshold to where the drag begins, then to
    // `to` and lifted: one frame per step.
    static void Drag(engine::Vector2 from, engine::Vector2 to) {
        const engine::Vector2 dir = (to - from).normalized();
        engine::PointerInput::SetTouch(1, from, true);
        coretest::Frames(1);
        engine::PointerInput::SetTouch(1, from + dir * 20.0f, true);
        coretest::Frames(1);
        engine::PointerInput::SetTouch(1, to, true);
        coretest::Frames(1);
        engine::PointerInput::SetTouch(1, to, false);
        coretest::Frames(1);
    }

    AppFramework::GameManager* gameManager = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace liststest
