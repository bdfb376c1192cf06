/*
 * Agents are tested end to end here: MakeAgent puts a walker on the fixture's mesh, a command or
 * setting changes, the runtime is stepped in fixed slices, and position, velocity and path state
 * are compared with values worked out from speed and acceleration. Placement, Warp, Move and mesh
 * changes take effect inside the call, so their checks need no step in between; steering, turning
 * and braking show only after stepping. Many expected distances rest on one sum: getting up to
 * speed costs speed² / (2 · acceleration) against cruising, which is 0.77 units at 3.5 and 8.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/testing/TestSupport.h"

namespace engine {
namespace {

constexpr float kDt = kNavTestDt;

// The box stands at the origin with half size 2, so trips along z = 8 run clear of it and their
// path length is simply the difference in x.
class NavMeshAgentTest : public NavTest {
protected:
    // The position has to be set before AddComponent, because the agent looks for its mesh point
    // as soon as it is added. Speed and acceleration play no part in placement and can follow.
    NavMeshAgent* MakeAgent(const Vector3& at, float speed = 3.5f, float acceleration = 8.0f) {
        GameObject* go = GameObject::Create("Walker");
        go->transform()->SetPosition(at);
        NavMeshAgent* agent = go->AddComponent<NavMeshAgent>();
        agent->SetSpeed(speed);
        agent->SetAcceleration(acceleration);
        return agent;
    }
    // Steps until the agent is within its stopping distance and still; the seconds taken, or -1.
    static float RunUntilArrived(NavMeshAgent* agent, float limit, float* topSpeed = nullptr) {
        // At least one step is taken before the first check, so an agent that is already there
        // yields kDt and not 0. topSpeed is only ever raised, so the caller must initialise it.
        for (int i = 1; i <= static_cast<int>(limit / kDt); ++i) {
            Runtime::Instance().Step(kDt);
            if (topSpeed != nullptr) *topSpeed = std::max(*topSpeed, agent->velocity().magnitude());
            // Distance alone would not do: it is also 0 without a path, and an agent can be inside
            // its stopping distance while still braking.
            const bool within = agent->remainingDistance() <= agent->stoppingDistance() + 0.01f;
            if (within && agent->velocity().magnitude() < 0.05f) {
                return static_cast<float>(i) * kDt;
            }
        }
        return -1.0f;
    }
};

TEST_F(NavMeshAgentTest, PlacementSnapsToTheMeshOrLeavesTheAgentOff) {
    // Starts 0.6 above the floor, which is near enough to be pulled down to y = 0.
    NavMeshAgent* on = MakeAgent({5, 0.6f, 5});
    EXPECT_TRUE(on->isOnNavMesh());
    EXPECT_VEC3_NEAR(on->transform()->position(), Vector3(5, 0, 5), 0.01f);
    EXPECT_FALSE(on->hasPath());
    EXPECT_EQ(on->remainingDistance(), 0.0f);

    // Capturing starts before the second agent exists, since the warning is logged while it is
    // being added. The error counts below then follow from exactly one SetDestination and one
    // Move.
    LogCapture log;
    NavMeshAgent* off = MakeAgent({50, 0, 50});
    EXPECT_FALSE(off->isOnNavMesh());
    EXPECT_TRUE(log.Contains(LogType::Warning, "not close enough"));
    EXPECT_FALSE(off->SetDestination({5, 0, 5}));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    off->Move({1, 0, 0});
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_VEC3_NEAR(off->transform()->position(), Vector3(50, 0, 50), 1e-6f);

    // Warp is the way onto the mesh; a point with no mesh near it is refused.
    EXPECT_FALSE(off->Warp({40, 0, 40}));
    EXPECT_TRUE(off->Warp({-5, 0, 5}));
    EXPECT_TRUE(off->isOnNavMesh());
    EXPECT_VEC3_NEAR(off->transform()->position(), Vector3(-5, 0, 5), 0.01f);
}

TEST_F(NavMeshAgentTest, ReachesTheDestinationInTheTimeSpeedAndAccelerationAllow) {
    // 16 units straight; accelerating to 3.5 at 8/s² and braking take 3.5/8 s more than cruising.
    struct Case {
        float stoppingDistance;
        float expectedSeconds;
    };
    // Each ramp between 0 and 3.5 takes 0.4375 s but covers only what cruising covers in half that
    // time, so the two ramps together add 0.4375 s. That gives 4.57 + 0.44 = 5.01 s for 16 units,
    // and 3.71 + 0.44 = 4.15 s when the agent stops 3 units short.
    const Case cases[] = {{0.0f, 16.0f / 3.5f + 3.5f / 8.0f}, {3.0f, 13.0f / 3.5f + 3.5f / 8.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stoppingDistance);
        NavMeshAgent* agent = MakeAgent({-8, 0, 8});
        agent->SetStoppingDistance(c.stoppingDistance);
        ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
        EXPECT_TRUE(agent->hasPath());
        EXPECT_FALSE(agent->pathPending());
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_NEAR(agent->remainingDistance(), 16.0f, 0.01f);
        EXPECT_VEC3_NEAR(agent->destination(), Vector3(8, 0, 8), 0.01f);

        float top = 0.0f;
        const float seconds = RunUntilArrived(agent, 10.0f, &top);
        EXPECT_NEAR(seconds, c.expectedSeconds, 0.15f);
        EXPECT_LE(top, 3.5f + 1e-3f);
        // The lower bound matters as much as the upper one: it shows the agent does reach full
        // speed and does not creep along under the limit.
        EXPECT_GE(top, 3.5f - 1e-2f);
        EXPECT_LE(agent->remainingDistance(), c.stoppingDistance + 0.01f);
        // Overshooting the stopping distance by up to 0.2 is tolerated; with a stopping distance
        // of 0 this bound holds trivially.
        EXPECT_GE(agent->remainingDistance(), c.stoppingDistance - 0.2f);
        EXPECT_NEAR(agent->transform()->position().x, 8.0f - agent->remainingDistance(), 0.01f);
        // The object faces its motion.
        EXPECT_VEC3_NEAR(agent->transform()->forward(), Vector3(1, 0, 0), 0.01f);
        // Removed at once so that the first walker is not stepped along with the second.
        Object::DestroyImmediate(agent->gameObject());
    }
}

TEST_F(NavMeshAgentTest, WalksAroundTheBoxAndStaysOnTheMesh) {
    NavMeshAgent* agent = MakeAgent({-6, 0, 0});
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    // The start, two corners of the box and the end. With the corners near ±2.5 the length is 4.30
    // + 5 + 4.30 = 13.6, inside the tolerance around 13.5.
    ASSERT_EQ(agent->path().corners().size(), 4u);
    EXPECT_NEAR(agent->remainingDistance(), 13.5f, 0.2f);
    float closest = 100.0f;
    // The step limit keeps a stuck agent from looping forever; the position check after the loop
    // then fails instead.
    for (int i = 0; i < 600 && agent->remainingDistance() > 0.0f; ++i) {
        Runtime::Instance().Step(kDt);
        const Vector3 p = agent->transform()->position();
        // The larger of |x| and |z| exceeds 2 exactly when the point is outside the box's square,
        // so its minimum tells how close the walk came to the walls.
        closest = std::min(closest, std::max(std::abs(p.x), std::abs(p.z)));
        EXPECT_NEAR(p.y, 0.0f, 0.01f);
    }
    EXPECT_VEC3_NEAR(agent->transform()->position(), Vector3(6, 0, 0), 0.01f);
    EXPECT_GT(closest, 2.3f);  // the box's half size is 2
}

TEST_F(NavMeshAgentTest, TurnsAtAngularSpeed) {
    NavMeshAgent* agent = MakeAgent({-8, 0, 8});
    agent->SetAngularSpeed(90.0f);
    // Full speed is reached in 0.035 s, so practically the whole second is spent turning.
    agent->SetAcceleration(100.0f);
    ASSERT_TRUE(agent->SetDestination({-8, 0, -8}));  // straight behind
    Run(1.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), agent->transform()->rotation()), 90.0f, 2.0f);
    // 2.5 s in all, more than the 2 s that 180 degrees need at 90 per second, yet short enough
    // that the agent is still walking its 16 units.
    Run(1.5f);
    EXPECT_VEC3_NEAR(agent->transform()->forward(), Vector3(0, 0, -1), 0.01f);

    // With rotation updates off the object keeps its heading.
    NavMeshAgent* still = MakeAgent({8, 0, 8});
    still->SetUpdateRotation(false);
    ASSERT_TRUE(still->SetDestination({8, 0, -8}));
    Run(1.0f);
    // One second covers about 3.5 − 0.77 = 2.73 units, which puts z near 5.3: the agent walks
    // although it does not turn.
    EXPECT_LT(still->transform()->position().z, 6.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), still->transform()->rotation()), 0.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, StoppedAgentHaltsKeepsItsPathAndResumes) {
    NavMeshAgent* agent = MakeAgent({-8, 0, 8});
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    Run(1.0f);
    agent->SetIsStopped(true);
    Run(0.5f);  // 3.5 / 8 s to brake
    const Vector3 held = agent->transform()->position();
    Run(1.0f);
    EXPECT_VEC3_NEAR(agent->transform()->position(), held, 1e-4f);
    // Compared with exactly 0: braking has to end at rest and not leave a small remainder.
    EXPECT_EQ(agent->velocity().magnitude(), 0.0f);
    EXPECT_TRUE(agent->hasPath());
    // The path is still measured from where the agent halted, about 2.73 + 0.77 = 3.5 units along,
    // so x is near −4.5.
    EXPECT_NEAR(agent->remainingDistance(), 8.0f - held.x, 0.01f);

    agent->SetIsStopped(false);
    EXPECT_GT(RunUntilArrived(agent, 10.0f), 0.0f);
    EXPECT_VEC3_NEAR(agent->transform()->position(), Vector3(8, 0, 8), 0.01f);
}

TEST_F(NavMeshAgentTest, ResetPathDropsThePathAndTheAgentSlowsToAHalt) {
    NavMeshAgent* agent = MakeAgent({-8, 0, 8});
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    Run(1.0f);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    // The distance drops to 0 inside the call, while the agent is still moving at 3.5 and needs
    // 0.44 s to halt.
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    Run(1.0f);
    const Vector3 held = agent->transform()->position();
    Run(0.5f);
    EXPECT_VEC3_NEAR(agent->transform()->position(), held, 1e-4f);
    EXPECT_LT(held.x, 0.0f);
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndDropsThePath) {
    NavMeshAgent* agent = MakeAgent({-8, 0, 8});
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    Run(0.5f);
    ASSERT_TRUE(agent->Warp({6, 0.3f, -6}));
    EXPECT_VEC3_NEAR(agent->transform()->position(), Vector3(6, 0, -6), 0.01f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->velocity().magnitude(), 0.0f);
    // Stepping on after the warp would reveal a leftover velocity or destination pulling the agent
    // away.
    Run(0.5f);
    EXPECT_VEC3_NEAR(agent->transform()->position(), Vector3(6, 0, -6), 0.01f);

    EXPECT_FALSE(agent->Warp({60, 0, 0}));
    EXPECT_VEC3_NEAR(agent->transform()->position(), Vector3(6, 0, -6), 0.01f);
    // The target is on the mesh this time, so the refusal can only come from the agent being
    // disabled.
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->Warp({5, 0, 5}));
}

TEST_F(NavMeshAgentTest, MoveAndHandMovesSlideAlongTheSurface) {
    NavMeshAgent* agent = MakeAgent({-6, 0, 0});
    agent->Move({1, 0, 0});
    EXPECT_VEC3_NEAR(agent->transform()->position(), Vector3(-5, 0, 0), 0.01f);
    // Into the box: stopped at the edge of the walkable floor.
    agent->Move({4, 0, 0});
    // −5 + 4 would end at x = −1, inside the box. The floor ends at the wall's −2 less a radius of
    // 0.5.
    EXPECT_NEAR(agent->transform()->position().x, -2.5f, 0.2f);

    // Other code moving the object drags the agent along the surface at the next step.
    agent->transform()->SetPosition({-6, 0, 5});
    Runtime::Instance().Step(kDt);
    EXPECT_VEC3_NEAR(agent->nextPosition(), Vector3(-6, 0, 5), 0.01f);

    // Without position updates the simulation runs ahead of the object.
    agent->SetUpdatePosition(false);
    ASSERT_TRUE(agent->SetDestination({6, 0, 5}));
    Run(1.0f);
    EXPECT_VEC3_NEAR(agent->transform()->position(), Vector3(-6, 0, 5), 1e-3f);
    // About 2.73 units from −6 gives −3.27, while the object has stayed behind.
    EXPECT_GT(agent->nextPosition().x, -4.0f);
    agent->SetUpdatePosition(true);
    Runtime::Instance().Step(kDt);
    EXPECT_VEC3_NEAR(agent->transform()->position(), agent->nextPosition(), 1e-4f);
}

TEST_F(NavMeshAgentTest, DestinationsWithoutAFullPath) {
    NavMeshAgent* agent = MakeAgent({-6, 0, 0});
    EXPECT_FALSE(agent->SetDestination({30, 0, 0}));  // no mesh near
    EXPECT_FALSE(agent->hasPath());

    // The target maps to the surface at y = 2 and not to the floor below it. The call still
    // succeeds, because a path that leads only part of the way counts.
    ASSERT_TRUE(agent->SetDestination({0, 2, 0}));  // the box top: an island
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_GT(RunUntilArrived(agent, 5.0f), 0.0f);
    EXPECT_NEAR(agent->transform()->position().x, -2.5f, 0.2f);
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, ScaledTimeAndBaseOffset) {
    NavMeshAgent* agent = MakeAgent({-8, 1, 8});
    // The agent was placed with offset 0 and so pulled down to the floor; setting the offset lifts
    // the object back to y = 1 without a step.
    agent->SetBaseOffset(1.0f);
    EXPECT_NEAR(agent->transform()->position().y, 1.0f, 0.01f);
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    Time::SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_NEAR(agent->transform()->position().x, -8.0f, 1e-4f);
    Time::SetTimeScale(2.0f);
    Run(1.0f);  // two scaled seconds
    // Two scaled seconds at 3.5 give 7 units, less 0.77 for getting up to speed, so x ends near
    // −1.77.
    EXPECT_NEAR(agent->transform()->position().x, -8.0f + 3.5f * 2.0f - 3.5f * 3.5f / 16.0f, 0.1f);
    EXPECT_NEAR(agent->transform()->position().y, 1.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, MeshChangesRemapAgents) {
    NavMeshAgent* agent = MakeAgent({-8, 0, 8});
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    NavMesh::RemoveAllNavMeshData();
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    Run(0.5f);
    EXPECT_VEC3_NEAR(agent->transform()->position(), Vector3(-8, 0, 8), 1e-3f);

    NavMesh::AddNavMeshData(data_);
    EXPECT_TRUE(agent->isOnNavMesh());
    // Getting back onto the mesh does not bring the dropped path back, so the destination is given
    // again.
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    Run(0.5f);
    EXPECT_GT(agent->transform()->position().x, -8.0f);

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, ComponentsCopyThroughTheRegistry) {
    // The values set here and below differ from the defaults, so a copy that was merely
    // default-built would fail the comparisons.
    NavMeshAgent* agent = MakeAgent({-8, 0, 8}, 5.0f, 12.0f);
    agent->SetStoppingDistance(1.5f);
    agent->SetObstacleAvoidanceType(ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    agent->SetUpdateRotation(false);
    auto* obstacle = agent->gameObject()->AddComponent<NavMeshObstacle>();
    obstacle->SetShape(NavMeshObstacleShape::Capsule);
    // For a capsule the size is read back as radius and height: 2 across gives radius 1, and 3 is
    // the height.
    obstacle->SetSize({2, 3, 2});
    obstacle->SetCarving(true);

    GameObject* copy = Object::Instantiate(agent->gameObject());
    auto* a = copy->GetComponent<NavMeshAgent>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->speed(), 5.0f);
    EXPECT_EQ(a->acceleration(), 12.0f);
    EXPECT_EQ(a->stoppingDistance(), 1.5f);
    EXPECT_EQ(a->obstacleAvoidanceType(), ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    EXPECT_FALSE(a->updateRotation());
    EXPECT_TRUE(a->isOnNavMesh());
    auto* o = copy->GetComponent<NavMeshObstacle>();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->shape(), NavMeshObstacleShape::Capsule);
    EXPECT_EQ(o->radius(), 1.0f);
    EXPECT_EQ(o->height(), 3.0f);
    EXPECT_TRUE(o->carving());

    EXPECT_NE(GameObject::Create("ByName")->AddComponent("NavMeshAgent"), nullptr);
}

}  // namespace
}  // namespace engine
