/*
 * Hooks the camera code into services shared with the rest of the program, mostly by storing
 * callbacks and registering types. The callbacks look up their module or registry entry when they
 * are called, so installing needs no camera to exist yet. Module creation is chained: the new
 * factory answers for one name and passes other names to the factory it replaced. Component
 * registration then ties template names to C++ types and to the members that a template may set.
 */
#include "world/cameras/CamerasInstall.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
#include "world/RegistryRecords.h"

namespace cameras {

// Replaces the two core hooks first, then runs the other two installers, so one call here covers
// the whole set. A second call would wrap the factory once more, with the same answers for the
// same names.
void InstallCameras() {
    auto& services = AppFramework::CoreServices::Get();
    // The old factory is copied out before the assignment and captured by value. Capturing the
    // services object and calling its gameModule instead would make the new factory call itself
    // for unknown names.
    auto previous = services.gameModule;
    services.gameModule = [previous](const std::string& name) -> std::shared_ptr<GameModule> {
        if (name == "CameraModule") return std::make_shared<CameraModule>();
        // An empty previous factory is tested first, because calling an empty std::function
        // throws. A name that nobody handles therefore gives a null pointer.
        return previous ? previous(name) : nullptr;
    };
    // The module is looked up on every call and not captured, so the hook follows a module that is
    // created, replaced or removed later. Callers get null while there is no module.
    services.sceneCamera = []() -> engine::Camera* {
        CameraModule* module = CameraModule::Find();
        return module != nullptr ? module->GetCamera() : nullptr;
    };
    InstallRtCameras();
    RegisterCameraComponents();
}

// Gives character code access to the render-texture cameras by id through plain callbacks, so that
// code needs the seam alone and not RTCameraCtrl.
void InstallRtCameras() {
    world::RtCameraSeam& seam = world::RtCameras();
    seam.cameraObject = [](int id) { return RTCameraCtrl::GetRTCamreaObj(id); };
    seam.camera = [](int id) { return RTCameraCtrl::GetRTCamrea(id); };
    seam.deleteCamera = [](int id) { RTCameraCtrl::DeleteRTCameraObj(id); };
    // The three settings are read from the statics at call time, so a value changed after
    // installation is what the next caller sees.
    seam.textureDepth = [] { return RTCameraCtrl::texture_depth; };
    seam.antiAliasing = [] { return RTCameraCtrl::antiAliasing; };
    seam.textureFormat = [] { return RTCameraCtrl::texture_format; };
}

// The quoted names are the keys that templates use, so renaming a C++ member must leave its string
// alone. A type registered without fields can be created by name but takes no values through this
// table.
void RegisterCameraComponents() {
    using engine::ComponentRegistry;
    namespace records = world::records;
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
    using Config = HeadLookCameraConfig;
    // The configuration's name is its object's, given when the object wakes.
    auto configObj = ComponentRegistry::Register<ConfigObj>("HeadLookCameraConfigObj")
                         .Field("m_IsSetConfigToTarget", &ConfigObj::m_IsSetConfigToTarget);
    // The listed members belong to the configuration behind m_Config, not to the component, so the
    // accessor dereferences the pointer. The component creates that object in its member
    // initializer, which means there is something to fill as soon as the component exists.
    records::One(
        configObj, "m_Config", [](auto& o) -> auto& { return *o.m_Config; },
        records::Of(records::Member<Config, HeadLookCameraType>{"m_HeadLookCameraType", &Config::m_HeadLookCameraType},
                    records::Member<Config, std::int32_t>{"m_Level", &Config::m_Level},
                    records::Member<Config, float>{"m_CameraFOV", &Config::m_CameraFOV},
                    records::Member<Config, float>{"m_Distance", &Config::m_Distance},
                    records::Member<Config, float>{"m_YawAngle", &Config::m_YawAngle},
                    records::Member<Config, float>{"m_PitchAngle", &Config::m_PitchAngle},
                    records::Member<Config, float>{"m_CameraSpeed", &Config::m_CameraSpeed},
                    records::Member<Config, float>{"m_ChangeSpeed", &Config::m_ChangeSpeed},
                    records::Member<Config, float>{"m_DistancePectMin", &Config::m_DistancePectMin},
                    records::Member<Config, engine::Vector3>{"m_CameraLookOffset", &Config::m_CameraLookOffset},
                    records::Member<Config, float>{"m_ActionTimeDelay", &Config::m_ActionTimeDelay},
                    records::Member<Config, std::int32_t>{"m_AudioID", &Config::m_AudioID},
                    records::Member<Config, float>{"m_MaxDis", &Config::m_MaxDis},
                    records::Member<Config, std::vector<engine::Vector3>>{"CurvePoints", &Config::CurvePoints},
                    records::Member<Config, float>{"m_DistancePect", &Config::m_DistancePect},
                    records::Member<Config, bool>{"m_HasCurve", &Config::m_HasCurve}));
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
    // Just the four editor-set members are exposed. The remaining members are running state that
    // Awake, SetTarget and FollowStep build up.
    ComponentRegistry::Register<HeadLookCamera>("HeadLookCamera")
        .Field("m_DistancePect_Init", &HeadLookCamera::m_DistancePect_Init)
        .Field("m_ZoomScale", &HeadLookCamera::m_ZoomScale)
        .Field("IsUseCameraBlock", &HeadLookCamera::IsUseCameraBlock)
        .Field("m_ConfigObj", &HeadLookCamera::m_ConfigObj);
    ComponentRegistry::Register<CameraPreview>("CameraPreview").Field("ObjectCamera", &CameraPreview::ObjectCamera);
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
