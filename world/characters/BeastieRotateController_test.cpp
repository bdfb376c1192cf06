// Turning a shown creature by dragging across it: armed only by a touch that began on the model.
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "ui/input/gestures/testing/GestureTest.h"
#include "world/characters/ShowCharacterModel.h"

namespace {

// Fixture with a tagged main camera at the origin, a model five units along z and a controller
// told to rotate it. Drag plays one whole touch and returns the yaw change of its last step.
class BeastieRotateTest : public gesturetest::GestureTest {
protected:
    void SetUp() override {
        GestureTest::SetUp();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        model = engine::GameObject::Create("Beastie");
        model->transform()->SetPosition({0.0f, 0.0f, 5.0f});
        // The collider sits on a child, so the tests cover touches that hit a part below the
        // rotated object.
        auto* body = engine::GameObject::Create("Body");
        body->transform()->SetParent(model->transform(), false);
        body->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
        ctrl = engine::GameObject::Create("Screen")->AddComponent<BeastieRotateController>();
        ctrl->rotateGameObject = model;
        Frame();
    }
    float Yaw() const { return model->transform()->eulerAngles().y; }
    // Down at `from`, then one step to `to` after the pan has begun; the yaw change of that step.
    float Drag(engine::Vector2 from, float step) {
        Down(0, from);
        Frame();
        Move(0, {from.x + 60.0f, from.y});
        Frame();
        // Read after the first 60 pixels have started the pan, so what they turned is left out of
        // the result.
        const float before = Yaw();
        Move(0, {from.x + 60.0f + step, from.y});
        Frame();
        // The wrapped difference is needed as euler angles jump at 360: from 10 to 330 counts as
        // -40, not 320.
        const float turned = engine::Mathf::DeltaAngle(before, Yaw());
        Up(0, {from.x + 60.0f + step, from.y});
        Frame();
        engine::Input::ResetInputAxes();
        Frame();
        return turned;
    }

    engine::GameObject* model = nullptr;
    BeastieRotateController* ctrl = nullptr;
};

TEST_F(BeastieRotateTest, ADragThatBeganOnTheModelTurnsIt) {
    struct Case { const char* name; engine::Vector2 from; float step; float turned; };
    // The expected turn is -0.4 degrees per pixel: 100 gives -40 and -50 gives 20. The third case
    // starts off the model and must not move it.
    for (const Case& c : {Case{"right", {600.0f, 360.0f}, 100.0f, -40.0f}, Case{"left", {600.0f, 360.0f}, -50.0f, 20.0f},
                          Case{"began beside it", {50.0f, 50.0f}, 100.0f, 0.0f}}) {
        EXPECT_NEAR(Drag(c.from, c.step), c.turned, 0.01f) << c.name;
        EXPECT_FALSE(ctrl->IsTouchOnModel()) << "the end of the touch disarms";
    }
}

TEST_F(BeastieRotateTest, DisabledItHoldsNoRecognizersAndWithoutAMainCameraNothingArms) {
    ctrl->SetEnabled(false);
    EXPECT_NEAR(Drag({600.0f, 360.0f}, 100.0f), 0.0f, 0.01f);
    // Enabled again before the camera goes, so the second zero comes from the missing camera and
    // not from the disabled controller. The same drag turns the model by -40 in the test above.
    ctrl->SetEnabled(true);
    engine::Object::DestroyImmediate(engine::Camera::main()->gameObject());
    EXPECT_NEAR(Drag({600.0f, 360.0f}, 100.0f), 0.0f, 0.01f);
}

}  // namespace
