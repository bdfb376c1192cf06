#pragma once

#include <initializer_list>
#include <limits>

namespace engine {

// Scalar helpers with the engine's exact rules (angles in degrees, single precision).
class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // Smallest positive subnormal float, as the engine defines it.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Sqrt(float f);
    static float Abs(float f);
    static int Abs(int value);
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Min(std::initializer_list<float> values);  // 0 when empty
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Max(std::initializer_list<float> values);  // 0 when empty
    static float Pow(float f, float p);
    static float Exp(float power);
    static float Log(float f);
    static float Log(float f, float p);
    static float Log10(float f);
    static float Ceil(float f);
    static float Floor(float f);
    // Half to even, like the engine (Round(2.5) == 2, Round(3.5) == 4).
    static float Round(float f);
    // The *ToInt conversions saturate at the int range (NaN gives 0) instead of overflowing.
    static int CeilToInt(float f);
    static int FloorToInt(float f);
    static int RoundToInt(float f);
    static float Sign(float f);  // 1 for zero and positives, -1 otherwise

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    static float LerpAngle(float a, float b, float t);
    static float InverseLerp(float a, float b, float value);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    static float DeltaAngle(float current, float target);  // in (-180, 180]
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static bool Approximately(float a, float b);

    // Critically damped spring toward target. deltaTime is explicit here; the frame-time
    // overloads live with the engine's time in engine/core.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity,
                                 float smoothTime, float maxSpeed, float deltaTime);

    static int ClosestPowerOfTwo(int value);
    static bool IsPowerOfTwo(int value);
    static int NextPowerOfTwo(int value);  // 0 for values <= 0
};

}  // namespace engine
