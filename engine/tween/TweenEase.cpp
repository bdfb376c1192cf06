/*
 * Computes the "in" ease curves that need library maths; other kinds come back linear.
 */
#include "engine/tween/TweenEase.h"

#include <cmath>

namespace engine::ease_detail {

float InTranscendental(TweenEase base, float t) {
    constexpr float kPi = 3.14159265f;
    switch (base) {
        case TweenEase::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        // The formula alone gives 2^-10, about 0.001, at 0, so the start is pinned to exactly 0.
        case TweenEase::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case TweenEase::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case TweenEase::InElastic:
            if (t <= 0.0f || t >= 1.0f) return t;
            return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * 2.0f * kPi / 0.3f);
        default: return t;
    }
}

}  // namespace engine::ease_detail
