#include "world/cameras/CamerasInstall.h"

#include <memory>
#include <string>

#include "core/CoreServices.h"
#include "engine/core/ComponentRegistry.h"
#include "timeline/TimelineCommands.h"
#include "world/cameras/CameraModule.h"
#include "world/cameras/CameraTimers.h"
#include "world/cameras/CameraTilt.h"
#include "world/cameras/CameraUtilities.h"
#include "world/cameras/RTCameraCtrl.h"
#include "world/characters/RtCameraSeam.h"
#include "world/cameras/HeadLookCamera.h"
#include "world/cameras/LerpMoveCamera.h"
#include "world/cameras/ResetCameraTransform.h"
#include "world/cameras/SubCamera.h"

namespace cameras {

void InstallCameras() {
    auto& services = AppFramework::CoreServices::Get();
    auto previous = services.gameModule;
    services.gameModule = [previous](const std::string& name) -> std::shared_ptr<GameModule> {
        if (name == "CameraModule") return std::make_shared<CameraModule>();
        return previous ? previous(name) : nullptr;
    };
    services.sceneCamera = []() -> engine::Camera* {
        CameraModule* module = CameraModule::Find();
        return module != nullptr ? module->GetCamera() : nullptr;
    };
    InstallRtCameras();
    RegisterCameraComponents();
}

void InstallRtCameras() {
    world::RtCameraSeam& seam = world::RtCameras();
    seam.cameraObject = [](int id) { return RTCameraCtrl::GetRTCamreaObj(id); };
    seam.camera = [](int id) { return RTCameraCtrl::GetRTCamrea(id); };
    seam.deleteCamera = [](int id) { RTCameraCtrl::DeleteRTCameraObj(id); };
    seam.textureDepth = [] { return RTCameraCtrl::texture_depth; };
    seam.antiAliasing = [] { return RTCameraCtrl::antiAliasing; };
    seam.textureFormat = [] { return RTCameraCtrl::texture_format; };
}

void RegisterCameraComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ResetCameraTransform>("ResetCameraTransform");
    ComponentRegistry::Register<GravityCameraCfg>("GravityCameraCfg")
        .Field("XSpeed", &GravityCameraCfg::XSpeed)
        .Field("YSpeed", &GravityCameraCfg::YSpeed)
        .Field("SmoothRotateSpeed", &GravityCameraCfg::SmoothRotateSpeed);
    ComponentRegistry::Register<AdjustCamFovCfg>("AdjustCamFovCfg")
        .Field("DefaultWidth", &AdjustCamFovCfg::DefaultWidth)
        .Field("DefaultHeight", &AdjustCamFovCfg::DefaultHeight);
    ComponentRegistry::Register<SubCamera>("SubCamera");
    using ConfigObj = HeadLookCameraConfigObj;
    // The scene content sets the configuration's kind, level, action delay and sound on the object.
    ComponentRegistry::Register<ConfigObj>("HeadLookCameraConfigObj")
        .Field("m_IsSetConfigToTarget", &ConfigObj::m_IsSetConfigToTarget)
        .Property(
            "m_HeadLookCameraType", [](const ConfigObj& o) { return static_cast<int>(o.m_Config->m_HeadLookCameraType); },
            [](ConfigObj& o, int v) { o.m_Config->m_HeadLookCameraType = static_cast<HeadLookCameraType>(v); })
        .Property(
            "m_Level", [](const ConfigObj& o) { return o.m_Config->m_Level; },
            [](ConfigObj& o, int v) { o.m_Config->m_Level = v; })
        .Property(
            "m_ActionTimeDelay", [](const ConfigObj& o) { return o.m_Config->m_ActionTimeDelay; },
            [](ConfigObj& o, float v) { o.m_Config->m_ActionTimeDelay = v; })
        .Property(
            "m_AudioID", [](const ConfigObj& o) { return o.m_Config->m_AudioID; },
            [](ConfigObj& o, int v) { o.m_Config->m_AudioID = v; });
    // The camera commands a timeline template lists by kind.
    timeline::TimelineCommands::Register<OrbitCmtCameraShake>("CameraShake")
        .Field("ShakeType", &OrbitCmtCameraShake::ShakeType)
        .Field("Amplitude", &OrbitCmtCameraShake::Amplitude)
        .Field("Frequency", &OrbitCmtCameraShake::Frequency)
        .Field("Acceleration", &OrbitCmtCameraShake::Acceleration);
    timeline::TimelineCommands::Register<OrbitCmtCameraZoom>("CameraZoom")
        .Field("TargetFov", &OrbitCmtCameraZoom::TargetFov)
        .Field("ZoomInTime", &OrbitCmtCameraZoom::ZoomInTime)
        .Field("ZoomOutTime", &OrbitCmtCameraZoom::ZoomOutTime);
    ComponentRegistry::Register<HeadLookCamera>("HeadLookCamera")
        .Field("m_DistancePect_Init", &HeadLookCamera::m_DistancePect_Init)
        .Field("m_ZoomScale", &HeadLookCamera::m_ZoomScale)
        .Field("IsUseCameraBlock", &HeadLookCamera::IsUseCameraBlock);
    ComponentRegistry::Register<CameraPreview>("CameraPreview");
    ComponentRegistry::Register<LerpMoveCamera>("LerpMoveCamera")
        .Field("m_fSpeed", &LerpMoveCamera::m_fSpeed)
        .Field("m_fFinishEpsilon", &LerpMoveCamera::m_fFinishEpsilon)
        .Field("m_fSpeedUpEpsilon", &LerpMoveCamera::m_fSpeedUpEpsilon);
    ComponentRegistry::Register<AdjustSplitCamera>("AdjustSplitCamera")
        .Field("DefaultWidth", &AdjustSplitCamera::DefaultWidth)
        .Field("DefaultHeight", &AdjustSplitCamera::DefaultHeight);
    ComponentRegistry::Register<CameraDepthMode>("CameraDepthMode");
}

}  // namespace cameras
