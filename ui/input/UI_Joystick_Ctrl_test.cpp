// The pan-driven joystick over an overlay canvas (no UI camera: screen and world agree), its pan
// recognizer on the real gesture hub, fingers injected into the engine's input at 100 pixels a
// centimetre.
#include "ui/input/UI_Joystick_Ctrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "ui/input/gestures/Gesmo.h"
#include "ui/input/testing/ControlsLuaFixture.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

class JoystickCtrlTest : public inputtest::ControlsLuaTest {
protected:
    void SetUp() override {
        ControlsLuaTest::SetUp();
        engine::Screen::SetDpi(254.0f);
    }
    // The joystick over the whole screen; its ring (160 wide) at the centre, the knob and the
    // pointer inside the ring. Made inactive so the images are in place when it wakes.
    UI_Joystick_Ctrl* Make(JoystickModeEnum mode) {
        engine::RectTransform* area = Element("Joystick", {300, 300}, {600, 600}, false);
        area->gameObject()->SetActive(false);
        engine::RectTransform* bg = Element("Bg", {}, {160, 160}, false, area);
        engine::RectTransform* fg = Element("Fg", {}, {60, 60}, false, bg);
        engine::RectTransform* point = Element("Point", {}, {10, 10}, false, bg);
        auto* j = area->gameObject()->AddComponent<UI_Joystick_Ctrl>();
        j->Image_Bg = bg->GetComponent<engine::Image>();
        j->Image_Fg = fg->GetComponent<engine::Image>();
        j->Image_Point = point->GetComponent<engine::Image>();
        j->m_eMode = mode;
        area->gameObject()->SetActive(true);
        j->OnJoystickMoveFunc = [this](Vector3 d, float p) { reports.push_back({d, p}); };
        return j;
    }
    // One finger, one frame per point: down at the first, moved through the rest.
    static void Finger(const std::vector<Vector2>& path) {
        engine::Input::InjectTouch(0, TouchPhase::Began, path.front());
        coretest::Frames(1);
        for (std::size_t i = 1; i < path.size(); ++i) {
            engine::Input::InjectTouch(0, TouchPhase::Moved, path[i]);
            coretest::Frames(1);
        }
    }
    static void Lift(Vector2 at) {
        engine::Input::InjectTouch(0, TouchPhase::Ended, at);
        coretest::Frames(1);
    }
    static float Alpha(const engine::Ref<engine::Image>& image) { return image->color().a; }
    static float X(const engine::Ref<engine::Image>& image) { return image->transform()->localPosition().x; }

    struct Report {
        Vector3 direction;
        float power;
    };
    std::vector<Report> reports;
};

// The pan is recognized 0.1 cm (10 pixels) right of the centre; that first step places the ring
// (Free, Follow) and the last point decides the knob.
TEST_F(JoystickCtrlTest, TheKnobStaysInTheRingAndTheBaseFollowsByMode) {
    struct Case {
        const char* what;
        JoystickModeEnum mode;
        Vector2 to;
        float baseX, knobX, knobY, power;
        bool pointerShown;
    };
    const Case cases[] = {
        {"follow: 120 right of the ring, it moves 40 more", JoystickModeEnum::JME_Follow, {430, 300}, 50, 80, 0, 100, false},
        {"free: the ring jumps once, then stays", JoystickModeEnum::JME_Free, {430, 300}, 10, 80, 0, 100, false},
        {"fix: the ring stays", JoystickModeEnum::JME_Fix, {430, 300}, 0, 80, 0, 100, false},
        {"fix: inside the ring, up and right", JoystickModeEnum::JME_Fix, {330, 340}, 0, 30, 40, 62.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        UI_Joystick_Ctrl* j = Make(c.mode);
        EXPECT_EQ(Alpha(j->Image_Bg), 0.0f) << "invisible until a drag";
        Finger({{300, 300}, {310, 300}, c.to});
        EXPECT_TRUE(j->isActive());
        EXPECT_NEAR(X(j->Image_Bg), c.baseX, 1e-3f);
        EXPECT_NEAR(X(j->Image_Fg), c.knobX, 1e-3f);
        EXPECT_NEAR(j->Image_Fg->transform()->localPosition().y, c.knobY, 1e-3f);
        EXPECT_NEAR(j->Power(), c.power, 1e-3f);
        EXPECT_EQ(j->Image_Point->gameObject()->activeSelf(), c.pointerShown);
        ASSERT_FALSE(reports.empty());
        const float len = std::hypot(c.knobX, c.knobY);
        EXPECT_NEAR(reports.back().direction.x, c.knobX / len, 1e-4f);
        EXPECT_NEAR(reports.back().direction.z, c.knobY / len, 1e-4f);
        EXPECT_EQ(reports.back().direction.y, 0.0f);
        EXPECT_GT(Alpha(j->Image_Bg), 0.14f) << "fading in";

        // A finger held still keeps stepping.
        const std::size_t before = reports.size();
        coretest::Frames(2);
        EXPECT_EQ(reports.size(), before + 2);

        // The drag ends: knob home, no direction, the last power kept, no report; faded out.
        Lift(c.to);
        coretest::Frames(40);
        EXPECT_FALSE(j->isActive());
        EXPECT_EQ(X(j->Image_Fg), 0.0f);
        EXPECT_EQ(j->Direction().x, 0.0f);
        EXPECT_NEAR(j->Power(), c.power, 1e-3f);
        EXPECT_EQ(reports.size(), before + 2);
        EXPECT_NEAR(Alpha(j->Image_Bg), 0.0f, 1e-3f);
        EXPECT_FALSE(j->Image_Point->gameObject()->activeSelf());
        engine::Object::Destroy(j->gameObject());
        coretest::Frames(1);
    }
}

TEST_F(JoystickCtrlTest, ADragShorterThanATenthOfACentimetreShowsNothing) {
    UI_Joystick_Ctrl* j = Make(JoystickModeEnum::JME_Follow);
    Finger({{300, 300}, {305, 300}});
    Lift({305, 300});
    EXPECT_FALSE(j->isActive());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Alpha(j->Image_Bg), 0.0f);
}

// The first step of a free joystick puts the ring under the finger: a knob on the centre has no
// direction (not NaN); a ring of no size reports no power.
TEST_F(JoystickCtrlTest, AKnobOnTheCentreOrARingOfNoSizeReportsZeros) {
    UI_Joystick_Ctrl* j = Make(JoystickModeEnum::JME_Free);
    Finger({{300, 300}, {350, 300}});
    EXPECT_NEAR(X(j->Image_Bg), 50.0f, 1e-3f);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().direction.x, 0.0f);
    EXPECT_EQ(reports.back().direction.z, 0.0f);
    EXPECT_EQ(j->Power(), 0.0f);

    j->m_Radium = 0.0f;
    engine::Input::InjectTouch(0, TouchPhase::Moved, {400, 300});
    coretest::Frames(1);
    EXPECT_EQ(j->Power(), 0.0f);
    EXPECT_FALSE(std::isnan(X(j->Image_Fg)));
}

// The recognizer exists only while the component is enabled: disabled, a drag moves nothing.
TEST_F(JoystickCtrlTest, ADisabledJoystickIgnoresDrags) {
    UI_Joystick_Ctrl* j = Make(JoystickModeEnum::JME_Follow);
    j->SetEnabled(false);
    Finger({{300, 300}, {320, 300}, {340, 300}});
    Lift({340, 300});
    EXPECT_TRUE(reports.empty());
    j->SetEnabled(true);
    Finger({{300, 300}, {320, 300}, {340, 300}});
    EXPECT_FALSE(reports.empty());
}

}  // namespace
