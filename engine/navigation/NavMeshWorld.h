#pragma once

// Internal to this folder: the active Detour mesh, its query object and the helpers the queries
// and agents share.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace engine {

// A volume cut out of the walkable surface: a convex footprint (x, z; y ignored), already grown
// by the agent radius, over a height range.
struct CarveVolume {
    std::vector<Vector3> footprint;
    float ymin = 0.0f;
    float ymax = 0.0f;
};

// Owns a Detour mesh.
struct DetourMesh {
    dtNavMesh* mesh = nullptr;
    int polygons = 0;
    DetourMesh() = default;
    DetourMesh(const DetourMesh&) = delete;
    DetourMesh& operator=(const DetourMesh&) = delete;
    ~DetourMesh() { dtFreeNavMesh(mesh); }
};

struct NavMeshData::Impl {
    NavMeshBuildSettings settings;
    Bounds bounds;
    // The input kept for rebuilds with carved obstacles: x, y, z per vertex; three indices and
    // one Recast area (engine area + 1, or 0 for none) per triangle.
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    std::unique_ptr<DetourMesh> base;
};

// The voxel build of the kept input, with the carve volumes made unwalkable. Null with `error`
// set when nothing walkable results.
std::unique_ptr<DetourMesh> BuildDetourMesh(const NavMeshData::Impl& input, std::span<const CarveVolume> carves,
                                            std::string& error);

// A point on the mesh: its polygon and position.
struct NavPoint {
    dtPolyRef ref = 0;
    Vector3 position;
};

class NavMeshWorld {
public:
    static constexpr int kMaxPathPolys = 512;

    // Null when no mesh is active.
    static dtNavMeshQuery* query();
    static const NavMeshData* data();
    // Changes every time the active mesh changes, so holders of polygon refs know to re-map.
    static std::uint64_t generation();

    static dtQueryFilter MakeFilter(int areaMask);
    // Nearest polygon point within the box of half size `extents` around p.
    static bool Map(const Vector3& p, const Vector3& extents, const dtQueryFilter& filter, NavPoint& out);
    // Area bit of a polygon (0 when the ref is stale).
    static int AreaMaskOf(dtPolyRef ref);

    // The mesh the queries run on: the active data's, or its carved rebuild.
    static const dtNavMesh* mesh();
    static void Activate(std::shared_ptr<NavMeshData> data, std::uint32_t id);
    // Rebuilds the active mesh with these volumes cut out (none: back to the data's own mesh).
    static void SetCarves(std::vector<CarveVolume> carves);
    static void Deactivate();
    static std::uint32_t activeId();
    // The per-frame hook (after Update, scaled time): carving first, then the agents.
    static void EnsureHooked();

};

// Polygons from a start toward an end point; for a partial path `goal` is the reachable point
// nearest the end.
struct PolyPath {
    dtPolyRef polys[NavMeshWorld::kMaxPathPolys];
    int count = 0;
    Vector3 goal;
    bool partial = false;
};
bool FindPolyPath(dtPolyRef startRef, const Vector3& startPos, const NavPoint& end, const dtQueryFilter& filter,
                  PolyPath& out);

// A Vector3 as Detour's float triple.
struct F3 {
    float v[3];
    explicit F3(const Vector3& p) : v{p.x, p.y, p.z} {}
    F3() : v{0.0f, 0.0f, 0.0f} {}
    operator float*() { return v; }
    operator const float*() const { return v; }
};
inline Vector3 ToVector3(const float* f) { return {f[0], f[1], f[2]}; }

}  // namespace engine
