// The input manager on the real gesture hub: its tap and pan registered, receivers reached by
// real touches; and without a hub it holds nothing.
#include "core/InputManager.h"

#include <gtest/gtest.h>

#include "core/testing/TestSupport.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "ui/input/gestures/Gesmo.h"
#include "ui/input/gestures/GesmoGestureHub.h"

using namespace AppFramework;

namespace {

struct Receiver : InputManager::IInputReceiver {
    int taps = 0, pans = 0, panEnds = 0;
    void OnGestureTap(IGestureRecognizer*) override { ++taps; }
    void OnGesturePan(IGestureRecognizer*) override { ++pans; }
    void OnGesturePanComplete(IGestureRecognizer*) override { ++panEnds; }
};

class InputManagerTest : public coretest::CoreTest {
protected:
    // The hub has to be installed before the component is added, because Awake looks it up then;
    // otherwise the manager would have no recognizers until a reset.
    void SetUp() override {
        CoreTest::SetUp();
        engine::SetUpEngine();
        engine::Screen::SetDpi(254.0f);  // 100 pixels a centimetre
        ui::InstallGestures();
        input = engine::GameObject::Create("GameManager")->AddComponent<InputManager>();
    }
    static const auto& registered() { return Gesmo::instance()->gestureRecognizers(); }
    static void Tap() {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, {100, 100});
        // Touch-down and lift get a frame each, so the gesture code sees them as separate steps.
        coretest::Frames(1);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {100, 100});
        coretest::Frames(1);
    }
    // Farther than the tap's 5 cm, so it is only a pan.
    static void Pan() {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, {100, 100});
        coretest::Frames(1);
        // The move covers 600 pixels, which is 6 cm at 100 pixels a centimetre: past the pan's
        // minimum of 0.5 and the tap's limit of 5.
        engine::Input::InjectTouch(0, engine::TouchPhase::Moved, {700, 100});
        coretest::Frames(1);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {700, 100});
        coretest::Frames(1);
    }
    InputManager* input = nullptr;
};

TEST_F(InputManagerTest, BothRecognizersAreRegisteredOnceFromCreation) {
    EXPECT_EQ(registered().size(), 2u);
    // Awake has already switched the tap on, so this call must change nothing.
    input->SetEnableTap(true);
    EXPECT_EQ(registered().size(), 2u);
    input->SetEnableTap(false);
    input->SetEnableTap(false);
    EXPECT_EQ(registered().size(), 1u);

    // A reset swaps the registered recognizers for the new ones; the switched-off one stays off.
    input->ResetInputManager();
    // Stops the test here on a wrong count, as the next line reads element 0.
    ASSERT_EQ(registered().size(), 1u);
    EXPECT_EQ(registered()[0].get(), input->panRecognizer());
}

TEST_F(InputManagerTest, ReceiversAreSubscribedOnceAndFollowAReset) {
    Receiver r, stranger;
    input->AddReceiver(&r);
    // If the second add were not ignored, the single tap below would count as two.
    input->AddReceiver(&r);
    // Removing a receiver that was never added must leave the others subscribed.
    input->RemoveReceiver(&stranger);
    Tap();
    EXPECT_EQ(r.taps, 1);
    input->ResetInputManager();
    // The recognizers are new by now, yet the receiver is reached without being added again. The
    // pan that follows must not count as a tap, so taps stays at 2.
    Tap();
    Pan();
    EXPECT_EQ(r.taps, 2);
    EXPECT_EQ(r.pans, 1);
    EXPECT_EQ(r.panEnds, 1);
    input->RemoveReceiver(&r);
    // The tap is still recognized, but the removed receiver no longer hears of it.
    Tap();
    EXPECT_EQ(r.taps, 2);
}

TEST_F(InputManagerTest, WithoutAHubTheManagerHoldsNoRecognizers) {
    // Cleared before the component is added, since Awake reads it. The manager made in SetUp keeps
    // the recognizers it already holds.
    InputManager::Hub() = nullptr;
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<InputManager>();
    Receiver r;
    bare->AddReceiver(&r);
    // This and the calls around it take the early returns for missing recognizers; using the null
    // hub in one of them would crash the test.
    bare->SetEnablePan(false);
    bare->ResetInputManager();
    EXPECT_EQ(bare->tapRecognizer(), nullptr);
    EXPECT_EQ(bare->panRecognizer(), nullptr);
    bare->RemoveReceiver(&r);
}

}  // namespace
