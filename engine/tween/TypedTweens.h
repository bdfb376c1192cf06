#pragma once
// The generic value tween (a getter, a setter, a start and an end value) and its nine typed
// forms, one per engine value kind.
#include <cmath>
#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Tweenable.h"

namespace engine {

template <class T>
class TweenBase : public Tweenable {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using TweenCallback = std::function<void(TweenBase<T>*)>;

    // Without an explicit start value the getter is read when the tween begins (after its delay).
    TweenBase* From(const T& v) {
        from = v;
        hasFrom = true;
        return this;
    }
    TweenBase* To(const T& v) {
        to = v;
        return this;
    }
    // Completion callback that receives the tween.
    TweenBase* OnCompleteTween(TweenCallback cb) {
        OnComplete([this, cb] { if (cb) cb(this); });
        return this;
    }
    const T& value() const { return current_; }

    // In the order a frame's step reads them: the ends, the value and the setter; the getter last.
    T from{};
    T to{};

protected:
    T current_{};

public:
    bool hasFrom = false;
    Setter setter;
    Getter getter;

protected:
    virtual T Interpolate(const T& a, const T& b, float t) const = 0;
    void OnBegin() override {
        if (!hasFrom && getter) from = getter();
    }
    void Apply(float eased, float) override {
        current_ = Interpolate(from, to, eased);
        if (setter) setter(current_);
    }
};

// Each typed form below repeats Apply only to have it compiled in a final class, where the call
// of its own Interpolate needs no second dispatch.

// Makes a typed tween over accessors; it runs once started.
template <class TT, class T>
std::shared_ptr<TT> MakeTween(std::function<T()> getter, std::function<void(const T&)> setter, const T& to,
                              float duration) {
    auto tw = std::make_shared<TT>();
    tw->getter = std::move(getter);
    tw->setter = std::move(setter);
    tw->to = to;
    tw->duration = duration;
    return tw;
}

class IntTween final : public TweenBase<int> {
protected:
    void Apply(float eased, float raw) override { TweenBase::Apply(eased, raw); }
    int Interpolate(const int& a, const int& b, float t) const override {
        return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    }
};

class FloatTween final : public TweenBase<float> {
protected:
    void Apply(float eased, float raw) override { TweenBase::Apply(eased, raw); }
    float Interpolate(const float& a, const float& b, float t) const override { return a + (b - a) * t; }
};

class Vector2Tween final : public TweenBase<Vector2> {
protected:
    void Apply(float eased, float raw) override { TweenBase::Apply(eased, raw); }
    Vector2 Interpolate(const Vector2& a, const Vector2& b, float t) const override {
        return Vector2::LerpUnclamped(a, b, t);
    }
};

class Vector3Tween final : public TweenBase<Vector3> {
protected:
    void Apply(float eased, float raw) override { TweenBase::Apply(eased, raw); }
    Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) const override {
        return Vector3::LerpUnclamped(a, b, t);
    }
};

class Vector4Tween final : public TweenBase<Vector4> {
protected:
    void Apply(float eased, float raw) override { TweenBase::Apply(eased, raw); }
    Vector4 Interpolate(const Vector4& a, const Vector4& b, float t) const override {
        return Vector4::LerpUnclamped(a, b, t);
    }
};

class RotationTween final : public TweenBase<Quaternion> {
protected:
    void Apply(float eased, float raw) override { TweenBase::Apply(eased, raw); }
    Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) const override {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
};

class ColorTween final : public TweenBase<Color> {
protected:
    void Apply(float eased, float raw) override { TweenBase::Apply(eased, raw); }
    Color Interpolate(const Color& a, const Color& b, float t) const override { return Color::LerpUnclamped(a, b, t); }
};

class Color32Tween final : public TweenBase<Color32> {
protected:
    void Apply(float eased, float raw) override { TweenBase::Apply(eased, raw); }
    Color32 Interpolate(const Color32& a, const Color32& b, float t) const override {
        return Color32::LerpUnclamped(a, b, t);
    }
};

class RectTween final : public TweenBase<Rect> {
protected:
    void Apply(float eased, float raw) override { TweenBase::Apply(eased, raw); }
    Rect Interpolate(const Rect& a, const Rect& b, float t) const override {
        return Rect(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.width + (b.width - a.width) * t,
                    a.height + (b.height - a.height) * t);
    }
};

}  // namespace engine
