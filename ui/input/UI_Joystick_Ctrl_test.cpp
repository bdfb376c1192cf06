// The pan-driven joystick over an overlay canvas (no UI camera: screen and world agree), its
// pan recognizer taken from the hub, the finger injected into the engine's input.
#include "ui/input/UI_Joystick_Ctrl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/InputManager.h"
#include "engine/app/Input.h"
#include "ui/input/testing/ControlsLuaFixture.h"

namespace {

using AppFramework::StandInGestureHub;
using AppFramework::StandInGestureRecognizer;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

class JoystickCtrlTest : public inputtest::ControlsLuaTest {
protected:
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
    static StandInGestureRecognizer* Pan() { return StandInGestureHub::Instance().Registered(StandInGestureRecognizer::Kind::Pan); }
    // The finger down at the centre and moved to `to`; the pan reports one step there.
    static void Step(Vector2 to) {
        engine::Input::InjectTouch(0, TouchPhase::Began, {300, 300});
        coretest::Frames(1);
        engine::Input::InjectTouch(0, TouchPhase::Moved, to);
        coretest::Frames(1);
        Pan()->location = {300, 300};
        Pan()->gestureRecognizedEvent.Raise(Pan());
    }
    static float Alpha(const engine::Ref<engine::Image>& image) { return image->color().a; }

    struct Report {
        Vector3 direction;
        float power;
    };
    std::vector<Report> reports;
};

TEST_F(JoystickCtrlTest, TheKnobStaysInTheRingAndTheBaseFollowsByMode) {
    struct Case {
        const char* what;
        JoystickModeEnum mode;
        Vector2 to;
        float baseX, knobX, knobY, power;
        bool pointerShown;
    };
    const Case cases[] = {
        {"follow: 120 right, the base moves 40", JoystickModeEnum::JME_Follow, {420, 300}, 40, 80, 0, 100, false},
        {"fix: 120 right, the base stays", JoystickModeEnum::JME_Fix, {420, 300}, 0, 80, 0, 100, false},
        {"inside the ring, up and right", JoystickModeEnum::JME_Fix, {330, 340}, 0, 30, 40, 62.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        UI_Joystick_Ctrl* j = Make(c.mode);
        EXPECT_EQ(Alpha(j->Image_Bg), 0.0f) << "invisible until a drag";
        Step(c.to);
        EXPECT_NEAR(j->Image_Bg->transform()->localPosition().x, c.baseX, 1e-3f);
        EXPECT_NEAR(j->Image_Fg->transform()->localPosition().x, c.knobX, 1e-3f);
        EXPECT_NEAR(j->Image_Fg->transform()->localPosition().y, c.knobY, 1e-3f);
        EXPECT_NEAR(j->Power(), c.power, 1e-3f);
        EXPECT_EQ(j->Image_Point->gameObject()->activeSelf(), c.pointerShown);
        ASSERT_EQ(reports.size(), 1u);
        const float len = std::hypot(c.knobX, c.knobY);
        EXPECT_NEAR(reports[0].direction.x, c.knobX / len, 1e-4f);
        EXPECT_NEAR(reports[0].direction.z, c.knobY / len, 1e-4f);
        EXPECT_EQ(reports[0].direction.y, 0.0f);
        EXPECT_NEAR(Alpha(j->Image_Bg), 0.15f, 1e-3f) << "the fade in starts";

        // The drag ends: knob home, no direction, the last power kept, no report; fading out.
        Pan()->gestureCompleteEvent.Raise(Pan());
        engine::Input::InjectTouch(0, TouchPhase::Ended, c.to);
        coretest::Frames(40);
        EXPECT_FALSE(j->isActive());
        EXPECT_EQ(j->Image_Fg->transform()->localPosition().x, 0.0f);
        EXPECT_EQ(j->Direction().x, 0.0f);
        EXPECT_NEAR(j->Power(), c.power, 1e-3f);
        EXPECT_EQ(reports.size(), 1u);
        EXPECT_LT(Alpha(j->Image_Bg), 0.15f);
        EXPECT_FALSE(j->Image_Point->gameObject()->activeSelf());
        engine::Object::Destroy(j->gameObject());
        coretest::Frames(1);
        EXPECT_EQ(Pan(), nullptr) << "the recognizer leaves the hub with the component";
    }
}

// Free mode puts the ring under the finger: a knob on the centre has no direction (not NaN),
// and a ring of no size reports no power.
TEST_F(JoystickCtrlTest, AKnobOnTheCentreOrARingOfNoSizeReportsZeros) {
    UI_Joystick_Ctrl* j = Make(JoystickModeEnum::JME_Free);
    engine::Input::InjectTouch(0, TouchPhase::Began, {350, 300});
    coretest::Frames(1);
    Pan()->location = {350, 300};
    Pan()->gestureRecognizedEvent.Raise(Pan());
    EXPECT_NEAR(j->Image_Bg->transform()->localPosition().x, 50.0f, 1e-3f);
    EXPECT_EQ(j->Direction().x, 0.0f);
    EXPECT_EQ(j->Direction().z, 0.0f);
    EXPECT_EQ(j->Power(), 0.0f);

    j->m_Radium = 0.0f;
    engine::Input::InjectTouch(0, TouchPhase::Moved, {400, 300});
    coretest::Frames(1);
    Pan()->gestureRecognizedEvent.Raise(Pan());
    EXPECT_EQ(j->Power(), 0.0f);
    EXPECT_FALSE(std::isnan(j->Image_Fg->transform()->localPosition().x));
}

TEST_F(JoystickCtrlTest, TheRecognizerIsThereOnlyWhileEnabled) {
    UI_Joystick_Ctrl* j = Make(JoystickModeEnum::JME_Follow);
    ASSERT_NE(Pan(), nullptr);
    EXPECT_FLOAT_EQ(Pan()->minDistanceCm, 0.1f);
    j->SetEnabled(false);
    EXPECT_EQ(Pan(), nullptr);
    j->SetEnabled(true);
    EXPECT_NE(Pan(), nullptr);
}

}  // namespace
