// Physics::RaycastAll along a row of 1,000 colliders (boxes, spheres and capsules, turned and
// scaled, every one of them on the ray), against a plain loop of the same ray-shape tests over the
// same shapes already in world space, gathering the same hits.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeMath.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Serves both as the length of the row and as the hit count that each benchmark must reach.
constexpr int kColliders = 1000;

// One shape in world space, as the floor sees it.
struct PlainShape {
    // Selects which of the fields below are meaningful; the fixture fills only those that belong
    // to the kind.
    int kind;  // 0 box, 1 sphere, 2 capsule
    engine::Vector3 center;
    engine::Quaternion rotation;
    engine::Vector3 halfExtents;  // box
    float radius = 0.0f;          // sphere, capsule
    engine::Vector3 a, b;         // capsule segment
};

// Builds the row of colliders once and derives the floor's shapes from it, so both benchmarks test
// the same geometry with the same ray.
struct Fixture {
    // Starts 5 units before the first collider and runs along +x through the centre of each one.
    engine::Ray ray{{-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    std::vector<PlainShape> shapes;

    Fixture() {
        engine::GameObject* row = engine::GameObject::Create("Row");
        // The 1.5 on y is repeated as a literal in the sphere and capsule conversions below;
        // changing it here alone would make the floor test different shapes.
        row->transform()->SetLocalScale({1.0f, 1.5f, 1.0f});
        for (int i = 0; i < kColliders; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Collider");
            go->transform()->SetParent(row->transform(), false);
            // Centres run from x = 0 to x = 2997 at y = 0, so the row's y scale does not move them
            // off the ray. The spacing of 3 exceeds the reach of the widest shape on both sides,
            // which keeps neighbours apart.
            go->transform()->SetLocalPosition({3.0f * static_cast<float>(i), 0.0f, 0.0f});
            // Turns about z by 0 to 39 degrees, so i = 45 gives 5 degrees. The ray passes through
            // the centre, so no tilt can cause a miss.
            go->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(i % 40)));
            // The kinds alternate along the row: 334 boxes, 333 spheres and 333 capsules.
            switch (i % 3) {
                case 0:
                    go->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
                    break;
                case 1:
                    go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
                    break;
                default: {
                    auto* c = go->AddComponent<engine::CapsuleCollider>();
                    c->SetRadius(0.4f);
                    c->SetHeight(2.0f);
                    break;
                }
            }
        }
        engine::Runtime::Instance().Step(1.0f / 60.0f);
        // The floor's copies, in world space: what the colliders compute from their transforms.
        for (engine::Collider* c : engine::Physics::OverlapSphere({1500.0f, 0.0f, 0.0f}, 1e6f)) {
            // The query sphere, of radius 1e6 around x = 1500, takes in the whole row. The shapes
            // are stored in the order the query returns them, which need not be the order of the
            // row.
            const engine::Transform* t = c->transform();
            PlainShape s;
            // The transform's position can stand for the shape's centre because no collider here
            // is given an offset.
            s.center = t->position();
            s.rotation = t->rotation();
            const engine::Vector3 scale = t->lossyScale();
            if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
                s.kind = 0;
                // The unturned box at i = 0 gets half extents of 0.5, 0.75 and 0.5.
                s.halfExtents = engine::Vector3::Scale(scale, box->size()) * 0.5f;
            } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) {
                s.kind = 1;
                // A sphere stays round under uneven scale, so it takes the largest factor: 0.5 *
                // 1.5 = 0.75.
                s.radius = sphere->radius() * 1.5f;
            } else {
                auto* cap = dynamic_cast<engine::CapsuleCollider*>(c);
                s.kind = 2;
                // The radius stays at 0.4, since the row's scale across the capsule's axis is 1.
                s.radius = cap->radius();
                // Half the scaled height less the round cap: 2 * 1.5 * 0.5 - 0.4 = 1.1. The
                // segment ends lie that far from the centre along the turned y axis, and the caps
                // bring the total length back to 3.
                const float half = cap->height() * 1.5f * 0.5f - s.radius;
                const engine::Vector3 along = s.rotation * engine::Vector3(0.0f, half, 0.0f);
                s.a = s.center - along;
                s.b = s.center + along;
            }
            shapes.push_back(s);
        }
    }
};

Fixture& F() {
    // Built on the first call, which both benchmarks make before their timed loop.
    static Fixture f;
    return f;
}

void BM_RaycastAll(benchmark::State& st) {
    Fixture& f = F();
    std::size_t hits = 0;
    for (auto _ : st) {
        auto all = engine::Physics::RaycastAll(f.ray, engine::Physics::kInfinity);
        hits = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    // A query that missed colliders would look faster than it is, so a wrong count is reported as
    // an error instead of a result.
    if (hits != kColliders) st.SkipWithError(("the ray must hit every collider, hit " + std::to_string(hits)).c_str());
    st.SetItemsProcessed(st.iterations() * kColliders);
}

void BM_PlainShapeLoop(benchmark::State& st) {
    Fixture& f = F();
    const engine::Vector3 o = f.ray.origin();
    const engine::Vector3 d = f.ray.direction();
    std::size_t count = 0;
    for (auto _ : st) {
        // Starts empty in each iteration and grows as hits arrive, so the floor pays for building
        // its result list too.
        std::vector<engine::RaycastHit> hits;
        for (const PlainShape& s : f.shapes) {
            engine::shape::Hit h;
            bool hit = false;
            switch (s.kind) {
                case 0:
                    hit = engine::shape::RayBox(o, d, s.center, s.rotation, s.halfExtents, engine::Physics::kInfinity, h);
                    break;
                case 1:
                    hit = engine::shape::RaySphere(o, d, s.center, s.radius, engine::Physics::kInfinity, h);
                    break;
                default:
                    hit = engine::shape::RayCapsule(o, d, s.a, s.b, s.radius, engine::Physics::kInfinity, h);
                    break;
            }
            if (hit) {
                engine::RaycastHit r;
                // The shape tests supply distance and normal; the point is worked out from the
                // distance, so each hit carries point, normal and distance.
                r.point = f.ray.GetPoint(h.distance);
                r.normal = h.normal;
                r.distance = h.distance;
                hits.push_back(r);
            }
        }
        count = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    if (count != kColliders) st.SkipWithError(("the floor must hit every shape, hit " + std::to_string(count) + " of " + std::to_string(f.shapes.size())).c_str());
    st.SetItemsProcessed(st.iterations() * kColliders);
}

BENCHMARK(BM_RaycastAll);
BENCHMARK(BM_PlainShapeLoop);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered functions exactly, and the ratio can only be formed
    // after the run has filled the reporter.
    reporter.PrintRatio("BM_RaycastAll", "BM_PlainShapeLoop");
    benchmark::Shutdown();
    return 0;
}
