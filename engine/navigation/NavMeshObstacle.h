#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

struct CarveVolume;

// A box or upright capsule that agents cannot walk through when it carves. With carving on, the
// active nav mesh is rebuilt without the obstacle's footprint (grown by the agent radius) once a
// frame when it changed; agents re-plan. With carving off the obstacle is only recorded: agents
// do no avoidance, so it does not steer them.
class NavMeshObstacle final : public Behaviour {
public:
    NavMeshObstacle();
    ~NavMeshObstacle() override;
    void OnEnable() override;
    void OnDisable() override;

    NavMeshObstacleShape shape() const { return shape_; }
    void SetShape(NavMeshObstacleShape s) { shape_ = s; }
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; }
    // Box size; for a capsule x is the diameter and y the height.
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s);
    float radius() const { return size_.x * 0.5f; }
    void SetRadius(float r);
    float height() const { return size_.y; }
    void SetHeight(float h);
    bool carving() const { return carving_; }
    void SetCarving(bool c) { carving_ = c; }
    bool carveOnlyStationary() const { return carveOnlyStationary_; }
    void SetCarveOnlyStationary(bool c) { carveOnlyStationary_ = c; }
    float carvingMoveThreshold() const { return carvingMoveThreshold_; }
    void SetCarvingMoveThreshold(float v);
    float carvingTimeToStationary() const { return carvingTimeToStationary_; }
    void SetCarvingTimeToStationary(float v);
    const Vector3& velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v) { velocity_ = v; }

    // Once a frame, before the agents move: refreshes every carving obstacle and rebuilds the mesh
    // when the set of carved volumes changed.
    static void UpdateCarving(float dt);

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Vector3 center;
        Vector3 size;
        NavMeshObstacleShape shape;
        float agentRadius;
        float agentHeight;
    };
    Pose CurrentPose(float agentRadius, float agentHeight) const;
    bool Moved(const Pose& now) const;
    void UpdateCarve(float dt, float agentRadius, float agentHeight);
    void DropCarve();

    Pose pose_{};
    bool hasPose_ = false;
    float stillFor_ = 0.0f;
    std::unique_ptr<CarveVolume> applied_;
    std::uint64_t poseRevision_ = 0;         // bumped whenever pose_ is taken anew
    std::uint64_t appliedPoseRevision_ = 0;  // the pose the applied volume was made from
    std::uint64_t revision_ = 0;

    NavMeshObstacleShape shape_ = NavMeshObstacleShape::Box;
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
    bool carving_ = false;
    bool carveOnlyStationary_ = true;
    float carvingMoveThreshold_ = 0.1f;
    float carvingTimeToStationary_ = 0.5f;
    Vector3 velocity_ = Vector3::zero();
};

}  // namespace engine
