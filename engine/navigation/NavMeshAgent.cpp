/*
 * Moves agents over the active nav mesh by steering along a Detour path corridor. A destination is
 * planned into polygons, the corridor yields the next corners, and a step accelerates toward the
 * first corner, slides along the surface and writes the result to the transform. surface_ mirrors
 * the corridor's position, and the object sits baseOffset_ above it. Mesh changes are noticed by
 * comparing generations: Sync places the agent afresh and plans its old destination again, which
 * must happen before polygon refs held in the corridor are used.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshWorld.h"

namespace engine {

namespace {

// Bounds the look-ahead of one corner query. If the path has more corners, its end is not among
// them and the remaining distance is reported as infinite.
constexpr int kMaxCorners = 64;

std::vector<NavMeshAgent*>& Agents() {
    static auto* list = new std::vector<NavMeshAgent*>();  // never destroyed: components may outlive teardown
    return *list;
}

float NonNegative(float v) { return v >= 0.0f ? v : 0.0f; }  // NaN too becomes 0

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

// The comma expression runs the registration during static initialization and yields the bool that
// the constant needs.
[[maybe_unused]] const bool registeredAtStartup = (NavMesh::RegisterComponentTypes(), true);

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
    // The same limit caps the path search, so a path it finds fits into the corridor.
    corridor_->init(NavMeshWorld::kMaxPathPolys);
}

// Removed here as well as in OnDisable, so the list cannot keep a pointer to a freed agent.
NavMeshAgent::~NavMeshAgent() { std::erase(Agents(), this); }

void NavMeshAgent::SetSpeed(float v) { speed_ = NonNegative(v); }
void NavMeshAgent::SetAcceleration(float v) { acceleration_ = NonNegative(v); }
void NavMeshAgent::SetAngularSpeed(float v) { angularSpeed_ = NonNegative(v); }
void NavMeshAgent::SetStoppingDistance(float v) { stoppingDistance_ = NonNegative(v); }
void NavMeshAgent::SetRadius(float v) { radius_ = NonNegative(v); }
void NavMeshAgent::SetHeight(float v) { height_ = NonNegative(v); }
void NavMeshAgent::SetBaseOffset(float v) {
    // Negative offsets are allowed; only NaN and infinities are replaced by 0.
    baseOffset_ = std::isfinite(v) ? v : 0.0f;
    if (onMesh_) WriteTransform();
}

void NavMeshAgent::SetUpdatePosition(bool v) {
    if (v && !updatePosition_ && transform() != nullptr) {
        // The object jumps to the agent at the next step instead of dragging the agent back.
        lastWritten_ = transform()->position();
    }
    updatePosition_ = v;
}

bool NavMeshAgent::isOnNavMesh() const { return onMesh_; }

Vector3 NavMeshAgent::nextPosition() const { return surface_ + Vector3::up() * baseOffset_; }

// The inverse of nextPosition: an object at height 3 with an offset of 1 stands on the surface at
// height 2.
Vector3 NavMeshAgent::SurfaceFromObject() const {
    return transform() != nullptr ? transform()->position() - Vector3::up() * baseOffset_ : Vector3::zero();
}

// ---- lifecycle

void NavMeshAgent::OnEnable() {
    NavMeshWorld::EnsureHooked();
    std::vector<NavMeshAgent*>& list = Agents();
    // Guards against a second entry, which would step the agent twice per update.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    // Recorded before placing, so that the next Sync does not place the agent again on the same
    // mesh.
    meshGeneration_ = NavMeshWorld::generation();
    if (Place(SurfaceFromObject())) {
        WriteTransform();
    } else if (NavMesh::hasNavMesh()) {
        // Warns only if there is a mesh to miss. Without one the agent stays listed and is placed
        // by Sync once a mesh is added.
        Debug::LogWarning(base::Format("NavMeshAgent on \"{0}\" is not close enough to the nav mesh", name()), this);
    }
}

void NavMeshAgent::OnDisable() {
    LeaveMesh();
    std::erase(Agents(), this);
}

// destination_ and the corridor keep their old contents, so code must check onMesh_ and hasPath_
// before relying on them.
void NavMeshAgent::LeaveMesh() {
    onMesh_ = false;
    hasPath_ = false;
    velocity_ = desiredVelocity_ = Vector3::zero();
    remaining_ = 0.0f;
}

// Puts the agent on the polygon nearest to the guess and shrinks the corridor to that polygon,
// which drops the path. A failure takes the agent off the mesh. The transform is left to the
// caller.
bool NavMeshAgent::Place(const Vector3& surfaceGuess) {
    NavPoint p;
    if (!NavMeshWorld::Map(surfaceGuess, NavMesh::mappingExtents(), NavMeshWorld::MakeFilter(areaMask_), p)) {
        LeaveMesh();
        return false;
    }
    corridor_->reset(p.ref, F3(p.position));
    surface_ = p.position;
    steeringTarget_ = surface_;
    steeringIsEnd_ = true;
    onMesh_ = true;
    hasPath_ = false;
    remaining_ = 0.0f;
    return true;
}

void NavMeshAgent::Sync() {
    const std::uint64_t generation = NavMeshWorld::generation();
    if (meshGeneration_ == generation) return;
    // Stored even for a disabled agent, which is skipped below because OnEnable places it anyway.
    meshGeneration_ = generation;
    if (!isActiveAndEnabled()) return;
    // Saved now because Place clears hasPath_.
    const bool hadPath = hasPath_;
    // An agent already on the mesh trusts its own position, since its object may be elsewhere when
    // updatePosition_ is off.
    const Vector3 guess = onMesh_ ? surface_ : SurfaceFromObject();
    if (!Place(guess)) return;
    WriteTransform();
    if (hadPath) PlanTo(destination_);
}

void NavMeshAgent::SyncAll() {
    // Loops over a copy, so changes to the live list during a Sync do not disturb the iteration.
    const std::vector<NavMeshAgent*> agents = Agents();
    for (NavMeshAgent* a : agents) a->Sync();
}

// ---- paths

bool NavMeshAgent::PlanTo(const Vector3& target) {
    dtNavMeshQuery* q = NavMeshWorld::query();
    const dtQueryFilter filter = NavMeshWorld::MakeFilter(areaMask_);
    NavPoint end;
    if (q == nullptr || !NavMeshWorld::Map(target, NavMesh::mappingExtents(), filter, end)) return false;
    PolyPath found;
    // The search starts from the corridor's first polygon, the one under surface_. Failing here or
    // above leaves a path in progress untouched.
    if (!FindPolyPath(corridor_->getFirstPoly(), surface_, end, filter, found)) return false;
    corridor_->setCorridor(F3(found.goal), found.polys, found.count);
    // Keeps the mapped target even when the path is partial, so that planning again after a mesh
    // change can still reach it.
    destination_ = end.position;
    pathStatus_ = found.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    hasPath_ = true;
    RefreshCorners();
    return true;
}

bool NavMeshAgent::RequireOnMesh(const char* what) {
    Sync();
    if (!onMesh_) {
        Debug::LogError(base::Format("NavMeshAgent.{0} needs an active agent placed on a nav mesh", what), this);
    }
    return onMesh_;
}

void NavMeshAgent::SlideTo(const Vector3& surfacePoint) {
    const dtQueryFilter filter = NavMeshWorld::MakeFilter(areaMask_);
    // Moves along the surface and stops at edges, while the corridor updates the polygons it
    // holds. The result can differ from the requested point, so surface_ is read back.
    corridor_->movePosition(F3(surfacePoint), NavMeshWorld::query(), &filter);
    surface_ = ToVector3(corridor_->getPos());
}

bool NavMeshAgent::SetDestination(const Vector3& target) { return RequireOnMesh("SetDestination") && PlanTo(target); }

void NavMeshAgent::ResetPath() {
    // Leaves the velocity alone: without a path the later steps brake at the agent's acceleration
    // rather than stopping it dead.
    if (onMesh_) corridor_->reset(corridor_->getFirstPoly(), F3(surface_));
    hasPath_ = false;
    remaining_ = 0.0f;
    steeringTarget_ = surface_;
    steeringIsEnd_ = true;
}

void NavMeshAgent::RefreshCorners() {
    dtNavMeshQuery* q = NavMeshWorld::query();
    if (!hasPath_ || q == nullptr) {
        remaining_ = 0.0f;
        steeringTarget_ = surface_;
        steeringIsEnd_ = true;
        return;
    }
    const dtQueryFilter filter = NavMeshWorld::MakeFilter(areaMask_);
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    const int n = corridor_->findCorners(corners, flags, refs, kMaxCorners, q, &filter);
    if (n == 0) {
        // Within a hair of the end: the corridor drops corners that close.
        steeringTarget_ = ToVector3(corridor_->getTarget());
        steeringIsEnd_ = true;
        remaining_ = Vector3::Distance(surface_, steeringTarget_);
        return;
    }
    // Adds up the bends, not the direct line: from (0, 0, 0) over (3, 0, 0) to (3, 0, 4) gives 3 +
    // 4 = 7.
    float total = 0.0f;
    Vector3 from = surface_;
    for (int i = 0; i < n; ++i) {
        const Vector3 c = ToVector3(corners + 3 * i);
        total += Vector3::Distance(from, c);
        from = c;
    }
    steeringTarget_ = ToVector3(corners);
    // Lets Step know that the corner it steers to is the last one, where it has to land instead of
    // passing through.
    steeringIsEnd_ = (flags[0] & DT_STRAIGHTPATH_END) != 0;
    // When the final corner found is not the end, the total would be too short, and braking on it
    // would slow the agent in mid-path.
    remaining_ = (flags[n - 1] & DT_STRAIGHTPATH_END) != 0 ? total : std::numeric_limits<float>::infinity();
}

NavMeshPath NavMeshAgent::path() const {
    NavMeshPath p;
    if (!onMesh_ || !hasPath_) return p;
    dtNavMeshQuery* q = NavMeshWorld::query();
    if (q == nullptr) return p;
    const dtQueryFilter filter = NavMeshWorld::MakeFilter(areaMask_);
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    const int n = corridor_->findCorners(corners, flags, refs, kMaxCorners, q, &filter);
    // The agent's position is added by hand, because the corridor lists the corners ahead of it.
    p.corners_.push_back(surface_);
    for (int i = 0; i < n; ++i) p.corners_.push_back(ToVector3(corners + 3 * i));
    p.status_ = pathStatus_;
    return p;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& out) const {
    if (!onMesh_) {
        // Empties the caller's path, so an earlier result is not mistaken for this one.
        out.ClearCorners();
        return false;
    }
    return NavMesh::CalculatePath(surface_, target, areaMask_, out);
}

bool NavMeshAgent::FindClosestEdge(NavMeshHit& hit) const {
    if (!onMesh_) {
        hit = NavMeshHit{};
        return false;
    }
    return NavMesh::FindClosestEdge(surface_, hit, areaMask_);
}

bool NavMeshAgent::Raycast(const Vector3& target, NavMeshHit& hit) const {
    if (!onMesh_) {
        hit = NavMeshHit{};
        return false;
    }
    return NavMesh::Raycast(surface_, target, hit, areaMask_);
}

// ---- moving

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!isActiveAndEnabled()) return false;
    Sync();
    NavPoint p;
    // Maps before touching any state: a failed warp leaves the agent and its path as they were,
    // whereas a failing Place would take it off the mesh.
    if (!NavMeshWorld::Map(position, NavMesh::mappingExtents(), NavMeshWorld::MakeFilter(areaMask_), p)) return false;
    Place(p.position);
    velocity_ = desiredVelocity_ = Vector3::zero();
    WriteTransform();
    return true;
}

void NavMeshAgent::Move(const Vector3& offset) {
    if (!RequireOnMesh("Move")) return;
    // The path is kept; the corridor adapts to the new position and the corners are computed again
    // from there.
    SlideTo(surface_ + offset);
    RefreshCorners();
    WriteTransform();
}

void NavMeshAgent::SetNextPosition(const Vector3& p) {
    Sync();
    // Unlike Move, this returns without logging when the agent is off the mesh.
    if (!onMesh_) return;
    SlideTo(p - Vector3::up() * baseOffset_);
    RefreshCorners();
    WriteTransform();
}

void NavMeshAgent::WriteTransform() {
    Transform* t = transform();
    if (!updatePosition_ || t == nullptr || !onMesh_) return;
    // Remembered even if the transform already matches, because FollowTransform detects outside
    // moves by comparing with it.
    lastWritten_ = nextPosition();
    // An unchanged pose is not written again, so the transform's changed flag means a move.
    if (t->position() != lastWritten_) t->SetPosition(lastWritten_);
}

void NavMeshAgent::FollowTransform() {
    Transform* t = transform();
    if (!updatePosition_ || t == nullptr) return;
    const Vector3 now = t->position();
    // The limit is on the squared distance, so differences up to 1e-5 units pass as rounding and
    // not as a move.
    if ((now - lastWritten_).sqrMagnitude() <= 1e-10f) return;
    // Moved by other code: slide the agent there along the surface.
    SlideTo(now - Vector3::up() * baseOffset_);
}

void NavMeshAgent::Step(float dt) {
    Sync();
    if (!onMesh_ || NavMeshWorld::query() == nullptr) return;
    // Runs before the corners are refreshed, so steering starts from where other code has put the
    // object.
    FollowTransform();
    RefreshCorners();

    // The wanted velocity: toward the next corner at speed, slowed to stop at stoppingDistance.
    Vector3 desired = Vector3::zero();
    // Steering is horizontal; the height comes from sliding along the surface.
    const Vector3 toCorner = Flat(steeringTarget_ - surface_);
    const float cornerDistance = toCorner.magnitude();
    if (hasPath_ && !isStopped_ && remaining_ > stoppingDistance_ && cornerDistance > 1e-5f) {
        float wanted = speed_;
        if (autoBraking_ && std::isfinite(remaining_)) {
            // The highest speed that can still stop in time, from v = sqrt(2 * a * d). With
            // acceleration 8 and 0.25 left beyond the stopping distance it is 2. The condition
            // above keeps the root's argument from going negative.
            wanted = std::min(wanted, std::sqrt(2.0f * acceleration_ * (remaining_ - stoppingDistance_)));
        }
        desired = toCorner * (wanted / cornerDistance);
    }
    desiredVelocity_ = desired;
    // Also catches NaN. The desired velocity is already updated, but nothing moves, and the
    // division by dt below is avoided.
    if (!(dt > 0.0f)) return;

    // Limits the change of velocity, braking and turning included: acceleration 8 over 0.1 seconds
    // allows a change of 0.8.
    Vector3 velocity = Vector3::MoveTowards(Flat(velocity_), desired, acceleration_ * dt);
    Vector3 step = velocity * dt;
    bool landed = false;
    // Applies only if the step is long enough to reach the end and also heads toward it, so an
    // agent still drifting away is not snapped there.
    if (hasPath_ && !isStopped_ && steeringIsEnd_ && step.sqrMagnitude() >= cornerDistance * cornerDistance &&
        Vector3::Dot(step, toCorner) > 0.0f) {
        // Never run past the end of the path within one step.
        step = toCorner;
        landed = true;
    }
    if (step.sqrMagnitude() > 0.0f) {
        const Vector3 before = surface_;
        SlideTo(surface_ + step);
        // What the surface allowed, so a wall takes the speed away.
        velocity = landed ? Vector3::zero() : (surface_ - before) / dt;
    } else {
        velocity = Vector3::zero();
    }
    velocity_ = velocity;
    RefreshCorners();
    WriteTransform();

    Transform* t = transform();
    const Vector3 heading = Flat(velocity_);
    // Below a speed of 1e-4 the heading is too small to give a direction, so the agent keeps its
    // facing.
    if (updateRotation_ && t != nullptr && heading.sqrMagnitude() > 1e-8f) {
        // At an angular speed of 120 and a step of 0.05 seconds the turn is at most 6 degrees.
        t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(heading), angularSpeed_ * dt));
    }
}

void NavMeshAgent::StepAll(float dt) {
    // By index and without a copy: a step runs no game code, so the list stays as it is.
    const std::vector<NavMeshAgent*>& agents = Agents();
    for (std::size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent* a = agents[i];
        if (!a->IsDestroyed() && a->isActiveAndEnabled()) a->Step(dt);
    }
}

}  // namespace engine
