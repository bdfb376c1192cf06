// The adventure and map tables the scripts see: their members and kinds, and calls from a script.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "world/scenes/AdvChallengeCtrl.h"
#include "world/scenes/AdventureLevelCtrl.h"
#include "world/scenes/AdventureMapCtrl.h"
#include "world/scenes/GenericMapSceneCtrl.h"
#include "world/scenes/IsleOfConquestSceneControl.h"
#include "world/scenes/NodeRange.h"
#include "world/testing/TestSupport.h"

namespace {

using engine::GameObject;

// The scripts in these tests leave their results in Lua globals, since locals end with the chunk.
// Eval reads them back as text, which is why numbers and booleans are compared with strings.
class AdventureApiTest : public worldtest::WorldFixture {
protected:
    // Names the table lacks: functions are its raw fields, variables sit in its getter or setter list.
    std::string Absent(const std::string& table, const std::string& names) {
        // Builds a function expression that is called on the spot, with the names spliced in as a
        // quoted, comma-separated list. rawget passes over metatables, so a member that is merely
        // inherited counts as absent and an unknown name gives nil. For AdvChallengeCtrl,
        // "'Focus','Nope'" would give "Nope" if only Focus is bound.
        return Eval("(function() local t, out = " + table + ", {} for _, n in ipairs({" + names +
                    "}) do local g, s = rawget(t, '.get'), rawget(t, '.set') if rawget(t, n) == nil and "
                    "not (g and g[n]) and not (s and s[n]) then out[#out + 1] = n end end "
                    "return table.concat(out, ' ') end)()");
    }
};

// Absent accepts a name found in any of the three places. Whether a variable can be read or
// written is pinned down only for the two members checked after the loop.
TEST_F(AdventureApiTest, EveryListedMemberExistsWithItsKind) {
    struct Case {
        const char* table;
        const char* names;
    } cases[] = {
        {"AdventureLevelCtrl",
         "'SetUseSubCamera','ResetCameraPos','InitLevel','AddCameraLayerNames','SetSwitchScreenParam','DoSwitchScreen',"
         "'SetSwitchScreenBlackBGShow','SetSwitchScreenPrefabName','ReleaseSwitchScreen','ResetAll',"
         "'SetUpdateCameraPosState','CreateOwnPlayer','SetOwePlayerStopDistance','SetOwnPlayerCanRunState',"
         "'SetCanUseJoyStick','CreatePet','RandomPoint','LoadNode','NodeChangeModel','SetNodeShowState',"
         "'LetNodeStopMove','LetNodeCanMove','LetNodeStartMonsterEvent','CallNodeStartMonsterEvent','NodeDie',"
         "'NodeMonsterMoveToPlayer','GetNodeObj','GetNodeModelObj','SetNodeModelCustomPosRot','RemoveNode',"
         "'SetAllNodeObjShowState','SetEventRangeFunc','GetSubCamera','GetUICamera','LetNpcRandomWalk',"
         "'LetNpcFaceToPlayer','LetPlayerFaceToNpc','DelayCallLuaFunction','OwnPlayerPlayAnim','SetOwnPlayerShowState',"
         "'SetOwnPlayerCustomPosRot','SetCameraPosLimit','SetCameraPosLeftLimit','SetCameraPosRightLimit',"
         "'SetCameraPosLeftLimitObj','SetCameraPosRightLimitObj','ResetLastOkCameraPos','AddExcludeOnUIModuleList',"
         "'SetPanCheckMoveValue','SetPanLeftCallbackFunc','SetTapCallbackFunc','LetOwnPlayerAutoGoTo',"
         "'StopOwnPlayerAutoGoTo','GetOwnActorCtrl','GetOwnPetActorCtrl','GetNodeActorCtrl','__eq','__tostring',"
         "'m_MainCameraOrginPos','m_CameraAndPlayerOffset','SceneObj','PlayerRoot','EventRoot','PlayerMoveObj',"
         "'PlayerPetMoveObj','PlayerModelObj','PlayerPetModelObj','m_CameraPosOffset','m_CameraRot',"
         "'m_CameraOriginPos','PlayerMoveSpeed','MoveIsUseTimeDelta','MoveDisPerFrame','PetMoveIsUseTimeDelta',"
         "'PetMoveDisPerFrame','PetMoveSpeed','IsPetUseJoystickMode','PlayerMoveAcceleration','PlayerMoveAniSpeed',"
         "'OffsetOfDesAndMaster','OffsetOfPetAndMaster','NpcForwardHalfAngle','IsCanJoyStickUntilAutoGoto',"
         "'NodeMoveSpeed','NodeMoveAcceleration','PanLeftCallback','CanClick'"},
        {"NodeRange",
         "'RemoveCollider','ReCreateCollider','SetRangeType','SetRangeLength','GetRangeLength','SetForwardAngle',"
         "'__eq','__tostring','m_Color','m_fForwardAngle'"},
        {"AdventureMapCtrl", "'InitCallback','GetCurrentCamPosAndRot','__eq','__tostring','IsCanMoveCamera','CurvePect'"},
        {"DungeonMapPect", "'__eq','__tostring','AreaPect'"},
        {"AdvChallengeCtrl", "'Focus','Back','Reset','GetBossAnchor','__eq','__tostring','LuaSelf','TapAction','EnableCtrl'"},
        {"GenericMapSceneCtrl", "'SetRayActions','__eq','__tostring','CameraCtrl','ModelRoot'"},
        {"IsleOfConquestSceneControl",
         "'Clear','CreatePlayer','MovePlayer','PlayPlayerAnime','IsInFrustum','SetPointerRot','Lua_InitSceneBound',"
         "'Lua_GetRandomHeight','Lua_CameraFollowTarget','Lua_RegisterGestureEventHandlers',"
         "'Lua_ClearGestureEventHandlers','__eq','__tostring','Instance','UpdateFun','UiCamera'"},
    };
    // An empty result means nothing is absent. A failure prints the absent names together with
    // their table, and the loop goes on to the next one.
    for (const auto& c : cases) EXPECT_EQ(Absent(c.table, c.names), "") << c.table;
    // Looks into both lists by hand, because Absent would be satisfied with either.
    EXPECT_EQ(Eval("rawget(AdvChallengeCtrl, '.get').EnableCtrl == nil and rawget(AdvChallengeCtrl, '.set').EnableCtrl ~= nil"),
              "true")
        << "EnableCtrl is set only";
    // A table with no setter list at all also passes: the first half is then true and the second,
    // which would index nil, is not evaluated.
    EXPECT_EQ(Eval("rawget(DungeonMapPect, '.set') == nil or rawget(DungeonMapPect, '.set').AreaPect == nil"), "true")
        << "AreaPect is read only";
}

// Values cross the binding both ways: the script reads what C++ set on the area, and C++ reads
// what the script set on the node and the map.
TEST_F(AdventureApiTest, ScriptsConfigureTheNodesAndReadTheMaps) {
    GameObject* node = GameObject::Create("Node_3");
    // The negative x scale mirrors the node. With a length of 6 the expected radius is 1.5, which
    // at scale 2 spans 3 units, half the length; the sign must not reach the radius.
    node->transform()->SetLocalScale({-2, 2, 2});
    node->AddComponent<NodeRange>();
    auto* pect = GameObject::Create("Area")->AddComponent<DungeonMapPect>();
    // 0.25 is exact in binary, so it reads back as "0.25" with no rounding digits.
    pect->m_AreaPect = 0.25f;
    GameObject::Create("Map")->AddComponent<GenericMapSceneCtrl>();
    // The camera control is created by the script, assigned to the map and read back, and only
    // then are the ray actions set. The write to AreaPect sits inside pcall, so its error becomes
    // a value instead of ending the chunk.
    lua->DoString(R"(
        local node = OrbitEngine.GameObject.Find('Node_3'):GetComponent(NodeRange)
        node:SetRangeLength(6, 0, 0)
        node:SetForwardAngle(45)
        length = node:GetRangeLength()
        angle = node.m_fForwardAngle
        area = OrbitEngine.GameObject.Find('Area'):GetComponent(DungeonMapPect).AreaPect
        local map = OrbitEngine.GameObject.Find('Map'):GetComponent(GenericMapSceneCtrl)
        shared = MapCameraCtrl.New()
        map.CameraCtrl = shared
        same = map.CameraCtrl == shared
        map:SetRayActions(function(o) end, function(x, z) end)
        readOnly = pcall(function() OrbitEngine.GameObject.Find('Area'):GetComponent(DungeonMapPect).AreaPect = 1 end)
    )");
    auto* sphere = node->GetComponent<engine::SphereCollider>();
    // Stops the test here if the script's SetRangeLength call left no collider, as the next line
    // dereferences it.
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->radius(), 1.5f) << "mirrored: a positive radius";
    EXPECT_EQ(Eval("length"), "6");
    EXPECT_EQ(Eval("angle"), "45");
    EXPECT_EQ(Eval("area"), "0.25");
    EXPECT_EQ(Eval("same"), "true");
    // False is pcall's first result: the assignment raised an error.
    EXPECT_EQ(Eval("readOnly"), "false");
    auto* map = GameObject::Find("Map")->GetComponent<GenericMapSceneCtrl>();
    ASSERT_NE(map->CameraCtrl, nullptr);
    // SetRayActions was given two functions, and they are expected on the control the script
    // assigned, one for taps and one for pans.
    EXPECT_TRUE(static_cast<bool>(map->CameraCtrl->OnTapAction));
    EXPECT_TRUE(static_cast<bool>(map->CameraCtrl->OnPanAction));
}

// No own player is created here, so the calls that need one must come back as Lua errors that a
// script can catch.
TEST_F(AdventureApiTest, TheLevelFromAScriptAndItsCallerErrors) {
    GameObject::Create("Level")->AddComponent<AdventureLevelCtrl>();
    // pcall takes the method as a plain function, so level is passed again as its first argument.
    // select(2, ...) drops the success flag and keeps the message. The remaining calls are
    // unprotected and have to return normally.
    lua->DoString(R"(
        local level = OrbitEngine.GameObject.Find('Level'):GetComponent(AdventureLevelCtrl)
        petError = select(2, pcall(level.CreatePet, level, 'Hero', 100, 1, {x = 0, y = 0, z = 0}, false))
        joyOk = pcall(level.SetCanUseJoyStick, level, true)
        found, point = level:RandomPoint({x = 100, y = 0, z = 100}, 4, nil)
        started, there = level:NodeMonsterMoveToPlayer(3, false)
        level.PlayerMoveSpeed = 5
        fired = 0
        level:DelayCallLuaFunction(0, function() fired = fired + 1 end)
    )");
    // Gives the call with zero delay a frame to run in; the count of 1 below also shows that it
    // ran just once.
    Step();
    // Searches within the message, since Lua may put a source position in front of it.
    EXPECT_NE(Eval("petError").find("the own player must be created first"), std::string::npos);
    EXPECT_EQ(Eval("joyOk"), "false");
    // A failed search returns two values, false and a point, so a script can use the point without
    // a nil check.
    EXPECT_EQ(Eval("found"), "false");
    EXPECT_EQ(Eval("point.x"), "100") << "the centre back";
    EXPECT_EQ(Eval("started"), "false");
    EXPECT_EQ(Eval("there"), "false");
    EXPECT_EQ(Eval("fired"), "1");
    // The script's assignment has to reach the C++ field itself, not just a value kept on the Lua
    // side.
    EXPECT_FLOAT_EQ(GameObject::Find("Level")->GetComponent<AdventureLevelCtrl>()->PlayerMoveSpeed, 5.0f);
}

// Four numbers are accepted as an outline and three are refused with an error that pcall catches.
// The script reaches the component through the static Instance, not by looking up its object.
TEST_F(AdventureApiTest, TheIsleFromAScriptAndAnOddOutlineFailsThere) {
    auto* isle = GameObject::Create("Isle")->AddComponent<IsleOfConquestSceneControl>();
    // No player 3 has been created, yet both forms of PlayPlayerAnime, with and without the last
    // argument, must return quietly. An error there would end the chunk before height is set.
    lua->DoString(R"(
        local isle = IsleOfConquestSceneControl.Instance
        found = isle ~= nil
        IsleOfConquestSceneControl.Lua_InitSceneBound({-4, 0, 4, 10})
        odd = pcall(IsleOfConquestSceneControl.Lua_InitSceneBound, {1, 2, 3})
        frames = 0
        isle.UpdateFun = function() frames = frames + 1 end
        isle:PlayPlayerAnime(3, AnimType.IDLE)
        isle:PlayPlayerAnime(3, AnimType.IDLE, true)
        height = IsleOfConquestSceneControl.Lua_GetRandomHeight()
    )");
    Step();
    EXPECT_EQ(Eval("found"), "true");
    EXPECT_EQ(Eval("odd"), "false");
    // UpdateFun was set by the script before the single Step, so one call is expected.
    EXPECT_EQ(Eval("frames"), "1");
    EXPECT_EQ(Eval("height"), "0");
    // Checked first because the next line dereferences the optional.
    ASSERT_TRUE(isle->m_boundOutline.has_value());
    // The refused call came after the good one, so the stored outline must still be the first four
    // numbers, whole and in order.
    EXPECT_EQ(*isle->m_boundOutline, (std::vector<float>{-4, 0, 4, 10})) << "the odd one kept nothing";
}

}  // namespace
