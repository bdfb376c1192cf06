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
#include "engine/tween/TweenPass.h"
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

    TweenBase() : hot_(new (HotPool::Take()) Hot), from(hot_->from), to(hot_->to), setter(hot_->setter) {
        UseKind(KindIndex(), hot_.get());
    }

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
    const T& value() const { return hot_->current; }

private:
    // What a frame's step reads: the ends, the value and the setter, in a block taken from a slab
    // as the tween is made. Blocks of tweens made one after another lie next to each other, so a
    // pass reads two dense runs of memory (records and blocks) and nothing of the tween objects.
    struct Hot {
        T from{};
        T to{};
        T current{};
        Setter setter;

        void Write(float eased) {
            current = TweenLerp<T>::At(from, to, eased);
            if (setter) setter(current);
        }
    };
    using HotPool = base::SlabPool<sizeof(Hot), alignof(Hot)>;
    struct HotDeleter {
        void operator()(Hot* h) const noexcept {
            h->~Hot();
            HotPool::Give(h);
        }
    };
    std::unique_ptr<Hot, HotDeleter> hot_;

public:
    // The fields of the block, by their names.
    T& from;
    T& to;
    Setter& setter;
    bool hasFrom = false;
    Getter getter;

protected:
    void OnBegin() override {
        if (!hasFrom && getter) from = getter();
    }
    void Apply(float eased, float) override { hot_->Write(eased); }

private:
    static std::uint8_t KindIndex() {
        static const std::uint8_t index = TweenRunner::AddKind(&kKind);
        return index;
    }
    static void ApplyValue(Tweenable& t, TweenEase ease, float raw) {
        static_cast<TweenBase&>(t).hot_->Write(EvaluateEase(ease, raw));
    }
    // The pass's write: its position is within 0..1 already.
    struct Writer {
        static constexpr std::size_t kBytes = sizeof(Hot);
        static constexpr bool kFixedCurves = true;
        static std::uint8_t Kind() { return KindIndex(); }
        static void Write(Tweenable&, const TweenRecord& r, float raw) {
            static_cast<Hot*>(r.hot)->Write(EvaluateEaseWithin(r.ease, raw));
        }
        static void WriteEased(Tweenable&, const TweenRecord& r, float eased) { static_cast<Hot*>(r.hot)->Write(eased); }
    };
    static constexpr TweenKind kKind{&ApplyValue, TweenRunner::RunOf<Writer>()};
};

// Makes a typed tween over accessors; it runs once started.
template <class TT, class T>
std::shared_ptr<TT> MakeTween(std::function<T()> getter, std::function<void(const T&)> setter, const T& to,
                              float duration) {
    auto tw = std::make_shared<TT>();
    tw->getter = std::move(getter);
    tw->setter = std::move(setter);
    tw->to = to;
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
