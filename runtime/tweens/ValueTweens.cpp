/*
 * Turns the eased factor of a tween into a value and writes it to a UI component. The Begin
 * functions set up the range, mostly through BeginValue; after that ApplyFactor mixes from and to
 * and passes the result on, usually to SetValue. Eases may overshoot 0..1: numbers and vectors
 * follow the overshoot, while colours and rotations are clamped. When the component to write to is
 * missing, the write is skipped.
 */
#include "runtime/tweens/ValueTweens.h"

#include <cmath>

#include "base/Number.h"
#include "base/Utf.h"

namespace uTools {

using engine::GameObject;
using engine::Vector3;

namespace {
// NaN passes through unchanged, since both comparisons are false for it.
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// The object's own rectangle, looked up on first use (and again while there is none).
template <class T>
T* Rect(engine::Ref<T>& cache, const engine::Component* self) {
    if (T* t = cache.get()) return t;
    // The cast yields null for an object with a plain Transform, so callers have to check the
    // result.
    cache = dynamic_cast<T*>(self->transform());
    return cache.get();
}
}  // namespace

// The flag is set even when nothing is found, so the search is not repeated for each sample;
// graphics added later are not picked up. A null object leaves the flag unset, so a later call can
// still succeed.
void GraphicList::Take(GameObject* go, bool includeChildren) {
    if (taken_ || go == nullptr) return;
    taken_ = true;
    const auto found = includeChildren ? go->GetComponentsInChildren<engine::Graphic>() : go->GetComponents<engine::Graphic>();
    for (auto* g : found) items_.emplace_back(g);
}

// ---- alpha

uTweenAlpha* uTweenAlpha::Begin(GameObject* go, float from, float to, float duration, float delay) {
    return BeginValue<uTweenAlpha>(go, from, to, duration, delay);
}

// Makes the choice between CanvasGroup and single graphics that SetValue follows; a group added
// afterwards is not noticed.
void uTweenAlpha::Start() {
    uTweener::Start();
    useCanvasGroup_ = GetComponent<engine::CanvasGroup>() != nullptr;
}

void uTweenAlpha::SetValue(const float& a) {
    alphaValue_ = a;
    if (useCanvasGroup_) {
        if (!canvasGroup_) canvasGroup_ = GetComponent<engine::CanvasGroup>();
        if (auto* cg = canvasGroup_.get()) cg->SetAlpha(a);
        // Returning here keeps the fade from being applied twice, once by the group and once by
        // each graphic.
        return;
    }
    if (!graphics_.taken()) graphics_.Take(gameObject(), includeChildren);
    graphics_.ForEach([a](engine::Graphic* g) {
        // Reads the colour back first so that only alpha changes and each graphic keeps its own
        // tint.
        engine::Color c = g->color();
        c.a = a;
        g->SetColor(c);
    });
}

// Not clamped: from 0 to 1 with a factor of 1.1 gives an alpha of 1.1.
void uTweenAlpha::ApplyFactor(float v, bool) { SetValue(from() + (to() - from()) * v); }

// ---- float, colour, vectors

uTweenFloat* uTweenFloat::Begin(GameObject* go, float from, float to, float duration, float delay) {
    return BeginValue<uTweenFloat>(go, from, to, duration, delay);
}

// The mix is linear and follows overshoot: from 10 to 20 at 1.05 gives 20.5.
void uTweenFloat::ApplyFactor(float v, bool) { SetValue(from() + (to() - from()) * v); }

uTweenColor* uTweenColor::Begin(GameObject* go, const engine::Color& from, const engine::Color& to, float duration,
                                float delay) {
    return BeginValue<uTweenColor>(go, from, to, duration, delay);
}

void uTweenColor::SetValue(const engine::Color& c) {
    Current() = c;
    if (!graphics_.taken()) {
        // The target is settled on the first write and its graphics are kept, so assigning another
        // target later has no effect on them.
        if (!target) target = gameObject();
        graphics_.Take(target.get(), includeChildren);
    }
    graphics_.ForEach([&c](engine::Graphic* g) { g->SetColor(c); });
}

// Clamped so that an overshooting ease stops at the end colour instead of pushing channels past
// it.
void uTweenColor::ApplyFactor(float v, bool) { SetValue(engine::Color::Lerp(from(), to(), Clamp01(v))); }

uTweenVector3* uTweenVector3::Begin(GameObject* go, const Vector3& from, const Vector3& to, float duration,
                                    float delay) {
    return BeginValue<uTweenVector3>(go, from, to, duration, delay);
}

// Each axis uses the same factor, so the value moves on a straight line and may run past either
// end.
void uTweenVector3::ApplyFactor(float v, bool) { SetValue(from() + (to() - from()) * v); }

void uTweenVector3Target::ApplyFactor(float v, bool) { SetValue(from() + (to() - from()) * v); }

uTweenPosition* uTweenPosition::Begin(GameObject* go, const Vector3& from, const Vector3& to, float duration,
                                      float delay) {
    return BeginValue<uTweenPosition>(go, from, to, duration, delay);
}

engine::RectTransform* uTweenPosition::cachedRectTransform() { return Rect(rect_, this); }

// Reads the live position, so moves made by other code show up here. Being const, it cannot fill
// the rect_ cache and casts on each call. Without a RectTransform it returns the last value set.
Vector3 uTweenPosition::value() const {
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    if (rt == nullptr) return Current();
    return {rt->anchoredPosition().x, rt->anchoredPosition().y, 0.0f};
}

// z is kept in Current() but not written, since an anchored position has two axes; value() then
// reports z as 0.
void uTweenPosition::SetValue(const Vector3& v) {
    Current() = v;
    if (auto* rt = cachedRectTransform()) rt->SetAnchoredPosition({v.x, v.y});
}

uTweenLocalPosition* uTweenLocalPosition::Begin(GameObject* go, const Vector3& from, const Vector3& to,
                                                float duration, float delay) {
    return BeginValue<uTweenLocalPosition>(go, from, to, duration, delay);
}

uTweenWorldPosition* uTweenWorldPosition::Begin(GameObject* go, const Vector3& from, const Vector3& to,
                                                float duration, float delay) {
    return BeginValue<uTweenWorldPosition>(go, from, to, duration, delay);
}

uTweenScale* uTweenScale::Begin(GameObject* go, const Vector3& from, const Vector3& to, float duration, float delay) {
    return BeginValue<uTweenScale>(go, from, to, duration, delay);
}

engine::RectTransform* uTweenScale::cachedRectTransform() { return Rect(rect_, this); }

// Returns the live scale where there is a RectTransform, otherwise the last value set.
Vector3 uTweenScale::value() const {
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    return rt != nullptr ? rt->localScale() : Current();
}

void uTweenScale::SetValue(const Vector3& v) {
    // Stored before the lookup, so the value advances even when there is no rectangle to scale.
    Current() = v;
    if (auto* rt = cachedRectTransform()) rt->SetLocalScale(v);
}

// ---- rotation, rectangle size

uTweenRotation* uTweenRotation::Begin(GameObject* go, const Vector3& from, const Vector3& to, float duration,
                                      float delay) {
    return BeginValue<uTweenRotation>(go, from, to, duration, delay);
}

// Looked up on each call without a cache, so a target assigned during the tween is used from the
// next sample on.
engine::RectTransform* uTweenRotation::Rotated() {
    if (auto* t = target.get()) return t;
    return dynamic_cast<engine::RectTransform*>(transform());
}

// Falls back to identity, that is no rotation, when there is no rectangle.
engine::Quaternion uTweenRotation::QuaternionValue() {
    auto* rt = Rotated();
    return rt != nullptr ? rt->localRotation() : engine::Quaternion::identity();
}

void uTweenRotation::SetQuaternionValue(const engine::Quaternion& q) {
    if (auto* rt = Rotated()) rt->SetLocalRotation(q);
}

// Mixes Euler angles rather than quaternions, so turns of more than 180 degrees are played in
// full. From 0 to 360 around one axis, a factor of 0.5 gives 180; between the two equal end
// orientations a quaternion mix would not move at all.
void uTweenRotation::ApplyFactor(float v, bool) {
    SetQuaternionValue(engine::Quaternion::Euler(Vector3::Lerp(from(), to(), Clamp01(v))));
}

uTweenRect* uTweenRect::Begin(engine::RectTransform* target, const engine::Vector2& from, const engine::Vector2& to,
                              float duration, float delay) {
    // A null target is handed on as a null object instead of being dereferenced.
    return BeginValue<uTweenRect>(target ? target->gameObject() : nullptr, from, to, duration, delay);
}

engine::RectTransform* uTweenRect::cacheRectTransform() { return Rect(rect_, this); }

// The value has to be set first, because the size is read back through value(). From 100 to 200 a
// factor of 1.1 gives 210.
void uTweenRect::ApplyFactor(float v, bool) {
    SetValue(from() + (to() - from()) * v);
    if (auto* rt = cacheRectTransform()) rt->SetSizeDelta(value());
}

// ---- image fill, layout sizes

uTweenImage* uTweenImage::Begin(engine::Image* image, float from, float to, float duration, float delay) {
    // Does its own setup instead of using BeginValue, because from, to and value are plain fields
    // here. The base Begin may return null, which is passed on to the caller.
    uTweenImage* tw = uTweener::Begin<uTweenImage>(image ? image->gameObject() : nullptr, duration);
    if (tw == nullptr) return nullptr;
    tw->from = from;
    tw->to = to;
    tw->value = from;
    tw->SetDelay(delay);
    tw->SetDuration(duration);
    // Comes last so that the range, delay and duration are already in place when an instant tween
    // is ended.
    tw->EndIfInstant(duration);
    return tw;
}

// The image is cached once found, and searched for again while there is none. The type check
// belongs to the first lookup, so the warning appears at most once per component; the fill amount
// is still written afterwards.
engine::Image* uTweenImage::cacheImage() {
    if (!image_) {
        image_ = GetComponent<engine::Image>();
        if (!looked_ && image_ && image_->type() != engine::Image::Type::Filled) {
            engine::Debug::LogWarning("[uTweenImage] To use tween the image type must be [Image.Type.Filled]");
        }
        looked_ = true;
    }
    return image_.get();
}

void uTweenImage::ApplyFactor(float v, bool) {
    // Updated even when there is no image, so readers of value can still follow the tween.
    value = from + (to - from) * v;
    if (auto* img = cacheImage()) img->SetFillAmount(value);
}

uTweenLayoutElement* uTweenLayoutElement::Begin(GameObject* go, float from, float to, float duration, float delay) {
    return BeginValue<uTweenLayoutElement>(go, from, to, duration, delay);
}

void uTweenLayoutElement::SetValue(const float& v) {
    Current() = v;
    if (!element_) element_ = GetComponent<engine::LayoutElement>();
    engine::LayoutElement* e = element_.get();
    if (e == nullptr) return;
    // Writes just the one property chosen by tweenType, read on each call. Switching the type
    // during a tween leaves the earlier property at its last value.
    switch (tweenType) {
        case Element::MinWidth: e->SetMinWidth(v); break;
        case Element::MinHeight: e->SetMinHeight(v); break;
        case Element::PreferredWidth: e->SetPreferredWidth(v); break;
        case Element::PreferredHeight: e->SetPreferredHeight(v); break;
        case Element::FlexibleWidth: e->SetFlexibleWidth(v); break;
        case Element::FlexibleHeight: e->SetFlexibleHeight(v); break;
    }
}

void uTweenLayoutElement::ApplyFactor(float v, bool) { SetValue(from() + (to() - from()) * v); }

// ---- texts

uTweenText* uTweenText::Begin(engine::Text* text, float from, float to, float duration, float delay) {
    return BeginValue<uTweenText>(text ? text->gameObject() : nullptr, from, to, duration, delay);
}

// An empty cache is searched again on each call, so a Text added later is still found.
engine::Text* uTweenText::cacheText() {
    if (!text_) text_ = GetComponent<engine::Text>();
    return text_.get();
}

void uTweenText::ApplyFactor(float v, bool) {
    // Weighting both ends lands exactly on to at v = 1. The form from + (to - from) * v can miss
    // it: from 1e8 to 1 in float, the difference rounds to -1e8 and the sum is 0 instead of 1.
    const float number = from() * (1.0f - v) + to() * v;
    // Gets the unrounded number; rounding affects just the text. With digits at 0, a value of 2.5
    // is shown as 2, because halves go to the even neighbour.
    SetValue(number);
    // Invariant text whatever the device's culture, so scripts parse what they show.
    if (auto* t = cacheText()) t->SetText(base::ToString(base::RoundHalfToEven(static_cast<double>(number), digits)));
}

uTweenTextWord* uTweenTextWord::Begin(engine::Text* text, float from, float to, float duration, float delay) {
    return BeginValue<uTweenTextWord>(text ? text->gameObject() : nullptr, from, to, duration, delay);
}

void uTweenTextWord::ApplyFactor(float v, bool) {
    const float number = from() * (1.0f - v) + to() * v;
    // Set before the Text is looked up, so the value advances even without one.
    SetValue(number);
    if (!text_) text_ = GetComponent<engine::Text>();
    engine::Text* t = text_.get();
    if (t == nullptr) return;
    // Overshooting eases and odd from/to values must not cut outside the word.
    const double length = static_cast<double>(base::Utf16Length(ShowWord));
    // Rounding up shows a character as soon as its share begins: from 0 to 5 at v = 0.5 gives 2.5,
    // so three characters. The clamp on the next line must come before the cast, because
    // converting a negative double to std::size_t is undefined. Length and cut both count UTF-16
    // units, so they agree for text outside ASCII.
    double n = std::ceil(static_cast<double>(number));
    n = n < 0.0 ? 0.0 : (n > length ? length : n);
    t->SetText(base::Utf16Substring(ShowWord, 0, static_cast<std::size_t>(n)));
}

// ---- scroll bar and sliders

namespace {
// With carry a full bar rolls over to empty; without, only values past 1 wrap.
float Carry(float x, bool needCarry) {
    // With carry 1.0 becomes 0; without, it stays 1. A value of 1.25 becomes 0.25 either way, and
    // negative values pass unchanged.
    if (needCarry ? x >= 1.0f : x > 1.0f) return x - std::floor(x);
    return x;
}

// Nothing is cached: the component is searched for on each call, and the error is logged again
// each time it is missing.
template <class T>
T* LookUp(const engine::Component* self, const char* error) {
    T* c = self->GetComponent<T>();
    if (c == nullptr) engine::Debug::LogError(error);
    return c;
}
}  // namespace

uTweenScrollbar* uTweenScrollbar::Begin(engine::Scrollbar* bar, float from, float to, float duration, float delay) {
    return BeginValue<uTweenScrollbar>(bar ? bar->gameObject() : nullptr, from, to, duration, delay);
}

engine::Scrollbar* uTweenScrollbar::cacheScrollbar() {
    return LookUp<engine::Scrollbar>(this, "'uTweenScrollbar' can't find 'Scrollbar'");
}

// Drives the size of the bar's handle, not its scroll position.
void uTweenScrollbar::SetScrollbarValue(float x) {
    if (auto* bar = cacheScrollbar()) bar->SetSize(Carry(x, NeedCarry));
}

uTweenSlider* uTweenSlider::Begin(engine::Slider* slider, float from, float to, float duration, float delay) {
    return BeginValue<uTweenSlider>(slider ? slider->gameObject() : nullptr, from, to, duration, delay);
}

engine::Slider* uTweenSlider::cacheSlider() { return LookUp<engine::Slider>(this, "'uTweenSlider' can't find 'Slider'"); }

// Writes x as it comes apart from the wrap; from and to are not applied here.
void uTweenSlider::SetSliderValue(float x) {
    if (auto* slider = cacheSlider()) slider->SetValue(Carry(x, NeedCarry));
}

uTweenSliderExt* uTweenSliderExt::Begin(engine::Slider* slider, float from, float to, float duration, float delay) {
    return BeginValue<uTweenSliderExt>(slider ? slider->gameObject() : nullptr, from, to, duration, delay);
}

engine::Slider* uTweenSliderExt::cacheSlider() {
    return LookUp<engine::Slider>(this, "'uTweenSliderExt' can't find 'Slider'");
}

// With transpose the slider runs backwards: for the range 0..1, x = 0.75 gives 0.25, and the clamp
// holds overshoot at the ends. Otherwise x wraps only above 1, so 1.25 gives 0.25 and exactly 1
// stays full.
void uTweenSliderExt::SetSliderValue(float x) {
    engine::Slider* slider = cacheSlider();
    if (slider == nullptr) return;
    if (transpose) {
        slider->SetValue(Clamp01(from() + to() - x));
    } else {
        slider->SetValue(x > 1.0f ? x - std::floor(x) : x);
    }
}

}  // namespace uTools
