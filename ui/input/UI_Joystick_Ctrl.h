#pragma once
// An on-screen joystick driven by a pan recognizer of the gesture hub rather than the UI event
// system, so any drag on the screen moves it. Fades its ring, knob and pointer in when a drag
// starts and out when it ends; reports each step as a direction and a power.
#include <cstdint>
#include <functional>
#include <memory>

#include "base/Event.h"
#include "core/InputManager.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

enum class JoystickModeEnum : std::int32_t { JME_Fix = 0, JME_Free = 1, JME_Follow = 2 };

class UI_Joystick_Ctrl : public engine::Behaviour {
public:
    std::function<void(engine::Vector3, float)> OnJoystickMoveFunc;
    JoystickModeEnum m_eMode = JoystickModeEnum::JME_Follow;
    float m_HideTime = 0.5f;
    engine::Ref<engine::Image> Image_Bg;
    engine::Ref<engine::Image> Image_Fg;
    engine::Ref<engine::Image> Image_Point;
    float m_Radium = 80.0f;

    void SetImage(engine::Image* bg, engine::Image* fg, engine::Image* point);
    const engine::Vector3& Direction() const { return direction_; }
    float Power() const { return power_; }
    bool isActive() const { return isActive_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUp();
    // The creation step (set-up, invisible images, hidden pointer), once the images are there:
    // at creation when the template carries them, else when they are first given.
    void Wake();
    void DragStep(AppFramework::IGestureRecognizer* pan);
    void DragEnd(AppFramework::IGestureRecognizer* pan);
    void MoveKnob(engine::Vector2 screen);
    void MoveBase(const engine::Vector3& by);
    engine::Vector3 ToWorld(engine::Vector2 screen) const;
    static void Fade(const engine::Ref<engine::Image>& image, float from, float to, float duration);

    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Transform> bgTransform;
    engine::Ref<engine::Transform> fgTransform;
    engine::Ref<engine::RectTransform> pointRect;
    engine::Ref<engine::BoxCollider> touchCollider;
    bool woken_ = false;
    bool isActive_ = false;
    engine::Vector3 direction_;
    float power_ = 0.0f;
    std::shared_ptr<GesmoPanRecognizer> panRecognizer;
    base::EventHandle recognized_, completed_;
};
