/*
 * Tells the engine's component registry which component types exist, under which names, and which
 * of their values belong to the registered data. Copies made by Instantiate carry these values, so
 * registration has to come before the copying. A setting added to a component needs an entry here
 * too if its copies are to keep it.
 */
#include "fx/FxComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "fx/AudioManager.h"
#include "fx/BezierCurve.h"
#include "fx/DynamicResolution.h"
#include "fx/EffectComponents.h"
#include "fx/SceneEffects.h"
#include "fx/ShadowProjector.h"

void RegisterFxComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<SoundID>("SoundID").Field("soundID", &SoundID::soundID);
    // The handles go through their setters instead of member pointers, so a copy gets the same
    // treatment as a direct call. Setting one handle can move the other: a first handle with z = 4
    // gives a second with z = -4.
    ComponentRegistry::Register<BezierPoint>("BezierPoint")
        .Property("handle1", [](const BezierPoint& p) { return p.handle1(); },
                  [](BezierPoint& p, engine::Vector3 h) { p.SetHandle1(h); })
        .Property("handle2", [](const BezierPoint& p) { return p.handle2(); },
                  [](BezierPoint& p, engine::Vector3 h) { p.SetHandle2(h); });
    // The points are not listed; a copied curve takes them up from its copied child objects.
    ComponentRegistry::Register<BezierCurve>("BezierCurve")
        .Field("drawColor", &BezierCurve::drawColor)
        .Field("resolution", &BezierCurve::resolution);
    ComponentRegistry::Register<UnderWaterFog>("UnderWaterFog")
        .Field("height", &UnderWaterFog::height)
        .Field("fogColor", &UnderWaterFog::fogColor);
    ComponentRegistry::Register<AddGUIOverlayShader>("AddGUIOverlayShader");
    ComponentRegistry::Register<ShadowProjector>("ShadowProjector");
    using DR = DynamicResolution;
    // ScaleRatio and the render sizes are static, so they are shared by all instances and have no
    // place among the fields.
    ComponentRegistry::Register<DR>("DynamicResolution")
        .Field("EnableText", &DR::EnableText)
        .Field("DisableResolutionChangesAndEvaluation", &DR::DisableResolutionChangesAndEvaluation)
        .Field("StartingRatioOverride", &DR::StartingRatioOverride)
        .Field("StaticResolution", &DR::StaticResolution)
        .Field("BasedOnSceneAvg", &DR::BasedOnSceneAvg)
        .Field("InvokeRecursively", &DR::InvokeRecursively)
        .Field("OnlyOnSceneChange", &DR::OnlyOnSceneChange)
        .Field("InferiorFpsLimit", &DR::InferiorFpsLimit)
        .Field("SuperiorFpsLimit", &DR::SuperiorFpsLimit)
        .Field("PrintLog", &DR::PrintLog)
        .Field("RegimePeriod", &DR::RegimePeriod)
        .Field("AvgFpsStartPeriod", &DR::AvgFpsStartPeriod)
        .Field("fpsMeasurePeriod", &DR::fpsMeasurePeriod);
    ComponentRegistry::Register<GameTownShaderControl>("GameTownShaderControl");
    ComponentRegistry::Register<MaterialHolder>("MaterialHolder");
    // These are just the stored settings; the renderers change when SetLayerSelf is called.
    ComponentRegistry::Register<SortingLayerController>("SortingLayerController")
        .Field("sortingLayerName", &SortingLayerController::sortingLayerName)
        .Field("sortingOrder", &SortingLayerController::sortingOrder);
    ComponentRegistry::Register<EffectPlayer>("EffectPlayer");
}
