#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// How AddForce/AddTorque treat their argument: Force (mass-scaled, over the step), Acceleration
// (over the step), Impulse (mass-scaled, at once), VelocityChange (at once).
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Axes the body may not move or turn about (world axes). Bit values as scene files store them.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<int>(set) & static_cast<int>(bits)) != 0;
}

// A body moved by the fixed step: gravity, forces, torques and drag, semi-implicit Euler. It
// drives its object's transform; it does not collide (colliders only give it triggers).
// Forces of every mode are gathered and applied at the next fixed step, so velocity() reads the
// old value until then. Velocities are world space; angular velocity in radians per second.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Clamped to at least 1e-7 so that no force divides by zero.
    void SetMass(float mass);
    const Vector3& velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v);
    const Vector3& angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& w);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on) { useGravity_ = on; }
    // Kinematic bodies ignore forces and gravity and move only by MovePosition/MoveRotation.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on) { isKinematic_ = on; }
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c) { constraints_ = c; }
    bool freezeRotation() const;
    void SetFreezeRotation(bool on);
    // Diagonal of the inertia tensor in the body's axes; by default that of a uniform box the
    // size of the body's colliders, or (1, 1, 1) × mass without colliders.
    Vector3 inertiaTensor() const;
    void SetInertiaTensor(const Vector3& tensor);
    void ResetInertiaTensor() { inertiaSet_ = false; }

    // The object's world pose; the setters teleport.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 worldCenterOfMass() const { return position(); }

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point also turns the body about its centre.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Velocity of the body's material at a world point.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Carried out at the next fixed step (the last call of the step wins).
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    // A sleeping body is not integrated until woken (by WakeUp, a force, a velocity or a move).
    bool IsSleeping() const { return sleeping_; }
    void Sleep();
    void WakeUp() { sleeping_ = false; }

    // One fixed step of `dt` seconds (the physics world calls this).
    void Integrate(float dt, const Vector3& gravity);

private:
    Vector3 ToWorldTorqueResponse(const Vector3& torque) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool sleeping_ = false;
    bool inertiaSet_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 inertia_{1.0f, 1.0f, 1.0f};
    Vector3 velocity_;
    Vector3 angularVelocity_;

    // Gathered until the next step.
    Vector3 linearAcceleration_;   // Force / mass + Acceleration
    Vector3 linearVelocityChange_; // Impulse / mass + VelocityChange
    Vector3 angularAcceleration_;
    Vector3 angularVelocityChange_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
};

}  // namespace engine
