#include "world/WorldInstall.h"

#include "core/CoreServices.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/core/UiHooks.h"
#include "world/characters/BubbleInfo.h"
#include "world/characters/DollControl.h"
#include "world/cameras/LerpMoveCamera.h"
#include "world/characters/PlayerMoveController.h"
#include "world/scenes/AdvChallengeCtrl.h"
#include "world/scenes/AdventureLevelCtrl.h"
#include "world/scenes/AdventureMapCtrl.h"
#include "world/scenes/AdventureSceneTest.h"
#include "world/scenes/GameGuildSceneControl.h"
#include "world/scenes/GameHomeSceneControl.h"
#include "world/scenes/GameTownSceneControl.h"
#include "world/scenes/GenericMapSceneCtrl.h"
#include "world/scenes/IsleDrawGizmosView.h"
#include "world/scenes/IsleOfConquestSceneControl.h"
#include "world/scenes/NodeRange.h"
#include "world/scenes/SceneCharCtrl.h"
#include "world/scenes/SceneDollBase.h"

namespace world {

void RegisterWorldComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DollControl>("DollControl")
        .Field("ModelName", &DollControl::ModelName)
        .Field("IsUpdate", &DollControl::IsUpdate)
        .Field("ModelScale", &DollControl::ModelScale)
        .Field("HPOffsetY", &DollControl::HPOffsetY);
    ComponentRegistry::Register<PlayerMoveController>("PlayerMoveController")
        .Field("PlayerID", &PlayerMoveController::PlayerID)
        .Field("m_MoveSpeed", &PlayerMoveController::m_MoveSpeed)
        .Field("m_MoveAcceleration", &PlayerMoveController::m_MoveAcceleration)
        .Field("m_StopDistance", &PlayerMoveController::m_StopDistance)
        .Field("m_MoveSoundName", &PlayerMoveController::m_MoveSoundName);
    ComponentRegistry::Register<BubbleInfo>("BubbleInfo")
        .Field("RotateSameCamera", &BubbleInfo::RotateSameCamera)
        .Field("IsAutoSize", &BubbleInfo::IsAutoSize)
        .Field("UIOffset", &BubbleInfo::UIOffset)
        .Field("UIRotation", &BubbleInfo::UIRotation)
        .Field("UIScale", &BubbleInfo::UIScale)
        .Field("CheckCameraCanViewLength", &BubbleInfo::CheckCameraCanViewLength)
        .Field("CheckCameraCanViewBound", &BubbleInfo::CheckCameraCanViewBound);
    ComponentRegistry::Register<SceneDollBase>("SceneDollBase");
    ComponentRegistry::Register<NodeRange>("NodeRange")
        .Field("m_RangeLength", &NodeRange::m_RangeLength)
        .Field("m_RangeLengthY", &NodeRange::m_RangeLengthY)
        .Field("m_RangeLengthZ", &NodeRange::m_RangeLengthZ);
    ComponentRegistry::Register<AdventureLevelCtrl>("AdventureLevelCtrl")
        .Field("SceneObj", &AdventureLevelCtrl::SceneObj)
        .Field("PlayerRoot", &AdventureLevelCtrl::PlayerRoot)
        .Field("EventRoot", &AdventureLevelCtrl::EventRoot)
        .Field("m_CameraPosLeftLimitObj", &AdventureLevelCtrl::m_CameraPosLeftLimitObj)
        .Field("m_CameraPosRightLimitObj", &AdventureLevelCtrl::m_CameraPosRightLimitObj)
        .Field("m_CameraPosOffset", &AdventureLevelCtrl::m_CameraPosOffset)
        .Field("m_CameraRot", &AdventureLevelCtrl::m_CameraRot)
        .Field("PlayerMoveSpeed", &AdventureLevelCtrl::PlayerMoveSpeed)
        .Field("PetMoveSpeed", &AdventureLevelCtrl::PetMoveSpeed)
        .Field("NodeMoveSpeed", &AdventureLevelCtrl::NodeMoveSpeed);
    ComponentRegistry::Register<AdventureMapCtrl>("AdventureMapCtrl")
        .Field("IsCanMoveCamera", &AdventureMapCtrl::IsCanMoveCamera)
        .Field("m_PanScale", &AdventureMapCtrl::m_PanScale)
        .Field("m_LerpSpeed", &AdventureMapCtrl::m_LerpSpeed);
    ComponentRegistry::Register<DungeonMapPect>("DungeonMapPect").Field("m_AreaPect", &DungeonMapPect::m_AreaPect);
    ComponentRegistry::Register<AdvChallengeCtrl>("AdvChallengeCtrl")
        .Field("m_kMapCtrl", &AdvChallengeCtrl::m_kMapCtrl)
        .Field("m_kMapFuncEnter", &AdvChallengeCtrl::m_kMapFuncEnter)
        .Field("m_kBossAnchors", &AdvChallengeCtrl::m_kBossAnchors)
        .Field("m_kCamLerp", &AdvChallengeCtrl::m_kCamLerp);
    ComponentRegistry::Register<IsleDrawGizmosView>("IsleDrawGizmosView");
    ComponentRegistry::Register<IsleOfConquestSceneControl>("IsleOfConquestSceneControl")
        .Field("m_dollRoot", &IsleOfConquestSceneControl::m_dollRoot)
        .Field("WalkSpeed", &IsleOfConquestSceneControl::WalkSpeed)
        .Field("DragSpeed", &IsleOfConquestSceneControl::DragSpeed);
    ComponentRegistry::Register<AdventureSceneTest>("AdventureSceneTest")
        .Field("AreaID", &AdventureSceneTest::AreaID)
        .Field("CloneID", &AdventureSceneTest::CloneID)
        .Field("ActorIDMin", &AdventureSceneTest::ActorIDMin)
        .Field("ActorIDMax", &AdventureSceneTest::ActorIDMax)
        .Field("YOffset", &AdventureSceneTest::YOffset)
        .Field("NeedMask", &AdventureSceneTest::NeedMask)
        .Field("BossShow", &AdventureSceneTest::BossShow)
        .Field("ModelMove", &AdventureSceneTest::ModelMove);
    ComponentRegistry::Register<GenericMapSceneCtrl>("GenericMapSceneCtrl")
        .Field("ModelRoot", &GenericMapSceneCtrl::ModelRoot)
        .Field("_PointLB", &GenericMapSceneCtrl::_PointLB)
        .Field("_PointRT", &GenericMapSceneCtrl::_PointRT);
    ComponentRegistry::Register<SceneCharCtrl>("SceneCharCtrl").Field("BubbleUIOffset", &SceneCharCtrl::BubbleUIOffset);
    ComponentRegistry::Register<GameTownSceneControl>("GameTownSceneControl")
        .Field("PlayerMoveSpeed", &GameTownSceneControl::PlayerMoveSpeed)
        .Field("PlayerMoveAcceleration", &GameTownSceneControl::PlayerMoveAcceleration)
        .Field("m_fSyncPosTime", &GameTownSceneControl::m_fSyncPosTime)
        .Field("CheckCameraCanViewLength", &GameTownSceneControl::CheckCameraCanViewLength)
        .Field("OwnPlayerLeaveHomeDoorOpenTime", &GameTownSceneControl::OwnPlayerLeaveHomeDoorOpenTime)
        .Field("OwnPlayerLeaveHomeAniTime", &GameTownSceneControl::OwnPlayerLeaveHomeAniTime)
        .Field("m_OwnHeroRoot", &GameTownSceneControl::m_OwnHeroRoot)
        .Field("m_OtherHeroRoot", &GameTownSceneControl::m_OtherHeroRoot)
        .Field("m_SceneObjsRoot", &GameTownSceneControl::m_SceneObjsRoot);
    ComponentRegistry::Register<GameHomeSceneControl>("GameHomeSceneControl");
    ComponentRegistry::Register<GameGuildSceneControl>("GameGuildSceneControl")
        .Field("PlayerMoveSpeed", &GameGuildSceneControl::PlayerMoveSpeed)
        .Field("PlayerMoveAcceleration", &GameGuildSceneControl::PlayerMoveAcceleration);
    ComponentRegistry::Register<AreaEffectConfigObj>("AreaEffectConfigObj");
}

void InstallWorld() {
    RegisterWorldComponents();
    UiHooks::setUICanvas3DObjShow = [](bool show) { BubbleInfo::SetUICanvas3DObjShow(show); };
    UiHooks::setFirstEnterHome = [](bool value) { GameHomeSceneControl::isFirstEnterHome = value; };
    // The tutorial's guidance walks from the own player's doll in the town.
    UiHooks::ownPlayerAgent = []() -> engine::NavMeshAgent* {
        GameTownSceneControl* town = GameTownSceneControl::GetInst();
        if (town == nullptr || town->GetOwnPlayerObj() == nullptr) return nullptr;
        DollControl* doll = town->OwnPlayerDC();
        return doll != nullptr ? doll->NavAgent() : nullptr;
    };
    // The scripts' helper asks for the social scenes by these names.
    auto& services = AppFramework::CoreServices::Get();
    auto previous = services.singleton;
    services.singleton = [previous](std::string_view name) -> engine::Object* {
        if (name == "GameTownSceneControl") return GameTownSceneControl::GetInst();
        if (name == "HomeSceneControl") return GameHomeSceneControl::GetInst();
        if (name == "GuildSceneControl") return GameGuildSceneControl::GetInst();
        return previous ? previous(name) : nullptr;
    };
}

}  // namespace world
