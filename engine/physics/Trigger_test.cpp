/*
 * Checks when trigger messages are sent, to whom and in what order, by stepping a small world one
 * fixed step at a time. TriggerLog components turn each message into a line of text in the list
 * that g_events points to, and the fixture's Step empties that list, runs one frame and returns
 * what arrived. Tests place a trigger zone and a mover, change position, flags or lifetime, and
 * compare the returned lines exactly where order matters. The table tests reset the engine between
 * rows, so each row begins with its own objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/testing/TestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Used as both the frame time and the fixed step, so one Step call advances one fixed step.
constexpr float kDt = 0.02f;

// Points at the running fixture's list between SetUp and TearDown, and is null otherwise, in which
// case TriggerLog records nothing.
std::vector<std::string>* g_events = nullptr;

// Notes "<own object> <message> <other collider's object>" for each trigger message.
class TriggerLog : public Behaviour {
public:
    void Awake() override {
        for (const char* name : {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}) {
            // The captured name points at a string literal, so it stays valid long after the loop
            // has ended.
            RegisterMessage(name, [this, name](const std::any& arg) {
                Collider* other = Collider::FromMessage(arg);
                if (g_events != nullptr && other != nullptr) {
                    g_events->push_back(gameObject()->name() + " " + name + " " + other->gameObject()->name());
                }
                // Runs after the line is logged, so a hook that destroys an object still leaves
                // the message that led to it in the list.
                if (onMessage) onMessage(name, other);
            });
        }
    }
    std::function<void(const std::string&, Collider*)> onMessage;
};

class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        Time::SetFixedDeltaTime(kDt);
        g_events = &events;
    }
    void TearDown() override {
        // Cleared before the base teardown, so that messages sent during it cannot reach the list.
        g_events = nullptr;
        PhysicsTest::TearDown();
    }
    // One frame of one fixed step; returns the messages it delivered.
    std::vector<std::string> Step() {
        events.clear();
        Runtime::Instance().Step(kDt);
        return events;
    }

    // A trigger zone at the origin and a kinematic body with a sphere, 5 units away.
    void MakeZoneAndMover() {
        // The box spans -1 to 1 on each axis and the sphere has its default radius of 0.5, so
        // along x the two overlap while the mover's centre is less than 1.5 from the origin.
        zone = MakeBox("zone", Vector3::zero(), {2, 2, 2});
        zone->SetIsTrigger(true);
        zone->gameObject()->AddComponent<TriggerLog>();
        mover = MakeShape<SphereCollider>("mover", {5, 0, 0});
        body = mover->gameObject()->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        mover->gameObject()->AddComponent<TriggerLog>();
    }

    std::vector<std::string> events;
    BoxCollider* zone = nullptr;
    SphereCollider* mover = nullptr;
    Rigidbody* body = nullptr;
};

using Events = std::vector<std::string>;

// Walks a pair through its whole life: nothing while apart, one Enter, a Stay for each further
// step of overlap, one Exit, then silence. Within each step the zone hears before the mover.
TEST_F(TriggerTest, EnterStayExitOverFixedSteps) {
    MakeZoneAndMover();
    EXPECT_EQ(Step(), Events{});
    mover->transform()->SetPosition({1.4f, 0, 0});  // the sphere reaches 0.1 into the box
    EXPECT_EQ(Step(), (Events{"zone OnTriggerEnter mover", "mover OnTriggerEnter zone"}));
    EXPECT_EQ(Step(), (Events{"zone OnTriggerStay mover", "mover OnTriggerStay zone"}));
    EXPECT_EQ(Step(), (Events{"zone OnTriggerStay mover", "mover OnTriggerStay zone"}));
    // The sphere's near side is now at 1.6 - 0.5 = 1.1, just clear of the box face at 1.
    mover->transform()->SetPosition({1.6f, 0, 0});
    EXPECT_EQ(Step(), (Events{"zone OnTriggerExit mover", "mover OnTriggerExit zone"}));
    EXPECT_EQ(Step(), Events{});
}

TEST_F(TriggerTest, AMovingBodyEntersAndLeavesOnItsOwn) {
    MakeZoneAndMover();
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    // Starting at x = 5, ten steps of -50 * 0.02 = -1 bring the centre to about -5. It overlaps
    // the zone near x = 1, 0 and -1, which leaves steps after the Exit to show that nothing
    // follows it.
    body->SetVelocity({-50, 0, 0});  // 1 unit a step: through the zone and out
    std::vector<std::string> seen;
    for (int i = 0; i < 10; ++i) {
        for (const std::string& e : Step()) {
            // rfind with position 0 is a prefix test; it keeps the zone's half of the messages and
            // drops the mover's.
            if (e.rfind("zone ", 0) == 0) seen.push_back(e);
        }
    }
    // Three is the least that holds an Enter, a Stay and an Exit; without it front and back could
    // not be read and the Stay loop might check nothing.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "zone OnTriggerEnter mover");
    EXPECT_EQ(seen.back(), "zone OnTriggerExit mover");
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i], "zone OnTriggerStay mover");
}

// The shapes overlap in each row, with the sphere centred inside the box, so only the flags decide
// the result. Messages need at least one trigger in the pair and at least one body.
TEST_F(TriggerTest, PairsNeedATriggerAndABody) {
    struct {
        const char* name;
        bool zoneIsTrigger;
        bool moverHasBody;
        bool moverIsTrigger;
        bool fires;
    } cases[] = {
        {"trigger zone, body", true, true, false, true},
        {"solid zone, triggering body", false, true, true, true},
        {"no trigger", false, true, false, false},
        {"no body", true, false, false, false},
        {"two static triggers", true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* z = MakeBox("zone", Vector3::zero(), {2, 2, 2});
        z->SetIsTrigger(c.zoneIsTrigger);
        z->gameObject()->AddComponent<TriggerLog>();
        auto* m = MakeShape<SphereCollider>("mover", {0.5f, 0, 0});
        m->SetIsTrigger(c.moverIsTrigger);
        if (c.moverHasBody) m->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        EXPECT_EQ(!Step().empty(), c.fires);
        ResetEngineForTest();
        // SetUp runs once per test, not once per row, so the fixed step is set again after the
        // reset.
        Time::SetFixedDeltaTime(kDt);
    }
}

TEST_F(TriggerTest, OverlapFollowsTheShapesNotTheirBounds) {
    // The zone is a 2-unit box turned 45 degrees about z: a diamond reaching 1.414 along x and y,
    // whose faces lie 1 unit from the centre along the diagonals.
    struct {
        const char* name;
        std::function<Collider*()> make;
        bool overlaps;
    } cases[] = {
        {"sphere in the bounds' corner, off the diamond",
         [] { return MakeShape<SphereCollider>("mover", {1.2f, 1.2f, 0}); }, false},
        {"sphere on the diagonal face", [] { return MakeShape<SphereCollider>("mover", {0.8f, 0.8f, 0}); }, true},
        {"box corner past the face", [] { return MakeBox("mover", {1.1f, 1.1f, 0}); }, true},
        {"box short of the face", [] { return MakeBox("mover", {1.3f, 1.3f, 0}); }, false},
        {"upright capsule touching the tip",
         [] {
             // The side reaches x = 1.5 - 0.3 = 1.2, inside the tip at 1.414; the later capsule at
             // 1.8 stops at 1.5 and stays clear.
             auto* c = MakeShape<CapsuleCollider>("mover", {1.5f, 0, 0});
             c->SetRadius(0.3f);
             return c;
         },
         true},
        {"upright capsule beside the tip",
         [] {
             auto* c = MakeShape<CapsuleCollider>("mover", {1.8f, 0, 0});
             c->SetRadius(0.3f);
             return c;
         },
         false},
        {"turned box edge to edge",
         [] {
             // Turned the same way as the zone, this box reaches back to 2.3 - 1.414 = 0.89, past
             // the zone's tip.
             BoxCollider* b = MakeBox("mover", {2.3f, 0, 0}, {2, 2, 2});
             b->transform()->SetEulerAngles({0, 0, 45});
             return b;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* diamond = MakeBox("zone", Vector3::zero(), {2, 2, 2});
        diamond->transform()->SetEulerAngles({0, 0, 45});
        diamond->SetIsTrigger(true);
        diamond->gameObject()->AddComponent<TriggerLog>();
        Collider* mover = c.make();
        // Only the sphere rows take this radius; the capsule rows set theirs when they are made.
        if (auto* sphere = dynamic_cast<SphereCollider*>(mover)) sphere->SetRadius(0.2f);
        mover->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        EXPECT_EQ(!Step().empty(), c.overlaps);
        ResetEngineForTest();
        Time::SetFixedDeltaTime(kDt);
    }
}

// The box and the capsule share one object and one body, and both sit at the origin. They overlap
// and one is a trigger, so only the shared body keeps them silent.
TEST_F(TriggerTest, CollidersOfOneBodyNeverTriggerEachOther) {
    BoxCollider* a = MakeBox("a", Vector3::zero());
    a->SetIsTrigger(true);
    a->gameObject()->AddComponent<TriggerLog>();
    a->gameObject()->AddComponent<CapsuleCollider>();
    a->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    EXPECT_EQ(Step(), Events{});
}

// The child has a collider but no body of its own; the one on its parent serves it. Both the
// collider's object and the body's object are told, the child first. The zone carries no
// TriggerLog, so its own messages do not appear.
TEST_F(TriggerTest, ABodyOnTheParentHearsItsChildColliders) {
    zone = MakeBox("zone", Vector3::zero(), {2, 2, 2});
    zone->SetIsTrigger(true);
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Rigidbody>()->SetIsKinematic(true);
    parent->AddComponent<TriggerLog>();
    auto* child = MakeShape<SphereCollider>("child", {0.5f, 0, 0});
    child->transform()->SetParent(parent->transform());
    child->gameObject()->AddComponent<TriggerLog>();
    EXPECT_EQ(Step(), (Events{"child OnTriggerEnter zone", "parent OnTriggerEnter zone"}));
}

TEST_F(TriggerTest, DisablingOrDeactivatingEndsThePairWithAnExit) {
    MakeZoneAndMover();
    mover->transform()->SetPosition({0.5f, 0, 0});
    // Forms the pair first, since there can be no Exit without an earlier Enter.
    Step();
    zone->SetEnabled(false);
    EXPECT_EQ(Step(), (Events{"zone OnTriggerExit mover", "mover OnTriggerExit zone"}));
    EXPECT_EQ(Step(), Events{});
    zone->SetEnabled(true);
    // The earlier Exit ended the pair, so overlapping again counts as a new Enter and not as a
    // Stay.
    EXPECT_EQ(Step().front(), "zone OnTriggerEnter mover");

    zone->gameObject()->SetActive(false);  // an inactive object hears nothing
    EXPECT_EQ(Step(), (Events{"mover OnTriggerExit zone"}));
}

// The mover survives until the end of the frame after Destroy, so that frame's messages are
// ignored. The step after it must be silent: a pair whose partner is gone is dropped without an
// Exit.
TEST_F(TriggerTest, DestroyedPartnersAreDroppedWithoutMessages) {
    MakeZoneAndMover();
    mover->transform()->SetPosition({0.5f, 0, 0});
    Step();
    Object::Destroy(mover->gameObject());
    Step();  // the destroy is carried out at the end of this frame
    EXPECT_EQ(Step(), Events{});
}

TEST_F(TriggerTest, HandlersMayDestroyEitherSide) {
    MakeZoneAndMover();
    // The zone hears first, so this destroys the mover between the two halves of one Enter. The
    // mover's half must then be skipped, and the next step must not report the lost pair.
    zone->GetComponent<TriggerLog>()->onMessage = [](const std::string& name, Collider* other) {
        if (name == "OnTriggerEnter") Object::DestroyImmediate(other->gameObject());
    };
    mover->transform()->SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Step(), (Events{"zone OnTriggerEnter mover"}));  // the mover is gone before its turn
    EXPECT_EQ(Step(), Events{});
}

}  // namespace
}  // namespace engine
