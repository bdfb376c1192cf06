/*
 * Turns triangles into a Detour nav mesh by way of Recast's voxel pipeline. The source factories
 * produce world-space triangles; BuildNavMeshData checks the settings, merges the sources into
 * shared vertex, triangle and area arrays and keeps these in the result, then has BuildDetourMesh
 * build the base mesh from them. BuildDetourMesh only reads that stored input, so it can be run
 * again on the same data with other carve volumes. On failure it returns null and puts the reason
 * in `error`, and BuildNavMeshData logs that reason.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <Recast.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Format.h"
#include "engine/core/Debug.h"
#include "engine/navigation/NavMeshWorld.h"

namespace engine {

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is a complete type, because destroying impl_ has to delete it.
NavMeshData::~NavMeshData() = default;
const NavMeshBuildSettings& NavMeshData::settings() const { return impl_->settings; }
const Bounds& NavMeshData::sourceBounds() const { return impl_->bounds; }
// base can be dereferenced unchecked because BuildNavMeshData creates the object only after the
// base mesh was built.
int NavMeshData::polygonCount() const { return impl_->base->polygons; }

NavMeshBuildSource NavMeshBuildSource::Box(const Vector3& center, const Vector3& size, int area) {
    const Vector3 h = size * 0.5f;
    NavMeshBuildSource s;
    s.area = area;
    // The bits of i choose the sign on each axis: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
    // (binary 101) is (+x, −y, +z). The index table below depends on this numbering.
    for (int i = 0; i < 8; ++i) {
        s.vertices.push_back(center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    }
    // Two triangles per face, wound so that (v1 − v0) × (v2 − v0) points out of the box.
    s.indices = {2, 6, 3, 3, 6, 7,   // top (+y)
                 0, 1, 4, 1, 5, 4,   // bottom (−y)
                 1, 3, 5, 3, 7, 5,   // +x
                 0, 4, 2, 2, 4, 6,   // −x
                 4, 5, 6, 5, 7, 6,   // +z
                 0, 2, 1, 1, 2, 3};  // −z
    return s;
}

NavMeshBuildSource NavMeshBuildSource::Plane(const Vector3& center, float sizeX, float sizeZ, int area) {
    const float hx = sizeX * 0.5f;
    const float hz = sizeZ * 0.5f;
    NavMeshBuildSource s;
    s.area = area;
    s.vertices = {center + Vector3{-hx, 0, -hz}, center + Vector3{hx, 0, -hz}, center + Vector3{-hx, 0, hz},
                  center + Vector3{hx, 0, hz}};
    // Wound like the top of a box, so the normal points up. With no thickness and no downward
    // face, the plane is walkable from above only.
    s.indices = {0, 2, 1, 1, 2, 3};
    return s;
}

// Indices are taken over unchecked; BuildNavMeshData drops the triangles that name a missing
// vertex. A mirroring localToWorld reverses the winding, which turns floors into downward faces
// that the slope test clears.
NavMeshBuildSource NavMeshBuildSource::Mesh(const std::vector<Vector3>& localVertices, std::vector<int> indices,
                                            const Matrix4x4& localToWorld, int area) {
    NavMeshBuildSource s;
    s.area = area;
    s.indices = std::move(indices);
    s.vertices.reserve(localVertices.size());
    for (const Vector3& v : localVertices) s.vertices.push_back(localToWorld.MultiplyPoint3x4(v));
    return s;
}

namespace {

bool Finite(float v) { return std::isfinite(v); }

// The finite checks also reject NaN and infinity. Voxel sizes must be above 0 because the build
// divides by them; radius, climb and minimum region area may be 0.
bool ValidSettings(const NavMeshBuildSettings& s) {
    return Finite(s.agentRadius) && s.agentRadius >= 0.0f && Finite(s.agentHeight) && s.agentHeight > 0.0f &&
           Finite(s.agentClimb) && s.agentClimb >= 0.0f && Finite(s.agentSlope) && s.agentSlope >= 0.0f &&
           s.agentSlope < 90.0f && Finite(s.voxelSize) && s.voxelSize > 0.0f && Finite(s.voxelHeight) &&
           s.voxelHeight > 0.0f && Finite(s.minRegionArea) && s.minRegionArea >= 0.0f;
}

// Frees Recast's intermediate structures however the build ends.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // Recast's free functions accept null, so a build may return after any stage, with the later
    // pointers still unset.
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

std::shared_ptr<NavMeshData> Fail(std::string_view why) {
    Debug::LogError(base::Format("NavMesh build failed: {0}", why));
    return nullptr;
}

}  // namespace

std::shared_ptr<NavMeshData> NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& settings,
                                                              const std::vector<NavMeshBuildSource>& sources) {
    if (!ValidSettings(settings)) return Fail("bad settings");

    // Flatten the sources; triangles naming a missing vertex are dropped.
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    // The bounds start inside out, so the first accepted vertex sets both ends.
    Vector3 bmin = Vector3::positiveInfinity();
    Vector3 bmax = Vector3::negativeInfinity();
    int dropped = 0;
    for (const NavMeshBuildSource& src : sources) {
        // Must come before the triangles are read: the area is later narrowed to a byte and used
        // as a shift count.
        if (src.area < 0 || src.area >= kNavMeshAreaCount) {
            Debug::LogError(base::Format("NavMesh build: area {0} is out of range; source skipped", src.area));
            continue;
        }
        // Source indices count from that source's own first vertex. After a box with its 8
        // vertices, index 2 of the next source becomes 10.
        const int base = static_cast<int>(verts.size() / 3);
        const int n = static_cast<int>(src.vertices.size());
        for (const Vector3& v : src.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
        // One or two indices left over at the end are ignored and not counted as dropped: 7
        // indices give two triangles.
        for (std::size_t t = 0; t + 2 < src.indices.size(); t += 3) {
            const int a = src.indices[t], b = src.indices[t + 1], c = src.indices[t + 2];
            bool ok = a >= 0 && a < n && b >= 0 && b < n && c >= 0 && c < n;
            // The coordinates are read only once all three indices are known to be in range; the
            // break keeps a bad index from reaching the vertex array.
            for (int k : {a, b, c}) {
                if (!ok) break;
                const Vector3& v = src.vertices[static_cast<std::size_t>(k)];
                ok = Finite(v.x) && Finite(v.y) && Finite(v.z);
            }
            if (!ok) {
                ++dropped;
                continue;
            }
            tris.insert(tris.end(), {base + a, base + b, base + c});
            // Recast's area 0 means "no surface": store the engine area + 1, read back − 1.
            areas.push_back(src.area == kNavMeshNotWalkableArea ? RC_NULL_AREA
                                                                 : static_cast<unsigned char>(src.area + 1));
            // Only vertices of accepted triangles widen the bounds, so an unused or non-finite
            // vertex cannot blow up the voxel grid. Triangles of the not-walkable area do count,
            // since they are still rasterized as obstacles.
            for (int k : {a, b, c}) {
                bmin = Vector3::Min(bmin, src.vertices[static_cast<std::size_t>(k)]);
                bmax = Vector3::Max(bmax, src.vertices[static_cast<std::size_t>(k)]);
            }
        }
    }
    if (dropped > 0) Debug::LogError(base::Format("NavMesh build: {0} triangles with bad vertices dropped", dropped));
    if (tris.empty()) return Fail("no triangles");

    auto impl = std::make_unique<NavMeshData::Impl>();
    impl->settings = settings;
    impl->bounds.SetMinMax(bmin, bmax);
    impl->verts = std::move(verts);
    impl->tris = std::move(tris);
    impl->areas = std::move(areas);
    std::string error;
    // No carve volumes: the base mesh is the surface before any carving.
    impl->base = BuildDetourMesh(*impl, {}, error);
    if (impl->base == nullptr) return Fail(error);
    return std::make_shared<NavMeshData>(std::move(impl));
}

std::unique_ptr<DetourMesh> BuildDetourMesh(const NavMeshData::Impl& input, std::span<const CarveVolume> carves,
                                            std::string& error) {
    const NavMeshBuildSettings& settings = input.settings;
    const Vector3 bmin = input.bounds.min();
    const Vector3 bmax = input.bounds.max();
    auto fail = [&error](const char* why) {
        error = why;
        return nullptr;
    };

    // False switches off Recast's own logging and timers; failures are reported through `error`.
    rcContext ctx(false);
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = settings.voxelSize;
    cfg.ch = settings.voxelHeight;
    cfg.walkableSlopeAngle = settings.agentSlope;
    // World sizes become whole voxels, rounded to the cautious side: height and radius up, climb
    // down. With 0.2 voxels a height of 1.9 gives 10, a climb of 0.5 gives 2 and a radius of 0.5
    // gives 3. Recast needs a walkable height of at least 3.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are divided by the area of one cell to get cell counts. At voxel size 0.25 a minimum
    // of 2 square units is 32 cells, and the merge limit of 20 is 320.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    // Six is the most vertices Detour accepts per polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    // A margin around the input keeps edge cells from clipping. The floor of the grid sits just
    // under one cell below the lowest vertex, so that surface's cells top out on it instead of a
    // rounding step above it.
    const Vector3 pad{cfg.cs, cfg.ch * 0.999f, cfg.cs};
    const Vector3 lo = bmin - pad;
    const Vector3 hi = bmax + pad + Vector3{0.0f, settings.agentHeight, 0.0f};
    rcVcopy(cfg.bmin, F3(lo));
    rcVcopy(cfg.bmax, F3(hi));
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied as double because the product can exceed int: 50000 × 50000 is 2.5e9. A grid of
    // 8000 × 8000 cells sits exactly on the limit and still passes.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<double>(cfg.width) * cfg.height > 64.0e6) {
        return fail("the geometry is too large for the voxel size");
    }

    const std::vector<float>& verts = input.verts;
    const std::vector<int>& tris = input.tris;
    // A copy, because the slope test clears entries and the stored input has to stay as it was for
    // later builds.
    std::vector<unsigned char> areas = input.areas;
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    // Slope test: keep each source's area on walkable triangles, clear it on steep ones.
    std::vector<unsigned char> walkable(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, walkable.data());
    for (int i = 0; i < ntris; ++i) {
        // Steep triangles lose only their area and are still rasterized, so walls keep blocking. A
        // triangle of area 3, stored as 4, stays 4 on a gentle slope and becomes 0 on a steep one.
        if (walkable[static_cast<std::size_t>(i)] == RC_NULL_AREA) areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
    }

    RecastParts r;
    r.solid = rcAllocHeightfield();
    if (r.solid == nullptr ||
        !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return fail("out of memory");
    }
    // Where surfaces overlap in a column and their tops lie within walkableClimb, Recast merges
    // them and keeps the larger area value, so the higher area number wins.
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *r.solid,
                              cfg.walkableClimb)) {
        return fail("rasterization");
    }
    // Has to run before the ledge filter: it makes low obstacles walkable again and would
    // otherwise undo what that filter removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

    r.chf = rcAllocCompactHeightfield();
    if (r.chf == nullptr ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf)) {
        return fail("compact heightfield");
    }
    // Pulls the walkable area back from walls and edges by the agent radius, so that the mesh
    // border is where the agent's centre may go.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) return fail("erosion");
    // After erosion, so the footprints come grown by the agent radius already.
    for (const CarveVolume& c : carves) {
        std::vector<float> poly;
        for (const Vector3& v : c.footprint) poly.insert(poly.end(), {v.x, 0.0f, v.z});
        if (c.footprint.size() >= 3) {
            // Only spans between ymin and ymax are cleared, so floors above or below the volume
            // stay walkable. The y values in poly are not used, hence the zeros.
            rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(c.footprint.size()), c.ymin, c.ymax, RC_NULL_AREA,
                                 *r.chf);
        }
    }
    // Regions are grown from this distance field, and it is measured to the borders of the areas.
    // It therefore has to follow erosion and carving, which move those borders.
    if (!rcBuildDistanceField(&ctx, *r.chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

    r.cset = rcAllocContourSet();
    if (r.cset == nullptr ||
        !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) {
        return fail("contours");
    }
    r.pmesh = rcAllocPolyMesh();
    if (r.pmesh == nullptr || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) return fail("polygons");
    r.dmesh = rcAllocPolyMeshDetail();
    if (r.dmesh == nullptr || !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist,
                                                     cfg.detailSampleMaxError, *r.dmesh)) {
        return fail("detail mesh");
    }
    // Reached when the triangles are all steep or not walkable, or when carving removed
    // everything. Tested here to give a clear reason before Detour refuses an empty mesh.
    if (r.pmesh->npolys == 0) return fail("no walkable surface");
    auto out = std::make_unique<DetourMesh>();
    out->polygons = r.pmesh->npolys;

    // Back to engine areas; each polygon's flag is its area bit, which the query filter masks.
    for (int i = 0; i < r.pmesh->npolys; ++i) {
        // Stored value 4 becomes area 3 and flag 1 << 3 = 8. Cleared cells belong to no region and
        // yield no polygon, so the stored value is at least 1 and the shift count is never
        // negative.
        const int area = r.pmesh->areas[i] - 1;
        r.pmesh->areas[i] = static_cast<unsigned char>(area);
        r.pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params;
    // Zeroing also covers the fields not set below, which leaves the mesh as a single tile at 0, 0
    // without off-mesh links.
    std::memset(&params, 0, sizeof(params));
    params.verts = r.pmesh->verts;
    params.vertCount = r.pmesh->nverts;
    params.polys = r.pmesh->polys;
    params.polyAreas = r.pmesh->areas;
    params.polyFlags = r.pmesh->flags;
    params.polyCount = r.pmesh->npolys;
    params.nvp = r.pmesh->nvp;
    params.detailMeshes = r.dmesh->meshes;
    params.detailVerts = r.dmesh->verts;
    params.detailVertsCount = r.dmesh->nverts;
    params.detailTris = r.dmesh->tris;
    params.detailTriCount = r.dmesh->ntris;
    // Detour takes these in world units, so they come from the settings and not from the voxel
    // counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, r.pmesh->bmin);
    rcVcopy(params.bmax, r.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* navData = nullptr;
    int navDataSize = 0;
    // Copies everything into one block, so the Recast structures may be freed when this function
    // returns.
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) return fail("mesh data (too many vertices?)");

    out->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA a successful init hands navData to the mesh, which frees it later; it
    // must not be freed here after that.
    if (out->mesh == nullptr || dtStatusFailed(out->mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);  // a failed init takes no ownership of the tile data
        return fail("mesh init");
    }
    return out;
}

}  // namespace engine
