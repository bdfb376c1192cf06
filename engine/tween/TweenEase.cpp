#include "engine/tween/TweenEase.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBack = 1.70158f;

// Most kinds are an "in" curve; "out" and "in-out" derive from it by reflection.
float In(TweenEase base, float t) {
    switch (base) {
        case TweenEase::InQuad: return t * t;
        case TweenEase::InCubic: return t * t * t;
        case TweenEase::InQuart: return t * t * t * t;
        case TweenEase::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case TweenEase::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case TweenEase::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case TweenEase::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case TweenEase::InElastic:
            if (t <= 0.0f || t >= 1.0f) return t;
            return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * 2.0f * kPi / 0.3f);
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
        default: return t;
    }
}

}  // namespace

float EvaluateEase(TweenEase ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const int k = static_cast<int>(ease);
    if (k <= 0 || k >= kTweenEaseCount) return t;
    // Kinds come in threes: in, out, in-out.
    const auto base = static_cast<TweenEase>(1 + (k - 1) / 3 * 3);
    switch ((k - 1) % 3) {
        case 0: return In(base, t);
        case 1: return 1.0f - In(base, 1.0f - t);
        default: return t < 0.5f ? In(base, 2.0f * t) / 2.0f : 1.0f - In(base, 2.0f - 2.0f * t) / 2.0f;
    }
}

}  // namespace engine
