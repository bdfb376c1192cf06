/*
 * Checks carving from the outside: each test places obstacles, runs frames and then samples the
 * mesh or asks for a path. Changes to an obstacle show only after a frame has run, because carving
 * happens in the per-frame update and not in the setters.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/testing/TestSupport.h"

namespace engine {
namespace {

constexpr float kDt = kNavTestDt;

class NavMeshObstacleTest : public NavTest {
protected:
    static NavMeshObstacle* MakeObstacle(const Vector3& at, const Vector3& size, bool carve) {
        GameObject* go = GameObject::Create("Obstacle");
        go->transform()->SetPosition(at);
        auto* o = go->AddComponent<NavMeshObstacle>();
        // Size and carving are set after the component is added, which works because the first
        // volume is made in the next frame.
        o->SetSize(size);
        o->SetCarving(carve);
        return o;
    }
    static bool OnMesh(const Vector3& p) {
        NavMeshHit hit;
        // The small search distance keeps a point inside a hole from snapping to the rim.
        return NavMesh::SamplePosition(p, hit, 0.05f, NavMesh::AllAreas);
    }
    static NavMeshPathStatus PathStatus(const Vector3& from, const Vector3& to) {
        NavMeshPath path;
        NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path);
        return path.status();
    }
};

TEST_F(NavMeshObstacleTest, CarvingCutsTheMeshUntilDisabledAndWithoutItOnlyRecords) {
    // A wall right across the floor at x = 8.
    NavMeshObstacle* wall = MakeObstacle({8, 1, 0}, {1, 2, 30}, false);
    Run(kDt);
    EXPECT_EQ(PathStatus({-6, 0, 8}, {10, 0, 8}), NavMeshPathStatus::PathComplete);

    wall->SetCarving(true);
    // The wall spans x 7.5 to 8.5; grown by 0.5 it cuts 7 to 9, so 8.8 is off the mesh and 10 is
    // on it.
    Run(kDt);
    EXPECT_FALSE(OnMesh({8, 0, 8}));
    EXPECT_FALSE(OnMesh({8.8f, 0, 8}));  // within the agent radius of the wall
    EXPECT_TRUE(OnMesh({10, 0, 8}));
    EXPECT_EQ(PathStatus({-6, 0, 8}, {10, 0, 8}), NavMeshPathStatus::PathPartial);

    wall->SetEnabled(false);
    Run(kDt);
    EXPECT_TRUE(OnMesh({8, 0, 8}));
    EXPECT_EQ(PathStatus({-6, 0, 8}, {10, 0, 8}), NavMeshPathStatus::PathComplete);

    wall->SetEnabled(true);
    // One frame is enough: disabling forgot the pose, so the wall counts as new and skips the
    // waiting time.
    Run(kDt);
    EXPECT_FALSE(OnMesh({8, 0, 8}));
    Object::DestroyImmediate(wall->gameObject());
    Run(kDt);
    EXPECT_TRUE(OnMesh({8, 0, 8}));
}

TEST_F(NavMeshObstacleTest, AWalkingAgentGoesAroundANewCarvedObstacle) {
    GameObject* go = GameObject::Create("Walker");
    go->transform()->SetPosition({-8, 0, 8});
    auto* agent = go->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    // Lets the agent set off before the obstacle appears, so it has to re-plan on the way.
    Run(0.5f);
    MakeObstacle({0, 1, 8}, {2, 2, 2}, true);
    float closest = 100.0f;
    for (int i = 0; i < 600 && agent->remainingDistance() > 0.0f; ++i) {
        Runtime::Instance().Step(kDt);
        const Vector3 p = agent->transform()->position();
        // The larger axis distance from the box's centre, so equal values form squares like the
        // box. Rounding a corner at 0.5 still gives about 1 + 0.354, just above the 1.3 expected
        // below.
        closest = std::min(closest, std::max(std::abs(p.x), std::abs(p.z - 8.0f)));
    }
    EXPECT_TRUE(agent->hasPath());
    EXPECT_VEC3_NEAR(agent->transform()->position(), Vector3(8, 0, 8), 0.01f);
    EXPECT_GT(closest, 1.3f);  // the obstacle's half size is 1, the agent's radius 0.5
}

TEST_F(NavMeshObstacleTest, AMovingObstacleCarvesOnceItStandsStill) {
    struct Case {
        bool onlyStationary;
        bool holeWhileMoving;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.onlyStationary);
        NavMeshObstacle* o = MakeObstacle({-6, 1, -6}, {1, 2, 1}, true);
        o->SetCarveOnlyStationary(c.onlyStationary);
        Run(kDt);
        EXPECT_FALSE(OnMesh({-6, 0, -6}));  // a new obstacle counts as still

        o->transform()->SetPosition({6, 1, -6});
        Run(kDt);
        EXPECT_TRUE(OnMesh({-6, 0, -6}));
        // After this one frame the new place is cut only if carving does not wait for standstill.
        EXPECT_EQ(OnMesh({6, 0, -6}), !c.holeWhileMoving);
        Run(o->carvingTimeToStationary() + 0.1f);
        EXPECT_FALSE(OnMesh({6, 0, -6}));

        // Moves below the threshold neither reopen nor shift the hole.
        o->transform()->SetPosition({6.05f, 1, -6});
        // The shift of 0.05 is under the default threshold of 0.1, so the pose is not taken anew.
        Run(kDt);
        EXPECT_FALSE(OnMesh({6, 0, -6}));
        Object::DestroyImmediate(o->gameObject());
        // Closes the hole before the next case starts at the same place.
        Run(kDt);
    }
}

TEST_F(NavMeshObstacleTest, ACapsuleCarvesARoundHoleAndFloatingOnesHigherThanAnAgentDoNot) {
    NavMeshObstacle* pillar = MakeObstacle({6, 1, 6}, {2, 2, 2}, true);
    pillar->SetShape(NavMeshObstacleShape::Capsule);
    // With an agent height of 2 the volume reaches down to 4 - 2 = 2, still above the floor.
    MakeObstacle({-6, 4.5f, 6}, {2, 1, 2}, true);  // its bottom is 4 above the floor
    Run(kDt);
    EXPECT_FALSE(OnMesh({6, 0, 6}));
    // 1.3 lies within the reach of 1.5, while the diagonal point below is about 1.84 away. A box
    // of this size would cut that one too, so the pair tells the shapes apart.
    EXPECT_FALSE(OnMesh({6 + 1.3f, 0, 6}));
    // The grown circle has radius 1.5: a box corner at that reach is outside it.
    EXPECT_TRUE(OnMesh({6 + 1.3f, 0, 6 + 1.3f}));
    EXPECT_TRUE(OnMesh({-6, 0, 6}));
}

}  // namespace
}  // namespace engine
