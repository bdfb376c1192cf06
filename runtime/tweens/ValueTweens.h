/*
 * Turns the eased factor from uTweener into a value on a transform or UI component. A static Begin
 * starts a tween and returns it; options such as tweenType or ShowWord are fields set afterwards.
 * On a sample, uTweener clamps the raw factor to 0..1, eases it and calls ApplyFactor, which works
 * out the value and writes it; uTweenFloat and uTweenVector3 are computed inside the tween's own
 * state. Easing may carry the factor past 1, so a value can overshoot its end point.
 */
#pragma once
// The value tweens: each writes one property of its object (alpha, colour, position, scale, size,
// fill, layout size, or a number or word shown in a text).
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "runtime/tweens/uTweener.h"

namespace uTools {

// The graphic components of an object (its whole active subtree when asked), taken once: a frame
// only walks the list, allocating nothing.
class GraphicList {
public:
    bool taken() const { return taken_; }
    // Takes the list from the object; without one it stays untaken.
    void Take(engine::GameObject* go, bool includeChildren);
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& r : items_) {
            // A reference that no longer resolves gives null and is skipped, so a graphic may go
            // away while the tween runs.
            if (auto* g = r.get()) f(g);
        }
    }

private:
    std::vector<engine::Ref<engine::Graphic>> items_;
    bool taken_ = false;
};

// Fades an object through its CanvasGroup once Start has run, or else through its graphics. From 1
// to 0, a factor of 0.25 writes 1 + (0 - 1) * 0.25 = 0.75.
class uTweenAlpha final : public uTween<float> {
public:
    static uTweenAlpha* Begin(engine::GameObject* go, float from, float to, float duration, float delay);
    // Replaces uTweener::Start, which takes a step through Advance, so that step happens at start
    // only if this override passes the call on.
    void Start() override;
    float value() const override { return alphaValue_; }
    void SetValue(const float& a) override;

    bool includeChildren = false;

protected:
    void ApplyFactor(float v, bool finished) override;

private:
    bool useCanvasGroup_ = false;
    float alphaValue_ = 0.0f;
    GraphicList graphics_;
    engine::Ref<engine::CanvasGroup> canvasGroup_;
};

class uTweenFloat final : public uTween<float> {
public:
    // Makes SampleAt store from + (to - from) * v in the state without calling ApplyFactor, so a
    // change to ApplyFactor alone does not alter a sample. From 2 to 4 at 0.5 this stores 3.
    uTweenFloat() { state().inPlace = TweenState::InPlace::Float; }
    static uTweenFloat* Begin(engine::GameObject* go, float from, float to, float duration, float delay);

protected:
    void ApplyFactor(float v, bool finished) override;
};

class uTweenColor final : public uTween<engine::Color> {
public:
    uTweenColor() { Current() = engine::Color::white(); }
    static uTweenColor* Begin(engine::GameObject* go, const engine::Color& from, const engine::Color& to,
                              float duration, float delay);
    void SetValue(const engine::Color& c) override;

    engine::Ref<engine::GameObject> target;
    bool includeChildren = false;

protected:
    // An easing that passes 1 must not push a channel out of range: from black to white,
    // easeOutBack at 0.8 leaves red at 1 or below.
    void ApplyFactor(float v, bool finished) override;

private:
    GraphicList graphics_;
};

class uTweenVector3 final : public uTween<engine::Vector3> {
public:
    // The same shortcut as uTweenFloat, but the three vectors live in TweenRest: {0, 0, 0} to {2,
    // 4, 6} at 0.5 stores {1, 2, 3}.
    uTweenVector3() { state().inPlace = TweenState::InPlace::Vector3; }
    static uTweenVector3* Begin(engine::GameObject* go, const engine::Vector3& from, const engine::Vector3& to,
                                float duration, float delay);

protected:
    void ApplyFactor(float v, bool finished) override;
};

// Shared interpolation of the 3-vector tweens that write their target through `value`.
class uTweenVector3Target : public uTween<engine::Vector3> {
protected:
    // Subclasses share this blend and differ in the value and SetValue they override, so a change
    // here affects them all.
    void ApplyFactor(float v, bool finished) override;
};

class uTweenPosition final : public uTweenVector3Target {
public:
    static uTweenPosition* Begin(engine::GameObject* go, const engine::Vector3& from, const engine::Vector3& to,
                                 float duration, float delay);
    // Null when the object has a plain transform; a sample then leaves the object where it is.
    engine::RectTransform* cachedRectTransform();
    engine::Vector3 value() const override;
    void SetValue(const engine::Vector3& v) override;

private:
    engine::Ref<engine::RectTransform> rect_;
};

class uTweenLocalPosition final : public uTweenVector3Target {
public:
    static uTweenLocalPosition* Begin(engine::GameObject* go, const engine::Vector3& from,
                                      const engine::Vector3& to, float duration, float delay);
    engine::Vector3 value() const override { return transform()->localPosition(); }
    void SetValue(const engine::Vector3& v) override { transform()->SetLocalPosition(v); }
};

class uTweenWorldPosition final : public uTweenVector3Target {
public:
    static uTweenWorldPosition* Begin(engine::GameObject* go, const engine::Vector3& from,
                                      const engine::Vector3& to, float duration, float delay);
    engine::Vector3 value() const override { return transform()->position(); }
    // The end point is in world coordinates, so a moving parent does not shift it, unlike in
    // uTweenLocalPosition.
    void SetValue(const engine::Vector3& v) override { transform()->SetPosition(v); }
};

class uTweenScale final : public uTweenVector3Target {
public:
    static uTweenScale* Begin(engine::GameObject* go, const engine::Vector3& from, const engine::Vector3& to,
                              float duration, float delay);
    engine::RectTransform* cachedRectTransform();
    engine::Vector3 value() const override;
    void SetValue(const engine::Vector3& v) override;

private:
    engine::Ref<engine::RectTransform> rect_;
};

// From and to are Euler angles in degrees: {0, 0, 0} to {0, 0, 90} at 0.5 turns the object to a
// local z of 45.
class uTweenRotation : public uTween<engine::Vector3> {
public:
    static uTweenRotation* Begin(engine::GameObject* go, const engine::Vector3& from, const engine::Vector3& to,
                                 float duration, float delay);
    engine::Quaternion QuaternionValue();
    void SetQuaternionValue(const engine::Quaternion& q);

    engine::Ref<engine::RectTransform> target;

protected:
    void ApplyFactor(float v, bool finished) override;

private:
    engine::RectTransform* Rotated();
};

class uTweenRect : public uTween<engine::Vector2> {
public:
    static uTweenRect* Begin(engine::RectTransform* target, const engine::Vector2& from, const engine::Vector2& to,
                             float duration, float delay);
    engine::RectTransform* cacheRectTransform();

protected:
    void ApplyFactor(float v, bool finished) override;

private:
    engine::Ref<engine::RectTransform> rect_;
};

// Drives the fill amount of an image. A type other than Filled is warned about in the log, yet the
// amount is still written.
class uTweenImage : public uTweener {
public:
    static uTweenImage* Begin(engine::Image* image, float from, float to, float duration, float delay);
    engine::Image* cacheImage();

    float from = 0.0f;
    float to = 0.0f;
    float value = 0.0f;

protected:
    void ApplyFactor(float v, bool finished) override;

private:
    engine::Ref<engine::Image> image_;
    bool looked_ = false;
};

class uTweenLayoutElement : public uTween<float> {
public:
    enum class Element : std::int32_t { MinWidth, MinHeight, PreferredWidth, PreferredHeight, FlexibleWidth, FlexibleHeight };
    static uTweenLayoutElement* Begin(engine::GameObject* go, float from, float to, float duration, float delay);
    void SetValue(const float& v) override;

    // Read when a sample is applied, so it can be set on the tween that Begin returns; a sample
    // made before that goes to the preferred height.
    Element tweenType = Element::PreferredHeight;

protected:
    void ApplyFactor(float v, bool finished) override;

private:
    engine::Ref<engine::LayoutElement> element_;
};

class uTweenText : public uTween<float> {
public:
    static uTweenText* Begin(engine::Text* text, float from, float to, float duration, float delay);
    engine::Text* cacheText();

    // At the default 0 the text shows a whole number: 0 to 10 at 0.25 gives 2.5, shown as 2
    // because a half goes to the even neighbour.
    int digits = 0;

protected:
    void ApplyFactor(float v, bool finished) override;

private:
    engine::Ref<engine::Text> text_;
};

class uTweenTextWord : public uTween<float> {
public:
    static uTweenTextWord* Begin(engine::Text* text, float from, float to, float duration, float delay);

    // The blended number is how many opening characters of this word are shown, rounded and held
    // between 0 and its length. For "hello", 2.5 rounds to 3 and shows "hel", where uTweenText
    // would turn 2.5 into 2.
    std::string ShowWord;

protected:
    void ApplyFactor(float v, bool finished) override;

private:
    engine::Ref<engine::Text> text_;
};

// Sets a scroll bar's handle size (not its value) from the factor.
class uTweenScrollbar : public uTween<float> {
public:
    static uTweenScrollbar* Begin(engine::Scrollbar* bar, float from, float to, float duration, float delay);
    // Looked up on every access; logs when there is none.
    engine::Scrollbar* cacheScrollbar();
    void SetScrollbarValue(float x);

    bool NeedCarry = false;

protected:
    // From 0.2 to 1, a factor of 0.5 hands on 0.2 + 0.8 * 0.5 = 0.6; an overshooting easing hands
    // on a size beyond `to`.
    void ApplyFactor(float v, bool) override { SetScrollbarValue(from() + (to() - from()) * v); }
};

// Moves a slider by the eased factor itself; from and to do not take part.
class uTweenSlider : public uTween<float> {
public:
    static uTweenSlider* Begin(engine::Slider* slider, float from, float to, float duration, float delay);
    engine::Slider* cacheSlider();
    void SetSliderValue(float x);

    bool NeedCarry = false;

protected:
    void ApplyFactor(float v, bool) override { SetSliderValue(v); }
};

// Passes on the eased factor as uTweenSlider does: with from 2 and to 4, a factor of 0.5 gives the
// setter 0.5, not 3.
class uTweenSliderExt : public uTween<float> {
public:
    static uTweenSliderExt* Begin(engine::Slider* slider, float from, float to, float duration, float delay);
    engine::Slider* cacheSlider();
    void SetSliderValue(float x);

    bool transpose = false;

protected:
    void ApplyFactor(float v, bool) override { SetSliderValue(v); }
};

}  // namespace uTools
