#pragma once

#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// Area ids name the cost class of walkable surface. Masks hold one bit per area.
inline constexpr int kNavMeshWalkableArea = 0;
inline constexpr int kNavMeshNotWalkableArea = 1;
inline constexpr int kNavMeshJumpArea = 2;
// Areas 0..15 are usable: a polygon's area bit must fit the 16 filter flags of the path finder.
inline constexpr int kNavMeshAreaCount = 16;

// What a walking agent is like and how finely its walkable surface is sampled. Lengths in world
// units, the slope in degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float voxelSize = 1.0f / 6.0f;  // horizontal cell size
    float voxelHeight = 0.1f;       // vertical cell size
    float minRegionArea = 2.0f;     // islands smaller than this (world units²) are dropped
};

// One triangle mesh of walkable geometry in world space. Triangles whose normal
// (v1 − v0) × (v2 − v0) points up within the slope limit are walkable (the engine's clockwise
// front faces seen from above); the rest only block.
struct NavMeshBuildSource {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
    int area = kNavMeshWalkableArea;

    // A closed box (outward faces), axis aligned.
    static NavMeshBuildSource Box(const Vector3& center, const Vector3& size, int area = kNavMeshWalkableArea);
    // A horizontal rectangle facing up, `size` along x and z.
    static NavMeshBuildSource Plane(const Vector3& center, float sizeX, float sizeZ, int area = kNavMeshWalkableArea);
    // A mesh in its object's space (a render mesh's lists, say), taken to world space.
    static NavMeshBuildSource Mesh(const std::vector<Vector3>& localVertices, std::vector<int> indices,
                                   const Matrix4x4& localToWorld, int area = kNavMeshWalkableArea);
};

// A built nav mesh, ready for NavMesh::AddNavMeshData. Holds the Detour mesh; the sources are
// not kept.
class NavMeshData {
public:
    struct Impl;
    explicit NavMeshData(std::unique_ptr<Impl> impl);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    const NavMeshBuildSettings& settings() const;
    // Bounds of the input geometry the mesh was built over.
    const Bounds& sourceBounds() const;
    int polygonCount() const;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

class NavMeshBuilder {
public:
    // Runs the voxel build over the sources. Null (error logged) for empty input, bad settings or
    // a build that yields no walkable polygon.
    static std::shared_ptr<NavMeshData> BuildNavMeshData(const NavMeshBuildSettings& settings,
                                                         const std::vector<NavMeshBuildSource>& sources);
};

}  // namespace engine
