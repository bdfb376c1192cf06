// The joysticks driven by real frames and injected touches, and the input manager that merges
// their axes with the device's.
#include "ui/input/SimpleJoystick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "ui/input/ControlsInstall.h"
#include "ui/input/testing/ControlsLuaFixture.h"

namespace {

using engine::Vector2;
using Joyna::JoynaInputManager;

// Builds joysticks from plain elements and reads back the anchored positions of their images, so a
// test can compare what is displayed with what the input manager reports.
class JoystickTest : public inputtest::ControlsLuaTest {
protected:
    // A pad of 400 × 400 around the screen centre with the base and stick as siblings at its
    // centre; neither image is a ray-cast target, so the pad is the pressed object.
    template <class J = Joyna::SimpleJoystick>
    J* MakeJoystick(const char* name = "Pad") {
        engine::RectTransform* pad = Element(name, {300, 300}, {400, 400});
        engine::RectTransform* base = Element("Base", {}, {100, 100}, false, pad);
        engine::RectTransform* stick = Element("Stick", {}, {40, 40}, false, pad);
        J* j = pad->gameObject()->AddComponent<J>();
        // The images arrive after AddComponent, so the joystick's set-up waits for a later frame,
        // event or offset call. Fields a test changes right after MakeJoystick are therefore in
        // place when set-up reads them.
        j->JoystickBase = base->GetComponent<engine::Image>();
        j->Stick = stick->GetComponent<engine::Image>();
        return j;
    }
    static Vector2 Anchored(const engine::Ref<engine::Image>& image) { return image->rectTransform()->anchoredPosition(); }
};

// Press at the centre, drag past the threshold to a point, hold it there: what the axes, base
// and stick show before the finger lifts.
TEST_F(JoystickTest, DragValuesFollowTheRangeTheBaseAndTheAxisLock) {
    // For each row, h and v are the expected axis values, while baseX and stickX are the
    // horizontal anchored positions while the finger is still held.
    struct Case {
        const char* what;
        bool moveBase;
        Joyna::ControlMovementDirection axes;
        Vector2 to;
        float h, v, baseX, stickX;
    };
    // The default range is 50 and the press is at (300, 300). A finger at (320, 330) is off by
    // (20, 30), which gives 0.4 and 0.6. In the last row the vertical 80 is dropped, leaving 30 /
    // 50 = 0.6.
    const Case cases[] = {
        {"inside the range", true, Joyna::ControlMovementDirection::Both, {320, 330}, 0.4f, 0.6f, 0, 20},
        {"80 right, the base follows by 30", true, Joyna::ControlMovementDirection::Both, {380, 300}, 1, 0, 30, 80},
        {"80 right, the stick stops at 50", false, Joyna::ControlMovementDirection::Both, {380, 300}, 1, 0, 0, 50},
        {"horizontal only", true, Joyna::ControlMovementDirection::Horizontal, {330, 380}, 0.6f, 0, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* j = MakeJoystick();
        j->MoveBase = c.moveBase;
        j->JoystickMoveAxis = c.axes;
        Down({300, 300});
        // This step is 10 long, inside the range, so it does not shift the base, and the next step
        // is measured from the press point again.
        Move({300, 290});  // past the drag threshold
        Move(c.to);
        EXPECT_NEAR(JoynaInputManager::GetAxis("Horizontal"), c.h, 1e-4f);
        EXPECT_NEAR(JoynaInputManager::GetAxis("Vertical"), c.v, 1e-4f);
        EXPECT_NEAR(Anchored(j->JoystickBase).x, c.baseX, 1e-3f);
        EXPECT_NEAR(Anchored(j->Stick).x, c.stickX, 1e-3f);
        Up(c.to);
        EXPECT_EQ(JoynaInputManager::GetAxis("Horizontal"), 0.0f);
        EXPECT_EQ(Anchored(j->JoystickBase).x, 0.0f) << "back at rest";
        // The pad of this case has to be gone before the next one is built at the same place with
        // the same axis names.
        engine::Object::Destroy(j->gameObject());
        coretest::Frames(1);
    }
}

// The finger is 40 from the centre, beyond a range of 0, so the stick is set back to the centre
// and its offset is 0. Multiplied by the stored reciprocal, 0 here, that gives 0; with an infinite
// reciprocal it would give NaN and fail the comparisons.
TEST_F(JoystickTest, ZeroRangeReportsZeroNotNaN) {
    auto* j = MakeJoystick();
    j->MovementRange = 0.0f;
    // With the base fixed, the branch that pulls the stick back is the one under test.
    j->MoveBase = false;
    Down({300, 300});
    Move({300, 290});
    Move({340, 300});
    EXPECT_EQ(JoynaInputManager::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(JoynaInputManager::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(std::isnan(Anchored(j->Stick).x));
}

TEST_F(JoystickTest, CustomJoystickReportsOnlyTheRotatedDirection) {
    auto* j = MakeJoystick<Joyna::CustomJoystick>();
    j->ignorePower = true;
    j->useAngleOffset = true;
    j->AngleOffset = 90.0f;
    Down({300, 300});
    Move({300, 299});
    Move({310, 300});  // a short drag to the right: power 0.2
    EXPECT_NEAR(JoynaInputManager::GetAxis("Horizontal"), 0.0f, 1e-5f);
    // The offset (10, 0) gives (0.2, 0). Turned by 90 degrees it points up, and normalising
    // stretches it to length 1.
    EXPECT_NEAR(JoynaInputManager::GetAxis("Vertical"), 1.0f, 1e-5f);
    Move({300, 300});  // back on the centre: a zero direction stays zero
    EXPECT_EQ(JoynaInputManager::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(JoynaInputManager::GetAxis("Vertical"), 0.0f);
}

// Pan-check mode without permission ignores the finger, yet the press still reaches the button
// beneath through pass-through; a script's SetCanClick(true) lets the joystick react.
TEST_F(JoystickTest, PanCheckModeWaitsForPermissionWhilePassThroughWorks) {
    // Created before the pad, so it lies beneath it in the same place.
    engine::RectTransform* below = Element("Below", {300, 300}, {400, 400});
    below->gameObject()->AddComponent<engine::Button>();
    // The returned pointer is not needed, because the script finds the joystick by the default
    // name Pad.
    MakeJoystick();
    lua->DoString(R"(
        clicks = 0
        local go = OrbitEngine.GameObject.Find('Below')
        go:GetComponent(typeof(OrbitEngine.UI.Button)).onClick:AddListener(function() clicks = clicks + 1 end)
        pad = OrbitEngine.GameObject.Find('Pad'):GetComponent(typeof(Joyna.SimpleJoystick))
        pad.IsPanCheckMode = true
        pad.CanUIPenetrate = true)");
    Down({300, 300});
    Move({300, 290});
    Move({340, 300});
    EXPECT_EQ(JoynaInputManager::GetAxis("Horizontal"), 0.0f);
    // The finger is still down here: the pass-through sends the click along with the press instead
    // of waiting for the release.
    EXPECT_EQ(Eval("clicks"), "1") << "the press passed to the button beneath";
    Up({340, 300});
    // HideOnRelease is off, so no hiding takes the permission back before the next press.
    lua->DoString("pad:SetCanClick(true)");
    Down({300, 300});
    Move({300, 290});
    Move({340, 300});
    // The press snapped the centre to 300, so the finger is 40 away: 40 / 50 = 0.8.
    EXPECT_NEAR(JoynaInputManager::GetAxis("Horizontal"), 0.8f, 1e-4f);
}

// Without snapping the press is a drag step at once, measured from the offset rest position;
// hiding at release takes the pan-check permission back.
TEST_F(JoystickTest, PressWithoutSnapHideOnReleaseAndTheBaseOffset) {
    auto* j = MakeJoystick();
    j->SnapsToFinger = false;
    j->HideOnRelease = true;
    j->IsPanCheckMode = true;
    // The images are already set, so this call first runs the set-up with a zero offset and then
    // adds 10. Start finds the set-up done in the next frame and adds nothing more.
    j->SetBaseImageOffset({10, 0});  // before the first frame: added once all the same
    coretest::Frames(1);
    EXPECT_FALSE(j->Stick->gameObject()->activeSelf()) << "hidden at rest";
    // Has to follow both the switch to pan-check mode, without which the call is ignored, and the
    // set-up, whose hiding clears the permission.
    j->SetCanClick(true);
    Down({330, 300});
    EXPECT_TRUE(j->Stick->gameObject()->activeSelf());
    EXPECT_NEAR(JoynaInputManager::GetAxis("Horizontal"), 0.4f, 1e-4f) << "20 right of the rest at 10";
    // The base stays at its rest position, since the finger is within the range and no snap moved
    // it.
    EXPECT_EQ(Anchored(j->JoystickBase).x, 10.0f);
    Up({330, 300});
    EXPECT_FALSE(j->Stick->gameObject()->activeSelf());
    EXPECT_EQ(Anchored(j->Stick).x, 10.0f);
    // The release hid the joystick and so withdrew the permission. The same press that gave 0.4
    // before now leaves the axis at 0.
    Down({330, 300});
    EXPECT_EQ(JoynaInputManager::GetAxis("Horizontal"), 0.0f) << "permission went with the hiding";
}

TEST_F(JoystickTest, SensitiveJoystickReshapesEachAxisThroughItsCurve) {
    auto* j = MakeJoystick<Joyna::SensitiveJoystick>();
    j->isSensitivity = true;
    // A straight line of slope 0.5 that halves its input, so a reshaped value is easy to tell from
    // a raw one.
    j->SensitivityCurve = engine::AnimationCurve({engine::Keyframe(0, 0, 0.5f, 0.5f), engine::Keyframe(1, 0.5f, 0.5f, 0.5f)});
    Down({300, 300});
    Move({300, 299});
    // The offset (-20, 30) over 50 gives (-0.4, 0.6). Halved by magnitude with the sign kept, the
    // axes read -0.2 and 0.3.
    Move({280, 330});  // (-0.4, 0.6) before the curve
    EXPECT_NEAR(JoynaInputManager::GetAxis("Horizontal"), -0.2f, 1e-4f);
    EXPECT_NEAR(JoynaInputManager::GetAxis("Vertical"), 0.3f, 1e-4f);
}

// A copy of a joystick carries its settings and its images into its creation: the copy's rest
// positions come from its own images.
TEST_F(JoystickTest, ACopyIsCreatedWithItsSettingsAndOwnImages) {
    ui::RegisterInputControls();
    auto* j = MakeJoystick<Joyna::CustomJoystick>();
    j->MovementRange = 25.0f;
    j->AngleOffset = 30.0f;
    j->JoystickMoveAxis = Joyna::ControlMovementDirection::Vertical;
    j->Stick->rectTransform()->SetAnchoredPosition({5, 5});
    auto* copy = engine::Object::Instantiate(j->gameObject(), canvas->transform())->GetComponent<Joyna::CustomJoystick>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->MovementRange, 25.0f);
    EXPECT_EQ(copy->AngleOffset, 30.0f);
    EXPECT_EQ(copy->JoystickMoveAxis, Joyna::ControlMovementDirection::Vertical);
    ASSERT_TRUE(copy->Stick);
    // The copied reference must lead to the stick inside the copy; if it still led to the source's
    // stick, dragging the copy would move the wrong image.
    EXPECT_NE(copy->Stick.get(), j->Stick.get());
    EXPECT_EQ(copy->Stick->transform()->parent(), copy->transform());
    // Removes the source, so the touches below and the axis read afterwards belong to the copy.
    engine::Object::Destroy(j->gameObject());
    coretest::Frames(1);
    Down({300, 300});
    Move({300, 290});
    Move({300, 340});
    // The finger is 40 above the centre. The default range of 50 would give 0.8, so a full 1 shows
    // that the copy was set up with its own range.
    EXPECT_NEAR(JoynaInputManager::GetAxis("Vertical"), 1.0f, 1e-4f) << "range 25";
}

// Two stacked joysticks that both pass events on: the lower one, handed the press, would pass
// it to itself again; it takes the press once instead of recursing.
TEST_F(JoystickTest, StackedPassThroughJoysticksDoNotRecurse) {
    // Creation order decides the stacking: the upper joystick is made second and so takes the
    // touch.
    auto* lower = MakeJoystick("Lower");
    auto* upper = MakeJoystick("Upper");
    lower->CanUIPenetrate = upper->CanUIPenetrate = true;
    engine::RectTransform* below = Element("Below", {300, 300}, {400, 400});
    // Made last, the button would lie on top, so it is moved beneath both joysticks.
    below->SetAsFirstSibling();
    auto* button = below->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick().AddListener([&clicks] { ++clicks; });
    // Upper hands the press to Lower, which starts its own pass. The event still names Upper as
    // the object under the pointer, so the next hit is Lower again, and its passing_ flag makes
    // that second call return at once.
    Down({340, 300});
    EXPECT_NEAR(Anchored(lower->Stick).x, 40.0f, 1e-3f) << "the lower one snapped to the finger";
    Up({340, 300});
    // Lower's pass ended on Lower itself, so neither a press nor a click went further down to the
    // button.
    EXPECT_EQ(clicks, 0) << "the lower joystick stops the pass at itself";
}

// Two virtual axes share a name here: the lookup skips one that reads 0, takes the next, and gives
// way to the device as soon as that has a value of its own.
TEST_F(JoystickTest, TheDeviceAxisWinsThenTheFirstNonZeroVirtualAxis) {
    auto first = std::make_shared<Joyna::VirtualAxis>("Horizontal");
    auto second = std::make_shared<Joyna::VirtualAxis>("Horizontal");
    JoynaInputManager::RegisterVirtualAxis(first);
    JoynaInputManager::RegisterVirtualAxis(second);
    second->Value = 0.5f;
    EXPECT_EQ(JoynaInputManager::GetAxis("Horizontal"), 0.5f) << "the first is 0";
    first->Value = -0.25f;
    // The first axis is no longer 0, so it now hides the 0.5 of the second, and a negative value
    // counts as much as a positive one.
    EXPECT_EQ(JoynaInputManager::GetAxisRaw("Horizontal"), -0.25f);
    engine::Input::SetAxis("Horizontal", 0.75f);
    coretest::Frames(1);
    EXPECT_EQ(JoynaInputManager::GetAxis("Horizontal"), 0.75f);
    // A name only the virtual axes know reads 0 on the device's side; without them it is the
    // device's own error.
    auto pad = std::make_shared<Joyna::VirtualAxis>("PadX");
    JoynaInputManager::RegisterVirtualAxis(pad);
    EXPECT_EQ(JoynaInputManager::GetAxis("PadX"), 0.0f);
    EXPECT_THROW(JoynaInputManager::GetAxis("Rudder"), std::invalid_argument);

    engine::LogCapture log;
    JoynaInputManager::UnregisterVirtualAxis(pad);
    // The first removal succeeds silently. The second finds the name known but the axis gone,
    // which is a different error from the one for a name that was never registered.
    JoynaInputManager::UnregisterVirtualAxis(pad);
    JoynaInputManager::UnregisterVirtualAxis(std::make_shared<Joyna::VirtualAxis>("Rudder"));
    // The name stays known after its last axis has been removed.
    EXPECT_TRUE(JoynaInputManager::AxisExists("PadX")) << "the list stays";
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              (std::vector<std::string>{
                  "Requested axis PadX exists, but there's no such virtual axis that you're trying to unregister",
                  "Trying to unregister an axis Rudder that was never registered"}));
}

// A press or release changes the held state at once, but its edge is reported in the following
// frame and for that frame alone.
TEST_F(JoystickTest, VirtualButtonEdgesShowTheFrameAfter) {
    auto jump = std::make_shared<Joyna::VirtualButton>("Jump");
    auto fire = std::make_shared<Joyna::VirtualButton>("Action");
    JoynaInputManager::RegisterVirtualButton(jump);
    JoynaInputManager::RegisterVirtualButton(fire);
    coretest::Frames(1);
    jump->Press();
    EXPECT_TRUE(JoynaInputManager::GetButton("Jump"));
    // The held state is already true here while the edge is not, so the two queries disagree
    // within the frame of the press.
    EXPECT_FALSE(JoynaInputManager::GetButtonDown("Jump")) << "not in the frame of the press";
    coretest::Frames(1);
    EXPECT_TRUE(JoynaInputManager::GetButtonDown("Jump"));
    coretest::Frames(1);
    EXPECT_FALSE(JoynaInputManager::GetButtonDown("Jump"));
    jump->Release();
    coretest::Frames(1);
    EXPECT_TRUE(JoynaInputManager::GetButtonUp("Jump"));
    EXPECT_FALSE(JoynaInputManager::GetButton("Jump"));
    // The device's own button counts; a name neither knows is simply not pressed.
    engine::Input::PressKey(engine::KeyCode::Space);
    coretest::Frames(1);
    // The virtual Jump was released above, so the true result comes from the device's button.
    EXPECT_TRUE(JoynaInputManager::GetButton("Jump"));
    EXPECT_FALSE(JoynaInputManager::GetButton("Action"));
    EXPECT_FALSE(JoynaInputManager::GetButton("Nothing"));

    engine::LogCapture log;
    JoynaInputManager::UnregisterVirtualButton(std::make_shared<Joyna::VirtualButton>("Nothing"));
    // The name Jump is registered, but with another object. Removal goes by the object and not by
    // the name, hence the second message.
    JoynaInputManager::UnregisterVirtualButton(std::make_shared<Joyna::VirtualButton>("Jump"));
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              (std::vector<std::string>{
                  "Trying to unregister a button that was never registered",
                  "Requested button axis exists, but there's no such virtual button that you're trying to unregister"}));
}

TEST_F(JoystickTest, TheWrappersExposeTheirMembers) {
    EXPECT_EQ(Missing("Joyna.SimpleJoystick",
                      {"SetBaseImageOffset", "SetHideOnReleaseState", "OnDrag", "OnPointerUp", "OnPointerDown",
                       "OnPointerExit", "SetCanClick", "__eq", "__tostring"}),
              "");
    EXPECT_EQ(Missing("Joyna.CustomJoystick", {"OnDrag", "__eq", "__tostring"}), "");
    // The script looks the joystick up by name, so the object just has to exist.
    auto* j = MakeJoystick<Joyna::CustomJoystick>();
    (void)j;
    lua->DoString(R"(
        local j = OrbitEngine.GameObject.Find('Pad'):GetComponent(typeof(Joyna.CustomJoystick))
        j.MovementRange = 80
        j.AngleOffset = 45
        j.ignorePower = true
        j.HideOnRelease = true
        seen = j.MovementRange .. ' ' .. j.AngleOffset .. ' ' .. tostring(j.ignorePower) .. ' ' ..
               tostring(j.HideOnRelease) .. ' ' .. tostring(j.MoveBase) .. ' ' .. tostring(j.SnapsToFinger) .. ' ' ..
               tostring(j.CurrentEventCamera) .. ' ' .. j.partNum .. ' ' .. j.Stick.name)");
    // The first four values are the ones the script wrote. The rest are defaults, a nil camera
    // because no event has arrived yet, and the name of the stick image's object.
    EXPECT_EQ(Eval("seen"), "80 45 true true true true nil 0 Stick");
    lua->DoString("pad = OrbitEngine.GameObject.Find('Pad'):GetComponent(typeof(Joyna.CustomJoystick))");
    // An empty string is expected: the expression is to report no listed member as unwritable,
    // including those CustomJoystick inherits from SimpleJoystick.
    EXPECT_EQ(Eval(inputtest::UnwritableExpr("pad", {"MovementRange", "HideOnRelease", "MoveBase", "SnapsToFinger",
                                                     "JoystickBase", "Stick", "ClickBG", "IsPanCheckMode",
                                                     "CanUIPenetrate", "TouchZone", "CurrentEventCamera",
                                                     "ignorePower", "partNum", "useAngleOffset", "AngleOffset"})),
              "");
}

}  // namespace
