#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace engine {

// Result of a nav mesh query. When nothing was found `hit` is false and position and distance
// are infinite.
struct NavMeshHit {
    Vector3 position = Vector3::positiveInfinity();
    Vector3 normal = Vector3::zero();
    float distance = std::numeric_limits<float>::infinity();
    int mask = 0;  // area bit of the polygon found
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// Corners of a straight path, first the start, last the end (the target, or for a partial path
// the reachable point nearest to it).
class NavMeshPath {
public:
    const std::vector<Vector3>& corners() const { return corners_; }
    NavMeshPathStatus status() const { return status_; }
    // Copies as many corners as fit; returns how many.
    int GetCornersNonAlloc(std::span<Vector3> out) const;
    void ClearCorners();

private:
    friend class NavMesh;
    friend class NavMeshAgent;
    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

// Handle of added nav mesh data.
struct NavMeshDataInstance {
    std::uint32_t id = 0;
    // Still the active mesh.
    bool valid() const;
    void Remove();
};

// The active nav mesh and queries on it. One mesh is active at a time: adding data replaces the
// mesh added before (its instance stops being valid). Main thread only.
class NavMesh {
public:
    static constexpr int AllAreas = -1;

    static NavMeshDataInstance AddNavMeshData(std::shared_ptr<NavMeshData> data);
    static void RemoveNavMeshData(NavMeshDataInstance instance);
    static void RemoveAllNavMeshData();
    static bool hasNavMesh();
    // The active data, or null.
    static std::shared_ptr<NavMeshData> activeData();

    // Nearest point on the mesh within maxDistance of source, over areas in areaMask.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    // A straight path between the mesh points nearest to source and target. True for a complete
    // or partial path; false (status PathInvalid, no corners) when either end is off the mesh.
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
    // Walks the surface from source toward target; true when an edge stops it first, with the
    // hit at that edge (normal pointing back into the walkable side). False when it reaches the
    // target or source is off the mesh (hit.hit tells those apart).
    static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
    // The nearest boundary edge of the mesh around source.
    static bool FindClosestEdge(const Vector3& source, NavMeshHit& hit, int areaMask);

    // Cost per unit of path over polygons of an area (default 1; values below 1 are raised to 1
    // so that path search stays admissible).
    static void SetAreaCost(int areaIndex, float cost);
    static float GetAreaCost(int areaIndex);
    // Area index by its name: "Walkable", "Not Walkable", "Jump"; -1 for others.
    static int GetAreaFromName(std::string_view name);

    // How far from the mesh a point may lie (per axis) and still count as on it for paths,
    // agents and destinations: derived from the active mesh's agent size.
    static Vector3 mappingExtents();

    // Registry entries for NavMeshAgent and NavMeshObstacle (done at start-up in programs that
    // use this library; document loaders that touch nothing else here call it).
    static void RegisterComponentTypes();
};

}  // namespace engine
