/*
 * Checks the colliders that NodeRange puts on its object: their shape, their size under different
 * scales and what remains after a change. Each node hangs below a scaled parent, so the sizes
 * depend on the inherited scale and not on the node's own. Tests go through the setters, except
 * where a field is written directly to keep ApplyRange from running early.
 */
#include <gtest/gtest.h>

#include "core/DebugLog.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "world/scenes/NodeRange.h"

namespace {

using engine::BoxCollider;
using engine::SphereCollider;
using engine::Vector3;

class NodeRangeTest : public engine::EngineTest {
protected:
    // Turned on so that the error for a zero scale reaches the log capture; TearDown resets this
    // shared state for the next test.
    void SetUp() override { DebugLog::SetEnableState(true); }
    void TearDown() override {
        DebugLog::ResetForTests();
        EngineTest::TearDown();
    }
    NodeRange* Node(const Vector3& scale) {
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        parent->transform()->SetLocalScale(scale);
        engine::GameObject* go = engine::GameObject::Create("Node_1");
        // With false the node keeps its local values, so it takes on the parent's scale instead of
        // compensating for it.
        go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<NodeRange>();
    }
};

TEST_F(NodeRangeTest, VolumesAreSizedInWorldUnitsWhateverTheScale) {
    struct Case {
        const char* name;
        Vector3 scale;
        int type;
        float length, lengthY, lengthZ;
        float radius;  // 0: a box
        Vector3 size;
    };
    const Case cases[] = {
        {"sphere on scale 2", {2, 2, 2}, 0, 6, 0, 0, 1.5f, {}},
        {"box on scale 1", {1, 1, 1}, 1, 4, 2, 3, 0, {2, 3, 4}},
        {"mirrored sphere", {-2, 2, 2}, 0, 6, 0, 0, 1.5f, {}},
        {"mirrored box", {-0.5f, 1, 1}, 1, 4, 2, 3, 0, {4, 6, 8}},
        {"circle without length falls to the box", {1, 1, 1}, 0, 0.0f, 2, 3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeRange* node = Node(c.scale);
        // For a box this already builds a volume from the default lengths of 10, which the next
        // call then resizes. For type 0, the default, it does nothing.
        node->SetRangeType(c.type);
        node->SetRangeLength(c.length, c.lengthY, c.lengthZ);
        if (c.length <= 0.0f) {
            EXPECT_EQ(node->Collider(), nullptr) << "no length removes the volume, even for a wide box";
            continue;
        }
        ASSERT_NE(node->Collider(), nullptr);
        EXPECT_TRUE(node->Collider()->isTrigger());
        if (c.radius > 0.0f) {
            auto* sphere = dynamic_cast<SphereCollider*>(node->Collider());
            ASSERT_NE(sphere, nullptr);
            EXPECT_FLOAT_EQ(sphere->radius(), c.radius);
            // The local radius of 1.5 times the scale of 2 gives back 3, half the length of 6.
            EXPECT_NEAR(sphere->bounds().extents().y, c.length * 0.5f, 1e-4f) << "world radius";
        } else {
            auto* box = dynamic_cast<BoxCollider*>(node->Collider());
            ASSERT_NE(box, nullptr);
            EXPECT_NEAR((box->size() - c.size).magnitude(), 0.0f, 1e-5f);
        }
    }
}

TEST_F(NodeRangeTest, TypeSwitchesReplaceTheShapeAndABoxWithoutWidthKeepsItsCollider) {
    NodeRange* node = Node({1, 1, 1});
    node->SetRangeLength(6, 2, 2);
    auto* sphere = dynamic_cast<SphereCollider*>(node->Collider());
    ASSERT_NE(sphere, nullptr);
    node->SetRangeType(0);
    EXPECT_EQ(node->Collider(), sphere) << "the same type changes nothing";
    node->SetRangeType(1);
    ASSERT_NE(dynamic_cast<BoxCollider*>(node->Collider()), nullptr);
    EXPECT_EQ(node->gameObject()->GetComponent<SphereCollider>(), nullptr) << "the sphere is gone";

    // The object's own collider is taken over; a box without width leaves it as it is.
    NodeRange* capsuled = Node({1, 1, 1});
    auto* capsule = capsuled->gameObject()->AddComponent<engine::CapsuleCollider>();
    // Written directly because SetRangeType would run ApplyRange with the default lengths and
    // replace the capsule with a box.
    capsuled->m_RangeType = eNodeRangeType::Box;
    // The length of 5 gets past the check in SetRangeLength, but a width of 0 selects neither
    // shape, so the capsule is only made a trigger.
    capsuled->SetRangeLength(5, 0, 0);
    EXPECT_EQ(capsuled->Collider(), capsule);
    EXPECT_TRUE(capsule->isTrigger());
    capsuled->ReCreateCollider();
    EXPECT_EQ(capsuled->Collider(), nullptr) << "recreating drops it, and a box without width adds none";

    node->RemoveCollider();
    EXPECT_EQ(node->gameObject()->GetComponent<engine::Collider>(), nullptr);
    // The lengths outlast the collider, so the volume could be built again from them.
    EXPECT_FLOAT_EQ(node->GetRangeLength(), 6.0f);
}

TEST_F(NodeRangeTest, AZeroScaleAddsNoVolumeAndLogsAnError) {
    engine::LogCapture log;
    // Zero on x alone is enough, since the x scale is the one the sizes are divided by.
    NodeRange* node = Node({0, 1, 1});
    node->SetRangeLength(6, 0, 0);
    EXPECT_EQ(node->Collider(), nullptr);
    EXPECT_EQ(node->gameObject()->GetComponent<engine::Collider>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "zero scale"));
}

}  // namespace
