/*
 * Shows Voronoi diagrams over sites tied to scene objects. Both scripts build their sites in
 * Start, hand them to a generator and draw its edges in Update; the second also moves the sites
 * along splines and rebuilds. Site, object and curve belong together by index, so the vectors grow
 * in step and keep their size once the diagram exists.
 */
#include "host/TestScripts.h"

#include "base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "fx/DebugDraw.h"

void RegisterTestScriptComponents() {
    engine::ComponentRegistry::Register<TestScript>("TestScript").Field("max", &TestScript::max);
    engine::ComponentRegistry::Register<TestScript2>("TestScript2").Field("movingObjects", &TestScript2::movingObjects);
}

void DrawVoronoiDiagram(VoronoiGenerator& diagram) {
    for (const VectorNode& node : diagram.GetNodes()) {
        HalfEdge* start = node.halfEdge();
        // Follows the half-edges round one cell. A closed cell comes back to `start`, an open one
        // runs out at null, so the loop needs both exits.
        HalfEdge* edge = start;
        while (edge) {
            // The twin runs the opposite way, so its target is the point where this edge begins.
            const CircleEvent* from = edge->Twin()->GetTarget();
            const CircleEvent* to = edge->GetTarget();
            if (from && to) DebugDraw::DrawLine({from->X(), from->Y(), 0.0f}, {to->X(), to->Y(), 0.0f}, engine::Color::cyan());
            edge = edge->Next();
            if (edge == start) break;
        }
    }
}

void TestScript::Start() {
    // The two fixed sites stay whatever `max` says: 0 still gives 2 sites, and 15 gives these plus
    // 13 random ones.
    nodes_ = {VectorNode(12, 58), VectorNode(46, 55)};
    base::Random& random = base::Random::Default();
    while (static_cast<int>(nodes_.size()) < max) nodes_.emplace_back(random.Range(-45.5f, 45.5f), random.Range(-45.5f, 45.5f));
    for (const VectorNode& node : nodes_) {
        engine::GameObject* cube = engine::GameObject::Create("Cube");
        cube->transform()->SetPosition({node.x(), node.y(), 0.0f});
        cubes_.emplace_back(cube);
    }
    // The diagram refers to these nodes, so the vector must have its final size by now; growing it
    // later could move them.
    diagram_ = std::make_unique<VoronoiGenerator>(nodes_);
    diagram_->CreateDiagram();
}

void TestScript::Update() {
    if (diagram_) DrawVoronoiDiagram(*diagram_);
}

engine::Routine TestScript::MoveNodes() {
    base::Random& random = base::Random::Default();
    for (;;) {
        co_await engine::WaitForSeconds(0.5f);
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            const engine::Vector3 direction(static_cast<float>(random.Range(-10, 10)), static_cast<float>(random.Range(-10, 10)), 0.0f);
            VectorNode& node = nodes_[i];
            // A draw of (3, 4) normalises to (0.6, 0.8) and moves the node by (36.9, 49.2). A draw
            // of (0, 0) has no direction and leaves it in place.
            node.SetPosition(node.position() + direction.normalized() * 61.5f);
            if (engine::GameObject* cube = cubes_[i].get()) cube->transform()->SetPosition(node.position());
        }
    }
}

void TestScript2::Start() {
    base::Random& random = base::Random::Default();
    for (const auto& ref : movingObjects) {
        engine::GameObject* go = ref.get();
        if (!go) continue;  // a slot left empty in the scene moves nothing
        const engine::Vector3 p = go->transform()->position();
        nodes_.emplace_back(p.x, p.y);
        std::vector<MySplineVector> points;
        for (int i = 0; i < 10; ++i) points.emplace_back(static_cast<float>(random.Range(-50, 50)), static_cast<float>(random.Range(-50, 50)), 0.0f);
        curves_.push_back(std::make_unique<Flexo::CatmullRomSpline>(points));
        // Empty slots are left out of all three vectors, so indices follow `movers_` and not
        // `movingObjects`: A, empty, B puts B at index 1.
        movers_.push_back(ref);
    }
    diagram_ = std::make_unique<VoronoiGenerator>(nodes_);
    diagram_->CreateDiagram();
}

void TestScript2::Update() {
    if (!diagram_) return;
    for (std::size_t i = 0; i < movers_.size(); ++i) {
        engine::GameObject* go = movers_[i].get();
        if (!go) continue;  // destroyed since: its node stays where it was
        const engine::Vector3 p = curves_[i]->UpdateCurveAtSpeed(engine::Time::deltaTime(), 5.0f);
        go->transform()->SetPosition(p);
        nodes_[i].SetPosition(p);
    }
    // Drawn before the rebuild, so the lines show the diagram of the sites as they stood at the
    // previous build, one frame behind the objects.
    DrawVoronoiDiagram(*diagram_);
    diagram_->Rebuild();
}
