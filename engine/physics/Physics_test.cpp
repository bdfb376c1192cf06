/*
 * Checks physics queries, collider geometry and the registry entries of the physics components
 * against distances, points and normals worked out by hand. A typical test places a few shapes
 * along one axis through the helpers, runs a query and compares the first hit or the whole set.
 * Several tests put the shape that must be skipped nearer than the expected one, so a wrongly
 * accepted collider shows up as the wrong hit. Colliders and query settings are shared engine
 * state, so a test that builds scenes in a loop has to clear them between passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ObjectDocument.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/testing/TestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// An absolute tolerance, fit for scenes within about ten units of the origin. The far-shape test
// needs its own, which grows with distance.
constexpr float kTol = 1e-4f;

// Adds nothing to PhysicsTest; it only gives these tests a suite name of their own.
class RaycastTest : public PhysicsTest {};

// A quad in the XY plane of its object, front side toward -z.
MeshCollider* MakeQuad(const std::string& name, const Vector3& position) {
    MeshCollider* mesh = MakeShape<MeshCollider>(name, position);
    // The winding decides the front. For 0, 3, 2 the edges (0,2,0) and (2,2,0) have the cross
    // product (0,0,-4), so the face looks toward -z. Reversing the index order would turn it
    // round.
    mesh->SetMesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 3, 2, 0, 2, 1});
    return mesh;
}

// One row of the shape table. Distance and normal are read only when hits is true, so rows that
// miss leave them at zero.
struct ShapeCase {
    const char* name;
    // Deferred, so that a shape exists only while its own row is being checked.
    std::function<void()> build;
    Vector3 origin;
    Vector3 direction;
    bool hits;
    float distance;
    Vector3 normal;
};

// Small shapes far along a ray: single precision must not cancel their radius away (a capsule
// 1,300 units off was missed).
TEST_F(RaycastTest, FarShapesAreStillHit) {
    // At 4000 the squared distance from the ray origin is 4005 * 4005, about 16 million, where
    // neighbouring floats lie 1 apart. A squared radius of 0.16 added to that disappears.
    for (float x : {50.0f, 1300.0f, 4000.0f}) {
        SCOPED_TRACE(x);
        auto* capsule = MakeShape<CapsuleCollider>("Capsule", {x, 0, 0});
        capsule->SetRadius(0.4f);
        capsule->SetHeight(3.0f);
        capsule->transform()->SetRotation(Quaternion::Euler(0, 0, 19));
        // Set 5 units aside in z, so that each ray can meet only one of the two shapes.
        auto* sphere = MakeShape<SphereCollider>("Sphere", {x, 0, 5});
        sphere->SetRadius(0.4f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({-5, 0, 0}, {1, 0, 0}), hit));
        EXPECT_EQ(hit.collider, capsule);
        // The capsule leans 19 degrees, so the ray cuts its side obliquely and meets it 0.4 /
        // cos(19), about 0.423, before the centre. For x = 50 that is 55 - 0.423 = 54.577. The
        // tolerance grows from 0.0021 at 50 to 0.01 at 4000.
        EXPECT_NEAR(hit.distance, x + 5 - 0.4f / std::cos(19.0f * Mathf::Deg2Rad), 2e-3f * (1 + x / 1000));
        ASSERT_TRUE(Physics::Raycast(Ray({-5, 0, 5}, {1, 0, 0}), hit));
        EXPECT_EQ(hit.collider, sphere);
        EXPECT_NEAR(hit.distance, x + 5 - 0.4f, 2e-3f * (1 + x / 1000));
        // Without this the pair at 50 would stand in front of the pair at 1300 and take its hits.
        Object::DestroyImmediate(capsule->gameObject());
        Object::DestroyImmediate(sphere->gameObject());
    }
}

TEST_F(RaycastTest, HitsEachShapeThroughItsWorldPose) {
    // Expected distances run from the ray origin to the near surface. The box at 10 with z scale 3
    // reaches 1.5 forward, giving 8.5. The sphere at 5 takes its largest scale, 3, on a radius of
    // 0.5, giving 3.5. The turned long box reaches 2 along z, giving 3, but only 0.5 across x, so
    // a ray at x = 0.8 misses.
    const ShapeCase cases[] = {
        {"unit box", [] { MakeBox("s", {0, 0, 5}, {2, 2, 2}); }, {0, 0, 0}, {0, 0, 1}, true, 4.0f, {0, 0, -1}},
        {"long box turned 90 degrees about y lies along z",
         [] { MakeBox("s", {0, 0, 5}, {4, 1, 1})->transform()->SetEulerAngles({0, 90, 0}); },
         {0, 0, 0}, {0, 0, 1}, true, 3.0f, {0, 0, -1}},
        {"turned long box is thin across x",
         [] { MakeBox("s", {0, 0, 5}, {4, 1, 1})->transform()->SetEulerAngles({0, 90, 0}); },
         {0.8f, 0, 0}, {0, 0, 1}, false, 0.0f, {}},
        {"box stretched by its scale",
         [] { MakeBox("s", {0, 0, 10})->transform()->SetLocalScale({1, 1, 3}); },
         {0, 0, 0}, {0, 0, 1}, true, 8.5f, {0, 0, -1}},
        {"box centre scaled by a parent",
         [] {
             GameObject* parent = GameObject::Create("p");
             parent->transform()->SetPosition({0, 0, 5});
             parent->transform()->SetLocalScale({2, 2, 2});
             BoxCollider* box = MakeBox("s", {}, Vector3::one());
             // With false the box keeps its local pose under the new parent, and so takes on the
             // parent's position and scale.
             box->transform()->SetParent(parent->transform(), false);
             // The parent's scale doubles both offset and size: the centre lands at 5 - 2 = 3 and
             // the half depth is 1, so the front face is at 2.
             box->SetCenter({0, 0, -1});
         },
         {0, 0, 0}, {0, 0, 1}, true, 2.0f, {0, 0, -1}},
        {"box seen from above", [] { MakeBox("s", {0, 0, 0}, {2, 2, 2}); }, {0.5f, 10, 0.5f}, {0, -1, 0}, true,
         9.0f, {0, 1, 0}},
        {"sphere grows with its largest scale",
         [] { MakeShape<SphereCollider>("s", {0, 0, 5})->transform()->SetLocalScale({1, 3, 1}); },
         {0, 0, 0}, {0, 0, 1}, true, 3.5f, {0, 0, -1}},
        {"capsule along x, side",
         [] {
             auto* c = MakeShape<CapsuleCollider>("s", {0, 0, 5});
             c->SetDirection(0);
             // Height counts the caps. With radius 0.5 the straight part spans x from -1.5 to 1.5,
             // so a ray at 1.4 still meets the side, at 5 - 0.5 = 4.5.
             c->SetHeight(4.0f);
         },
         {1.4f, 0, 0}, {0, 0, 1}, true, 4.5f, {0, 0, -1}},
        {"capsule along x, rounded end",
         [] {
             auto* c = MakeShape<CapsuleCollider>("s", {0, 0, 5});
             c->SetDirection(0);
             // At x = 1.8 the ray is 0.3 past the cap's centre at 1.5. The cap is sqrt(0.25 -
             // 0.09) = 0.4 deep there, giving 4.6, and the normal points from the cap's centre to
             // the hit.
             c->SetHeight(4.0f);
         },
         {1.8f, 0, 0}, {0, 0, 1}, true, 4.6f, Vector3(0.3f, 0, -0.4f) / 0.5f},
        {"capsule along x is thin across y",
         [] {
             auto* c = MakeShape<CapsuleCollider>("s", {0, 0, 5});
             c->SetDirection(0);
             // The ray passes at y = 0.6, just outside the radius of 0.5. A capsule still standing
             // along y would be hit.
             c->SetHeight(4.0f);
         },
         {0, 0.6f, 0}, {0, 0, 1}, false, 0.0f, {}},
        {"mesh front face", [] { MakeQuad("s", {0, 0, 5}); }, {0.5f, 0.5f, 0}, {0, 0, 1}, true, 5.0f, {0, 0, -1}},
        {"mesh back face is not hit", [] { MakeQuad("s", {0, 0, 5}); }, {0.5f, 0.5f, 10}, {0, 0, -1}, false, 0.0f,
         {}},
        {"mesh turned to face up",
         [] { MakeQuad("s", {0, 0, 0})->transform()->SetEulerAngles({90, 0, 0}); },
         {0.5f, 4, 0.5f}, {0, -1, 0}, true, 4.0f, {0, 1, 0}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.build();
        RaycastHit hit;
        const bool got = Physics::Raycast(Ray(c.origin, c.direction), hit);
        // A mismatch ends the whole test, so later rows don't run; the trace above names the row
        // that failed.
        ASSERT_EQ(got, c.hits);
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, kTol);
            EXPECT_VEC3_NEAR(hit.normal, c.normal, kTol);
            EXPECT_VEC3_NEAR(hit.point, c.origin + c.direction.normalized() * c.distance, kTol);
            EXPECT_EQ(hit.transform(), hit.collider->transform());
        }
        // Each row counts on being alone in the scene. A shape left over from the row before could
        // be hit first.
        ResetEngineForTest();
    }
}

TEST_F(RaycastTest, BackfacesAreHitWhenAskedFor) {
    MakeQuad("quad", {0, 0, 5});
    Physics::SetQueriesHitBackfaces(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 10), Vector3(0, 0, -1), hit));
    // The ray comes from z = 10 and meets the quad at 5 from behind. The normal reported is +z,
    // facing the ray, not the quad's own front direction of -z.
    EXPECT_NEAR(hit.distance, 5.0f, kTol);
    EXPECT_VEC3_NEAR(hit.normal, Vector3(0, 0, 1), kTol);
}

TEST_F(RaycastTest, NearestHitVersusAllHits) {
    // Made farthest first, so that returning the first collider created would not pass for
    // returning the nearest.
    BoxCollider* far = MakeBox("far", {0, 0, 9});
    BoxCollider* near = MakeBox("near", {0, 0, 3});
    BoxCollider* mid = MakeBox("mid", {0, 0, 6});
    const Ray ray({0, 0, 0}, {0, 0, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, near);
    // The boxes are one unit deep, so their front faces lie at 2.5, 5.5 and 8.5. The length limits
    // further down are chosen around these numbers.
    EXPECT_NEAR(hit.distance, 2.5f, kTol);

    std::vector<RaycastHit> all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 3u);
    // Sorted here so that the test does not depend on the order in which RaycastAll returns its
    // hits.
    std::sort(all.begin(), all.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, mid);
    EXPECT_EQ(all[2].collider, far);

    EXPECT_EQ(Physics::RaycastAll(ray, 6.0f).size(), 2u);  // reaching into mid, short of far
    // Room for two of three hits: the count returned is what was written, not what was found.
    // Which two are kept is left unchecked, and an empty span gives 0.
    RaycastHit room[2];
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, room), 2);
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, std::span<RaycastHit>()), 0);

    EXPECT_FALSE(Physics::Raycast(ray, 2.4f));
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 2.6f}));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 2.4f}));
    // A zero direction counts as a miss, even with boxes near the origin.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::zero()));
}

TEST_F(RaycastTest, LayerMasksSelectByObjectLayer) {
    // The three boxes stand in line at 2, 4 and 6 on different layers, so the box that is hit
    // tells which layers the mask let through.
    BoxCollider* ignored = MakeBox("ignored", {0, 0, 2});
    ignored->gameObject()->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    BoxCollider* layer8 = MakeBox("layer8", {0, 0, 4});
    layer8->gameObject()->SetLayer(8);
    BoxCollider* plain = MakeBox("plain", {0, 0, 6});
    const Ray ray({0, 0, 0}, {0, 0, 1});

    struct {
        const char* name;
        int mask;
        Collider* expected;
    } cases[] = {
        {"default skips Ignore Raycast", Physics::DefaultRaycastLayers, layer8},
        {"all layers", Physics::AllLayers, ignored},
        {"one layer", 1 << 8, layer8},
        {"layer 0 only", LayerMask::GetMask({"Default"}), plain},
        {"empty mask", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool got = Physics::Raycast(ray, hit, Physics::kInfinity, c.mask);
        // The hit is read only after a success; a miss compares as null, which is what the empty
        // mask expects.
        EXPECT_EQ(got ? hit.collider : nullptr, c.expected);
    }
}

// Three boxes stand in front of the live one, each ruled out in a different way: an inactive
// parent, a disabled component and a destroyed object.
TEST_F(RaycastTest, OnlyLiveCollidersAreSeen) {
    BoxCollider* onInactive = MakeBox("inactiveChild", {0, 0, 2});
    GameObject* parent = GameObject::Create("parent");
    onInactive->transform()->SetParent(parent->transform());
    // The child's own active flag is not touched; it drops out because it is no longer active in
    // the hierarchy.
    parent->SetActive(false);
    BoxCollider* disabled = MakeBox("disabled", {0, 0, 4});
    disabled->SetEnabled(false);
    BoxCollider* destroyed = MakeBox("destroyed", {0, 0, 6});
    Object::DestroyImmediate(destroyed->gameObject());
    BoxCollider* live = MakeBox("live", {0, 0, 8});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, live);
    EXPECT_EQ(Physics::RaycastAll(Vector3::zero(), Vector3::forward()).size(), 1u);

    // Activating the parent is enough to make the box at 2 the nearest hit again.
    parent->SetActive(true);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, onInactive);
}

TEST_F(RaycastTest, TriggersFollowTheQueryAndTheGlobalSetting) {
    BoxCollider* trigger = MakeBox("trigger", {0, 0, 2});
    trigger->SetIsTrigger(true);
    BoxCollider* solid = MakeBox("solid", {0, 0, 4});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    auto first = [&](QueryTriggerInteraction q) {
        RaycastHit hit;
        return Physics::Raycast(ray, hit, Physics::kInfinity, Physics::DefaultRaycastLayers, q) ? hit.collider : nullptr;
    };
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), trigger);
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), solid);
    // The global setting decides only for UseGlobal. Collide still finds the trigger with the
    // setting off, just as Ignore skipped it while the setting was on.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), solid);
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), trigger);
}

TEST_F(RaycastTest, RayStartingInsideAColliderPassesThroughIt) {
    // The origin lies inside both this box and the sphere below. Neither is reported, neither at
    // distance 0 nor where the ray leaves it.
    MakeBox("around", {0, 0, 0}, {2, 2, 2});
    MakeShape<SphereCollider>("aroundToo", {0, 0, 0});
    BoxCollider* ahead = MakeBox("ahead", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, ahead);
}

TEST_F(RaycastTest, SphereCastMeetsFacesAndRoundedEdges) {
    BoxCollider* box = MakeBox("box", {0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    // The ray itself passes beside the box; the swept sphere catches its vertical edge at x = 1.
    ASSERT_FALSE(Physics::Raycast(Vector3(1.3f, 0, 0), Vector3::forward()));
    ASSERT_TRUE(Physics::SphereCast(Vector3(1.3f, 0, 0), 0.5f, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, box);
    // The sphere's path runs 0.3 beside the edge at (1, 0, 4). With radius 0.5 its centre stops
    // sqrt(0.25 - 0.09) = 0.4 short of z = 4, at 3.6. The normal runs from the edge to that
    // centre: (0.3, 0, -0.4) / 0.5.
    EXPECT_NEAR(hit.distance, 3.6f, kTol);
    EXPECT_VEC3_NEAR(hit.point, Vector3(1, 0, 4), kTol);
    EXPECT_VEC3_NEAR(hit.normal, Vector3(0.6f, 0, -0.8f), kTol);

    ASSERT_TRUE(Physics::SphereCast(Vector3(0.5f, 0, 0), 0.5f, Vector3::forward(), hit));
    // Here the centre line meets the flat face, so the sphere stops one radius before z = 4.
    EXPECT_NEAR(hit.distance, 3.5f, kTol);
    EXPECT_VEC3_NEAR(hit.point, Vector3(0.5f, 0, 4), kTol);
    EXPECT_VEC3_NEAR(hit.normal, Vector3(0, 0, -1), kTol);

    // The limit applies to the travel of the sphere's centre, and 3.5 falls short of the 3.6
    // needed.
    EXPECT_FALSE(Physics::SphereCast(Vector3(1.3f, 0, 0), 0.5f, Vector3::forward(), hit, 3.5f));
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 0, 3.8f), 0.5f, Vector3::forward(), hit));  // starts touching
}

TEST_F(RaycastTest, OverlapSphereFindsTouchedShapes) {
    BoxCollider* turned = MakeBox("turned", {0, 0, 0}, {2, 2, 2});
    turned->transform()->SetEulerAngles({0, 0, 45});  // a corner now points up to y = 1.414
    SphereCollider* ball = MakeShape<SphereCollider>("ball", {5, 0, 0});
    CapsuleCollider* pole = MakeShape<CapsuleCollider>("pole", {0, 0, 5});
    MeshCollider* quad = MakeQuad("quad", {-5, 0, 0});

    auto found = [](const Vector3& at, float r) { return Physics::OverlapSphere(at, r); };
    // The gap from y = 1.8 down to the corner at 1.414 is 0.386, which a radius of 0.45 closes and
    // 0.35 does not. An unturned box would end at y = 1 and be missed by both.
    EXPECT_EQ(found({0, 1.8f, 0}, 0.45f), std::vector<Collider*>{turned});
    EXPECT_TRUE(found({0, 1.8f, 0}, 0.35f).empty());
    EXPECT_EQ(found({5.9f, 0, 0}, 0.45f), std::vector<Collider*>{ball});
    EXPECT_EQ(found({0, 1.4f, 5}, 0.45f), std::vector<Collider*>{pole});  // over the top cap at y = 1
    EXPECT_EQ(found({-5, 0, -0.2f}, 0.25f), std::vector<Collider*>{quad});
    // The sphere covers x from -0.5 to 5.5 and so touches the turned box and the ball; the pole
    // and the quad are out of reach.
    EXPECT_EQ(found({2.5f, 0, 0}, 3.0f).size(), 2u);
    EXPECT_TRUE(Physics::CheckSphere({5, 0, 0}, 0.1f));  // wholly inside
    // Shows that the defaults differ: CheckSphere leaves out the Ignore Raycast layer, while
    // OverlapSphere takes in all layers.
    ball->gameObject()->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    EXPECT_FALSE(Physics::CheckSphere({5, 0, 0}, 0.1f));
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 0.1f).size(), 1u);  // all layers by default
}

TEST_F(RaycastTest, ColliderBoundsAndClosestPointFollowTheTransform) {
    BoxCollider* box = MakeBox("box", {1, 2, 3}, {2, 2, 2});
    box->transform()->SetEulerAngles({0, 0, 45});
    const Bounds b = box->bounds();
    EXPECT_VEC3_NEAR(b.center(), Vector3(1, 2, 3), kTol);
    // A square of half side 1 turned by 45 degrees reaches sqrt(2) along x and y, while z, the
    // turning axis, keeps its 1.
    EXPECT_VEC3_NEAR(b.extents(), Vector3(std::sqrt(2.0f), std::sqrt(2.0f), 1), kTol);
    EXPECT_VEC3_NEAR(box->ClosestPoint({1, 10, 3}), Vector3(1, 2 + std::sqrt(2.0f), 3), kTol);
    EXPECT_VEC3_NEAR(box->ClosestPoint({1.2f, 2, 3}), Vector3(1.2f, 2, 3), kTol);  // inside

    RaycastHit hit;
    EXPECT_TRUE(box->Raycast(Ray({1, 10, 3}, {0, -1, 0}), hit, 100.0f));
    // The top corner is at y = 2 + 1.414, so from y = 10 the ray travels 6.586. The limit of 5
    // further down is too short for that.
    EXPECT_NEAR(hit.distance, 8.0f - std::sqrt(2.0f), kTol);
    EXPECT_FALSE(box->Raycast(Ray({1, 10, 3}, {0, -1, 0}), hit, 5.0f));
}

TEST_F(RaycastTest, MeshDropsTrianglesThatNameMissingVertices) {
    LogCapture log;
    MeshCollider* mesh = MakeShape<MeshCollider>("mesh", {0, 0, 5});
    // Of ten indices only 0, 1, 2 form a valid triangle. The second triple names vertex 7 of
    // three, the third holds -1, and the last index has no partners, which makes seven dropped.
    mesh->SetMesh({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}, {0, 1, 2, 0, 7, 1, -1, 0, 1, 2});
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(log.Contains(LogType::Error, "dropped 7 triangle indices"));
    EXPECT_TRUE(Physics::Raycast(Vector3(-0.5f, 0.5f, 0), Vector3::forward()));
}

TEST_F(RaycastTest, ComponentsCopyTheirFieldsThroughTheRegistry) {
    // Three different side lengths, so that axes swapped in the copy would show.
    BoxCollider* box = MakeBox("box", {0, 0, 0}, {1, 2, 3});
    box->SetCenter({0, 1, 0});
    box->SetIsTrigger(true);
    auto* body = box->gameObject()->AddComponent<Rigidbody>();
    body->SetMass(4.0f);
    body->SetUseGravity(false);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* cap = box->gameObject()->AddComponent<CapsuleCollider>();
    cap->SetDirection(2);
    auto* mesh = box->gameObject()->AddComponent<MeshCollider>();
    mesh->SetMesh({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2});

    GameObject* copy = Object::Instantiate(box->gameObject());
    auto* box2 = copy->GetComponent<BoxCollider>();
    ASSERT_NE(box2, nullptr);
    EXPECT_EQ(box2->size(), Vector3(1, 2, 3));
    EXPECT_EQ(box2->center(), Vector3(0, 1, 0));
    EXPECT_TRUE(box2->isTrigger());
    auto* body2 = copy->GetComponent<Rigidbody>();
    ASSERT_NE(body2, nullptr);
    EXPECT_FLOAT_EQ(body2->mass(), 4.0f);
    EXPECT_FALSE(body2->useGravity());
    EXPECT_EQ(body2->constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(copy->GetComponent<CapsuleCollider>()->direction(), 2);
    EXPECT_EQ(copy->GetComponent<MeshCollider>()->triangles(), (std::vector<int>{0, 1, 2}));
    // The 2D entries exist although this test makes no 2D collider, because all the physics types
    // are registered together at start-up.
    EXPECT_NE(ComponentRegistry::Find("CircleCollider2D"), nullptr);
}

TEST_F(RaycastTest, TemplatesBuildShapesByTypeName) {
    LogCapture log;
    GameObject* go = ObjectDocument::Instantiate(std::string_view(R"({
        "name": "wall", "layer": 8,
        "transform": {"localPosition": [0, 0, 5]},
        "components": [
            {"type": "MeshCollider",
             "mesh": {"vertices": [[-1, -1, 0], [1, -1, 0], [1, 1, 0], [-1, 1, 0]],
                      "triangles": [0, 3, 2, 0, 2, 1]}},
            {"type": "SphereCollider", "radius": 3, "isTrigger": true}
        ]})"));
    ASSERT_NE(go, nullptr);
    // A type name or property key that the registry didn't know could otherwise pass unnoticed.
    EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0u);
    EXPECT_TRUE(go->GetComponent<SphereCollider>()->isTrigger());
    RaycastHit hit;
    // The trigger sphere of radius 3 surrounds the quad and would be hit at 2 if it counted. The
    // mask of layer 8 alone also proves that the template's layer was applied.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, Physics::kInfinity, 1 << 8,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, go->GetComponent<MeshCollider>());
    EXPECT_NEAR(hit.distance, 5.0f, kTol);
}

}  // namespace
}  // namespace engine
