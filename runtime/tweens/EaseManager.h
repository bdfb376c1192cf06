#pragma once
// The 34 easing kinds of the tween kit, in single precision.
#include <cstdint>

namespace uTools {

enum class EaseType : std::int32_t {
    none, easeInQuad, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint,
    easeInSine, easeOutSine, easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc, linear, spring, easeInBounce, easeOutBounce,
    easeInOutBounce, easeInBack, easeOutBack, easeInOutBack, easeInElastic, easeOutElastic,
    easeInOutElastic, punch,
};
inline constexpr int kEaseTypeCount = 34;

class EaseManager {
public:
    // Every kind outside 1..32 (none, punch, out of range) falls to linear.
    static float EasingFromType(float start, float end, float value, EaseType type);
};

}  // namespace uTools
