/*
 * Declares behaviours that are set up through public fields and then run by engine callbacks. The
 * private references are filled in Awake or Start, so fields read there have to be set before the
 * first frame. An empty target means that the behaviour looks for one on its own object or, for
 * the slider colours, among the slider's children.
 */
#pragma once
// Small template components that animate or react to pointer events without any script.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "runtime/tweens/uTweener.h"

namespace uTools {

// One value for each callback of uIPointHandler; uPlayTween compares them with its trigger field.
enum class Trigger : std::int32_t { OnPointerEnter = 0, OnPointerDown = 1, OnPointerClick = 2, OnPointerUp = 3, OnPointerExit = 4 };

// The five pointer callbacks in one interface.
class uIPointHandler : public engine::IPointerEnterHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerClickHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerExitHandler {};

// Each pointer callback goes through Fire, which calls Play only for the chosen trigger.
class uPlayTween : public engine::Behaviour, public uIPointHandler {
public:
    void Start() override;
    void OnPointerEnter(engine::PointerEventData&) override { Fire(Trigger::OnPointerEnter); }
    void OnPointerDown(engine::PointerEventData&) override { Fire(Trigger::OnPointerDown); }
    void OnPointerClick(engine::PointerEventData&) override { Fire(Trigger::OnPointerClick); }
    void OnPointerUp(engine::PointerEventData&) override { Fire(Trigger::OnPointerUp); }
    void OnPointerExit(engine::PointerEventData&) override { Fire(Trigger::OnPointerExit); }
    // Can also be called directly, and then the trigger is not checked.
    void Play();

    // Read in Start; assigning another object later does not change which tweens are played.
    engine::Ref<engine::GameObject> tweenTarget;
    Direction playDirection = Direction::Forward;
    Trigger trigger = Trigger::OnPointerClick;
    int tweenGroup = 0;
    // Read in Start only, when the tweens are collected.
    bool inCludeChildren = false;

private:
    void Fire(Trigger t) {
        if (t == trigger) Play();
    }
    // Filled by Start, so Play does nothing before that. Entries can become empty and are checked
    // on use.
    std::vector<engine::Ref<uTweener>> tweens_;
};

// Release and exit both go back to the rest scale, so a button released with the pointer still
// over it does not return to the enter scale.
class uButtonScale : public engine::Behaviour, public uIPointHandler {
public:
    void Start() override;
    void OnPointerEnter(engine::PointerEventData&) override { ScaleTo(enter); }
    void OnPointerDown(engine::PointerEventData&) override { ScaleTo(down); }
    void OnPointerClick(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override { ScaleTo(restScale_); }
    void OnPointerExit(engine::PointerEventData&) override { ScaleTo(restScale_); }

    engine::Ref<engine::RectTransform> tweenTarget;
    // enter and down are absolute scales, not factors: a button resting at 0.5 grows to 1.1 on
    // enter.
    engine::Vector3 enter{1.1f, 1.1f, 1.1f};
    engine::Vector3 down{1.05f, 1.05f, 1.05f};
    float duration = 0.2f;

private:
    void ScaleTo(const engine::Vector3& s);
    // Stays at one until Start reads the target's own scale.
    engine::Vector3 restScale_ = engine::Vector3::one();
};

// Has no Start: an empty target is filled with the object's own rectangle on the first drag.
class uDragObject : public engine::Behaviour, public engine::IDragHandler {
public:
    void OnDrag(engine::PointerEventData& eventData) override;

    engine::Ref<engine::RectTransform> target;
};

// Shows one list of objects while the own toggle is on and the other while it is off.
class ToggleActiveObjects : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnClick(bool isOn);

    // Entries may be empty in both lists; OnClick skips them.
    std::vector<engine::Ref<engine::GameObject>> actives;
    std::vector<engine::Ref<engine::GameObject>> inactives;

private:
    // Stays empty when the object has no Toggle; then nothing is subscribed and Start changes
    // nothing.
    engine::Ref<engine::Toggle> toggle_;
};

// Tints an image along a colour ramp as the own slider moves.
class uSliderColors : public engine::Behaviour {
public:
    void Start() override;
    void OnValueChanged(float v);

    engine::Ref<engine::Image> target;
    // Evenly spaced stops: three colours sit at 0, 0.5 and 1. An empty list leaves the image
    // untouched.
    std::vector<engine::Color> colors;

private:
    engine::Ref<engine::Slider> slider_;
};

}  // namespace uTools
