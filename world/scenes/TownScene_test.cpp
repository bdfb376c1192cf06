/*
 * Drives a town scene through its C++ and Lua interfaces and checks what its players, pets, NPCs,
 * camera, door, sounds and clicks do over simulated time. A test calls the town, advances frames
 * with Step or Run, then reads the result from the town itself or from the lines that Lua
 * callbacks have collected. Models, timers and animations need frames to progress, so the order of
 * calls and the length of each run are part of what is checked. A second fixture adds door queries
 * and a frame-counting wait for the entry and exit sequences. Some state is static and outlives a
 * town, such as the camera's distance patch and the audio flag, so tests set it before relying on
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ObjectDocument.h"
#include "engine/physics/BoxCollider.h"
#include "fx/AudioManager.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "fx/ShadowProjector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "ui/core/UiHooks.h"
#include "world/WorldInstall.h"
#include "world/scenes/GameHomeSceneControl.h"
#include "world/scenes/SceneTaps.h"
#include "world/scenes/testing/TownFixture.h"

namespace {

using towntest::TownFixture;
using engine::GameObject;
using engine::Vector3;

// Shares the own player's set-up and a Lua click recorder between the tests. Clicks are compared
// as one joined string, so their order, number and arguments are checked together.
class TownTest : public TownFixture {
protected:
    // Makes user 42 at (0, 0, -6) and runs 0.3 s so that the model can arrive before a test uses
    // the controller. The town owns the result: after re-creating the player, fetch it again
    // through OwnMoveCtrl.
    PlayerMoveController* Own() {
        town->CreateOwnPlayer("Hero", 100, 42, "me", {0, 0, -6}, false, true, 120);
        Run(0.3f);
        return town->OwnMoveCtrl();
    }
    // Lua records each click callback's arguments as one line.
    void RecordClicks() {
        // A click becomes "self matches, kind, object name, id", such as "true 1 Ground -3", and
        // "end" closes one dispatch. The functions are passed unbound with rec beside them, so the
        // leading "true" proves that rec came back as self. The click's point is left out, and
        // sync positions are rounded to one decimal so that small walking errors do not show.
        lua->DoString(R"(
            clicks = {}
            rec = {}
            function rec.click(self, kind, point, obj, id)
                clicks[#clicks + 1] = tostring(self == rec) .. ' ' .. kind .. ' ' .. (obj and obj.name or 'nil') .. ' ' .. id
            end
            function rec.clickEnd(self) clicks[#clicks + 1] = 'end' end
            function rec.arrive(self, obj) clicks[#clicks + 1] = 'arrive ' .. obj.name end
            function rec.sync(self, pos) clicks[#clicks + 1] = string.format('sync %.1f %.1f', pos.x, pos.z) end
            function rec.delayed(self, kind, obj, id) clicks[#clicks + 1] = 'delayed ' .. kind .. ' ' .. obj.name .. ' ' .. id end
            GameTownSceneControl.GetInst():SetClickObjCallbackLuaFunc(rec, rec.click, rec.clickEnd, rec.arrive, rec.sync, rec.delayed)
        )");
    }
    // An empty string means that no callback ran at all since the last clearing.
    std::string Clicks() { return Eval("table.concat(clicks, ', ')"); }
    void ClearClicks() { lua->DoString("clicks = {}"); }
    // Makes a hit by hand so that dispatch can be tested without casting a ray. The hit refers to
    // its object through a collider, so an object without one gets a BoxCollider, which then stays
    // on it for the rest of the test.
    static engine::RaycastHit Hit(GameObject* o, float distance) {
        engine::RaycastHit h;
        h.collider = o->GetComponent<engine::Collider>();
        if (h.collider == nullptr) h.collider = o->AddComponent<engine::BoxCollider>();
        h.distance = distance;
        h.point = o->transform()->position();
        return h;
    }
};

TEST_F(TownTest, SceneObjectsAreRegisteredByGroupAndNamedExactly) {
    EXPECT_EQ(GameTownSceneControl::GetInst(), town);
    EXPECT_TRUE(town->GetSceneObj(SceneObjEnum::PF_Born).first);
    // Lookups return a found flag with a value. A miss gives false and a neutral value, here the
    // zero vector for PF_Island, so callers must read the flag: a zero position alone does not
    // tell a miss from an object at the origin.
    EXPECT_EQ(town->GetSceneObjPos(SceneObjEnum::Other_Door).second, Vector3(-8, 0, 8));
    EXPECT_FALSE(town->GetSceneObj(SceneObjEnum::PF_Island).first) << "missing in the content";
    EXPECT_EQ(town->GetSceneObjPos(SceneObjEnum::PF_Island).second, Vector3::zero());
    EXPECT_EQ(town->HomeDoorObstacle(), Obj("SceneObjs/Other_root/Other_Door/Town_Door/Door_Obstacle"));
    // The object is registered but carries no bubble, and that case too is a false flag, together
    // with a null pointer.
    auto [hasBubble, bubble] = town->GetSceneBubbleInfo(SceneObjEnum::PF_Born);
    EXPECT_FALSE(hasBubble);
    EXPECT_EQ(bubble, nullptr);

    // Names must match in case and length, so "pf_born" and "PF_Born " with its trailing space are
    // both refused. "None" and "SceneFuncObj_Num" are refused as well, although they name
    // enumerators, and each refusal yields SceneObjEnum::None.
    struct Case {
        const char* name;
        bool found;
        SceneObjEnum value;
    } cases[] = {
        {"PF_Born", true, SceneObjEnum::PF_Born},
        {"Other_StatueAnchor", true, SceneObjEnum::Other_StatueAnchor},
        {"Npc_3", true, SceneObjEnum::Npc_3},
        {"pf_born", false, SceneObjEnum::None},
        {"None", false, SceneObjEnum::None},
        {"SceneFuncObj_Num", false, SceneObjEnum::None},
        {"PF_Born ", false, SceneObjEnum::None},
    };
    for (const Case& c : cases) {
        auto [found, value] = GameTownSceneControl::ChangeGameObjectNameToSceneObjEnum(c.name);
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    EXPECT_EQ(ToString(static_cast<SceneObjEnum>(26)), "Other_Door");
    // Printing is wider than parsing: 30 prints its name although that name is refused above, and
    // 31, which has no name, falls back to its digits.
    EXPECT_EQ(ToString(static_cast<SceneObjEnum>(30)), "SceneFuncObj_Num");
    EXPECT_EQ(ToString(static_cast<SceneObjEnum>(31)), "31");
}

// A town that a scene document wires: its character roots and scene objects come from the
// document's references, as a town scene from a bundle has them.
TEST_F(TownTest, ADocumentsTownFindsItsRootsAndSceneObjects) {
    // Each "ref" is matched with a transform "id" in the same document, so ref 2 leads to Own.
    // Ctrl stands before the objects it refers to, so the references have to resolve whatever the
    // order.
    GameObject* scene = engine::ObjectDocument::Instantiate(std::string_view(R"({"name": "DocTown", "children": [
        {"name": "Ctrl", "components": [{"type": "GameTownSceneControl",
          "m_OwnHeroRoot": {"ref": 2}, "m_OtherHeroRoot": {"ref": 3}, "m_SceneObjsRoot": {"ref": 4}}]},
        {"name": "Own", "transform": {"id": 2}}, {"name": "Others", "transform": {"id": 3}},
        {"name": "Objs", "transform": {"id": 4}, "children": [{"name": "PF_root", "children": [
          {"name": "PF_Born", "transform": {"localPosition": [-4, 0, -4]}}]}]}]})"));
    ASSERT_NE(scene, nullptr);
    auto* docTown = scene->transform()->Find("Ctrl")->gameObject()->GetComponent<GameTownSceneControl>();
    // The newly built town takes over as the current instance, although the fixture's own town is
    // already there.
    ASSERT_EQ(GameTownSceneControl::GetInst(), docTown);
    // No ancestor in the document has a position of its own, so PF_Born's local position is also
    // its world position.
    EXPECT_EQ(docTown->GetSceneObjPos(SceneObjEnum::PF_Born).second, Vector3(-4, 0, -4));
    docTown->CreateOwnPlayer("Hero", 100, 42, "me", {0, 0, -6}, false, false, 100);
    ASSERT_NE(docTown->OwnMoveCtrl(), nullptr);
    EXPECT_EQ(docTown->OwnMoveCtrl()->transform()->parent(), scene->transform()->Find("Own"));
    // The model arrives, and goes back to its pool with the town's release.
    Run(0.3f);
    docTown->Release();
    engine::Object::DestroyImmediate(scene);
}

// One cast of characters goes through creation, re-creation and removal, and later steps rely on
// what earlier ones left. Objects are named by role, then id where one is needed, then "_doll", as
// in OtherPlayer_7_doll.
TEST_F(TownTest, CharactersTakeTheirKeysParentsAndPets) {
    PlayerMoveController* own = Own();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->gameObject()->name(), "OwnPlayer_doll");
    EXPECT_EQ(own->transform()->parent(), town->m_OwnHeroRoot.get());
    EXPECT_NEAR(own->transform()->eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(town->OwnPlayerObj(), own->gameObject());
    // No pet has been made yet, and OwnPetObj answers with the player's object instead of null.
    EXPECT_EQ(town->OwnPetObj(), own->gameObject());
    EXPECT_EQ(town->OwnPlayerDC(), own->PlayerDoll());
    EXPECT_NE(town->GetOwnPlayerObj(), nullptr);

    // The number after the model name is a size in percent: 50 gives the local scale of 0.5
    // checked below.
    town->CreateOtherPlayer("Hero", 50, 7, "seven", {4, 0, 0}, false, false, 100);
    town->CreatePet("Hero", 100, 7, {4, 0, 0}, false);
    // The last argument makes the pet wait. With true, pet 42 has no target yet, while pet 7 got
    // false and follows its owner at once. Both owners exist already, since a pet made without its
    // owner gets no entry.
    town->CreatePet("Hero", 100, 42, {0, 0, -6}, true);
    Run(0.3f);
    PlayerMoveController* other = town->FindPlayer(7);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->gameObject()->name(), "OtherPlayer_7_doll");
    EXPECT_EQ(other->transform()->parent(), town->m_OtherHeroRoot.get());
    EXPECT_FLOAT_EQ(other->transform()->localScale().x, 0.5f);
    ASSERT_NE(town->FindPet(7), nullptr);
    EXPECT_EQ(town->FindPet(7)->gameObject()->name(), "Pet_7_doll");
    EXPECT_EQ(town->FindPet(7)->PetTarget(), other->transform()) << "other pets follow at once";
    EXPECT_EQ(town->FindPet(42)->PetTarget(), nullptr) << "the own pet waits";
    EXPECT_EQ(town->FindPet(42)->transform()->parent(), town->m_OwnHeroRoot.get());
    // A pet stands its offset (3) behind the spot, moved onto the mesh by at most the sample radius (1).
    constexpr float kPetReach = 3.0f + 1.0f + 1e-3f;
    EXPECT_LT((town->GetOwnPetPos().second - Vector3(0, 0, -6)).magnitude(), kPetReach) << "placed behind its owner";
    // The flag has the same sense as the last argument of CreatePet: false ends the wait and makes
    // the own player the pet's target.
    town->SetPetFollowState(42, false);
    EXPECT_EQ(town->FindPet(42)->PetTarget(), own->transform());
    // Re-made where they stand: the own pet follows at once, the own player keeps its spot.
    const Vector3 petAt = town->GetOwnPetPos().second;
    town->ReCreatePet("Hero", 100, 42, false);
    EXPECT_LT((town->GetOwnPetPos().second - petAt).magnitude(), kPetReach);
    EXPECT_EQ(town->FindPet(42)->PetTarget(), own->transform());
    town->ReCreateOwnPlayer("Hero", 100, 42, "me", true, false, 100);
    Run(0.3f);
    // Re-creation may put another object behind the player, so the old pointer must not be used
    // for the checks that follow.
    own = town->OwnMoveCtrl();
    EXPECT_LT((own->transform()->position() - Vector3(0, 0, -6)).magnitude(), 0.01f);
    EXPECT_FALSE(town->GetOwnPlayerObj()->activeSelf()) << "re-made hidden";
    EXPECT_NE(town->FindPet(42), nullptr) << "the pet stays";

    // Re-creating with the recreate flag keeps the pet; without, the pet goes with the player.
    town->CreateOtherPlayer("Hero", 100, 7, "seven", {4, 0, 0}, true, false, 100);
    EXPECT_NE(town->FindPet(7), nullptr);
    town->CreateOtherPlayer("Hero", 100, 7, "seven", {4, 0, 0}, false, false, 100);
    EXPECT_EQ(town->FindPet(7), nullptr);

    // A pet whose owner is absent is a doll with no pet entry; made again it grows once more.
    town->CreatePet("Hero", 100, 99, {2, 0, 2}, false);
    DollControl* orphan = town->FindDoll("Pet_99_doll");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(town->FindPet(99), nullptr);
    // There is no pet entry for 99, so this removal leaves the doll and its scale alone, and the
    // next creation meets the same doll under the same name.
    town->RemoveOnePet(99);
    town->CreatePet("Hero", 100, 99, {2, 0, 2}, false);
    EXPECT_EQ(town->FindDoll("Pet_99_doll"), orphan);
    // Each making multiplies the scale by 1.4: once gives 1.4, twice gives 1.96. A doll that had
    // been reset or replaced in between would stand at 1.4 again.
    EXPECT_NEAR(orphan->transform()->localScale().x, 1.4f * 1.4f, 1e-4f);

    // NPCs stand on their anchors; ids past 5 take the enum's later names; no anchor, no NPC.
    town->CreateNPC("Hero", 100, 1, "guard", 100);
    town->CreateNPC("Hero", 100, 7, "", 100);
    town->CreateNPC("Hero", 100, 3, "lost", 100);
    // No frame runs between creation and these checks: an NPC's entry, name and position are there
    // at once and do not wait for its model.
    ASSERT_NE(town->FindNpc(1), nullptr);
    EXPECT_EQ(town->FindNpc(1)->gameObject()->name(), "Npc_1_doll");
    EXPECT_EQ(town->FindNpc(1)->transform()->position(), Vector3(-4, 0, 4));
    // Id 7 lies beyond the Npc_ names and lands on Other_Born0, so the doll is not called
    // Npc_7_doll, yet it is still found by its id 7.
    EXPECT_EQ(town->FindNpc(7)->gameObject()->name(), "Other_Born0_doll");
    EXPECT_EQ(town->FindNpc(3), nullptr);

    town->RemoveAllPlayer();
    EXPECT_EQ(town->OwnMoveCtrl(), nullptr);
    EXPECT_FALSE(town->GetOnePlayerPos(42).first);
    EXPECT_EQ(town->OwnUserID(), 42) << "kept after removal";
    town->RemoveAllNpc();
    EXPECT_EQ(town->FindNpc(1), nullptr);
}

TEST_F(TownTest, RandomPointsFallBackToTheCentreAfterThirtyMisses) {
    EXPECT_TRUE(GameTownSceneControl::RandomPoint({0, 0, 0}).first);
    // No point is found within 3 units of a centre this far out. The false flag then comes with
    // the centre exactly as it was passed in, so the caller still has a position to use.
    auto [found, at] = GameTownSceneControl::RandomPoint({100, 0, 100}, 3.0f);
    EXPECT_FALSE(found);
    EXPECT_EQ(at, Vector3(100, 0, 100));
    // Re-creation works from an existing own player. With none in the town it creates nothing and
    // reports no error.
    town->ReCreateOwnPlayer("Hero", 100, 42, "me", false, false, 100);
    EXPECT_EQ(town->OwnMoveCtrl(), nullptr) << "nothing to re-create";
}

TEST_F(TownTest, EachChangedDestinationIsReportedOnceAtTheSyncInterval) {
    RecordClicks();
    PlayerMoveController* own = Own();
    // Making the player a second time with the recreate flag leaves two sync timers running, which
    // is the case under test: between them they must still report a new destination once.
    town->CreateOwnPlayer("Hero", 100, 42, "me", own->transform()->position(), true, false, 100);
    Run(0.3f);
    own = town->OwnMoveCtrl();
    ClearClicks();
    ASSERT_TRUE(town->OwnPlayerGoto({-6, 0, -6}));
    Run(3.1f);
    EXPECT_EQ(Clicks(), "sync -6.0 -6.0") << "two timers, one report";
    // The record is not cleared here, so the unchanged string shows that a second interval with
    // the same destination adds nothing.
    Run(3.1f);
    EXPECT_EQ(Clicks(), "sync -6.0 -6.0");
}

TEST_F(TownTest, ClickDispatchNamesEachHitByItsKind) {
    Own();
    town->CreatePet("Hero", 100, 42, {0, 0, -6}, false);
    town->CreateOtherPlayer("Hero", 100, 7, "seven", {4, 0, 0}, false, false, 100);
    town->CreatePet("Hero", 100, 7, {4, 0, 0}, false);
    town->CreateNPC("Hero", 100, 1, "guard", 100);
    Run(0.3f);
    RecordClicks();
    // The last number is the user or NPC id for characters other than the own player, which gives
    // -2. The ground gives -3, and a scene object gives its SceneObjEnum number. Lawn and Wall
    // have an empty text because they cause no click callback.
    struct Case {
        GameObject* obj;
        const char* want;
    } cases[] = {
        {town->FindNpc(1)->gameObject(), "true 0 Npc_1_doll 1"},
        {town->OwnMoveCtrl()->gameObject(), "true 4 OwnPlayer_doll -2"},
        {town->FindPet(42)->gameObject(), "true 5 Pet_42_doll 42"},
        {town->FindPlayer(7)->gameObject(), "true 6 OtherPlayer_7_doll 7"},
        {town->FindPet(7)->gameObject(), "true 7 Pet_7_doll 7"},
        {Obj("Ground"), "true 1 Ground -3"},
        {Obj("SceneObjs/AF_root/AF_Arena"), "true 3 AF_Arena 15"},
        {Obj("Lawn"), ""},
        {Obj("Wall"), ""},
    };
    // The end callback closes each dispatch, even one that reported nothing, so a row with an
    // empty text expects a bare "end" without the comma.
    for (const Case& c : cases) {
        ClearClicks();
        town->OnClickObjs({Hit(c.obj, 1.0f)});
        EXPECT_EQ(Clicks(), std::string(c.want) + (*c.want ? ", end" : "end")) << c.obj->name();
    }
    ClearClicks();
    town->OnClickObjs({Hit(Obj("SceneObjs/AF_root/AF_Arena"), 1.0f)});
    // These frames would be enough for a delayed action to show up: in the tap test below, a delay
    // of 0 arrives within two steps.
    Run(0.1f);
    EXPECT_EQ(Clicks(), "true 3 AF_Arena 15, end") << "a negative action delay gives no delayed click";
}

TEST_F(TownTest, ATapReportsEveryHitNearestFirstAndDelaysSceneObjectActions) {
    RecordClicks();
    TapAt({2, 1, -2});
    // A tap does not stop at its first hit: the building is reported, then the ground behind it,
    // with one "end" for the whole tap.
    EXPECT_EQ(Clicks(), "true 1 Building -3, true 1 Ground -3, end");

    ClearClicks();
    // Lets the guard interval of the previous tap run out. Without this wait the next tap would be
    // dropped, as the end of this test shows.
    Run(0.3f);
    TapAt({-3, 1, -9});
    EXPECT_EQ(Clicks(), "true 2 PF_Home 3, true 1 Ground -3, end");
    ClearClicks();
    // The check above found no delayed line, so even a delay of 0 is not carried out within the
    // dispatch itself. Two frames of 1/60 s are well beyond the 0.001 s timer.
    Step();
    Step();
    EXPECT_EQ(Clicks(), "delayed 2 PF_Home 3") << "a delay of 0 comes 0.001 s later";

    // The wall is skipped; the ground behind it is still reported.
    ClearClicks();
    Run(0.3f);
    TapAt({-2, 1, -2});
    EXPECT_EQ(Clicks(), "true 1 Ground -3, end");

    // Inside the guard interval a tap is dropped; without CanClick the guard still restarts.
    ClearClicks();
    TapAt({2, 1, -2});
    EXPECT_EQ(Clicks(), "");
    Run(0.3f);
    // The guard has run out after the 0.3 s, so only CanClick can refuse this tap. It restarts the
    // guard all the same, and the next tap, sent with CanClick on again, falls inside that new
    // interval.
    town->CanClick = false;
    TapAt({2, 1, -2});
    town->CanClick = true;
    TapAt({2, 1, -2});
    EXPECT_EQ(Clicks(), "") << "the ignored tap restarted the guard";
}

TEST_F(TownTest, TapsOverTheUIReachTheSceneOnlyInsideThePenetrationArea) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // The area reaches from the origin to 0.4 of the width and 0.8 of the height. (0.1, 0.1) lies
    // inside, 0.5 is too far across and 0.85 too far up. A tap that is not over the UI passes
    // anywhere, and one on a UI object is stopped even inside the area.
    struct Case {
        bool onUI, uiObject;
        engine::Vector2 at;
        bool passes;
    } cases[] = {
        {false, false, {0.9f * w, 0.9f * h}, true},
        {true, false, {0.5f * w, 0.1f * h}, false},
        {true, false, {0.1f * w, 0.1f * h}, true},
        {true, true, {0.1f * w, 0.1f * h}, false},
        {true, false, {0.1f * w, 0.85f * h}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scenes::TapPassesUI(c.onUI, c.uiObject, c.at, 0.4f, 0.8f), c.passes) << c.at.x << "," << c.at.y;
    }
}

TEST_F(TownTest, PansChangeTheCameraDistanceOnlyRightOfTheScreensLeftPartAfterAPadDrag) {
    Own();
    std::vector<engine::Vector2> starts;
    // The callback holds starts by reference, so the vector has to live as long as the drags that
    // fill it.
    town->SetPanLeftCallbackFunc(GameTownSceneControl::PanLeftFunc::From([&](engine::Vector2 p) { starts.push_back(p); }));
    // Plays one touch as six equal moves, one per frame, so the town sees a stroke and not a jump:
    // from 200 to 500 the finger moves 50 a frame. The two steps after the end give the town time
    // to handle the release.
    auto drag = [this](engine::Vector2 from, engine::Vector2 to) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, from);
        Step();
        for (int i = 1; i <= 6; ++i) {
            engine::Input::InjectTouch(0, engine::TouchPhase::Moved, from + (to - from) * (i / 6.0f));
            Step();
        }
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, to);
        Step();
        Step();
    };
    const float w = static_cast<float>(engine::Screen::width());
    // The value is static, so it gets a known start here. Finding 50 again after the first drag
    // then means that the drag changed nothing.
    HeadLookCamera::SetPatch_DistancePect(50.0f);
    drag({0.3f * w, 200}, {0.3f * w, 500});
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 50.0f) << "started on the left";
    ASSERT_FALSE(starts.empty());
    EXPECT_FLOAT_EQ(starts.front().x, 0.3f * w) << "the touch's start point";
    Run(0.3f);  // the short stroke also counted as a tap, which restarted the click guard
    // The same vertical stroke as before. Only the starting x differs, so the changed distance can
    // be put down to the side of the screen.
    drag({0.6f * w, 200}, {0.6f * w, 500});
    EXPECT_NE(HeadLookCamera::Patch_DistancePect(), 50.0f);
    EXPECT_FALSE(town->IsPadDragging()) << "cleared when the touch ends";
}

TEST_F(TownTest, AreasPickTheHighestLevelAndDriveTheirEffects) {
    PlayerMoveController* own = Own();
    auto* c1 = area1->gameObject()->GetComponent<engine::Collider>();
    auto* c3 = area3->gameObject()->GetComponent<engine::Collider>();
    // The area handlers are called directly, so neither walking nor physics is needed. While the
    // player is in both areas the configuration of area3 wins, and leaving area3 falls back to
    // area1, which is still on the list.
    own->EnterAreaFunc(c1);
    own->EnterAreaFunc(c3);
    ASSERT_EQ(town->AreaCameraConfigs().size(), 2u);
    EXPECT_EQ(follow->targetConfig(), area3->m_Config);
    own->ExitAreaFunc(c3);
    EXPECT_EQ(follow->targetConfig(), area1->m_Config);
    // Left before its start delay: the start still comes, and the stop after its own delay.
    own->ExitAreaFunc(c1);
    EXPECT_TRUE(town->AreaCameraConfigs().empty());
    EXPECT_NE(follow->targetConfig(), area1->m_Config);
    engine::Animator* fx = effect->m_EffectAnimator.get();
    // No frame has run since the player entered and left, so both delays count from here: start at
    // 0.5 s, stop at 0.75 s. The runs end at 0.4, 0.6, 0.8 and 0.85 s, which puts a check on
    // either side of each event.
    Run(0.4f);
    EXPECT_FALSE(fx->GetBool("Start")) << "the start waits 0.5 s";
    Run(0.2f);
    EXPECT_TRUE(fx->GetBool("Start"));
    EXPECT_TRUE(fx->GetCurrentAnimatorStateInfo(0).IsName("On"));
    Run(0.2f);
    EXPECT_FALSE(fx->GetBool("Start")) << "stopped 0.75 s after leaving";
    EXPECT_TRUE(fx->GetCurrentAnimatorStateInfo(0).IsName("Default"));
    Run(0.05f);
    EXPECT_FALSE(fx->GetBool("Stop")) << "cleared back in Default";
}

TEST_F(TownTest, AnNpcAnimationReturnsToIdleOnlyWhileTheNpcHoldsTheSameActor) {
    town->CreateNPC("Hero", 100, 1, "guard", 100);
    Run(0.3f);
    OrbitActorCtrl* actor = town->FindNpc(1)->PlayerDoll()->ActorCtrl();
    ASSERT_NE(actor, nullptr);
    town->LetNPCPlayAni(1, AnimType::WALK);
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::WALK));
    Run(1.0f);
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::IDLE));

    // Removed mid-animation and made again: the NPC now holds another actor, which the old
    // timer must leave alone.
    town->LetNPCPlayAni(1, AnimType::WALK);
    town->RemoveOneNpc(1);
    town->CreateNPC("Hero", 100, 1, "guard", 100);
    Run(0.2f);
    OrbitActorCtrl* next = town->FindNpc(1)->PlayerDoll()->ActorCtrl();
    ASSERT_NE(next, nullptr);
    // The whole case rests on this: if the new NPC had been given the same actor again, a return
    // to idle would be correct and the last check would mean nothing.
    ASSERT_NE(next, actor);
    // NONE makes a wrong return to idle visible. An actor left in its idle animation would look
    // the same whether or not the old timer had touched it.
    next->PlayAnim(AnimType::NONE);
    Run(1.0f);
    EXPECT_TRUE(next->IsPlayingAnim(AnimType::NONE)) << "the old actor's timer leaves the new one alone";
}

// Adds queries for the home door's animator state and a wait that measures time, so that the
// stages of entering the town and going home can be checked in order and by duration.
class TownSequenceTest : public TownTest {
protected:
    engine::Animator* Door() { return town->m_HomeDoorAnimator.get(); }
    bool DoorIn(const char* state) { return Door()->GetCurrentAnimatorStateInfo(0).IsName(state); }
    // Runs whole frames until the condition holds; the seconds it took.
    template <class F>
    float Until(F done, float limit = 10.0f) {
        // The condition is tested before the first step, so one that already holds gives 0. Time
        // is counted in whole frames of 1/60 s. If the condition never comes true the loop ends at
        // about the limit, 10 s by default, so a caller has to compare the returned time or check
        // the state afterwards.
        float t = 0.0f;
        while (!done() && t < limit) {
            Step();
            t += 1.0f / 60.0f;
        }
        return t;
    }
};

TEST_F(TownSequenceTest, TheFirstEntryFliesTheCameraThenLeavesTheHouse) {
    PlayerMoveController* own = Own();
    // Switched on beforehand so that the sequence can be seen turning it off for the walk and on
    // again at the end.
    own->SetIsJoyStickMode(true);
    int entered = 0;
    town->EnterTownWithFirstEnterTownAni(GameTownSceneControl::EnterTownFunc::From([&] { ++entered; }));
    EXPECT_FALSE(town->CanClick);
    EXPECT_FALSE(town->GetOwnPlayerObj()->activeSelf()) << "hidden for the flight";
    // The door leaving its Default state marks the end of the camera flight. The callback must not
    // have run by then.
    const float flight = Until([&] { return !DoorIn("Default"); });
    EXPECT_NEAR(flight, 1.0f, 0.1f) << "the door opens once Camera_02 has played out";
    EXPECT_EQ(entered, 0);
    // Each wait counts from the end of the one before. Clicks therefore return about 2 s after the
    // entry began, and the joystick, 2.4 s later, at about 4.4 s.
    const float out = Until([&] { return town->CanClick; });
    EXPECT_NEAR(out, 1.0f, 0.1f);
    EXPECT_TRUE(town->GetOwnPlayerObj()->activeSelf());
    EXPECT_LT((own->transform()->position() - Vector3(-8, 0, 6)).magnitude(), 0.6f) << "at the door";
    EXPECT_TRUE(town->IsLeaveHomeWalking());
    EXPECT_FALSE(own->IsJoyStickMode());
    // The obstacle is off while the player walks out through the doorway, and it is back once the
    // joystick works again.
    EXPECT_FALSE(town->HomeDoorObstacle()->activeSelf());
    EXPECT_EQ(entered, 1) << "Camera_03 (0.5 s) has played out";
    const float joystick = Until([&] { return own->IsJoyStickMode(); });
    EXPECT_NEAR(joystick, 2.4f, 0.1f);
    EXPECT_TRUE(town->HomeDoorObstacle()->activeSelf());
    EXPECT_FALSE(town->m_CameraMoveAnimator->enabled());
    EXPECT_TRUE(DoorIn("DoorOpen"));
    // The flag only starts the move. The door remains in the DoorOpen state after the flag is
    // cleared, so whether it stands open has to be read from the state.
    EXPECT_FALSE(Door()->GetBool("DoorOpen")) << "cleared after the state's length";
}

TEST_F(TownSequenceTest, LeavingHomeOpensTheDoorAtOnceAndThePetFollowsAfterTheWalk) {
    PlayerMoveController* own = Own();
    town->CreatePet("Hero", 100, 42, {0, 0, -6}, false);
    Run(0.3f);
    int entered = 0;
    town->EnterTownWithLeaveHomeAni(GameTownSceneControl::EnterTownFunc::From([&] { ++entered; }));
    EXPECT_FALSE(town->CanClick);
    // One frame is enough here, whereas the first entry opens the door only after a camera flight
    // of about 1 s.
    Step();
    EXPECT_TRUE(DoorIn("DoorOpen")) << "opened at once";
    EXPECT_EQ(town->m_CameraMoveAnimator->runtimeAnimatorController(), town->m_RuntimeAnimatorController.get());
    town->OpenHomeDoor();  // waiting or open: nothing more
    const float out = Until([&] { return town->CanClick; });
    EXPECT_NEAR(out, 1.0f, 0.05f);
    EXPECT_NEAR(own->transform()->eulerAngles().y, 180.0f, 10.0f) << "faces away from the door";
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(town->FindPet(42)->PetTarget(), nullptr);
    const float walk = Until([&] { return !town->IsLeaveHomeWalking(); });
    EXPECT_GT(walk, 0.5f);
    EXPECT_LT((own->transform()->position() - Vector3(-8, 0, -8)).magnitude(), 1.6f) << "at the born point";
    // The two runs enclose the delay of one second: at 0.9 s the pet still has no target, and by
    // 1.1 s it follows.
    Run(0.9f);
    EXPECT_EQ(town->FindPet(42)->PetTarget(), nullptr);
    Run(0.2f);
    EXPECT_EQ(town->FindPet(42)->PetTarget(), own->transform()) << "one second after arriving";
}

TEST_F(TownSequenceTest, TheDoorSoundsOnceForEachMoveAndSceneObjectsLoopTheirSounds) {
    auto* audio = AppFacade::Instance().AddManager<AudioManager>(ManagerName::AudioMgr);
    // Builds clips of 44100 x 3 samples at 44100 Hz, 3 s each, so no sound files are needed. The
    // length matters too: a door sound that does not loop is still playing when it is counted a
    // few frames later.
    audio->clipLoader = [](const std::string& path) { return engine::AudioClip::Create(path, 44100 * 3, 1, 44100); };
    // The arrays run in parallel: 235 is the door, played once, and 300 is the fountain, which
    // loops.
    ASSERT_TRUE(audio->LoadConfig(R"({"id":[235,300],"path":["door","fountain"],"volume":[1,1],"loop":[false,true]})"));
    // Counts the sources now playing a clip of this name, so two door sounds that overlap give 2.
    auto playing = [audio](const char* clip) {
        int n = 0;
        for (auto* source : audio->gameObject()->GetComponentsInChildren<engine::AudioSource>(true)) {
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name() == clip) ++n;
        }
        return n;
    };
    // A scene object whose configuration has a sound is listed when the town is enabled.
    auto* arena = Obj("SceneObjs/PF_root/PF_Arena")->AddComponent<HeadLookCameraConfigObj>();
    arena->m_Config->m_AudioID = 300;
    // The town was already enabled when the object got its sound, so it is switched off and on to
    // make it list its objects again.
    town->gameObject()->SetActive(false);
    town->gameObject()->SetActive(true);
    Own();
    EXPECT_EQ(playing("fountain"), 1) << "started with the own player";

    town->OpenHomeDoor();
    town->OpenHomeDoor();
    Step();
    EXPECT_EQ(playing("door"), 1) << "the second opening, still waiting for the state, does nothing";
    town->OpenHomeDoor();
    EXPECT_EQ(playing("door"), 1) << "standing open: nothing";
    town->Release();
    // The count of 2 is the opening sound, still running, plus the sound of the closing.
    EXPECT_EQ(playing("door"), 2) << "the release closes the open door";
    EXPECT_EQ(playing("fountain"), 0) << "and stops the scene-object sounds";
    // The manager was added to the application-wide facade, so it is taken out again to keep it
    // from reaching other tests.
    AppFacade::Instance().RemoveManager(ManagerName::AudioMgr);
}

TEST_F(TownSequenceTest, GoingHomeHidesThePlayerOnTimeAndClosesTheOpenDoor) {
    Own();
    town->CreatePet("Hero", 100, 42, {0, 0, -6}, false);
    Run(0.3f);
    // The pet has to be following before the trip, so that its missing target below can only come
    // from going home.
    town->SetPetFollowState(42, false);
    int home = 0;
    town->TryPlayGoHome(3.0f, GameTownSceneControl::EnterTownFunc::From([&] { ++home; }));
    EXPECT_FALSE(town->CanClick);
    EXPECT_TRUE(town->IsGoHomeWalking());
    EXPECT_EQ(town->FindPet(42)->PetTarget(), nullptr) << "sent to its spot";
    EXPECT_FLOAT_EQ(town->OwnMoveCtrl()->m_StopDistance, 0.0f);
    // The callback marks the end of the 3 s that were asked for. By then the player is hidden and
    // the walk is over, while the door gets a further 0.1 s to reach its closed state.
    const float t = Until([&] { return home > 0; });
    EXPECT_NEAR(t, 3.0f, 0.05f);
    EXPECT_FALSE(town->GetOwnPlayerObj()->activeSelf());
    EXPECT_FALSE(town->IsGoHomeWalking());
    Run(0.1f);
    EXPECT_TRUE(DoorIn("Default")) << "closed";
    EXPECT_FALSE(Door()->GetBool("DoorClose"));
}

TEST_F(TownSequenceTest, NoAnimationEntryOpensTheDoorAndPlaysNoCameraMove) {
    Own();
    town->EnterTownWithNoAni();
    // Without an entry sequence there is nothing to wait for, so clicks work at once, before any
    // frame has run. The door still needs some frames to open.
    EXPECT_TRUE(town->CanClick);
    EXPECT_TRUE(town->m_CameraMoveAnimator->GetBool("IsPlay") == false);
    Run(0.2f);
    EXPECT_TRUE(DoorIn("DoorOpen"));
    EXPECT_FALSE(town->IsCameraAniPlaying());
    town->OpenHomeDoor();  // standing open: nothing
    Run(1.0f);
    EXPECT_FALSE(Door()->GetBool("DoorOpen"));
    town->Release();
    Run(0.1f);
    EXPECT_TRUE(DoorIn("Default")) << "the release closes the door";
    EXPECT_TRUE(AudioManager::CameraModuleMode);
}

}  // namespace

namespace {

TEST_F(TownTest, TheScriptsSeeTheListedMembersAndDriveTheTown) {
    // Returns the names it cannot find, so a failed check lists exactly what is missing. Methods
    // are looked for in the class table and properties in its ".get" and ".set" tables. rawget
    // passes over metatables, so a member that is only inherited counts as absent.
    auto absent = [this](const std::string& table, const std::string& names) {
        return Eval("(function() local t, out = " + table + ", {} for _, n in ipairs({" + names +
                    "}) do local g, s = rawget(t, '.get'), rawget(t, '.set') if rawget(t, n) == nil and "
                    "not (g and g[n]) and not (s and s[n]) then out[#out + 1] = n end end "
                    "return table.concat(out, ' ') end)()");
    };
    EXPECT_EQ(absent("GameTownSceneControl",
                     "'GetInst','LoadSceneNode','SetCanHideObjShowState','GetSceneObjPos','GetSceneObj',"
                     "'GetSceneBubbleInfo','SetClickObjCallbackLuaFunc','ChangeGameObjectNameToSceneObjEnum',"
                     "'CreateGroundEffect','DeleteGroundEffect','ResetModelShadowCaster','CreateOwnPlayer',"
                     "'SetCanUseJoyStick','ReCreateOwnPlayer','ReCreatePet','ResetCameraTarget','CreatePet',"
                     "'SetOwnHeadWord','CreateOtherPlayer','SetOnePlayerHeadWord','GetOnePlayerPos','GetPetPos',"
                     "'GetPetObj','GetOwnPlayerPos','GetOwnPetPos','CreateNPC','SetOneNPCHeadWord','RemoveOneNpc',"
                     "'RemoveAllNpc','LetNPCPlayAni','OwnPlayerGoto','OwnPlayerGotoObj','SetOwnPlayerTargetObj',"
                     "'OnePlayerGoto','RemoveOnePlayer','RemoveOnePet','RemoveAllPlayer','RandomPoint',"
                     "'WorldToScreenPoint','SyncOwnPlayerPos','Release','EnterTownWithLeaveHomeAni',"
                     "'EnterTownWithFirstEnterTownAni','EnterTownWithNoAni','CameraAniState','SetAllDollShowState',"
                     "'SetNpcShowState','ModifyPlayerNickName','StopOwnPlayerWalk','SetHomeDoorObstacleState',"
                     "'TryPlayLeaveHome','TryPlayGoHome','SetOwnPlayerCanClick','GetOwnPlayerObj',"
                     "'SetSceneObjHeadLookCameraTarget','SetOwnPlayerCanRunState','GetHeadLookCameraYawAngle',"
                     "'AddExcludeOnUIModuleList','SetPanCheckMoveValue','SetJoyStickUIPenetrateArea',"
                     "'SetPanLeftCallbackFunc','AddHologramMaterial','RemoveHologramMaterial','SetLoadModelOkFunc',"
                     "'__eq','__tostring','PlayerMoveSpeed','MoveIsUseTimeDelta','MoveDisPerFrame',"
                     "'PlayerMoveAcceleration','PlayerMoveAniSpeed','m_fSyncPosTime','IsCanJoyStickUntilAutoGoto',"
                     "'CheckCameraCanViewLength','CheckCameraCanViewBound','OwnPlayerLeaveHomeDoorOpenTime',"
                     "'OwnPlayerLeaveHomeAniTime','ClickObjFunc','PanLeftCallback','CanClick','OwnPlayerObj','OwnPetObj'"),
              "");
    // Ordinary indexing follows the metatables that rawget passes over, so this check does see
    // what the base class provides.
    EXPECT_EQ(Eval("GameTownSceneControl.ReleaseAll ~= nil and GameGuildSceneControl.SetCDTimeCallback ~= nil and "
                   "GameHomeSceneControl.SetDelayTimeCallback ~= nil"),
              "true")
        << "the base's members are inherited";
    EXPECT_EQ(absent("GameHomeSceneControl",
                     "'GetInst','CreateHomePlayer','ResetModelShadowCaster','OnClickObjFunc','ReleaseObj',"
                     "'SetCanHideObjShowState','AddExcludeOnUIModuleList','__eq','__tostring','GetClickObjFun',"
                     "'ClickObjParam','isFirstEnterHome'"),
              "");
    EXPECT_EQ(absent("GameGuildSceneControl",
                     "'GetInst','AddExcludeOnUIModuleList','OnClickObjFunc','CreateOtherPlayer','OnePlayerGoto',"
                     "'RemoveOnePlayer','SetSceneObjPos','GetSceneObjPos','RandomPoint','RemoveAllPlayer',"
                     "'ModifyPlayerNickName','SetOnePlayerHeadWord','Release','SetPanLeftCallbackFunc',"
                     "'SetJoyStickUIPenetrateArea','__eq','__tostring','GetClickObjFun','ClickObjParam',"
                     "'PlayerMoveSpeed','PlayerMoveAcceleration','PlayerMoveAniSpeed','IsCanJoyStickUntilAutoGoto'"),
              "");

    // The load callback is set before the player is created, so that the model's arrival is
    // caught; "42:1" is the user id and the kind. select('#') counts a lookup's results, and the
    // extra brackets around the second lookup keep just its found flag, which together give "2
    // false". Positions cross as plain tables with x, y and z.
    lua->DoString(R"(
        town = GameTownSceneControl.GetInst()
        loaded = {}
        town:SetLoadModelOkFunc(function(id, kind) loaded[#loaded + 1] = id .. ':' .. tostring(kind) end)
        town:CreateOwnPlayer('Hero', 100, 42, 'me', {x = 0, y = 0, z = -6}, false, false, 100)
        found, value = town:ChangeGameObjectNameToSceneObjEnum('PF_Home')
        missing = select('#', town:GetSceneObjPos(4)) .. ' ' .. tostring((town:GetSceneObjPos(7)))
        ok, point = GameTownSceneControl.RandomPoint({x = 0, y = 0, z = 0})
        far = GameTownSceneControl.RandomPoint({x = 100, y = 0, z = 100}, 2)
        town.m_fSyncPosTime = 5
        GameHomeSceneControl.isFirstEnterHome = false
    )");
    Run(0.3f);
    EXPECT_EQ(Eval("table.concat(loaded, ' ')"), "42:1");
    EXPECT_EQ(Eval("found"), "true");
    EXPECT_EQ(Eval("value"), "3") << "an unregistered enumeration crosses as its number";
    EXPECT_EQ(Eval("missing"), "2 false");
    EXPECT_EQ(Eval("ok"), "true");
    EXPECT_EQ(Eval("far"), "false");
    EXPECT_FLOAT_EQ(town->m_fSyncPosTime, 5.0f);
    EXPECT_FALSE(GameHomeSceneControl::isFirstEnterHome);
    // This field is static, so it is set back to true to keep the script's change from carrying
    // over into other tests.
    GameHomeSceneControl::isFirstEnterHome = true;
    EXPECT_EQ(Eval("town.OwnPlayerObj == town.OwnPetObj and town.OwnPlayerObj ~= nil"), "true");
    // pcall turns a raised error into false. A missing argument, or nil in place of the town,
    // therefore has to end in a Lua error that a script can catch.
    EXPECT_EQ(Eval("pcall(town.CreateNPC, town, 'Hero', 100)"), "false") << "too few arguments";
    EXPECT_EQ(Eval("pcall(town.SetOwnPlayerCanClick, nil, true)"), "false");
}

}  // namespace

namespace {

TEST_F(TownTest, MarkersLooksShowStatesAndArrivals) {
    PlayerMoveController* own = Own();
    RecordClicks();
    // The ground marker comes from its pool and goes with the next click or the own player's stop.
    bool pooled = false;
    AppFramework::ResourceManager::LoadPrefabAsyncAndCreatePool("Ui_Arrow_02",
                                                                [&pooled](const AppFramework::LoadedObject&) { pooled = true; });
    // The pool is filled asynchronously, so up to 60 frames are allowed for it. CreateGroundEffect
    // is checked with no frame in between, so the marker's prefab has to be pooled by then.
    for (int i = 0; i < 60 && !pooled; ++i) Step();
    town->CreateGroundEffect({1, 0, 1});
    ASSERT_NE(town->GroundEffect(), nullptr);
    EXPECT_EQ(town->GroundEffect()->transform()->position(), Vector3(1, 0, 1));
    // rfind from position 0 tests for a prefix, so an instance name with something added after the
    // prefab's name also passes.
    EXPECT_EQ(town->GroundEffect()->gameObject()->name().rfind("Ui_Arrow_02", 0), 0u);
    town->OnClickObjs({Hit(Obj("Ground"), 1.0f)});
    EXPECT_EQ(town->GroundEffect(), nullptr);
    town->CreateGroundEffect({1, 0, 1});
    town->StopOwnPlayerWalk();
    EXPECT_EQ(town->GroundEffect(), nullptr);

    // Walking to a framed object: the camera takes its configuration and the scripts hear the arrival.
    ClearClicks();
    GameObject* homeSign = Obj("SceneObjs/PF_root/PF_Home");
    ASSERT_TRUE(town->OwnPlayerGotoObj(homeSign));
    Run(3.0f);
    EXPECT_EQ(Clicks(), "arrive PF_Home, sync -3.0 -9.0") << "and the new destination at the next report";
    EXPECT_EQ(follow->targetConfig(), homeSign->GetComponent<HeadLookCameraConfigObj>()->m_Config);
    // Calls the move-start handler by hand with the player's present position, so the camera's
    // return can be checked without a real walk.
    own->StartMoveFunc(own, own->transform()->position(), nullptr);
    EXPECT_NE(follow->targetConfig(), homeSign->GetComponent<HeadLookCameraConfigObj>()->m_Config)
        << "back on the player once it moves";

    // The hologram goes onto body renderers only, and only the last town hologram comes off.
    auto base = engine::Material::Create(engine::Shader::Find("Standard"));
    auto holo = engine::Material::Create(engine::Shader::Find("Standard"));
    holo->SetName("S_GT_Town_01");
    // The town is handed holo.get(), while holo itself holds the material until this test ends,
    // after the town has been destroyed.
    town->hologramMat = holo.get();
    GameObject* statue = GameObject::Create("Statue");
    GameObject* body = GameObject::Create("StatueBody");
    body->transform()->SetParent(statue->transform(), false);
    auto* bodyRenderer = body->AddComponent<engine::MeshRenderer>();
    auto* baseRenderer = statue->AddComponent<engine::MeshRenderer>();
    // The body starts with this hologram already on it. Adding makes {base, holo, holo}, and
    // removing has to return to {base, holo}: taking off all matches would leave only base.
    bodyRenderer->SetSharedMaterials({base.get(), holo.get()});
    baseRenderer->SetSharedMaterials({base.get()});
    town->AddHologramMaterial(statue);
    EXPECT_EQ(bodyRenderer->sharedMaterials(), (std::vector<engine::Material*>{base.get(), holo.get(), holo.get()}));
    EXPECT_EQ(baseRenderer->sharedMaterials().size(), 1u) << "not a body";
    town->RemoveHologramMaterial(statue);
    EXPECT_EQ(bodyRenderer->sharedMaterials(), (std::vector<engine::Material*>{base.get(), holo.get()}));
    // Null is passed on purpose: the call has to return without a crash.
    town->AddHologramMaterial(nullptr);

    // Shadows: the own player's model when it asked for one.
    town->ResetModelShadowCaster();
    EXPECT_EQ(ShadowProjector::Casters(), std::vector<GameObject*>{town->GetOwnPlayerObj()});

    // Hiding the town hides the hideable scene parts, the bubbles, clicks and every model, also one
    // that loads while hidden.
    town->m_CabHideSceneRoot = {Obj("Building")};
    town->SetCanHideObjShowState(false, false, false);
    EXPECT_FALSE(Obj("Building")->activeSelf());
    EXPECT_FALSE(town->CanClick);
    EXPECT_FALSE(BubbleInfo::UICanvas3DShown());
    EXPECT_FALSE(town->GetOwnPlayerObj()->activeSelf());
    town->CreateOtherPlayer("Hero", 100, 7, "seven", {4, 0, 0}, false, false, 100);
    Run(0.3f);
    // The player is made after the town was hidden, so its model has to take over that state as it
    // arrives. It is the model object that is inactive here, below the doll.
    EXPECT_FALSE(town->FindPlayer(7)->PlayerDoll()->ModelObj()->activeSelf());
    // The models come back but the building does not: with these flags the hideable scene parts
    // are left alone, whereas the call with false throughout hid them.
    town->SetCanHideObjShowState(true, true, true);
    EXPECT_FALSE(Obj("Building")->activeSelf()) << "kept as it was";
    EXPECT_TRUE(town->FindPlayer(7)->PlayerDoll()->ModelObj()->activeSelf());

    // The tutorial reaches the own player's agent through the world's install.
    world::InstallWorld();
    EXPECT_EQ(UiHooks::ownPlayerAgent(), town->OwnPlayerDC()->NavAgent());

    // Destroying the scene releases it: characters gone, the listener back with the camera.
    AudioManager::CameraModuleMode = false;
    engine::Object::Destroy(town->gameObject());
    // Destroy takes effect as a frame runs, so the checks on the released state need this step.
    Step();
    EXPECT_TRUE(AudioManager::CameraModuleMode);
    EXPECT_EQ(GameTownSceneControl::GetInst(), nullptr);
    EXPECT_TRUE(ShadowProjector::Casters().empty());
    // The hook stays installed after the town is gone, and it has to answer null instead of the
    // agent of a destroyed player.
    EXPECT_EQ(UiHooks::ownPlayerAgent(), nullptr);
}

}  // namespace
