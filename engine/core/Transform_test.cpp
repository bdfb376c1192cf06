#include <gtest/gtest.h>

#include "engine/core/testing/TestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

class TransformTest : public EngineTest {};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::abs(Quaternion::Dot(a, b)), 1.0f, 1e-5f) << a.ToString() << " vs " << b.ToString();
}

Transform* Make(const char* name, const Vector3& pos, const Vector3& euler, const Vector3& scale,
                Transform* parent = nullptr) {
    Transform* t = GameObject::Create(name)->transform();
    if (parent) t->SetParent(parent, false);
    t->SetLocalPosition(pos);
    t->SetLocalEulerAngles(euler);
    t->SetLocalScale(scale);
    return t;
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform* root = Make("root", {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
    Transform* child = Make("child", {0, 0, 1}, {0, 0, 0}, {1, 1, 1}, root);
    // Yaw 90 turns local forward into world right; the parent's scale doubles the offset.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    root->SetPosition({0, 0, 0});
    ExpectNear(child->position(), {2, 0, 0});  // the cached matrix follows the parent
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    Transform* parent = Make("parent", {1, 2, 3}, {0, 45, 0}, {2, 1, 1});
    struct Case {
        bool worldStays;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        Transform* t = Make("t", {5, 0, 0}, {10, 20, 30}, {1, 1, 1});
        const Vector3 worldBefore = t->position();
        const Quaternion rotBefore = t->rotation();
        t->SetParent(parent, c.worldStays);
        if (c.worldStays) {
            ExpectNear(t->position(), worldBefore);
            ExpectSameRotation(t->rotation(), rotBefore);
            ExpectNear(t->lossyScale(), {1, 1, 1});
        } else {
            ExpectNear(t->localPosition(), {5, 0, 0});
            ExpectNear(t->position(), parent->TransformPoint({5, 0, 0}));
        }
    }
}

TEST_F(TransformTest, ConversionsRoundTrip) {
    Transform* root = Make("root", {3, -1, 2}, {30, 60, 10}, {2, 3, 0.5f});
    Transform* t = Make("t", {1, 2, 3}, {-20, 5, 80}, {1, 2, 1}, root);
    const Vector3 samples[] = {{0, 0, 0}, {1, 0, 0}, {-2.5f, 4, 7}, {100, -50, 3}};
    for (const Vector3& p : samples) {
        ExpectNear(t->InverseTransformPoint(t->TransformPoint(p)), p, 1e-3f);
        ExpectNear(t->InverseTransformDirection(t->TransformDirection(p)), p, 1e-3f);
        ExpectNear(t->InverseTransformVector(t->TransformVector(p)), p, 1e-3f);
    }
    ExpectNear(t->TransformPoint({0, 0, 0}), t->position());
    EXPECT_NEAR(t->TransformDirection({0, 0, 1}).magnitude(), 1.0f, 1e-5f) << "directions ignore scale";
}

TEST_F(TransformTest, EulerAnglesFollowTheEngineOrder) {
    Transform* t = GameObject::Create("t")->transform();
    struct Case {
        Vector3 euler;
        Vector3 forward;
    };
    const Case cases[] = {
        {{90, 0, 0}, {0, -1, 0}},  // pitch down
        {{0, 90, 0}, {1, 0, 0}},   // yaw right
        {{0, 0, 90}, {0, 0, 1}},   // roll keeps forward
        {{90, 90, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        t->SetEulerAngles(c.euler);
        ExpectNear(t->forward(), c.forward);
    }
    // Z applied first, then X, then Y.
    t->SetLocalEulerAngles({30, 40, 50});
    ExpectSameRotation(t->localRotation(), Quaternion::AngleAxis(40, Vector3::up()) *
                                               Quaternion::AngleAxis(30, Vector3::right()) *
                                               Quaternion::AngleAxis(50, Vector3::forward()));
    ExpectNear(t->localEulerAngles(), {30, 40, 50}, 1e-3f);
    t->SetLocalEulerAngles({0, 0, 90});
    ExpectNear(t->up(), {-1, 0, 0});
}

TEST_F(TransformTest, MotionHelpers) {
    Transform* t = Make("t", {0, 0, 0}, {0, 90, 0}, {1, 1, 1});
    t->Translate({0, 0, 1});  // self space: along its own forward (world +x)
    ExpectNear(t->position(), {1, 0, 0});
    t->Translate({0, 0, 1}, Space::World);
    ExpectNear(t->position(), {1, 0, 1});

    t->SetPositionAndRotation({1, 0, 0}, Quaternion::identity());
    t->RotateAround({0, 0, 0}, Vector3::up(), 90);
    ExpectNear(t->position(), {0, 0, -1});
    ExpectNear(t->forward(), {1, 0, 0});

    t->SetPosition({0, 0, 0});
    t->LookAt(Vector3{0, 0, -5});
    ExpectNear(t->forward(), {0, 0, -1});
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), {-1, 0, 0});
    t->Rotate(Vector3::up(), -90, Space::World);
    ExpectNear(t->forward(), {0, 0, -1});
}

TEST_F(TransformTest, SiblingOrderFindAndCycles) {
    LogCapture log;
    Transform* root = GameObject::Create("root")->transform();
    Transform* a = Make("a", {}, {}, {1, 1, 1}, root);
    Transform* b = Make("b", {}, {}, {1, 1, 1}, root);
    Transform* c = Make("c", {}, {}, {1, 1, 1}, root);
    Transform* deep = Make("deep", {}, {}, {1, 1, 1}, b);
    deep->gameObject()->SetActive(false);
    EXPECT_EQ(root->GetChild(1), b);
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(3), nullptr);

    EXPECT_EQ(root->Find("b/deep"), deep) << "Transform::Find sees inactive children";
    EXPECT_EQ(root->Find("b/none"), nullptr);
    EXPECT_TRUE(deep->IsChildOf(root));
    EXPECT_EQ(deep->root(), root);

    root->SetParent(deep);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u);

    root->DetachChildren();
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(deep->parent(), b);
}

TEST_F(TransformTest, HasChangedSeesChangesAbove) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* child = Make("child", {}, {}, {1, 1, 1}, root);
    child->SetHasChanged(false);
    EXPECT_FALSE(child->hasChanged());
    root->SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(child->hasChanged());
}

}  // namespace
}  // namespace engine
