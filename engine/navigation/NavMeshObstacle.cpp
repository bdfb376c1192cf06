/*
 * Turns enabled obstacles into convex volumes that are cut out of the active nav mesh. Enabled
 * components register in one shared list, and UpdateCarving lets each refresh its own volume from
 * its transform and the mesh's agent size. It then compares (obstacle, revision) pairs with those
 * of the last carve and passes copies of the volumes on only when they differ, so a still scene
 * costs no rebuild. This relies on every new or dropped volume taking a fresh number from the
 * shared counter.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshWorld.h"

namespace engine {

namespace {

float NonNegative(float v) { return v >= 0.0f ? v : 0.0f; }  // NaN too becomes 0

struct ObstacleList {
    std::vector<NavMeshObstacle*> obstacles;
    // (obstacle, revision) of the volumes the mesh was last carved with.
    std::vector<std::pair<const NavMeshObstacle*, std::uint64_t>> applied;
    std::vector<std::pair<const NavMeshObstacle*, std::uint64_t>> scratch;  // reused: frames do not allocate
    std::uint64_t nextRevision = 1;  // shared, so a new obstacle at a freed address never matches
};

ObstacleList& Obstacles() {
    static ObstacleList* list = new ObstacleList();  // never destroyed: components may outlive teardown
    return *list;
}

// Positive when o, a, b turn from +x toward +z: (0,0), (1,0), (0,1) gives 1. Zero means collinear
// or coincident points.
double Cross(const Vector3& o, const Vector3& a, const Vector3& b) {
    return static_cast<double>(a.x - o.x) * (b.z - o.z) - static_cast<double>(a.z - o.z) * (b.x - o.x);
}

// Convex hull in the ground plane (monotone chain).
std::vector<Vector3> Hull(std::vector<Vector3> pts) {
    std::sort(pts.begin(), pts.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Also keeps empty input away from the size() - 1 below, which would wrap.
    if (pts.size() < 3) return pts;
    std::vector<Vector3> hull(2 * pts.size());
    std::size_t k = 0;
    // Lower chain. Popping on zero as well drops duplicates and points along an edge, so an
    // upright box's 8 corners end as 4 points.
    for (const Vector3& p : pts) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0) --k;
        hull[k++] = p;
    }
    // Upper chain, walking back from the second to last point; `lower` keeps it from popping the
    // finished lower chain.
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0) --k;
        hull[k++] = pts[i];
    }
    // The walk back ends on the starting point again, so the last entry is a repeat.
    hull.resize(k - 1);
    return hull;
}

// Points around each of `pts` at `radius` (a polygon that encloses the circle), so that the hull
// of the result encloses the footprint grown by that radius.
std::vector<Vector3> Grow(const std::vector<Vector3>& pts, float radius, int sides) {
    const double step = 2.0 * std::numbers::pi / sides;
    // Edge midpoints lie at r * cos(step / 2), so the division puts the edges, not the corners, at
    // `radius`. With 8 sides and radius 0.5, r is about 0.541.
    const float r = radius / static_cast<float>(std::cos(step * 0.5));
    std::vector<Vector3> out;
    out.reserve(pts.size() * static_cast<std::size_t>(sides));
    for (const Vector3& p : pts) {
        for (int i = 0; i < sides; ++i) {
            out.push_back({p.x + r * static_cast<float>(std::cos(step * i)), p.y,
                           p.z + r * static_cast<float>(std::sin(step * i))});
        }
    }
    return out;
}

}  // namespace

NavMeshObstacle::NavMeshObstacle() = default;

// OnDisable may have removed the pointer already; erasing an absent one does nothing.
NavMeshObstacle::~NavMeshObstacle() { std::erase(Obstacles().obstacles, this); }

void NavMeshObstacle::OnEnable() {
    NavMeshWorld::EnsureHooked();
    auto& list = Obstacles().obstacles;
    // A second entry would advance stillFor_ twice a frame and carve the same volume twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void NavMeshObstacle::OnDisable() {
    // Nothing is rebuilt here: the next UpdateCarving finds the pair gone. Forgetting the pose
    // also lets the obstacle carve at once when enabled again.
    DropCarve();
    std::erase(Obstacles().obstacles, this);
}

void NavMeshObstacle::SetSize(const Vector3& s) { size_ = {NonNegative(s.x), NonNegative(s.y), NonNegative(s.z)}; }
void NavMeshObstacle::SetRadius(float r) {
    size_.x = NonNegative(r) * 2.0f;
    size_.z = size_.x;
}
void NavMeshObstacle::SetHeight(float h) { size_.y = NonNegative(h); }
void NavMeshObstacle::SetCarvingMoveThreshold(float v) { carvingMoveThreshold_ = NonNegative(v); }
void NavMeshObstacle::SetCarvingTimeToStationary(float v) { carvingTimeToStationary_ = NonNegative(v); }

NavMeshObstacle::Pose NavMeshObstacle::CurrentPose(float agentRadius, float agentHeight) const {
    const Transform* t = transform();
    return Pose{t->position(), t->rotation(), t->lossyScale(), center_, size_, shape_, agentRadius, agentHeight};
}

// Compares with the pose last taken, not last frame's, so slow drift adds up: at threshold 0.1,
// steps of 0.04 count as a move on the third (0.12). The agent sizes take part because the volume
// is grown by them.
bool NavMeshObstacle::Moved(const Pose& now) const {
    const Pose& was = pose_;
    return Vector3::Distance(now.position, was.position) > carvingMoveThreshold_ ||
           Quaternion::Angle(now.rotation, was.rotation) > 0.01f || now.scale != was.scale ||
           now.center != was.center || now.size != was.size || now.shape != was.shape ||
           now.agentRadius != was.agentRadius || now.agentHeight != was.agentHeight;
}

void NavMeshObstacle::DropCarve() {
    hasPose_ = false;
    if (applied_ != nullptr) {
        applied_.reset();
        revision_ = Obstacles().nextRevision++;
    }
}

void NavMeshObstacle::UpdateCarve(float dt, float agentRadius, float agentHeight) {
    if (!carving_ || !isActiveAndEnabled()) {
        DropCarve();
        return;
    }
    const Pose now = CurrentPose(agentRadius, agentHeight);
    if (!hasPose_) {
        // A new obstacle counts as standing still.
        pose_ = now;
        ++poseRevision_;
        hasPose_ = true;
        // Meets the waiting time in advance, so the stationary check below passes in this same
        // frame.
        stillFor_ = carvingTimeToStationary_;
    } else if (Moved(now)) {
        pose_ = now;
        ++poseRevision_;
        stillFor_ = 0.0f;
    } else {
        // Time counts from the last move past the threshold; smaller shifts do not restart it.
        stillFor_ += dt;
    }
    if (carveOnlyStationary_ && stillFor_ < carvingTimeToStationary_) {
        // Moving: the hole closes until the obstacle settles.
        if (applied_ != nullptr) {
            applied_.reset();
            revision_ = Obstacles().nextRevision++;
        }
        return;
    }
    // The volume already matches the pose. Keeping its revision is what spares the mesh a rebuild.
    if (applied_ != nullptr && appliedPoseRevision_ == poseRevision_) return;

    const Transform* t = transform();
    auto volume = std::make_unique<CarveVolume>();
    std::vector<Vector3> outline;
    if (shape_ == NavMeshObstacleShape::Box) {
        const Vector3 h = size_ * 0.5f;
        volume->ymin = std::numeric_limits<float>::infinity();
        volume->ymax = -std::numeric_limits<float>::infinity();
        // The bits of i pick the signs: i = 5 is +x, -y, +z. Transforming all 8 corners keeps the
        // footprint and height range right for a tilted box.
        for (int i = 0; i < 8; ++i) {
            const Vector3 c = t->TransformPoint(center_ + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y,
                                                                 (i & 4) ? h.z : -h.z});
            outline.push_back(c);
            volume->ymin = std::min(volume->ymin, c.y);
            volume->ymax = std::max(volume->ymax, c.y);
        }
        outline = Grow(Hull(std::move(outline)), agentRadius, 8);
    } else {
        // Upright whatever the rotation, as the shape is defined.
        const Vector3 c = t->TransformPoint(center_);
        const Vector3 s = t->lossyScale();
        const float r = radius() * std::max(std::abs(s.x), std::abs(s.z));
        // A capsule is at least as tall as its two end caps, so the height never falls below the
        // diameter.
        const float height = std::max(size_.y * std::abs(s.y), 2.0f * r);
        // A single point grown by both radii gives the round footprint: radius 1 and agent radius
        // 0.5 make a 16-sided polygon around a circle of 1.5.
        outline = Grow({c}, r + agentRadius, 16);
        volume->ymin = c.y - height * 0.5f;
        volume->ymax = c.y + height * 0.5f;
    }
    // Grow returns loose points in no outline order; this hull makes them the convex footprint a
    // CarveVolume needs.
    volume->footprint = Hull(std::move(outline));
    // A floor less than an agent's height under the obstacle cannot be walked either.
    volume->ymin -= agentHeight;
    applied_ = std::move(volume);
    appliedPoseRevision_ = poseRevision_;
    revision_ = Obstacles().nextRevision++;
}

void NavMeshObstacle::UpdateCarving(float dt) {
    ObstacleList& list = Obstacles();
    const NavMeshData* data = NavMeshWorld::data();
    // The agent sizes come from the active mesh, so without one the volumes stay as they are.
    if (data != nullptr) {
        const NavMeshBuildSettings& s = data->settings();
        for (NavMeshObstacle* o : list.obstacles) o->UpdateCarve(dt, s.agentRadius, s.agentHeight);
    }
    list.scratch.clear();
    for (const NavMeshObstacle* o : list.obstacles) {
        if (o->applied_ != nullptr) list.scratch.emplace_back(o, o->revision_);
    }
    if (list.scratch == list.applied) return;
    // Swapping rather than copying leaves the old buffer in `scratch` for the next frame.
    list.applied.swap(list.scratch);
    std::vector<CarveVolume> volumes;
    for (const NavMeshObstacle* o : list.obstacles) {
        // Copied, since each obstacle keeps its own volume for later frames.
        if (o->applied_ != nullptr) volumes.push_back(*o->applied_);
    }
    NavMeshWorld::SetCarves(std::move(volumes));
}

}  // namespace engine
