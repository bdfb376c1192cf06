/*
 * Each timer keeps its own elapsed time beside the trigger and hold times it hands to Timer, so a
 * move or blend can be shorter than the hold and then rests at its end. Objects are held through
 * Ref and tested for null before use.
 */
#pragma once
// Timers that do their work in their own hooks: one moves an object toward a destination, one
// blends a shader property of an object's material.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "runtime/timers/Timer.h"

namespace GameBase {

class LinearMoveTimer : public Timer {
public:
    LinearMoveTimer(float triggerTime, float holdTime, float moveTime, engine::GameObject* mover,
                    engine::GameObject* target, const engine::Vector3& offset, float acceleration,
                    bool lookAtTarget, bool followTarget, bool localOffset);

    float MoveTime;
    float MoveElapsed = 0.0f;
    engine::Ref<engine::GameObject> Mover;
    engine::Ref<engine::GameObject> Target;
    // With LocalOffset and a target, this was divided by the target's scale at construction, so it
    // can differ from the argument.
    engine::Vector3 Offset;
    engine::Vector3 Destination = engine::Vector3::zero();
    // Exponent applied to the elapsed share of the move; 0 stands for linear motion.
    float Acceleration;
    bool LookAtTarget;
    bool FollowTarget;
    bool LocalOffset;

protected:
    virtual void UpdateDestination();
    void OnInit() override;
    void OnUpdate(float step) override;
};

class MaterialTimer : public Timer {
public:
    MaterialTimer(float triggerTime, float holdTime, float duration, engine::GameObject* target,
                  std::string propertyName, float from, float to);
    MaterialTimer(float triggerTime, float holdTime, float duration, engine::GameObject* target,
                  std::string propertyName, const engine::Vector4& from, const engine::Vector4& to);

    float Duration;
    float Elapsed = 0.0f;
    engine::Ref<engine::GameObject> Target;
    std::string PropertyName;
    float FromFloat = 0.0f;
    float ToFloat = 0.0f;
    engine::Vector4 FromVector = engine::Vector4::zero();
    engine::Vector4 ToVector = engine::Vector4::zero();
    // Set by the constructor used; it decides which pair of values Apply blends.
    bool IsFloat;

protected:
    void OnInit() override;
    void OnUpdate(float step) override;

private:
    void Apply(float f);
};

}  // namespace GameBase
