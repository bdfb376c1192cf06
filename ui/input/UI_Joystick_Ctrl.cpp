/*
 * Drives an on-screen joystick from a pan gesture: the images fade in when the pan begins, the
 * knob follows the finger within a radius, and direction and power go to a callback. Enabling
 * registers the recognizer, whose recognized event runs DragStep and through it MoveKnob, and
 * whose completion runs DragEnd; disabling undoes this. Setup needs a background image, so Wake is
 * tried from SetImage, Awake and OnEnable and does its work once, on the first try that finds one.
 */
#include "ui/input/UI_Joystick_Ctrl.h"

#include <cmath>

#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "runtime/tweens/ValueTweens.h"
#include "ui/input/gestures/Gesmo.h"
#include "ui/core/UIManager.h"

void UI_Joystick_Ctrl::SetImage(engine::Image* bg, engine::Image* fg, engine::Image* point) {
    Image_Bg = bg;
    Image_Fg = fg;
    Image_Point = point;
    // Called directly because Wake returns at once after its first success; images given later
    // still get their transforms and collider size this way.
    SetUp();
    Wake();
}

void UI_Joystick_Ctrl::SetUp() {
    if (Image_Bg) {
        bgTransform = Image_Bg->transform();
        touchCollider = GetComponent<engine::BoxCollider>();
        if (!touchCollider) touchCollider = gameObject()->AddComponent<engine::BoxCollider>();
        engine::Transform* parent = Image_Bg->transform()->parent();
        // The collider takes the size of the background's parent rectangle, not of the background
        // itself; without a RectTransform parent its size is left alone.
        if (auto* area = parent ? dynamic_cast<engine::RectTransform*>(parent) : nullptr) {
            touchCollider->SetSize({area->rect().width, area->rect().height, 0.0f});
        }
    }
    if (Image_Fg) fgTransform = Image_Fg->transform();
    if (Image_Point) pointRect = Image_Point->rectTransform();
}

void UI_Joystick_Ctrl::Awake() {
    uiCamera = UIManager::UICamera();
    Wake();
}

void UI_Joystick_Ctrl::Wake() {
    if (woken_ || !Image_Bg) return;
    woken_ = true;
    SetUp();
    Fade(Image_Bg, 0.0f, 0.0f, 0.0f);
    Fade(Image_Fg, 0.0f, 0.0f, 0.0f);
    if (Image_Point) Image_Point->gameObject()->SetActive(false);
}

void UI_Joystick_Ctrl::OnEnable() {
    Wake();
    if (panRecognizer) return;
    panRecognizer = std::make_shared<GesmoPanRecognizer>(0.1f);
    panRecognizer->MoveIsCheckStationary = true;  // a finger held still keeps stepping
    recognized_ = panRecognizer->gestureRecognizedEvent.Subscribe([this](auto* pan) { DragStep(pan); });
    completed_ = panRecognizer->gestureCompleteEvent.Subscribe([this](auto* pan) { DragEnd(pan); });
    Gesmo::addGestureRecognizer(panRecognizer);
}

void UI_Joystick_Ctrl::OnDisable() {
    if (!panRecognizer) return;
    // The handlers capture this, so they must be detached before the object can go away.
    panRecognizer->gestureRecognizedEvent.Unsubscribe(recognized_);
    panRecognizer->gestureCompleteEvent.Unsubscribe(completed_);
    Gesmo::removeGestureRecognizer(panRecognizer);
    panRecognizer.reset();
}

void UI_Joystick_Ctrl::Fade(const engine::Ref<engine::Image>& image, float from, float to, float duration) {
    if (!image) return;
    uTools::uTweenAlpha::Begin(image->gameObject(), from, to, duration == 0.0f ? 0.001f : duration, 0.0f);
}

engine::Vector3 UI_Joystick_Ctrl::ToWorld(engine::Vector2 screen) const {
    // Without a UI camera the canvas is an overlay, whose world space is the screen.
    if (!uiCamera) return {screen.x, screen.y, 0.0f};
    return uiCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

void UI_Joystick_Ctrl::MoveBase(const engine::Vector3& by) {
    if (bgTransform) bgTransform->SetLocalPosition(bgTransform->localPosition() + by);
    if (touchCollider) touchCollider->SetCenter(touchCollider->center() + by);
}

void UI_Joystick_Ctrl::DragStep(AppFramework::IGestureRecognizer* pan) {
    if (!bgTransform) return;
    if (!isActive_) {
        const engine::Vector3 world = ToWorld(pan->touchLocation());
        if (m_eMode == JoystickModeEnum::JME_Free || m_eMode == JoystickModeEnum::JME_Follow) {
            // The touch in the background's own space is its offset from the background's origin,
            // so adding it brings the base under the finger; other modes leave the base in place.
            MoveBase(bgTransform->InverseTransformPoint({world.x, world.y, 0.0f}));
        }
        Fade(Image_Bg, 0.15f, 1.0f, m_HideTime);
        Fade(Image_Fg, 0.15f, 1.0f, m_HideTime);
        Fade(Image_Point, 0.15f, 1.0f, m_HideTime);
        isActive_ = true;
    }
    // The primary touch where there is one, as the engine's pointer position follows it.
    const engine::Vector3 mouse = engine::Input::mousePosition();
    MoveKnob(engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Vector2{mouse.x, mouse.y});
}

void UI_Joystick_Ctrl::MoveKnob(engine::Vector2 screen) {
    const engine::Vector3 local = bgTransform->InverseTransformPoint(ToWorld(screen));
    engine::Vector2 v{local.x, local.y};
    const float length = v.magnitude();
    // With m_Radium 50 and the finger 80 to the right, v becomes (50, 0); in follow mode the base
    // also moves 30 to the right, closing the gap to the finger.
    if (length > m_Radium) {
        if (m_eMode == JoystickModeEnum::JME_Follow) {
            const engine::Vector2 excess = v.normalized() * (length - m_Radium);
            MoveBase({excess.x, excess.y, 0.0f});
        }
        v = v.normalized() * m_Radium;
    }
    if (fgTransform) fgTransform->SetLocalPosition({v.x, v.y, 0.0f});
    const float distance = v.magnitude();
    if (Image_Point) {
        if (v.x == 0.0f || v.y == 0.0f) {
            Image_Point->gameObject()->SetActive(false);
        } else {
            if (pointRect) {
                pointRect->SetSizeDelta({distance, pointRect->sizeDelta().y});
                // The width spans the distance from centre to knob and the height is kept; for v
                // (30, 30) atan2 gives 45 degrees and the image is turned to -135.
                pointRect->SetLocalEulerAngles({0.0f, 0.0f, std::atan2(v.y, v.x) * 180.0f / 3.1415927f - 180.0f});
            }
            if (!Image_Point->gameObject()->activeSelf()) Image_Point->gameObject()->SetActive(true);
        }
    }
    const engine::Vector2 n = v.normalized();  // zero for a knob on the centre
    // The vertical axis goes into z: with m_Radium 100, v (30, 40) gives direction (0.6, 0, 0.8)
    // and power 50.
    direction_ = {n.x, 0.0f, n.y};
    // A ring of no size has no power to report rather than infinity.
    power_ = m_Radium != 0.0f ? distance * 100.0f / m_Radium : 0.0f;
    if (OnJoystickMoveFunc) OnJoystickMoveFunc(direction_, power_);
}

void UI_Joystick_Ctrl::DragEnd(AppFramework::IGestureRecognizer*) {
    // If the pan completes with no DragStep before it, nothing was faded in, so there is nothing
    // to undo.
    if (!isActive_) return;
    isActive_ = false;
    if (fgTransform) fgTransform->SetLocalPosition({});
    direction_ = {};
    Fade(Image_Bg, 0.15f, 0.0f, m_HideTime);
    Fade(Image_Fg, 0.15f, 0.0f, m_HideTime);
    if (Image_Point) Image_Point->gameObject()->SetActive(false);
}
