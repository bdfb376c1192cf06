/*
 * Makes the display components known to the component registry and lets the core find three
 * singletons by name. Members the registry can take as they are go in as fields; a list of
 * records, lists of shared textures and a shared curve pass through converters, because their
 * stored form is not the form that travels. Installing registers the components first, then wraps
 * the core's two lookup hooks, each new function owning the one it replaces. The singletons are
 * fetched when a name is asked for, not at install.
 */
#include "world/DisplayInstall.h"

#include <memory>
#include <string_view>
#include <utility>

#include "core/CoreServices.h"
#include "engine/core/ComponentRegistry.h"
#include "world/RegistryRecords.h"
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

// The strings are the contract with stored documents: a component is found by its registered name
// and a member by its field name, so changing either here cuts off documents that still use the
// old spelling.
void RegisterDisplayComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DialogueMgr>("DialogueMgr");
    ComponentRegistry::Register<DialogueAction>("DialogueAction");
    ComponentRegistry::Register<DramaWordPlay>("DramaWordPlay")
        .Field("speed", &DramaWordPlay::speed)
        .Field("CallFinishedTime", &DramaWordPlay::CallFinishedTime);
    {
        using E = RoleExpressionCtrl::ExpressionData;
        // The builder needs a name of its own because the list helper takes it by non-const
        // reference and adds further properties to it.
        auto b = ComponentRegistry::Register<RoleExpressionCtrl>("RoleExpressionCtrl")
                     .Field("faceRoot", &RoleExpressionCtrl::faceRoot);
        // Two expressions travel as an array of two objects holding expType, plus
        // "expressions.mainTex" and "expressions.normalTex" with two references each, matched by
        // index. Loading the array replaces the entries with new ones, so it has to be applied
        // before the texture lists; the other way round the textures just set would be lost.
        records::List(b, "expressions", &RoleExpressionCtrl::expressions,
                      records::Of(records::Member<E, RoleExpressionCtrl::RoleExpressionType>{"expType", &E::expType}),
                      records::Member<E, std::shared_ptr<engine::Texture>>{"mainTex", &E::mainTex},
                      records::Member<E, std::shared_ptr<engine::Texture>>{"normalTex", &E::normalTex});
    }
    ComponentRegistry::Register<DialogueSceneTest>("DialogueSceneTest")
        .Field("DialogueID", &DialogueSceneTest::DialogueID)
        .Field("TamerMode", &DialogueSceneTest::TamerMode)
        .Field("ActorID", &DialogueSceneTest::ActorID)
        .Field("TamerID", &DialogueSceneTest::TamerID)
        .Field("ActorPos", &DialogueSceneTest::ActorPos)
        .Field("ActorScale", &DialogueSceneTest::ActorScale)
        .Field("ActorIDMin", &DialogueSceneTest::ActorIDMin)
        .Field("ActorIDMax", &DialogueSceneTest::ActorIDMax)
        .Field("RawImageSize", &DialogueSceneTest::RawImageSize)
        .Field("RawImageAnchoredPosition", &DialogueSceneTest::RawImageAnchoredPosition)
        .Field("RenderTextureSizeRatio", &DialogueSceneTest::RenderTextureSizeRatio)
        .Field("ModelPosToCamera", &DialogueSceneTest::ModelPosToCamera)
        .Field("ModelRotate", &DialogueSceneTest::ModelRotate)
        .Field("antiAliasing", &DialogueSceneTest::antiAliasing)
        .Field("Config_Type", &DialogueSceneTest::Config_Type)
        .Field("language_Type", &DialogueSceneTest::language_Type);
    ComponentRegistry::Register<BeastieRotateController>("BeastieRotateController")
        .Field("rotateGameObject", &BeastieRotateController::rotateGameObject)
        .Field("RTTextureObj", &BeastieRotateController::RTTextureObj)
        .Field("CanUICamera", &BeastieRotateController::CanUICamera);
    ComponentRegistry::Register<SphereBehaviour>("SphereBehaviour");
    ComponentRegistry::Register<FogControl>("FogControl")
        .Field("FadeSpeed", &FogControl::FadeSpeed)
        .Field("m_UnderWaterFog", &FogControl::m_UnderWaterFog)
        .Field("m_FogCamera", &FogControl::m_FogCamera);
    ComponentRegistry::Register<EnvLightingUpdater>("EnvLightingUpdater")
        .Field("AmbientColor", &EnvLightingUpdater::AmbientColor)
        .Field("ResetWhenDisable", &EnvLightingUpdater::ResetWhenDisable);
    using Lightmaps = SerializedLightmapSetting;
    // The lightmaps are held by shared pointer but travel as references, so a copy shares the
    // textures instead of duplicating them. Setting a list clears it and adds one slot per
    // reference, even for one that locks to null, so the texture at index 2 stays at index 2.
    ComponentRegistry::Register<Lightmaps>("SerializedLightmapSetting")
        .Property("lightmapFar", [](const Lightmaps& c) { return records::AsRefs(c.lightmapFar); },
                  [](Lightmaps& c, const std::vector<engine::Ref<engine::Texture2D>>& v) { records::SetRefs(c.lightmapFar, v); })
        .Property("lightmapNear", [](const Lightmaps& c) { return records::AsRefs(c.lightmapNear); },
                  [](Lightmaps& c, const std::vector<engine::Ref<engine::Texture2D>>& v) { records::SetRefs(c.lightmapNear, v); })
        .Field("mode", &Lightmaps::mode)
        .Field("m_ModifyOnStart", &Lightmaps::m_ModifyOnStart)
        .Field("m_ModifyObjs", &Lightmaps::m_ModifyObjs);
    ComponentRegistry::Register<BgTrigger>("BgTrigger").Field("m_OtherPlane", &BgTrigger::m_OtherPlane);
    // Registered names carry no namespace: behaviours::Rotate is plain "Rotate" here, as
    // behaviours::World is "World" below.
    ComponentRegistry::Register<behaviours::Rotate>("Rotate").Field("m_EulerAngles", &behaviours::Rotate::m_EulerAngles);
    ComponentRegistry::Register<CameraRotate>("CameraRotate")
        .Field("target", &CameraRotate::target)
        .Field("speedMod", &CameraRotate::speedMod);
    ComponentRegistry::Register<LoginSceneCtrl>("LoginSceneCtrl");
    ComponentRegistry::Register<behaviours::World>("World");
    // A component without a curve is read as having an empty one, so the getter never dereferences
    // null; setting that value elsewhere leaves an empty curve there, not a null pointer.
    ComponentRegistry::Register<AnimationCurveHelper>("AnimationCurveHelper")
        .Property("positionCurve", [](const AnimationCurveHelper& c) { return c.positionCurve ? *c.positionCurve : engine::AnimationCurve(); },
                  [](AnimationCurveHelper& c, const engine::AnimationCurve& v) {
                      // A new curve is allocated on each set, so two components given the same
                      // value do not share it, unlike the lightmap textures above.
                      c.positionCurve = std::make_shared<engine::AnimationCurve>(v);
                  });
    ComponentRegistry::Register<SmoothTranslateSortObj>("SmoothTranslateSortObj")
        .Field("m_cardOffset", &SmoothTranslateSortObj::m_cardOffset)
        .Field("m_cardWidth", &SmoothTranslateSortObj::m_cardWidth);
    // The graphic's own settings: a blocker is a raycast target or not.
    ComponentRegistry::Register<NoDrawBlock>("NoDrawBlock")
        .Property("color", [](const NoDrawBlock& c) { return c.color(); }, [](NoDrawBlock& c, engine::Color v) { c.SetColor(v); })
        .Property("raycastTarget", [](const NoDrawBlock& c) { return c.raycastTarget(); },
                  [](NoDrawBlock& c, bool v) { c.SetRaycastTarget(v); });
}

// Call this once the hooks it should fall back on are in place: it captures what they hold at that
// moment, and a hook assigned afterwards without chaining would hide these names.
void InstallDisplays(AppFramework::CoreServices& services) {
    RegisterDisplayComponents();
    // The old hook is moved out before the new one is assigned, so the lambda owns it. Reaching it
    // through services.singleton instead would make the lambda call itself without end.
    auto before = std::move(services.singleton);
    // An unknown name ends in null when no earlier hook was set, since calling an empty
    // std::function would throw.
    services.singleton = [before = std::move(before)](std::string_view name) -> engine::Object* {
        if (name == "DialogueMgr") return DialogueMgr::GetInst();
        return before ? before(name) : nullptr;
    };
    // The same chaining for objects returned as IScriptObject rather than engine::Object. The two
    // chains are separate: "ShowUIModel" asked of the first hook is not answered by the function
    // installed there, only passed on.
    auto plainBefore = std::move(services.scriptSingleton);
    services.scriptSingleton = [plainBefore = std::move(plainBefore)](std::string_view name) -> AppFramework::IScriptObject* {
        if (name == "ShowUIModel") return ShowUIModel::GetInst();
        if (name == "ShowCharacterModel") return ShowCharacterModel::GetInst();
        return plainBefore ? plainBefore(name) : nullptr;
    };
}

}  // namespace world
