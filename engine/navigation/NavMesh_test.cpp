/*
 * Queries a small mesh of a floor with a box standing on it and checks the answers against
 * geometry worked out by hand. The fixture tests share the mesh that NavTest builds in SetUp and
 * adds as the active one. The NavMeshBuild tests run without that fixture, so those that add a
 * mesh also remove it at their end. Expected positions allow for the agent radius of 0.5: the
 * floor stops about 2.5 from the box's centre, and the box top reaches about 1.5.
 */
#include "engine/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/navigation/testing/TestSupport.h"

namespace engine {
namespace {

using NavMeshQueryTest = NavTest;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Horizontal distance from p to the box footprint [-2, 2]².
float DistanceToBox(const Vector3& p) {
    // Inside the footprint both terms clamp to 0, so the distance is 0 there. For p = (3, 0, -4),
    // dx is 1 and dz is 2, giving about 2.24. Height is ignored, so a point on the box top counts
    // as 0 too.
    const float dx = std::max(std::abs(p.x) - 2.0f, 0.0f);
    const float dz = std::max(std::abs(p.z) - 2.0f, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

float Length(const std::vector<Vector3>& corners) {
    float total = 0.0f;
    // Starting at 1 pairs each corner with the one before it, so an empty or one-corner path has
    // length 0.
    for (std::size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
    return total;
}

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestPointWithinReach) {
    struct Case {
        const char* what;
        Vector3 source;
        float maxDistance;
        int mask;
        bool found;
        Vector3 expected;
    };
    // Reach is measured in 3D. From (6, 5, 6) the floor is 5 below, so 10 finds it and 4 does not.
    // From (3, 5, 3) the rim of the box top at (1.5, 2, 1.5) is about 3.67 away, nearer than the
    // floor at 5. The floor ends at x = 12, far outside a reach of 2 from x = 30.
    const Case cases[] = {
        {"drops onto the floor", {6, 5, 6}, 10.0f, NavMesh::AllAreas, true, {6, 0, 6}},
        {"floor out of reach", {6, 5, 6}, 4.0f, NavMesh::AllAreas, false, {}},
        {"the box top is nearer than the floor", {3, 5, 3}, 10.0f, NavMesh::AllAreas, true, {1.5f, 2, 1.5f}},
        {"onto the box top", {0, 3, 0}, 1.5f, NavMesh::AllAreas, true, {0, 2, 0}},
        {"off the mesh", {30, 0, 0}, 2.0f, NavMesh::AllAreas, false, {}},
        {"no area in the mask", {3, 0, 3}, 1.0f, 0, false, {}},
        {"negative reach", {3, 0, 3}, -1.0f, NavMesh::AllAreas, false, {}},
        {"NaN source", {kNaN, 0, 3}, 1.0f, NavMesh::AllAreas, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new hit for each case keeps a result from an earlier row from passing as this one's.
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.mask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_VEC3_NEAR(hit.position, c.expected, 0.05f);
            // Measured to the position returned, not the expected one, so the tight tolerance
            // tests that the two fields agree.
            EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-4f);
            // The hit's mask holds the bit of the area that was found, not the mask passed to the
            // query.
            EXPECT_EQ(hit.mask, 1 << kNavMeshWalkableArea);
        } else {
            // A miss is marked by an infinite distance as well as by the flag.
            EXPECT_TRUE(std::isinf(hit.distance));
        }
    }
}

TEST_F(NavMeshQueryTest, SamplePositionNextToTheBoxKeepsTheAgentRadiusClear) {
    NavMeshHit hit;
    // The source is 0.1 from the box's side, within the strip the agent radius takes away. The
    // nearest floor is near z = 2.5, about 0.4 off, while the box top is 2 higher and beyond the
    // reach of 1.
    ASSERT_TRUE(NavMesh::SamplePosition({0.3f, 0, 2.1f}, hit, 1.0f, NavMesh::AllAreas));
    EXPECT_GE(DistanceToBox(hit.position), 0.5f - 0.02f);
    EXPECT_LT(hit.distance, 1.0f);
}

TEST_F(NavMeshQueryTest, PathGoesAroundTheBox) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    const auto& c = path.corners();
    // An assertion rather than an expectation, because the lines below index c[1] and c[2].
    ASSERT_EQ(c.size(), 4u);  // start, the two box corners on one side, end
    EXPECT_VEC3_NEAR(c.front(), Vector3(-6, 0, 0), 0.01f);
    EXPECT_VEC3_NEAR(c.back(), Vector3(6, 0, 0), 0.01f);
    // Both ways round are equally long, so either sign of z is right. The positive product on the
    // next line shows that the two middle corners lie on the same side.
    EXPECT_NEAR(std::abs(c[1].z), 2.5f, 0.2f);
    EXPECT_GT(c[1].z * c[2].z, 0.0f);
    // Every point of every leg stays about an agent radius away from the box.
    for (std::size_t i = 1; i < c.size(); ++i) {
        // On the 5-unit leg along the box, steps of 0.02 put the samples 0.1 apart.
        for (float t = 0.0f; t <= 1.0f; t += 0.02f) {
            EXPECT_GT(DistanceToBox(Vector3::Lerp(c[i - 1], c[i], t)), 0.4f) << "leg " << i << " at " << t;
        }
    }
    // Straight across would be 12; round the box kept 0.5 away, about 13.6 less the cut corners.
    EXPECT_GT(Length(c), 13.0f);
    // The outer legs run 3.5 along x and 2.5 along z, about 4.3 each, and the leg beside the box
    // is 5, which makes 13.6.
    EXPECT_LT(Length(c), 13.7f);

    // Smaller than the four corners on purpose: the copy stops when the buffer is full and returns
    // the number written.
    Vector3 buffer[2];
    EXPECT_EQ(path.GetCornersNonAlloc(buffer), 2);
    EXPECT_VEC3_NEAR(buffer[1], c[1], 1e-6f);
}

TEST_F(NavMeshQueryTest, UnreachableTargets) {
    NavMeshPath path;
    // The box top is walkable but not connected: the path ends on the floor at the box's side.
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {0, 2, 0}, NavMesh::AllAreas, path));
    // CalculatePath returns true for a partial path as well, so the status is what tells whether
    // the target was reached.
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    ASSERT_GE(path.corners().size(), 2u);
    EXPECT_NEAR(path.corners().back().y, 0.0f, 0.05f);
    EXPECT_NEAR(DistanceToBox(path.corners().back()), 0.5f, 0.2f);

    struct Case {
        const char* what;
        Vector3 source, target;
    };
    const Case invalid[] = {
        {"target off the mesh", {-6, 0, 0}, {30, 0, 0}},
        {"source off the mesh", {-6, 0, 30}, {6, 0, 0}},
        {"target far above the floor", {-6, 0, 0}, {6, 9, 0}},
    };
    for (const Case& c : invalid) {
        SCOPED_TRACE(c.what);
        // The path still holds the corners of the partial result when the first case runs, so the
        // empty list below also shows that a failed call clears old contents.
        EXPECT_FALSE(NavMesh::CalculatePath(c.source, c.target, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners().empty());
    }
}

TEST_F(NavMeshQueryTest, RaycastStopsAtTheBoxEdge) {
    NavMeshHit hit;
    // True means the way is blocked. The ray leaves x = -6 and meets the mesh edge at -2.5, so it
    // travels 3.5, and the normal points back towards the start.
    EXPECT_TRUE(NavMesh::Raycast({-6, 0, 0}, {6, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -2.5f, 0.2f);
    EXPECT_NEAR(hit.position.z, 0.0f, 0.01f);
    EXPECT_NEAR(hit.distance, 6.0f - 2.5f, 0.2f);
    EXPECT_VEC3_NEAR(hit.normal, Vector3(-1, 0, 0), 0.01f);

    // At z = 6 the line clears the box, and the hit position is then the target itself. Reusing
    // hit shows that the flag set above is reset.
    EXPECT_FALSE(NavMesh::Raycast({-6, 0, 6}, {6, 0, 6}, hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_VEC3_NEAR(hit.position, Vector3(6, 0, 6), 0.01f);

    // A source off the mesh also returns false, as a clear line does; the infinite distance tells
    // the two apart.
    EXPECT_FALSE(NavMesh::Raycast({-6, 0, 30}, {6, 0, 6}, hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(std::isinf(hit.distance));
}

TEST_F(NavMeshQueryTest, ClosestEdgeIsTheBoxSide) {
    NavMeshHit hit;
    // The edge beside the box is 1 away, while the floor's outer edge is about 8 away. The normal
    // points from the edge into the walkable side.
    ASSERT_TRUE(NavMesh::FindClosestEdge({-3.5f, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.distance, 1.0f, 0.2f);
    EXPECT_NEAR(hit.position.x, -2.5f, 0.2f);
    EXPECT_VEC3_NEAR(hit.normal, Vector3(-1, 0, 0), 0.01f);
}

TEST_F(NavMeshQueryTest, AddingDataReplacesTheActiveMeshAndRemovingEndsQueries) {
    EXPECT_TRUE(instance_.valid());
    // This floor lies far from the fixture's, so one query at (3, 0, 3) and one at (50, 0, 50)
    // tell which mesh is active.
    auto small = NavMeshBuilder::BuildNavMeshData({}, {NavMeshBuildSource::Plane({50, 0, 50}, 4, 4)});
    ASSERT_NE(small, nullptr);
    const NavMeshDataInstance second = NavMesh::AddNavMeshData(small);
    EXPECT_FALSE(instance_.valid());
    EXPECT_TRUE(second.valid());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, 1.0f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({50, 0, 50}, hit, 1.0f, NavMesh::AllAreas));

    NavMesh::RemoveNavMeshData(instance_);  // stale: no effect
    EXPECT_TRUE(NavMesh::hasNavMesh());
    NavMesh::RemoveNavMeshData(second);
    EXPECT_FALSE(NavMesh::hasNavMesh());
    EXPECT_FALSE(NavMesh::SamplePosition({50, 0, 50}, hit, 1.0f, NavMesh::AllAreas));
    NavMeshPath path;
    // Both ends lay on the small floor, which reaches about 1.5 from its centre, so the query
    // fails for want of a mesh and not because of its points.
    EXPECT_FALSE(NavMesh::CalculatePath({50, 0, 50}, {51, 0, 50}, NavMesh::AllAreas, path));
}

TEST(NavMeshBuild, RefusesBadInputAndDropsBadTriangles) {
    LogCapture log;
    EXPECT_EQ(NavMeshBuilder::BuildNavMeshData({}, {}), nullptr);
    NavMeshBuildSettings zeroVoxel;
    zeroVoxel.voxelSize = 0.0f;
    EXPECT_EQ(NavMeshBuilder::BuildNavMeshData(zeroVoxel, FloorWithBox()), nullptr);
    // A wall alone has no walkable face.
    NavMeshBuildSource wall = NavMeshBuildSource::Plane({}, 4, 4);
    // Moving z into y stands the flat plane upright, which leaves its faces with horizontal
    // normals.
    for (Vector3& v : wall.vertices) v = {v.x, v.z, 0.0f};
    EXPECT_EQ(NavMeshBuilder::BuildNavMeshData({}, {wall}), nullptr);
    // One error for each refused build: no sources, a zero voxel size and the wall.
    EXPECT_EQ(log.Count(LogType::Error), 3u);

    NavMeshBuildSource floor = NavMeshBuildSource::Plane({}, 8, 8);
    floor.indices.insert(floor.indices.end(), {0, 1, 99});
    // Cleared so that the errors counted above cannot satisfy the search below.
    log.Clear();
    // The triangle naming vertex 99 is dropped and reported, and the rest of the floor still
    // builds.
    EXPECT_NE(NavMeshBuilder::BuildNavMeshData({}, {floor}), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "1 triangles"));
}

TEST(NavMeshBuild, ObjectSpaceMeshesTakeTheirObjectsPose) {
    // A 4 × 4 square turned 45° stands as a diamond reaching 2.83 along x (2.1 once eroded).
    const NavMeshBuildSource local = NavMeshBuildSource::Plane({}, 4, 4);
    const Matrix4x4 pose = Matrix4x4::TRS({30, 1, 0}, Quaternion::Euler(0, 45, 0), Vector3::one());
    auto data = NavMeshBuilder::BuildNavMeshData({}, {NavMeshBuildSource::Mesh(local.vertices, local.indices, pose)});
    ASSERT_NE(data, nullptr);
    NavMesh::AddNavMeshData(data);
    NavMeshHit hit;
    // The two probes tell a turned square from an unturned one. An unturned square would end at x
    // = 31.5 after erosion, short of the first point, yet would hold the second, which lies
    // outside the diamond because 1.4 + 1.4 exceeds 2.12. The reach of 0.05 is too small to bridge
    // either gap.
    EXPECT_TRUE(NavMesh::SamplePosition({32, 1, 0}, hit, 0.05f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({31.4f, 1, 1.4f}, hit, 0.05f, NavMesh::AllAreas));  // a square's corner
    NavMesh::RemoveAllNavMeshData();
}

TEST(NavMeshBuild, AreaMasksSelectSurfaces) {
    // Two strips side by side: x < 0 walkable, x > 0 of area 3.
    auto data = NavMeshBuilder::BuildNavMeshData(
        {}, {NavMeshBuildSource::Plane({-4, 0, 0}, 8, 8), NavMeshBuildSource::Plane({4, 0, 0}, 8, 8, 3)});
    ASSERT_NE(data, nullptr);
    NavMesh::AddNavMeshData(data);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0, 0}, hit, 1.0f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << 3);
    // The mask hides the strip under the source, so the answer is the nearest walkable point,
    // about 3 away at the seam x = 0.
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0, 0}, hit, 10.0f, 1 << kNavMeshWalkableArea));
    EXPECT_LT(hit.position.x, 0.01f);

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // With area 3 masked out there is no surface under the target, and the call fails instead of
    // giving a partial path.
    EXPECT_FALSE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, 1 << kNavMeshWalkableArea, path));
    NavMesh::RemoveAllNavMeshData();
}

TEST(NavMeshBuild, AreaCostsSteerPathsAroundCostlySurface) {
    // A 4 × 6 patch of area 3 in the middle of the floor, on the straight line between the ends.
    auto data = NavMeshBuilder::BuildNavMeshData(
        {}, {NavMeshBuildSource::Plane({}, 24, 24), NavMeshBuildSource::Plane({}, 4, 6, 3)});
    ASSERT_NE(data, nullptr);
    NavMesh::AddNavMeshData(data);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f, NavMesh::AllAreas));
    // Floor and patch lie at the same height here, and the patch's area is the one that counts.
    EXPECT_EQ(hit.mask, 1 << 3);

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners().size(), 2u);  // straight across at equal cost

    // With cost weighting length, the straight line comes to 8 + 4 × 20 = 88, while the way round
    // the patch is about 14.
    NavMesh::SetAreaCost(3, 20.0f);
    EXPECT_EQ(NavMesh::GetAreaCost(3), 20.0f);
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_GT(path.corners().size(), 2u);
    for (std::size_t i = 1; i < path.corners().size(); ++i) {
        // The midpoint stands for the whole leg. The limits lie 0.1 inside the patch's 2 and 3, so
        // a leg running along its border passes.
        const Vector3 mid = Vector3::Lerp(path.corners()[i - 1], path.corners()[i], 0.5f);
        EXPECT_FALSE(std::abs(mid.x) < 1.9f && std::abs(mid.z) < 2.9f) << "leg " << i << " crosses the patch";
    }

    // Costs below 1 are raised to 1, which also leaves area 3 at cost 1 when the test ends.
    NavMesh::SetAreaCost(3, 0.5f);  // raised to 1
    EXPECT_EQ(NavMesh::GetAreaCost(3), 1.0f);
    NavMesh::RemoveAllNavMeshData();
}

}  // namespace
}  // namespace engine
