#include "core/InputManager.h"

#include <gtest/gtest.h>

#include "core/testing/TestSupport.h"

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
    StandInGestureHub& hub = StandInGestureHub::Instance();
    InputManager* input = engine::GameObject::Create("GameManager")->AddComponent<InputManager>();
};

TEST_F(InputManagerTest, BothRecognizersAreRegisteredOnceFromCreation) {
    EXPECT_EQ(hub.registered.size(), 2u);
    input->SetEnableTap(true);
    EXPECT_EQ(hub.registered.size(), 2u);
    input->SetEnableTap(false);
    input->SetEnableTap(false);
    EXPECT_EQ(hub.registered.size(), 1u);

    // A reset swaps the registered recognizers for the new ones; the switched-off one stays off.
    input->ResetInputManager();
    ASSERT_EQ(hub.registered.size(), 1u);
    EXPECT_EQ(hub.registered[0].get(), input->panRecognizer());
}

TEST_F(InputManagerTest, ReceiversAreSubscribedOnceAndFollowAReset) {
    Receiver r, stranger;
    input->AddReceiver(&r);
    input->AddReceiver(&r);
    input->RemoveReceiver(&stranger);
    input->tapRecognizer()->gestureRecognizedEvent.Raise(input->tapRecognizer());
    EXPECT_EQ(r.taps, 1);
    input->ResetInputManager();
    input->tapRecognizer()->gestureRecognizedEvent.Raise(input->tapRecognizer());
    input->panRecognizer()->gestureRecognizedEvent.Raise(input->panRecognizer());
    input->panRecognizer()->gestureCompleteEvent.Raise(input->panRecognizer());
    EXPECT_EQ(r.taps, 2);
    EXPECT_EQ(r.pans, 1);
    EXPECT_EQ(r.panEnds, 1);
    input->RemoveReceiver(&r);
    input->tapRecognizer()->gestureRecognizedEvent.Raise(input->tapRecognizer());
    EXPECT_EQ(r.taps, 2);
}

}  // namespace
