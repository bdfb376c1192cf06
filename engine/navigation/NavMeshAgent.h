#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"

class dtPathCorridor;

namespace engine {

// Recorded only: agents do not avoid each other or obstacles.
enum class ObstacleAvoidanceType {
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};

// Walks its object over the active nav mesh. Paths are found inside SetDestination (pathPending
// is never true). Every frame, after Update and in scaled time, the agent steers toward the next
// corner of its straight path: velocity changes by at most `acceleration` per second toward the
// wanted velocity (`speed` toward the corner; with autoBraking it slows so as to stop at
// stoppingDistance from the end), the object turns toward its motion at angularSpeed degrees per
// second, and the position slides along the mesh surface.
class NavMeshAgent final : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    void OnEnable() override;
    void OnDisable() override;

    // ---- settings (negative values are taken as 0)
    float speed() const { return speed_; }
    void SetSpeed(float v);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float v);
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float v);
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float v);
    bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool v) { autoBraking_ = v; }
    float radius() const { return radius_; }
    void SetRadius(float v);
    float height() const { return height_; }
    void SetHeight(float v);
    // Height of the object's origin above the mesh surface.
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float v);
    bool updatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool v);
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool v) { updateRotation_ = v; }
    int areaMask() const { return areaMask_; }
    void SetAreaMask(int mask) { areaMask_ = mask; }
    ObstacleAvoidanceType obstacleAvoidanceType() const { return avoidance_; }
    void SetObstacleAvoidanceType(ObstacleAvoidanceType t) { avoidance_ = t; }
    int avoidancePriority() const { return avoidancePriority_; }
    void SetAvoidancePriority(int p) { avoidancePriority_ = p; }
    bool autoRepath() const { return autoRepath_; }
    void SetAutoRepath(bool v) { autoRepath_ = v; }

    // ---- state
    // Enabled, active and placed on the active mesh.
    bool isOnNavMesh() const;
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }
    // Older spellings of SetIsStopped(true) / (false).
    void Stop() { isStopped_ = true; }
    void Resume() { isStopped_ = false; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    // Along the straight path to its end; 0 without a path; infinity when the end lies beyond
    // the corners the agent looks at.
    float remainingDistance() const { return remaining_; }
    // The destination mapped onto the mesh (the last one accepted).
    Vector3 destination() const { return destination_; }
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v) { velocity_ = v; }
    Vector3 desiredVelocity() const { return desiredVelocity_; }
    // The simulated position (surface point + baseOffset); equals the object's position while
    // updatePosition is on.
    Vector3 nextPosition() const;
    void SetNextPosition(const Vector3& p);
    // The corner the agent heads for; its own position without a path.
    Vector3 steeringTarget() const { return steeringTarget_; }
    // The corners of the current path from the agent's position, for inspection.
    NavMeshPath path() const;

    // ---- commands
    // Plans a path to the mesh point nearest target. False when the agent is off the mesh (error
    // logged) or the target has no mesh point near it or no path leads toward it.
    bool SetDestination(const Vector3& target);
    // Drops the path; the agent slows to a halt.
    void ResetPath();
    // Puts the agent (and its object) on the mesh point nearest `position`, dropping the path
    // and the velocity. Also places an enabled agent that was off the mesh. False when no mesh
    // point is near or the agent is not enabled and active.
    bool Warp(const Vector3& position);
    // Slides the agent by `offset` along the surface, path kept (error logged off the mesh).
    void Move(const Vector3& offset);
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;
    bool FindClosestEdge(NavMeshHit& hit) const;
    bool Raycast(const Vector3& target, NavMeshHit& hit) const;

    // The per-frame work of every agent (the runtime hook calls it).
    static void StepAll(float dt);
    // Re-maps every agent onto the mesh that just became active (or takes them off it).
    static void SyncAll();

private:
    void Step(float dt);
    // Re-maps the agent when the active mesh changed since it was placed.
    void Sync();
    bool Place(const Vector3& surfaceGuess);
    void LeaveMesh();
    bool PlanTo(const Vector3& target);
    // Syncs; false with an error logged naming `what` when the agent is off the mesh.
    bool RequireOnMesh(const char* what);
    void SlideTo(const Vector3& surfacePoint);
    void RefreshCorners();
    void WriteTransform();
    void FollowTransform();
    Vector3 SurfaceFromObject() const;

    std::unique_ptr<dtPathCorridor> corridor_;
    std::uint64_t meshGeneration_ = 0;
    bool onMesh_ = false;
    bool hasPath_ = false;
    bool isStopped_ = false;
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathComplete;
    Vector3 surface_ = Vector3::zero();  // position on the mesh
    Vector3 lastWritten_ = Vector3::zero();
    Vector3 destination_ = Vector3::zero();
    Vector3 velocity_ = Vector3::zero();
    Vector3 desiredVelocity_ = Vector3::zero();
    Vector3 steeringTarget_ = Vector3::zero();
    bool steeringIsEnd_ = true;
    float remaining_ = 0.0f;

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    bool autoBraking_ = true;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    int areaMask_ = NavMesh::AllAreas;
    ObstacleAvoidanceType avoidance_ = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    int avoidancePriority_ = 50;
    bool autoRepath_ = true;
};

}  // namespace engine
