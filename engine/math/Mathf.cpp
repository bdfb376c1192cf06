/*
 * Implements scalar math as stateless functions: thin wrappers over the standard library,
 * rounding, interpolation, angle wrapping, damping and powers of two. Angle handling is layered:
 * Repeat folds a value into one turn, DeltaAngle makes that a signed short way round, and the
 * angle variants of moving and damping pass the unwrapped target to their linear counterparts. The
 * spring's velocity belongs to the caller, who must hand the same variable back on each step.
 */
#include "engine/math/Mathf.h"

#include <cmath>
#include <cstdint>

#include "engine/math/VectorOps.h"

namespace engine {

namespace {

// Casting an out-of-range float to int is undefined; saturate instead.
int ToIntSaturated(double value) {
    // NaN fails both range comparisons below, so it has to be caught before the cast.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace

float Mathf::Sin(float f) { return std::sin(f); }
float Mathf::Cos(float f) { return std::cos(f); }
float Mathf::Tan(float f) { return std::tan(f); }
float Mathf::Asin(float f) { return std::asin(f); }
float Mathf::Acos(float f) { return std::acos(f); }
float Mathf::Atan(float f) { return std::atan(f); }
float Mathf::Atan2(float y, float x) { return std::atan2(y, x); }
float Mathf::Sqrt(float f) { return std::sqrt(f); }
float Mathf::Abs(float f) { return std::fabs(f); }
int Mathf::Abs(int value) { return value < 0 ? -value : value; }

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    // A NaN later in the list never compares smaller and is skipped, but a NaN in first place
    // stays as the result.
    for (float v : values) result = v < result ? v : result;
    return result;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values) result = v > result ? v : result;
    return result;
}

float Mathf::Pow(float f, float p) { return std::pow(f, p); }
float Mathf::Exp(float power) { return std::exp(power); }
float Mathf::Log(float f) { return std::log(f); }
float Mathf::Log(float f, float p) { return std::log(f) / std::log(p); }
float Mathf::Log10(float f) { return std::log10(f); }
float Mathf::Ceil(float f) { return std::ceil(f); }
float Mathf::Floor(float f) { return std::floor(f); }

float Mathf::Round(float f) {
    // Independent of the FPU rounding mode: in double, f + 0.5 is exact for every float.
    double value = f;
    double rounded = std::floor(value + 0.5);
    // A gap of exactly 0.5 means a tie that was rounded up, so an odd result steps back: 2.5 gives
    // 3, then 2, while 3.5 gives 4 and stays.
    if (rounded - value == 0.5 && std::fmod(rounded, 2.0) != 0.0) rounded -= 1.0;
    return static_cast<float>(std::copysign(rounded, value));
}

int Mathf::CeilToInt(float f) { return ToIntSaturated(std::ceil(static_cast<double>(f))); }
int Mathf::FloorToInt(float f) { return ToIntSaturated(std::floor(static_cast<double>(f))); }
int Mathf::RoundToInt(float f) { return ToIntSaturated(Round(f)); }
float Mathf::Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::LerpAngle(float a, float b, float t) {
    // From 350 to 10 the raw difference of -340 becomes 20, so the halfway result is 360. The
    // result is not folded back into one turn.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach, the caller's own target is returned, so 350 toward 10 by 30 gives 10. A step
    // of exactly 20 fails this strict test and gives 370, the same heading one turn on.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Repeat(float t, float length) {
    // Floor rather than truncation lifts negatives into range: -1 with length 3 gives -1 + 3 = 2.
    // The clamp catches rounding at the ends, so a tiny negative t can return length itself.
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // The doubled period holds one trip up and one back: t = 4 with length 3 gives 3 - |4 - 3| =
    // 2.
    return length - Abs(t - length);
}

bool Mathf::Approximately(float a, float b) {
    // The fixed floor matters near zero: with a and b both 0 the relative part is 0, and the
    // strict comparison would otherwise fail.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    auto [time, omega, exp] = vectorops::MakeDamping(smoothTime, deltaTime);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * time;
    // Capping the distance caps the speed. With maxSpeed 2 and time 1, going from 0 to 10 aims at
    // a temporary target of 2, which is why the real target was saved first.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step passed the real target from either side, and also when current already
    // equals target and output is not above it.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // (output - originalTo) / deltaTime is 0 for any positive step; writing 0 directly
        // keeps a paused frame (deltaTime 0) from turning the velocity into NaN.
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity,
                             float smoothTime, float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 1) return 1;
    int next = NextPowerOfTwo(value);
    if (next <= 0) return 1 << 30;  // past the largest int power of two
    int previous = next >> 1;
    // Ties go up: 6 lies 2 away from both 4 and 8 and yields 8.
    return value - previous < next - value ? previous : next;
}

bool Mathf::IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // Subtracting 1 first keeps exact powers unchanged. For 5, binary 100 is smeared to 111, and
    // adding 1 gives 8.
    std::uint32_t v = static_cast<std::uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

}  // namespace engine
