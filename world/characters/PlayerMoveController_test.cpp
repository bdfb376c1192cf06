/*
 * Builds characters in a test world, advances it with Run and Step, and then checks positions,
 * callback counts and resource reference counts. Each character's controller is added to its
 * doll's own object, so moving the agent moves the transform the tests read. Walk starts and stops
 * of all characters in a test land in the same two fixture members. Joystick input comes in
 * through two virtual axes. Dolls and footsteps arrive some frames after the request, so the order
 * of asking, advancing and checking matters.
 */
#include "world/characters/PlayerMoveController.h"

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "fx/AudioManager.h"
#include "ui/input/JoynaInputManager.h"
#include "world/testing/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class MoveTest : public worldtest::WorldFixture {
protected:
    // A character whose doll sits on its own object, as the scene controllers make them.
    PlayerMoveController* Character(const std::string& model, Vector3 at, bool own) {
        DollControl* doll = DollControl::CreateDollAsync(model, 100, model + "_doll", nullptr, at, {}, DollTypeEnum::Player,
                                                         true, false, false, nullptr);
        auto* c = doll->gameObject()->AddComponent<PlayerMoveController>();
        c->SetIsOwePlayer(own);
        // Both callbacks write to the fixture, not to the character, so a test with several
        // characters must clear or compare the counts itself.
        c->StartMoveFunc = PlayerMoveController::MoveFunc::From(
            [this](PlayerMoveController*, Vector3, GameObject*) { ++starts; });
        c->StopMoveFunc = PlayerMoveController::MoveFunc::From(
            [this](PlayerMoveController*, Vector3 at, GameObject*) { stops.push_back(at); });
        // The doll is created asynchronously; this gives it time to arrive before a test uses its
        // agent or model.
        Run(0.2f);
        return c;
    }
    void Joystick(float h, float v) {
        // The registered axes are the same shared objects, so a new value is seen without
        // registering again, and it stays until the next call.
        horizontal->Value = h;
        vertical->Value = v;
    }
    void SetUp() override {
        WorldFixture::SetUp();
        Joyna::JoynaInputManager::RegisterVirtualAxis(horizontal);
        Joyna::JoynaInputManager::RegisterVirtualAxis(vertical);
    }
    int starts = 0;
    std::vector<Vector3> stops;
    std::shared_ptr<Joyna::VirtualAxis> horizontal = std::make_shared<Joyna::VirtualAxis>("Horizontal");
    std::shared_ptr<Joyna::VirtualAxis> vertical = std::make_shared<Joyna::VirtualAxis>("Vertical");
};

TEST_F(MoveTest, AWalkAroundTheWallStartsOnceAndEndsAtTheStoppingDistance) {
    PlayerMoveController* c = Character("Hero", {0.0f, 0.0f, -5.0f}, true);
    EXPECT_FLOAT_EQ(c->NavAgent()->angularSpeed(), 1000.0f);
    EXPECT_FALSE(c->NavAgent()->updateRotation()) << "the own player turns itself";
    // Starts as true so that the check below proves the call wrote false.
    bool there = true;
    ASSERT_TRUE(c->GotoTarget({10.0f, 0.0f, -5.0f}, true, there));
    EXPECT_FALSE(there);
    EXPECT_TRUE(c->IsAutoMoving());
    Run(0.1f);
    EXPECT_TRUE(c->IsWalkingAniPlay());
    EXPECT_TRUE(c->PlayerDoll()->ActorCtrl()->IsPlayingAnim(AnimType::WALK));
    // At the default speed of 3.5 the straight 10 units would take about 3 seconds; 12 leave room
    // for the detour and the slowing down.
    Run(12.0f);
    EXPECT_EQ(starts, 1);
    ASSERT_EQ(stops.size(), 1u);
    // The limit is the default stopping distance of 3.0 plus 0.2 of tolerance.
    EXPECT_LT((stops[0] - Vector3(10.0f, 0.0f, -5.0f)).magnitude(), 3.2f);
    EXPECT_GT(stops[0].z, -5.0f + 0.0f - 30.0f);
    EXPECT_FALSE(c->IsAutoMoving());
    EXPECT_FALSE(c->PlayerDoll()->ActorCtrl()->IsPlayingAnim(AnimType::WALK));
    EXPECT_FALSE(AudioManager::CameraModuleMode) << "the listener follows the own player";
}

TEST_F(MoveTest, GotoRefusesWhatItCannotWalkAndReportsArrivalOnlyForTheOwnPlayer) {
    PlayerMoveController* own = Character("Hero", {0.0f, 0.0f, -5.0f}, true);
    PlayerMoveController* other = Character("Knight", {-5.0f, 0.0f, -5.0f}, false);
    struct Case {
        PlayerMoveController* who;
        Vector3 target;
        bool snap, started, there;
        std::size_t stops;
    } cases[] = {
        {own, {1.0f, 5.0f, -4.0f}, false, false, true, 1},        // within stopping distance + 0.5, horizontally
        {other, {-4.0f, 0.0f, -5.0f}, false, false, true, 0},     // the same, no callback for others
        {own, {0.0f, 0.0f, 60.0f}, true, false, false, 0},        // nothing within 10 units to snap to
        {own, {0.0f, 0.0f, 22.0f}, true, true, false, 0},         // snapped onto the floor's edge
    };
    // No time passes between the cases, so both characters still stand at their starting points.
    // The first target is about 1.41 away horizontally and the second 1.0, both under 3.0 + 0.5.
    for (const Case& k : cases) {
        // Cleared for each case, because an immediate arrival of the own player adds an entry
        // without any walk.
        stops.clear();
        bool there = false;
        EXPECT_EQ(k.who->GotoTarget(k.target, k.snap, there), k.started) << k.target.z;
        EXPECT_EQ(there, k.there);
        EXPECT_EQ(stops.size(), k.stops);
    }
    // From here on the agent exists but is off, which must refuse a target that lies well beyond
    // the stopping distance.
    own->PlayerDoll()->NavAgent()->SetEnabled(false);
    bool there = true;
    EXPECT_FALSE(own->GotoTarget({-10.0f, 0.0f, 10.0f}, false, there)) << "no live agent";
    EXPECT_FALSE(there);
    own->SetStopDistance(1.0f);
    EXPECT_FLOAT_EQ(own->m_StopDistance, 3.0f) << "dropped while the agent is off";
}

TEST_F(MoveTest, TheJoystickSteersOutsideWalksAndStopsOnTheSpotWhenLetGo) {
    PlayerMoveController* c = Character("Hero", {0.0f, 0.0f, -5.0f}, true);
    c->SetIsJoyStickMode(true);
    // The zero distance per frame shows that the steering below lives on frame time alone.
    c->SetPlayerMoveInfo(true, 0.0f);
    bool there = false;
    ASSERT_TRUE(c->GotoTarget({-8.0f, 0.0f, -5.0f}, false, there));
    Run(0.2f);
    ASSERT_TRUE(c->IsMoving());
    Joystick(0.0f, 1.0f);
    // The tapped walk runs along x at a constant z of -5, so any change in z would come from the
    // joystick.
    const float zBefore = c->transform()->position().z;
    Run(0.2f);
    EXPECT_EQ(Events(), "") << "ignored while the tapped walk goes on";
    EXPECT_NEAR(c->transform()->position().z, zBefore, 0.05f);
    // About 5 of the 8 units have to be walked before the stopping distance is reached, well
    // within 6 seconds. The stick stays pushed throughout, so steering may begin as soon as the
    // walk ends; the later check therefore compares with zBefore.
    Run(6.0f);
    ASSERT_FALSE(c->IsMoving());
    Run(0.5f);
    EXPECT_EQ(Events(), "OnJoystickModeBegin");
    EXPECT_GT(c->transform()->position().z, zBefore + 1.0f) << "pushed north";
    const std::size_t stopsBefore = stops.size();
    Joystick(0.0f, 0.0f);
    // One frame lets the controller notice the released stick; only then is the resting place
    // noted.
    Step();
    const Vector3 let = c->transform()->position();
    Run(0.5f);
    EXPECT_LT((c->transform()->position() - let).magnitude(), 0.05f);
    EXPECT_EQ(stops.size(), stopsBefore + 1) << "the walk ends on the next frame";
}

TEST_F(MoveTest, APetFollowsItsOwnerAndOffTheMeshIsPutBesideIt) {
    PlayerMoveController* owner = Character("Hero", {-6.0f, 0.0f, -6.0f}, true);
    PlayerMoveController* pet = Character("Knight", {-6.0f, 0.0f, 6.0f}, false);
    // Both directions are linked by hand: the pet learns whom to follow, the owner which
    // controller is its pet.
    pet->SetPetTarget(owner->transform());
    owner->SetPetMoveCtrl(pet);
    Run(8.0f);
    // They start 12 units apart, so this holds only if the pet walked: 3.0 of stopping distance
    // plus 0.6 of tolerance.
    EXPECT_LT((pet->transform()->position() - owner->transform()->position()).magnitude(), 3.6f);

    // An agent off the mesh is put on the mesh point nearest its owner.
    engine::NavMeshAgent* agent = pet->PlayerDoll()->NavAgent();
    // The agent is off while the transform is moved, so that it comes back on at a place without
    // mesh beneath it.
    agent->SetEnabled(false);
    pet->transform()->SetPosition({0.0f, 0.0f, 70.0f});
    agent->SetEnabled(true);
    ASSERT_FALSE(agent->isOnNavMesh());
    // The owner is moved far from where the pet was, so the distance check shows that the pet
    // lands at its owner and not at its own last place.
    owner->PlayerDoll()->NavAgent()->Warp({-10.0f, 0.0f, -10.0f});
    Step();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT((pet->transform()->position() - Vector3(-10.0f, 0.0f, -10.0f)).magnitude(), 0.5f);

    // On the island a partial path is accepted: it stays there, at the edge nearest its owner.
    agent->Warp({40.0f, 0.0f, 0.0f});
    Run(3.0f);
    // The owner stands at x = -10; a pet that had left the island for it would be far below 36.
    EXPECT_GT(pet->transform()->position().x, 36.0f);
}

TEST_F(MoveTest, EveryFootstepReferenceIsGivenBackOnce) {
    // Asked twice before it arrives, then the controller lives on and goes.
    PlayerMoveController* c = Character("Hero", {0.0f, 0.0f, -5.0f}, true);
    bool there = false;
    ASSERT_TRUE(c->GotoTarget({-12.0f, 0.0f, -5.0f}, false, there));
    Step();  // the walk starts and asks for the footsteps
    // Stopping and starting again while the first request is still under way makes a second one,
    // hence two references.
    c->StopWalkAni();
    c->PlayWalkAni();
    EXPECT_EQ(Refs("SSS_BHeroAudio_Move"), 2);
    Run(0.2f);
    EXPECT_EQ(Refs("SSS_BHeroAudio_Move"), 1) << "the second arrival is given back";
    ASSERT_NE(c->MoveSoundTimeline(), nullptr) << "footsteps play while walking";
    GameObject::DestroyImmediate(c->gameObject());
    // The loaded footsteps held the last reference, and destroying the controller gives it back;
    // with none left the pool goes too.
    EXPECT_EQ(Refs("SSS_BHeroAudio_Move"), 0);
    EXPECT_FALSE(PoolExists("SSS_BHeroAudio_Move"));
}

TEST_F(MoveTest, AFootstepReferenceArrivingAfterItsControllerIsGivenBack) {
    PlayerMoveController* early = Character("Knight", {0.0f, 0.0f, 5.0f}, true);
    // Asks for the footsteps directly, without a walk, so that the request is still open when the
    // controller is destroyed on the next line.
    early->PlayWalkAni();
    GameObject::DestroyImmediate(early->gameObject());
    // The open request keeps its reference beyond the controller's life; it is given back on
    // arrival.
    EXPECT_EQ(Refs("SSS_BHeroAudio_Move"), 1);
    Run(0.2f);
    EXPECT_EQ(Refs("SSS_BHeroAudio_Move"), 0);
    // Drops what was logged so far, so the check covers just the frames that follow.
    log.Clear();
    Run(0.1f);
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "not preload")) << "nothing released twice";
}

TEST_F(MoveTest, EventNodeAreasReportEachSideOfTheFrontConeOnce) {
    PlayerMoveController* c = Character("Hero", {0.0f, 0.0f, -8.0f}, true);
    std::vector<std::string> seen;
    c->EnterAreaFunc = PlayerMoveController::AreaFunc::From([&](engine::Collider*) { seen.push_back("enter"); });
    c->ExitAreaFunc = PlayerMoveController::AreaFunc::From([&](engine::Collider*) { seen.push_back("exit"); });
    c->StayAreaFunc = PlayerMoveController::StayFunc::From(
        [&](engine::Collider*, bool front) { seen.push_back(front ? "front" : "back"); });
    GameObject* root = GameObject::Create("EventRootNode");
    GameObject* node = GameObject::Create("Node");
    node->transform()->SetParent(root->transform(), false);
    node->transform()->SetPosition({0.0f, 0.0f, 0.0f});  // faces +z: the front lies north
    auto* area = node->AddComponent<engine::SphereCollider>();
    area->SetRadius(4.0f);
    area->SetIsTrigger(true);
    bool there = false;
    ASSERT_TRUE(c->GotoTarget({0.0f, 0.0f, -1.5f}, false, there));
    // With the default 3.0 the walk from z = -8 would end near z = -4.5, outside the sphere, whose
    // edge is at z = -4. With 0.1 it goes on to about z = -1.6, inside and behind the node.
    c->SetStopDistance(0.1f);
    Run(3.0f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "enter");
    // The character stands inside for many frames, yet the side is reported a single time.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "back"), 1);
    // z = 2 is still within the radius of 4 but on the node's front side; z = 10 further down is
    // outside, which brings the exit.
    c->PlayerDoll()->NavAgent()->Warp({0.0f, 0.0f, 2.0f});
    Run(0.5f);
    c->PlayerDoll()->NavAgent()->Warp({0.0f, 0.0f, 10.0f});
    Run(0.5f);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 2, seen.end()), (std::vector<std::string>{"front", "exit"}));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "front"), 1);
}

TEST_F(MoveTest, NameAndHeadWordBubblesTakeTheirPlaceOnceAndTheWordGoesAfterItsTime) {
    // No doll below the controller: the name bubble's offset stays zero.
    GameObject* bare = GameObject::Create("Bare");
    auto* lone = bare->AddComponent<PlayerMoveController>();
    Step();
    lone->SetPlayerName("Nobody", false, 0.0f, 0.1f);
    ASSERT_NE(lone->BubblePlayerName(), nullptr);
    EXPECT_EQ(lone->BubblePlayerName()->UIOffset, Vector3::zero());

    PlayerMoveController* c = Character("Hero", {0.0f, 0.0f, -5.0f}, false);
    // The offset is given in hundredths of a unit: 250 becomes a height of 2.5.
    c->PlayerDoll()->HPOffsetY = 250;
    c->SetPlayerName("Ann", true, 30.0f, 0.5f);
    c->SetPlayerName("Anna", false, 0.0f, 0.0f);
    BubbleInfo* name = c->BubblePlayerName();
    EXPECT_EQ(name->UIOffset, Vector3(0.0f, 2.5f, 0.0f));
    EXPECT_FLOAT_EQ(name->CheckCameraCanViewLength, 30.0f) << "the first call's limits stay";
    EXPECT_EQ(name->Title(), "Anna");
    c->SetPlayerHeadWord("hi", 1.0f, true, true, 0.0f, 0.1f);
    EXPECT_EQ(c->BubbleHeadWord()->UIOffset, Vector3(0.0f, 1.5f, 0.0f)) << "lowered: one unit below the name";
    // Half of the word's one second, so the bubble must still be there; the later 0.6 brings the
    // total to 1.1 and past its end.
    Run(0.5f);
    ASSERT_NE(c->BubbleHeadWord()->UIRootObj(), nullptr);
    const Vector3 mark = c->PlayerDoll()->ModelObj()->transform()->Find("ROOT_BUFF")->position();
    EXPECT_LT((c->BubbleHeadWord()->UIRootObj()->transform()->position() - (mark + Vector3(0.0f, 1.5f, 0.0f))).magnitude(),
              1e-3f)
        << "hung on the head mark";
    Run(0.6f);
    EXPECT_EQ(c->BubbleHeadWord(), nullptr);
    // The one left is the name bubble, so the head word's component was removed and not merely
    // hidden.
    EXPECT_EQ(c->gameObject()->GetComponents<BubbleInfo>().size(), 1u);
}

}  // namespace
