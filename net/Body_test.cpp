// Gravity bodies on the engine's fixed step: each pulls only its own rigid body, measured as the
// velocity the step's force gives (force / mass × step).
#include "net/Body.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/testing/TestSupport.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using net::Body;

// Serves both as the engine's fixed step and as the time passed to each Step, and the expected
// velocities are worked out from it.
constexpr float kDt = 0.02f;

class BodyTest : public engine::EngineTest {
protected:
    void SetUp() override {
        // Needed before the first AddComponent<Body>: the registration is what brings in the
        // Rigidbody that MakeBody uses without a null check.
        net::RegisterNetComponents();
        engine::Time::SetFixedDeltaTime(kDt);
    }

    static Body* MakeBody(float mass, const Vector3& position) {
        GameObject* go = GameObject::Create("body");
        go->transform()->SetPosition(position);
        Body* body = go->AddComponent<Body>();
        // Fetched from the object because the body's own rb() is not set until its Start has run.
        auto* rb = go->GetComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        // Without the engine's own gravity, the velocity measured comes from the bodies' pull
        // alone.
        rb->SetUseGravity(false);
        return body;
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step(kDt);
    }
    static bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

TEST_F(BodyTest, AttachingAddsTheRigidBodyItRequires) {
    GameObject* go = GameObject::Create("bare");
    Body* body = go->AddComponent<Body>();
    ASSERT_NE(go->GetComponent<engine::Rigidbody>(), nullptr);
    // Start runs during the step, and only then does the body store its Rigidbody and join the
    // list.
    Steps(1);
    EXPECT_EQ(body->rb(), go->GetComponent<engine::Rigidbody>()) << "stored at start";
    EXPECT_EQ(Body::Bodies(), std::vector<Body*>{body});
}

TEST_F(BodyTest, PairsPullWithMassesOverDistanceSquaredTimesTheStep) {
    Body* alone = MakeBody(1.0f, {});
    Steps(1);
    EXPECT_EQ(alone->rb()->velocity(), Vector3::zero()) << "a body alone finds only itself";
    // Removed at once, not at the end of a frame, so it is off the list before the pair below is
    // measured.
    engine::Object::DestroyImmediate(alone->gameObject());

    Body* a = MakeBody(1.0f, {0.0f, 0.0f, 0.0f});
    Body* b = MakeBody(2.0f, {10.0f, 0.0f, 0.0f});
    Steps(1);
    // 1 × 2 ÷ 10² × 600 × 0.02 = 0.24 toward the other, integrated by the engine over the step.
    EXPECT_NEAR(a->rb()->velocity().x, 0.24f / 1.0f * kDt, 1e-7f);
    // Both feel the same force in opposite directions, but this one has mass 2: -0.24 / 2 × 0.02 =
    // -0.0024, half the speed of the other.
    EXPECT_NEAR(b->rb()->velocity().x, -0.24f / 2.0f * kDt, 1e-7f);
    EXPECT_EQ(a->rb()->velocity().y, 0.0f);

    Body* late = MakeBody(3.0f, {0.0f, 10.0f, 0.0f});
    EXPECT_EQ(Body::Bodies().size(), 2u) << "joins at its start";
    Steps(1);
    ASSERT_EQ(Body::Bodies().size(), 3u);
    EXPECT_EQ(Body::Bodies().back(), late);
    // 1 × 3 ÷ 10² × 600 × 0.02 = 0.36 upward from this step on (the bodies moved by ~1e-4).
    EXPECT_NEAR(a->rb()->velocity().y, 0.36f * kDt, 1e-6f);

    // Disabled: no force on itself, still pulls the others.
    b->SetEnabled(false);
    const Vector3 bBefore = b->rb()->velocity();
    const float aBefore = a->rb()->velocity().x;
    Steps(1);
    EXPECT_EQ(b->rb()->velocity(), bBefore);
    // A full step would add about 0.0048; the factor 0.9 leaves room for the small change in
    // distance since the start.
    EXPECT_GT(a->rb()->velocity().x, aBefore + 0.9f * 0.24f * kDt);
    EXPECT_EQ(Body::Bodies().size(), 3u) << "a disabled body stays listed";
}

TEST_F(BodyTest, DestroyedAndCoincidentBodiesDoNoHarm) {
    Body* a = MakeBody(1.0f, {});
    Body* gone = MakeBody(5.0f, {3.0f, 0.0f, 0.0f});
    Body* noRb = MakeBody(5.0f, {0.0f, 3.0f, 0.0f});
    Body* same = MakeBody(2.0f, {});
    // Squaring 1e-30 gives less than the smallest float, so this pair is apart and yet has no
    // usable distance.
    Body* almost = MakeBody(2.0f, {1e-30f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(Body::Bodies().size(), 5u);
    for (Body* body : {a, same, almost}) {
        EXPECT_TRUE(Finite(body->rb()->velocity())) << "no NaN from a pair at one point";
    }

    engine::Object::Destroy(gone->gameObject());
    // Only the rigid body goes. The component stays listed with an empty reference, which the pull
    // loop has to skip.
    engine::Object::Destroy(noRb->rb());
    Steps(1);  // carried out at the end of this frame
    EXPECT_EQ(Body::Bodies().size(), 4u) << "a destroyed object's body leaves the list";
    // Earlier steps left velocity from the two outer bodies; zeroing it makes the next check
    // measure one step alone.
    a->rb()->SetVelocity({});
    same->rb()->SetVelocity({});
    Steps(1);
    // The bodies that began at one point are still together, because a body's own mass cancels out
    // of its acceleration and the outer pulls moved them equally.
    EXPECT_EQ(a->rb()->velocity(), Vector3::zero()) << "only coincident and rigid-body-less neighbours left";
    EXPECT_EQ(noRb->rb(), nullptr);
    EXPECT_TRUE(Finite(same->rb()->velocity()));
}

}  // namespace
