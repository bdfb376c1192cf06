/*
 * Makes the world's component classes known to the component registry by name, then connects the
 * world to code that reaches it only through hooks. InstallWorld is the entry: it runs
 * RegisterWorldComponents, which in turn runs RegisterSceneControllers, and afterwards fills the
 * UiHooks entries and wraps the singleton lookup in CoreServices. Registration pairs a string with
 * a member pointer or with a getter and setter, so a value stored under that string finds its way
 * into the object. The hooks hold no scene objects; they ask for the current instance whenever
 * they are called.
 */
#include "world/WorldInstall.h"

#include <string>

#include "core/CoreServices.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/core/UiHooks.h"
#include "world/RegistryRecords.h"
#include "world/cameras/HeadLookCamera.h"
#include "world/cameras/MapCameraCtrl.h"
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

namespace {

// The tap limits and the screen area where taps over the UI still reach the town or guild scene.
template <class T>
engine::ComponentRegistry::Builder<T>& TapSettings(engine::ComponentRegistry::Builder<T>& b) {
    // Works for a class T that has these five members under these names; another T fails to
    // compile. The builder comes in and goes out by reference, so the fields land in the caller's
    // builder and the caller can go on chaining from the result.
    return b.Field("m_TapMaxTime", &T::m_TapMaxTime)
        .Field("m_TapMaxMoveCm", &T::m_TapMaxMoveCm)
        .Field("m_PenetrateAreaWidth", &T::m_PenetrateAreaWidth)
        .Field("m_PenetrateAreaHeight", &T::m_PenetrateAreaHeight)
        .Field("m_PadDragThreshold", &T::m_PadDragThreshold);
}

// The scene controllers after the base they derive from, so each takes its base's fields.
void RegisterSceneControllers() {
    using engine::ComponentRegistry;
    // Has no fields of its own here, but must come first because the controllers below name it as
    // their base.
    ComponentRegistry::Register<SceneDollBase>("SceneDollBase");
    // Its tap limits are registered as m_TapMaxDuration and m_TapMaxMovement, not under the names
    // TapSettings uses, so that helper does not fit this class.
    ComponentRegistry::Register<AdventureLevelCtrl, SceneDollBase>("AdventureLevelCtrl")
        .Field("m_CameraAndPlayerOffset", &AdventureLevelCtrl::m_CameraAndPlayerOffset)
        .Field("SceneObj", &AdventureLevelCtrl::SceneObj)
        .Field("PlayerRoot", &AdventureLevelCtrl::PlayerRoot)
        .Field("EventRoot", &AdventureLevelCtrl::EventRoot)
        .Field("m_UseSubCamera", &AdventureLevelCtrl::m_UseSubCamera)
        .Field("m_CameraLayerNames", &AdventureLevelCtrl::m_CameraLayerNames)
        .Field("m_CameraPosLeftLimit", &AdventureLevelCtrl::m_CameraPosLeftLimit)
        .Field("m_CameraPosRightLimit", &AdventureLevelCtrl::m_CameraPosRightLimit)
        .Field("m_CameraPosLeftLimitObj", &AdventureLevelCtrl::m_CameraPosLeftLimitObj)
        .Field("m_CameraPosRightLimitObj", &AdventureLevelCtrl::m_CameraPosRightLimitObj)
        .Field("m_CameraPosOffset", &AdventureLevelCtrl::m_CameraPosOffset)
        .Field("m_CameraRot", &AdventureLevelCtrl::m_CameraRot)
        .Field("m_UpdateCameraPos", &AdventureLevelCtrl::m_UpdateCameraPos)
        .Field("PlayerMoveSpeed", &AdventureLevelCtrl::PlayerMoveSpeed)
        .Field("MoveIsUseTimeDelta", &AdventureLevelCtrl::MoveIsUseTimeDelta)
        .Field("MoveDisPerFrame", &AdventureLevelCtrl::MoveDisPerFrame)
        .Field("PetMoveIsUseTimeDelta", &AdventureLevelCtrl::PetMoveIsUseTimeDelta)
        .Field("PetMoveDisPerFrame", &AdventureLevelCtrl::PetMoveDisPerFrame)
        .Field("PetMoveSpeed", &AdventureLevelCtrl::PetMoveSpeed)
        .Field("IsPetUseJoystickMode", &AdventureLevelCtrl::IsPetUseJoystickMode)
        .Field("PlayerMoveAcceleration", &AdventureLevelCtrl::PlayerMoveAcceleration)
        .Field("PlayerMoveAniSpeed", &AdventureLevelCtrl::PlayerMoveAniSpeed)
        .Field("OffsetOfDesAndMaster", &AdventureLevelCtrl::OffsetOfDesAndMaster)
        .Field("OffsetOfPetAndMaster", &AdventureLevelCtrl::OffsetOfPetAndMaster)
        .Field("NpcForwardHalfAngle", &AdventureLevelCtrl::NpcForwardHalfAngle)
        .Field("IsCanJoyStickUntilAutoGoto", &AdventureLevelCtrl::IsCanJoyStickUntilAutoGoto)
        .Field("NodeMoveSpeed", &AdventureLevelCtrl::NodeMoveSpeed)
        .Field("NodeMoveAcceleration", &AdventureLevelCtrl::NodeMoveAcceleration)
        .Field("m_TapMaxDuration", &AdventureLevelCtrl::m_TapMaxDuration)
        .Field("m_TapMaxMovement", &AdventureLevelCtrl::m_TapMaxMovement)
        .Field("m_PanCheckMoveValue", &AdventureLevelCtrl::m_PanCheckMoveValue)
        .Field("CanClick", &AdventureLevelCtrl::CanClick);
    // Stands between its base and IsleOfConquestSceneControl, which names it as base; moving it
    // below that call would break the base-first order.
    ComponentRegistry::Register<SceneCharCtrl, SceneDollBase>("SceneCharCtrl")
        .Field("BubbleUIOffset", &SceneCharCtrl::BubbleUIOffset);
    // Two levels deep: it takes BubbleUIOffset from SceneCharCtrl, which itself builds on
    // SceneDollBase. Only the fields it adds are listed, so BubbleUIOffset must not be repeated
    // here.
    ComponentRegistry::Register<IsleOfConquestSceneControl, SceneCharCtrl>("IsleOfConquestSceneControl")
        .Field("m_dollRoot", &IsleOfConquestSceneControl::m_dollRoot)
        .Field("WalkSpeed", &IsleOfConquestSceneControl::WalkSpeed)
        .Field("DragSpeed", &IsleOfConquestSceneControl::DragSpeed)
        .Field("RandomHeightList", &IsleOfConquestSceneControl::RandomHeightList);
    using Town = GameTownSceneControl;
    // The builder is kept in a named variable because TapSettings takes a non-const reference,
    // which cannot bind to a temporary.
    auto town = ComponentRegistry::Register<Town, SceneDollBase>("GameTownSceneControl");
    // Several strings here, such as PlayerMoveSpeed and CanClick, are also used by
    // AdventureLevelCtrl. They do not clash, as each belongs to the class whose builder receives
    // it.
    town.Field("m_OwnHeroRoot", &Town::m_OwnHeroRoot)
        .Field("m_OtherHeroRoot", &Town::m_OtherHeroRoot)
        .Field("m_SceneObjsRoot", &Town::m_SceneObjsRoot)
        .Field("PlayerMoveSpeed", &Town::PlayerMoveSpeed)
        .Field("PlayerMoveAcceleration", &Town::PlayerMoveAcceleration)
        .Field("MoveIsUseTimeDelta", &Town::MoveIsUseTimeDelta)
        .Field("MoveDisPerFrame", &Town::MoveDisPerFrame)
        .Field("PlayerMoveAniSpeed", &Town::PlayerMoveAniSpeed)
        .Field("OffsetOfDesAndMaster", &Town::OffsetOfDesAndMaster)
        .Field("OffsetOfPetAndMaster", &Town::OffsetOfPetAndMaster)
        .Field("m_fSyncPosTime", &Town::m_fSyncPosTime)
        .Field("IsCanJoyStickUntilAutoGoto", &Town::IsCanJoyStickUntilAutoGoto)
        .Field("CheckCameraCanViewLength", &Town::CheckCameraCanViewLength)
        .Field("CheckCameraCanViewBound", &Town::CheckCameraCanViewBound)
        .Field("m_CabHideSceneRoot", &Town::m_CabHideSceneRoot)
        .Field("hologramMat", &Town::hologramMat)
        .Field("m_IsDollShow", &Town::m_IsDollShow)
        .Field("m_IsOwnPlayerNeedShadow", &Town::m_IsOwnPlayerNeedShadow)
        .Field("m_IsOwnPetNeedShadow", &Town::m_IsOwnPetNeedShadow)
        .Field("CanClick", &Town::CanClick);
    // The chain continues on the reference TapSettings returns, so the animator and door fields
    // below still go to the town's builder.
    TapSettings(town)
        .Field("m_CameraMoveAnimator", &Town::m_CameraMoveAnimator)
        .Property(
            "m_RuntimeAnimatorController",
            [](const Town& t) { return records::AsRef(t.m_RuntimeAnimatorController); },
            [](Town& t, const engine::Ref<engine::RuntimeAnimatorController>& r) {
                // Reading goes through AsRef and writing through SetRef, so the registry deals in
                // an engine::Ref and the member is never handed out directly. The two must stay a
                // matching pair, or a value written would not read back the same.
                records::SetRef(t.m_RuntimeAnimatorController, r);
            })
        .Field("m_HomeDoorAnimator", &Town::m_HomeDoorAnimator)
        .Field("OwnPlayerLeaveHomeDoorOpenTime", &Town::OwnPlayerLeaveHomeDoorOpenTime)
        .Field("OwnPlayerLeaveHomeAniTime", &Town::OwnPlayerLeaveHomeAniTime);
    // Registers the two tap limits by hand instead of calling TapSettings, which would also need
    // the penetrate area and the pad drag threshold.
    ComponentRegistry::Register<GameHomeSceneControl, SceneDollBase>("GameHomeSceneControl")
        .Field("m_OwnHeroRoot", &GameHomeSceneControl::m_OwnHeroRoot)
        .Field("m_SceneObjsRoot", &GameHomeSceneControl::m_SceneObjsRoot)
        .Field("m_TapMaxTime", &GameHomeSceneControl::m_TapMaxTime)
        .Field("m_TapMaxMoveCm", &GameHomeSceneControl::m_TapMaxMoveCm);
    using Guild = GameGuildSceneControl;
    // Named for the same reason as the town's builder: TapSettings needs an lvalue.
    auto guild = ComponentRegistry::Register<Guild, SceneDollBase>("GameGuildSceneControl");
    guild.Field("m_OtherHeroRoot", &Guild::m_OtherHeroRoot)
        .Field("PlayerMoveSpeed", &Guild::PlayerMoveSpeed)
        .Field("PlayerMoveAcceleration", &Guild::PlayerMoveAcceleration)
        .Field("PlayerMoveAniSpeed", &Guild::PlayerMoveAniSpeed)
        .Field("IsCanJoyStickUntilAutoGoto", &Guild::IsCanJoyStickUntilAutoGoto);
    // The returned reference can be dropped because the fields were added to guild itself and
    // nothing more is chained.
    TapSettings(guild);
}

}  // namespace

// The strings are the names that templates and scenes use, and they are independent of the C++
// identifiers. Renaming a member means changing the member pointer and leaving its string alone,
// otherwise existing content no longer matches. A new member that content should set needs a line
// here as well as its declaration.
void RegisterWorldComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DollControl>("DollControl")
        .Field("ModelName", &DollControl::ModelName)
        .Field("DollType", &DollControl::DollType)
        .Field("IsUpdate", &DollControl::IsUpdate)
        .Field("ModelScale", &DollControl::ModelScale)
        .Field("HPOffsetY", &DollControl::HPOffsetY)
        .Field("IsUIShow", &DollControl::IsUIShow)
        .Field("IsCustomCtrlModel", &DollControl::IsCustomCtrlModel);
    // The half angle is a property, not a field: a value from content passes through
    // SetForwardHalfAngle, so whatever that setter does also happens on loading. Its string keeps
    // the m_ form although the accessors are named differently.
    ComponentRegistry::Register<PlayerMoveController>("PlayerMoveController")
        .Field("PlayerID", &PlayerMoveController::PlayerID)
        .Field("CanClick", &PlayerMoveController::CanClick)
        .Field("m_MoveSpeed", &PlayerMoveController::m_MoveSpeed)
        .Field("m_MoveIsUseTimeDelta", &PlayerMoveController::m_MoveIsUseTimeDelta)
        .Field("m_MoveDisPerFrame", &PlayerMoveController::m_MoveDisPerFrame)
        .Field("m_MoveAcceleration", &PlayerMoveController::m_MoveAcceleration)
        .Field("m_StopDistance", &PlayerMoveController::m_StopDistance)
        .Field("m_MoveSoundName", &PlayerMoveController::m_MoveSoundName)
        .Property("m_fForwardHalfAngle", [](const PlayerMoveController& c) { return c.ForwardHalfAngle(); },
                  [](PlayerMoveController& c, float v) { c.SetForwardHalfAngle(v); });
    // Only per-object settings are listed. The show flag of the bubbles' shared 3D canvas is set
    // through a static method, which InstallWorld connects to a UI hook.
    ComponentRegistry::Register<BubbleInfo>("BubbleInfo")
        .Field("EBubbleType", &BubbleInfo::EBubbleType)
        .Field("RotateSameCamera", &BubbleInfo::RotateSameCamera)
        .Field("IsAutoSize", &BubbleInfo::IsAutoSize)
        .Field("UIOffset", &BubbleInfo::UIOffset)
        .Field("UIRotation", &BubbleInfo::UIRotation)
        .Field("UIScale", &BubbleInfo::UIScale)
        .Field("CheckCameraCanViewLength", &BubbleInfo::CheckCameraCanViewLength)
        .Field("CheckCameraCanViewBound", &BubbleInfo::CheckCameraCanViewBound)
        .Field("isShowDebugLine", &BubbleInfo::isShowDebugLine);
    ComponentRegistry::Register<NodeRange>("NodeRange")
        .Field("m_RangeLength", &NodeRange::m_RangeLength)
        .Field("m_RangeLengthY", &NodeRange::m_RangeLengthY)
        .Field("m_RangeLengthZ", &NodeRange::m_RangeLengthZ)
        .Field("m_RangeType", &NodeRange::m_RangeType)
        .Field("m_Color", &NodeRange::m_Color)
        .Field("m_fForwardAngle", &NodeRange::m_fForwardAngle);
    // The Register calls in this function name no base class, so the order of base before derived
    // matters only inside the helper.
    RegisterSceneControllers();
    ComponentRegistry::Register<AdventureMapCtrl>("AdventureMapCtrl")
        .Field("IsCanMoveCamera", &AdventureMapCtrl::IsCanMoveCamera)
        .Field("m_PanScale", &AdventureMapCtrl::m_PanScale)
        .Field("m_LerpSpeed", &AdventureMapCtrl::m_LerpSpeed);
    // A class of its own beside AdventureMapCtrl, registered separately so that content can name
    // it directly.
    ComponentRegistry::Register<DungeonMapPect>("DungeonMapPect").Field("m_AreaPect", &DungeonMapPect::m_AreaPect);
    ComponentRegistry::Register<AdvChallengeCtrl>("AdvChallengeCtrl")
        .Field("m_kMapCtrl", &AdvChallengeCtrl::m_kMapCtrl)
        .Field("m_kMapFuncEnter", &AdvChallengeCtrl::m_kMapFuncEnter)
        .Field("m_kBossAnchors", &AdvChallengeCtrl::m_kBossAnchors)
        .Field("m_kCamLerp", &AdvChallengeCtrl::m_kCamLerp);
    // No fields, but the registration is still needed for content to refer to the component by
    // name.
    ComponentRegistry::Register<IsleDrawGizmosView>("IsleDrawGizmosView");
    ComponentRegistry::Register<AdventureSceneTest>("AdventureSceneTest")
        .Field("AreaID", &AdventureSceneTest::AreaID)
        .Field("CloneID", &AdventureSceneTest::CloneID)
        .Field("ActorID", &AdventureSceneTest::ActorID)
        .Field("ActorIDMin", &AdventureSceneTest::ActorIDMin)
        .Field("ActorIDMax", &AdventureSceneTest::ActorIDMax)
        .Field("YOffset", &AdventureSceneTest::YOffset)
        .Field("NeedMask", &AdventureSceneTest::NeedMask)
        .Field("BossShow", &AdventureSceneTest::BossShow)
        .Field("ModelMove", &AdventureSceneTest::ModelMove)
        .Field("Config_Type", &AdventureSceneTest::Config_Type)
        .Field("language_Type", &AdventureSceneTest::language_Type);
    {
        using C = MapCameraCtrl;
        // Kept in a variable because the nested record and the plain fields are added to the same
        // builder in separate statements.
        auto b = ComponentRegistry::Register<GenericMapSceneCtrl>("GenericMapSceneCtrl");
        // CameraCtrl is described as a record inside the scene controller, not as a component with
        // its own name. The accessor dereferences the pointer, so CameraCtrl must already point to
        // an object whenever the registry reads or writes it. The auto& return type matters: it
        // yields the object itself, where a plain auto would yield a copy and lose the writes.
        // Plain values are grouped in Of, while the two engine::Ref members follow as separate
        // arguments.
        records::One(
            b, "CameraCtrl", [](auto& c) -> auto& { return *c.CameraCtrl; },
            records::Of(records::Member<C, int>{"EventLayer", &C::EventLayer},
                        records::Member<C, float>{"DragSpeed", &C::DragSpeed},
                        records::Member<C, engine::Vector3>{"_playerLookPoint", &C::_playerLookPoint},
                        records::Member<C, engine::Vector3>{"BoundsOffset", &C::BoundsOffset}),
            records::Member<C, engine::Ref<HeadLookCameraConfigObj>>{"_headLookObj", &C::_headLookObj},
            records::Member<C, engine::Ref<HeadLookCamera>>{"_camFollow", &C::_camFollow});
        // These sit on GenericMapSceneCtrl itself, beside the CameraCtrl record and not within it.
        b.Field("ModelRoot", &GenericMapSceneCtrl::ModelRoot)
            .Field("_PointLB", &GenericMapSceneCtrl::_PointLB)
            .Field("_PointRT", &GenericMapSceneCtrl::_PointRT);
    }
    {
        using E = AreaEffectConfig;
        // An entry's name is given when the area starts (the area's name and the entry's index).
        auto b = ComponentRegistry::Register<AreaEffectConfigObj>("AreaEffectConfigObj");
        // Describes one element of m_Configs, and the same description serves the whole list. As
        // with the camera record, plain values go into Of and the reference to the animator comes
        // after it. A new member of AreaEffectConfig has to be added to the matching group to be
        // filled from content.
        records::List(b, "m_Configs", &AreaEffectConfigObj::m_Configs,
                      records::Of(records::Member<E, float>{"m_StartDelayTime", &E::m_StartDelayTime},
                                  records::Member<E, std::string>{"m_StartParam", &E::m_StartParam},
                                  records::Member<E, float>{"m_StopDelayTime", &E::m_StopDelayTime},
                                  records::Member<E, std::string>{"m_StopParam", &E::m_StopParam}),
                      records::Member<E, engine::Ref<engine::Animator>>{"m_EffectAnimator", &E::m_EffectAnimator});
    }
}

// Meant to run once, after the services have their earlier singleton lookup. A second call would
// register the components again and wrap the lookup around itself once more; a lookup assigned
// later without chaining would drop the names added here.
void InstallWorld() {
    RegisterWorldComponents();
    // The lambda lets the UI core switch the bubbles without including a world header. Assigning
    // replaces whatever the hook held before.
    UiHooks::setUICanvas3DObjShow = [](bool show) { BubbleInfo::SetUICanvas3DObjShow(show); };
    // Writes a static flag, so it works even while no home scene exists, and the value is there
    // when one starts.
    UiHooks::setFirstEnterHome = [](bool value) { GameHomeSceneControl::isFirstEnterHome = value; };
    // The tutorial's guidance walks from the own player's doll in the town.
    UiHooks::ownPlayerAgent = []() -> engine::NavMeshAgent* {
        // Looked up on every call and not captured, since the town may be absent now and present
        // later, and a stored pointer would not follow that.
        GameTownSceneControl* town = GameTownSceneControl::GetInst();
        // The order of the two tests matters: the town must be known to exist before its player
        // object is asked for. With either one missing the answer is null, so callers must be
        // ready for that.
        if (town == nullptr || town->GetOwnPlayerObj() == nullptr) return nullptr;
        // The player object can exist while its DollControl is null, hence a check of its own
        // before NavAgent is called.
        DollControl* doll = town->OwnPlayerDC();
        return doll != nullptr ? doll->NavAgent() : nullptr;
    };
    // The scripts' helper asks for the social scenes by these names.
    auto& services = AppFramework::CoreServices::Get();
    // Copied before the assignment below and captured by value. Calling services.singleton from
    // inside the new lambda would reach the lambda itself and recurse without end.
    auto previous = services.singleton;
    // Names are compared exactly, case included, and the world's names are tried before the
    // earlier lookup, so they win if both know a name.
    services.singleton = [previous](std::string_view name) -> engine::Object* {
        // A matching name ends the search: a null from GetInst is returned as it is, and the
        // earlier lookup is not asked.
        if (name == "GameTownSceneControl") return GameTownSceneControl::GetInst();
        // This name and the guild's lack the Game prefix used for registration. Asking for
        // "GameHomeSceneControl" therefore matches nothing here and goes on to the earlier lookup.
        if (name == "HomeSceneControl") return GameHomeSceneControl::GetInst();
        if (name == "GuildSceneControl") return GameGuildSceneControl::GetInst();
        // Other names pass to the earlier lookup. It may be empty, and calling an empty function
        // would fail, so the answer is then null.
        return previous ? previous(name) : nullptr;
    };
}

}  // namespace world
