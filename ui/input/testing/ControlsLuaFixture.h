#pragma once
// The input controls' tests: a real Lua state with the bindings and an overlay canvas (600 × 600,
// scale 1, so UI units are pixels) whose event system injected touches drive.
#include <string>
#include <vector>

#include "bindings/testing/TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/testing/TestSupport.h"
#include "ui/input/JoynaInputManager.h"

namespace inputtest {

// A Lua expression giving the names from `names` that the object `object` cannot write back
// (each read and assigned again), space-separated: an unregistered or read-only variable.
inline std::string UnwritableExpr(const std::string& object, const std::vector<std::string>& names) {
    std::string list;
    for (const auto& n : names) list += "'" + n + "',";
    return "(function() local o, out = " + object + ", {} for _, n in ipairs({" + list +
           "}) do if not pcall(function() o[n] = o[n] end) then out[#out + 1] = n end end "
           "return table.concat(out, ' ') end)()";
}

class ControlsLuaTest : public bindingstest::BoundLuaHostTest {
protected:
    void SetUp() override {
        BoundLuaHostTest::SetUp();
        engine::PointerInput::ResetInjected();
        canvas = engine::uitest::MakePointerCanvas(600, 600);
    }
    void TearDown() override {
        BoundLuaHostTest::TearDown();
        engine::PointerInput::ResetInjected();
        Joyna::JoynaInputManager::ResetForTests();
    }

    // A rectangle of `size` pixels centred at screen point `centre`, with an image that the ray
    // cast hits (or not).
    engine::RectTransform* Element(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                                   bool hit = true, engine::Transform* parent = nullptr) {
        engine::Transform* at = parent ? parent : canvas->transform();
        const engine::Vector2 origin = parent ? engine::Vector2{} : engine::Vector2{300.0f, 300.0f};
        engine::RectTransform* r = engine::uitest::MakeRect(name, at, {0.5f, 0.5f}, {0.5f, 0.5f}, size, centre - origin);
        r->gameObject()->AddComponent<engine::Image>()->SetRaycastTarget(hit);
        return r;
    }

    // One finger: down, each move, each a frame; lifted by Up.
    static void Down(engine::Vector2 at) {
        engine::PointerInput::SetTouch(1, at, true);
        coretest::Frames(1);
    }
    static void Move(engine::Vector2 to) {
        engine::PointerInput::SetTouch(1, to, true);
        coretest::Frames(1);
    }
    static void Up(engine::Vector2 at) {
        engine::PointerInput::SetTouch(1, at, false);
        coretest::Frames(1);
    }

    engine::Canvas* canvas = nullptr;
};

}  // namespace inputtest
