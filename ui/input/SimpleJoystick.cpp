/*
 * Turns touches on a pad into two axis values and keeps the stick and base images in step with the
 * finger. Set-up records where the images rest. A press either recentres them under the finger or
 * counts as a drag step, drags measure the stick against the current centre, and a release
 * restores the rest positions and zeroes the axes. Events can also be handed to the UI element
 * beneath. The axis objects are shared with the input manager, which sees new values as soon as
 * they are written.
 */
#include "ui/input/SimpleJoystick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransformUtility.h"

namespace Joyna {
namespace {

// An unset image gives null, which the callers test before they use the rectangle.
engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
    return image ? image->rectTransform() : nullptr;
}

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

// The directions are bit flags: Both is 3, so it contains Horizontal (3 & 1 = 1) and Vertical (3 &
// 2 = 2), while Horizontal alone gives 1 & 2 = 0.
bool Has(ControlMovementDirection axes, ControlMovementDirection one) {
    return (static_cast<std::int32_t>(axes) & static_cast<std::int32_t>(one)) != 0;
}

}  // namespace

void SimpleJoystick::Awake() { EnsureSetUp(); }

// Images assigned after the component was added are not there yet in Awake, so the set-up is tried
// again here.
void SimpleJoystick::Start() { EnsureSetUp(); }

// Does nothing until both images are set, then runs once. setUp_ must be raised before
// SetBaseImageOffset, which calls back into this method and would otherwise recurse without end.
// The reciprocal of the range is taken here, from MovementRange as it stands at that moment.
void SimpleJoystick::EnsureSetUp() {
    if (setUp_ || !JoystickBase || !Stick) return;
    setUp_ = true;
    SetBaseImageOffset(baseImageOffset);
    // A zero range would make every value 0 x infinity: the stick then reports 0.
    oneOverMovementRange = MovementRange != 0.0f ? 1.0f / MovementRange : 0.0f;
    if (HideOnRelease) Hide(true);
}

// The offset is added to where the images are now, so successive calls add up. While the images
// are unset the offset is just stored, and set-up applies it later.
void SimpleJoystick::SetBaseImageOffset(engine::Vector2 offset) {
    EnsureSetUp();  // the creation step comes first, so a script's offset is added once
    baseImageOffset = offset;
    stickRect = RectOf(Stick);
    baseRect = RectOf(JoystickBase);
    if (!stickRect || !baseRect) return;
    initialStickPosition = stickRect->anchoredPosition() + offset;
    intermediateStickPosition = initialStickPosition;
    initialBasePosition = baseRect->anchoredPosition() + offset;
    stickRect->SetAnchoredPosition(initialStickPosition);
    baseRect->SetAnchoredPosition(initialBasePosition);
}

// Permission is recorded only while pan-check mode is on, so the mode has to be switched on first.
void SimpleJoystick::SetCanClick(bool value) {
    if (IsPanCheckMode) canClick = value;
}

// The axis objects are made on the first enabling, with the names set by then, and are reused when
// the component is enabled again.
void SimpleJoystick::OnEnable() {
    if (!horizontalAxis_) horizontalAxis_ = std::make_shared<VirtualAxis>(HorizontalAxisName);
    if (!verticalAxis_) verticalAxis_ = std::make_shared<VirtualAxis>(VerticalAxisName);
    JoynaInputManager::RegisterVirtualAxis(horizontalAxis_);
    JoynaInputManager::RegisterVirtualAxis(verticalAxis_);
}

void SimpleJoystick::OnDisable() {
    JoynaInputManager::UnregisterVirtualAxis(horizontalAxis_);
    JoynaInputManager::UnregisterVirtualAxis(verticalAxis_);
    // Without an event there is nothing to pass on; the call puts the images back and zeroes the
    // axes, so a finger still down leaves no stale value.
    ReleaseStick(nullptr);
}

// Hiding in pan-check mode also withdraws the permission, so a script must grant it again before
// the next press. Showing does not grant it.
void SimpleJoystick::Hide(bool hidden) {
    SetShown(JoystickBase, !hidden);
    SetShown(Stick, !hidden);
    if (hidden && IsPanCheckMode) canClick = false;
}

// Remembers the last camera that was not null. It must run before MoveToPointer, which reads the
// remembered camera and not the event's.
engine::Camera* SimpleJoystick::EventCamera(engine::PointerEventData& e) {
    if (engine::Camera* camera = e.pressEventCamera()) currentEventCamera_ = camera;
    return currentEventCamera_.get();
}

void SimpleJoystick::MoveToPointer(engine::RectTransform* rect, engine::PointerEventData& e) {
    engine::Vector3 world;
    if (rect && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, e.position,
                                                                                 currentEventCamera_.get(), world)) {
        rect->SetPosition(world);
    }
}

// Puts base and stick under the finger and makes that spot the centre for later drags, so a
// snapping press by itself gives no deflection.
void SimpleJoystick::Snap(engine::PointerEventData& e) {
    snappedThisPress = true;
    EventCamera(e);
    MoveToPointer(baseRect.get(), e);
    MoveToPointer(stickRect.get(), e);
    if (stickRect) intermediateStickPosition = stickRect->anchoredPosition();
}

// Hands the event to the first hit listed after the object the pointer is on. That object is found
// by name, so hits sharing the name are skipped with it. With hits Upper, Lower, Below and the
// pointer on Upper, Lower gets the event.
void SimpleJoystick::PassThrough(engine::PointerEventData& e, PassKind kind) {
    engine::EventSystem* system = engine::EventSystem::current();
    if (!CanUIPenetrate || system == nullptr) return;
    std::vector<engine::RaycastResult> hits;
    system->RaycastAll(e, hits);
    const engine::GameObject* self = e.pointerCurrentRaycast.gameObject.get();
    const std::string selfName = self ? self->name() : std::string();
    bool seenSelf = false;
    // The element beneath may pass the event on again; reaching this joystick a second time
    // ends there instead of going round for ever.
    passing_ = true;
    // The destructor clears the flag on each way out, including the return inside the loop and an
    // exception from a handler.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{passing_};
    for (const auto& hit : hits) {
        engine::GameObject* go = hit.gameObject.get();
        if (go == nullptr) continue;
        if (go->name() == selfName) {
            seenSelf = true;
            continue;
        }
        if (!seenSelf) continue;
        using EE = engine::ExecuteEvents;
        switch (kind) {
            case PassKind::Press:
                EE::Execute<engine::IPointerDownHandler>(go, e, EE::pointerDownHandler);
                // The click goes out together with the press, so a button beneath reacts when the
                // finger goes down, not when it lifts.
                EE::Execute<engine::IPointerClickHandler>(go, e, EE::pointerClickHandler);
                break;
            case PassKind::Release:
                EE::Execute<engine::IPointerUpHandler>(go, e, EE::pointerUpHandler);
                break;
            case PassKind::Exit:
                EE::Execute<engine::IPointerExitHandler>(go, e, EE::pointerExitHandler);
                break;
        }
        return;
    }
}

void SimpleJoystick::OnPointerDown(engine::PointerEventData& e) {
    if (passing_) return;
    EnsureSetUp();
    // Passing on comes before the permission check, so a blocked joystick still lets the press
    // through.
    PassThrough(e, PassKind::Press);
    if (Blocked()) return;
    if (SnapsToFinger) {
        Snap(e);
    } else {
        // Goes through the virtual OnDrag, so a variant reshapes the values of the press as well.
        OnDrag(e);
    }
    if (HideOnRelease) Hide(false);
}

void SimpleJoystick::OnPointerUp(engine::PointerEventData& e) {
    if (!passing_) ReleaseStick(&e);
}

// Runs even when the joystick is blocked, so the stick cannot stay deflected. Clearing
// snappedThisPress lets the next press or drag recentre.
void SimpleJoystick::ReleaseStick(engine::PointerEventData* e) {
    if (e) PassThrough(*e, PassKind::Release);
    if (baseRect) baseRect->SetAnchoredPosition(initialBasePosition);
    if (stickRect) stickRect->SetAnchoredPosition(initialStickPosition);
    intermediateStickPosition = initialStickPosition;
    SetAxes(0.0f, 0.0f);
    if (HideOnRelease) Hide(true);
    snappedThisPress = false;
}

void SimpleJoystick::OnPointerExit(engine::PointerEventData& e) {
    if (!passing_) PassThrough(e, PassKind::Exit);
}

void SimpleJoystick::OnDrag(engine::PointerEventData& e) { DragStep(e); }

void SimpleJoystick::SetAxes(float horizontal, float vertical) {
    if (horizontalAxis_) horizontalAxis_->Value = horizontal;
    if (verticalAxis_) verticalAxis_->Value = vertical;
}

void SimpleJoystick::DragStep(engine::PointerEventData& e) {
    EnsureSetUp();
    if (Blocked() || !stickRect || !baseRect) return;
    if (HideOnRelease) Hide(false);
    // Covers a press that was blocked when it landed: if permission arrives while the finger is
    // down, the first drag does the snapping.
    if (SnapsToFinger && !snappedThisPress) Snap(e);
    EventCamera(e);
    MoveToPointer(stickRect.get(), e);

    engine::Vector2 p = stickRect->anchoredPosition();
    // A locked axis is put back to the centre before the length is measured: a finger at (30, 80)
    // with Horizontal leaves (30, 0), which lies within a range of 50.
    if (!Has(JoystickMoveAxis, ControlMovementDirection::Horizontal)) p.x = intermediateStickPosition.x;
    if (!Has(JoystickMoveAxis, ControlMovementDirection::Vertical)) p.y = intermediateStickPosition.y;
    stickRect->SetAnchoredPosition(p);

    const engine::Vector2 d = p - intermediateStickPosition;
    const float length = d.magnitude();
    const engine::Vector2 n = d.normalized();  // zero for a zero offset
    // With range 50 and the finger 80 to the right, the excess is 30. A following base and the
    // centre both move by 30 and the stick stays at 80; otherwise the stick is pulled back to 50.
    // Either way the offset ends at 50 and the axis at 1.
    if (length > MovementRange) {
        if (MoveBase && SnapsToFinger) {
            const engine::Vector2 m = n * (length - MovementRange);
            baseRect->SetAnchoredPosition(baseRect->anchoredPosition() + m);
            intermediateStickPosition += m;
        } else {
            stickRect->SetAnchoredPosition(intermediateStickPosition + n * MovementRange);
        }
    }
    const engine::Vector2 f = stickRect->anchoredPosition() - intermediateStickPosition;
    SetAxes(std::clamp(f.x * oneOverMovementRange, -1.0f, 1.0f), std::clamp(f.y * oneOverMovementRange, -1.0f, 1.0f));
}

void SensitiveJoystick::OnDrag(engine::PointerEventData& e) {
    DragStep(e);
    if (!isSensitivity) return;
    // The curve is looked up with the magnitude, and the sign is put back afterwards, so it needs
    // to be defined for 0 to 1 only.
    auto shape = [this](float a) { return (a < 0.0f ? -1.0f : 1.0f) * SensitivityCurve.Evaluate(std::fabs(a)); };
    SetAxes(shape(horizontalValue()), shape(verticalValue()));
}

void CustomJoystick::Start() {
    SimpleJoystick::Start();
    quarterParts_ = partNum > 0 && partNum % 4 == 0;
}

void CustomJoystick::OnDrag(engine::PointerEventData& e) {
    if (!gameObject()->activeInHierarchy()) return;
    DragStep(e);
    if (!ignorePower) return;
    engine::Vector2 v{horizontalValue(), verticalValue()};
    if (useAngleOffset && AngleOffset != 0.0f) {
        const float r = AngleOffset * 0.017453292f;
        // Both components are computed from the old v before the assignment. At 90 degrees (0.2,
        // 0) becomes (0, 0.2), and normalising makes it (0, 1).
        v = {v.x * std::cos(r) - v.y * std::sin(r), v.y * std::cos(r) + v.x * std::sin(r)};
    }
    v = v.normalized();
    SetAxes(v.x, v.y);
}

}  // namespace Joyna
