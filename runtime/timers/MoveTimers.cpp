/*
 * Moves an object or blends a material property over time from the hooks of Timer. OnUpdate works
 * with the time elapsed before the current step and adds the step last, so the first update shows
 * the start, unless the duration is zero, and the end value is written by the first update that
 * begins with the full time elapsed. A missing mover or material is skipped while the time still
 * runs on.
 */
#include "runtime/timers/MoveTimers.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace GameBase {

using engine::Vector3;

LinearMoveTimer::LinearMoveTimer(float triggerTime, float holdTime, float moveTime, engine::GameObject* mover,
                                 engine::GameObject* target, const Vector3& offset, float acceleration,
                                 bool lookAtTarget, bool followTarget, bool localOffset)
    : Timer(triggerTime, holdTime),
      MoveTime(moveTime),
      Mover(mover),
      Target(target),
      Offset(offset),
      Acceleration(acceleration),
      LookAtTarget(lookAtTarget),
      FollowTarget(followTarget),
      LocalOffset(localOffset) {
    if (localOffset && target != nullptr && offset != Vector3::zero()) {
        // Cancels the scale that the local-to-world transform applies later; a zero scale axis
        // keeps its offset rather than dividing by zero.
        const Vector3 s = target->transform()->lossyScale();
        if (s.x != 0.0f) Offset.x /= s.x;
        if (s.y != 0.0f) Offset.y /= s.y;
        if (s.z != 0.0f) Offset.z /= s.z;
    }
}

void LinearMoveTimer::UpdateDestination() {
    if (engine::GameObject* t = Target.get()) {
        // A local offset was divided by the scale at creation: with scale 2, an offset of 2 was
        // stored as 1 and comes out as 2 again.
        Destination = LocalOffset ? t->transform()->TransformPoint(Offset) : t->transform()->position() + Offset;
    } else {
        Destination = Offset;
    }
}

void LinearMoveTimer::OnInit() {
    // A fixed destination is taken once here; a followed target is read again in every update.
    if (!FollowTarget) UpdateDestination();
}

void LinearMoveTimer::OnUpdate(float step) {
    if (FollowTarget) UpdateDestination();
    engine::GameObject* mover = Mover.get();
    if (mover != nullptr) {
        engine::Transform* mt = mover->transform();
        if (LookAtTarget) mt->LookAt(Destination, Vector3::up());
        const float T = MoveTime;
        const float e = MoveElapsed;
        // With a move time of 0 this holds in the first update, so the divisions by T below are
        // not reached.
        if (e >= T) {
            mt->SetPosition(Destination);
        } else if (e > 0.0001f && T - e + step > 0.0001f) {
            float cur = e;
            float prev = e - step;
            if (Acceleration != 0.0f) {
                cur = T * std::pow(e / T, Acceleration);
                const float ratio = (e - step) / T;
                // A fractional power of a negative ratio is undefined: below the line the ratio
                // itself stands in, and a negative one (a step longer than all before) counts as 0.
                prev = ratio > 0.0001f ? T * std::pow(ratio, Acceleration) : std::max(ratio, 0.0f);
            }
            // The share of the remaining way to cover, since the Lerp starts from the present
            // position. Linear with T 1, step 0.25 and e 0.5: 0.25 / 0.75 is a third, which takes
            // the mover from 2.5 of 10 to 5.
            float k = (cur - prev) / (T - e + step);
            // Eased progress can outrun the linear time left: with exponent 10 and T 1, going from
            // 0.9 to 0.95 gives about 0.25 / 0.1. The clamp stops at the destination.
            k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
            mt->SetPosition(Vector3::Lerp(mt->position(), Destination, k));
        }
    }
    MoveElapsed += step;
}

MaterialTimer::MaterialTimer(float triggerTime, float holdTime, float duration, engine::GameObject* target,
                             std::string propertyName, float from, float to)
    : Timer(triggerTime, holdTime),
      Duration(duration),
      Target(target),
      PropertyName(std::move(propertyName)),
      FromFloat(from),
      ToFloat(to),
      IsFloat(true) {}

MaterialTimer::MaterialTimer(float triggerTime, float holdTime, float duration, engine::GameObject* target,
                             std::string propertyName, const engine::Vector4& from, const engine::Vector4& to)
    : Timer(triggerTime, holdTime),
      Duration(duration),
      Target(target),
      PropertyName(std::move(propertyName)),
      FromVector(from),
      ToVector(to),
      IsFloat(false) {}

void MaterialTimer::Apply(float f) {
    engine::GameObject* go = Target.get();
    if (go == nullptr) return;
    auto* renderer = go->GetComponent<engine::Renderer>();
    engine::Material* m = renderer ? renderer->material() : nullptr;
    if (m == nullptr) return;
    if (IsFloat) {
        m->SetFloat(PropertyName, FromFloat + f * (ToFloat - FromFloat));
    } else {
        m->SetVector(PropertyName, FromVector + (ToVector - FromVector) * f);
    }
}

void MaterialTimer::OnInit() { Apply(0.0f); }

void MaterialTimer::OnUpdate(float step) {
    // A zero duration is already complete rather than a division by zero.
    float f = Duration > 0.0f ? Elapsed / Duration : 1.0f;
    // Keeps the end value in place while the timer holds on: Duration 1 with steps of 0.5 gives 0,
    // 0.5, 1, then 1 again.
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    Apply(f);
    Elapsed += step;
}

}  // namespace GameBase
