// Wrapper of DynamicResolution.
#include "bindings/api/BattleWraps.h"
#include "fx/DynamicResolution.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"

namespace bindings::wrap {

void DynamicResolution(lua::LuaState& L) {
    using D = ::DynamicResolution;
    lua::engine_wrap::BeginComponent<D, engine::Behaviour>(L, "DynamicResolution");
    L.RegFunction("SetMaxSize", lua::Static<&D::SetMaxSize>::Call, {"width", "height"});
    L.RegFunction("SceneChange", lua::Method<&D::SceneChange>::Call);
    L.RegFunction("Stop", lua::Method<&D::Stop>::Call);
    L.RegFunction("Destroy", lua::Method<[](D& d) { d.Destroy(); }>::Call);
    L.RegVar("EnableText", lua::Getter<&D::EnableText>::Call, lua::Setter<&D::EnableText>::Call);
    L.RegVar("DisableResolutionChangesAndEvaluation", lua::Getter<&D::DisableResolutionChangesAndEvaluation>::Call, lua::Setter<&D::DisableResolutionChangesAndEvaluation>::Call);
    L.RegVar("StartingRatioOverride", lua::Getter<&D::StartingRatioOverride>::Call, lua::Setter<&D::StartingRatioOverride>::Call);
    L.RegVar("StaticResolution", lua::Getter<&D::StaticResolution>::Call, lua::Setter<&D::StaticResolution>::Call);
    L.RegVar("BasedOnSceneAvg", lua::Getter<&D::BasedOnSceneAvg>::Call, lua::Setter<&D::BasedOnSceneAvg>::Call);
    L.RegVar("InvokeRecursively", lua::Getter<&D::InvokeRecursively>::Call, lua::Setter<&D::InvokeRecursively>::Call);
    L.RegVar("OnlyOnSceneChange", lua::Getter<&D::OnlyOnSceneChange>::Call, lua::Setter<&D::OnlyOnSceneChange>::Call);
    L.RegVar("InferiorFpsLimit", lua::Getter<&D::InferiorFpsLimit>::Call, lua::Setter<&D::InferiorFpsLimit>::Call);
    L.RegVar("SuperiorFpsLimit", lua::Getter<&D::SuperiorFpsLimit>::Call, lua::Setter<&D::SuperiorFpsLimit>::Call);
    L.RegVar("PrintLog", lua::Getter<&D::PrintLog>::Call, lua::Setter<&D::PrintLog>::Call);
    L.RegVar("RegimePeriod", lua::Getter<&D::RegimePeriod>::Call, lua::Setter<&D::RegimePeriod>::Call);
    L.RegVar("AvgFpsStartPeriod", lua::Getter<&D::AvgFpsStartPeriod>::Call, lua::Setter<&D::AvgFpsStartPeriod>::Call);
    L.RegVar("fpsMeasurePeriod", lua::Getter<&D::fpsMeasurePeriod>::Call, lua::Setter<&D::fpsMeasurePeriod>::Call);
    L.RegVar("ScaleRatio", lua::Getter<[] { return D::ScaleRatio; }>::Call,
             lua::Setter<[](float ratio) { D::ScaleRatio = ratio; }>::Call);
    L.RegVar("resized", lua::Getter<[] { return D::resized(); }>::Call, nullptr);
    L.RegVar("Inst", lua::Getter<[] { return D::Inst(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
