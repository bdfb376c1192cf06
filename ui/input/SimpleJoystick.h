#pragma once
// On-screen joysticks: the stick follows the finger within a range and writes -1..1 into two
// named virtual axes of the input manager.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/input/JoynaInputManager.h"

namespace Joyna {

enum class ControlMovementDirection : std::int32_t { Horizontal = 1, Vertical = 2, Both = 3 };

class SimpleJoystick : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerExitHandler,
                       public engine::IDragHandler {
public:
    engine::Camera* CurrentEventCamera() const { return currentEventCamera_.get(); }
    void SetCurrentEventCamera(engine::Camera* camera) { currentEventCamera_ = camera; }

    float MovementRange = 50.0f;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    bool HideOnRelease = false;
    bool MoveBase = true;
    bool SnapsToFinger = true;
    ControlMovementDirection JoystickMoveAxis = ControlMovementDirection::Both;
    engine::Ref<engine::Image> JoystickBase;
    engine::Ref<engine::Image> Stick;
    engine::Ref<engine::Graphic> ClickBG;  // carried for the scripts
    bool IsPanCheckMode = false;
    bool CanUIPenetrate = false;
    engine::Ref<engine::RectTransform> TouchZone;  // carried for the scripts

    void SetBaseImageOffset(engine::Vector2 offset);
    void SetCanClick(bool value);
    void SetHideOnReleaseState(bool value) { HideOnRelease = value; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    // The axes' current values (0 while no axis exists).
    float horizontalValue() const { return horizontalAxis_ ? horizontalAxis_->Value : 0.0f; }
    float verticalValue() const { return verticalAxis_ ? verticalAxis_->Value : 0.0f; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The stick and axis update of one drag event; the variants reshape the values after it.
    void DragStep(engine::PointerEventData& e);
    void SetAxes(float horizontal, float vertical);

private:
    enum class PassKind { Press, Release, Exit };
    // The rest positions come from the images; a joystick made before its images were set takes
    // them once they are there (its first frame or first event).
    void EnsureSetUp();
    void Hide(bool hidden);
    void Snap(engine::PointerEventData& e);
    void PassThrough(engine::PointerEventData& e, PassKind kind);
    void ReleaseStick(engine::PointerEventData* e);
    void MoveToPointer(engine::RectTransform* rect, engine::PointerEventData& e);
    engine::Camera* EventCamera(engine::PointerEventData& e);
    bool Blocked() const { return IsPanCheckMode && !canClick; }

    engine::Ref<engine::Camera> currentEventCamera_;
    engine::Vector2 baseImageOffset;
    engine::Vector2 initialStickPosition, intermediateStickPosition, initialBasePosition;
    engine::Ref<engine::RectTransform> baseRect, stickRect;
    float oneOverMovementRange = 0.0f;
    std::shared_ptr<VirtualAxis> horizontalAxis_, verticalAxis_;
    bool snappedThisPress = false;
    bool canClick = false;
    bool setUp_ = false;
    bool passing_ = false;  // inside this joystick's own pass-through
};

// Reshapes each axis value a into sign(a) x curve(|a|).
class SensitiveJoystick : public SimpleJoystick {
public:
    bool isSensitivity = false;
    engine::AnimationCurve SensitivityCurve{{engine::Keyframe(0, 0, 1, 1), engine::Keyframe(1, 1, 1, 1)}};
    void OnDrag(engine::PointerEventData& e) override;
};

// With ignorePower, reports only a direction: the value pair, rotated by AngleOffset degrees when
// useAngleOffset, normalised.
class CustomJoystick : public SimpleJoystick {
public:
    bool ignorePower = false;
    std::int32_t partNum = 0;
    bool useAngleOffset = false;
    float AngleOffset = 0.0f;
    void OnDrag(engine::PointerEventData& e) override;
    void Start() override;

private:
    bool quarterParts_ = false;  // nothing reads it
};

}  // namespace Joyna
