/*
 * Keeps the one active nav mesh of the process and answers queries on it through Detour. The state
 * sits behind W(): the data, an optional rebuild with carves, the query bound to the current mesh,
 * and a generation counter. Changing the active data or its carves rebuilds the mesh, rebinds the
 * query, raises the generation and makes agents re-map, in that order, because polygon references
 * belong to the mesh they came from. Queries build a filter from area mask and costs, map points
 * onto polygons and then run Detour from there.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshWorld.h"

namespace engine {

namespace {

// Size of the query's search node pool. A path search that exhausts it yields a partial path.
constexpr int kMaxNodes = 4096;

struct WorldState {
    std::shared_ptr<NavMeshData> data;
    std::unique_ptr<DetourMesh> carved;  // the data's mesh rebuilt with carves, when there are any
    std::vector<CarveVolume> carves;
    bool carvedAway = false;  // the carves left nothing walkable
    dtNavMeshQuery* query = nullptr;
    // Zero means no active data, which is why nextId starts at 1.
    std::uint32_t activeId = 0;
    std::uint32_t nextId = 1;
    // Raised by Rebind. A holder of polygon refs compares it with the value it saw last to learn
    // that its refs are stale.
    std::uint64_t generation = 0;
    // Belongs to the world and not to the data, so costs survive a change of mesh.
    float areaCost[kNavMeshAreaCount];
    WorldState() { std::fill(std::begin(areaCost), std::end(areaCost), 1.0f); }
};

WorldState& W() {
    static WorldState* s = new WorldState();  // never destroyed: agents may outlive static teardown
    return *s;
}

bool FiniteVec(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// ---- world

dtNavMeshQuery* NavMeshWorld::query() { return W().query; }
const NavMeshData* NavMeshWorld::data() { return W().data.get(); }
std::uint64_t NavMeshWorld::generation() { return W().generation; }
std::uint32_t NavMeshWorld::activeId() { return W().activeId; }

void NavMeshWorld::EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    // Carving runs before the agents step, so agents move on a mesh that already has this update's
    // carves.
    Runtime::Instance().AddHook(Phase::AfterUpdate, [] {
        NavMeshObstacle::UpdateCarving(Time::deltaTime());
        NavMeshAgent::StepAll(Time::deltaTime());
    });
}

const dtNavMesh* NavMeshWorld::mesh() {
    const WorldState& w = W();
    // With carvedAway set the answer is null even though the data still has its base mesh; falling
    // back to that would let agents walk through the carves.
    if (w.data == nullptr || w.carvedAway) return nullptr;
    return w.carved != nullptr ? w.carved->mesh : w.data->impl().base->mesh;
}

namespace {

// Points the query at the current mesh; every holder of polygon refs re-maps.
void Rebind() {
    WorldState& w = W();
    // A Detour query is bound to the mesh given to init, so it is replaced whenever the mesh may
    // have changed. BuildCarved can drop the mesh the old query points at, so Rebind has to follow
    // it before anything queries.
    dtFreeNavMeshQuery(w.query);
    w.query = nullptr;
    if (const dtNavMesh* m = NavMeshWorld::mesh()) {
        w.query = dtAllocNavMeshQuery();
        if (w.query != nullptr && dtStatusFailed(w.query->init(m, kMaxNodes))) {
            // A query that failed to initialize is dropped, so the rest of the code sees the same
            // null as when there is no mesh.
            dtFreeNavMeshQuery(w.query);
            w.query = nullptr;
        }
    }
    // Must come before SyncAll: an agent whose recorded generation equals the current one returns
    // without re-mapping.
    ++w.generation;
    NavMeshAgent::SyncAll();
}

// The carved rebuild of the active data; none without carves. When the carves leave nothing
// walkable there is no mesh to query (warning logged).
void BuildCarved() {
    WorldState& w = W();
    w.carved.reset();
    w.carvedAway = false;
    if (w.data == nullptr || w.carves.empty()) return;
    std::string error;
    w.carved = BuildDetourMesh(w.data->impl(), w.carves, error);
    if (w.carved == nullptr) {
        // Tells a failed carve apart from having no carves, since carved is null in both cases.
        w.carvedAway = true;
        Debug::LogWarning(base::Format("NavMesh carving left no mesh: {0}", error));
    }
}

}  // namespace

void NavMeshWorld::Activate(std::shared_ptr<NavMeshData> data, std::uint32_t id) {
    WorldState& w = W();
    w.data = std::move(data);
    // Set before Rebind, so that the new id is already in place while agents re-map. Carves set
    // earlier are applied to the new data too.
    w.activeId = id;
    BuildCarved();
    Rebind();
}

void NavMeshWorld::Deactivate() {
    WorldState& w = W();
    // Without data there is nothing to undo, and returning here avoids a needless new generation.
    if (w.data == nullptr) return;
    w.data.reset();
    // With the data gone this just discards the carved mesh. The carve list itself stays for data
    // added later.
    BuildCarved();
    w.activeId = 0;
    Rebind();
}

void NavMeshWorld::SetCarves(std::vector<CarveVolume> carves) {
    WorldState& w = W();
    // Stored even when no data is active; the next Activate builds with it.
    w.carves = std::move(carves);
    if (w.data == nullptr) return;
    BuildCarved();
    Rebind();
}

dtQueryFilter NavMeshWorld::MakeFilter(int areaMask) {
    dtQueryFilter f;
    // Detour's include flags are 16 bits wide, so the mask is cut to its low half: AllAreas (-1)
    // becomes 0xffff, matching a polygon with at least one flag set.
    f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    f.setExcludeFlags(0);
    for (int i = 0; i < kNavMeshAreaCount; ++i) f.setAreaCost(i, W().areaCost[i]);
    return f;
}

// Snaps p to the nearest polygon inside a box reaching extents to either side on each axis. On
// failure out is left untouched.
bool NavMeshWorld::Map(const Vector3& p, const Vector3& extents, const dtQueryFilter& filter, NavPoint& out) {
    dtNavMeshQuery* q = query();
    if (q == nullptr || !FiniteVec(p) || !FiniteVec(extents)) return false;
    F3 nearest;
    dtPolyRef ref = 0;
    // An empty box is not an error to Detour: the call succeeds with ref 0, so both must be
    // tested.
    if (dtStatusFailed(q->findNearestPoly(F3(p), F3(extents), &filter, &ref, nearest)) || ref == 0) return false;
    out.ref = ref;
    out.position = ToVector3(nearest);
    return true;
}

// Turns the area index into its mask bit, for example area 2 into 4. A ref unknown to the current
// mesh gives 0.
int NavMeshWorld::AreaMaskOf(dtPolyRef ref) {
    const dtNavMesh* m = mesh();
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (m == nullptr || dtStatusFailed(m->getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    return 1 << poly->getArea();
}

// Shared by NavMesh::CalculatePath and the agent's planning. Both refs must come from the current
// mesh, and out is meaningful only when the result is true.
bool FindPolyPath(dtPolyRef startRef, const Vector3& startPos, const NavPoint& end, const dtQueryFilter& filter,
                  PolyPath& out) {
    dtNavMeshQuery* q = NavMeshWorld::query();
    if (q == nullptr) return false;
    const dtStatus st = q->findPath(startRef, end.ref, F3(startPos), F3(end.position), &filter, out.polys, &out.count,
                                    NavMeshWorld::kMaxPathPolys);
    if (dtStatusFailed(st) || out.count == 0) return false;
    out.goal = end.position;
    // Detour marks a search that ran out of nodes; a path ending short of the end polygon is
    // partial too (another island).
    out.partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || out.polys[out.count - 1] != end.ref;
    // The target cannot be reached, so the goal moves to the point of the last polygon closest to
    // it. For a target on another island this is a point on the near side of the gap.
    if (out.partial) {
        F3 closest;
        if (dtStatusSucceed(q->closestPointOnPoly(out.polys[out.count - 1], F3(end.position), closest, nullptr))) {
            out.goal = ToVector3(closest);
        }
    }
    return true;
}

// ---- public surface

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> out) const {
    const std::size_t n = std::min(out.size(), corners_.size());
    std::copy_n(corners_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void NavMeshPath::ClearCorners() {
    corners_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
}

// The test against 0 matters because activeId is also 0 when nothing is active; a default handle
// would otherwise look valid.
bool NavMeshDataInstance::valid() const { return id != 0 && id == NavMeshWorld::activeId(); }
void NavMeshDataInstance::Remove() { NavMesh::RemoveNavMeshData(*this); }

NavMeshDataInstance NavMesh::AddNavMeshData(std::shared_ptr<NavMeshData> data) {
    if (data == nullptr) return {};
    const std::uint32_t id = W().nextId++;
    NavMeshWorld::Activate(std::move(data), id);
    return NavMeshDataInstance{NavMeshWorld::activeId() == id ? id : 0};
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
    // A stale handle does nothing: after adding data with id 1 and then id 2, removing the first
    // leaves the second active.
    if (instance.valid()) NavMeshWorld::Deactivate();
}

void NavMesh::RemoveAllNavMeshData() { NavMeshWorld::Deactivate(); }
bool NavMesh::hasNavMesh() { return NavMeshWorld::query() != nullptr; }
std::shared_ptr<NavMeshData> NavMesh::activeData() { return W().data; }

Vector3 NavMesh::mappingExtents() {
    const NavMeshData* d = NavMeshWorld::data();
    if (d == nullptr) return Vector3::zero();
    const NavMeshBuildSettings& s = d->settings();
    // With radius 0.5 and voxel size 0.1 this is max(1.0, 0.4) = 1.0. For a thin agent of radius
    // 0.1 the voxel term wins with 0.4.
    const float horizontal = std::max(2.0f * s.agentRadius, 4.0f * s.voxelSize);
    return {horizontal, s.agentHeight, horizontal};
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    // Written as a negation so that NaN is rejected along with negative distances.
    if (!(maxDistance >= 0.0f)) return false;
    // A finite search box: an unbounded one would visit every polygon for the same answer.
    const float reach = std::min(maxDistance, 1.0e6f);
    NavPoint p;
    if (!NavMeshWorld::Map(source, {reach, reach, reach}, NavMeshWorld::MakeFilter(areaMask), p)) return false;
    const float d = Vector3::Distance(source, p.position);
    // The search box is a cube, so its corners lie beyond the radius: with maxDistance 1, a point
    // offset by 0.9 on two axes is 1.27 away and is refused.
    if (d > maxDistance) return false;
    hit.position = p.position;
    hit.distance = d;
    hit.mask = NavMeshWorld::AreaMaskOf(p.ref);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    // Cleared up front, so that whichever way the call fails, the path holds no corners of an
    // earlier result.
    path.corners_.clear();
    path.status_ = NavMeshPathStatus::PathInvalid;
    dtNavMeshQuery* q = NavMeshWorld::query();
    const dtQueryFilter filter = NavMeshWorld::MakeFilter(areaMask);
    const Vector3 ext = mappingExtents();
    NavPoint start, end;
    if (q == nullptr || !NavMeshWorld::Map(source, ext, filter, start) ||
        !NavMeshWorld::Map(target, ext, filter, end)) {
        return false;
    }
    PolyPath found;
    if (!FindPolyPath(start.ref, start.position, end, filter, found)) return false;
    float straight[NavMeshWorld::kMaxPathPolys * 3];
    int ncorners = 0;
    // Pulls the path straight through the polygon chain. It ends at found.goal rather than at
    // target, which keeps a partial path on the reachable side.
    if (dtStatusFailed(q->findStraightPath(F3(start.position), F3(found.goal), found.polys, found.count, straight,
                                           nullptr, nullptr,
                                           &ncorners, NavMeshWorld::kMaxPathPolys))) {
        return false;
    }
    for (int i = 0; i < ncorners; ++i) path.corners_.push_back(ToVector3(straight + 3 * i));
    path.status_ = found.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    dtNavMeshQuery* q = NavMeshWorld::query();
    const dtQueryFilter filter = NavMeshWorld::MakeFilter(areaMask);
    NavPoint start;
    // The source must lie on the mesh, but the target need only be finite: the ray may well aim
    // beyond an edge.
    if (q == nullptr || !FiniteVec(target) || !NavMeshWorld::Map(source, mappingExtents(), filter, start)) return false;
    float t = 0.0f;
    F3 normal;
    dtPolyRef visited[NavMeshWorld::kMaxPathPolys];
    int nvisited = 0;
    if (dtStatusFailed(q->raycast(start.ref, F3(start.position), F3(target), &filter, &t, normal, visited, &nvisited,
                                  NavMeshWorld::kMaxPathPolys))) {
        return false;
    }
    // Detour sets t to FLT_MAX when the ray reaches its end, and otherwise to the fraction
    // travelled. From x = 0 to x = 8 with t = 0.25, the hit is at x = 2.
    const bool blocked = t <= 1.0f;
    Vector3 at = blocked ? Vector3::LerpUnclamped(start.position, target, t) : target;
    // The visited list can be empty, in which case the start polygon stands for the last one.
    const dtPolyRef last = nvisited > 0 ? visited[nvisited - 1] : start.ref;
    // The ray runs in the ground plane; put the point back on the surface of the last polygon.
    F3 onSurface;
    if (dtStatusSucceed(q->closestPointOnPoly(last, F3(at), onSurface, nullptr))) at = ToVector3(onSurface);
    hit.position = at;
    hit.normal = blocked ? ToVector3(normal) : Vector3::zero();
    // Measured from the mapped start, not from source, to the point after it was put back on the
    // surface.
    hit.distance = Vector3::Distance(start.position, at);
    hit.mask = NavMeshWorld::AreaMaskOf(last);
    hit.hit = blocked;
    return blocked;
}

bool NavMesh::FindClosestEdge(const Vector3& source, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    dtNavMeshQuery* q = NavMeshWorld::query();
    const dtQueryFilter filter = NavMeshWorld::MakeFilter(areaMask);
    NavPoint start;
    if (q == nullptr || !NavMeshWorld::Map(source, mappingExtents(), filter, start)) return false;
    const Bounds& b = NavMeshWorld::data()->sourceBounds();
    // Longer than the diagonal of the source bounds, so that distance does not cut the search
    // short; the added 1 keeps it positive for empty bounds.
    const float radius = b.size().magnitude() + 1.0f;
    float dist = 0.0f;
    F3 pos, normal;
    if (dtStatusFailed(q->findDistanceToWall(start.ref, F3(start.position), radius, &filter, &dist, pos, normal))) {
        return false;
    }
    hit.position = ToVector3(pos);
    hit.normal = ToVector3(normal);
    hit.distance = dist;
    // This is the area of the polygon the search started on, not of the one that owns the edge.
    hit.mask = NavMeshWorld::AreaMaskOf(start.ref);
    hit.hit = true;
    return true;
}

void NavMesh::SetAreaCost(int areaIndex, float cost) {
    if (areaIndex < 0 || areaIndex >= kNavMeshAreaCount) return;
    // 0.25 is raised to 1, 3 stays, and NaN or infinity falls back to 1. The new cost is used by
    // filters made from now on; paths already planned are not searched again.
    W().areaCost[areaIndex] = std::isfinite(cost) ? std::max(1.0f, cost) : 1.0f;
}

float NavMesh::GetAreaCost(int areaIndex) {
    // Since stored costs are at least 1, a result of 0 clearly marks an index out of range.
    return areaIndex >= 0 && areaIndex < kNavMeshAreaCount ? W().areaCost[areaIndex] : 0.0f;
}

int NavMesh::GetAreaFromName(std::string_view name) {
    if (name == "Walkable") return kNavMeshWalkableArea;
    if (name == "Not Walkable") return kNavMeshNotWalkableArea;
    if (name == "Jump") return kNavMeshJumpArea;
    return -1;
}

}  // namespace engine
