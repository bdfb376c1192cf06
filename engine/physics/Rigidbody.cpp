/*
 * Moves a rigid body through one fixed step at a time. The force and torque calls change no
 * velocity themselves: they add to pending sums, which Integrate takes, clears and turns first
 * into velocity and then into a new pose on the transform. MovePosition and MoveRotation likewise
 * store a target for the next step, while SetPosition and SetRotation act at once. PhysicsWorld
 * holds a raw pointer to each body from construction to destruction and calls Integrate for those
 * on active objects.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Keeps mass and each part of a set inertia tensor above zero, because forces and torques are
// divided by them.
constexpr float kMinMass = 1e-7f;

// NaN is tested by name because it compares false with everything and would slip past the check
// for negatives.
float NonNegative(float v) { return std::isnan(v) || v < 0.0f ? 0.0f : v; }

// Each axis divided by its own factor.
Vector3 Divide(const Vector3& v, const Vector3& by) { return {v.x / by.x, v.y / by.y, v.z / by.z}; }

void Freeze(Vector3& v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
            RigidbodyConstraints z) {
    if (HasAny(c, x)) v.x = 0.0f;
    if (HasAny(c, y)) v.y = 0.0f;
    if (HasAny(c, z)) v.z = 0.0f;
}
}  // namespace

Rigidbody::Rigidbody() { PhysicsWorld::Add(this); }

// The world's list does not own the body, so leaving the pointer in it would have the next step
// use a dead object.
Rigidbody::~Rigidbody() { PhysicsWorld::Remove(this); }

// NaN becomes 1; zero and negative masses become the smallest allowed.
void Rigidbody::SetMass(float mass) { mass_ = std::isnan(mass) ? 1.0f : Mathf::Max(mass, kMinMass); }

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    WakeUp();
}

void Rigidbody::SetDrag(float drag) { drag_ = NonNegative(drag); }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = NonNegative(drag); }
void Rigidbody::SetMaxAngularVelocity(float w) { maxAngularVelocity_ = NonNegative(w); }

// True only when all bits of the mask are set; a body frozen on a single rotation axis gives
// false.
bool Rigidbody::freezeRotation() const {
    return (static_cast<int>(constraints_) & static_cast<int>(RigidbodyConstraints::FreezeRotation)) ==
           static_cast<int>(RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::SetFreezeRotation(bool on) {
    const int bits = static_cast<int>(RigidbodyConstraints::FreezeRotation);
    const int c = static_cast<int>(constraints_);
    // Touches only the rotation bits, so frozen position axes stay as they were.
    constraints_ = static_cast<RigidbodyConstraints>(on ? (c | bits) : (c & ~bits));
}

// Unless a tensor was set, it is worked out anew on each call, so changes to mass or colliders
// count at once, at the price of a walk through the children.
Vector3 Rigidbody::inertiaTensor() const {
    if (inertiaSet_) return inertia_;
    const GameObject* go = gameObject();
    bool any = false;
    Bounds box;
    if (go != nullptr) {
        for (Collider* c : go->GetComponentsInChildren<Collider>(true)) {
            // Skips colliders further down that belong to another body.
            if (c->attachedRigidbody() != this) continue;
            if (any) {
                box.Encapsulate(c->bounds());
            } else {
                // The first bounds replace the default box; growing the default would also take in
                // whatever it covered.
                box = c->bounds();
                any = true;
            }
        }
    }
    if (!any) return Vector3::one() * mass_;
    const Vector3 s = box.size();
    // The formula for a solid box: mass 12 and size (1, 2, 3) give k = 1 and the tensor (13, 10,
    // 5).
    const float k = mass_ / 12.0f;
    const float floor = 1e-4f * mass_;  // flat shapes still turn finitely
    return {Mathf::Max(k * (s.y * s.y + s.z * s.z), floor), Mathf::Max(k * (s.x * s.x + s.z * s.z), floor),
            Mathf::Max(k * (s.x * s.x + s.y * s.y), floor)};
}

void Rigidbody::SetInertiaTensor(const Vector3& tensor) {
    inertia_ = {Mathf::Max(tensor.x, kMinMass), Mathf::Max(tensor.y, kMinMass), Mathf::Max(tensor.z, kMinMass)};
    inertiaSet_ = true;
}

Vector3 Rigidbody::position() const { return transform() != nullptr ? transform()->position() : Vector3::zero(); }

void Rigidbody::SetPosition(const Vector3& p) {
    if (transform() != nullptr) transform()->SetPosition(p);
}

Quaternion Rigidbody::rotation() const {
    return transform() != nullptr ? transform()->rotation() : Quaternion::identity();
}

void Rigidbody::SetRotation(const Quaternion& q) {
    if (transform() != nullptr) transform()->SetRotation(q);
}

// Force and Acceleration are later multiplied by the step time; Impulse and VelocityChange are
// not. With mass 2 and a step of 0.02, a Force of 10 adds 0.1 to the velocity and an Impulse of 10
// adds 5.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: linearAcceleration_ += force / mass_; break;
        case ForceMode::Acceleration: linearAcceleration_ += force; break;
        case ForceMode::Impulse: linearVelocityChange_ += force / mass_; break;
        case ForceMode::VelocityChange: linearVelocityChange_ += force; break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

Vector3 Rigidbody::ToWorldTorqueResponse(const Vector3& torque) const {
    const Quaternion q = rotation();
    // The tensor is held along the body's axes, so the torque is turned into them, divided per
    // axis and turned back.
    return q * Divide(Quaternion::Inverse(q) * torque, inertiaTensor());
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: angularAcceleration_ += ToWorldTorqueResponse(torque); break;
        case ForceMode::Acceleration: angularAcceleration_ += torque; break;
        case ForceMode::Impulse: angularVelocityChange_ += ToWorldTorqueResponse(torque); break;
        case ForceMode::VelocityChange: angularVelocityChange_ += torque; break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    AddForce(force, mode);
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Spinning at 2 about z, a point 3 along x from the centre of mass gains a velocity of 6 along
    // y.
    return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

void Rigidbody::MovePosition(const Vector3& p) {
    movePosition_ = p;
    hasMovePosition_ = true;
    WakeUp();
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    moveRotation_ = q;
    hasMoveRotation_ = true;
    WakeUp();
}

void Rigidbody::Sleep() {
    sleeping_ = true;
    velocity_ = angularVelocity_ = Vector3::zero();
    // Pending forces go too, or they would act as soon as the body woke.
    linearAcceleration_ = linearVelocityChange_ = angularAcceleration_ = angularVelocityChange_ = Vector3::zero();
}

void Rigidbody::Integrate(float dt, const Vector3& gravity) {
    Transform* t = transform();
    if (t == nullptr) return;
    // Requested moves come before the kinematic and sleeping check, so a kinematic body can be
    // moved this way.
    if (hasMovePosition_) t->SetPosition(movePosition_);
    if (hasMoveRotation_) t->SetRotation(moveRotation_);
    hasMovePosition_ = hasMoveRotation_ = false;

    const Vector3 linAcc = linearAcceleration_, linDv = linearVelocityChange_;
    const Vector3 angAcc = angularAcceleration_, angDv = angularVelocityChange_;
    // Cleared before the early return, so that a kinematic body doesn't store up forces and
    // release them once it turns dynamic.
    linearAcceleration_ = linearVelocityChange_ = angularAcceleration_ = angularVelocityChange_ = Vector3::zero();
    if (isKinematic_ || sleeping_) return;

    // Semi-implicit Euler: velocities first, then the pose from the new velocities.
    velocity_ += (linAcc + (useGravity_ ? gravity : Vector3::zero())) * dt + linDv;
    // The floor of zero stops strong drag from reversing the motion: drag 60 at a step of 0.02
    // would give a factor of -0.2.
    velocity_ *= Mathf::Max(0.0f, 1.0f - drag_ * dt);
    // Runs after gravity and forces have been added, so nothing moves the body along a frozen axis
    // in this step.
    Freeze(velocity_, constraints_, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
           RigidbodyConstraints::FreezePositionZ);

    angularVelocity_ += angAcc * dt + angDv;
    angularVelocity_ *= Mathf::Max(0.0f, 1.0f - angularDrag_ * dt);
    angularVelocity_ = Vector3::ClampMagnitude(angularVelocity_, maxAngularVelocity_);
    Freeze(angularVelocity_, constraints_, RigidbodyConstraints::FreezeRotationX,
           RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);

    if (velocity_.sqrMagnitude() > 0.0f) t->SetPosition(t->position() + velocity_ * dt);
    const float speed = angularVelocity_.magnitude();
    // Guards the division by speed that yields the axis.
    if (speed > 0.0f) {
        const Quaternion turn = Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, angularVelocity_ / speed);
        // The turn stands on the left because angular velocity is in world axes. Normalising keeps
        // rounding errors from building up over many steps.
        t->SetRotation((turn * t->rotation()).normalized());
    }
}

}  // namespace engine
