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

// `t` is clamped to 0..1 first; unknown kinds are linear.
float EvaluateEase(TweenEase ease, float t);

}  // namespace engine
