#pragma once
// The scroll companions' tests: a real Lua state with the bindings, the game manager with the real
// pool module behind the lookup the lists use, and an overlay canvas (600 × 600, scale 1, so
// units are pixels) with an event system that injected touches drive.
#include <string>

#include "bindings/testing/TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/testing/TestSupport.h"
#include "runtime/RuntimeInstall.h"
#include "ui/lists/ListsInstall.h"
#include "ui/lists/ReScrollRect.h"

namespace liststest {

class ListsLuaTest : public bindingstest::BoundLuaHostTest {
protected:
    ListsLuaTest() : BoundLuaHostTest(bindingstest::HostStart::WithPools) {}
    void BeforeStart() override {
        runtime::InstallRuntime();
        ui::RegisterListComponents();
    }
    void SetUp() override {
        BoundLuaHostTest::SetUp();
        engine::PointerInput::ResetInjected();
        canvas = engine::uitest::MakePointerCanvas(600, 600);
    }
    void TearDown() override {
        BoundLuaHostTest::TearDown();
        engine::PointerInput::ResetInjected();
    }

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

    engine::Canvas* canvas = nullptr;
};

}  // namespace liststest
