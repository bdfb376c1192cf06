#pragma once
// Development-scene components that show a Voronoi diagram: over fixed and random sites, and over
// sites that wander along random curves and rebuild the diagram every frame.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "fx/CatmullRomSpline.h"
#include "fx/VoronoiGenerator.h"

namespace engine {
class GameObject;
}

// Registers TestScript ("max") and TestScript2 ("movingObjects") for scene documents.
void RegisterTestScriptComponents();

// Draws every edge of the diagram as a cyan development line at z = 0; edges running off to
// infinity have no end to draw from and are left out.
void DrawVoronoiDiagram(VoronoiGenerator& diagram);

class TestScript : public engine::Behaviour {
public:
    int max = 0;

    void Start() override;
    void Update() override;
    // Every 0.5 s moves each node 61.5 units in a random direction and its cube with it. Not
    // started by the scene.
    engine::Routine MoveNodes();

    const std::vector<VectorNode>& nodes() const { return nodes_; }
    const std::vector<engine::Ref<engine::GameObject>>& cubes() const { return cubes_; }
    VoronoiGenerator* diagram() const { return diagram_.get(); }

private:
    // Declared before the diagram, which refers to it and so must go first.
    std::vector<VectorNode> nodes_;
    std::vector<engine::Ref<engine::GameObject>> cubes_;
    std::unique_ptr<VoronoiGenerator> diagram_;
};

class TestScript2 : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> movingObjects;

    void Start() override;
    void Update() override;

    const std::vector<VectorNode>& nodes() const { return nodes_; }
    VoronoiGenerator* diagram() const { return diagram_.get(); }

private:
    std::vector<engine::Ref<engine::GameObject>> movers_;  // the moving objects alive at start
    std::vector<VectorNode> nodes_;
    std::vector<std::unique_ptr<Flexo::CatmullRomSpline>> curves_;
    std::unique_ptr<VoronoiGenerator> diagram_;
};
