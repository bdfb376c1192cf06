// Wrappers of DeviceTool (all members static; New makes an empty instance) and DeviceLevel.
#include "bindings/api/SdkWraps.h"
#include "lua/LuaEnum.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "platform/DeviceTool.h"

namespace bindings::wrap {

void DeviceTool(lua::LuaState& L) {
    using D = ::DeviceTool;
    lua::BeginClass<D, lua::RootObject>(L, "DeviceTool");
    L.RegFunction("ApplyGraphicLevel", lua::Static<&D::ApplyGraphicLevel>::Call, {"level"});
    L.RegFunction("ResolutionLevel", lua::Static<&D::ResolutionLevel>::Call, {"row"});
    L.RegFunction("SetResolution", lua::Static<&D::SetResolution>::Call, {"width", "height"});
    L.RegFunction("KeepResolution", lua::Static<&D::KeepResolution>::Call);
    L.RegFunction("SetShaerLodLevel", lua::Static<&D::SetShaerLodLevel>::Call, {"lod"});
    L.RegFunction("SetAntiAliasing", lua::Static<&D::SetAntiAliasing>::Call, {"level"});
    L.RegFunction("EnableAntiAliasing", lua::Static<&D::EnableAntiAliasing>::Call, {"enable"});
    L.RegFunction("PowerSaveMode", lua::Static<&D::PowerSaveMode>::Call, {"on"});
    L.RegFunction("SetTextureQuality", lua::Static<&D::SetTextureQuality>::Call, {"quality"});
    L.RegFunction("New", lua::Constructors<lua::Ctor<D>>::Call);
    L.RegVar("MaxResolutionLv", lua::Getter<[] { return D::MaxResolutionLv; }>::Call,
             lua::Setter<[](std::int32_t level) { D::MaxResolutionLv = level; }>::Call);
    L.RegVar("RelResolution", lua::Getter<[] { return D::RelResolution(); }>::Call, nullptr);
    L.RegVar("RealWidth", lua::Getter<[] { return D::RealWidth(); }>::Call, nullptr);
    L.RegVar("RealHeight", lua::Getter<[] { return D::RealHeight(); }>::Call, nullptr);
    L.RegVar("RawResolution", lua::Getter<[] { return D::RawResolution(); }>::Call, nullptr);
    L.RegVar("IsLowAndroidLevel", lua::Getter<[] { return D::IsLowAndroidLevel(); }>::Call, nullptr);
    L.RegVar("MemoryLevel", lua::Getter<[] { return D::MemoryLevel(); }>::Call, nullptr);
    L.RegVar("iOSGeneration", lua::Getter<[] { return D::iOSGeneration(); }>::Call, nullptr);
    L.RegVar("DeviceModel", lua::Getter<[] { return D::DeviceModel(); }>::Call, nullptr);
    L.RegVar("GPUName", lua::Getter<[] { return D::GPUName(); }>::Call, nullptr);
    // The anti-aliasing level has no enumeration table of its own: the scripts see its number.
    L.RegVar("eAALevel", lua::Getter<[] { return static_cast<std::int32_t>(D::eAALevel()); }>::Call, nullptr);
    L.EndClass();
}

void DeviceLevel(lua::LuaState& L) {
    using E = ::DeviceLevel;
    lua::RegisterEnum<E>(L, "DeviceLevel", {{"Low", E::Low}, {"Medium", E::Medium}, {"High", E::High}});
}

}  // namespace bindings::wrap
