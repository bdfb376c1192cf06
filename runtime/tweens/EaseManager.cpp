/*
 * Turns a progress value into a point between a start and an end value along the curve picked by
 * an easing kind. One switch holds the power, sine, exponential, circle and back formulas inline
 * and calls small helpers for linear, spring, bounce and the elastic wave. Nothing is kept between
 * calls, so a result depends on the arguments alone. Linear and spring clamp progress to 0..1; the
 * other curves use it as given, so a caller that needs bounded input must clamp it first.
 */
#include "runtime/tweens/EaseManager.h"

#include <cmath>

namespace uTools {
namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kPeriod = 0.3f;
// A quarter of kPeriod (0.3 / 4), which puts the elastic wave at its trough, -1, when its argument
// is 0.
constexpr float kShift = 0.075f;

// NaN fails both comparisons and comes back unchanged.
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

float Linear(float s, float end, float t) { return s + (end - s) * Clamp01(t); }

float Spring(float s, float end, float t) {
    const float c = Clamp01(t);
    // The sine term fades out through pow(1 - c, 2.2), so k is 0 at c = 0 and 1 at c = 1. In
    // between it can pass 1: c = 0.5 gives about (0.157 + 0.5) * 1.6 = 1.051. The clamp above
    // matters, because a negative base with a fractional exponent would make pow return NaN.
    const float k = (std::sin(c * kPi * (0.2f + 2.5f * c * c * c)) * std::pow(1.0f - c, 2.2f) + c) *
                    (1.0f + 1.2f * (1.0f - c));
    return s + (end - s) * k;
}

// Four parabolas of the same steepness, each shifted in time and raised so that neighbours meet at
// 1. For t = 0.5 the second applies: w is about -0.04545, and 7.5625 * w * w + 0.75 = 0.765625.
float Bounce(float s, float end, float t) {
    const float e = end - s;
    float r;
    if (t < 0.36363637f) {
        r = 7.5625f * t * t;
    } else if (t < 0.72727275f) {
        const float w = t - 0.54545456f;
        r = 7.5625f * w * w + 0.75f;
    } else if (static_cast<double>(t) < 2.5 / 2.75) {
        const float w = t - 0.8181818f;
        r = 7.5625f * w * w + 0.9375f;
    } else {
        const float w = t - 0.95454544f;
        r = 7.5625f * w * w + 0.984375f;
    }
    return e * r + s;
}

float ElasticWave(float w) { return std::sin((w - kShift) * kTwoPi / kPeriod); }

}  // namespace

float EaseManager::EasingFromType(float s, float end, float t, EaseType type) {
    const float e = end - s;
    // The in-out kinds run on doubled progress: u below 1 is the accelerating half, u from 1 to 2
    // the decelerating half, and both meet at s + e / 2.
    const float u = t * 2.0f;
    switch (type) {
        case EaseType::easeInQuad: return e * t * t + s;
        case EaseType::easeOutQuad: return -e * t * (t - 2.0f) + s;
        case EaseType::easeInOutQuad: {
            if (u < 1.0f) return e / 2.0f * u * u + s;
            const float w = u - 1.0f;
            return -e / 2.0f * (w * (w - 2.0f) - 1.0f) + s;
        }
        case EaseType::easeInCubic: return e * t * t * t + s;
        case EaseType::easeOutCubic: {
            const float w = t - 1.0f;
            return e * (w * w * w + 1.0f) + s;
        }
        case EaseType::easeInOutCubic: {
            if (u < 1.0f) return e / 2.0f * u * u * u + s;
            // Here w runs from -1 to 0, so w cubed + 2 runs from 1 to 2 and the result from half
            // way to the end.
            const float w = u - 2.0f;
            return e / 2.0f * (w * w * w + 2.0f) + s;
        }
        case EaseType::easeInQuart: return e * t * t * t * t + s;
        case EaseType::easeOutQuart: {
            const float w = t - 1.0f;
            return -e * (w * w * w * w - 1.0f) + s;
        }
        case EaseType::easeInOutQuart: {
            if (u < 1.0f) return e / 2.0f * u * u * u * u + s;
            const float w = u - 2.0f;
            // An even power loses the sign of w, hence the negated factor and the - 2 where the
            // odd powers use + 2.
            return -e / 2.0f * (w * w * w * w - 2.0f) + s;
        }
        case EaseType::easeInQuint: return e * t * t * t * t * t + s;
        case EaseType::easeOutQuint: {
            const float w = t - 1.0f;
            return e * (w * w * w * w * w + 1.0f) + s;
        }
        case EaseType::easeInOutQuint: {
            if (u < 1.0f) return e / 2.0f * u * u * u * u * u + s;
            const float w = u - 2.0f;
            return e / 2.0f * (w * w * w * w * w + 2.0f) + s;
        }
        case EaseType::easeInSine: return -e * std::cos(t * kHalfPi) + e + s;
        case EaseType::easeOutSine: return e * std::sin(t * kHalfPi) + s;
        case EaseType::easeInOutSine: return -e / 2.0f * (std::cos(kPi * t) - 1.0f) + s;
        // This never reaches the start exactly: at t = 0 it gives s + e / 1024, since pow(2, -10)
        // is not zero. easeOutExpo misses the end by the same amount.
        case EaseType::easeInExpo: return e * std::pow(2.0f, 10.0f * (t - 1.0f)) + s;
        case EaseType::easeOutExpo: return e * (1.0f - std::pow(2.0f, -10.0f * t)) + s;
        case EaseType::easeInOutExpo: {
            if (u < 1.0f) return e / 2.0f * std::pow(2.0f, 10.0f * (u - 1.0f)) + s;
            const float w = u - 1.0f;
            return e / 2.0f * (2.0f - std::pow(2.0f, -10.0f * w)) + s;
        }
        // The circle kinds need the squared term to stay at or below 1; past that the root is of a
        // negative number and yields NaN.
        case EaseType::easeInCirc: return -e * (std::sqrt(1.0f - t * t) - 1.0f) + s;
        case EaseType::easeOutCirc: {
            const float w = t - 1.0f;
            return e * std::sqrt(1.0f - w * w) + s;
        }
        case EaseType::easeInOutCirc: {
            if (u < 1.0f) return -e / 2.0f * (std::sqrt(1.0f - u * u) - 1.0f) + s;
            const float w = u - 2.0f;
            return e / 2.0f * (std::sqrt(1.0f - w * w) + 1.0f) + s;
        }
        case EaseType::spring: return Spring(s, end, t);
        // The out-bounce mirrored in time and value: at t = 0.5 with e = 1 it is 1 - 0.765625 =
        // 0.234375.
        case EaseType::easeInBounce: return e - Bounce(0.0f, e, 1.0f - t) + s;
        case EaseType::easeOutBounce: return Bounce(s, end, t);
        case EaseType::easeInOutBounce:
            if (t < 0.5f) return (e - Bounce(0.0f, e, 1.0f - 2.0f * t)) * 0.5f + s;
            return Bounce(0.0f, e, 2.0f * t - 1.0f) * 0.5f + e * 0.5f + s;
        // Negative while t is below about 0.63, so the value first backs away from the end: t =
        // 0.5 gives about -0.0877 of the distance.
        case EaseType::easeInBack: return e * t * t * (2.70158f * t - 1.70158f) + s;
        case EaseType::easeOutBack: {
            const float w = t - 1.0f;
            return e * (w * w * (2.70158f * w + 1.70158f) + 1.0f) + s;
        }
        case EaseType::easeInOutBack: {
            if (u < 1.0f) return e / 2.0f * u * u * (3.5949094f * u - 2.5949094f) + s;
            const float w = u - 2.0f;
            return e / 2.0f * (w * w * (3.5949094f * w + 2.5949094f) + 2.0f) + s;
        }
        case EaseType::easeInElastic: {
            // The exact ends are returned directly because the formula would leave a remainder of
            // about e / 2048 at t = 0.
            if (t == 0.0f) return s;
            if (t == 1.0f) return s + e;
            const float w = t - 1.0f;
            return s - e * std::pow(2.0f, 10.0f * w) * ElasticWave(w);
        }
        case EaseType::easeOutElastic:
            if (t == 0.0f) return s;
            if (t == 1.0f) return s + e;
            return e * std::pow(2.0f, -10.0f * t) * ElasticWave(t) + e + s;
        case EaseType::easeInOutElastic: {
            if (t == 0.0f) return s;
            if (u == 2.0f) return s + e;
            const float w = u - 1.0f;
            // At w = 0 the wave is -1, so this branch and the next both arrive at s + e / 2.
            if (u < 1.0f) return s - 0.5f * e * std::pow(2.0f, 10.0f * w) * ElasticWave(w);
            return s + e + 0.5f * e * std::pow(2.0f, -10.0f * w) * ElasticWave(w);
        }
        case EaseType::linear:
        default: return Linear(s, end, t);
    }
}

}  // namespace uTools
