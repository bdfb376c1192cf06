/*
 * Exercises Transform through live GameObjects: pose composition, reparenting, conversions, Euler
 * order, motion, sibling order, lookup and change flags. Make builds a posed object, and the two
 * Expect helpers compare results within float tolerance. Sibling order is tested by SiblingModel,
 * which applies each operation both to the engine and to plain lists of names, then compares the
 * two. Objects are created in the shared active scene and no test deletes its leftovers; the
 * fixture's teardown destroys them, so each test starts with no roots. The model depends on that,
 * because it expects to know every root in the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/testing/TestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/math/Mathf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

class TransformTest : public EngineTest {};

// The tolerance is absolute and applies to each component separately, so large coordinates need a
// wider eps than the default.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A quaternion and its negation describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions the dot is the cosine of half the angle between them, so a
// tolerance of 1e-5 accepts a difference of about half a degree.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::abs(Quaternion::Dot(a, b)), 1.0f, 1e-5f) << a.ToString() << " vs " << b.ToString();
}

// The pose values are local to the parent when one is given, and world values otherwise. Parenting
// with worldPositionStays false avoids computing a compensating local pose that the three setters
// below would overwrite anyway.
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
    // The position was already read above, so the child's world matrix is cached by now. Moving
    // only the root proves that a change above reaches a cache that was filled earlier.
    root->SetPosition({0, 0, 0});
    ExpectNear(child->position(), {2, 0, 0});  // the cached matrix follows the parent
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    Transform* parent = Make("parent", {1, 2, 3}, {0, 45, 0}, {2, 1, 1});
    struct Case {
        bool worldStays;
    };
    // Each pass creates its own object, because the first one has already been moved under the
    // parent.
    for (const Case c : {Case{true}, Case{false}}) {
        Transform* t = Make("t", {5, 0, 0}, {10, 20, 30}, {1, 1, 1});
        const Vector3 worldBefore = t->position();
        const Quaternion rotBefore = t->rotation();
        t->SetParent(parent, c.worldStays);
        if (c.worldStays) {
            ExpectNear(t->position(), worldBefore);
            ExpectSameRotation(t->rotation(), rotBefore);
            // The parent has scale 2 on x, so keeping the world scale means the local x scale must
            // become 0.5: 2 * 0.5 = 1.
            ExpectNear(t->lossyScale(), {1, 1, 1});
        } else {
            ExpectNear(t->localPosition(), {5, 0, 0});
            // The same local offset now counts from the parent, so the world position is whatever
            // the parent's full matrix makes of it.
            ExpectNear(t->position(), parent->TransformPoint({5, 0, 0}));
        }
    }
}

// Both levels are rotated and the root's scale is non-uniform, so an inverse that ignored the
// parent or mixed up the order of rotation and scale would not return the sample. The tolerance is
// wider than usual because samples reach 100 units and pass through two float conversions.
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

// The last table row depends on the order: pitch 90 first takes forward to (0, -1, 0), and the yaw
// about the vertical axis then leaves it there. Yaw first would give (1, 0, 0), which a pitch
// about the world x axis cannot change.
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
    // In a quaternion product the rightmost factor acts first, so roll 50 stands last, then pitch
    // 30, then yaw 40 on the left.
    ExpectSameRotation(t->localRotation(), Quaternion::AngleAxis(40, Vector3::up()) *
                                               Quaternion::AngleAxis(30, Vector3::right()) *
                                               Quaternion::AngleAxis(50, Vector3::forward()));
    // Reading the angles back gives the same triple only because the pitch of 30 is well away from
    // 90 degrees, where yaw and roll turn about the same axis and can't be told apart.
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
    // A quarter turn about the vertical axis through the origin carries (1, 0, 0) to (0, 0, -1).
    // The object turns along with its orbit, so its forward goes from +z to +x.
    t->RotateAround({0, 0, 0}, Vector3::up(), 90);
    ExpectNear(t->position(), {0, 0, -1});
    ExpectNear(t->forward(), {1, 0, 0});

    t->SetPosition({0, 0, 0});
    t->LookAt(Vector3{0, 0, -5});
    ExpectNear(t->forward(), {0, 0, -1});
    // Looking down -z is a yaw of 180; 90 more makes 270, which faces -x. The world-space turn of
    // -90 below brings it back to 180. Both turns are about the vertical axis, which is the same
    // in self and world space while the object is upright.
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), {-1, 0, 0});
    t->Rotate(Vector3::up(), -90, Space::World);
    ExpectNear(t->forward(), {0, 0, -1});
}

// Sibling order through destroys, moves and reparenting, checked after every step against a plain
// list model of how the order behaves: destroying a sibling closes its gap at once for every
// reader (GetChild, childCount, GetSiblingIndex, the scene's roots).
class SiblingModel {
public:
    // P and Q must be the first two roots, in this order, so the scene has to be empty when a
    // model is built.
    SiblingModel() {
        parents_ = {GameObject::Create("P")->transform(), GameObject::Create("Q")->transform()};
        model_ = {{}, {}, {"P", "Q"}};  // children of P, of Q, and the scene's roots
    }
    std::vector<std::string>& List(int which) { return model_[static_cast<std::size_t>(which)]; }
    // Null for list 2 serves two purposes: it tells the other methods to read the scene's roots,
    // and passed to SetParent it makes an object a root.
    Transform* Parent(int which) { return which < 2 ? parents_[static_cast<std::size_t>(which)] : nullptr; }
    Transform* At(int which, int index) {
        Transform* p = Parent(which);
        if (p != nullptr) return p->GetChild(index);
        return SceneManager::GetActiveScene().GetRootGameObjects()[static_cast<std::size_t>(index)]->transform();
    }
    int Size(int which) { return static_cast<int>(List(which).size()); }
    // The two parents stay, wherever they are among the roots.
    bool IsParent(int which, int index) {
        const std::string& name = List(which)[static_cast<std::size_t>(index)];
        return name == "P" || name == "Q";
    }

    // A new object starts as the last root. For lists 0 and 1 it is then moved under P or Q, where
    // it also becomes the last entry, so the model appends in either case.
    void Create(int which) {
        const std::string name = "n" + std::to_string(next_++);
        Transform* t = GameObject::Create(name)->transform();
        if (Parent(which) != nullptr) t->SetParent(Parent(which), false);
        List(which).push_back(name);
    }
    // The object is looked up before the model changes, while both still agree on the index. A
    // deferred destroy takes effect during the frame, so the frame is stepped before the model
    // drops the name.
    void Destroy(int which, int index, bool deferred) {
        Transform* t = At(which, index);
        if (deferred) {
            Object::Destroy(t->gameObject());
            Runtime::Instance().Step(0.016f);
        } else {
            Object::DestroyImmediate(t->gameObject());
        }
        List(which).erase(List(which).begin() + index);
    }
    void Move(int which, int from, int to) {
        Transform* t = At(which, from);
        auto& list = List(which);
        const std::string name = list[static_cast<std::size_t>(from)];
        list.erase(list.begin() + from);
        t->SetSiblingIndex(to);
        // The target is clamped against the list without the moved entry. With three entries,
        // moving index 0 to 9 leaves two names and clamps to 2, which puts it last.
        const int clamped = std::clamp(to, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, name);
    }
    // The object always lands at the end of its new list. Callers pass a different list as the
    // target.
    void Reparent(int which, int index, int into) {
        Transform* t = At(which, index);
        const std::string name = List(which)[static_cast<std::size_t>(index)];
        List(which).erase(List(which).begin() + index);
        t->SetParent(Parent(into), false);
        List(into).push_back(name);
    }
    // Tests both directions: index to object through the child or root list, then object to index
    // through GetSiblingIndex. The counts are asserted first, which leaves this function on a
    // mismatch, so the loops below never dereference a missing entry.
    void Check(const std::string& step) {
        SCOPED_TRACE(step);
        for (int which = 0; which < 3; ++which) {
            const auto& want = List(which);
            std::vector<std::string> got;
            if (Transform* p = Parent(which)) {
                ASSERT_EQ(p->childCount(), static_cast<int>(want.size()));
                for (int i = 0; i < p->childCount(); ++i) got.push_back(p->GetChild(i)->gameObject()->name());
            } else {
                const Scene scene = SceneManager::GetActiveScene();
                ASSERT_EQ(scene.rootCount(), static_cast<int>(want.size()));
                for (GameObject* go : scene.GetRootGameObjects()) got.push_back(go->name());
            }
            EXPECT_EQ(got, want) << "list " << which;
            for (int i = 0; i < static_cast<int>(want.size()); ++i) {
                EXPECT_EQ(At(which, i)->GetSiblingIndex(), i) << "list " << which << " entry " << i;
            }
        }
    }

private:
    std::vector<Transform*> parents_;
    std::vector<std::vector<std::string>> model_;
    int next_ = 0;
};

TEST_F(TransformTest, SiblingOrderThroughDestroysMovesAndReparentingTable) {
    // The field a is the index the step acts on. The field b is the new index for a move and the
    // receiving list for a reparent; create ignores both.
    struct Step {
        char op;  // c: create, d: destroy now, l: destroy at the end of a frame, m: move, r: reparent
        int list, a, b;
    };
    // Indices refer to the list as it stands after the earlier steps. In the roots script, the
    // creates give P Q n0 n1 n2; destroying index 3 and creating again gives P Q n0 n2 n3; moving
    // 4 to 0 gives n3 P Q n0 n2. Steps must never destroy P or Q, since the model keeps pointers
    // to them.
    const std::vector<std::pair<const char*, std::vector<Step>>> scripts = {
        {"destroy first, middle and last child",
         {{'c', 0, 0, 0}, {'c', 0, 0, 0}, {'c', 0, 0, 0}, {'c', 0, 0, 0}, {'c', 0, 0, 0},
          {'d', 0, 0, 0}, {'d', 0, 1, 0}, {'d', 0, 2, 0}, {'c', 0, 0, 0}, {'d', 0, 0, 0}}},
        {"destroy then move and reorder",
         {{'c', 0, 0, 0}, {'c', 0, 0, 0}, {'c', 0, 0, 0}, {'c', 0, 0, 0}, {'d', 0, 1, 0},
          {'m', 0, 2, 0}, {'m', 0, 0, 9}, {'d', 0, 0, 0}, {'m', 0, 1, 0}}},
        {"roots: destroy in the middle, create, move to the front",
         {{'c', 2, 0, 0}, {'c', 2, 0, 0}, {'c', 2, 0, 0}, {'d', 2, 3, 0}, {'c', 2, 0, 0},
          {'m', 2, 4, 0}, {'l', 2, 3, 0}, {'m', 2, 0, 3}}},
        {"reparent across lists after destroys",
         {{'c', 0, 0, 0}, {'c', 0, 0, 0}, {'c', 0, 0, 0}, {'c', 1, 0, 0}, {'d', 0, 0, 0},
          {'r', 0, 0, 1}, {'r', 1, 0, 2}, {'r', 2, 2, 0}, {'l', 0, 0, 0}, {'d', 1, 0, 0}}},
    };
    for (const auto& [name, steps] : scripts) {
        SCOPED_TRACE(name);
        SiblingModel m;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            switch (s.op) {
                case 'c': m.Create(s.list); break;
                case 'd': m.Destroy(s.list, s.a, false); break;
                case 'l': m.Destroy(s.list, s.a, true); break;
                case 'm': m.Move(s.list, s.a, s.b); break;
                case 'r': m.Reparent(s.list, s.a, s.b); break;
            }
            m.Check(std::string(name) + " step " + std::to_string(i));
        }
        // The next model expects P and Q to be the only roots, so everything this script left
        // behind has to go first.
        ResetEngineForTest();
    }

    // A long mixed script from a fixed seed, with runs of destroys between reads.
    SiblingModel m;
    std::uint32_t seed = 12345;
    auto next = [&seed](int bound) {
        // Unsigned arithmetic wraps, which this generator relies on. The low bits of such a
        // sequence repeat quickly, so eight are dropped before reducing to 0 up to bound - 1. The
        // bound must not be zero.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(bound));
    };
    for (int i = 0; i < 40; ++i) m.Create(i % 3);
    for (int step = 0; step < 400; ++step) {
        const int which = next(3);
        const int op = next(10);
        // An empty list always gets a create, so the branches below can safely draw an index from
        // its size.
        if (m.Size(which) == 0 || op < 3) {
            m.Create(which);
        } else if (op < 6) {
            // Makes one to four attempts with no check in between, so gaps pile up. The size is
            // tested again each time because the list shrinks; an attempt that picks P or Q
            // destroys nothing.
            for (int k = next(4); k >= 0 && m.Size(which) > 0; --k) {
                const int at = next(m.Size(which));
                if (!m.IsParent(which, at)) m.Destroy(which, at, next(5) == 0);
            }
        } else if (op < 8) {
            // The target can be as high as size + 1, past the last slot, so clamping is exercised
            // too.
            m.Move(which, next(m.Size(which)), next(m.Size(which) + 2));
        } else {
            const int at = next(m.Size(which));
            // Adding 1 or 2 modulo 3 always gives one of the other two lists: from list 2 it gives
            // 0 or 1.
            if (!m.IsParent(which, at)) m.Reparent(which, at, (which + 1 + next(2)) % 3);
        }
        if (step % 3 == 0) m.Check("mixed step " + std::to_string(step));
    }
    m.Check("mixed end");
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
    // The order went from a b c to c a b, so a moved to index 1 without being touched itself.
    // Moving b to the front next gives b c a.
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(3), nullptr);

    EXPECT_EQ(root->Find("b/deep"), deep) << "Transform::Find sees inactive children";
    EXPECT_EQ(root->Find("b/none"), nullptr);
    EXPECT_TRUE(deep->IsChildOf(root));
    EXPECT_EQ(deep->root(), root);

    // deep sits below root through b, so this would close a loop. The call must leave root where
    // it was and log exactly one error.
    root->SetParent(deep);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u);

    root->DetachChildren();
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(b->parent(), nullptr);
    // Only direct children are released; b keeps its own subtree.
    EXPECT_EQ(deep->parent(), b);
}

TEST_F(TransformTest, HasChangedSeesChangesAbove) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* child = Make("child", {}, {}, {1, 1, 1}, root);
    // A new transform starts out flagged as changed, so the flag has to be cleared before the
    // root's move can show anything.
    child->SetHasChanged(false);
    EXPECT_FALSE(child->hasChanged());
    root->SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(child->hasChanged());
}

}  // namespace
}  // namespace engine
