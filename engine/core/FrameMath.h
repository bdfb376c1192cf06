/*
 * Forwards each call to the matching Mathf, Vector2 or Vector3 function and reads the time step at
 * the moment of the call. The caller owns the velocity and must pass the same variable from frame
 * to frame, because it carries the motion between calls. No state is kept here, so two calls in
 * one frame advance a value by two steps.
 */
#pragma once

// SmoothDamp forms that step by the frame's deltaTime, as scripts call them without a time step.
#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct FrameMath {
    // As the default speed limit, infinity leaves the motion uncapped.
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed = kNoLimit) {
        return Mathf::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
    }
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed = kNoLimit) {
        return Mathf::SmoothDampAngle(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
    }
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                              float maxSpeed = kNoLimit) {
        return Vector2::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
    }
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed = kNoLimit) {
        return Vector3::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
    }
};

}  // namespace engine
