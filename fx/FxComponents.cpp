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
    ComponentRegistry::Register<BezierPoint>("BezierPoint")
        .Property("handle1", [](const BezierPoint& p) { return p.handle1(); },
                  [](BezierPoint& p, engine::Vector3 h) { p.SetHandle1(h); })
        .Property("handle2", [](const BezierPoint& p) { return p.handle2(); },
                  [](BezierPoint& p, engine::Vector3 h) { p.SetHandle2(h); });
    ComponentRegistry::Register<BezierCurve>("BezierCurve")
        .Field("drawColor", &BezierCurve::drawColor)
        .Field("resolution", &BezierCurve::resolution);
    ComponentRegistry::Register<UnderWaterFog>("UnderWaterFog")
        .Field("height", &UnderWaterFog::height)
        .Field("fogColor", &UnderWaterFog::fogColor);
    ComponentRegistry::Register<AddGUIOverlayShader>("AddGUIOverlayShader");
    ComponentRegistry::Register<ShadowProjector>("ShadowProjector");
    ComponentRegistry::Register<DynamicResolution>("DynamicResolution");
    ComponentRegistry::Register<GameTownShaderControl>("GameTownShaderControl");
    ComponentRegistry::Register<MaterialHolder>("MaterialHolder");
    ComponentRegistry::Register<SortingLayerController>("SortingLayerController")
        .Field("sortingLayerName", &SortingLayerController::sortingLayerName)
        .Field("sortingOrder", &SortingLayerController::sortingOrder);
    ComponentRegistry::Register<EffectPlayer>("EffectPlayer");
}
