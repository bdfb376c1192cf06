#pragma once
// The generic value tween (a getter, a setter, a start and an end value) and its nine typed
// forms, one per engine value kind.
#include <cmath>
#include <functional>
#include <memory>
#include <new>

#include "base/SlabPool.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Tweenable.h"

namespace engine {

// How each value kind moves between its ends: the engine's vectors and colours by their own
// unclamped lerp, the rest below.
template <class T>
struct TweenLerp {
    static T At(const T& a, const T& b, float t) { return T::LerpUnclamped(a, b, t); }
};
template <>
struct TweenLerp<int> {
    static int At(const int& a, const int& b, float t) {
        return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    }
};
template <>
struct TweenLerp<float> {
    static float At(const float& a, const float& b, float t) { return a + (b - a) * t; }
};
template <>
struct TweenLerp<Quaternion> {
    static Quaternion At(const Quaternion& a, const Quaternion& b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
};
template <>
struct TweenLerp<Rect> {
    static Rect At(const Rect& a, const Rect& b, float t) {
        return Rect(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.width + (b.width - a.width) * t,
                    a.height + (b.height - a.height) * t);
    }
};

template <class T>
class TweenBase : public Tweenable {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using TweenCallback = std::function<void(TweenBase<T>*)>;

    TweenBase() : Tweenable(std::make_unique<State>(*this)) {}

    // Without an explicit start value the getter is read when the tween begins (after its delay).
    TweenBase* From(const T& v) {
        values().from = v;
        hasFrom = true;
        return this;
    }
    TweenBase* To(const T& v) {
        values().to = v;
        return this;
    }
    // Changes the start value only: a getter still replaces it as the tween begins unless From
    // was given.
    void SetFrom(const T& v) { values().from = v; }
    TweenBase* SetSetter(Setter s) {
        values().setter = std::move(s);
        return this;
    }
    // Completion callback that receives the tween.
    TweenBase* OnCompleteTween(TweenCallback cb) {
        OnComplete([this, cb] { if (cb) cb(this); });
        return this;
    }
    const T& from() const { return values().from; }
    const T& to() const { return values().to; }
    const T& value() const { return values().current; }
    const Setter& setter() const { return values().setter; }

    bool hasFrom = false;
    Getter getter;

protected:
    void OnBegin() override {
        if (!hasFrom && getter) values().from = getter();
    }
    void Apply(float eased, float) override { values().WriteAt(eased); }

private:
    // The timing and what a step writes with, together: a pass reads nothing of the tween object.
    class State final : public TweenState {
    public:
        explicit State(TweenBase& owner) : TweenState(owner) {}
        // From a slab of this class's size (the base's is smaller).
        static void* operator new(std::size_t) { return base::SlabPool<sizeof(State), alignof(State)>::Take(); }
        static void operator delete(void* p) noexcept { base::SlabPool<sizeof(State), alignof(State)>::Give(p); }

        void WriteAt(float eased) {
            // The setter reads a copy of its own: reading `current` back just after storing it
            // piece by piece waits for the stores.
            const T value = TweenLerp<T>::At(from, to, eased);
            current = value;
            if (setter) setter(value);
        }

        void Write(float eased, float) override { WriteAt(eased); }
        // The step with this Write in place (the class is final).
        float Advance(float scaledDt, float unscaledDt) override { return Step(*this, scaledDt, unscaledDt); }
        TweenState* const* AdvanceRun(TweenState* const* at, const Pass& pass) override {
            return StepRun<State>(at, pass);
        }

        T from{};
        T to{};
        T current{};
        Setter setter;
    };
    State& values() const { return static_cast<State&>(state()); }
};

// Makes a typed tween over accessors; it runs once started.
template <class TT, class T>
std::shared_ptr<TT> MakeTween(std::function<T()> getter, std::function<void(const T&)> setter, const T& to,
                              float duration) {
    auto tw = std::make_shared<TT>();
    tw->getter = std::move(getter);
    tw->SetSetter(std::move(setter));
    tw->To(to);
    tw->SetDuration(duration);
    return tw;
}

class IntTween final : public TweenBase<int> {};
class FloatTween final : public TweenBase<float> {};
class Vector2Tween final : public TweenBase<Vector2> {};
class Vector3Tween final : public TweenBase<Vector3> {};
class Vector4Tween final : public TweenBase<Vector4> {};
class RotationTween final : public TweenBase<Quaternion> {};
class ColorTween final : public TweenBase<Color> {};
class Color32Tween final : public TweenBase<Color32> {};
class RectTween final : public TweenBase<Rect> {};

}  // namespace engine
