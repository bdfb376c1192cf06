#include "world/DisplayInstall.h"

#include <string_view>
#include <utility>

#include "core/CoreServices.h"
#include "engine/core/ComponentRegistry.h"
#include "world/behaviours/SceneDecorations.h"
#include "world/behaviours/UiLayoutHelpers.h"
#include "world/characters/ShowCharacterModel.h"
#include "world/characters/ShowUIModel.h"
#include "world/dialogue/DialogueAction.h"
#include "world/dialogue/DialogueMgr.h"
#include "world/dialogue/DialogueSceneTest.h"
#include "world/dialogue/DramaWordPlay.h"
#include "world/dialogue/RoleExpressionCtrl.h"

namespace world {

void RegisterDisplayComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DialogueMgr>("DialogueMgr");
    ComponentRegistry::Register<DialogueAction>("DialogueAction");
    ComponentRegistry::Register<DramaWordPlay>("DramaWordPlay")
        .Field("speed", &DramaWordPlay::speed)
        .Field("CallFinishedTime", &DramaWordPlay::CallFinishedTime);
    ComponentRegistry::Register<RoleExpressionCtrl>("RoleExpressionCtrl");
    ComponentRegistry::Register<DialogueSceneTest>("DialogueSceneTest")
        .Field("DialogueID", &DialogueSceneTest::DialogueID)
        .Field("TamerMode", &DialogueSceneTest::TamerMode)
        .Field("ActorScale", &DialogueSceneTest::ActorScale)
        .Field("ActorIDMin", &DialogueSceneTest::ActorIDMin)
        .Field("ActorIDMax", &DialogueSceneTest::ActorIDMax)
        .Field("RenderTextureSizeRatio", &DialogueSceneTest::RenderTextureSizeRatio)
        .Field("ModelRotate", &DialogueSceneTest::ModelRotate);
    ComponentRegistry::Register<BeastieRotateController>("BeastieRotateController")
        .Field("CanUICamera", &BeastieRotateController::CanUICamera);
    ComponentRegistry::Register<SphereBehaviour>("SphereBehaviour");
    ComponentRegistry::Register<FogControl>("FogControl").Field("FadeSpeed", &FogControl::FadeSpeed);
    ComponentRegistry::Register<EnvLightingUpdater>("EnvLightingUpdater")
        .Field("ResetWhenDisable", &EnvLightingUpdater::ResetWhenDisable);
    ComponentRegistry::Register<SerializedLightmapSetting>("SerializedLightmapSetting");
    ComponentRegistry::Register<BgTrigger>("BgTrigger");
    ComponentRegistry::Register<behaviours::Rotate>("Rotate");
    ComponentRegistry::Register<CameraRotate>("CameraRotate").Field("speedMod", &CameraRotate::speedMod);
    ComponentRegistry::Register<LoginSceneCtrl>("LoginSceneCtrl");
    ComponentRegistry::Register<behaviours::World>("World");
    ComponentRegistry::Register<AnimationCurveHelper>("AnimationCurveHelper");
    ComponentRegistry::Register<SmoothTranslateSortObj>("SmoothTranslateSortObj")
        .Field("m_cardOffset", &SmoothTranslateSortObj::m_cardOffset)
        .Field("m_cardWidth", &SmoothTranslateSortObj::m_cardWidth);
    ComponentRegistry::Register<NoDrawBlock>("NoDrawBlock");
}

void InstallDisplays(AppFramework::CoreServices& services) {
    RegisterDisplayComponents();
    auto before = std::move(services.singleton);
    services.singleton = [before = std::move(before)](std::string_view name) -> engine::Object* {
        if (name == "DialogueMgr") return DialogueMgr::GetInst();
        return before ? before(name) : nullptr;
    };
    auto plainBefore = std::move(services.scriptSingleton);
    services.scriptSingleton = [plainBefore = std::move(plainBefore)](std::string_view name) -> AppFramework::IScriptObject* {
        if (name == "ShowUIModel") return ShowUIModel::GetInst();
        if (name == "ShowCharacterModel") return ShowCharacterModel::GetInst();
        return plainBefore ? plainBefore(name) : nullptr;
    };
}

}  // namespace world
