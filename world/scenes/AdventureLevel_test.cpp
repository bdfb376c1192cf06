/*
 * These tests drive the level through its public calls on a small walkable floor and check what
 * scripts would observe: callbacks, sent events, log lines and camera poses. Model loads, walks
 * and timers need game time, so each test lets time pass with Run or Step before it looks at their
 * results. Touch input is not simulated through the recognisers; the handlers are called directly
 * with screen points. The tap guard is static state shared by the whole process, so the touch test
 * clears it between its phases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DelayLuaFun.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "resources/ResourceHooks.h"
#include "runtime/pools/PoolModule.h"
#include "ui/core/UI_SwitchScreen_Update.h"
#include "world/cameras/CameraModule.h"
#include "world/cameras/SubCamera.h"
#include "world/scenes/AdventureLevelCtrl.h"
#include "world/testing/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Level = AdventureLevelCtrl;

using worldtest::ExpectNear;

// An adventure floor (the world fixture's walkable scene) with node anchors, the level's roots and
// a camera module the level finds; the level is created inactive so the scene's references are
// set before it starts, as a scene would.
class LevelTest : public worldtest::WorldFixture {
protected:
    // The hooks must be in place before the level starts, because it looks up its camera module
    // and pools through them.
    void SetUp() override {
        WorldFixture::SetUp();
        auto pools = std::make_shared<GameBase::PoolModule>();
        poolModule = pools;
        // The lambda reads withModule at each lookup, so a test can still hide the module by
        // changing the flag before its first step.
        ResourceHooks::findGameModule = [this](const std::string& name) -> GameModule* {
            if (name == "CameraModule") return withModule ? &module : nullptr;
            return name == "PoolModule" ? poolModule.get() : nullptr;
        };
        // Hands out a bare pointer; the poolModule member is what keeps the pools alive during the
        // test.
        BattleRoots::Pools() = [this] { return static_cast<GameBase::PoolModule*>(poolModule.get()); };
        GameObject* go = GameObject::Create("Level");
        level = go->AddComponent<Level>();
        level->PlayerRoot = GameObject::Create("PlayerRoot");
        level->EventRoot = GameObject::Create("EventRoot");
        for (int i = 0; i < 3; ++i) {
            GameObject* anchor = GameObject::Create("Anchor" + std::to_string(i));
            // The anchors stand at x -8, -4 and 0, all at z 6, so a node's position tells which
            // anchor it was loaded from.
            anchor->transform()->SetPosition({-8.0f + 4.0f * i, 0, 6});
            anchors.push_back(anchor->transform());
        }
    }
    void TearDown() override {
        // The component belongs to the scene, so the bare pointer is dropped before the base class
        // tears the world down.
        level = nullptr;
        WorldFixture::TearDown();
    }
    // Records each report as text such as 4:model:doll, which lets one comparison check the ids,
    // the order and whether both objects arrived.
    Level::NodeLoadedFunc Loaded() {
        return Level::NodeLoadedFunc::From([this](int id, GameObject* model, GameObject* doll) {
            loads.push_back(std::to_string(id) + (model ? ":model" : ":none") + (doll ? ":doll" : ":none"));
        });
    }
    // Lets 0.2 s pass so that the model is loaded before the controller is handed back; tests that
    // need the player at once can rely on it.
    PlayerMoveController* OwnPlayer(const Vector3& at = {0, 0, 0}) {
        level->CreateOwnPlayer("Hero", 100, 1, "", at, 0, false, false);
        Run(0.2f);
        return level->OwnPlayerCtrl();
    }

    std::shared_ptr<GameModule> poolModule;
    CameraModule module;
    // Set to false before the first step to make the level work from the main camera.
    bool withModule = true;
    Level* level = nullptr;
    std::vector<engine::Transform*> anchors;
    std::vector<std::string> loads;
};

// Covers the life of a node id. The two loads follow each other with no time between them, so the
// second replaces a node whose model is still on its way.
TEST_F(LevelTest, NodesAreReplacedRemovedAndDieByIdAndUnknownIdsDoNothing) {
    level->LoadNode("Hero", 100, anchors[0], 4, false, true, Loaded());
    level->LoadNode("Hero", 200, anchors[1], 4, false, true, Loaded());
    Run(0.3f);
    // The replaced node's doll is released when its model arrives; its load still reports.
    EXPECT_EQ(loads, (std::vector<std::string>{"4:model:doll", "4:model:doll"}));
    GameObject* node = level->GetNodeObj(4);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->name(), "Node_4_doll");
    ExpectNear(node->transform()->position(), anchors[1]->position(), "posed from the second anchor");
    // A scale of 200 percent becomes a factor of 2 on each axis.
    ExpectNear(node->transform()->localScale(), {2, 2, 2}, "scaled in percent");
    EXPECT_NE(level->GetNodeModelObj(4), nullptr);
    EXPECT_NE(level->GetNodeActorCtrl(4), nullptr);

    std::vector<int> died;
    // The list is checked right after the call with no time run, so for a node without a gold box
    // the callback has to come before NodeDie returns.
    level->NodeDie(4, false, Level::NodeFunc::From([&](int id) {
        died.push_back(id);
        EXPECT_EQ(level->GetNodeObj(id), nullptr) << "removed before the callback";
    }));
    EXPECT_EQ(died, std::vector<int>{4});

    level->LoadNode("Hero", 100, nullptr, 5, false, true, Loaded());
    EXPECT_EQ(level->GetNodeObj(5), nullptr) << "no anchor: no node";
    // Capturing starts after the load without an anchor, so the error count at the end covers only
    // the calls with the unknown id.
    engine::LogCapture log;
    // Starts as true so that the false below proves the call wrote to it.
    bool there = true;
    EXPECT_FALSE(level->NodeMonsterMoveToPlayer(9, there));
    EXPECT_FALSE(there);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "NodeMonsterMoveToPlayer can't find 9"));
    level->RemoveNode(9);
    // The list of deaths must stay at one entry, which shows that an unknown id never reaches the
    // callback.
    level->NodeDie(9, true, Level::NodeFunc::From([&](int id) { died.push_back(id); }));
    level->LetNpcRandomWalk(9, {0, 0, 0}, 5);
    EXPECT_EQ(level->GetNodeObj(9), nullptr);
    EXPECT_EQ(died.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << "only the chase logs";
}

// Checks the point search alone first, then the walks built on it, with one node that has an agent
// and one that has none.
TEST_F(LevelTest, RandomWalksReportTheirTargetAndNodesWithoutAgentsCannotWalk) {
    struct Case {
        Vector3 centre;
        bool found;
    } cases[] = {{{0, 0, 0}, true}, {{100, 0, 100}, false}, {{40, 0, 0}, true}};
    for (const Case& c : cases) {
        Vector3 p;
        // The point is random, so only success or failure is checked; its value is known only on
        // failure, when the centre comes back.
        EXPECT_EQ(level->RandomPoint(c.centre, 6, p), c.found) << c.centre.x;
        if (!c.found) ExpectNear(p, c.centre, "the centre back");
    }
    level->LoadNode("Hero", 100, anchors[0], 1, false, true, nullptr);
    level->LoadNode("Hero", 100, anchors[2], 2, false, false, nullptr);
    Run(0.3f);
    level->LetNpcRandomWalk(2, anchors[2]->position(), 8);
    EXPECT_EQ(Events(), "") << "no agent: no walk";
    bool there = true;
    EXPECT_FALSE(level->NodeMonsterMoveToPlayer(2, there));
    level->LetNpcRandomWalk(1, anchors[0]->position(), 8);
    // The recorded events are not cleared by reading them, so the same text after the next call
    // proves that no second event was sent.
    EXPECT_EQ(Events(), "AdventureNpcRandomWalkTargetPos");
    level->LetNpcRandomWalk(1, {100, 0, 100}, 8);
    EXPECT_EQ(Events(), "AdventureNpcRandomWalkTargetPos") << "nothing reachable: nothing sent";
}

// A node's reaction on arrival can be swapped: it idles by default, reports through the enter
// callback as a monster, and does neither of these reports once stopped.
TEST_F(LevelTest, ArrivalsIdleOrReportAMonsterThroughTheEnterCallback) {
    std::vector<std::string> entered;
    // Exit and stay are left null, which the level has to accept.
    level->SetEventRangeFunc(Level::ObjectFunc::From([&](GameObject* o) { entered.push_back(o->name()); }), nullptr,
                             nullptr);
    level->LoadNode("Hero", 100, anchors[0], 1, false, true, nullptr);
    Run(0.3f);
    OrbitActorCtrl* actor = level->GetNodeActorCtrl(1);
    ASSERT_NE(actor, nullptr);
    bool there = false;
    // The node starts at its anchor (-8, 0, 6), so this is a walk of 6 units; at the default node
    // speed of 8 that takes about 0.75 s, well within the 1.5 s that follow.
    ASSERT_TRUE(level->NodeCtrl(1)->GotoTarget({-8, 0, 0}, false, there));
    Run(1.5f);
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::IDLE)) << "the idle reaction";
    EXPECT_TRUE(entered.empty());

    // This reports at once without any walk, so the list already has one entry before the arrival
    // below adds the second.
    level->CallNodeStartMonsterEvent(1);
    EXPECT_EQ(entered, std::vector<std::string>{"Body"}) << "the model's first collider";
    // Only arms the reaction; nothing is reported until the node next reaches a target.
    level->LetNodeStartMonsterEvent(1);
    ASSERT_TRUE(level->NodeCtrl(1)->GotoTarget({-8, 0, 6}, false, there));
    Run(1.5f);
    EXPECT_EQ(entered.size(), 2u) << "a monster's arrival";
    level->LetNodeStopMove(1);
    // The walk itself is still accepted after the stop; what is gone is the report at its end.
    ASSERT_TRUE(level->NodeCtrl(1)->GotoTarget({-8, 0, 0}, false, there));
    Run(1.5f);
    EXPECT_EQ(entered.size(), 2u) << "stopped: nothing reported";
}

// Starts with no player to see the refusals, then builds player and pet, and finally resets the
// level to see the refusals return.
TEST_F(LevelTest, OwnPlayerAndPetAndTheCallerErrorsWithoutOne) {
    EXPECT_FALSE(level->CreatePet("Hero", 100, 5, {0, 0, 0}, false));
    EXPECT_FALSE(level->SetCanUseJoyStick(false));
    PlayerMoveController* own = OwnPlayer();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(level->PlayerMoveObj.get(), own->gameObject());
    EXPECT_NE(level->PlayerModelObj.get(), nullptr);
    EXPECT_TRUE(own->IsOwnPlayer());
    EXPECT_TRUE(own->IsJoyStickMode());
    // True although the joystick is being turned off, because the result says that a player was
    // found.
    EXPECT_TRUE(level->SetCanUseJoyStick(false));
    EXPECT_FALSE(own->IsJoyStickMode());
    EXPECT_TRUE(level->CreatePet("Hero", 100, 5, {0, 0, 0}, false));
    Run(0.2f);
    PlayerMoveController* pet = level->OwnPetCtrl();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->gameObject()->name(), "Pet_5_doll");
    // The distance is measured from the master and compared with the default OffsetOfPetAndMaster
    // of 3, with some slack for where the pet ends up.
    EXPECT_NEAR((pet->transform()->position() - own->transform()->position()).magnitude(), 3.0f, 0.6f)
        << "beside the master at the pet distance";
    // Player and pet refer to each other, so both directions are checked.
    EXPECT_EQ(pet->PetTarget(), own->transform());
    EXPECT_EQ(own->PetMoveCtrl(), pet);
    // The flags select the pet alone; hiding it also makes it stop following, which shows as an
    // empty target.
    level->SetOwnPlayerShowState(false, false, true);
    EXPECT_EQ(pet->PetTarget(), nullptr);

    level->SetOwePlayerStopDistance(2.5f);
    EXPECT_FLOAT_EQ(level->OffsetOfDesAndMaster, 2.5f);
    level->ResetAll();
    EXPECT_EQ(level->OwnPlayerCtrl(), nullptr);
    EXPECT_TRUE(level->Dolls().empty());
    // The value 2.5 from before the reset must survive, since there is no player left to apply 4
    // to.
    level->SetOwePlayerStopDistance(4.0f);
    EXPECT_FLOAT_EQ(level->OffsetOfDesAndMaster, 2.5f) << "no agent: nothing stored";
}

// Follows one camera through its set-up, a placement, a followed move and a held one, with the
// camera module in charge.
TEST_F(LevelTest, TheCameraFollowsAtAFixedDepthAndTakesTheLevelsLayers) {
    level->AddCameraLayerNames("Character");
    // An unknown name and a repeated one must both leave the final mask unaffected.
    level->AddCameraLayerNames("NoSuchLayer");
    level->AddCameraLayerNames("Character");
    camera->SetCullingMask(1);
    level->InitLevel();
    Step();
    ASSERT_EQ(level->Module(), &module);
    // The mask keeps its starting bit and gains the character layer and the top bit. The shift is
    // done on an unsigned value because shifting a signed 1 into the sign bit is best avoided.
    EXPECT_EQ(camera->cullingMask(), 1 | (1 << worldtest::kCharacterLayer) | static_cast<int>(1u << 31));
    EXPECT_EQ(level->GetSubCamera(), camera);

    PlayerMoveController* own = OwnPlayer({2, 0, 1});
    level->ResetCameraPos({2, 0, 1});
    // For the point (2, 0, 1) and the default offset this is (4, 5.1, -16.88).
    const Vector3 origin = Vector3(2, 0, 1) - level->m_CameraPosOffset;
    ExpectNear(module.Pos(), origin, "placed for the point");
    ExpectNear(camera->transform()->position(), origin, "at once");
    // Placing the camera also resets the follow distance, which is why the next step leaves it in
    // place.
    ExpectNear(level->m_CameraAndPlayerOffset, level->m_CameraPosOffset);
    Step();
    ExpectNear(module.Pos(), origin, "the player at the point: the camera stays");
    // The move changes x by 4 and z by 8. The camera should go from x 4 to about 8 while its z
    // stays at -16.88.
    own->PlayerDoll()->SetPosRot({6, 0, 9}, own->transform()->rotation(), false);
    Step();
    // The expectation uses the position the player really took, since it may differ slightly from
    // the one asked for.
    const Vector3 at = own->transform()->position();
    ExpectNear(module.Pos(), origin + Vector3(at.x - 2, at.y, 0), "sideways and up, the depth kept");
    EXPECT_NEAR(at.x, 6.0f, 0.3f);
    level->SetUpdateCameraPosState(false);
    // The expected position below still uses the earlier x, so a follow that kept running would
    // fail here.
    own->PlayerDoll()->SetPosRot({0, 0, 0}, own->transform()->rotation(), false);
    Step();
    ExpectNear(module.Pos(), origin + Vector3(at.x - 2, at.y, 0), "held while the follow is off");
}

// Sub-camera mode splits the picture: the level's layers are drawn by a second camera and leave
// the main camera's mask.
TEST_F(LevelTest, SubCameraModeMakesOneSubCameraAndRegistersTheSwitchScreenCameras) {
    camera->transform()->SetPosition({1, 2, 3});
    Step();
    camera->SetCullingMask(1 | (1 << worldtest::kCharacterLayer));
    level->AddCameraLayerNames("Character");
    level->SetUseSubCamera(true);
    // The repeated call must not make a second camera, which the count below verifies.
    level->SetUseSubCamera(true);
    Step();
    int subs = 0;
    for (SubCamera* s : engine::Object::FindObjectsOfType<SubCamera>(true)) subs += s != nullptr;
    EXPECT_EQ(subs, 1);
    SubCamera* sub = level->SubCam();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->gameObject()->name(), "PlayerCamera");
    ExpectNear(level->m_MainCameraOrginPos, {1, 2, 3}, "the main camera's place at creation");
    EXPECT_EQ(level->GetSubCamera(), sub->Sub_Camera());
    EXPECT_EQ(camera->cullingMask(), 1) << "the level's layers moved to the sub camera";
    EXPECT_EQ(sub->Sub_Camera()->cullingMask(), 1 << worldtest::kCharacterLayer);
    EXPECT_EQ(level->Module(), nullptr) << "no module in sub-camera mode";

    level->InitLevel();
    const auto& cams = UI_SwitchScreen_Update::Instance()->m_CamToRenderList;
    // The list order is part of the check: the UI camera, then the sub camera, then the main
    // camera.
    ASSERT_EQ(cams.size(), 3u);
    EXPECT_EQ(cams[0].get(), level->GetUICamera());
    EXPECT_EQ(cams[1].get(), sub->Sub_Camera());
    EXPECT_EQ(cams[2].get(), camera.get());
    // For the point (0, 0, 0) the expected place is (2, 5.1, -17.88); the main camera is checked
    // although the level moves the sub camera.
    level->ResetCameraPos({0, 0, 0});
    ExpectNear(camera->transform()->position(), -level->m_CameraPosOffset, "through the sub camera");
}

// The camera looks along z at limits 10 units in front of it, so whether a limit is in view
// depends only on how far the camera stands to its side.
TEST_F(LevelTest, ClampHoldsTheFirstPositionWithALimitInViewAndReleasesIt) {
    camera->transform()->SetPosition({0, 0, -10});
    camera->transform()->SetRotation(engine::Quaternion::identity());
    GameObject* leftLimit = GameObject::Create("Left");
    leftLimit->transform()->SetPosition({-30, 0, 0});
    GameObject* rightLimit = GameObject::Create("Right");
    rightLimit->transform()->SetPosition({30, 0, 0});
    level->SetCameraPosLeftLimitObj(leftLimit);
    level->SetCameraPosRightLimitObj(rightLimit);
    // The rows build on each other, because the held position carries over. At -25 the left limit
    // is 5 units aside and comes into view, so that position is held; the row at -27 also asks for
    // height 2 and gets the whole held position back, height included. Returning to 0 releases it.
    // The right side does the same at 26, 28 and 1.
    struct Case {
        Vector3 q, result, heldLeft, heldRight;
    } cases[] = {
        {{0, 0, -10}, {0, 0, -10}, {}, {}},
        {{-25, 0, -10}, {-25, 0, -10}, {-25, 0, -10}, {}},
        {{-27, 2, -10}, {-25, 0, -10}, {-25, 0, -10}, {}},
        {{0, 0, -10}, {0, 0, -10}, {}, {}},
        {{26, 0, -10}, {26, 0, -10}, {}, {26, 0, -10}},
        {{28, 0, -10}, {26, 0, -10}, {}, {26, 0, -10}},
        {{1, 0, -10}, {1, 0, -10}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.q.x);
        ExpectNear(level->ClampCameraPos(c.q), c.result);
        ExpectNear(level->m_LastOkLeftCameraPos, c.heldLeft, "left held");
        ExpectNear(level->m_LastOkRightCameraPos, c.heldRight, "right held");
    }
    level->SetCameraPosLeftLimitObj(nullptr);
    level->SetCameraPosRightLimitObj(nullptr);
    ExpectNear(level->ClampCameraPos({-90, 0, -10}), {-90, 0, -10}, "no limits: free");
}

TEST_F(LevelTest, TapsReportEveryObjectFrontToBackAndDragsReportTheirStart) {
    withModule = false;  // rays from the main camera
    camera->transform()->SetPosition({0, 0, -10});
    camera->transform()->SetRotation(engine::Quaternion::identity());
    // The boxes are made in the order 6, 2, 4, so a report running from near to far cannot come
    // from creation order.
    for (float z : {6.0f, 2.0f, 4.0f}) {
        GameObject* box = GameObject::Create("Box" + std::to_string(static_cast<int>(z)));
        box->transform()->SetPosition({0, 0, z});
        box->AddComponent<engine::BoxCollider>();
    }
    std::vector<std::string> taps;
    std::vector<Vector2> drags;
    level->SetTapCallbackFunc(Level::ObjectFunc::From([&](GameObject* o) { taps.push_back(o->name()); }));
    level->SetPanLeftCallbackFunc(Level::PanFunc::From([&](Vector2 p) { drags.push_back(p); }));
    // Projecting a point on the camera's axis gives a screen position whose ray passes through all
    // three boxes.
    const Vector3 s = camera->WorldToScreenPoint({0, 0, 2});
    const Vector2 centre(s.x, s.y);
    Step(0.25f);  // the game's first 0.2 s are inside the tap window
    // Opens the guard window for the first tap, which then closes it again for the second.
    DelayLuaFun::ClearTime();
    level->OnTap(centre);
    EXPECT_EQ(taps, (std::vector<std::string>{"Box2", "Box4", "Box6"}));
    level->OnTap(centre);
    EXPECT_EQ(taps.size(), 3u) << "inside the guard window";

    DelayLuaFun::ClearTime();
    level->OnTouchMove({100, 100});
    // A travel of 1 equals the default threshold and has to exceed it to count, so the move to 102
    // is the first to report.
    level->OnTouchMove({101, 100});
    EXPECT_TRUE(drags.empty()) << "one pixel is not a move";
    level->OnTouchMove({102, 100});
    level->OnTouchMove({150, 120});
    EXPECT_EQ(drags, (std::vector<Vector2>{{100, 100}, {100, 100}})) << "the start point each time";
    level->OnTap(centre);
    EXPECT_EQ(taps.size(), 3u) << "a moved touch is no tap";
    level->OnTouchEnd();
    DelayLuaFun::ClearTime();
    // The touch has ended and the guard is cleared, so this flag is the only thing left to block
    // the tap and the drag.
    level->CanClick = false;
    level->OnTap(centre);
    level->OnTouchMove({100, 100});
    level->OnTouchMove({200, 100});
    EXPECT_EQ(taps.size(), 3u);
    EXPECT_EQ(drags.size(), 2u);
    // The guard time outlives the level, so it is cleared for whichever test runs next.
    DelayLuaFun::ClearTime();
}

// The level's timers are tied to its enabled state, so a call still waiting when the level is
// disabled must never run.
TEST_F(LevelTest, DelayedCallsRunOnTheLevelsTimersAndDisablingResetsTheLevel) {
    int calls = 0;
    level->DelayCallLuaFunction(0.1f, GameBase::Timer::EventHandler::From([&calls] { ++calls; }));
    // A null callback must pass its due time without harm and without changing the count.
    level->DelayCallLuaFunction(0.1f, nullptr);
    Run(0.05f);
    EXPECT_EQ(calls, 0);
    // Together with the first run 0.15 s have passed, which is beyond the 0.1 s delay.
    Run(0.1f);
    EXPECT_EQ(calls, 1);
    OwnPlayer();
    EXPECT_NE(level->TapRecognizer(), nullptr);
    // Still pending when the level is disabled, so a count that stays at 1 shows it was dropped.
    level->DelayCallLuaFunction(0.1f, GameBase::Timer::EventHandler::From([&calls] { ++calls; }));
    level->SetEnabled(false);
    EXPECT_EQ(level->OwnPlayerCtrl(), nullptr);
    EXPECT_EQ(level->TapRecognizer(), nullptr) << "the recognisers go";
    Run(0.3f);
    EXPECT_EQ(calls, 1) << "the timers cleared";
    level->SetEnabled(true);
    EXPECT_NE(level->TapRecognizer(), nullptr) << "fresh ones";
}

}  // namespace
