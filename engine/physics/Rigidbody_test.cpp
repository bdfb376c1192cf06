/*
 * Builds bodies in a running engine, feeds them forces, torques and moves, and compares the
 * velocity and pose after whole steps with numbers worked out by hand. MakeBody and Steps carry
 * the setup: a body starts without gravity unless asked, and a test advances time only through
 * Steps. Forces and moves are queued, so several tests read the old value before the step and the
 * new one after it. The fixture shares one step length, kDt, between the engine's fixed step and
 * the frames that Steps runs.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/physics/testing/TestSupport.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kDt = 0.02f;  // one fixed step per frame
constexpr float kTol = 1e-5f;

class RigidbodyTest : public PhysicsTest {
protected:
    // Steps passes the same kDt as the frame time. Were the two to differ, a frame could hold no
    // fixed step or several, and the expected values count on one.
    void SetUp() override { Time::SetFixedDeltaTime(kDt); }

    // Angular drag keeps its default of 0.05, so the torque tests set it to zero themselves.
    static Rigidbody* MakeBody(float mass = 1.0f, bool gravity = false) {
        auto* body = GameObject::Create("body")->AddComponent<Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(gravity);
        return body;
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Runtime::Instance().Step(kDt);
    }
};

TEST_F(RigidbodyTest, GravityIntegratesSemiImplicitly) {
    Rigidbody* body = MakeBody(3.0f, true);
    Steps(1);
    EXPECT_NEAR(body->velocity().y, -9.81f * kDt, kTol);
    EXPECT_NEAR(body->position().y, -9.81f * kDt * kDt, kTol);  // moved with the new velocity
    // The position adds one unit of g·dt² in the first step and two in the second: 3 × 0.003924,
    // about 0.0118 down.
    Steps(1);
    EXPECT_NEAR(body->velocity().y, -2 * 9.81f * kDt, kTol);
    EXPECT_NEAR(body->position().y, -3 * 9.81f * kDt * kDt, kTol);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStep) {
    // Worked out, the speeds are 0.1, 0.2, 5 and 10, all different, so a mode handled as another
    // one fails.
    struct {
        ForceMode mode;
        float velocityAfter;  // for 10 units on a 2 kg body, gravity off
    } cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kDt},
        {ForceMode::Acceleration, 10.0f * kDt},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* body = MakeBody(2.0f);
        body->AddForce({0, 10, 0}, c.mode);
        EXPECT_EQ(body->velocity(), Vector3::zero());  // applied by the next step
        Steps(1);
        EXPECT_NEAR(body->velocity().y, c.velocityAfter, kTol);
        EXPECT_NEAR(body->position().y, c.velocityAfter * kDt, kTol);
        Steps(1);  // once only: the velocity holds, the body coasts
        EXPECT_NEAR(body->velocity().y, c.velocityAfter, kTol);
        EXPECT_NEAR(body->position().y, 2 * c.velocityAfter * kDt, kTol);
        ResetEngineForTest();
        // SetUp runs once per test, not once per case, so the step length is set again after the
        // reset.
        Time::SetFixedDeltaTime(kDt);
    }
}

// Pushes its body every fixed step, as a script's FixedUpdate would.
class Pusher : public Behaviour {
public:
    void FixedUpdate() override {
        GetComponent<Rigidbody>()->AddForce({4, 0, 0});
        ++pushes;
    }
    int pushes = 0;
};

TEST_F(RigidbodyTest, ForceAddedInFixedUpdateMovesTheBodyInThatStep) {
    Rigidbody* body = MakeBody(2.0f);
    auto* pusher = body->gameObject()->AddComponent<Pusher>();
    Steps(3);
    // Without this the last check would also pass with no pushes at all, as 0 equals 0. Three
    // pushes would give 3 × 4 / 2 × 0.02 = 0.12.
    ASSERT_GE(pusher->pushes, 2);
    // Every push so far is in the velocity: none waits for a later step.
    EXPECT_NEAR(body->velocity().x, pusher->pushes * 4.0f / 2.0f * kDt, kTol);
}

TEST_F(RigidbodyTest, DragAndConstraintsShapeTheMotion) {
    Rigidbody* body = MakeBody(1.0f, true);
    body->SetVelocity({10, 0, 0});
    body->SetDrag(5.0f);
    body->SetConstraints(RigidbodyConstraints::FreezePositionY);
    Steps(1);
    // Drag takes the share drag × dt = 0.1 off the speed, leaving 9, and the position then moves
    // by 9 × 0.02 = 0.18.
    EXPECT_NEAR(body->velocity().x, 10.0f * (1.0f - 5.0f * kDt), kTol);
    EXPECT_EQ(body->velocity().y, 0.0f);
    EXPECT_EQ(body->position().y, 0.0f);
    EXPECT_NEAR(body->position().x, body->velocity().x * kDt, kTol);
}

TEST_F(RigidbodyTest, TorqueTurnsThroughTheInertiaTensor) {
    Rigidbody* body = MakeBody();
    body->SetInertiaTensor({1, 2, 1});
    body->SetAngularDrag(0.0f);
    // An impulse of 2 over an inertia of 2 about y gives 1 rad/s. Using the x or z entry of the
    // tensor would give 2.
    body->AddTorque({0, 2, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(body->angularVelocity().y, 1.0f, kTol);
    EXPECT_NEAR(body->rotation().eulerAngles().y, 1.0f * kDt * Mathf::Rad2Deg, 1e-3f);

    // Off-centre push: force along z at +x turns about -y.
    Rigidbody* other = MakeBody();
    other->SetInertiaTensor({1, 1, 1});
    other->SetAngularDrag(0.0f);
    // The torque is arm × force: (1, 0, 0) × (0, 0, 1) = (0, -1, 0).
    other->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(other->velocity().z, 1.0f, kTol);
    EXPECT_NEAR(other->angularVelocity().y, -1.0f, kTol);

    // The cap is on the length of the whole vector: the spin about y is still there when 10 is
    // added about z.
    body->SetMaxAngularVelocity(0.5f);
    body->AddTorque({0, 0, 10}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(body->angularVelocity().magnitude(), 0.5f, kTol);
}

TEST_F(RigidbodyTest, KinematicBodiesMoveOnlyWhenMoved) {
    Rigidbody* body = MakeBody(1.0f, true);
    body->SetIsKinematic(true);
    body->AddForce({0, 100, 0}, ForceMode::Impulse);
    body->MovePosition({1, 2, 3});
    body->MoveRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(body->position(), Vector3::zero());  // carried out by the step
    Steps(1);
    EXPECT_EQ(body->position(), Vector3(1, 2, 3));
    EXPECT_EQ(body->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(body->velocity(), Vector3::zero());
    // A move is used up by the step that carries it out, and gravity must not pull the body away
    // afterwards.
    Steps(3);
    EXPECT_EQ(body->position(), Vector3(1, 2, 3));
}

TEST_F(RigidbodyTest, SleepingAndInactiveBodiesStayPut) {
    Rigidbody* sleeper = MakeBody(1.0f, true);
    sleeper->SetVelocity({1, 0, 0});
    // Sleep has to come after SetVelocity, because setting a velocity wakes the body. Sleep also
    // drops the velocity, as checked below.
    sleeper->Sleep();
    Rigidbody* hidden = MakeBody(1.0f, true);
    hidden->gameObject()->SetActive(false);
    Steps(2);
    EXPECT_TRUE(sleeper->IsSleeping());
    EXPECT_EQ(sleeper->position(), Vector3::zero());
    EXPECT_EQ(sleeper->velocity(), Vector3::zero());
    EXPECT_EQ(hidden->position(), Vector3::zero());

    sleeper->AddForce({0, 0, 1}, ForceMode::VelocityChange);  // wakes it
    EXPECT_FALSE(sleeper->IsSleeping());
    Steps(1);
    EXPECT_NEAR(sleeper->velocity().z, 1.0f, kTol);
}

TEST_F(RigidbodyTest, MassNeverReachesZero) {
    Rigidbody* body = MakeBody(0.0f);
    EXPECT_GT(body->mass(), 0.0f);
    // The negative mass is clamped to 1e-7, so the unit impulse gives a speed near 1e7: huge, but
    // finite.
    body->SetMass(-3.0f);
    body->AddForce({1, 0, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_TRUE(std::isfinite(body->velocity().x));
}

}  // namespace
}  // namespace engine
