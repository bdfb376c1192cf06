/*
 * Steps the engine by hand and compares the diagram scripts' nodes, cubes and drawn lines with
 * each other. A seeded generator makes the random sites repeatable, and the expected line count is
 * worked out from the diagram's own half-edges. The scripts set themselves up in Start, so each
 * test fills in their public fields before its first frame.
 */
#include "host/TestScripts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/core/Transform.h"
#include "fx/DebugDraw.h"

namespace {

class TestScriptsTest : public engine::EngineTest {
protected:
    // The fixed seed gives each test the same sequence of sites and directions on every run.
    void SetUp() override { base::Random::SetDefault(std::make_shared<base::Random>(42)); }
    static void Frame(float dt = 0.1f) { engine::Runtime::Instance().Step(dt); }

    // Every drawn line joins two vertices of the diagram, and every edge with both ends is drawn
    // (once from each of its two cells).
    static void ExpectDrawnDiagram(const VoronoiGenerator& diagram) {
        std::size_t finite = 0;
        // Adds 1 for each half-edge with both ends. An edge has two halves, so one finite edge
        // counts 2, matching the two lines drawn for it.
        for (const auto& e : diagram.HalfEdges()) finite += e->GetTarget() && e->Twin()->GetTarget();
        const auto& lines = DebugDraw::Lines();
        EXPECT_EQ(lines.size(), finite);
        for (const DebugLine& line : lines) {
            EXPECT_EQ(line.color.g, 1.0f);
            EXPECT_EQ(line.color.r, 0.0f);
            EXPECT_EQ(line.start.z, 0.0f);
        }
    }
};

TEST_F(TestScriptsTest, TwoOrFewerNodesGiveTheTwoFixedOnes) {
    // Neither value exceeds the two fixed sites, so no random one is added.
    for (int max : {0, 2}) {
        auto* script = engine::GameObject::Create("Test")->AddComponent<TestScript>();
        script->max = max;
        Frame();
        ASSERT_EQ(script->nodes().size(), 2u);
        EXPECT_EQ(script->nodes()[0].x(), 12.0f);
        EXPECT_EQ(script->nodes()[1].y(), 55.0f);
        ASSERT_EQ(script->cubes().size(), 2u);
        EXPECT_EQ(script->cubes()[1]->transform()->position().x, 46.0f);
        EXPECT_TRUE(DebugDraw::Lines().empty()) << "two cells share one endless edge";
        engine::Object::Destroy(script->gameObject());
        // Lets the destroyed script go before the next round, whose check for an empty line list
        // it could otherwise disturb.
        Frame();
    }
}

TEST_F(TestScriptsTest, DrawsTheDiagramOverRandomSitesEveryFrame) {
    auto* script = engine::GameObject::Create("Test")->AddComponent<TestScript>();
    script->max = 15;
    Frame();
    ASSERT_EQ(script->nodes().size(), 15u);
    for (std::size_t i = 2; i < 15; ++i) {
        // Starts at index 2 because the fixed sites do not keep to the random range: the first has
        // y = 58.
        EXPECT_LE(std::abs(script->nodes()[i].x()), 45.5f);
        EXPECT_LE(std::abs(script->nodes()[i].y()), 45.5f);
    }
    ExpectDrawnDiagram(*script->diagram());
    EXPECT_FALSE(DebugDraw::Lines().empty());
    // The count must come out the same again and not doubled, which also shows that the line list
    // holds one frame's drawing.
    Frame();
    ExpectDrawnDiagram(*script->diagram());
}

TEST_F(TestScriptsTest, MoveRoutineMovesNodesAndCubesByFixedSteps) {
    auto* script = engine::GameObject::Create("Test")->AddComponent<TestScript>();
    script->max = 6;
    Frame();
    // A copy is needed: nodes() returns a reference to the live vector, which the routine is about
    // to change.
    const std::vector<VectorNode> before = script->nodes();
    script->StartCoroutine(script->MoveNodes());
    // Six steps of 0.1 s make 0.6 s, past the first wait of 0.5 s and well short of a second, so
    // each node moves at most once.
    for (int i = 0; i < 6; ++i) Frame();
    for (std::size_t i = 0; i < before.size(); ++i) {
        const float moved = std::hypot(script->nodes()[i].x() - before[i].x(), script->nodes()[i].y() - before[i].y());
        // No movement is accepted too, since a random direction of (0, 0) normalises to nothing.
        EXPECT_TRUE(std::abs(moved - 61.5f) < 1e-3f || moved == 0.0f) << moved;
        EXPECT_EQ(script->cubes()[i]->transform()->position().x, script->nodes()[i].x());
    }
}

TEST_F(TestScriptsTest, MovingSitesFollowTheirCurvesAndTheDiagramIsRebuilt) {
    // A script without moving objects still builds a diagram, over no sites, and has to draw
    // nothing.
    auto* empty = engine::GameObject::Create("Empty")->AddComponent<TestScript2>();
    Frame();
    EXPECT_TRUE(empty->nodes().empty());
    EXPECT_TRUE(DebugDraw::Lines().empty());

    auto* script = engine::GameObject::Create("Test")->AddComponent<TestScript2>();
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Mover");
        go->transform()->SetPosition({i * 10.0f, i * 3.0f, 0.0f});
        // Filled before the first frame, because Start reads the list once to make its nodes and
        // curves.
        script->movingObjects.emplace_back(go);
    }
    // A frame of zero length lets Start run without adding any travel time along the curves.
    Frame(0.0f);
    ASSERT_EQ(script->nodes().size(), 5u);
    for (int frame = 0; frame < 20; ++frame) {
        Frame(0.05f);
        for (std::size_t i = 0; i < 5; ++i) {
            const engine::Vector3 p = script->movingObjects[i]->transform()->position();
            EXPECT_EQ(script->nodes()[i].x(), p.x);
            EXPECT_EQ(script->nodes()[i].y(), p.y);
            // Control points lie within 50 of zero on each axis; the bound of 100 leaves room for
            // a spline that swings beyond them.
            EXPECT_LE(std::abs(p.x), 100.0f) << "the curves stay near their control points";
            EXPECT_NE(script->nodes()[i].halfEdge(), nullptr) << "rebuilt over the moved sites";
        }
    }
    // The script's reference turns empty, so Update passes over that index. Its node is kept,
    // which is why the count below stays at 5 and the other indices still match.
    engine::Object::DestroyImmediate(script->movingObjects[0].get());
    Frame(0.05f);  // a destroyed mover is passed over
    EXPECT_EQ(script->nodes().size(), 5u);
}

}  // namespace
