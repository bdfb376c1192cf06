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
inline float In(TweenEase base, float t) {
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

}  // namespace ease_detail

// `t` is clamped to 0..1 first; unknown kinds are linear. Inline: every running tween evaluates
// one every frame.
[[gnu::always_inline]] inline float EvaluateEase(TweenEase ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const int k = static_cast<int>(ease);
    if (k <= 0 || k >= kTweenEaseCount) return t;
    // Kinds come in threes: in, out, in-out.
    const auto base = static_cast<TweenEase>(1 + (k - 1) / 3 * 3);
    switch ((k - 1) % 3) {
        case 0: return ease_detail::In(base, t);
        case 1: return 1.0f - ease_detail::In(base, 1.0f - t);
        default:
            return t < 0.5f ? ease_detail::In(base, 2.0f * t) / 2.0f
                            : 1.0f - ease_detail::In(base, 2.0f - 2.0f * t) / 2.0f;
    }
}

}  // namespace engine
