#pragma once
// Ease curves of the engine's tween library: each maps a normalised time to a normalised value
// (0 → 0, 1 → 1); the back and elastic kinds overshoot on the way.
#include <cstdint>

namespace engine {

enum class TweenEase : std::int32_t {
    Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce,
};
inline constexpr int kTweenEaseCount = 28;

namespace ease_detail {

// The kinds built on sin, cos, pow and sqrt, out of line so that no constant argument is ever
// folded at build time into a value the library's routine would round differently.
float InTranscendental(TweenEase base, float t);

// Most kinds are an "in" curve; "out" and "in-out" derive from it by reflection.
[[gnu::always_inline]] inline float In(TweenEase base, float t) {
    constexpr float kBack = 1.70158f;
    switch (base) {
        case TweenEase::InQuad: return t * t;
        case TweenEase::InCubic: return t * t * t;
        case TweenEase::InQuart: return t * t * t * t;
        case TweenEase::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case TweenEase::InBounce: {
            const float u = 1.0f - t;
            float r;
            if (u < 1.0f / 2.75f) {
                r = 7.5625f * u * u;
            } else if (u < 2.0f / 2.75f) {
                const float w = u - 1.5f / 2.75f;
                r = 7.5625f * w * w + 0.75f;
            } else if (u < 2.5f / 2.75f) {
                const float w = u - 2.25f / 2.75f;
                r = 7.5625f * w * w + 0.9375f;
            } else {
                const float w = u - 2.625f / 2.75f;
                r = 7.5625f * w * w + 0.984375f;
            }
            return 1.0f - r;
        }
        case TweenEase::InSine:
        case TweenEase::InExpo:
        case TweenEase::InCirc:
        case TweenEase::InElastic: return InTranscendental(base, t);
        default: return t;
    }
}

// "Out" and "in-out" kinds derive from their "in" curve by reflection.
template <TweenEase B>
[[gnu::always_inline]] inline float Out(float t) {
    return 1.0f - In(B, 1.0f - t);
}
template <TweenEase B>
[[gnu::always_inline]] inline float InOut(float t) {
    return t < 0.5f ? In(B, 2.0f * t) / 2.0f : 1.0f - In(B, 2.0f - 2.0f * t) / 2.0f;
}

}  // namespace ease_detail

// For a `t` known to be within 0..1; unknown kinds are linear. Inline, with one case a kind so
// that a pass picks its curve in one jump: every running tween evaluates one every frame.
[[gnu::always_inline]] inline float EvaluateEaseWithin(TweenEase ease, float t) {
    using namespace ease_detail;
    using E = TweenEase;
    switch (ease) {
        case E::InQuad: return In(E::InQuad, t);
        case E::OutQuad: return Out<E::InQuad>(t);
        case E::InOutQuad: return InOut<E::InQuad>(t);
        case E::InCubic: return In(E::InCubic, t);
        case E::OutCubic: return Out<E::InCubic>(t);
        case E::InOutCubic: return InOut<E::InCubic>(t);
        case E::InQuart: return In(E::InQuart, t);
        case E::OutQuart: return Out<E::InQuart>(t);
        case E::InOutQuart: return InOut<E::InQuart>(t);
        case E::InSine: return In(E::InSine, t);
        case E::OutSine: return Out<E::InSine>(t);
        case E::InOutSine: return InOut<E::InSine>(t);
        case E::InExpo: return In(E::InExpo, t);
        case E::OutExpo: return Out<E::InExpo>(t);
        case E::InOutExpo: return InOut<E::InExpo>(t);
        case E::InCirc: return In(E::InCirc, t);
        case E::OutCirc: return Out<E::InCirc>(t);
        case E::InOutCirc: return InOut<E::InCirc>(t);
        case E::InBack: return In(E::InBack, t);
        case E::OutBack: return Out<E::InBack>(t);
        case E::InOutBack: return InOut<E::InBack>(t);
        case E::InElastic: return In(E::InElastic, t);
        case E::OutElastic: return Out<E::InElastic>(t);
        case E::InOutElastic: return InOut<E::InElastic>(t);
        case E::InBounce: return In(E::InBounce, t);
        case E::OutBounce: return Out<E::InBounce>(t);
        case E::InOutBounce: return InOut<E::InBounce>(t);
        default: return t;
    }
}

// `t` is clamped to 0..1 first.
[[gnu::always_inline]] inline float EvaluateEase(TweenEase ease, float t) {
    return EvaluateEaseWithin(ease, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
}

}  // namespace engine
