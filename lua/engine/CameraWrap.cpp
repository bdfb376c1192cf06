// OrbitEngine.Camera (lens, target, conversions, rays) and CameraClearFlags.

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {
using engine::Camera;
using engine::CameraClearFlags;
}  // namespace

// Scripts see the quoted names, so renaming a C++ member leaves them working as long as the string
// stays. The base Behaviour matches the Camera row in the engine module's table.
void RegisterCamera(LuaState& s) {
    BeginComponent<Camera, engine::Behaviour>(s, "Camera");
    // Each Fn line names its member without a signature, which compiles only while that name means
    // one function. A second C++ overload would need the lambda form that AudioSource uses for
    // PlayOneShot.
    Fn<&Camera::WorldToViewportPoint>(s, "WorldToViewportPoint");
    Fn<&Camera::WorldToScreenPoint>(s, "WorldToScreenPoint");
    Fn<&Camera::ViewportToWorldPoint>(s, "ViewportToWorldPoint");
    Fn<&Camera::ScreenToWorldPoint>(s, "ScreenToWorldPoint");
    Fn<&Camera::ScreenToViewportPoint>(s, "ScreenToViewportPoint");
    Fn<&Camera::ViewportToScreenPoint>(s, "ViewportToScreenPoint");
    Fn<&Camera::ViewportPointToRay>(s, "ViewportPointToRay");
    Fn<&Camera::ScreenPointToRay>(s, "ScreenPointToRay");
    Fn<&Camera::Render>(s, "Render");
    Fn<&Camera::CopyFrom>(s, "CopyFrom");
    Fn<&Camera::ResetAspect>(s, "ResetAspect");
    Fn<&Camera::ResetProjectionMatrix>(s, "ResetProjectionMatrix");
    Fn<&Camera::ResetWorldToCameraMatrix>(s, "ResetWorldToCameraMatrix");
    // The four camera lookups have getters and no setters, so a script reads them but is given no
    // way here to assign them.
    Var<&Camera::main>(s, "main");
    Var<&Camera::current>(s, "current");
    Var<&Camera::allCameras>(s, "allCameras");
    Var<&Camera::allCamerasCount>(s, "allCamerasCount");
    Var<&Camera::fieldOfView, &Camera::SetFieldOfView>(s, "fieldOfView");
    Var<&Camera::nearClipPlane, &Camera::SetNearClipPlane>(s, "nearClipPlane");
    Var<&Camera::farClipPlane, &Camera::SetFarClipPlane>(s, "farClipPlane");
    Var<&Camera::orthographic, &Camera::SetOrthographic>(s, "orthographic");
    Var<&Camera::orthographicSize, &Camera::SetOrthographicSize>(s, "orthographicSize");
    Var<&Camera::aspect, &Camera::SetAspect>(s, "aspect");
    Var<&Camera::rect, &Camera::SetRect>(s, "rect");
    Var<&Camera::pixelRect, &Camera::SetPixelRect>(s, "pixelRect");
    // Width and height are bound for reading, while pixelRect just above also takes a setter.
    Var<&Camera::pixelWidth>(s, "pixelWidth");
    Var<&Camera::pixelHeight>(s, "pixelHeight");
    Var<&Camera::depth, &Camera::SetDepth>(s, "depth");
    Var<&Camera::cullingMask, &Camera::SetCullingMask>(s, "cullingMask");
    Var<&Camera::clearFlags, &Camera::SetClearFlags>(s, "clearFlags");
    Var<&Camera::backgroundColor, &Camera::SetBackgroundColor>(s, "backgroundColor");
    Var<&Camera::targetTexture, &Camera::SetTargetTexture>(s, "targetTexture");
    Var<&Camera::allowHDR, &Camera::SetAllowHDR>(s, "allowHDR");
    Var<&Camera::allowMSAA, &Camera::SetAllowMSAA>(s, "allowMSAA");
    Var<&Camera::useOcclusionCulling, &Camera::SetUseOcclusionCulling>(s, "useOcclusionCulling");
    Var<&Camera::depthTextureMode, &Camera::SetDepthTextureMode>(s, "depthTextureMode");
    Var<&Camera::renderCount>(s, "renderCount");
    Var<&Camera::projectionMatrix, &Camera::SetProjectionMatrix>(s, "projectionMatrix");
    Var<&Camera::worldToCameraMatrix, &Camera::SetWorldToCameraMatrix>(s, "worldToCameraMatrix");
    // No setter here, in contrast to worldToCameraMatrix on the line before.
    Var<&Camera::cameraToWorldMatrix>(s, "cameraToWorldMatrix");
    // What the last Render drew, in draw order.
    s.RegVar("renderedObjects", Getter<[](Camera* c) {
                 // A new vector is built on each read, holding plain pointers that own nothing.
                 // The nullptr passed after the getter takes the setter's place, so the list
                 // cannot be assigned.
                 std::vector<engine::GameObject*> drawn;
                 for (const auto& go : c->renderedObjects()) {
                     // Entries whose pointer is null are dropped and leave no gap. With three
                     // entries and an empty second one, the script gets two objects, the first and
                     // the third, so an index in the result need not match the index in the
                     // camera's list.
                     if (go.get() != nullptr) drawn.push_back(go.get());
                 }
                 // Returned by value, so what is done with the result does not alter the camera's
                 // own list.
                 return drawn;
             }>::Call,
             nullptr);
    s.EndClass();
}

void RegisterCameraClearFlags(LuaState& s) {
    // The pairs are listed by hand: an enumerator added to the C++ type stays unknown to scripts
    // until it gets a line here.
    RegisterEnum<CameraClearFlags>(s, "CameraClearFlags",
                                   {{"Skybox", CameraClearFlags::Skybox},
                                    {"SolidColor", CameraClearFlags::SolidColor},
                                    {"Depth", CameraClearFlags::Depth},
                                    {"Nothing", CameraClearFlags::Nothing}});
}

}  // namespace lua::engine_wrap
