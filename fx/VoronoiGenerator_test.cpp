/*
 * Checks the sweep-line diagram by its geometric properties instead of stored results. Each test
 * fills a node list, builds a generator on it, computes the diagram and passes it to one shared
 * checker, which looks at the half-edge links, the vertices and then the walk round each cell. A
 * second helper counts closed cells, which tells bounded sites from those on the outside. The
 * generator points into the node list, so a list is complete before its generator is built.
 */
#include "fx/VoronoiGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <algorithm>

namespace {

float Dist(const CircleEvent* v, const VectorNode& n) { return std::hypot(v->X() - n.x(), v->Y() - n.y()); }

// Checks the diagram against its definition: every vertex is equally far from the sites of the
// cells meeting there and no site is nearer; each half-edge starts where its predecessor ends;
// bounded cells close; each node's cell is walked from its half-edge.
void ExpectValidDiagram(VoronoiGenerator& gen, float tol) {
    auto& nodes = gen.GetNodes();
    for (const auto& edge : gen.HalfEdges()) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_EQ(edge->Twin()->Twin(), edge.get());
        ASSERT_NE(edge->GetNode(), edge->Twin()->GetNode());
        if (HalfEdge* next = edge->Next()) {
            ASSERT_EQ(next->GetNode(), edge->GetNode());
            // A half-edge stores only its end, so its start is read as the target of its twin.
            ASSERT_EQ(next->Twin()->GetTarget(), edge->GetTarget()) << "a cell's edges join end to start";
        }
        if (CircleEvent* v = edge->GetTarget()) {
            const float own = Dist(v, *edge->GetNode());
            EXPECT_NEAR(Dist(v, *edge->Twin()->GetNode()), own, tol);
            // The site itself is in the loop too and passes trivially. The tolerance lets through
            // sites lying on the same circle, as in a square grid.
            for (const auto& n : nodes) EXPECT_GE(Dist(v, n), own - tol) << "no site lies inside a vertex's circle";
        }
    }
    for (const auto& v : gen.Vertices()) {
        std::vector<float> d;
        for (const auto& n : nodes) d.push_back(Dist(v.get(), n));
        std::sort(d.begin(), d.end());
        ASSERT_GE(d.size(), 3u);
        // After sorting, d[0] to d[2] are the three nearest sites, so their being equal means at
        // least three share the circle. A fourth at the same distance is allowed.
        EXPECT_NEAR(d[2], d[0], tol) << "a vertex is equidistant from three sites";
    }
    if (nodes.size() < 2) {
        // A lone site's cell is the whole plane: it has no edge to walk.
        EXPECT_TRUE(gen.HalfEdges().empty());
        for (auto& node : nodes) EXPECT_EQ(node.halfEdge(), nullptr);
        return;
    }
    for (auto& node : nodes) {
        HalfEdge* start = node.halfEdge();
        ASSERT_NE(start, nullptr);
        HalfEdge* e = start;
        int steps = 0;
        // The walk ends at null for an open cell or back at the start for a closed one. The step
        // limit turns a chain that loops without reaching its start into a failure instead of a
        // hang.
        do {
            EXPECT_EQ(e->GetNode(), &node);
            e = e->Next();
        } while (e && e != start && ++steps < 1000);
        ASSERT_LT(steps, 1000);
        const auto owned = std::count_if(gen.HalfEdges().begin(), gen.HalfEdges().end(),
                                         [&](const auto& h) { return h->GetNode() == &node; });
        // A strip between parallel edges has two separate chains; any cell with a vertex has one.
        const bool hasVertex = std::any_of(gen.HalfEdges().begin(), gen.HalfEdges().end(), [&](const auto& h) {
            // The twin's target is this edge's start, so a vertex at either end counts.
            return h->GetNode() == &node && (h->GetTarget() || h->Twin()->GetTarget());
        });
        if (hasVertex) {
            // The last move, to null or to the start, is not counted: a triangular cell takes 2
            // steps for its 3 edges. In the column case a middle node owns 2 half-edges but its
            // walk sees 1, hence the condition above.
            EXPECT_EQ(steps + 1, owned) << "the walk from the node's half-edge visits its whole cell";
        }
        // A closed cell has a vertex at each end of every edge.
        if (e == start) {
            do {
                EXPECT_NE(e->GetTarget(), nullptr);
                EXPECT_NE(e->Twin()->GetTarget(), nullptr);
                e = e->Next();
            } while (e != start);
        }
    }
}

// Counts the nodes whose chain of Next links comes back to its first half-edge. Nodes without a
// half-edge and open chains, which run into null, add nothing.
int ClosedCells(const std::vector<VectorNode>& nodes) {
    int closed = 0;
    for (const auto& node : nodes) {
        HalfEdge* e = node.halfEdge();
        for (int i = 0; e && i < 1000; ++i) {
            e = e->Next();
            if (e == node.halfEdge()) {
                ++closed;
                break;
            }
        }
    }
    return closed;
}

TEST(VoronoiGenerator, NodesHaveNoEdgeUntilTheDiagramIsComputed) {
    std::vector<VectorNode> nodes{{0, 0}, {4, 0}, {2, 3}};
    VoronoiGenerator gen(nodes);
    EXPECT_EQ(&gen.GetNodes(), &nodes);
    EXPECT_EQ(nodes[0].halfEdge(), nullptr);
    gen.CreateDiagram();
    ExpectValidDiagram(gen, 1e-4f);
    ASSERT_EQ(gen.Vertices().size(), 1u);
    EXPECT_NEAR(gen.Vertices()[0]->X(), 2.0f, 1e-5f);
    // The vertex is equally far from (0, 0) and (2, 3): 4 + y * y = (3 - y) * (3 - y) gives y =
    // 5/6.
    EXPECT_NEAR(gen.Vertices()[0]->Y(), 5.0f / 6.0f, 1e-5f);
    EXPECT_EQ(ClosedCells(nodes), 0) << "three sites give three open cells";
}

TEST(VoronoiGenerator, SmallSiteSets) {
    struct Case {
        const char* name;
        std::vector<VectorNode> nodes;
        int closed;
        int skipped = -1;  // a node that gets no cell
    };
    // Expected closed counts follow from the layout: only a site surrounded by others has a
    // bounded cell, so the three-by-three grid gives 1 for its centre and a row or column gives 0.
    std::vector<Case> cases{
        {"no sites", {}, 0},
        {"one site", {{2, 5}}, 0},
        {"two sites", {{0, 0}, {3, 1}}, 0},
        {"a row on the first line", {{0, 0}, {2, 0}, {5, 0}}, 0},
        {"centre of a diamond", {{0, 0}, {-3, 1}, {3, 1.2f}, {0.2f, 4}, {0.1f, -3}}, 1},
        {"grid with cocircular sites", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, 1},
        {"a column", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 0},
        {"octagon round its centre (cocircular)",
         {{0, 0}, {10, 0}, {7.0710678f, 7.0710678f}, {0, 10}, {-7.0710678f, 7.0710678f}, {-10, 0},
          {-7.0710678f, -7.0710678f}, {0, -10}, {7.0710678f, -7.0710678f}},
         1},
        {"coincident site is skipped", {{0, 0}, {4, 0}, {2, 3}, {2, 3}}, 0, 3},
        {"non-finite site is skipped", {{0, 0}, {4, 0}, {2, 3}, {NAN, 1}}, 0, 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        VoronoiGenerator gen(c.nodes);
        gen.CreateDiagram();
        // Of two equal points the one later in the list is skipped, so index 3 is the node without
        // a cell.
        if (c.skipped >= 0) {
            EXPECT_EQ(c.nodes[c.skipped].halfEdge(), nullptr);
            // The checker demands a half-edge for each node, so the skipped one is taken out
            // first. It is the last element in both rows, so the nodes that half-edges point to do
            // not move.
            c.nodes.erase(c.nodes.begin() + c.skipped);
        }
        ExpectValidDiagram(gen, 1e-4f);
        EXPECT_EQ(ClosedCells(c.nodes), c.closed);
    }
}

TEST(VoronoiGenerator, RandomSitesAndRebuildAfterMoving) {
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-45.5f, 45.5f);
    std::vector<VectorNode> nodes;
    // All nodes are added before the generator exists, since growing the vector later could move
    // them and leave its pointers dangling.
    for (int i = 0; i < 60; ++i) nodes.emplace_back(coord(rng), coord(rng));
    VoronoiGenerator gen(nodes);
    gen.CreateDiagram();
    ExpectValidDiagram(gen, 1e-3f);
    EXPECT_GT(ClosedCells(nodes), 20);

    // Moving nodes does not touch the diagram until Rebuild queues them again. The negative factor
    // mirrors y, which reverses the order in which the sweep meets the sites, and the z of 9 is
    // dropped.
    for (auto& n : nodes) n.SetPosition({n.x() * 0.5f + 3.0f, n.y() * -0.7f, 9.0f});
    gen.Rebuild();
    EXPECT_EQ(nodes[0].position().z, 0.0f);
    ExpectValidDiagram(gen, 1e-3f);
    // The same sites give the same diagram again.
    const std::size_t count = gen.Vertices().size();
    gen.Rebuild();
    EXPECT_EQ(gen.Vertices().size(), count);
}

TEST(VoronoiGenerator, ManyRandomSetsOnAndOffTheIntegerGrid) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        // There are 20 * 20 = 400 grid points for 30 draws, so repeats, shared rows and sites on a
        // common circle are likely.
        std::uniform_int_distribution<int> whole(-10, 9);
        std::uniform_real_distribution<float> coord(-50.0f, 50.0f);
        std::vector<VectorNode> nodes;
        for (int i = 0; i < 30; ++i) {
            // Odd seeds draw from the grid and even ones from the continuous range, 20 sets of
            // each.
            if (seed % 2) nodes.emplace_back(static_cast<float>(whole(rng)), static_cast<float>(whole(rng)));
            else nodes.emplace_back(coord(rng), coord(rng));
        }
        // Duplicates drawn on the grid have no cell; keep only the first of each.
        std::vector<VectorNode> unique;
        for (const auto& n : nodes) {
            // Exact comparison is enough for the grid, as small whole numbers are held exactly in
            // a float.
            if (std::none_of(unique.begin(), unique.end(), [&](const VectorNode& u) { return u.x() == n.x() && u.y() == n.y(); }))
                unique.push_back(n);
        }
        VoronoiGenerator gen(unique);
        gen.CreateDiagram();
        ExpectValidDiagram(gen, 1e-3f);
    }
}

}  // namespace
