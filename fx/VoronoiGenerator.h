#pragma once
// A Voronoi diagram over 2-D sites by a sweep line, kept as half-edges around each site's cell.
// Half-edges run counter-clockwise around their cell (y up). Edges that reach infinity have no
// vertex at that end, so an open cell's chain of Next links stops there.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

class HalfEdge;

// A vertex of the diagram: the centre of the circle through three sites.
class CircleEvent {
public:
    CircleEvent(float x, float y) : x_(x), y_(y) {}
    float X() const { return x_; }
    float Y() const { return y_; }

private:
    float x_, y_;
};

class VectorNode {
public:
    VectorNode(float x, float y) : x_(x), y_(y) {}
    float x() const { return x_; }
    float y() const { return y_; }
    engine::Vector3 position() const { return {x_, y_, 0.0f}; }
    void SetPosition(const engine::Vector3& p) {
        x_ = p.x;
        y_ = p.y;
    }
    // One half-edge of this node's cell, or none before the diagram is computed (or when the
    // site coincides with an earlier one and so has no cell of its own).
    HalfEdge* halfEdge() const { return halfEdge_; }
    void SetHalfEdge(HalfEdge* edge) { halfEdge_ = edge; }

private:
    float x_, y_;
    HalfEdge* halfEdge_ = nullptr;
};

class HalfEdge {
public:
    // The next half-edge around the same cell; none where the cell is open.
    HalfEdge* Next() const { return next_; }
    HalfEdge* Twin() const { return twin_; }
    // The vertex this half-edge ends at; none when it runs off to infinity.
    CircleEvent* GetTarget() const { return target_; }
    VectorNode* GetNode() const { return node_; }

private:
    friend class VoronoiGenerator;
    HalfEdge* next_ = nullptr;
    HalfEdge* prev_ = nullptr;
    HalfEdge* twin_ = nullptr;
    CircleEvent* target_ = nullptr;
    VectorNode* node_ = nullptr;
};

class VoronoiGenerator {
public:
    // Keeps a reference to the caller's list (no copy): the list must outlive the generator and
    // keep its size while the generator uses it. Queues one site event per node.
    explicit VoronoiGenerator(std::vector<VectorNode>& nodes);
    ~VoronoiGenerator();
    VoronoiGenerator(const VoronoiGenerator&) = delete;
    VoronoiGenerator& operator=(const VoronoiGenerator&) = delete;

    // Runs the queued events and links each node to one half-edge of its cell: for an open cell
    // the first of its chain, so following Next from it visits every edge of the cell.
    void CreateDiagram();
    std::vector<VectorNode>& GetNodes() { return *nodes_; }
    // Forgets the diagram, queues the nodes again at their current positions and computes anew.
    void Rebuild();

    const std::vector<std::unique_ptr<HalfEdge>>& HalfEdges() const { return edges_; }
    const std::vector<std::unique_ptr<CircleEvent>>& Vertices() const { return vertices_; }

private:
    struct Sweep;
    void Clear();
    void QueueSites();

    std::vector<VectorNode>* nodes_;
    std::vector<std::unique_ptr<HalfEdge>> edges_;
    std::vector<std::unique_ptr<CircleEvent>> vertices_;
    std::vector<VectorNode*> queued_;
};
